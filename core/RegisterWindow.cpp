#include "core/RegisterWindow.h"

#include <algorithm>
#include <stdexcept>

#include "core/CodeSeries.h"
#include "core/Conversions.h"
#include "core/DatabaseErrors.h"
#include "core/Globals.h"
#include "core/LookupList.h"
#include "core/ShortcutKeys.h"
#include "core/SystemDatabase.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Text.h"
#include "platform/ui/MaskEdBox.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/Services.h"
#include "platform/ui/Utf8.h"

namespace core {

namespace {

// How many codes a save skips when other workstations keep taking the next one.
constexpr int CodeClashes = 5;

bool sameText(const std::string& a, const std::string& b)
{
    return rt::FoldCase(a) == rt::FoldCase(b);
}

int upperChar(int keyAscii)
{
    return keyAscii < 32 ? keyAscii : static_cast<int>(ui::utf8::upper(static_cast<char32_t>(keyAscii)));
}

}  // namespace

std::string ControlText(const ui::Control& c)
{
    if (const auto* box = dynamic_cast<const ui::TextBox*>(&c))
        return box->text();
    if (const auto* label = dynamic_cast<const ui::Label*>(&c))
        return label->caption();
    // A yes/no field shown as an option button travels as the engine's own
    // yes/no words, which a boolean column reads back.
    if (const auto* option = dynamic_cast<const ui::OptionButton*>(&c))
        return rt::Value(option->value()).toText();
    throw std::logic_error("a register field must be a text box, a label or an option button: " + c.name());
}

std::string StoredText(const ui::Control& c)
{
    if (const auto* masked = dynamic_cast<const ui::MaskEdBox*>(&c))
        return masked->storedText();
    return ControlText(c);
}

void SetControlText(ui::Control& c, const std::string& text)
{
    if (auto* box = dynamic_cast<ui::TextBox*>(&c))
        box->setText(text);
    else if (auto* label = dynamic_cast<ui::Label*>(&c))
        label->setCaption(text);
    else if (auto* option = dynamic_cast<ui::OptionButton*>(&c))
        option->setValue(rt::Value(text).toBool());
    else
        throw std::logic_error("a register field must be a text box, a label or an option button: " + c.name());
}

RegisterWindow::RegisterWindow(std::string name) : ui::Form(std::move(name))
{
}

void RegisterWindow::useTable(const std::string& table, const std::string& index, db::Recordset& into)
{
    extras_.push_back({table, index, &into});
}

// --- Wiring ------------------------------------------------------------------

void RegisterWindow::setup(RegisterSpec spec)
{
    spec_ = std::move(spec);
    if (spec_.keyFields.empty())
        throw std::logic_error(name() + ": a register needs its key fields");
    for (const auto& f : spec_.keyFields)
        if (!field(f))
            throw std::logic_error(name() + ": key field without a control: " + f);
    for (const auto& f : spec_.descriptionFields)
        if (!field(f))
            throw std::logic_error(name() + ": description field without a control: " + f);

    setCaption(spec_.caption);
    setHint(spec_.windowHint);
    setHintLabel(&Mensagem);
    setKeyPreview(true);

    // The window's own controls first, in the order they were declared, then
    // the five command buttons left to right.
    int tab = 0;
    for (ui::Component* c : components()) {
        auto* control = dynamic_cast<ui::Control*>(c);
        if (!control || control == &CmdGravar || control == &CmdAlterar || control == &CmdExcluir
            || control == &CmdLimpar || control == &CmdFechar)
            continue;
        control->setTabIndex(tab++);
    }
    const std::pair<ui::CommandButton*, const char*> buttons[] = {
        {&CmdGravar, "&Gravar"}, {&CmdAlterar, "&Alterar"}, {&CmdExcluir, "&Excluir"},
        {&CmdLimpar, "&Limpar"}, {&CmdFechar, "&Fechar"}};
    int x = 120;
    for (auto [button, caption] : buttons) {
        button->setCaption(caption);
        button->setTabIndex(tab++);
        button->move(x, scaleHeight() - 495, 1095, 375);
        x += 1200;
    }
    Mensagem.move(120, scaleHeight() - 855, scaleWidth() - 240, 285);
    Mensagem.setBorderStyle(1);
    CmdGravar.setHint("Grava o registro contido nos campos.");
    CmdAlterar.setHint("Grava a alteração feita no registro.");
    CmdExcluir.setHint("Exclui o registro contido nos campos.");
    CmdLimpar.setHint("Limpa os campos da tela.");
    CmdFechar.setHint("Fechar a janela atual.");

    Load = [this] {
        try {
            OpenSystemDatabase();
        } catch (const db::Error& e) {
            ReportDatabaseFailure(e);
            unload();
            return;
        }
        setState(State::Cleared);
        if (!AbreTabela())
            return;
        if (windowState() == ui::WindowState::Normal)
            centreOnScreen();
        ui::setMousePointer(ui::MousePointer::Default);
    };

    KeyDown = [this](int& keyCode, int shift) {
        ForwardShortcutKey(keyCode, shift);
        if (keyCode == ui::Key::Escape)
            unload();
    };

    CmdGravar.Click = [this] { safely([this] { Gravar(); }); };
    CmdAlterar.Click = [this] { safely([this] { Alterar(); }); };
    CmdExcluir.Click = [this] { safely([this] { Excluir(); }); };
    CmdLimpar.Click = [this] { safely([this] { Limpar(); }); };
    // Fechar closes only under the mouse; from the keyboard it says how to close.
    CmdFechar.Click = [this] { Mensagem.setCaption(spec_.closeHint); };
    auto close = [this](int, int, int, int) { unload(); };
    if (spec_.closesOnMouseDown)
        CmdFechar.MouseDown = close;
    else
        CmdFechar.MouseUp = close;

    if (spec_.lookupButton && spec_.showLookup)
        spec_.lookupButton->Click = [this] { safely([this] { Pesquisa(spec_.buttonLookup); }); };
    if (spec_.helpPicture)
        spec_.helpPicture->Click = [this] { Ajuda(); };

    for (const RegisterField& f : spec_.fields) {
        auto* box = dynamic_cast<ui::TextBox*>(f.control);
        if (!box || (box == &codeBox() && spec_.keyEntry != KeyEntry::Custom))
            continue;
        box->GotFocus = [box] { paintFocused(*box); };
        box->LostFocus = [box] { paintNormal(*box); };
    }

    if (spec_.keyEntry != KeyEntry::Custom) {
        ui::TextBox& key = codeBox();
        if (spec_.keyEntry != KeyEntry::TypedLetters)
            key.setMaxLength(spec_.codeWidth);
        key.GotFocus = [this] { safely([this] { keyGotFocus(); }); };
        key.LostFocus = [this] { safely([this] { keyLostFocus(); }); };
        key.Change = [this] { keyChange(); };
        proposed_.watch(key);
        key.Click = [this] { safely([this] { keyClick(); }); };
        key.KeyPress = [this, &key](int& keyAscii) {
            if (spec_.keyEntry == KeyEntry::TypedLetters) {
                keyAscii = upperChar(keyAscii);
                dropLeadingSpace(key, keyAscii);
            }
            if (keyAscii == ui::Key::Enter) {
                keyAscii = 0;
                safely([this] { keyEnter(); });
            }
        };
    }

    if (ui::TextBox* description = descriptionBox()) {
        description->Change = [description] { properCaseAtEnd(*description); };
        description->KeyPress = [this, description](int& keyAscii) {
            dropLeadingSpace(*description, keyAscii);
            if (keyAscii == ui::Key::Enter) {
                keyAscii = 0;
                safely([this] { descriptionEnter(); });
            }
        };
    }
}

// --- Procedures ----------------------------------------------------------------

bool RegisterWindow::AbreTabela()
{
    const bool opened = OpenTablesWithRetry([this] {
        table_ = AppDatabase.openTable(spec_.table);
        table_.setIndex(spec_.keyIndex);
        for (const Extra& e : extras_) {
            *e.into = AppDatabase.openTable(e.table);
            e.into->setIndex(e.index);
        }
    });
    if (!opened)
        unload();
    return opened;
}

std::string RegisterWindow::BuscaCodigo()
{
    const std::string code = core::NextCode(AppDatabase, spec_.series, spec_.table, spec_.keyFields.back(),
                                            spec_.codeWidth);
    NextCode = static_cast<std::int64_t>(rt::Val(code));
    return code;
}

void RegisterWindow::MostraDados()
{
    // What the screen showed of the row is what the row holds: a field the
    // row leaves empty keeps the box as it is (a CEP typed, the city's CEP
    // on a district) but counts as shown empty, so that the alteration
    // writes what the box holds now.
    std::vector<bool> leftAsItWas;
    leftAsItWas.reserve(spec_.fields.size());
    for (const RegisterField& f : spec_.fields) {
        const rt::Value stored = table_.field(f.name);
        const std::string text = stored.isNull()     ? std::string()
                                 : f.format.empty() ? stored.toText()
                                                    : rt::Format(stored, f.format);
        const bool left = (text.empty() && f.keepWhenEmpty) || (!f.noValue.empty() && text == f.noValue);
        leftAsItWas.push_back(left);
        if (!left)
            SetControlText(*f.control, text.empty() ? f.emptyText : text);
    }
    rememberKey(currentKey());
    // Read back once the window has had its say on the new key (a seller's
    // percentages formatted "5" to "5,00"): what the screen shows now is
    // what the clerk leaves untouched.
    FieldValues shown;
    shown.reserve(spec_.fields.size());
    for (std::size_t i = 0; i < spec_.fields.size(); ++i) {
        const RegisterField& f = spec_.fields[i];
        shown.emplace_back(f.name, rt::Value(leftAsItWas[i] ? f.emptyText : StoredText(*f.control)));
    }
    keepShownRecord(shown);
}

// --- What was shown ------------------------------------------------------------

namespace {

// A value as a kept text: an empty text and no value at all are told apart.
std::string KeptText(const rt::Value& v)
{
    return v.isNull() ? std::string(1, '\0') : v.toText();
}

// An amount as a kept text: "5", "5,0" and "5,00" are the same amount, so a
// box that formats its figure on leave has not been typed into.
std::string KeptAmount(const std::string& text)
{
    const rt::Value amount = TextToCurrencyOr(text, rt::Value());
    return amount.isNull() ? text : rt::Format(amount, "0.00");
}

}  // namespace

RegisterWindow::FieldValues RegisterWindow::screenValues() const
{
    FieldValues values;
    values.reserve(spec_.fields.size());
    for (const RegisterField& f : spec_.fields)
        values.emplace_back(f.name, rt::Value(StoredText(*f.control)));
    return values;
}

void RegisterWindow::keepShown(const std::string& table, const std::string& where, db::Params key,
                               const FieldValues& onScreen)
{
    shown_.read(AppDatabase, "SELECT * FROM " + table + " WHERE " + where, std::move(key));
    keptFor_ = shownKey_;
    for (const auto& [name, value] : onScreen)
        shown_.keepText(name, keptText(name, value));
}

std::string RegisterWindow::keptText(const std::string& name, const rt::Value& value) const
{
    const RegisterField* f = field(name);
    return f && f->amount ? KeptAmount(KeptText(value)) : KeptText(value);
}

void RegisterWindow::keepShownRecord()
{
    keepShownRecord(screenValues());
}

void RegisterWindow::keepShownRecord(const FieldValues& onScreen)
{
    std::string where;
    db::Params key;
    for (const std::string& name : spec_.keyFields) {
        if (!where.empty())
            where += " AND ";
        where += name + " = ?";
        key.push_back(table_.field(name));
    }
    keepShown(spec_.table, where, std::move(key), onScreen);
}

std::string RegisterWindow::shownValue(const std::string& column) const
{
    if (shownKey_.empty() || keptFor_ != shownKey_ || shown_.empty())
        return {};
    const rt::Value& v = shown_.value(column);
    return v.isNull() ? std::string() : v.toText();
}

bool RegisterWindow::showsCurrentRow() const
{
    return shows(currentKey());
}

bool RegisterWindow::shows(const std::vector<std::string>& key) const
{
    // After a save refused for a change made elsewhere the clerk is asked to
    // consult the record again: that consultation reads it anew.
    return !shownKey_.empty() && key == shownKey_ && !(keptFor_ == shownKey_ && shown_.outdated());
}

void RegisterWindow::showFound()
{
    if (!showsCurrentRow())
        MostraDados();
    setState(State::Shown);
}

bool RegisterWindow::typedOverShown() const
{
    if (!renamesShown() || shown_.empty() || keptFor_ != shownKey_)
        return false;
    return !clerkChanges(screenValues()).empty();
}

RegisterWindow::FieldValues RegisterWindow::clerkChanges(const FieldValues& onScreen) const
{
    FieldValues changes;
    for (const auto& [name, value] : onScreen)
        if (shown_.textChanged(name, keptText(name, value)))
            changes.emplace_back(name, value);
    return changes;
}

bool RegisterWindow::changedElsewhere(const FieldValues& changes) const
{
    return !changes.empty() && shown_.compareWritten(AppDatabase, changes) != ShownState::Now::Same;
}

bool RegisterWindow::shownChangedElsewhere() const
{
    return !shown_.empty() && keptFor_ == shownKey_ && shown_.compare(AppDatabase) != ShownState::Now::Same;
}

ShownState RegisterWindow::shownForDeletion() const
{
    return keptFor_ == shownKey_ ? shown_ : ShownState{};
}

bool RegisterWindow::GravaDados()
{
    for (;;) {
        switch (insertRow()) {
        case Outcome::Written:
            return true;
        case Outcome::Failed:
            return false;
        case Outcome::Again:
            break;
        }
    }
}

void RegisterWindow::refuseStoredDescription()
{
    if (!spec_.duplicateKeepsKey) {
        refuse(spec_.messages.duplicateOnSave, true);
        return;
    }
    say(16, spec_.messages.duplicateOnSave, true);
    if (!spec_.series.empty())
        codeBox().setText(BuscaCodigo());
    descriptionBox()->setText("");
    descriptionBox()->setFocus();
    setState(State::New);
}

bool RegisterWindow::descriptionHeldByAnother()
{
    if (spec_.descriptionIndex.empty() || !seekDescription(descriptionBox()->text()))
        return false;
    const std::vector<std::string> holder = currentKey();
    bool same = holder.size() == shownKey_.size();
    for (std::size_t i = 0; same && i < holder.size(); ++i)
        same = sameText(holder[i], shownKey_[i]);
    return !same;
}

RegisterWindow::Outcome RegisterWindow::insertRow()
{
    const bool numbered = !spec_.series.empty();
    for (int clash = 0;; ++clash) {
        std::string code;
        if (numbered) {
            const std::string typed = padded(codeBox().text());
            code = BuscaCodigo();
            // A free code typed below the next one fills its gap, unless a
            // clash showed that another workstation has taken it.
            if (spec_.keepsFreeCode && clash == 0 && allDigits(typed)
                && static_cast<std::int64_t>(rt::Val(typed)) < NextCode && !seekKey(keyWith(typed)))
                code = typed;
            // A code wider than its column would sort among the short ones
            // and be cut by every screen: the series has run out.
            if (static_cast<int>(code.size()) > spec_.codeWidth) {
                say(16, spec_.messages.noMoreCodes, true);
                return Outcome::Failed;
            }
            codeBox().setText(code);
        }
        bool keyTaken = false;
        std::string refusal;
        try {
            db::Transaction transaction(AppDatabase);
            // The description is sought again among the rows as they stand
            // inside the transaction: another workstation may have stored it
            // since the save's first look, or while a retry was asked. So is
            // a typed key.
            if (!numbered && seekKey(keyOnScreen())) {
                keyTaken = true;
            } else if (spec_.refuseSave && !(refusal = spec_.refuseSave()).empty()) {
                // Rolled back below; said with nothing held.
            } else if (spec_.descriptionIndex.empty() || !seekDescription(descriptionBox()->text())) {
                table_.addNew();
                for (const RegisterField& f : spec_.fields)
                    table_.set(f.name, rt::Value(StoredText(*f.control)));
                table_.update();
                if (numbered)
                    MarkCodeIssued(AppDatabase, spec_.series, code);
                transaction.commit();
                return Outcome::Written;
            }
        } catch (const db::Error& e) {
            try {
                table_.cancelUpdate();
            } catch (const db::Error&) {
            }
            // Another workstation took this code in the meantime: the next one.
            if (numbered && e.number() == db::err::DuplicateKey && clash < CodeClashes)
                continue;
            if (!numbered && e.number() == db::err::DuplicateKey) {
                keyTaken = true;
            } else {
                const RegisterMessages& m = spec_.messages;
                if (!m.saveFailed)
                    return AskToRetrySave(e, "Deseja tentar a gravação novamento?") ? Outcome::Again
                                                                                     : Outcome::Failed;
                // A refusal no retry can pass is said with no question.
                if (!RetryCanMend(e)) {
                    ShowDatabaseError(e);
                    return Outcome::Failed;
                }
                say(m.saveFailedStyle, m.saveFailed(DatabaseFailureReason(e)), false);
                return MessageAnswer == 6 ? Outcome::Again : Outcome::Failed;
            }
        }
        // Rolled back: the refusal is said with nothing held.
        if (!refusal.empty()) {
            say(16, refusal, true);
            return Outcome::Failed;
        }
        if (keyTaken) {
            say(16, spec_.messages.keyTaken, true);
            keyBox().setFocus();
            return Outcome::Failed;
        }
        refuseStoredDescription();
        return Outcome::Failed;
    }
}

bool RegisterWindow::AlteraDados()
{
    const FieldValues changes = clerkChanges(screenValues());
    std::string refusal;
    bool duplicate = false;
    try {
        db::Transaction transaction(AppDatabase);
        // The shown record is found again inside the transaction: one that
        // another workstation deleted meanwhile is reported, and no record
        // stored since in its place is rewritten.
        if (!seekKey(shownKey_))
            throw db::Error(db::err::RecordDeleted, "Record is deleted.");
        // The description is sought again among the rows as they stand
        // inside it too: another workstation may have given it to another
        // record since the first look.
        if (descriptionHeldByAnother()) {
            duplicate = true;
        } else {
            seekKey(shownKey_);
            if (spec_.refuseAlter)
                refusal = spec_.refuseAlter();
            // A field the clerk changed that another workstation changed
            // too since the display: neither is written over the other.
            if (refusal.empty() && changedElsewhere(changes))
                refusal = RecordChangedElsewhereText;
        }
        if (!duplicate && refusal.empty()) {
            // Only what the clerk changed: the other fields keep what is
            // stored now, another workstation's changes included.
            if (!changes.empty()) {
                table_.edit();
                for (const auto& [name, value] : changes)
                    table_.set(name, value);
                table_.update();
            }
            transaction.commit();
        }
    } catch (const db::Error& e) {
        try {
            table_.cancelUpdate();
        } catch (const db::Error&) {
        }
        // A register whose one save routine serves both buttons asks its
        // question here too (rolled back, nothing held); Yes writes again.
        const RegisterMessages& m = spec_.messages;
        if (m.saveFailed && e.number() != db::err::RecordDeleted && RetryCanMend(e)) {
            const std::string why = DatabaseFailureReason(e);
            say(m.saveFailedStyle, m.saveFailed(why), false);
            return MessageAnswer == 6 && AlteraDados();
        }
        ReportDatabaseFailure(e);
        return false;
    }
    if (duplicate) {
        refuse(spec_.messages.duplicateOnAlter, true);
        return false;
    }
    if (!refusal.empty()) {
        say(16, refusal, true);
        return false;
    }
    return true;
}

void RegisterWindow::LimpaCampos()
{
    emptyFields(true);
    forgetKey();
    keyBox().setFocus();
}

void RegisterWindow::LimpaCamposFoco()
{
    emptyFields(true);
    forgetKey();
    for (const RegisterField& f : spec_.fields)
        if (auto* box = dynamic_cast<ui::TextBox*>(f.control))
            paintNormal(*box);
    keyBox().setFocus();
}

// --- State ---------------------------------------------------------------------

void RegisterWindow::setButtons(bool gravar, bool alterar, bool excluir, bool limpar)
{
    CmdGravar.setEnabled(gravar);
    CmdAlterar.setEnabled(alterar);
    CmdExcluir.setEnabled(excluir);
    CmdLimpar.setEnabled(limpar);
}

void RegisterWindow::setState(State s)
{
    state_ = s;
    if (s != State::Shown)
        keptThroughCode_.left();
    switch (s) {
    case State::Cleared:
        setButtons(false, false, false, false);
        forgetKey();
        break;
    case State::New:
        setButtons(true, false, false, true);
        forgetKey();
        break;
    case State::Shown:
        setButtons(false, true, true, true);
        break;
    }
}

void RegisterWindow::rememberKey()
{
    rememberKey(keyOnScreen());
}

void RegisterWindow::rememberKey(std::vector<std::string> key)
{
    shownKey_ = std::move(key);
    shownKeyChanged();
}

void RegisterWindow::forgetKey()
{
    if (shownKey_.empty())
        return;
    shownKey_.clear();
    forgetShown();
    shownKeyChanged();
}

std::vector<std::string> RegisterWindow::keyWith(const std::string& code) const
{
    std::vector<std::string> key = keyOnScreen();
    key.back() = code;
    return key;
}

std::vector<std::string> RegisterWindow::keyOnScreen() const
{
    std::vector<std::string> key;
    for (const auto& name : spec_.keyFields) {
        std::string text = fieldText(name);
        if (name == spec_.keyFields.back() && spec_.keyEntry != KeyEntry::TypedLetters
            && spec_.keyEntry != KeyEntry::Custom)
            text = padded(text);
        key.push_back(text);
    }
    return key;
}

bool RegisterWindow::keyUnchanged() const
{
    if (shownKey_.empty())
        return false;
    const std::vector<std::string> now = keyOnScreen();
    for (std::size_t i = 0; i < now.size(); ++i) {
        if (spec_.keyFields[i] == spec_.renamableKeyField)
            continue;
        if (!sameText(now[i], shownKey_[i]))
            return false;
    }
    return true;
}

// --- Controls and fields ---------------------------------------------------------

const RegisterField* RegisterWindow::field(const std::string& name) const
{
    for (const RegisterField& f : spec_.fields)
        if (sameText(f.name, name))
            return &f;
    return nullptr;
}

std::string RegisterWindow::fieldText(const std::string& name) const
{
    const RegisterField* f = field(name);
    if (!f)
        throw std::logic_error(this->name() + ": no field " + name);
    return ControlText(*f->control);
}

void RegisterWindow::setFieldText(const std::string& name, const std::string& text)
{
    const RegisterField* f = field(name);
    if (!f)
        throw std::logic_error(this->name() + ": no field " + name);
    SetControlText(*f->control, text);
}

ui::TextBox& RegisterWindow::keyBox() const
{
    return dynamic_cast<ui::TextBox&>(*field(spec_.keyFields.front())->control);
}

ui::TextBox& RegisterWindow::codeBox() const
{
    return dynamic_cast<ui::TextBox&>(*field(spec_.keyFields.back())->control);
}

ui::TextBox* RegisterWindow::descriptionBox() const
{
    if (spec_.descriptionFields.empty())
        return nullptr;
    return dynamic_cast<ui::TextBox*>(field(spec_.descriptionFields.back())->control);
}

void RegisterWindow::emptyFields(bool withKey)
{
    for (const RegisterField& f : spec_.fields) {
        const bool isKey = std::find(spec_.keyFields.begin(), spec_.keyFields.end(), f.name) != spec_.keyFields.end();
        if (isKey && !withKey)
            continue;
        SetControlText(*f.control, f.emptyText);
    }
}

// --- Seeks -------------------------------------------------------------------------

bool RegisterWindow::seekKey(const std::vector<std::string>& key)
{
    std::vector<rt::Value> values(key.begin(), key.end());
    table_.setIndex(spec_.keyIndex);
    table_.seek("=", values);
    return !table_.noMatch();
}

bool RegisterWindow::seekDescription(const std::string& description)
{
    std::vector<rt::Value> values;
    for (std::size_t i = 0; i + 1 < spec_.descriptionFields.size(); ++i)
        values.emplace_back(fieldText(spec_.descriptionFields[i]));
    values.emplace_back(description);
    table_.setIndex(spec_.descriptionIndex);
    table_.seek("=", values);
    return !table_.noMatch();
}

std::vector<std::string> RegisterWindow::currentKey() const
{
    std::vector<std::string> key;
    for (const auto& name : spec_.keyFields) {
        const rt::Value v = table_.field(name);
        key.push_back(v.isNull() ? std::string() : v.toText());
    }
    return key;
}

// --- Messages ------------------------------------------------------------------------

void RegisterWindow::say(int style, const std::string& text, bool beep)
{
    if (beep)
        Beep();
    ShowMessage(static_cast<std::int16_t>(style), text);
}

bool RegisterWindow::ask(const std::string& text, bool beep)
{
    say(36, text, beep);
    return MessageAnswer == 6;
}

void RegisterWindow::refuse(const std::string& text, bool beep, bool withFocusColours)
{
    say(16, text, beep);
    if (withFocusColours)
        LimpaCamposFoco();
    else
        LimpaCampos();
    setState(State::Cleared);
}

bool RegisterWindow::refuseEmpty(bool onSave)
{
    for (const RegisterField& f : spec_.fields) {
        const std::string& message = onSave ? f.emptyOnSave : f.emptyOnAlter;
        if (message.empty())
            continue;
        const std::string text = ControlText(*f.control);
        if (!text.empty() && text != f.emptyText)
            continue;
        say(64, message, true);
        if (f.control->usable() && f.control->canHoldFocus())
            f.control->setFocus();
        return true;
    }
    return false;
}

// --- Conventions ------------------------------------------------------------------------

void RegisterWindow::paintFocused(ui::TextBox& box)
{
    box.setForeColor(ui::colors::White);
    box.setBackColor(ui::colors::Blue);
    box.selectAll();
}

void RegisterWindow::paintNormal(ui::TextBox& box)
{
    box.setForeColor(ui::colors::Black);
    box.setBackColor(ui::colors::White);
}

void RegisterWindow::properCaseAtEnd(ui::TextBox& box)
{
    if (box.selStart() != box.length())
        return;
    const std::string proper = rt::ProperCase(box.text());
    if (proper == box.text())
        return;
    box.setText(proper);
    box.setSelStart(box.length());
}

void RegisterWindow::dropLeadingSpace(ui::TextBox& box, int& keyAscii)
{
    // A key the box refuses becomes the control character 1, which it does not insert.
    if (keyAscii == ' ' && box.text().empty())
        keyAscii = 1;
}

bool RegisterWindow::allDigits(const std::string& text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string RegisterWindow::padded(const std::string& code) const
{
    if (!allDigits(code))
        return code;
    return rt::PadCode(rt::Value(code), spec_.codeWidth);
}

// --- The key box -------------------------------------------------------------------------

void RegisterWindow::keyGotFocus()
{
    ui::TextBox& key = codeBox();
    if (spec_.keyEntry == KeyEntry::Numbered) {
        // Passing through the code box (Tab round from the last box,
        // Shift+Tab, a click) never drops what the clerk typed over the
        // shown record: the record, its code and its buttons stay, to be
        // altered. The first key that changes the code is the clerk's own
        // choice to leave it (keyChange).
        if (keptThroughCode_.enter()) {
            BuscaCodigo();
            paintFocused(key);
            return;
        }
        // Otherwise the next code is proposed over an emptied screen: the
        // record shown is never kept to be stored again under a new code.
        key.setText(proposed_.propose(BuscaCodigo()));
        emptyFields(false);
        setState(State::Cleared);
    }
    paintFocused(key);
}

void RegisterWindow::keyChange()
{
    ui::TextBox& key = codeBox();
    const std::string text = key.text();
    switch (spec_.keyEntry) {
    case KeyEntry::Numbered:
        // A key that changes the code of a record kept for its typing
        // empties that record at once: it can never be stored again under
        // another code.
        if (keptThroughCode_.changed()) {
            emptyFields(false);
            setState(State::Cleared);
        }
        if (!allDigits(text))
            key.setText("");
        return;
    case KeyEntry::TypedDigits:
        if (!allDigits(text))
            key.setText("");
        break;
    case KeyEntry::TypedLetters:
        if (rt::IsNumeric(text))
            key.setText("");
        break;
    case KeyEntry::Custom:
        return;
    }
    if (key.text().empty()) {
        emptyFields(false);
        setState(State::Cleared);
    }
}

void RegisterWindow::keyClick()
{
    // A click into the key box of the record shown passes through it, as Tab
    // does: what was typed in its other boxes stays for Alterar. A new key
    // typed there then calls its own record up, or starts a new one.
    if (renamesShown())
        return;
    setState(State::Cleared);
    LimpaCampos();
}

void RegisterWindow::keyEnter()
{
    if (refuseShownGone())
        return;
    ui::TextBox& key = codeBox();
    ui::TextBox* description = descriptionBox();
    if (key.text().empty()) {
        if (spec_.keyEntry == KeyEntry::Numbered) {
            key.setText(proposed_.propose(rt::PadCode(rt::Value(static_cast<long long>(NextCode)), spec_.codeWidth)));
            setState(State::New);
        }
        if (description)
            description->setFocus();
        return;
    }
    key.setText(padded(key.text()));
    if (spec_.keyEntry == KeyEntry::Numbered && proposed_.standing(key.text()) && seekKey(keyOnScreen())) {
        key.setText(proposed_.propose(BuscaCodigo()));
        setState(State::New);
    } else if (seekKey(keyOnScreen())) {
        showFound();
    } else {
        if (spec_.keyEntry != KeyEntry::Numbered)
            emptyFields(false);
        setState(State::New);
    }
    if (description)
        description->setFocus();
}

bool RegisterWindow::refuseShownGone()
{
    // The code box still names the record shown and no record is stored
    // under it: another workstation deleted it. Said as Alterar says it, and
    // the screen cleared: offered as a new record, the clerk's typing would
    // store the deleted one again.
    if (!keptThroughCode_.saidGone())
        return false;
    LimpaCamposFoco();
    setState(State::Cleared);
    return true;
}

void RegisterWindow::keyLostFocus()
{
    ui::TextBox& key = codeBox();
    paintNormal(key);
    keptThroughCode_.left();
    if (refuseShownGone())
        return;
    switch (spec_.keyEntry) {
    case KeyEntry::Numbered: {
        key.setText(padded(key.text()));
        // A code left empty or above the next one is a new record with the
        // next code, taken afresh: codes stored meanwhile by another
        // workstation can be called up.
        BuscaCodigo();
        if (key.text().empty() || rt::Val(key.text()) > static_cast<double>(NextCode)) {
            key.setText(proposed_.propose(rt::PadCode(rt::Value(static_cast<long long>(NextCode)), spec_.codeWidth)));
            setState(State::New);
            return;
        }
        if (seekKey(keyOnScreen())) {
            // The proposal stored meanwhile by another workstation is not
            // the clerk's to alter.
            if (proposed_.standing(key.text())) {
                key.setText(proposed_.propose(BuscaCodigo()));
                setState(State::New);
                return;
            }
            showFound();
        } else {
            setState(State::New);
        }
        return;
    }
    case KeyEntry::TypedDigits:
        key.setText(padded(key.text()));
        return;
    case KeyEntry::TypedLetters:
        if (key.text().empty())
            return;
        if (seekKey(keyOnScreen())) {
            showFound();
        } else {
            emptyFields(false);
            setState(State::New);
        }
        return;
    case KeyEntry::Custom:
        return;
    }
}

// --- The description box --------------------------------------------------------------------

void RegisterWindow::descriptionEnter()
{
    ui::TextBox& description = *descriptionBox();
    if (description.text().empty()) {
        if (spec_.showLookup)
            Pesquisa(spec_.descriptionLookup);
        return;
    }
    if (!spec_.descriptionIndex.empty() && seekDescription(description.text())) {
        showFound();
        ui::Control* next = spec_.descriptionFoundFocus ? spec_.descriptionFoundFocus : &CmdAlterar;
        next->setFocus();
        return;
    }
    if (codeBox().text().empty()) {
        if (!spec_.messages.keyFirst.empty())
            say(16, spec_.messages.keyFirst, false);
        emptyFields(true);
        keyBox().setFocus();
        return;
    }
    if (CmdGravar.enabled())
        CmdGravar.setFocus();
    else if (spec_.editedDescriptionGoesToAlterar && CmdAlterar.enabled())
        CmdAlterar.setFocus();
}

RegisterWindow::Screen RegisterWindow::screen() const
{
    Screen s;
    for (const RegisterField& f : spec_.fields)
        s.texts.push_back(ControlText(*f.control));
    s.state = state_;
    for (const ui::CommandButton* b : {&CmdGravar, &CmdAlterar, &CmdExcluir, &CmdLimpar})
        s.buttons.push_back(b->enabled());
    s.shownKey = shownKey_;
    s.shown = shown_;
    s.keptFor = keptFor_;
    s.proposed = spec_.keyEntry == KeyEntry::Numbered && proposed_.standing(codeBox().text());
    return s;
}

void RegisterWindow::giveBack(const Screen& before)
{
    // The key boxes first: their Change may empty the other fields, which
    // then get theirs.
    for (bool keys : {true, false}) {
        for (std::size_t i = 0; i < spec_.fields.size(); ++i) {
            const RegisterField& f = spec_.fields[i];
            const bool isKey = std::find(spec_.keyFields.begin(), spec_.keyFields.end(), f.name)
                               != spec_.keyFields.end();
            if (isKey != keys)
                continue;
            if (keys && before.proposed && f.control == &codeBox())
                codeBox().setText(proposed_.propose(before.texts[i]));
            else
                SetControlText(*f.control, before.texts[i]);
        }
    }
    setState(before.state);
    if (before.state == State::Shown) {
        rememberKey(before.shownKey);
        shown_ = before.shown;
        keptFor_ = before.keptFor;
    }
    setButtons(before.buttons[0], before.buttons[1], before.buttons[2], before.buttons[3]);
}

void RegisterWindow::Pesquisa(const LookupRoute& route)
{
    // The list chooses a record anew; closed with nothing chosen, or the
    // record shown chosen again, the screen gets back what it showed, the
    // clerk's typing included.
    const Screen before = screen();
    const auto keyAt = std::find(spec_.keyFields.begin(), spec_.keyFields.end(), spec_.lookupField);
    const bool byKey = keyAt != spec_.keyFields.end();
    ListedStep step;
    step.showList = spec_.showLookup;
    step.handOver = spec_.lookupVariable;
    step.emptiesAfter = route.emptyVariableAfter;
    step.empty = [this] {
        emptyFields(true);
        setState(State::Cleared);
    };
    step.giveBack = [this, &before] { giveBack(before); };
    step.isShown = [&](const std::string& answer) {
        if (before.state != State::Shown || before.shownKey.empty())
            return false;
        if (byKey) {
            const auto at = static_cast<std::size_t>(keyAt - spec_.keyFields.begin());
            return spec_.keyFields.size() == 1 && at < before.shownKey.size()
                   && SameListedKey(answer, before.shownKey[at]);
        }
        return seekDescription(answer) && currentKey() == before.shownKey;
    };
    step.take = [this, &route, byKey](const std::string& answer) {
        setFieldText(spec_.lookupField, answer);
        const bool found = byKey ? seekKey(keyOnScreen()) : seekDescription(answer);
        if (!found)
            return;
        MostraDados();
        setState(State::Shown);
        ui::Control* next = route.focusWhenFound ? route.focusWhenFound : descriptionBox();
        if (next)
            next->setFocus();
    };
    const Listed listed = ChooseFromList(step);
    if (listed == Listed::Another)
        return;
    // The record given back stays through the code box the focus goes to,
    // untouched or not: no next code is proposed over it.
    if (before.state == State::Shown)
        keptThroughCode_.givenBack();
    if (listed == Listed::Shown) {
        // Called up by the name the clerk emptied, the record chosen names
        // itself again: its key and name come back, the rest as typed.
        for (const RegisterField& f : spec_.fields) {
            const bool names = std::find(spec_.keyFields.begin(), spec_.keyFields.end(), f.name) != spec_.keyFields.end()
                               || std::find(spec_.descriptionFields.begin(), spec_.descriptionFields.end(), f.name)
                                      != spec_.descriptionFields.end();
            if (names && f.control && StoredText(*f.control).empty())
                SetControlText(*f.control, shownValue(f.name));
        }
        ui::Control* next = route.focusWhenFound ? route.focusWhenFound : descriptionBox();
        if (next) {
            next->setFocus();
            return;
        }
    }
    (route.focusWhenNone ? *route.focusWhenNone : static_cast<ui::Control&>(keyBox())).setFocus();
}

// --- Commands ------------------------------------------------------------------------------

void RegisterWindow::Gravar()
{
    // Not permitted: nothing is written, and what the clerk typed stays.
    if (spec_.asksPermission && !OperationAllowed(InsertPermission))
        return;
    if (refuseEmpty(true))
        return;
    if (spec_.keyEntry == KeyEntry::TypedDigits)
        codeBox().setText(padded(codeBox().text()));
    if (spec_.refuseStoredKeyOnSave && seekKey(keyOnScreen())) {
        refuse(spec_.messages.duplicateOnSave, true);
        return;
    }
    if (!spec_.descriptionIndex.empty() && seekDescription(descriptionBox()->text())) {
        refuseStoredDescription();
        return;
    }
    if (!GravaDados())
        return;
    handBack();
    ShowAfterStoredWrite([this] {
        LimpaCampos();
        setState(State::Cleared);
    });
}

void RegisterWindow::Alterar()
{
    // Not permitted: nothing is written, and what the clerk typed stays.
    if (spec_.asksPermission && !OperationAllowed(AlterPermission))
        return;
    if (refuseEmpty(false))
        return;
    // Only the record on the screen may be rewritten, and only while its key
    // is still in the key boxes.
    if (!keyUnchanged()) {
        refuse(spec_.messages.illegalAlter, false);
        return;
    }
    if (descriptionHeldByAnother()) {
        refuse(spec_.messages.duplicateOnAlter, true);
        return;
    }
    // Deleted elsewhere since it was shown: said as such, and the screen,
    // which shows a record no longer stored, is cleared.
    if (!seekKey(shownKey_)) {
        refuse(DatabaseErrorText(db::err::RecordDeleted), true);
        return;
    }
    if (!AlteraDados())
        return;
    if (spec_.handsBackOnAlter)
        handBack();
    ShowAfterStoredWrite([this] {
        LimpaCampos();
        setState(State::Cleared);
    });
}

void RegisterWindow::Excluir()
{
    // Not permitted: nothing is written, and what the clerk typed stays.
    if (spec_.asksPermission && !OperationAllowed(DeletePermission))
        return;
    // No leaves the record shown, and what was typed over it, as it was.
    if (!ask(spec_.messages.deleteQuestion))
        return;
    for (const RegisterField& f : spec_.fields) {
        if (!f.emptyOnDelete.empty() && ControlText(*f.control).empty()) {
            refuse(f.emptyOnDelete, false, true);
            return;
        }
    }
    if (!spec_.messages.illegalDelete.empty() && codeBox().text().empty()) {
        refuse(spec_.messages.illegalDelete, false, true);
        return;
    }
    const std::vector<std::string> now = keyOnScreen();
    bool unchanged = !shownKey_.empty();
    for (std::size_t i = 0; unchanged && i < now.size(); ++i)
        unchanged = sameText(now[i], shownKey_[i]);
    if (!unchanged) {
        const std::string& text = spec_.messages.illegalDeleteChanged.empty() ? spec_.messages.illegalAlter
                                                                               : spec_.messages.illegalDeleteChanged;
        refuse(text, false, true);
        return;
    }
    // The record is found, checked and deleted in one transaction, on the
    // rows as they stand inside it: a record another workstation deleted
    // meanwhile is left alone, and a row it stored meanwhile that names this
    // one is seen by the check.
    std::string refusal;
    bool stored = false;
    bool failed = false;
    try {
        db::Transaction transaction(AppDatabase);
        if (seekKey(shownKey_)) {
            // A record another workstation changed since it was shown is
            // not deleted: its change would go with it unseen.
            if (shownChangedElsewhere())
                refusal = RecordChangedElsewhereText;
            if (refusal.empty() && spec_.refuseDelete)
                refusal = spec_.refuseDelete();
            if (refusal.empty()) {
                table_.remove();
                // The deleted code stays issued, so it is never proposed
                // to another record while rows elsewhere may still name it.
                if (!spec_.series.empty())
                    MarkCodeIssued(AppDatabase, spec_.series, shownKey_.back());
                transaction.commit();
                stored = true;
            }
        }
    } catch (const db::Error& e) {
        failed = true;
        ReportDatabaseFailure(e);
    }
    // A failed deletion deleted nothing: the record stays shown, so that
    // pressing Excluir again deletes it.
    if (failed)
        return;
    if (!refusal.empty()) {
        refuse(refusal, true, true);
        return;
    }
    const auto clear = [this] {
        setState(State::Cleared);
        LimpaCamposFoco();
    };
    if (stored)
        ShowAfterStoredWrite(clear);
    else
        clear();
}

void RegisterWindow::Limpar()
{
    setState(State::Cleared);
    LimpaCampos();
}

void RegisterWindow::Ajuda()
{
    HelpTopic = spec_.helpTopic;
    if (spec_.showHelp)
        spec_.showHelp();
    HelpTopic.clear();
}

void RegisterWindow::safely(const std::function<void()>& work)
{
    try {
        work();
    } catch (const db::Error& e) {
        ReportDatabaseFailure(e);
    }
}

void RegisterWindow::handBack()
{
    if (spec_.handOver)
        *spec_.handOver = fieldText(spec_.handOverField);
    for (std::string* v : spec_.alsoEmptied)
        v->clear();
}

}  // namespace core
