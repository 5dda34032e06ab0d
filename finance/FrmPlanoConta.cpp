#include "finance/FrmPlanoConta.h"

#include <stdexcept>

#include "core/Conversions.h"
#include "core/DatabaseErrors.h"
#include "core/Globals.h"
#include "core/LookupList.h"
#include "core/ShortcutKeys.h"
#include "core/SystemDatabase.h"
#include "core/WindowRegistry.h"
#include "finance/ChartOfAccounts.h"
#include "finance/PesquisaPlanoConta.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Text.h"
#include "platform/ui/Input.h"
#include "platform/ui/Instance.h"
#include "platform/ui/Services.h"

namespace finance {

namespace {
const bool registered = core::RegisterWindow("FrmPlanoConta", [] { ui::form<FrmPlanoConta>().show(ui::Modal); });

constexpr const char* NotRegistered = "Atenção!!! Esta conta não está cadastrada.";
constexpr const char* NoMoreCodes = "Atenção!!! Não há mais códigos disponíveis para novas contas.";
constexpr const char* OwnParent =
    "Atenção!!! Uma conta não pode ficar abaixo dela mesma nem de uma das contas que estão abaixo dela.";

bool digitsOnly(const std::string& s)
{
    for (char c : s)
        if (c < '0' || c > '9')
            return false;
    return true;
}

std::string code4(const std::string& s)
{
    return rt::PadCode(rt::Value(s), 4);
}

void focusColours(ui::TextBox& box)
{
    box.setForeColor(ui::colors::White);
    box.setBackColor(ui::colors::Blue);
    box.selectAll();
}

void normalColours(ui::TextBox& box)
{
    box.setForeColor(ui::colors::Black);
    box.setBackColor(ui::colors::White);
}

ChartOfAccounts chart()
{
    return ChartOfAccounts(core::AppDatabase);
}

// Digits and Backspace; other printable keys are dropped.
void digitKeys(int& keyAscii)
{
    if (keyAscii >= 32 && (keyAscii < '0' || keyAscii > '9'))
        keyAscii = 0;
}

void guarded(const std::function<void()>& work)
{
    try {
        work();
    } catch (const db::Error& e) {
        core::ReportDatabaseFailure(e);
    }
}
}  // namespace

FrmPlanoConta::FrmPlanoConta() : ui::Form("FrmPlanoConta")
{
    setCaption("Plano de Contas");
    setHint("Tela de Plano de Contas.");
    setHintLabel(&Mensagem);
    setKeyPreview(true);
    setClientSize(7215, 3390);
    Label1.setCaption("&Código.....:");
    Label1.move(120, 180, 1455, 255);
    TxtCodigo.move(1620, 150, 615, 285);
    TxtCodigo.setMaxLength(4);
    CmdCodigo.move(2280, 120, 375, 345);
    Label2.setCaption("&Descrição..:");
    Label2.move(120, 600, 1455, 255);
    TxtDescricao.move(1620, 570, 5415, 285);
    TxtDescricao.setMaxLength(40);
    Label3.setCaption("&Pai........:");
    Label3.move(120, 1020, 1455, 255);
    TxtPai.move(1620, 990, 615, 285);
    TxtPai.setMaxLength(4);
    CmdPai.move(2280, 960, 375, 345);
    LblDescPai.move(2760, 1020, 4275, 255);
    Label4.setCaption("&Tipo.......:");
    Label4.move(120, 1440, 1455, 255);
    GrpTipo.move(1620, 1350, 3000, 420);
    OptCredito.setCaption("Crédito");
    OptCredito.move(60, 90, 1300, 255);
    OptDebito.setCaption("Débito");
    OptDebito.move(1500, 90, 1300, 255);
    LblContabil.move(4800, 1440, 2235, 255);
    for (ui::Control* c : std::initializer_list<ui::Control*>{&Label1, &TxtCodigo, &Label2, &TxtDescricao, &Label3,
                                                              &TxtPai, &Label4, &OptCredito, &OptDebito})
        c->setFontName("Courier New");
    int tab = 0;
    for (ui::Control* c : std::initializer_list<ui::Control*>{&TxtCodigo, &CmdCodigo, &TxtDescricao, &TxtPai, &CmdPai,
                                                              &OptCredito, &OptDebito, &CmdGravar, &CmdAlterar,
                                                              &CmdExcluir, &CmdLimpar, &CmdFechar})
        c->setTabIndex(tab++);
    const std::pair<ui::Button3D*, const char*> buttons[] = {{&CmdGravar, "&Grava"}, {&CmdAlterar, "&Altera"},
                                                             {&CmdExcluir, "&Exclui"}, {&CmdLimpar, "&Limpa"},
                                                             {&CmdFechar, "Fecha"}};
    int x = 120;
    for (auto [button, caption] : buttons) {
        button->setCaption(caption);
        button->move(x, 2460, 1275, 375);
        x += 1380;
    }
    Mensagem.move(120, 2940, 6975, 285);
    Mensagem.setBorderStyle(1);

    TxtCodigo.setHint("Digite aqui o código da conta.");
    TxtDescricao.setHint("Digite aqui a descrição da conta.");
    TxtPai.setHint("Digite aqui o código da conta pai.");
    CmdCodigo.setHint("Abre uma janela de consulta de contas cadastradas.");
    CmdGravar.setHint("Grava o registro contido nos campos.");
    CmdAlterar.setHint("Grava a alteração feita no registro.");
    CmdExcluir.setHint("Exclui o registro contido nos campos.");
    CmdLimpar.setHint("Limpa os campos da tela.");
    CmdFechar.setHint("Fecha a janela atual.");

    Load = [this] {
        ui::setMousePointer(ui::MousePointer::Hourglass);
        try {
            core::OpenSystemDatabase();
        } catch (const db::Error& e) {
            core::ReportDatabaseFailure(e);
            unload();
            return;
        }
        if (!core::OpenTablesWithRetry([] { core::AppDatabase.openTable("PlanoConta").setIndex("PlanoConta1"); })) {
            unload();
            return;
        }
        ClearAccount();
        if (windowState() == ui::WindowState::Normal)
            centreOnScreen();
        ui::setMousePointer(ui::MousePointer::Default);
    };

    KeyDown = [this](int& keyCode, int shift) {
        core::ForwardShortcutKey(keyCode, shift);
        if (keyCode == ui::Key::Escape)
            unload();
    };

    // The code box: entering it starts a new account, unless it is passed
    // through (the Tab round, Shift+Tab, a click) over the account shown
    // that the clerk typed over, which stays to be altered.
    TxtCodigo.GotFocus = [this] {
        if (keptThroughCode_.enter()) {
            focusColours(TxtCodigo);
            return;
        }
        guarded([this] {
            ClearAccount();
            TxtCodigo.setText(proposed_.propose(code4(std::to_string(chart().NextAccountCode()))));
            focusColours(TxtCodigo);
        });
    };
    TxtCodigo.KeyPress = [this](int& keyAscii) {
        if (keyAscii == ui::Key::Enter) {
            keyAscii = 0;
            TxtDescricao.setFocus();
            return;
        }
        digitKeys(keyAscii);
    };
    TxtCodigo.Change = [this] {
        // The first key that changes the code of an account kept for its
        // typing drops that account: it is never stored under another code.
        if (keptThroughCode_.changed()) {
            const std::string typed = TxtCodigo.text();
            ClearAccount();
            focusColours(TxtCodigo);
            TxtCodigo.setText(typed);
            TxtCodigo.setSelStart(TxtCodigo.length());
        }
        if (!digitsOnly(TxtCodigo.text()))
            TxtCodigo.setText("");
    };
    proposed_.watch(TxtCodigo);
    TxtCodigo.LostFocus = [this] {
        keptThroughCode_.left();
        guarded([this] { codeLostFocus(); });
    };

    TxtDescricao.GotFocus = [this] { focusColours(TxtDescricao); };
    TxtDescricao.LostFocus = [this] { normalColours(TxtDescricao); };
    TxtDescricao.Change = [this] {
        if (TxtDescricao.selStart() != TxtDescricao.length())
            return;
        const std::string proper = rt::ProperCase(TxtDescricao.text());
        if (proper != TxtDescricao.text()) {
            TxtDescricao.setText(proper);
            TxtDescricao.setSelStart(TxtDescricao.length());
        }
    };
    TxtDescricao.KeyPress = [this](int& keyAscii) {
        if (keyAscii == ' ' && TxtDescricao.text().empty())
            keyAscii = 0;
        if (keyAscii != ui::Key::Enter)
            return;
        keyAscii = 0;
        if (!TxtDescricao.text().empty()) {
            TxtPai.setFocus();
            return;
        }
        guarded([this] {
            listAccounts();
            if (TxtDescricao.text().empty() && !shownCode_.empty() && TxtCodigo.text() == shownCode_)
                TxtDescricao.setText(accountDescription(shownCode_));
        });
    };

    // The parent box: the description comes first.
    TxtPai.GotFocus = [this] {
        if (TxtDescricao.text().empty()) {
            TxtDescricao.setFocus();
            return;
        }
        focusColours(TxtPai);
    };
    TxtPai.KeyPress = [this](int& keyAscii) {
        if (keyAscii != ui::Key::Enter) {
            digitKeys(keyAscii);
            return;
        }
        keyAscii = 0;
        ui::OptionButton& type = OptDebito.value() ? OptDebito : OptCredito;
        if (!TxtPai.text().empty()) {
            type.setFocus();
            return;
        }
        guarded([this, &type] {
            const std::string code = pickAccount();
            if (code.empty()) {
                type.setFocus();
                return;
            }
            if (!chart().IsRegistered(code))
                return;
            TxtPai.setText(code);
            type.setFocus();
        });
    };
    TxtPai.Change = [this] {
        if (!digitsOnly(TxtPai.text()))
            TxtPai.setText("");
        if (TxtPai.text().empty())
            LblDescPai.setCaption("");
    };
    TxtPai.LostFocus = [this] { guarded([this] { parentLostFocus(); }); };

    CmdPai.Click = [this] {
        if (TxtDescricao.text().empty()) {
            TxtDescricao.setFocus();
            return;
        }
        guarded([this] {
            const std::string code = pickAccount();
            if (code.empty() || !chart().IsRegistered(code)) {
                TxtPai.setFocus();
                return;
            }
            if (chart().IsOwnDescendant(TxtCodigo.text(), code)) {
                core::ShowMessage(16, OwnParent);
                TxtPai.setFocus();
                return;
            }
            TxtPai.setText(code);
            LblDescPai.setCaption(accountDescription(code));
            (OptDebito.value() ? OptDebito : OptCredito).setFocus();
        });
    };

    CmdCodigo.Click = [this] {
        guarded([this] {
            listAccounts();
            TxtDescricao.setFocus();
        });
    };

    OptCredito.KeyPress = [this](int& keyAscii) { typeEnter(keyAscii); };
    OptDebito.KeyPress = [this](int& keyAscii) { typeEnter(keyAscii); };

    CmdGravar.Click = [this] { saveClicked(true); };
    CmdAlterar.Click = [this] { saveClicked(false); };
    CmdExcluir.Click = [this] { deleteClicked(); };
    CmdLimpar.Click = [this] {
        ui::setMousePointer(ui::MousePointer::Hourglass);
        ClearAccountAndFocus();
        ui::setMousePointer(ui::MousePointer::Default);
    };
    CmdFechar.Click = [this] { Mensagem.setCaption("Por favor clique com o mouse ou Pressione <Esc>."); };
    CmdFechar.MouseUp = [this](int, int, int, int) { unload(); };
}

void FrmPlanoConta::typeEnter(int& keyAscii)
{
    if (keyAscii != ui::Key::Enter)
        return;
    keyAscii = 0;
    if (CmdGravar.enabled())
        CmdGravar.setFocus();
    else
        CmdAlterar.setFocus();
}

std::string FrmPlanoConta::pickAccount()
{
    std::string code;
    core::ChooseFromList({[] { ui::form<PesquisaPlanoConta>().show(ui::Modal); }, &core::SelectedBudgetAccountCode,
                          "", {}, {}, [&code](const std::string& chosen) { code = rt::Trim(chosen); }});
    return code;
}

void FrmPlanoConta::listAccounts()
{
    // The account shown chosen again is no change: the screen keeps what the
    // clerk typed over it.
    const bool shows = !shownCode_.empty() && TxtCodigo.text() == shownCode_ && !shown_.outdated();
    core::ChooseFromList({[] { ui::form<PesquisaPlanoConta>().show(ui::Modal); }, &core::SelectedBudgetAccountCode,
                          shows ? shownCode_ : "", {}, {},
                          [this](const std::string& chosen) { ShowAccount(rt::Trim(chosen)); }});
}

std::string FrmPlanoConta::accountDescription(const std::string& code) const
{
    return core::ValueText(
        core::AppDatabase.scalar("SELECT Descricao FROM PlanoConta WHERE Codigo = ?", {rt::Value(code)}));
}

void FrmPlanoConta::ClearAccount()
{
    TxtCodigo.setText("");
    TxtDescricao.setText("");
    TxtPai.setText("");
    earlierParent_.clear();
    shownCode_.clear();
    shown_.clear();
    OptCredito.setValue(true);
    LblContabil.setCaption("");
    CmdGravar.setEnabled(true);
    CmdAlterar.setEnabled(false);
    CmdExcluir.setEnabled(false);
}

void FrmPlanoConta::ClearAccountAndFocus()
{
    ClearAccount();
    TxtCodigo.setFocus();
}

bool FrmPlanoConta::ShowAccount(const std::string& code)
{
    db::Recordset rs = core::AppDatabase.openQuery(
        "SELECT Codigo, Descricao, Pai, Tipo, Contabil FROM PlanoConta WHERE Codigo = ?", {rt::Value(code)});
    if (rs.eof())
        return false;
    auto text = [&rs](const char* name) { return core::FieldText(rs, name); };
    const std::string parent = text("Pai");
    TxtCodigo.setText(code4(text("Codigo")));
    TxtDescricao.setText(text("Descricao"));
    TxtPai.setText(parent.empty() ? std::string() : code4(parent));
    earlierParent_ = TxtPai.text();
    LblDescPai.setCaption(parent.empty() ? std::string() : accountDescription(parent));
    if (text("Tipo") == "C")
        OptCredito.setValue(true);
    else
        OptDebito.setValue(true);
    LblContabil.setCaption(text("Contabil"));
    shownCode_ = TxtCodigo.text();
    shown_ = chart().Shown({shownCode_, TxtDescricao.text(), TxtPai.text(), OptCredito.value()});
    CmdGravar.setEnabled(false);
    CmdAlterar.setEnabled(true);
    CmdExcluir.setEnabled(true);
    return true;
}

std::vector<std::pair<std::string, std::string>> FrmPlanoConta::screenTexts() const
{
    return {{"Descricao", TxtDescricao.text()},
            {"Pai", TxtPai.text()},
            {"Tipo", OptCredito.value() ? "C" : "D"}};
}

bool FrmPlanoConta::shownGone() const
{
    return !shownCode_.empty() && !chart().IsRegistered(shownCode_);
}

void FrmPlanoConta::codeLostFocus()
{
    normalColours(TxtCodigo);
    // The account shown, deleted meanwhile by another workstation: said, and
    // the screen cleared, never offered to be stored again.
    if (keptThroughCode_.saidGone()) {
        ClearAccountAndFocus();
        return;
    }
    const std::string next = code4(std::to_string(chart().NextAccountCode()));
    if (TxtCodigo.text().empty()) {
        TxtCodigo.setText(proposed_.propose(next));
        return;
    }
    TxtCodigo.setText(code4(TxtCodigo.text()));
    // The account on screen stays as the clerk left its boxes; once a save
    // found it changed elsewhere and asked the clerk to consult it again,
    // passing through reads it anew.
    if (!shownCode_.empty() && TxtCodigo.text() == shownCode_ && !shown_.outdated())
        return;
    // The proposal stored meanwhile by another workstation is not the
    // clerk's to alter: the new account takes the next code.
    if (proposed_.standing(TxtCodigo.text()) && chart().IsRegistered(TxtCodigo.text())) {
        TxtCodigo.setText(proposed_.propose(next));
        return;
    }
    if (ShowAccount(TxtCodigo.text()))
        return;
    // A free code below the next one fills a gap; one above it is not taken.
    if (TxtCodigo.text() > next)
        TxtCodigo.setText(proposed_.propose(next));
}

void FrmPlanoConta::parentLostFocus()
{
    normalColours(TxtPai);
    if (TxtPai.text().empty())
        return;
    TxtPai.setText(code4(TxtPai.text()));
    // The description comes first: when the box's own entry has sent the
    // focus on to the empty description, a refusal would only bring it back
    // to be sent there again. The parent is refused when the clerk leaves
    // it with a description.
    const bool descriptionFirst = activeControl() == &TxtDescricao && TxtDescricao.text().empty();
    // Fecha closes the window as Esc does: a parent still to be put right
    // does not keep it open.
    const bool closing = activeControl() == &CmdFechar;
    const auto refuse = [&](const char* text) {
        if (descriptionFirst || closing)
            return;
        core::ShowMessage(16, text);
        TxtPai.setFocus();
    };
    const std::string parent = TxtPai.text();
    db::Recordset rs =
        core::AppDatabase.openQuery("SELECT Descricao, Tipo FROM PlanoConta WHERE Codigo = ?", {rt::Value(parent)});
    if (rs.eof()) {
        refuse(NotRegistered);
        return;
    }
    // An account under itself would make the tree a loop.
    if (chart().IsOwnDescendant(TxtCodigo.text(), parent)) {
        refuse(OwnParent);
        return;
    }
    const rt::Value type = rs.field("Tipo");
    LblDescPai.setCaption(core::FieldText(rs, "Descricao"));
    if (!type.isNull() && type.toText() == "C")
        OptCredito.setValue(true);
    else
        OptDebito.setValue(true);
}

bool FrmPlanoConta::SaveAccount(bool asNew)
{
    for (;;) {
        // Past 9999 a code would no longer fit its four digits.
        if (rt::Len(TxtCodigo.text()) > 4) {
            core::Beep();
            core::ShowMessage(16, NoMoreCodes);
            return false;
        }
        try {
            // An alteration of the account shown writes only what the clerk
            // changed since it was shown.
            const bool shown = !asNew && !shownCode_.empty() && TxtCodigo.text() == shownCode_;
            chart().StoreAccount({TxtCodigo.text(), TxtDescricao.text(), TxtPai.text(), OptCredito.value()}, asNew,
                                 earlierParent_, shown ? &shown_ : nullptr);
            core::SelectedBudgetAccountCode = TxtCodigo.text();
            return true;
        } catch (const std::invalid_argument&) {
            core::ShowMessage(16, OwnParent);
            return false;
        } catch (const ChartOfAccounts::DeletedElsewhere&) {
            core::ShowDatabaseError(db::err::RecordDeleted);
            return false;
        } catch (const ChartOfAccounts::ChangedElsewhere&) {
            // Rolled back: nothing was written over the other change.
            core::Beep();
            core::ShowMessage(16, core::RecordChangedElsewhereText);
            return false;
        } catch (const ChartOfAccounts::MissingParent&) {
            // The parent was deleted at another workstation since it was shown.
            core::ShowMessage(16, NotRegistered);
            parentRefused_ = true;
            return false;
        } catch (const db::Error& e) {
            // The code was taken meanwhile (another workstation): the next free one.
            if (e.number() == db::err::DuplicateKey) {
                TxtCodigo.setText(code4(std::to_string(chart().NextAccountCode())));
                continue;
            }
            // Not retried, or refused by the shop's day: the screen stays
            // as it was, the focus where the clerk gave the command.
            failed_ = true;
            if (!core::RetryCanMend(e)) {
                core::ShowDatabaseError(e);
                return false;
            }
            std::string why = core::DatabaseErrorText(e.number());
            if (why.empty())
                why = e.what();
            core::ShowMessage(52, "Atenção!!! Ocorreu um problema no salvamento deste registro.\r\r" + why
                                      + "\r\rDeseja tentar novamente?");
            if (core::MessageAnswer != 6)
                return false;
        }
    }
}

void FrmPlanoConta::saveClicked(bool asNew)
{
    if (!(asNew ? CmdGravar : CmdAlterar).enabled())
        return;
    if (!core::OperationAllowed(asNew ? core::InsertPermission : core::AlterPermission)) {
        ClearAccountAndFocus();
        return;
    }
    if (TxtCodigo.text().empty()) {
        core::ShowMessage(64, asNew ? "O campo do código do conta não deve ficar vazio."
                                    : "O campo do código da conta não deve ficar vazio.");
        TxtCodigo.setFocus();
        return;
    }
    if (TxtDescricao.text().empty()) {
        core::ShowMessage(64, "O campo de descrição do conta não deve ficar vazio.");
        TxtDescricao.setFocus();
        return;
    }
    ui::setMousePointer(ui::MousePointer::Hourglass);
    parentRefused_ = false;
    failed_ = false;
    if (SaveAccount(asNew))
        // Stored: the next code proposed is a read of its own, whose failure
        // must not send the clerk to save the account twice.
        core::ShowAfterStoredWrite([this] { ClearAccountAndFocus(); });
    else if (parentRefused_)
        TxtPai.setFocus();
    else if (!failed_)
        TxtDescricao.setFocus();
    ui::setMousePointer(ui::MousePointer::Default);
}

void FrmPlanoConta::deleteClicked()
{
    if (!CmdExcluir.enabled())
        return;
    bool deleted = false;
    // Nothing deleted, and the account stays shown with what was typed over
    // it: a failure, or No to a question.
    bool kept = false;
    guarded([this, &deleted, &kept] {
        if (!core::OperationAllowed(core::DeletePermission))
            return;
        if (core::ShowMessage(36, "Elimina o registro atual?") != 6) {
            kept = true;
            return;
        }
        const std::string code = TxtCodigo.text();
        if (code.empty()) {
            core::ShowMessage(16, "OPERAÇÃO ILEGAL. Você não pode apagar o código e tentar fazer modificações "
                                  "ou exclusão no mesmo registro.");
            return;
        }
        const bool withChildren = chart().HasChildAccounts(code);
        // Its children go with it only when the clerk says so; a No leaves
        // the chart untouched.
        if (withChildren
            && core::ShowMessage(308, "Atenção!!! Esta conta possui filhos que também serão "
                                      "excluídos. Deseja excluir mesmo assim?")
                   != 6) {
            kept = true;
            return;
        }
        // The account as shown, unless the clerk typed another code over it.
        try {
            chart().DeleteAccount(code, withChildren, code == shownCode_ ? &shown_ : nullptr);
            deleted = true;
        } catch (const db::Error&) {
            // Said by guarded; the account stays shown to be deleted again.
            kept = true;
            throw;
        } catch (const ChartOfAccounts::DeletedElsewhere&) {
            core::ShowDatabaseError(db::err::RecordDeleted);
        } catch (const ChartOfAccounts::ChangedElsewhere&) {
            // Rolled back: nothing was deleted over the other change.
            core::Beep();
            core::ShowMessage(16, core::RecordChangedElsewhereText);
        }
    });
    if (deleted)
        core::ShowAfterStoredWrite([this] { ClearAccountAndFocus(); });
    else if (!kept)
        ClearAccountAndFocus();
}

}  // namespace finance
