/*
 * Builds the parameters screen, fills it from the one row of Parametros and writes the clerk's
 * changes back without overwriting another workstation's. The constructor lays out the controls
 * and wires the handlers; loading the form opens the tables and shows the row if it holds
 * parameters. ShowParameters fills the boxes and has KeepShown record their texts in shown_, which
 * SaveParameters and DeleteParameters later compare with the row inside a transaction. The button
 * handlers turn a refusal or a database error into a message, and renew the screen only after a
 * write has gone through. The company box has its own lookup, which exchanges a code with other
 * windows through the global SelectedCompanyCode.
 */
#include "core/FrmParametros.h"

#include "core/Conversions.h"
#include "core/DatabaseErrors.h"
#include "core/EntryBoxes.h"
#include "core/Globals.h"
#include "core/Masks.h"
#include "core/ParametersRow.h"
#include "core/ShortcutKeys.h"
#include "core/SystemDatabase.h"
#include "core/WindowRegistry.h"
#include "platform/db/Error.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Text.h"
#include "platform/ui/Instance.h"
#include "platform/ui/Services.h"

namespace core {

namespace {

// Runs at program start, so that the window can be opened by its name, as this screen itself opens
// others through OpenWindow.
const bool registered = RegisterWindow("FrmParametros", [] { ui::form<FrmParametros>().show(ui::Modal); });

// Backspace counts as a digit because the KeyPress handlers zero every key refused here; without
// it the clerk could not correct a number.
bool IsDigitKey(int KeyAscii)
{
    return (KeyAscii >= '0' && KeyAscii <= '9') || KeyAscii == ui::Key::Back;
}

// The text formatted, or "" when it is not a number.
std::string Reformat(const std::string& text, const char* pattern)
{
    // Tested before formatting, so an empty or half-typed box becomes "" and not an error or stray
    // text. With "##0", "030" comes back as "30".
    if (!rt::IsNumeric(text))
        return "";
    return rt::Format(rt::Value(text), pattern);
}

} // namespace

FrmParametros::FrmParametros() : ui::Form("FrmParametros")
{
    setCaption("Controle de Parâmetros Gerais do Sistema");
    setClientSize(8640, 7200);
    // The form sees each key before the focused control does, which lets Escape close the window
    // from any box.
    setKeyPreview(true);
    setHintLabel(&Mensagem);
    setHint("Tela de definição geral do Sistema.");

    FraMensagens.setCaption("Controle de Caixas de Mensagens");
    FraMensagens.move(120, 60, 8400, 1080);
    lblTitulo.setCaption("Título p/ mensagens.:");
    lblTitulo.move(120, 330, 1800, 255);
    TxtTitulo.move(1980, 300, 3000, 285);
    TxtTitulo.setMaxLength(25);
    TxtTitulo.setHint("Digite aqui uma mensagem que será o cabeçalho de todas as caixa de mensagem.");
    Padrao.setCaption("Padrão do Sistema");
    Padrao.move(1980, 690, 2000, 255);
    Padrao.setHint("Selecionando esta opção, você ativa a mensagem digitada no campo anterior.");
    Default.setCaption("Default");
    Default.move(4200, 690, 1500, 255);
    Default.setHint("Selecionando esta opção você ativa a mensagem interna do sistema.");

    FraAtraso.setCaption("Pagamentos em atraso");
    FraAtraso.move(120, 1200, 8400, 1440);
    lblDiasBloqueio.setCaption("Bloquear clientes após quantos dias do vencimento.........:");
    lblDiasBloqueio.move(120, 330, 6000, 255);
    TxtDiasBloqueio.move(6240, 300, 600, 285);
    TxtDiasBloqueio.setMaxLength(3);
    TxtDiasBloqueio.setAlignment(ui::Alignment::Right);
    TxtDiasBloqueio.setHint("Digite aqui a quantidadede dias após o vencimento para bloqueio de clientes.");
    lblJuros.setCaption("Taxa de juros a ser cobrada após o vencimento.............:");
    lblJuros.move(120, 690, 6000, 255);
    TxtJuros.move(6240, 660, 720, 285);
    TxtJuros.setMaxLength(5);
    TxtJuros.setAlignment(ui::Alignment::Right);
    TxtJuros.setHint("Digite aqui a taxa de juros a ser cobrada após o vencimento.");
    lblPercentual.setCaption("%");
    lblPercentual.move(7020, 690, 200, 255);
    lblData.setCaption("Data da ultima atualização de juros efetuada pelo sistema.:");
    lblData.move(120, 1050, 6000, 255);
    TxtData.move(6240, 1020, 1200, 285);
    TxtData.setAlignment(ui::Alignment::Center);
    // For display only: the box is locked, skipped by Tab and left out of Fields(), so its text is
    // never written to the row.
    TxtData.setLocked(true);
    TxtData.setTabStop(false);

    FraDuplicatas.setCaption("Opções das Duplicatas");
    FraDuplicatas.move(120, 2700, 8400, 2040);
    lblLocalPagamento.setCaption("&Local de Pagamento:");
    lblLocalPagamento.move(120, 330, 1800, 255);
    TxtLocalPagamento.move(1980, 300, 6300, 285);
    TxtLocalPagamento.setMaxLength(100);
    lblInstrucao.setCaption("&Instruções");
    lblInstrucao.move(120, 690, 1800, 255);
    TxtInstrucao.move(1980, 660, 6300, 1260);
    TxtInstrucao.setMultiLine(true);

    FraExtras.setCaption("Opções Extras");
    FraExtras.move(120, 4800, 8400, 1080);
    lblRodape.setCaption("&Mensagem de Rodapé:");
    lblRodape.move(120, 330, 1800, 255);
    TxtRodape.move(1980, 300, 6300, 285);
    TxtRodape.setMaxLength(100);
    lblEmpresa.setCaption("Empresa Pa&drão:");
    lblEmpresa.move(120, 690, 1800, 255);
    TxtEmpresa.move(1980, 660, 600, 285);
    TxtEmpresa.setMaxLength(3);
    TxtEmpresa.setHint("Digite aqui o código da empresa ou pressione <Enter> para consultar.");
    CmdEmpresa.move(2640, 630, 345, 345);
    CmdEmpresa.setPicture("pesquisa.bmp");
    CmdEmpresa.setHint("Abre uma tela de consulta de empresas cadastradas");
    LblDescEmpresa.move(3060, 690, 5200, 255);

    const struct {
        ui::Button3D& button;
        const char* caption;
        const char* hint;
    } buttons[] = {
        {CmdGravar, "&Grava", "Grava as novas informações digitadas."},
        {CmdAlterar, "&Altera", "Grava as alterações feitas em um registro já gravado."},
        {CmdExcluir, "&Exclui", "Exclui o registro que está em evidência nos campos."},
        {CmdFechar, "Fecha", "Fecha a janela atual."},
    };
    // Four buttons of 1140 at steps of 1200 start at 3720, 4920, 6120 and 7320; the last ends at
    // 8460, inside the client width of 8640. A fifth would not fit without a smaller start.
    int left = 3720;
    for (const auto& b : buttons) {
        b.button.setCaption(b.caption);
        b.button.setHint(b.hint);
        b.button.move(left, 6000, 1140, 420);
        left += 1200;
    }
    Mensagem.move(120, 6600, 8400, 255);

    Load = [this] {
        OpenSystemDatabase();
        // When the tables cannot be opened the form unloads and returns at once, since everything
        // below reads Parametros.
        if (!OpenTablesWithRetry([this] { AbreTabela(); })) {
            unload();
            return;
        }
        if (windowState() == ui::WindowState::Normal)
            centreOnScreen(200);
        ui::setMousePointer(ui::MousePointer::Default);
        // A row emptied by a deletion counts as not stored, so the screen opens blank with
        // CmdGravar enabled. HoldsRow also makes the row current, which ShowParameters needs.
        const bool stored = HoldsRow();
        SetButtons(stored);
        if (stored)
            ShowParameters();
    };

    KeyDown = [this](int& KeyCode, int Shift) {
        if (KeyCode == ui::Key::Escape) {
            KeyCode = 0;
            unload();
            return;
        }
        ForwardShortcutKey(KeyCode, Shift);
    };

    // These are the default focus handlers. TxtDiasBloqueio, TxtJuros and TxtEmpresa get their own
    // LostFocus further down, which replaces this one and must therefore call PaintNormal itself;
    // this loop has to stay ahead of them.
    for (ui::TextBox* box : {&TxtTitulo, &TxtDiasBloqueio, &TxtJuros, &TxtLocalPagamento, &TxtInstrucao, &TxtRodape,
                             &TxtEmpresa}) {
        box->GotFocus = [box] { PaintFocused(*box); };
        box->LostFocus = [box] { PaintNormal(*box); };
    }

    TxtTitulo.Change = [this] { ProperCaseAtEnd(TxtTitulo); };
    TxtTitulo.KeyPress = [this](int& KeyAscii) {
        if (KeyAscii != ui::Key::Enter)
            return;
        // Zeroing the key swallows the Enter, so that it only moves the focus.
        KeyAscii = 0;
        if (Default.value())
            Default.setFocus();
        else
            Padrao.setFocus();
    };
    Padrao.KeyPress = [this](int& KeyAscii) {
        if (KeyAscii != ui::Key::Enter)
            return;
        KeyAscii = 0;
        // The system's own title cannot be used while it is empty, so the choice falls back to
        // Default. CmdGravar_Click applies the same rule for a clerk who never presses Enter here.
        if (TxtTitulo.text().empty())
            Default.setValue(true);
        TxtDiasBloqueio.setFocus();
    };
    Default.KeyPress = [this](int& KeyAscii) {
        if (KeyAscii != ui::Key::Enter)
            return;
        KeyAscii = 0;
        TxtDiasBloqueio.setFocus();
    };

    TxtDiasBloqueio.KeyPress = [this](int& KeyAscii) {
        if (KeyAscii == ui::Key::Enter) {
            KeyAscii = 0;
            TxtJuros.setFocus();
        } else if (!IsDigitKey(KeyAscii)) {
            KeyAscii = 0;
        }
    };
    // KeyPress filters only typed keys; text that arrives otherwise, such as by pasting, is caught
    // here and cleared if it is not a number. The test for empty text keeps the clearing from
    // repeating itself.
    TxtDiasBloqueio.Change = [this] {
        if (!TxtDiasBloqueio.text().empty() && !rt::IsNumeric(TxtDiasBloqueio.text()))
            TxtDiasBloqueio.setText("");
    };
    TxtDiasBloqueio.LostFocus = [this] {
        PaintNormal(TxtDiasBloqueio);
        TxtDiasBloqueio.setText(Reformat(TxtDiasBloqueio.text(), "##0"));
    };

    TxtJuros.KeyPress = [this](int& KeyAscii) {
        if (KeyAscii == ui::Key::Enter) {
            KeyAscii = 0;
            TxtLocalPagamento.setFocus();
        } else if (KeyAscii == '.' || KeyAscii == ',') {
            // One decimal comma: a second is typed only over the first.
            const bool hasComma = TxtJuros.text().find(',') != std::string::npos;
            // A point is turned into a comma as well. In "2,5" with nothing selected a second
            // comma is dropped; with the "," or the whole text selected it is accepted, because it
            // replaces the first.
            const bool replacesComma = TxtJuros.selText().find(',') != std::string::npos;
            KeyAscii = (!hasComma || replacesComma) ? ',' : 0;
        } else if (!IsDigitKey(KeyAscii)) {
            KeyAscii = 0;
        }
    };
    TxtJuros.Change = [this] {
        // A lone comma is let through because typing ",5" passes through it; if it is left like
        // that, Reformat decides on it when the box loses the focus.
        const std::string& text = TxtJuros.text();
        if (!text.empty() && text != "," && !rt::IsNumeric(text))
            TxtJuros.setText("");
    };
    TxtJuros.LostFocus = [this] {
        PaintNormal(TxtJuros);
        TxtJuros.setText(Reformat(TxtJuros.text(), "##0.00"));
    };

    // Enter goes on to the next box, so the instructions take no line breaks from it.
    const std::pair<ui::TextBox*, ui::TextBox*> chain[] = {
        {&TxtLocalPagamento, &TxtInstrucao}, {&TxtInstrucao, &TxtRodape}, {&TxtRodape, &TxtEmpresa}};
    for (auto [from, to] : chain) {
        from->KeyPress = [to](int& KeyAscii) {
            if (KeyAscii == ui::Key::Enter) {
                KeyAscii = 0;
                to->setFocus();
            }
        };
    }

    // An emptied code takes the company name with it, so the label never names a company the box
    // no longer holds.
    TxtEmpresa.Change = [this] {
        if (!TxtEmpresa.text().empty() && !rt::IsNumeric(TxtEmpresa.text()))
            TxtEmpresa.setText("");
        if (TxtEmpresa.text().empty())
            LblDescEmpresa.setCaption("");
    };
    TxtEmpresa.KeyPress = [this](int& KeyAscii) {
        if (KeyAscii == ui::Key::Enter) {
            KeyAscii = 0;
            // A read that fails is said in the database's words, the code
            // kept for the same Enter.
            ReportingFailures([this] { TxtEmpresa_Enter(); });
        } else if (!IsDigitKey(KeyAscii)) {
            KeyAscii = 0;
        }
    };
    // When the lookup fails on a database error the focus returns to the box with the code still
    // in it, provided the box is usable.
    TxtEmpresa.LostFocus = [this] {
        if (!ReportingFailures([this] { TxtEmpresa_LostFocus(); }) && TxtEmpresa.usable())
            TxtEmpresa.setFocus();
    };
    // The picture takes the click away from the box, so the focus is sent back to it when no
    // company is chosen.
    CmdEmpresa.Click = [this] { ShowChosenCompany(true); };

    CmdGravar.Click = [this] { CmdGravar_Click(); };
    CmdAlterar.Click = [this] { CmdAlterar_Click(); };
    CmdExcluir.Click = [this] { CmdExcluir_Click(); };
    // Closes only on a mouse release over it; Enter or Space on it would
    // close the screen by accident.
    CmdFechar.MouseUp = [this](int, int, int, int) { unload(); };
    CmdFechar.Click = [this] {
        // The mouse release may already have unloaded the form when the click arrives; the hint is
        // written only while it is still loaded.
        if (loaded())
            Mensagem.setCaption("Por favor clique com o mouse ou Pressione <Esc>.");
    };
}

// Run by OpenTablesWithRetry while the form loads, after OpenSystemDatabase has set up
// AppDatabase. The index on Empresa is what FindCompany's seek searches.
void FrmParametros::AbreTabela()
{
    Parametros = AppDatabase.openTable("Parametros");
    Parametros.setIndex("Parametros1");
    Empresa = AppDatabase.openTable("Empresa");
    Empresa.setIndex("Empresa1");
}

// Besides answering, it moves to the row: callers rely on this before they read a field or call
// edit(). With an empty table nothing is current.
bool FrmParametros::HasRow()
{
    if (Parametros.recordCount() == 0)
        return false;
    Parametros.moveFirst();
    return true;
}

// Differs from HasRow after a deletion, which empties the row but keeps it: HasRow is then true
// and this is false. The order matters, as HoldsParameters reads the current row.
bool FrmParametros::HoldsRow()
{
    return HasRow() && HoldsParameters(Parametros);
}

// Just one of CmdGravar and CmdAlterar is enabled at a time; FocusSaveOrAlter relies on that to
// find a button that can take the focus.
void FrmParametros::SetButtons(bool rowStored)
{
    CmdGravar.setEnabled(!rowStored);
    CmdAlterar.setEnabled(rowStored);
    CmdExcluir.setEnabled(rowStored);
}

void FrmParametros::FocusSaveOrAlter()
{
    if (CmdGravar.enabled())
        CmdGravar.setFocus();
    else
        CmdAlterar.setFocus();
}

// --- Procedures ------------------------------------------------------------

void FrmParametros::ShowParameters()
{
    // Expects the row to be current already, through HasRow or HoldsRow. If both flags are set
    // Padrao wins; if neither is, both options are cleared so that no earlier choice lingers.
    if (Parametros.field("Padrao").toBool())
        Padrao.setValue(true);
    else if (Parametros.field("Default").toBool())
        Default.setValue(true);
    else {
        Padrao.setValue(false);
        Default.setValue(false);
    }
    TxtTitulo.setText(Parametros.field("Titulo").toText());
    TxtDiasBloqueio.setText(rt::Format(Parametros.field("DiasBloqueio"), "##0"));
    TxtJuros.setText(rt::Format(Parametros.field("Juros"), "##0.00"));
    TxtData.setText(rt::Format(Parametros.field("DataAtualizacao"), "dd/mm/yyyy"));
    TxtLocalPagamento.setText(Parametros.field("LocalPagamento").toText());
    TxtInstrucao.setText(ApplyInputMask(Parametros.field("Instrucoes"), mask::Text));
    TxtRodape.setText(Parametros.field("MensagemRodape").toText());
    TxtEmpresa.setText(rt::Format(Parametros.field("EmpresaPadrao"), "000"));
    // Must follow the filling of every box, since it records their texts as the state the clerk
    // starts from.
    KeepShown();
    // Acts as if the clerk had left the box, to look up the company's name. The code was formatted
    // with the same "000", so a registered one keeps its text and does not count as changed.
    TxtEmpresa_LostFocus();
}

// The first half of each inner pair is the text compared with shown_, the second the value
// written. An option compares as "1" or "0" but is stored as a boolean. A new edited field must be
// added here to be tracked and saved, and to EditedParameterFields() to be emptied by a deletion.
std::vector<std::pair<std::string, std::pair<std::string, rt::Value>>> FrmParametros::Fields() const
{
    auto option = [](const ui::OptionButton& o) {
        return std::pair{std::string(o.value() ? "1" : "0"), rt::Value(o.value())};
    };
    auto text = [](const ui::TextBox& b) { return std::pair{b.text(), rt::Value(b.text())}; };
    return {
        {"Titulo", text(TxtTitulo)},
        {"Padrao", option(Padrao)},
        {"Default", option(Default)},
        {"DiasBloqueio", {TxtDiasBloqueio.text(), TextToCurrencyOr(TxtDiasBloqueio.text(), rt::Null{})}},
        {"Juros", text(TxtJuros)},
        {"LocalPagamento", text(TxtLocalPagamento)},
        {"Instrucoes", text(TxtInstrucao)},
        {"MensagemRodape", text(TxtRodape)},
        {"EmpresaPadrao", text(TxtEmpresa)},
    };
}

// Keeps the stored row, to detect changes made elsewhere, and beside it the boxes' texts, to
// detect the clerk's. Comparing text with text means that a rate stored as 2 but shown with two
// decimals is not taken for an edit.
void FrmParametros::KeepShown()
{
    shown_.read(AppDatabase, "SELECT * FROM Parametros", {});
    for (const auto& [field, now] : Fields())
        shown_.keepText(field, now.first);
}

FrmParametros::Saved FrmParametros::SaveParameters()
{
    // Over the stored row only what the clerk changed since it was shown;
    // a new row, or the one a deletion left, gets every box.
    const bool overShown = !shown_.empty();
    // If the clerk altered only the rate, this holds the one entry for Juros, and only that field
    // is compared and written.
    std::vector<std::pair<std::string, rt::Value>> changes;
    for (const auto& [field, now] : Fields())
        if (shown_.textChanged(field, now.first))
            changes.emplace_back(field, now.second);
    {
        // Decided on the row as it stands inside the write: a field the
        // clerk changed that another workstation changed too since the
        // display is written over neither way.
        db::Transaction transaction(AppDatabase);
        // The refusals below return before commit(), so the transaction ends without anything
        // written.
        if (overShown) {
            switch (shown_.compareWritten(AppDatabase, changes)) {
            case ShownState::Now::Gone:
                return Saved::Gone;
            case ShownState::Now::Changed:
                return Saved::ChangedElsewhere;
            case ShownState::Now::Same:
                break;
            }
        } else if (HoldsRow()) {
            // The screen showed no parameters; another workstation has
            // stored some since, which every box would write over.
            return Saved::ChangedElsewhere;
        }
        // Called again even when the comparison passed, because it makes the row current for
        // edit(). A row left by a deletion is edited here, not added a second time, which keeps
        // the table at one row.
        const bool hasRow = HasRow();
        // The test for a missing row comes first, as there is no field to read without one.
        const bool noUpkeepDate = !hasRow || Parametros.field("DataAtualizacao").isNull();
        // With a row, no changes and a date present nothing is written, yet the result is still
        // Written, so the caller reports success.
        if (!hasRow || !changes.empty() || noUpkeepDate) {
            if (hasRow)
                Parametros.edit();
            else
                Parametros.addNew();
            for (const auto& [field, value] : changes)
                Parametros.set(field, value);
            // Gives the upkeep a starting date of today. A date already stored is left alone,
            // including the one a deletion leaves behind.
            if (noUpkeepDate)
                Parametros.set("DataAtualizacao", rt::Format(rt::Value(rt::today()), "dd/mm/yyyy"));
            Parametros.update();
        }
        transaction.commit();
    }
    return Saved::Written;
}

void FrmParametros::ShowStored(const std::function<void()>& then)
{
    // Stored: the parameters read again (and the upkeep they set off) are
    // the screen's; a failure there is no failure of the save.
    ShowAfterStoredWrite([this, &then] {
        // The stored row becomes the new basis for comparison before anything else, so that the
        // next save is not refused over this one's own changes. `then` is held by reference and
        // has to run before this method returns.
        KeepShown();
        OpenSystemDatabase();
        then();
    });
}

// Empties the edited fields and keeps the row itself, so the fields outside the list survive.
FrmParametros::Saved FrmParametros::DeleteParameters()
{
    db::Transaction transaction(AppDatabase);
    // Decided on the row as it stands inside the write: parameters another
    // workstation changed (or deleted) since the display are not emptied
    // unseen; a change to the fields this window never shows does not count.
    const std::vector<std::string> edited(EditedParameterFields().begin(), EditedParameterFields().end());
    // A blank screen has no basis to compare, so the check is skipped. A row that is gone is
    // refused here as changed elsewhere, not as Gone.
    if (!shown_.empty() && shown_.compare(AppDatabase, edited) != ShownState::Now::Same)
        return Saved::ChangedElsewhere;
    if (!HasRow())
        return Saved::Written;
    Parametros.edit();
    // The two options are set to false, the other fields to Null.
    for (const std::string& field : edited)
        Parametros.set(field, field == "Padrao" || field == "Default" ? rt::Value(false) : rt::Value());
    Parametros.update();
    transaction.commit();
    return Saved::Written;
}

void FrmParametros::ClearParameterScreen()
{
    for (ui::TextBox* box : {&TxtTitulo, &TxtDiasBloqueio, &TxtJuros, &TxtData, &TxtLocalPagamento, &TxtInstrucao,
                             &TxtRodape, &TxtEmpresa})
        box->setText("");
    Padrao.setValue(false);
    Default.setValue(false);
    // An empty shown_ marks the next save as one of a new row: every box is written, and only if
    // no parameters have been stored meanwhile.
    shown_.clear();
    TxtTitulo.setFocus();
}

// Opens Parametros afresh and sets the buttons by what the table now holds, not by what the screen
// last knew.
void FrmParametros::ReloadParameters()
{
    Parametros = AppDatabase.openTable("Parametros");
    Parametros.setIndex("Parametros1");
    const bool stored = HoldsRow();
    SetButtons(stored);
    if (stored)
        ShowParameters();
}

// --- Company ---------------------------------------------------------------

bool FrmParametros::FindCompany(const std::string& code)
{
    // The code is padded to three digits before the seek, so "7" finds "007". A hit leaves the
    // company current, which callers use to read its name; a miss leaves the label as it was.
    Empresa.seek("=", {rt::Format(rt::Value(code), "000")});
    if (Empresa.noMatch())
        return false;
    LblDescEmpresa.setCaption(Empresa.field("Empresa").toText());
    return true;
}

void FrmParametros::ShowChosenCompany(bool focusBoxWhenNone)
{
    // The chosen code comes back through this global. It is cleared before the window opens, so
    // that an old choice is not mistaken for a new one, and again afterwards. The window must have
    // set it by the time OpenWindow returns.
    SelectedCompanyCode.clear();
    OpenWindow("PesquisaEmpresa");
    if (!SelectedCompanyCode.empty() && FindCompany(SelectedCompanyCode)) {
        TxtEmpresa.setText(rt::Format(rt::Value(SelectedCompanyCode), "000"));
        LblDescEmpresa.setCaption(Empresa.field("Empresa").toText());
        FocusSaveOrAlter();
    } else if (focusBoxWhenNone) {
        TxtEmpresa.setFocus();
    }
    SelectedCompanyCode.clear();
}

void FrmParametros::TxtEmpresa_Enter()
{
    // Enter in an empty box opens the company search. The box keeps the focus if nothing is
    // chosen, hence the false.
    if (TxtEmpresa.text().empty()) {
        ShowChosenCompany(false);
        return;
    }
    TxtEmpresa.setText(rt::Format(rt::Value(TxtEmpresa.text()), "000"));
    if (FindCompany(TxtEmpresa.text())) {
        FocusSaveOrAlter();
        return;
    }
    ShowMessage(36, "Atenção!!! Esta empresa não está cadastrada. Deseja cadastrar?");
    // Emptied before FrmEmpresa can open: should the box then lose the focus, TxtEmpresa_LostFocus
    // returns at once and does not complain about the code a second time.
    TxtEmpresa.setText("");
    if (MessageAnswer != 6)
        return;
    SelectedCompanyCode.clear();
    // Works as the search does: a company code left in SelectedCompanyCode is looked up and shown,
    // and without one the box stays empty.
    OpenWindow("FrmEmpresa");
    if (!SelectedCompanyCode.empty() && FindCompany(SelectedCompanyCode)) {
        TxtEmpresa.setText(rt::Format(rt::Value(SelectedCompanyCode), "000"));
        LblDescEmpresa.setCaption(Empresa.field("Empresa").toText());
        FocusSaveOrAlter();
    }
    SelectedCompanyCode.clear();
}

void FrmParametros::TxtEmpresa_LostFocus()
{
    PaintNormal(TxtEmpresa);
    if (TxtEmpresa.text().empty())
        return;
    TxtEmpresa.setText(rt::Format(rt::Value(TxtEmpresa.text()), "000"));
    if (FindCompany(TxtEmpresa.text()))
        return;
    ShowMessage(16, "Atenção!!! Esta empresa não está cadastrada.");
    // With the unknown code removed the clerk can leave the box, since an empty one passes the
    // test above.
    TxtEmpresa.setText("");
    TxtEmpresa.setFocus();
}

// --- Buttons ---------------------------------------------------------------

bool FrmParametros::Said(Saved saved)
{
    // Only Written lets the caller go on. After a refusal the handlers return without touching the
    // boxes or shown_, so a repeated save is compared with the same display.
    switch (saved) {
    case Saved::Written:
        return true;
    case Saved::ChangedElsewhere:
        // The screen keeps what the clerk typed.
        Beep();
        ShowMessage(16, RecordChangedElsewhereText);
        return false;
    case Saved::Gone:
        ShowDatabaseError(db::err::RecordDeleted);
        return false;
    }
    return false;
}

void FrmParametros::CmdGravar_Click()
{
    // Events still waiting are handled first, so the boxes are read after them.
    ui::DoEvents();
    if (TxtTitulo.text().empty())
        Default.setValue(true);
    try {
        if (!Said(SaveParameters()))
            return;
    } catch (const db::Error& e) {
        // The error may have struck between edit() or addNew() and update(); the pending record is
        // dropped so that the next attempt starts afresh.
        Parametros.cancelUpdate();
        ReportDatabaseFailure(e);
        return;
    }
    // The boxes are emptied and then filled from the table, so the clerk sees what was stored,
    // including the upkeep date. ShowParameters also refills the shown_ that the clearing emptied.
    ShowStored([this] {
        ClearParameterScreen();
        SetButtons(true);
        if (HasRow())
            ShowParameters();
    });
}

void FrmParametros::CmdAlterar_Click()
{
    ui::DoEvents();
    try {
        if (!Said(SaveParameters()))
            return;
    } catch (const db::Error& e) {
        Parametros.cancelUpdate();
        ReportDatabaseFailure(e);
        return;
    }
    // Unlike CmdGravar_Click it leaves the boxes as they are; ShowStored has renewed shown_, so a
    // second click without edits finds no changes to write.
    ShowStored([] { ShowMessage(64, "Dados atualizado com êxito!"); });
    TxtTitulo.setFocus();
}

void FrmParametros::CmdExcluir_Click()
{
    ui::DoEvents();
    ShowMessage(36, "Elimina os dados dos parâmetros atuais?");
    // Any answer but 6 leaves the row and the boxes untouched.
    if (MessageAnswer != 6) {
        SetButtons(true);
        TxtTitulo.setFocus();
        return;
    }
    // The one row the table keeps loses what this window shows; the fields
    // it never shows (the grace days, the cash closing's date and balance)
    // and the last upkeep date stay for the parameters saved next.
    try {
        if (!Said(DeleteParameters()))
            return;
    } catch (const db::Error& e) {
        Parametros.cancelUpdate();
        ReportDatabaseFailure(e);
        return;
    }
    // Set before the reload, so the buttons already match the emptied row if reading it again
    // fails.
    SetButtons(false);
    ShowAfterStoredWrite([this] { ReloadParameters(); });
    // Clears shown_ too, so that parameters typed next go into the emptied row as a full set.
    ClearParameterScreen();
}

} // namespace core
