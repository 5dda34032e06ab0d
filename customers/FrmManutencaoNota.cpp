#include "customers/FrmManutencaoNota.h"

#include <optional>
#include <vector>

#include "core/CodeSeries.h"
#include "core/CodeText.h"
#include "core/Conversions.h"
#include "core/DatabaseErrors.h"
#include "core/DueDates.h"
#include "core/EntryBoxes.h"
#include "core/FieldLookup.h"
#include "core/Globals.h"
#include "core/Readjustment.h"
#include "core/SettlementCash.h"
#include "core/ShortcutKeys.h"
#include "core/SystemDatabase.h"
#include "core/WindowRegistry.h"
#include "customers/DateEntry.h"
#include "customers/SettlementRun.h"
#include "customers/SettlementTotals.h"
#include "finance/CashBookEntry.h"
#include "finance/Payables.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Text.h"
#include "platform/ui/Instance.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Services.h"

namespace customers {

namespace {

constexpr const char* EmptyDate = "__/__/____";
constexpr const char* ReversalHistory = "009";
constexpr const char* ReversalDescription = "Extorno de Baixa de Notas";
constexpr const char* ReversalAuthoriser = "Sistema::Admin";
// The note shown, changed by another workstation since: said of a note.
constexpr const char* NoteChangedElsewhereText =
    "Atenção!!! Esta nota foi alterada por outro usuário. Consulte-a novamente.";

// What a new due date is measured from: a note cannot fall due long before
// it was written.
constexpr const char* NoteProcessingDate = "data de processamento da nota";

const bool registered =
    core::RegisterWindow("FrmManutencaoNota", [] { ui::form<FrmManutencaoNota>().show(ui::Modal); });

bool IsDigit(int key)
{
    return key >= '0' && key <= '9';
}

std::string DateOrEmpty(const rt::Value& v)
{
    return v.isNull() ? std::string(EmptyDate) : rt::Format(v, "dd/mm/yyyy");
}

// A stored note as far as another workstation's settlement, reversal,
// change of due date or card entry would alter it: whose it is, what it owes
// and was paid (Money); its due date (Due).
const char* const NoteStateQuery =
    "SELECT IFNULL(Cliente, '') || '|' || printf('%.4f', IFNULL(Valor, 0)) || '|' || IFNULL(Baixado, '') || '|' || "
    "IFNULL(printf('%.4f', ValorPago), '') || '|' || "
    "(SELECT COUNT(*) FROM NotaBaixaItens WHERE NotaBaixaItens.Nota = Nota.Codigo) AS Money, "
    "IFNULL(Vencimento, '') AS Due FROM Nota WHERE Codigo = ?";

bool NoteStored(const std::string& code)
{
    return !core::AppDatabase.scalar("SELECT Codigo FROM Nota WHERE Codigo = ?", {code}).isNull();
}

// The note's own customer, read in the caller's transaction: the screen's
// customer is the note's when it was shown.
std::string NoteCustomer(const std::string& note)
{
    return rt::PadCode(core::AppDatabase.scalar("SELECT Cliente FROM Nota WHERE Codigo = ?", {note}), 6);
}

}  // namespace

FrmManutencaoNota::FrmManutencaoNota() : ui::Form("FrmManutencaoNota")
{
    setCaption("Manutenção de Notas");
    setClientSize(7800, 4500);
    setKeyPreview(true);
    setHintLabel(&Mensagem);
    setHint("Tela para baixa de notas.");
    const struct {
        ui::Label* label;
        const char* caption;
        int top;
    } labels[] = {{&LblCliente, "Cliente......:", 180}, {&LblNota, "Nota Nº......:", 600},
                  {&LblVenda, "Venda Nº.....:", 1020},   {&LblProcesso, "Processamento:", 1440},
                  {&LblVencimento, "Vencimento...:", 1860}, {&LblValor, "Valor........:", 2280},
                  {&LblBaixado, "Baixada......:", 2700}, {&LblData, "Novo Vencim..:", 3240}};
    for (const auto& l : labels) {
        l.label->setCaption(l.caption);
        l.label->move(120, l.top, 1300, 240);
    }
    TxtCliente.move(1440, 150, 780, 300);
    CmdCliente.move(2250, 150, 330, 300);
    CmdCliente.setPicture("consulta.bmp");
    CmdCliente.setHint("Abre uma janela de consulta de clientes cadastrados.");
    TxtDescCliente.move(2610, 150, 3600, 300);
    TxtNota.move(1440, 570, 780, 300);
    TxtNota.setMaxLength(core::LongCodeLength);
    TxtNota.setHint("Digite aqui o número da nota.");
    CmdNota.move(2250, 570, 330, 300);
    CmdNota.setPicture("nota.bmp");
    CmdNota.setHint("Abre uma janela para seleção de notas.");
    TxtVenda.move(1440, 990, 780, 300);
    TxtVenda.setMaxLength(core::LongCodeLength);
    for (ui::MaskEdBox* box : {&TxtProcesso, &TxtVencimento, &TxtData}) {
        box->setMask("##/##/####");
        box->setPromptChar(U'_');
    }
    TxtProcesso.move(1440, 1410, 1200, 300);
    TxtVencimento.move(1440, 1830, 1200, 300);
    TxtValor.move(1440, 2250, 1300, 300);
    TxtValor.setMaxLength(10);
    TxtValor.setAlignment(ui::Alignment::Right);
    TxtBaixado.move(1440, 2670, 400, 300);
    TxtBaixado.setMaxLength(1);
    TxtBaixado.setAlignment(ui::Alignment::Center);
    TxtData.move(1440, 3210, 1200, 300);
    CmdData.move(2670, 3210, 330, 300);
    CmdData.setPicture("calendario.bmp");
    CmdData.setHint("Abre um calendário p/ seleção ou visualização de datas.");
    CmdAlterar.setCaption("&Altera");
    CmdAlterar.move(6360, 150, 1320, 900);
    CmdExtornar.setCaption("&Extorna");
    CmdExtornar.move(6360, 150, 1320, 900);
    CmdExtornar.setVisible(false);
    CmdExcluir.setCaption("&Excluir");
    CmdExcluir.move(6360, 1140, 1320, 900);
    CmdLimpar.setCaption("&Limpa");
    CmdLimpar.move(6360, 2130, 1320, 900);
    CmdLimpar.setHint("Limpa os campos da tela.");
    CmdFechar.setCaption("Fecha");
    CmdFechar.move(6360, 3120, 1320, 900);
    CmdFechar.setHint("Fecha a janela atual.");
    Mensagem.move(0, 4200, 7800, 300);
    LblData.setEnabled(false);
    TxtData.setEnabled(false);
    CmdData.setEnabled(false);

    core::CustomerFieldsSpec spec;
    spec.focusNext = [this] { TxtNota.setFocus(); };
    // The note shown stays while the customer boxes name its customer: a
    // click into them to see whose note it is keeps the new due date typed.
    // Another customer confirmed, or none, drops the note, as a reversal is
    // posted to the customer on screen.
    spec.confirmed = [this](bool) {
        if (!shownCode_.empty() && TxtCliente.text() != shownCustomer_)
            TxtNota.setText("");
    };
    spec.nameLeaveWritesSelected = false;
    customer_ = std::make_unique<core::CustomerFields>(TxtCliente, TxtDescCliente, std::move(spec));
    TxtCliente.Change += [this] {
        if (TxtCliente.text().empty() && !TxtNota.text().empty())
            TxtNota.setText("");
    };

    Load = [this] {
        ui::setMousePointer(ui::MousePointer::ArrowHourglass);
        try {
            core::OpenSystemDatabase();
        } catch (const db::Error& e) {
            ui::setMousePointer(ui::MousePointer::Default);
            core::ReportDatabaseFailure(e);
            unload();
            return;
        }
        if (!OpenTables()) {
            ui::setMousePointer(ui::MousePointer::Default);
            unload();
            return;
        }
        if (windowState() == ui::WindowState::Normal)
            centreOnScreen(100);
        ui::setMousePointer(ui::MousePointer::Default);
    };
    KeyDown = [this](int& keyCode, int shift) {
        if (keyCode == ui::Key::Escape) {
            unload();
            return;
        }
        core::ForwardShortcutKey(keyCode, shift);
    };

    CmdCliente.Click = [this] {
        core::SelectedCustomerCode.clear();
        core::OpenWindow("PesquisaCliente");
        if (core::SelectedCustomerCode.empty()) {
            TxtCliente.setFocus();
            return;
        }
        const std::string chosen = core::SelectedCustomerCode;
        core::ReportingFailures([&] {
            if (const auto name = core::CustomerFields::NameOf(chosen)) {
                TxtCliente.setText(chosen);
                TxtDescCliente.setText(*name);
                TxtNota.setFocus();
            }
        });
        core::SelectedCustomerCode.clear();
    };

    TxtNota.GotFocus = [this] {
        if (TxtCliente.text().empty()) {
            TxtCliente.setFocus();
            return;
        }
        core::PaintFocused(TxtNota);
    };
    TxtNota.LostFocus = [this] {
        core::PaintNormal(TxtNota);
        if (!TxtNota.text().empty())
            SeekNote(true);
    };
    TxtNota.Change = [this] {
        if (!TxtNota.text().empty() && !rt::IsNumeric(TxtNota.text()))
            TxtNota.setText("");
        if (TxtNota.text().empty())
            BlankNote();
    };
    TxtNota.KeyPress = [this](int& key) {
        if (key == ui::Key::Enter) {
            key = 0;
            if (TxtNota.text().empty())
                ChooseNote();
            else if (SeekNote(false))
                AfterNoteShown();
            return;
        }
        if (!IsDigit(key) && key != ui::Key::Back)
            key = 0;
    };
    CmdNota.Click = [this] { ChooseNote(); };

    TxtData.GotFocus = [this] {
        if (TxtNota.text().empty()) {
            TxtNota.setFocus();
            return;
        }
        core::PaintFocused(TxtData);
    };
    TxtData.KeyDown = [this](int& keyCode, int) {
        if (keyCode == ui::Key::F2 && !core::SelectedCalendarDate.empty()) {
            TxtData.setText(core::SelectedCalendarDate);
            core::SelectedCalendarDate.clear();
        }
    };
    TxtData.KeyPress = [this](int& key) {
        if (key == ui::Key::Enter) {
            key = 0;
            if (TxtData.text() == EmptyDate)
                TxtData.setText(rt::Format(rt::Value(rt::today()), "dd/mm/yyyy"));
            CmdAlterar.setFocus();
        }
    };
    TxtData.LostFocus = [this] {
        core::PaintNormal(TxtData);
        if (DateEntry::CheckOnLeaving(TxtData))
            core::RefuseDueLongBefore(TxtData, core::TypedShopDate(TxtProcesso.text()), NoteProcessingDate);
    };
    CmdData.Click = [this] {
        if (TxtNota.text().empty()) {
            TxtNota.setFocus();
            return;
        }
        core::SelectedCalendarDate.clear();
        core::OpenWindow("FrmCalen");
        if (core::SelectedCalendarDate.empty()) {
            TxtData.setFocus();
            return;
        }
        TxtData.setText(core::SelectedCalendarDate);
        CmdAlterar.setFocus();
    };

    CmdAlterar.Click = [this] { ChangeDueDate(); };
    CmdExcluir.Click = [this] { DeleteNote(); };
    CmdExtornar.Click = [this] { Reverse(); };
    CmdLimpar.Click = [this] {
        ui::setMousePointer(ui::MousePointer::ArrowHourglass);
        if (!TxtNota.text().empty()) {
            TxtNota.setText("");
            TxtNota.setFocus();
        } else {
            FullClear();
        }
        ui::setMousePointer(ui::MousePointer::Default);
    };
    CmdFechar.MouseUp = [this](int button, int, int, int) {
        if (button == ui::Mouse::Left)
            unload();
    };
    CmdFechar.Click = [this] { Mensagem.setCaption("Por favor clique com o mouse ou Pressione <Esc>."); };
}

FrmManutencaoNota::~FrmManutencaoNota() = default;

bool FrmManutencaoNota::OpenTables()
{
    return core::OpenTablesWithRetry([] {
        for (const char* table : {"Nota", "Clientes", "LancCliente", "LancCaixa"})
            core::AppDatabase.openTable(table).close();
    });
}

void FrmManutencaoNota::ShowNote(const db::Recordset& note)
{
    const rt::Value sale = note.field("CodigoVenda");
    TxtVenda.setText(sale.isNull() || rt::Trim(sale.toText()).empty() ? std::string() : rt::PadCode(sale, 6));
    TxtProcesso.setText(DateOrEmpty(note.field("Processamento")));
    TxtVencimento.setText(DateOrEmpty(note.field("Vencimento")));
    TxtValor.setText(rt::Format(note.field("Valor"), "##,##0.00"));
    TxtBaixado.setText(note.field("Baixado").toText());
    const rt::Value paid = note.field("ValorPago");
    // A payment that went all to the note's interest leaves its paid amount
    // at zero or below; the note was reached all the same, and only the
    // reversal of its settlements may reopen it.
    const bool unpaid = (!(paid.isNumeric() || (paid.isText() && rt::IsNumeric(paid.toText())))
                         || AmountOrZero(paid.toText()) <= rt::Currency())
                        && note.field("Itens").toInt() == 0;
    LblData.setEnabled(unpaid);
    TxtData.setEnabled(unpaid);
    CmdData.setEnabled(unpaid);
    CmdAlterar.setVisible(unpaid);
    CmdExtornar.setVisible(!unpaid);
}

void FrmManutencaoNota::BlankNote()
{
    shownCode_.clear();
    shown_.clear();
    TxtVenda.setText("");
    TxtValor.setText("");
    TxtBaixado.setText("");
    TxtProcesso.setText(EmptyDate);
    TxtVencimento.setText(EmptyDate);
    TxtData.setText(EmptyDate);
    LblData.setEnabled(false);
    TxtData.setEnabled(false);
    CmdData.setEnabled(false);
    CmdAlterar.setVisible(true);
    CmdExtornar.setVisible(false);
}

void FrmManutencaoNota::FullClear()
{
    TxtCliente.setText("");
    TxtDescCliente.setText("");
    TxtNota.setText("");
    TxtCliente.setFocus();
}

bool FrmManutencaoNota::SeekNote(bool fromLeaving)
{
    TxtNota.setText(rt::PadCode(rt::Value(TxtNota.text()), 6));
    // Everything the note shows is read before any of it is: a read that
    // fails is said in the database's words, and the number stays in its
    // box for the clerk to try again, never taken for a note nobody has.
    bool found = false;
    core::ShownState state;
    std::optional<db::Recordset> note;
    const bool read = core::ReportingFailures([&] {
        note = core::AppDatabase.openQuery(
            "SELECT *, (SELECT COUNT(*) FROM NotaBaixaItens i WHERE i.Nota = Nota.Codigo) AS Itens FROM Nota "
            "WHERE Codigo = ?",
            {TxtNota.text()});
        // A note of another customer is not this customer's to change: its
        // reversal would be posted to the wrong card.
        found = !note->eof() && rt::PadCode(note->field("Cliente"), 6) == TxtCliente.text();
        if (found)
            state.read(core::AppDatabase, NoteStateQuery, {TxtNota.text()});
    });
    if (!read) {
        if (fromLeaving && TxtNota.usable())
            TxtNota.setFocus();
        return false;
    }
    if (!found) {
        core::ShowMessage(16, "Atenção!!! Não existe nota com este número.");
        TxtNota.setText("");
        if (fromLeaving)
            TxtNota.setFocus();
        return false;
    }
    ShowNote(*note);
    note->close();
    shownCode_ = TxtNota.text();
    shownCustomer_ = TxtCliente.text();
    shown_ = std::move(state);
    return true;
}

void FrmManutencaoNota::AfterNoteShown()
{
    if (TxtData.enabled())
        TxtData.setFocus();
    else
        CmdExtornar.setFocus();
}

void FrmManutencaoNota::ChooseNote()
{
    if (TxtCliente.text().empty()) {
        TxtCliente.setFocus();
        return;
    }
    core::SelectedCustomerCode = TxtCliente.text();
    core::SelectedNoteCode.clear();
    core::OpenWindow("PesquisaNotaM");
    if (core::SelectedNoteCode.empty()) {
        TxtNota.setFocus();
        return;
    }
    TxtNota.setText(rt::PadCode(rt::Value(core::SelectedNoteCode), 6));
    if (SeekNote(false))
        AfterNoteShown();
    else
        TxtNota.setFocus();
}

void FrmManutencaoNota::ChangeDueDate()
{
    if (TxtNota.text().empty()) {
        core::Beep();
        core::ShowMessage(64, "Por favor, selecione uma nota.");
        TxtNota.setFocus();
        return;
    }
    // A change with no real date in the box would store no due date at all.
    const rt::Value date = core::TextToDateOrNull(TxtData.text());
    if (date.isNull()) {
        core::Beep();
        core::ShowMessage(16, "Data inválida. Digite a data no formato 'dd/mm/aaaa'.");
        TxtData.setText(EmptyDate);
        if (TxtData.usable())
            TxtData.setFocus();
        return;
    }
    core::Beep();
    // No to the question decides nothing: the note stays shown, with the
    // date the clerk typed.
    if (core::ShowMessage(36, "Deseja ALTERAR a data de vencimento da nota?") != ui::mb::Yes)
        return;
    ui::setMousePointer(ui::MousePointer::ArrowHourglass);
    const std::string code = TxtNota.text();
    // Decided on the note as stored now: one paid, settled or given
    // another due date elsewhere since it was shown keeps what it has.
    std::string refusal;
    try {
        db::Transaction transaction(core::AppDatabase);
        const auto processing =
            core::AppDatabase.scalar("SELECT Processamento FROM Nota WHERE Codigo = ?", {code}).toDate();
        if (!NoteStored(code))
            refusal = finance::DeletedMeanwhileText;
        else if (code == shownCode_ && shown_.compare(core::AppDatabase) != core::ShownState::Now::Same)
            refusal = NoteChangedElsewhereText;
        else if (processing && core::DueLongBefore(date.toDate()->date(), processing->date()))
            refusal = core::DueLongBeforeText(processing->date(), NoteProcessingDate);
        else {
            // The interest the note carried was counted from the old due
            // date: it goes, and the customer's interest is charged again
            // from the new one in the same write, so that a note moved
            // past today owes none, on the card or on the settlement
            // screen.
            core::AppDatabase.execute("UPDATE Nota SET Vencimento = ?, Juros = NULL WHERE Codigo = ?",
                                      {date.toDate()->date(), code});
            ReadjustCustomerInterestOf(NoteCustomer(code));
            transaction.commit();
        }
    } catch (const db::Error& error) {
        // Nothing was written: the note and the date typed stay shown
        // for Altera to be pressed again.
        core::ReportDatabaseFailure(error);
        ui::setMousePointer(ui::MousePointer::Default);
        return;
    }
    if (!refusal.empty()) {
        core::Beep();
        core::ShowMessage(16, refusal);
    }
    FullClear();
    ui::setMousePointer(ui::MousePointer::Default);
}

void FrmManutencaoNota::ReadjustCustomerInterestOf(const std::string& customer)
{
    const std::string name =
        customer == TxtCliente.text()
            ? TxtDescCliente.text()
            : core::LookupFieldByKey("Nome", "Clientes", "Codigo", customer, rt::Null{}).toText();
    core::ReadjustCustomerInterest(customer, name);
}

void FrmManutencaoNota::DeleteNote()
{
    // No to the question decides nothing: the note stays shown.
    if (!core::OperationAllowed(core::DeletePermission)
        || core::ShowMessage(36, "Elimina o registro atual?") != ui::mb::Yes)
        return;
    const std::string code = rt::PadCode(rt::Value(TxtNota.text()), 6);
    const char* refusal = nullptr;
    int style = 64;
    try {
        // A note any settlement has reached keeps its items and the card
        // entries they posted; deleting it would leave a debt no note carries.
        // One changed elsewhere since it was shown (its settlement reversed,
        // its due date moved, its entry moved to another customer) is looked
        // at again first: the clerk chose it as it was.
        db::Transaction transaction(core::AppDatabase);
        // The note shown, deleted by another workstation since, is said so.
        if (!TxtNota.text().empty() && !NoteStored(code)) {
            refusal = finance::DeletedMeanwhileText;
            style = 16;
        } else if (!TxtNota.text().empty()) {
            const rt::Value settled = core::AppDatabase.scalar("SELECT Baixado FROM Nota WHERE Codigo = ?", {code});
            const rt::Value items =
                core::AppDatabase.scalar("SELECT COUNT(*) FROM NotaBaixaItens WHERE Nota = ?", {code});
            if (settled.toText() == "S" || items.toInt() > 0) {
                refusal = "Atenção!!! Esta nota já foi baixada. Não é possível excluir.";
            } else if (code == shownCode_ && shown_.compare(core::AppDatabase) != core::ShownState::Now::Same) {
                refusal = NoteChangedElsewhereText;
                style = 16;
            } else {
                // The note's debt stays on the card with no note behind it;
                // the interest it was charged goes with it, in the same write.
                const std::string customer = NoteCustomer(code);
                core::AppDatabase.execute("DELETE FROM Nota WHERE Codigo = ?", {code});
                ReadjustCustomerInterestOf(customer);
                transaction.commit();
            }
        }
    } catch (const db::Error& error) {
        // Nothing was deleted: the note stays shown for another try.
        core::ReportDatabaseFailure(error);
        return;
    }
    if (refusal) {   // the transaction has ended: no lock held while the box waits
        core::Beep();
        core::ShowMessage(static_cast<std::int16_t>(style), refusal);
    }
    FullClear();
}

void FrmManutencaoNota::Reverse()
{
    if (TxtNota.text().empty()) {
        core::Beep();
        core::ShowMessage(64, "Por favor, selecione uma nota.");
        TxtNota.setFocus();
        return;
    }
    core::Beep();
    // No to the question decides nothing: the note stays shown.
    if (core::ShowMessage(36, "Deseja EXTORNAR todas as baixas realizadas sobre esta nota?") != ui::mb::Yes)
        return;
    ui::setMousePointer(ui::MousePointer::ArrowHourglass);
    if (ReverseNoteSettlements())
        FullClear();
    else
        TxtNota.setFocus();
    ui::setMousePointer(ui::MousePointer::Default);
}

bool FrmManutencaoNota::ReverseNoteSettlements()
{
    const std::string note = TxtNota.text();
    const rt::Date today = rt::today();
    bool dayClosed = false;
    const char* refusal = nullptr;
    try {
        // The amount is read under the transaction's lock: settlements
        // another workstation reversed meanwhile leave nothing to reverse.
        db::Transaction transaction(core::AppDatabase);
        const rt::Value total = core::AppDatabase.scalar("SELECT SUM(Valor) FROM NotaBaixaItens WHERE Nota = ?", {note});
        const rt::Currency amount = total.isNumeric() ? total.toCurrency() : rt::Currency();
        if (amount <= rt::Currency())
            return true;
        // The clerk reverses the payments shown: one made meanwhile on
        // another workstation is that clerk's money, not given back unseen.
        const bool stored = NoteStored(note);
        if (note == shownCode_
            && (!stored || shown_.compare(core::AppDatabase, {"Money"}) != core::ShownState::Now::Same))
            refusal = stored ? NoteChangedElsewhereText : finance::DeletedMeanwhileText;
        else if (!PostReversal(note, today))
            dayClosed = true;
        else
            transaction.commit();
    } catch (const db::Error& error) {
        core::ReportDatabaseFailure(error);
        return false;
    }
    // The transaction has ended: no lock held while a box waits.
    if (refusal) {
        core::Beep();
        core::ShowMessage(16, refusal);
        return false;
    }
    if (dayClosed) {
        finance::RefuseClosedDay();
        return false;
    }
    return true;
}

bool FrmManutencaoNota::PostReversal(const std::string& note, rt::Date today)
{
    // The card gets back only the principal the settlements paid: their
    // interest was charged on its own entry, and the interest rerun below
    // charges it again, once, on the reopened note.
    db::Recordset stored =
        core::AppDatabase.openQuery("SELECT Valor, ValorPago, Baixado FROM Nota WHERE Codigo = ?", {note});
    rt::Currency principal;
    if (!stored.eof()) {
        const rt::Value valor = stored.field("Valor");
        const rt::Currency value = valor.isNumeric() ? valor.toCurrency() : rt::Currency();
        const rt::Value paid = stored.field("ValorPago");
        principal = stored.field("Baixado").toText() == "S" ? value
                    : paid.isNumeric()                      ? paid.toCurrency()
                                                            : rt::Currency();
    }
    stored.close();
    // The cash gives back what the sheet counted of these settlements in
    // cash, never their discount, shared among the notes a settlement paid;
    // what came by cheque, card or otherwise goes back in its own form,
    // recorded on the settlement (core/SettlementCash.h). Read while the
    // note's items still stand.
    const std::vector<core::SettlementReversal> reversals = core::NoteReversals(core::AppDatabase, note);
    rt::Currency cashBack;
    for (const core::SettlementReversal& r : reversals)
        cashBack += r.cash;
    core::AppDatabase.execute("DELETE FROM NotaBaixaItens WHERE Nota = ?", {note});
    // The settlements keep their figures as stored; the reports take off
    // what is recorded here.
    core::RecordReversals(core::AppDatabase, reversals);

    const std::string entry = rt::PadCode(rt::Value(core::NextCustomerEntryNumber()), 6);
    core::AppDatabase.execute(
        "INSERT INTO LancCliente (Codigo, Codigo2, Cliente, DescCliente, Valor, Processamento, Responsavel, "
        "DescResponsavel, Historico, DescHistorico, Observacoes, Cidade) "
        "VALUES ('', ?, ?, ?, ?, ?, '', ?, ?, ?, '', '')",
        {entry, TxtCliente.text(), TxtDescCliente.text(), principal, today, ReversalAuthoriser, ReversalHistory,
         ReversalDescription});
    core::MarkCodeIssued(core::AppDatabase, "LancCliente.Codigo2", entry);

    // A cash book already closed for today refuses the entry; the caller's
    // rollback then takes everything above with it.
    const finance::CashBookEntry cash{core::NextCashBookCode(core::AppDatabase), cashBack, today, "",
                                      ReversalAuthoriser, ReversalHistory, ReversalDescription,
                                      "Extorno de todos os pagamentos realizados para uma nota."};
    if (finance::PostCashEntry(core::AppDatabase, cash) == finance::CashPosting::DayClosed)
        return false;
    // The reopened note owes what it owed before any payment: the interest
    // its settlements left on it (counted to their day, which may be one the
    // shop never lived) goes, and the usual rule charges it again, from its
    // due date to today, in the same write as the reversal; a note not due
    // today carries none.
    core::AppDatabase.execute("UPDATE Nota SET Baixado = 'N', ValorPago = NULL, Juros = NULL WHERE Codigo = ?",
                              {note});
    ReadjustCustomerInterestOf(NoteCustomer(note));
    return true;
}

}  // namespace customers
