/*
 * Ties a code box and a name box together so that a customer found through one is shown in both.
 * The constructor sets the event handlers; Enter on a filled box and leaving a filled box both end
 * in confirmCode or confirmName, where fromLeaving tells the two apart, since only Enter may move
 * the focus on or offer a registration. The lookup and register windows hand their choice back
 * through the global SelectedCustomerCode, which is cleared before either is opened and read once
 * OpenWindow returns.
 */
#include "core/CustomerFields.h"

#include <cctype>

#include "core/DatabaseErrors.h"
#include "core/EntryBoxes.h"
#include "core/Globals.h"
#include "core/WindowRegistry.h"
#include "platform/db/Database.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Text.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Types.h"

namespace core {

namespace {

bool IsDigit(int key)
{
    return key >= '0' && key <= '9';
}

std::optional<std::string> CodeOfName(const std::string& name)
{
    // When several customers share the name, the query gives one of them and sets no order for
    // which.
    const rt::Value v = AppDatabase.scalar("SELECT Codigo FROM Clientes WHERE Nome = ? LIMIT 1", {name});
    if (v.isNull())
        return std::nullopt;
    return rt::PadCode(v, 6);
}

}  // namespace

// An empty result means only that the code has no row; a failed read leaves as db::Error, so
// callers can tell the two apart.
std::optional<std::string> CustomerFields::NameOf(const std::string& code)
{
    db::Recordset row = AppDatabase.openQuery("SELECT Nome FROM Clientes WHERE Codigo = ?", {code});
    if (row.eof())
        return std::nullopt;
    const std::string name = row.field("Nome").toText();
    row.close();
    return name;
}

CustomerFields::CustomerFields(ui::TextBox& code, ui::TextBox& name, CustomerFieldsSpec spec)
    : code_(code), name_(name), spec_(std::move(spec))
{
    // Six is also the width PadCode fills in confirmCode and CodeOfName, so a padded code fits the
    // box exactly.
    code_.setMaxLength(6);
    name_.setMaxLength(spec_.nameMaxLength);
    // A window that words its hints its own way keeps them.
    if (code_.hint().empty())
        code_.setHint("Digite aqui o código do cliente.");
    if (name_.hint().empty())
        name_.setHint("Digite aqui o nome do cliente ou pressione <Enter> para consultar.");
    completion_ = std::make_unique<NameCompletion>(name_, SkipCompletion, "Clientes", "Nome", spec_.nameMaxLength);
    // A deletion never brings a completion back here, however many follow.
    name_.KeyDown += [this](int& keyCode, int) {
        if (keyCode == ui::Key::Delete || keyCode == ui::Key::Back)
            SkipCompletion = 1;
    };

    // The handlers keep this object's address, so it must neither move nor be destroyed while the
    // boxes can still raise events.
    for (ui::TextBox* box : {&code_, &name_}) {
        box->GotFocus = [this, box] {
            if (spec_.mayEnter && !spec_.mayEnter())
                return;
            PaintFocused(*box);
            if (spec_.onEnter)
                spec_.onEnter();
            if (box == &code_ && spec_.onCodeEnter)
                spec_.onCodeEnter();
        };
    }
    // A read that fails is said in the database's words and the box keeps
    // what was typed, the focus back in it for the clerk to try again: the
    // code is never taken as checked, nor as one nobody has.
    code_.LostFocus = [this] {
        restoreColours(code_);
        if (!code_.text().empty() && !ReportingFailures([this] { confirmCode(true); }) && code_.usable())
            code_.setFocus();
    };
    name_.LostFocus = [this] {
        restoreColours(name_);
        if (!name_.text().empty() && !ReportingFailures([this] { confirmName(true); }) && name_.usable())
            name_.setFocus();
    };

    code_.KeyPress = [this](int& key) {
        // Only the plain letters a to z are raised; accented letters pass as typed.
        if (spec_.capitals && key >= 'a' && key <= 'z')
            key = std::toupper(key);
        const bool empty = code_.text().empty();
        if (key == ui::Key::Space && empty) {
            key = 0;
        } else if (key == ui::Key::Enter && empty) {
            key = 0;
            name_.setFocus();
        } else if (key != ui::Key::Enter) {
            // With capitals on, this filter lets every key through, and the Change handler below
            // empties the box as soon as its text is not numeric.
            if (!spec_.capitals && !IsDigit(key) && key != ui::Key::Back)
                key = 0;
        } else {
            key = 0;
            ReportingFailures([this] { confirmCode(false); });
        }
    };
    code_.Change = [this] {
        if (!code_.text().empty() && !rt::IsNumeric(code_.text()))
            code_.setText("");
        if (!code_.text().empty())
            return;
        if (spec_.codeEmptied)
            spec_.codeEmptied();
        else
            name_.setText("");
    };

    name_.KeyPress = [this](int& key) {
        if (spec_.capitals && key >= 'a' && key <= 'z')
            key = std::toupper(key);
        // Taken before the key reaches the box, so a space is refused only while the box is empty
        // and the spaces between names are accepted.
        const bool empty = name_.text().empty();
        if (key == ui::Key::Space && empty) {
            key = 0;
        } else if (key == ui::Key::Enter && empty) {
            key = 0;
            // Needs no ReportingFailures here, as Lookup wraps its own read of the chosen
            // customer.
            Lookup(false);
        } else if (key == ui::Key::Enter) {
            key = 0;
            ReportingFailures([this] { confirmName(false); });
        }
    };
    name_.Change = [this] {
        completion_->complete();
        if (name_.text().empty() && spec_.emptyNameEmptiesCode)
            code_.setText("");
    };
}

std::optional<std::string> CustomerFields::nameOf(const std::string& code) const
{
    // The window's own source replaces Clientes only for code to name; confirmName still searches
    // Clientes for the code of a name.
    return spec_.nameOf ? spec_.nameOf(code) : NameOf(code);
}

void CustomerFields::restoreColours(ui::TextBox& box) const
{
    if (spec_.plainColours) {
        PaintNormal(box);
        return;
    }
    box.setForeColor(ui::colors::WindowText);
    box.setBackColor(ui::colors::WindowBackground);
}

void CustomerFields::Show(const std::string& code, const std::string& name)
{
    // The code is written first because its Change handler empties the name box when the code is
    // empty, which would wipe a name already there.
    code_.setText(code);
    SkipCompletion = 1;
    name_.setText(name);
    // Switched back so that the skip covers this write and not what the clerk types next.
    SkipCompletion = 0;
}

void CustomerFields::refuse(ui::TextBox& box, const std::string& text, bool silent)
{
    if (!silent) {
        if (spec_.beepOnRefusal)
            Beep();
        ShowMessage(16, text);
    }
    // A silent refusal empties both boxes whatever refusalEmptiesBoth says, and leaves the focus
    // where the clerk has just sent it.
    if (spec_.refusalEmptiesBoth || silent) {
        code_.setText("");
        name_.setText("");
        if (!silent)
            code_.setFocus();
        return;
    }
    box.setText("");
    box.setFocus();
}

bool CustomerFields::offerRegistration()
{
    const int answer = ShowMessage(36, spec_.registrationQuestion);
    // Both boxes are emptied whatever the answer, so the unregistered text does not stay behind
    // after a No.
    code_.setText("");
    name_.setText("");
    if (answer != ui::mb::Yes)
        return false;
    // A code left from an earlier choice would otherwise be taken for a customer saved in the
    // register window.
    SelectedCustomerCode.clear();
    OpenWindow("FrmCliente");
    const std::string chosen = SelectedCustomerCode;
    if (chosen.empty())
        return false;
    // A chosen code that has no name leaves the boxes empty and the focus unmoved, yet the result
    // is still true, because a choice was made.
    if (const auto name = nameOf(chosen)) {
        Show(chosen, *name);
        if (spec_.confirmed)
            spec_.confirmed(true);
        if (spec_.focusNext)
            spec_.focusNext();
    }
    return true;
}

void CustomerFields::confirmCode(bool fromLeaving)
{
    // Padded before the search, so that "12" is looked up and shown as "000012", the form in which
    // codes are kept in the box.
    code_.setText(rt::PadCode(rt::Value(code_.text()), 6));
    const auto name = nameOf(code_.text());
    if (!name) {
        if (!fromLeaving && !spec_.registrationQuestion.empty()) {
            offerRegistration();
            return;
        }
        if (fromLeaving && spec_.silentCodeLeave) {
            code_.setText("");
            return;
        }
        // Not silent even when leaving: the silent way out for a code is the branch above, which
        // empties the code box without going through refuse.
        refuse(code_, spec_.codeNotRegistered, false);
        return;
    }
    name_.setText(*name);
    if (spec_.confirmed)
        spec_.confirmed(!fromLeaving);
    // When the box is being left, the clerk has already picked the next control, so the focus is
    // not moved again.
    if (!fromLeaving && spec_.focusNext)
        spec_.focusNext();
}

void CustomerFields::confirmName(bool fromLeaving)
{
    const auto code = CodeOfName(name_.text());
    if (!code) {
        if (!fromLeaving && !spec_.registrationQuestion.empty()) {
            if (!offerRegistration() && SelectedCustomerCode.empty())
                code_.setFocus();
            return;
        }
        // Enter is always answered with the message; only leaving the box can be silent, and only
        // when the window asked for it.
        refuse(name_, spec_.nameNotFound, fromLeaving && spec_.silentNameLeave);
        return;
    }
    code_.setText(*code);
    if (spec_.confirmed)
        spec_.confirmed(!fromLeaving);
    if (fromLeaving) {
        if (spec_.nameLeaveWritesSelected)
            SelectedCustomerCode = *code;
    } else if (spec_.focusNext) {
        spec_.focusNext();
    }
}

void CustomerFields::Lookup(bool fromButton)
{
    // Kept so that the boxes can be put back if the lookup ends without a choice or the chosen
    // customer cannot be read.
    const std::string code = code_.text();
    const std::string name = name_.text();
    if (spec_.lookupEmptiesBoth) {
        code_.setText("");
        name_.setText("");
    }
    SelectedCustomerCode.clear();
    OpenWindow("PesquisaCliente");
    if (SelectedCustomerCode.empty()) {
        // Closed with nobody chosen: the boxes get back what the lookup
        // emptied.
        if (spec_.lookupEmptiesBoth) {
            code_.setText(code);
            name_.setText(name);
        }
        (fromButton ? code_ : name_).setFocus();
        return;
    }
    // A copy, because the callbacks below can move the focus, and leaving the name box may write
    // the same global through confirmName.
    const std::string chosen = SelectedCustomerCode;
    // False only for a database failure. A chosen code that has no name counts as read, so the
    // boxes are not put back for it.
    const bool read = ReportingFailures([&] {
        if (const auto found = nameOf(chosen)) {
            code_.setText(chosen);
            name_.setText(*found);
            if (spec_.confirmed)
                spec_.confirmed(true);
            if (spec_.focusNext && (fromButton || spec_.nameLookupMovesOn))
                spec_.focusNext();
        }
    });
    // The customer chosen could not be read: said, and the boxes keep what
    // they showed before the lookup.
    if (!read && spec_.lookupEmptiesBoth) {
        code_.setText(code);
        name_.setText(name);
    }
    // The pick has been used by now; clearing it keeps a later reader of the global from taking it
    // for a new choice.
    SelectedCustomerCode.clear();
}

}  // namespace core
