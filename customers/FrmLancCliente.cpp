#include "customers/FrmLancCliente.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <stdexcept>

#include "core/CodeSeries.h"
#include "core/CodeText.h"
#include "core/Conversions.h"
#include "core/DateBox.h"
#include "core/DatabaseErrors.h"
#include "core/DueDates.h"
#include "core/EntryBoxes.h"
#include "core/Globals.h"
#include "core/HeldValue.h"
#include "core/Masks.h"
#include "core/MoneyBox.h"
#include "core/Readjustment.h"
#include "core/ShortcutKeys.h"
#include "core/SystemDatabase.h"
#include "core/WindowRegistry.h"
#include "customers/FrmParcelasCliente.h"
#include "customers/SettlementTotals.h"
#include "finance/FrmImpChequeA.h"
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
constexpr const char* NoteSeries = "Nota";
// The control codes of the entries typed here, from 000001 (the automatic
// entries number their Codigo2 on a series of their own, from 500001).
constexpr const char* ControlSeries = "LancCliente";
// Repeated duplicates are no race with another workstation any more: they
// go to the clerk like any other failure.
constexpr int SilentDuplicateTries = 5;
// What of an entry and of each of its notes another workstation may change
// between the display and the save: the entry's own fields, and the notes'
// customer, value, due date, interest and payment.
const std::vector<std::string> EntryStateColumns = {"Cliente",       "DescCliente", "Responsavel", "Historico",
                                                    "Processamento", "Parcelas",    "Valor",       "Observacoes"};
// Shown, not compared: the names the entry carries of its authoriser and
// history are the screen's labels.
const std::vector<std::string> EntryShownColumns = {"Cliente",       "DescCliente", "Responsavel", "DescResponsavel",
                                                    "Historico",     "DescHistorico", "Processamento", "Parcelas",
                                                    "Valor",         "Observacoes"};
const std::vector<std::string> NoteStateColumns = {"Codigo",     "Cliente",  "Valor",    "Processamento", "Vencimento",
                                                   "NParcela",   "QParcela", "Juros",    "Baixado",       "ValorPago"};
// All of those but the interest, which the daily upkeep recomputes from any
// workstation: no alteration or deletion is refused for interest the clerk
// never touched, and one that changes or removes the notes has their
// interest worked out again in the same transaction.
const std::vector<std::string> NoteStateColumnsButInterest = {"Codigo",     "Cliente",    "Valor",
                                                              "Processamento", "Vencimento", "NParcela",
                                                              "QParcela",   "Baixado",    "ValorPago"};
const char* const EntryQuery = "SELECT * FROM LancCliente WHERE Codigo = ?";
const char* const EntryNotesQuery = "SELECT * FROM Nota WHERE CodigoL = ? ORDER BY NParcela, Codigo";
// The keys the boxes' texts are kept under besides the entry's columns.
constexpr const char* FirstDueKey = "Vencimento";
constexpr const char* IntervalKey = "Dias";

const bool registered = core::RegisterWindow("FrmLancCliente", [] { ui::form<FrmLancCliente>().show(ui::Modal); });

bool IsDigit(int key)
{
    return key >= '0' && key <= '9';
}

void RestoreColours(ui::TextBox& box)
{
    box.setForeColor(ui::colors::WindowText);
    box.setBackColor(ui::colors::WindowBackground);
}

std::string Today()
{
    return rt::Format(rt::Value(rt::today()), "dd/mm/yyyy");
}

std::optional<std::string> Lookup(const char* sql, const std::string& key)
{
    db::Recordset row = core::AppDatabase.openQuery(sql, {key});
    if (row.eof())
        return std::nullopt;
    std::string text = row.field(row.fieldNames()[0]).toText();
    row.close();
    return text;
}

// Leaving a date box: an empty box stays; the rest is completed and checked
// by the shop's one date rule (a two-digit year within the eighty years
// before and twenty after today, a left-out year or month today's), and a
// refused date is said with what was typed kept.
bool CheckDate(ui::MaskEdBox& box)
{
    return core::LeaveDateBox(box, {.span = core::DateSpan::ShopDays, .fillsFromToday = true});
}

bool SameMoney(const rt::Value& stored, const rt::Value& wanted)
{
    if (stored.isNull() || wanted.isNull())
        return stored.isNull() == wanted.isNull();
    return stored.toCurrency() == wanted.toCurrency();
}

bool SameDate(const rt::Value& stored, const rt::Value& wanted)
{
    return stored.toDate() == wanted.toDate();
}

std::string DateText(const rt::Value& date)
{
    return date.isNull() ? std::string(EmptyDate) : rt::Format(date, "dd/mm/yyyy");
}

}  // namespace

std::size_t FrmLancCliente::slot(int i)
{
    if (i < 1 || i > 12)
        throw std::out_of_range("instalment " + std::to_string(i) + " outside 1 to 12");
    return static_cast<std::size_t>(i - 1);
}

FrmLancCliente::FrmLancCliente() : ui::Form("FrmLancCliente")
{
    setCaption("Lançamento em Ficha de Clientes");
    setClientSize(8400, 5400);
    setKeyPreview(true);
    setHintLabel(&Mensagem);
    setHint("Tela para lançamento na ficha do cliente.");
    const struct {
        ui::Label* label;
        const char* caption;
        int top;
    } labels[] = {{&LblControle, "Código", 150},          {&LblCliente, "Cliente", 540},
                  {&LblAutoriza, "Responsável", 930},     {&LblHistorico, "Histórico", 1320},
                  {&LblData, "Processamento", 1710},      {&LblParcela, "Qtd. de Parcelas", 2100},
                  {&LblQtdParcelas, "Qtd. Dias p/ demais Parcelas", 2490},
                  {&LblVencimento, "Vencimento", 2880},   {&LblValor, "Valor", 3270},
                  {&LblObservacao, "Observações", 3660}};
    for (const auto& l : labels) {
        l.label->setCaption(l.caption);
        l.label->move(120, l.top + 30, 2300, 240);
    }
    TxtControle.move(2500, 150, 800, 300);
    TxtControle.setMaxLength(core::LongCodeLength);
    TxtControle.setHint("Digite o código de controle ou pressione <Enter> para gerar um código sequencial.");
    TxtCliente.move(2500, 540, 800, 300);
    TxtCliente.setMaxLength(6);
    TxtCliente.setHint("Digite aqui o código do cliente.");
    CmdCliente.move(3330, 540, 330, 300);
    CmdCliente.setHint("Abre uma janela de consulta de clientes cadastrados.");
    TxtDescCliente.move(3690, 540, 3000, 300);
    TxtDescCliente.setMaxLength(60);
    TxtDescCliente.setHint("Digite aqui o nome do cliente ou pressione <Enter> para consultar.");
    TxtAutoriza.move(2500, 930, 500, 300);
    TxtAutoriza.setMaxLength(3);
    TxtAutoriza.setHint("Digite aqui o código do autorizador ou Pressione <Enter> p/ consultar.");
    CmdAutoriza.move(3030, 930, 330, 300);
    CmdAutoriza.setHint("Abre uma janela de consulta de autorizadores cadastrados.");
    LblDescAutoriza.move(3400, 960, 3000, 240);
    TxtHistorico.move(2500, 1320, 500, 300);
    TxtHistorico.setMaxLength(3);
    TxtHistorico.setHint("Digite aqui o codigo do histórico ou Pressione <Enter> p/ consultar.");
    CmdHistorico.move(3030, 1320, 330, 300);
    CmdHistorico.setHint("Abre uma janela de consulta de históricos cadastrados.");
    LblDescHistorico.move(3400, 1350, 3000, 240);
    for (ui::MaskEdBox* box : {&TxtData, &TxtVencimento}) {
        box->setMask("##/##/####");
        box->setPromptChar(U'_');
    }
    TxtData.move(2500, 1710, 1200, 300);
    CmdData.move(3730, 1710, 330, 300);
    CmdData.setHint("Abre um calendário p/ seleção ou visualização de datas.");
    TxtParcela.move(2500, 2100, 500, 300);
    TxtParcela.setMaxLength(2);
    TxtParcela.setAlignment(ui::Alignment::Center);
    TxtParcela.setText("01");
    TxtParcela.setHint("Informe a qtd. de parcelas para este lançamento.");
    TxtQtdParcelas.move(2500, 2490, 500, 300);
    TxtQtdParcelas.setMaxLength(2);
    TxtQtdParcelas.setAlignment(ui::Alignment::Center);
    TxtQtdParcelas.setText("30");
    TxtQtdParcelas.setHint("Informe a quantidade de dias para vencimento das demais parcelas.");
    LblQtdParcelas.setVisible(false);
    TxtQtdParcelas.setVisible(false);
    TxtVencimento.move(2500, 2880, 1200, 300);
    CmdVencimento.move(3730, 2880, 330, 300);
    TxtValor.move(2500, 3270, 1300, 300);
    TxtValor.setMaxLength(10);
    TxtValor.setAlignment(ui::Alignment::Right);
    TxtValor.setHint("Digite aqui o valor do documento.");
    TxtObservacao.setMultiLine(true);
    TxtObservacao.move(2500, 3660, 4200, 900);
    TxtObservacao.setHint("Digite aqui quaisquer informações sobre o lançamento.");
    const struct {
        ui::Button3D* button;
        const char* caption;
        const char* hint;
    } buttons[] = {{&CmdGravar, "&Gravar", "Grava o registro contido nos campos."},
                   {&CmdAlterar, "&Alterar", "Grava as alterações realizadas no registro."},
                   {&CmdExcluir, "&Excluir", "Exclui o registro contido nos campos."},
                   {&CmdLimpar, "&Limpar", "Limpa os campos da tela."},
                   {&CmdFechar, "&Fechar", "Fecha a janela atual."}};
    int top = 150;
    for (const auto& b : buttons) {
        b.button->setCaption(b.caption);
        b.button->setHint(b.hint);
        b.button->move(7000, top, 1300, 800);
        top += 900;
    }
    CmdPergunta.setVisible(false);
    Mensagem.move(0, 5100, 8400, 300);
    CmdAlterar.setEnabled(false);
    CmdExcluir.setEnabled(false);

    Load = [this] {
        ui::setMousePointer(ui::MousePointer::ArrowHourglass);
        try {
            core::OpenSystemDatabase();
        } catch (const db::Error& error) {
            ui::setMousePointer(ui::MousePointer::Default);
            core::ReportDatabaseFailure(error);
            unload();
            return;
        }
        if (windowState() == ui::WindowState::Normal)
            centreOnScreen();
        // Bounded: a table missing from the file would never open.
        if (!core::OpenTablesWithRetry([] {
                for (const char* table : {"LancCliente", "Clientes", "Autorizacao", "Historico", "Nota"})
                    core::AppDatabase.openTable(table).close();
            })) {
            // Said once: the window shuts rather than read its tables again
            // for the code box it would show.
            ui::setMousePointer(ui::MousePointer::Default);
            unload();
            return;
        }
        // An entry posted while a cheque is being issued starts with the
        // cheque's remark; asking never opens the cheque screen.
        if (const auto* cheque = ui::Instance<finance::FrmImpChequeA>::ifLoaded(); cheque && cheque->visible())
            chequeRemark_ = cheque->TxtObservacao.text();
        TxtObservacao.setText(chequeRemark_);
        GeneratesNotes = false;
        ui::setMousePointer(ui::MousePointer::Default);
    };
    KeyDown = [this](int& keyCode, int shift) {
        core::ForwardShortcutKey(keyCode, shift);
        if (keyCode == ui::Key::Escape)
            unload();
    };

    TxtControle.GotFocus = [this] {
        // Passing through the code box (the Tab round, Shift+Tab, a click)
        // keeps an entry the clerk typed over, to be altered; otherwise the
        // next code is proposed over an emptied screen.
        if (!keptThroughCode_.enter()) {
            ClearLedgerEntry();
            // A code that cannot be read is said; the box stays empty.
            core::ReportingFailures([this] { ProposeControlCode(); });
        }
        core::PaintFocused(TxtControle);
    };
    TxtControle.KeyPress = [this](int& key) {
        if (key == ui::Key::Enter) {
            key = 0;
            TxtCliente.setFocus();
        } else if (!IsDigit(key) && key != ui::Key::Back) {
            key = 0;
        }
    };
    TxtControle.Change = [this] {
        // The first key that changes the code of an entry kept for its
        // typing drops that entry: it is never stored under another code.
        if (keptThroughCode_.changed()) {
            const std::string typed = TxtControle.text();
            ClearLedgerEntry();
            TxtControle.setText(typed);
            TxtControle.setSelStart(TxtControle.length());
        }
        if (!TxtControle.text().empty() && !rt::IsNumeric(TxtControle.text()))
            TxtControle.setText("");
    };
    proposed_.watch(TxtControle);
    TxtControle.LostFocus = [this] {
        keptThroughCode_.left();
        RestoreColours(TxtControle);
        core::ReportingFailures([this] { LeaveControl(); });
    };

    WireCustomer();
    WireCode(false);
    WireCode(true);
    WireDates();
    WireAmounts();

    // A read that fails before the entry's write is said in the system's
    // words; the screen stays for another try.
    const auto saying = [](const std::function<void()>& command) {
        try {
            command();
        } catch (const db::Error& error) {
            core::ReportDatabaseFailure(error);
        }
    };
    CmdGravar.Click = [this, saying] { saying([this] { Command(true); }); };
    CmdAlterar.Click = [this, saying] { saying([this] { Command(false); }); };
    CmdExcluir.Click = [this] { DeleteEntry(); };
    CmdLimpar.Click = [this] { ClearLedgerEntryAndFocus(); };
    CmdFechar.MouseUp = [this](int, int, int, int) { unload(); };
    CmdFechar.Click = [this] { Mensagem.setCaption("Por favor clique com o mouse ou Pressione <Esc>."); };
}

FrmLancCliente::~FrmLancCliente() = default;

std::string FrmLancCliente::NextLedgerControlCode() const
{
    // From the series, not the highest stored code: deleting the highest
    // entry would hand its code to the next one, and a code once issued is
    // never issued again.
    return core::NextCode(core::AppDatabase, ControlSeries, "LancCliente", "Codigo", 6);
}

std::int32_t FrmLancCliente::NextNoteCode() const
{
    // The series the sale closing numbers its notes from: a deleted highest
    // note never gives its code to a new one.
    return static_cast<std::int32_t>(rt::Val(core::NextCode(core::AppDatabase, NoteSeries, "Nota", "Codigo", 6)));
}

std::string FrmLancCliente::AddNote(const rt::Value& value, const rt::Value& due, int instalment, int count)
{
    // A code found taken at the write (a row the series could not see) is
    // passed over: the note alone takes the next one, inside the caller's
    // transaction; the entry keeps its own code.
    for (int tries = 1;; ++tries) {
        const std::string code = rt::PadCode(rt::Value(NextNoteCode()), 6);
        try {
            core::AppDatabase.execute(
                "INSERT INTO Nota (Codigo, Cliente, Valor, Processamento, Vencimento, CodigoVenda, NParcela, QParcela, "
                "Baixado, CodigoL) VALUES (?, ?, ?, ?, ?, NULL, ?, ?, 'N', ?)",
                {code, TxtCliente.text(), value, core::TextToDateOrNull(TxtData.text()), due, instalment, count,
                 TxtControle.text()});
        } catch (const db::Error& error) {
            if (error.number() != db::err::DuplicateKey || tries >= SilentDuplicateTries)
                throw;
            core::MarkCodeIssued(core::AppDatabase, NoteSeries, code);
            continue;
        }
        core::MarkCodeIssued(core::AppDatabase, NoteSeries, code);
        return code;
    }
}

void FrmLancCliente::ProposeControlCode()
{
    TxtControle.setText(proposed_.propose(NextLedgerControlCode()));
}

bool FrmLancCliente::ShownGone() const
{
    return !shownCode_.empty()
           && core::AppDatabase.scalar("SELECT Codigo FROM LancCliente WHERE Codigo = ?", {shownCode_}).isNull();
}

void FrmLancCliente::LeaveControl()
{
    // The entry shown, deleted meanwhile by another workstation: said, and
    // the screen cleared, never offered to be stored again.
    if (keptThroughCode_.saidGone()) {
        ClearLedgerEntryAndFocus();
        return;
    }
    if (TxtControle.text().empty()) {
        ProposeControlCode();
        return;
    }
    TxtControle.setText(rt::PadCode(rt::Value(TxtControle.text()), 6));
    // The entry on screen stays as the clerk left its boxes; Alterar finds
    // it again inside its own write.
    if (!shownCode_.empty() && TxtControle.text() == shownCode_)
        return;
    const rt::Value stored =
        core::AppDatabase.scalar("SELECT Codigo FROM LancCliente WHERE Codigo = ?", {TxtControle.text()});
    // Proposed here and stored meanwhile by another workstation: that entry
    // is not the clerk's to alter; the new one takes the next code.
    if (!stored.isNull() && !proposed_.standing(TxtControle.text())) {
        ShowLedgerEntry();
        return;
    }
    // A new entry goes under the series' next code: a typed code no entry
    // holds is either not issued yet or an entry's since deleted.
    ProposeControlCode();
}

void FrmLancCliente::ClearLedgerEntry()
{
    for (ui::TextBox* box : {&TxtControle, &TxtCliente, &TxtAutoriza, &TxtHistorico})
        box->setText("");
    TxtData.setText(EmptyDate);
    TxtParcela.setText("01");
    TxtVencimento.setText(EmptyDate);
    TxtVencimento.setEnabled(true);
    CmdVencimento.setEnabled(true);
    TxtQtdParcelas.setText("30");
    LblQtdParcelas.setVisible(false);
    TxtQtdParcelas.setVisible(false);
    TxtValor.setText("");
    // A cleared screen is cleared whole: nothing of the entry shown before,
    // its remark included, is carried into the next one, which starts with
    // the remark of the cheque being issued, if any.
    TxtDescCliente.setText("");
    LblDescAutoriza.setCaption("");
    LblDescHistorico.setCaption("");
    TxtObservacao.setText(chequeRemark_);
    NoteCode.clear();
    shownCode_.clear();
    shownEntry_.clear();
    keptThroughCode_.left();
    shownNotes_.clear();
    CmdGravar.setEnabled(true);
    CmdAlterar.setEnabled(false);
    CmdExcluir.setEnabled(false);
}

void FrmLancCliente::ClearLedgerEntryAndFocus()
{
    ClearLedgerEntry();
    TxtControle.setFocus();
}

bool FrmLancCliente::ValidateLedgerEntry()
{
    auto refuse = [](ui::Control& focus, const char* text) {
        core::Beep();
        core::ShowMessage(64, text);
        focus.setFocus();
        return false;
    };
    if (TxtControle.text().empty())
        return refuse(TxtControle, "O campo referente ao código do lançamento não deve ficar vazio.");
    if (TxtCliente.text().empty())
        return refuse(TxtCliente, "O campo referente ao cliente não deve ficar vazio.");
    if (TxtAutoriza.text().empty())
        return refuse(TxtAutoriza, "O campo referente ao responsável pelo lançamento não deve ficar vazio.");
    if (TxtHistorico.text().empty())
        return refuse(TxtHistorico, "O campo referente ao histórico não deve ficar vazio.");
    if (TxtData.text() == EmptyDate)
        return refuse(TxtData, "O campo referente a data do lançamento não deve ficar vazio.");
    if (TxtVencimento.text() == EmptyDate && TxtVencimento.enabled())
        return refuse(TxtVencimento, "O campo referente a data de vencimento não deve ficar vazio.");
    // A due date shown from the file as an earlier build stored it (a year
    // "0030", or 1930 for 2030) is the clerk's to mend, never written back
    // as no due date nor charged decades of interest.
    if (TxtVencimento.enabled() && TxtVencimento.text() != EmptyDate) {
        const auto due = core::TypedShopDate(TxtVencimento.text());
        const auto processing = core::TypedShopDate(TxtData.text());
        if (!due)
            return refuse(TxtVencimento, ("Atenção!!! O vencimento " + TxtVencimento.text()
                                          + " não é uma data válida. Digite o vencimento correto.")
                                             .c_str());
        if (processing && core::DueLongBefore(*due, *processing))
            return refuse(TxtVencimento, core::DueLongBeforeText(*processing).c_str());
    }
    if (TxtValor.text().empty() || TxtValor.text() == "0,00")
        return refuse(TxtValor, "O campo referente ao valor do lançamento não deve ficar vazio.");
    return true;
}

void FrmLancCliente::FillLedgerEntryFields(bool isNew)
{
    if (!rt::IsNumeric(TxtParcela.text()))
        TxtParcela.setText("01");
    // Each column with the box or label it is written from.
    const std::pair<std::string, rt::Value> columns[] = {
        {"Cliente", TxtCliente.text()},
        {"DescCliente", TxtDescCliente.text()},
        {"Responsavel", rt::PadCode(rt::Value(TxtAutoriza.text()), 3)},
        {"DescResponsavel", LblDescAutoriza.caption()},
        {"Historico", TxtHistorico.text()},
        {"DescHistorico", LblDescHistorico.caption()},
        {"Processamento", core::TextToDateOrNull(TxtData.text())},
        {"Parcelas", core::TextToCurrencyOr(TxtParcela.text(), rt::Null{})},
        {"Valor", core::TextToCurrencyOr(TxtValor.text(), rt::Null{})},
        {"Observacoes", TxtObservacao.text()},
    };
    // The box that decides whether each column is written on an alteration,
    // and its text now. A name goes with its code: the screen refreshes the
    // customer's, authoriser's and history's names whenever their boxes are
    // left, which is no change the clerk made.
    const std::pair<const char*, std::string> decidedBy[] = {
        {"Cliente", TxtCliente.text()},         {"Cliente", TxtCliente.text()},
        {"Responsavel", TxtAutoriza.text()},    {"Responsavel", TxtAutoriza.text()},
        {"Historico", TxtHistorico.text()},     {"Historico", TxtHistorico.text()},
        {"Processamento", TxtData.text()},      {"Parcelas", TxtParcela.text()},
        {"Valor", TxtValor.text()},             {"Observacoes", TxtObservacao.text()},
    };
    const rt::Value stored =
        core::AppDatabase.scalar("SELECT Codigo FROM LancCliente WHERE Codigo = ?", {TxtControle.text()});
    // An entry deleted by another workstation since it was shown is not
    // written back under its old code.
    if (!isNew && stored.isNull())
        throw db::Error(db::err::RecordDeleted, core::DatabaseErrorText(db::err::RecordDeleted));
    if (isNew) {
        db::Params values;
        for (const auto& [column, value] : columns)
            values.push_back(value);
        values.push_back(TxtControle.text());
        core::AppDatabase.execute(
            "INSERT INTO LancCliente (Cliente, DescCliente, Responsavel, DescResponsavel, Historico, DescHistorico, "
            "Processamento, Parcelas, Valor, Observacoes, Codigo) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            values);
        core::MarkCodeIssued(core::AppDatabase, ControlSeries, TxtControle.text());
        return;
    }
    // Altered: only what the clerk changed on the screen; the entry stands as
    // shown (compared before), so nothing else needs writing back.
    std::vector<std::pair<std::string, rt::Value>> changes;
    for (std::size_t i = 0; i < std::size(columns); ++i)
        if (shownEntry_.textChanged(decidedBy[i].first, decidedBy[i].second))
            changes.push_back(columns[i]);
    core::UpdateColumns(core::AppDatabase, "LancCliente", changes, "Codigo = ?", {TxtControle.text()});
}

bool FrmLancCliente::SaveNotes(const InstalmentPlan& plan, bool fromWindow)
{
    const int count = static_cast<int>(plan.rows.size());
    const rt::Value date = core::TextToDateOrNull(TxtData.text());
    // Stored columns the clerk's screen did not change are not written back,
    // a note's customer and date neither: what the entry shows of them is
    // the entry's own.
    const bool customerChanged = shownEntry_.textChanged("Cliente", TxtCliente.text());
    const bool dateChanged = shownEntry_.textChanged("Processamento", TxtData.text());
    const bool countChanged = shownEntry_.textChanged("Parcelas", TxtParcela.text());
    bool written = false;
    std::string first;
    for (int r = 1; r <= count; ++r) {
        const InstalmentRow& row = plan.rows[static_cast<std::size_t>(r - 1)];
        const rt::Value value =
            fromWindow ? rt::Value(Valor(r)) : core::TextToCurrencyOr(TxtValor.text(), rt::Null{});
        const rt::Value due = core::TextToDateOrNull(fromWindow ? Vencimento(r) : TxtVencimento.text());
        std::optional<db::Recordset> stored;
        if (!row.storedCode.empty())
            stored.emplace(core::AppDatabase.openQuery("SELECT * FROM Nota WHERE Codigo = ?", {row.storedCode}));
        if (!stored || stored->eof()) {
            const std::string code = AddNote(value, due, row.number, count);
            setCodigoNota(r, static_cast<std::int32_t>(rt::Value(code).toInt()));
            if (first.empty())
                first = code;
            written = true;
            continue;
        }
        const rt::Value code = stored->field("Codigo");
        std::vector<std::pair<std::string, rt::Value>> changes;
        if (customerChanged && stored->field("Cliente").toText() != TxtCliente.text())
            changes.emplace_back("Cliente", TxtCliente.text());
        if (dateChanged && !SameDate(stored->field("Processamento"), date))
            changes.emplace_back("Processamento", date);
        const bool revalued = !SameMoney(stored->field("Valor"), value);
        const bool redated = !SameDate(stored->field("Vencimento"), due);
        if (revalued)
            changes.emplace_back("Valor", value);
        if (redated)
            changes.emplace_back("Vencimento", due);
        // A note given a new value or due date owes its interest afresh,
        // charged again by the caller as the upkeep charges it.
        if (revalued || redated) {
            if (!stored->field("Juros").isNull())
                changes.emplace_back("Juros", rt::Null{});
            if (stored->field("Baixado").toText() != "N")
                changes.emplace_back("Baixado", "N");
        }
        if (countChanged && stored->field("QParcela").toInt() != count)
            changes.emplace_back("QParcela", count);
        if (count == 1 && !plan.afterDeletion) {
            if (stored->field("NParcela").toInt() != 1)
                changes.emplace_back("NParcela", 1);
            if (!stored->field("CodigoVenda").isNull())
                changes.emplace_back("CodigoVenda", rt::Null{});
            if (stored->field("CodigoL").toText() != TxtControle.text())
                changes.emplace_back("CodigoL", TxtControle.text());
        }
        stored->close();
        if (core::UpdateColumns(core::AppDatabase, "Nota", changes, "Codigo = ?", {code}) > 0)
            written = true;
        setCodigoNota(r, static_cast<std::int32_t>(code.toInt()));
        if (first.empty())
            first = code.toText();
    }
    NoteCode = first.empty() ? std::string() : rt::PadCode(rt::Value(first), 6);
    return written;
}

bool FrmLancCliente::NotesStandAsShown() const
{
    return !shownNotes_.empty() && !shownEntry_.textChanged("Valor", TxtValor.text())
           && !shownEntry_.textChanged("Parcelas", TxtParcela.text())
           && !shownEntry_.textChanged(FirstDueKey, TxtVencimento.text())
           && !shownEntry_.textChanged(IntervalKey, TxtQtdParcelas.text());
}

bool FrmLancCliente::NotesFollowEntry()
{
    const rt::Value date = core::TextToDateOrNull(TxtData.text());
    std::vector<std::pair<std::string, rt::Value>> changes;
    if (shownEntry_.textChanged("Cliente", TxtCliente.text()))
        changes.emplace_back("Cliente", TxtCliente.text());
    if (shownEntry_.textChanged("Processamento", TxtData.text()))
        changes.emplace_back("Processamento", date);
    bool moved = false;
    for (std::size_t r = 0; r < shownNotes_.rows(); ++r) {
        std::vector<std::pair<std::string, rt::Value>> differing;
        for (const auto& [column, value] : changes)
            if (column == "Cliente" ? shownNotes_.value(column, r).toText() != value.toText()
                                    : !SameDate(shownNotes_.value(column, r), value))
                differing.emplace_back(column, value);
        const bool toAnother = std::any_of(differing.begin(), differing.end(),
                                           [](const auto& change) { return change.first == "Cliente"; });
        core::UpdateColumns(core::AppDatabase, "Nota", differing, "Codigo = ?", {shownNotes_.value("Codigo", r)});
        moved = moved || toAnother;
    }
    return moved;
}

bool FrmLancCliente::SettledNoteReached()
{
    // Read under the caller's transaction, so a settlement made meanwhile on
    // another workstation is seen.
    const rt::Value reached = core::AppDatabase.scalar(
        "SELECT COUNT(*) FROM Nota WHERE CodigoL = ? AND (Baixado = 'S' OR ValorPago IS NOT NULL "
        "OR Codigo IN (SELECT Nota FROM NotaBaixaItens))",
        {TxtControle.text()});
    return reached.toInt() > 0;
}

FrmLancCliente::StoredEntry FrmLancCliente::ReadStoredEntry()
{
    StoredEntry entry;
    db::Recordset row = core::AppDatabase.openQuery("SELECT Cliente, DescCliente FROM LancCliente WHERE Codigo = ?",
                                                    {TxtControle.text()});
    if (!row.eof()) {
        entry.customer = row.field("Cliente").toText();
        entry.customerName = row.field("DescCliente").toText();
    }
    row.close();
    entry.hadNotes =
        core::AppDatabase.scalar("SELECT COUNT(*) FROM Nota WHERE CodigoL = ?", {TxtControle.text()}).toInt() > 0;
    return entry;
}

bool FrmLancCliente::DebitHistory(const std::string& code)
{
    // An unregistered history counts as a debit on the card, as everywhere.
    return rt::Trim(core::AppDatabase.scalar("SELECT Tipo FROM Historico WHERE Codigo = ?", {code}).toText()) != "C";
}

void FrmLancCliente::ReadjustInterest(const std::string& customer, const std::string& name)
{
    // The interest entry follows the notes at once, not at the next upkeep:
    // a note gone, moved or changed takes its interest with it.
    if (!customer.empty())
        core::ReadjustCustomerInterest(customer, name);
}

core::ShownState::Now FrmLancCliente::StoredNow() const
{
    const core::ShownState::Now entry = shownEntry_.compare(core::AppDatabase, EntryStateColumns);
    if (entry != core::ShownState::Now::Same)
        return entry;
    const core::ShownState::Now notes = shownNotes_.compare(core::AppDatabase, NoteStateColumnsButInterest);
    return notes == core::ShownState::Now::Same ? core::ShownState::Now::Same : core::ShownState::Now::Changed;
}

FrmLancCliente::InstalmentPlan FrmLancCliente::PlanInstalments() const
{
    InstalmentPlan plan;
    // A count box that holds no number is saved as one instalment.
    const auto count = static_cast<std::size_t>(
        std::clamp(rt::IsNumeric(TxtParcela.text()) ? static_cast<int>(rt::Val(TxtParcela.text())) : 1, 1,
                   static_cast<int>(codes_.size())));
    std::vector<InstalmentRow> stored;
    rt::Currency notes;
    bool inOrder = true;
    for (std::size_t r = 0; r < shownNotes_.rows(); ++r) {
        const auto note = [&](const char* column) -> const rt::Value& { return shownNotes_.value(column, r); };
        InstalmentRow row;
        row.number = static_cast<int>(note("NParcela").toInt());
        row.storedCode = rt::PadCode(note("Codigo"), 6);
        row.storedValue = note("Valor").isNumeric() ? note("Valor").toCurrency() : rt::Currency();
        row.storedDue = note("Vencimento").isNull() ? std::string() : rt::Format(note("Vencimento"), "dd/mm/yyyy");
        notes += row.storedValue;
        inOrder = inOrder && row.number == static_cast<int>(r + 1);
        stored.push_back(std::move(row));
    }
    const rt::Value& shownAmount = shownEntry_.value("Valor");
    if (!stored.empty()) {
        const rt::Currency whole = shownAmount.isNumeric() ? shownAmount.toCurrency() : rt::Currency();
        plan.afterDeletion = !inOrder || notes != whole;
        plan.deletedDebt = whole - notes;
    }
    std::vector<int> taken;
    for (std::size_t r = 0; r < stored.size(); ++r) {
        if (r < count) {
            taken.push_back(stored[r].number);
            plan.rows.push_back(stored[r]);
        } else {
            plan.deleted.push_back(stored[r]);
        }
    }
    for (int n = 1; plan.rows.size() < count; ++n)
        if (std::find(taken.begin(), taken.end(), n) == taken.end()) {
            InstalmentRow row;
            row.number = n;
            plan.rows.push_back(row);
        }
    std::stable_sort(plan.rows.begin(), plan.rows.end(),
                     [](const InstalmentRow& a, const InstalmentRow& b) { return a.number < b.number; });

    const rt::Value amount = core::TextToCurrencyOr(TxtValor.text(), rt::Null{});
    if (amount.isNumeric())
        plan.share = rt::Value(amount.toCurrency() - plan.deletedDebt);

    const bool allStored = std::all_of(plan.rows.begin(), plan.rows.end(),
                                       [](const InstalmentRow& row) { return !row.storedCode.empty(); });
    const bool countAsShown = !shownEntry_.textChanged("Parcelas", TxtParcela.text());
    if (!stored.empty() && allStored && countAsShown && !shownEntry_.textChanged("Valor", TxtValor.text())
        && plan.share.isNumeric()) {
        // Values that do not make up the share could not be finished as offered.
        rt::Currency sum;
        for (const InstalmentRow& row : plan.rows)
            sum += row.storedValue;
        plan.storedValues = sum == plan.share.toCurrency();
    }
    plan.storedDueDates = !stored.empty() && allStored && countAsShown
                          && !shownEntry_.textChanged(FirstDueKey, TxtVencimento.text())
                          && !shownEntry_.textChanged(IntervalKey, TxtQtdParcelas.text())
                          && std::none_of(plan.rows.begin(), plan.rows.end(), [](const InstalmentRow& row) {
                                 return core::TextToDateOrNull(row.storedDue).isNull();
                             });
    return plan;
}

bool FrmLancCliente::OverdueNoteWritten()
{
    return core::AppDatabase
               .scalar("SELECT COUNT(*) FROM Nota WHERE CodigoL = ? AND Vencimento < ?",
                       {TxtControle.text(), rt::today()})
               .toInt()
           > 0;
}

void FrmLancCliente::RefuseSettledNote(bool altering)
{
    core::Beep();
    core::ShowMessage(64, altering ? "Atenção!!! Esta nota já foi baixada. Não é possível alterar."
                                   : "Atenção!!! Esta nota já foi baixada. Não é possível excluir.");
}

bool FrmLancCliente::SaveLedgerEntry(bool isNew)
{
    if (!rt::IsNumeric(TxtParcela.text()))
        TxtParcela.setText("01");
    // A stored entry whose amount, count, first due date and interval stand
    // as shown keeps its notes as they are: no split is offered nor written.
    const bool notesStand = !isNew && NotesStandAsShown();
    bool fromWindow = false;
    if (GeneratesNotes && !notesStand
        && (rt::Val(TxtParcela.text()) > 1 || PlanInstalments().afterDeletion)) {
        Retorno.clear();
        ui::form<FrmParcelasCliente>().show(ui::Modal);
        const std::string answer = Retorno;
        Retorno.clear();
        if (answer == "Cancelado" || answer.empty())
            return false;
        if (answer == "SemParcelas")
            TxtParcela.setText("01");
        fromWindow = answer == "Finalizado";
    }
    const InstalmentPlan plan = PlanInstalments();
    // Every note the save would write is held to the first due date's rule,
    // whichever way its date reached the rows: nothing is written otherwise.
    if (const auto processing = core::TypedShopDate(TxtData.text()); processing && GeneratesNotes) {
        for (int r = 1; r <= static_cast<int>(plan.rows.size()); ++r) {
            const auto due = core::TypedShopDate(fromWindow ? Vencimento(r) : TxtVencimento.text());
            if (due && core::DueLongBefore(*due, *processing)) {
                core::Beep();
                core::ShowMessage(16, core::DueLongBeforeText(*processing));
                if (TxtVencimento.usable())
                    TxtVencimento.setFocus();
                return false;
            }
        }
    }
    int duplicates = 0;
    const std::string firstNote = NoteCode;
    for (;;) {
        bool writingNotes = false;
        try {
            // The notes, the card row and the removal of surplus notes go
            // together or not at all.
            std::optional<db::Transaction> transaction(std::in_place, core::AppDatabase);
            if (!isNew && SettledNoteReached()) {
                transaction.reset();   // no lock held while the message is shown
                RefuseSettledNote(true);
                return false;
            }
            // The save decides on the entry and its notes as shown: a due
            // date moved, a note deleted or the entry changed on another
            // workstation since then is not the clerk's to write over.
            if (!isNew) {
                const core::ShownState::Now now = StoredNow();
                if (now == core::ShownState::Now::Gone)
                    throw db::Error(db::err::RecordDeleted, core::DatabaseErrorText(db::err::RecordDeleted));
                if (now != core::ShownState::Now::Same) {
                    transaction.reset();
                    core::SayEntryChangedElsewhere();
                    return false;
                }
            }
            // A new entry's code is taken here, under the write lock, before
            // its notes name it: a code another workstation stored or
            // deleted since it was shown is not taken again.
            if (isNew)
                TxtControle.setText(NextLedgerControlCode());
            const StoredEntry before = isNew ? StoredEntry{} : ReadStoredEntry();
            // Only a debit carries notes: the card's debit is what the notes
            // owe. An entry altered to a credit, or to a debit without notes,
            // takes its unpaid notes away with it.
            const bool withNotes = GeneratesNotes && DebitHistory(TxtHistorico.text());
            writingNotes = true;
            bool notesChanged = withNotes && (notesStand ? NotesFollowEntry() : SaveNotes(plan, fromWindow));
            writingNotes = false;
            FillLedgerEntryFields(isNew);
            // The entry keeps only as many notes as its count: the stored
            // notes past it go, the instalment window having named them when
            // the entry's notes had been deleted before.
            if (!withNotes) {
                notesChanged = core::AppDatabase.execute("DELETE FROM Nota WHERE CodigoL = ?", {TxtControle.text()}) > 0
                               || notesChanged;
            } else if (!notesStand) {
                for (const InstalmentRow& row : plan.deleted)
                    notesChanged = core::AppDatabase.execute("DELETE FROM Nota WHERE Codigo = ? AND CodigoL = ?",
                                                             {row.storedCode, TxtControle.text()})
                                       > 0
                                   || notesChanged;
            }
            // The interest follows the notes in the same write: at once for
            // an altered entry's customers when its notes changed, and for a
            // note written already overdue as the morning's upkeep would
            // charge it, so that paid today the interest up to the payment is
            // charged with it. Notes left as they stood keep their interest.
            if (before.hadNotes && notesChanged)
                ReadjustInterest(before.customer, before.customerName);
            if (before.hadNotes ? notesChanged && TxtCliente.text() != before.customer
                                : withNotes && OverdueNoteWritten())
                ReadjustInterest(TxtCliente.text(), TxtDescCliente.text());
            transaction->commit();
            transaction.reset();
            return true;
        } catch (const db::Error& error) {
            // Undone with the transaction: a note added by this attempt is gone.
            NoteCode = firstNote;
            if (error.number() == db::err::RecordDeleted) {
                core::ShowDatabaseError(error);
                return false;
            }
            // Only a new entry's own code can be found taken; the next
            // attempt takes the series' next. An altered entry keeps its code.
            if (isNew && !writingNotes && error.number() == db::err::DuplicateKey
                && ++duplicates < SilentDuplicateTries)
                continue;
            // The shop's day refusing the write stands whatever the retry:
            // it is said in its own words, with nothing to try again.
            if (!core::RetryCanMend(error)) {
                core::ShowDatabaseError(error);
                writeFailed_ = true;
                return false;
            }
            const char* failure = writingNotes ? "Atenção!!! Ocorreu um erro na gravação da conta a receber."
                                               : "Atenção!!! Ocorreu algum problema na gravação deste lançamento.";
            if (core::ShowMessage(52, std::string(failure) + "\r\r" + error.what() + "\r\rDeseja tentar novamente?")
                != ui::mb::Yes) {
                writeFailed_ = true;
                return false;
            }
        }
    }
}

void FrmLancCliente::ShowLedgerEntry()
{
    // What the clerk sees is what the save compares with and writes from.
    shownEntry_.read(core::AppDatabase, EntryQuery, {TxtControle.text()}, EntryShownColumns);
    if (shownEntry_.empty())
        return;
    shownCode_ = TxtControle.text();
    const auto entry = [this](const char* column) -> const rt::Value& { return shownEntry_.value(column); };
    TxtCliente.setText(rt::PadCode(entry("Cliente"), 6));
    {
        // The name as the entry holds it, not completed to a register's.
        const std::int16_t completion = std::exchange(NameCompletionState, 1);
        TxtDescCliente.setText(entry("DescCliente").toText());
        NameCompletionState = completion;
    }
    TxtData.setText(DateText(entry("Processamento")));
    TxtAutoriza.setText(rt::PadCode(entry("Responsavel"), 3));
    LblDescAutoriza.setCaption(entry("DescResponsavel").toText());
    TxtHistorico.setText(rt::PadCode(entry("Historico"), 3));
    LblDescHistorico.setCaption(entry("DescHistorico").toText());
    TxtValor.setText(entry("Valor").isNull() ? std::string() : rt::Format(entry("Valor"), "##,##0.00"));
    TxtObservacao.setText(entry("Observacoes").toText());

    codes_.fill(0);
    values_.fill(rt::Currency());
    dues_.fill(std::string());
    shownNotes_.read(core::AppDatabase, EntryNotesQuery, {TxtControle.text()}, NoteStateColumns);
    const std::size_t notes = shownNotes_.rows();
    int count = static_cast<int>(notes);
    bool paid = false;
    std::vector<rt::Date> dues;
    for (std::size_t r = 0; r < notes; ++r) {
        const auto note = [&](const char* column) -> const rt::Value& { return shownNotes_.value(column, r); };
        const rt::Value& due = note("Vencimento");
        if (r == 0) {
            NoteCode = rt::PadCode(note("Codigo"), 6);
            TxtVencimento.setText(DateText(due));
        }
        const std::int64_t i = note("NParcela").toInt();
        if (i >= 1 && i <= 12) {
            codes_[static_cast<std::size_t>(i - 1)] = static_cast<std::int32_t>(note("Codigo").toInt());
            dues_[static_cast<std::size_t>(i - 1)] = due.isNull() ? std::string() : rt::Format(due, "dd/mm/yyyy");
            values_[static_cast<std::size_t>(i - 1)] = note("Valor").toCurrency();
        }
        if (due.toDate())
            dues.push_back(due.toDate()->date());
        const rt::Value& payment = note("ValorPago");
        if (payment.isNumeric() || (payment.isText() && rt::IsNumeric(payment.toText())))
            paid = true;
    }
    GeneratesNotes = count > 0;
    if (count == 0) {
        NoteCode.clear();
        TxtVencimento.setText(EmptyDate);
        count = 1;
        CmdAlterar.setEnabled(true);
        CmdExcluir.setEnabled(true);
    } else if (paid) {
        core::ShowMessage(16, "Atenção!!! Alguma conta a receber referente a este lançamento já foi total ou "
                              "parcialmente paga, impossibilitando quaisquer modificação neste lançamento.");
        CmdAlterar.setEnabled(false);
        CmdExcluir.setEnabled(false);
        CmdLimpar.setFocus();
    } else {
        CmdAlterar.setEnabled(true);
        CmdExcluir.setEnabled(true);
    }
    TxtParcela.setText(rt::PadCode(rt::Value(count), 2));
    TxtParcela.setEnabled(GeneratesNotes);
    TxtVencimento.setEnabled(GeneratesNotes);
    CmdVencimento.setEnabled(GeneratesNotes);
    const bool several = GeneratesNotes && count > 1 && dues.size() > 1;
    LblQtdParcelas.setVisible(several);
    TxtQtdParcelas.setVisible(several);
    if (several)
        TxtQtdParcelas.setText(rt::PadCode(rt::Value(static_cast<long long>(dues[0].daysUntil(dues[1]))), 2));
    CmdGravar.setEnabled(false);

    // The boxes as shown: an alteration writes the columns whose boxes the
    // clerk changed, and the instalment window offers the notes as stored
    // while their amount, count and dates are as shown.
    for (const auto& [key, text] : ScreenTexts())
        shownEntry_.keepText(key, text);
}

std::vector<std::pair<std::string, std::string>> FrmLancCliente::ScreenTexts() const
{
    return {
        {"Cliente", TxtCliente.text()},
        {"Responsavel", TxtAutoriza.text()},
        {"Historico", TxtHistorico.text()},
        {"Processamento", TxtData.text()},
        {"Parcelas", TxtParcela.text()},
        {"Valor", TxtValor.text()},
        {"Observacoes", TxtObservacao.text()},
        {FirstDueKey, TxtVencimento.text()},
        {IntervalKey, TxtQtdParcelas.text()},
    };
}

void FrmLancCliente::DebitQuestion(const std::string& type)
{
    if (type != "D") {
        GeneratesNotes = false;
    } else if (!CmdGravar.enabled()) {
        // A stored entry given back a debit history keeps the notes it has.
        GeneratesNotes = !NoteCode.empty();
    } else {
        ui::DoEvents();
        core::Beep();
        GeneratesNotes = core::ShowMessage(36, "Deseja gerar contas a receber para este lançamento?") == ui::mb::Yes;
    }
    TxtParcela.setEnabled(GeneratesNotes);
    TxtVencimento.setEnabled(GeneratesNotes);
    CmdVencimento.setEnabled(GeneratesNotes);
    // Asked as the history box is left for the count or the due date, a No
    // must not leave the focus in a box it has just disabled.
    if (!GeneratesNotes && (TxtParcela.hasFocus() || TxtVencimento.hasFocus() || CmdVencimento.hasFocus()))
        TxtValor.setFocus();
}

void FrmLancCliente::Command(bool isNew)
{
    if (!(isNew ? CmdGravar : CmdAlterar).enabled())
        return;
    ui::DoEvents();
    if (!core::OperationAllowed(isNew ? core::InsertPermission : core::AlterPermission)) {
        ClearLedgerEntryAndFocus();
        return;
    }
    if (!ValidateLedgerEntry())
        return;
    writeFailed_ = false;
    if (!SaveLedgerEntry(isNew)) {
        // A write the database failed leaves the screen, the focus
        // included, as the press found it, for the same press to store it.
        if (!writeFailed_)
            TxtCliente.setFocus();
        return;
    }
    // Stored: a failure to read the next code is no failure of the entry,
    // which typed again would be charged twice.
    core::ShowAfterStoredWrite([this] { ClearLedgerEntryAndFocus(); });
}

void FrmLancCliente::DeleteEntry()
{
    if (!CmdExcluir.enabled())
        return;
    ui::DoEvents();
    // No to the question decides nothing: the entry stays shown, with what
    // the clerk typed over it.
    if (!core::OperationAllowed(core::DeletePermission)
        || core::ShowMessage(36, "Elimina o registro atual?") != ui::mb::Yes)
        return;
    bool stored = false;
    try {
        // The entry and its notes go together or not at all, and never
        // once a settlement has reached one of the notes.
        std::optional<db::Transaction> transaction(std::in_place, core::AppDatabase);
        if (SettledNoteReached()) {
            transaction.reset();   // no lock held while the message is shown
            RefuseSettledNote(false);
            ClearLedgerEntryAndFocus();
            return;
        }
        // The clerk deletes the entry as shown; one changed elsewhere
        // since is looked at again first.
        if (StoredNow() == core::ShownState::Now::Changed) {
            transaction.reset();
            core::SayEntryChangedElsewhere();
            ClearLedgerEntryAndFocus();
            return;
        }
        const StoredEntry before = ReadStoredEntry();
        core::AppDatabase.execute("DELETE FROM Nota WHERE CodigoL = ?", {TxtControle.text()});
        // An entry another workstation deleted since it was shown is
        // reported, not passed over in silence.
        if (core::AppDatabase.execute("DELETE FROM LancCliente WHERE Codigo = ?", {TxtControle.text()}) == 0)
            throw db::Error(db::err::RecordDeleted, core::DatabaseErrorText(db::err::RecordDeleted));
        if (before.hadNotes)
            ReadjustInterest(before.customer, before.customerName);
        transaction->commit();
        transaction.reset();
        stored = true;
    } catch (const db::Error& error) {
        core::ReportDatabaseFailure(error);
        // Deleted meanwhile elsewhere: nothing left here to delete.
        // Any other failure deleted nothing: the entry stays shown for
        // Excluir to be pressed again.
        if (error.number() != db::err::RecordDeleted)
            return;
    }
    if (stored)
        core::ShowAfterStoredWrite([this] { ClearLedgerEntryAndFocus(); });
    else
        ClearLedgerEntryAndFocus();
}

void FrmLancCliente::giveBackRefused(core::PassingClick& pass)
{
    const std::int16_t completion = std::exchange(NameCompletionState, 1);
    pass.refused();
    NameCompletionState = completion;
    if (!shownCode_.empty())
        keptThroughCode_.givenBack();
}

bool FrmLancCliente::customerHeld() const
{
    return core::HoldsShown(shownEntry_, "Cliente", rt::PadCode(rt::Value(TxtCliente.text()), 6), 6);
}

bool FrmLancCliente::nameHeld() const
{
    return core::HoldsShown(shownEntry_, "DescCliente", TxtDescCliente.text());
}

bool FrmLancCliente::CustomerFound(const std::string& code)
{
    const auto name = Lookup("SELECT Nome FROM Clientes WHERE Codigo = ?", code);
    if (!name)
        return false;
    TxtCliente.setText(code);
    TxtDescCliente.setText(*name);
    return true;
}

void FrmLancCliente::WireCustomer()
{
    completion_ = std::make_unique<core::NameCompletion>(TxtDescCliente, NameCompletionState, "Clientes", "Nome", 40);
    TxtDescCliente.KeyDown += [this](int& keyCode, int) {
        NameCompletionState = (keyCode == ui::Key::Delete || keyCode == ui::Key::Back) ? 1 : 0;
    };
    TxtCliente.GotFocus = [this] {
        customerPass_.entered();
        core::PaintFocused(TxtCliente);
    };
    TxtCliente.Change = [this] {
        if (TxtCliente.text().empty())
            TxtDescCliente.setText("");
    };
    auto registerCustomer = [this] {
        core::SelectedCustomerCode.clear();
        core::OpenWindow("FrmCliente");
        core::ReportingFailures([this] {
            if (!core::SelectedCustomerCode.empty()
                && CustomerFound(rt::PadCode(rt::Value(core::SelectedCustomerCode), 6)))
                TxtAutoriza.setFocus();
        });
        core::SelectedCustomerCode.clear();
    };
    TxtCliente.KeyPress = [this, registerCustomer](int& key) {
        if (key == ui::Key::Enter) {
            key = 0;
            if (TxtCliente.text().empty()) {
                TxtDescCliente.setFocus();
                return;
            }
            // A read that fails is said in the database's words and the
            // code stays for the same Enter once the file is free.
            const std::string code = rt::PadCode(rt::Value(TxtCliente.text()), 6);
            bool found = false;
            if (!core::ReportingFailures([&] { found = CustomerFound(code); }))
                return;
            if (found || customerHeld()) {
                TxtCliente.setText(code);
                TxtAutoriza.setFocus();
                return;
            }
            const int answer = core::ShowMessage(36, "Atenção!!! Este cliente não está cadastrado. Deseja cadastrar?");
            if (answer != ui::mb::Yes) {
                // Refused: the box shows again what it showed as it was
                // entered, for the clerk to mend.
                giveBackRefused(customerPass_);
                TxtCliente.setFocus();
                return;
            }
            TxtCliente.setText("");
            registerCustomer();
        } else if (!IsDigit(key) && key != ui::Key::Back) {
            key = 0;
        }
    };
    TxtCliente.LostFocus = [this] {
        RestoreColours(TxtCliente);
        if (TxtCliente.text().empty())
            return;
        // A customer whose read fails is said as such, never taken for one
        // not registered; the box keeps the focus for another try.
        bool found = false;
        try {
            found = CustomerFound(rt::PadCode(rt::Value(TxtCliente.text()), 6));
        } catch (const db::Error& error) {
            core::ReportDatabaseFailure(error);
            TxtCliente.setFocus();
            return;
        }
        if (!found && !customerHeld()) {
            core::ShowMessage(16, "Atenção!!! Este cliente não está cadastrado.");
            giveBackRefused(customerPass_);
            TxtCliente.setFocus();
        }
    };
    TxtDescCliente.GotFocus = [this] {
        if (TxtControle.text().empty()) {
            TxtControle.setFocus();
            return;
        }
        namePass_.entered();
        core::PaintFocused(TxtDescCliente);
    };
    TxtDescCliente.Change = [this] { completion_->complete(); };
    TxtDescCliente.KeyPress = [this, registerCustomer](int& key) {
        if (key >= 'a' && key <= 'z')
            key = std::toupper(key);
        if (key == ui::Key::Space && TxtDescCliente.text().empty()) {
            key = 0;
        } else if (key == ui::Key::Enter) {
            key = 0;
            if (TxtDescCliente.text().empty()) {
                core::SelectedCustomerCode.clear();
                core::OpenWindow("PesquisaCliente");
                core::ReportingFailures([this] {
                    if (!core::SelectedCustomerCode.empty()
                        && CustomerFound(rt::PadCode(rt::Value(core::SelectedCustomerCode), 6)))
                        TxtAutoriza.setFocus();
                });
                core::SelectedCustomerCode.clear();
                return;
            }
            // The name the entry shown holds is its own customer's, never
            // another customer's found under the same name.
            std::optional<std::string> code;
            if (!nameHeld()
                && !core::ReportingFailures(
                    [&] { code = Lookup("SELECT Codigo FROM Clientes WHERE Nome = ?", TxtDescCliente.text()); }))
                return;
            if (code || nameHeld()) {
                TxtCliente.setText(rt::PadCode(code ? rt::Value(*code) : shownEntry_.value("Cliente"), 6));
                TxtAutoriza.setFocus();
                return;
            }
            if (core::ShowMessage(36, "Atenção!!! Este cliente não está cadastrado. Deseja cadastrar?") == ui::mb::Yes) {
                TxtCliente.setText("");
                registerCustomer();
            } else {
                giveBackRefused(namePass_);
                TxtDescCliente.setFocus();
            }
        }
    };
    TxtDescCliente.LostFocus = [this] {
        RestoreColours(TxtDescCliente);
        if (TxtDescCliente.text().empty())
            return;
        std::optional<std::string> code;
        if (!nameHeld()
            && !core::ReportingFailures(
                [&] { code = Lookup("SELECT Codigo FROM Clientes WHERE Nome = ?", TxtDescCliente.text()); })) {
            TxtDescCliente.setFocus();
            return;
        }
        if (!code && !nameHeld()) {
            core::ShowMessage(16, "Atenção!!! Nenhum cliente foi encontrado com este nome.");
            giveBackRefused(namePass_);
            TxtDescCliente.setFocus();
            return;
        }
        TxtCliente.setText(rt::PadCode(code ? rt::Value(*code) : shownEntry_.value("Cliente"), 6));
    };
    CmdCliente.Click = [this] {
        core::SelectedCustomerCode.clear();
        core::OpenWindow("PesquisaCliente");
        bool found = false;
        if (!core::SelectedCustomerCode.empty())
            core::ReportingFailures(
                [&] { found = CustomerFound(rt::PadCode(rt::Value(core::SelectedCustomerCode), 6)); });
        if (found)
            TxtAutoriza.setFocus();
        else
            TxtCliente.setFocus();
        core::SelectedCustomerCode.clear();
    };
}

void FrmLancCliente::WireCode(bool history)
{
    ui::TextBox& box = history ? TxtHistorico : TxtAutoriza;
    ui::Label& description = history ? LblDescHistorico : LblDescAutoriza;
    const char* describe = history ? "SELECT Descricao FROM Historico WHERE Codigo = ?"
                                   : "SELECT Nome FROM Autorizacao WHERE Codigo = ?";
    const std::string notRegistered = history ? "Atenção!!! Este historico não está cadastrado."
                                              : "Atenção!!! Este autorizador não está cadastrado.";
    auto next = [this, history] {
        if (history)
            TxtData.setFocus();
        else
            TxtHistorico.setFocus();
    };
    // A history code found decides whether the entry creates its note.
    auto accepted = [this, history](const std::string& code) {
        if (history)
            DebitQuestion(rt::Trim(
                core::AppDatabase.scalar("SELECT Tipo FROM Historico WHERE Codigo = ?", {code}).toText()));
    };
    auto handOver = [history]() -> std::string& {
        return history ? core::SelectedHistoryCode : core::SelectedAuthoriserCode;
    };
    auto pick = [this, &box, &description, describe, next, accepted, handOver](const char* window, bool fromButton) {
        handOver().clear();
        core::OpenWindow(window);
        if (handOver().empty()) {
            box.setFocus();
            return;
        }
        const std::string code = rt::PadCode(rt::Value(handOver()), 3);
        bool shown = false;
        core::ReportingFailures([&] {
            if (const auto text = Lookup(describe, code)) {
                box.setText(code);
                description.setCaption(*text);
                if (fromButton)
                    accepted(code);
                shown = true;
            }
        });
        if (shown)
            next();
        else
            box.setFocus();
        handOver().clear();
    };

    core::PassingClick& pass = history ? historyPass_ : responsiblePass_;
    // The code the entry shown holds stands, its register row deleted or not.
    auto held = [this, &box, history] {
        return core::HoldsShown(shownEntry_, history ? "Historico" : "Responsavel", box.text(), 3);
    };
    box.GotFocus = [this, &box, &pass, history] {
        ui::TextBox& due = history ? TxtAutoriza : TxtCliente;
        if (due.text().empty()) {
            due.setFocus();
            return;
        }
        pass.entered();
        core::PaintFocused(box);
    };
    box.Change = [&box, &description] {
        if (!box.text().empty() && !rt::IsNumeric(box.text()))
            box.setText("");
        if (box.text().empty())
            description.setCaption("");
    };
    box.KeyPress = [this, &box, &description, &pass, describe, history, next, pick, held](int& key) {
        if (key == ui::Key::Space && box.text().empty()) {
            key = 0;
            return;
        }
        if (key != ui::Key::Enter) {
            if (!history && !IsDigit(key) && key != ui::Key::Back)
                key = 0;
            return;
        }
        key = 0;
        if (box.text().empty()) {
            pick(history ? "PesquisaHistorico" : "PesquisaAutorizador", false);
            return;
        }
        box.setText(rt::PadCode(rt::Value(box.text()), 3));
        // A read that fails is said, the code kept for the same Enter.
        std::optional<std::string> text;
        if (!core::ReportingFailures([&] { text = Lookup(describe, box.text()); }))
            return;
        if (text || held()) {
            if (text)
                description.setCaption(*text);
            next();
            return;
        }
        const int answer = core::ShowMessage(
            36, history ? "Atenção!!! Este historico não está cadastrado. Deseja cadastrar?"
                        : "Atenção!!! Este autorizador não está cadastrado. Deseja cadastrar?");
        if (answer != ui::mb::Yes) {
            giveBackRefused(pass);
            box.setFocus();
            return;
        }
        box.setText("");
        pick(history ? "FrmHistorico" : "FrmAutorizadores", false);
    };
    box.LostFocus = [this, &box, &description, &pass, describe, notRegistered, accepted, held] {
        RestoreColours(box);
        if (box.text().empty())
            return;
        box.setText(rt::PadCode(rt::Value(box.text()), 3));
        std::optional<std::string> text;
        if (!core::ReportingFailures([&] { text = Lookup(describe, box.text()); })) {
            box.setFocus();
            return;
        }
        if (!text && held())
            return;
        if (!text) {
            core::ShowMessage(16, notRegistered);
            giveBackRefused(pass);
            box.setFocus();
            return;
        }
        description.setCaption(*text);
        if (!core::ReportingFailures([&] { accepted(box.text()); }))
            box.setFocus();
    };
    (history ? CmdHistorico : CmdAutoriza).Click = [this, history, pick] {
        ui::TextBox& due = history ? TxtAutoriza : TxtCliente;
        if (due.text().empty()) {
            due.setFocus();
            return;
        }
        pick(history ? "PesquisaHistorico" : "PesquisaAutorizador", true);
    };
}

void FrmLancCliente::WireDates()
{
    auto afterDate = [this] {
        if (TxtParcela.enabled())
            TxtParcela.setFocus();
        else if (TxtVencimento.enabled())
            TxtVencimento.setFocus();
        else
            TxtValor.setFocus();
    };
    auto afterDue = [this] {
        if (TxtQtdParcelas.visible())
            TxtQtdParcelas.setFocus();
        else
            TxtValor.setFocus();
    };
    TxtData.GotFocus = [this] {
        if (TxtHistorico.text().empty()) {
            TxtHistorico.setFocus();
            return;
        }
        core::PaintFocused(TxtData);
    };
    TxtVencimento.GotFocus = [this] {
        if (TxtParcela.enabled() && TxtParcela.text().empty()) {
            TxtParcela.setFocus();
            return;
        }
        if (TxtData.text() == EmptyDate) {
            TxtData.setFocus();
            return;
        }
        core::PaintFocused(TxtVencimento);
    };
    for (ui::MaskEdBox* box : {&TxtData, &TxtVencimento}) {
        const bool entryDate = box == &TxtData;
        box->KeyPress = [box, afterDate, afterDue, entryDate](int& key) {
            if (key != ui::Key::Enter)
                return;
            key = 0;
            if (box->text() == EmptyDate)
                box->setText(Today());
            entryDate ? afterDate() : afterDue();
        };
        box->KeyDown = [box, afterDate, afterDue, entryDate](int& keyCode, int) {
            if (keyCode == ui::Key::F2 && !core::SelectedCalendarDate.empty()) {
                box->setText(core::SelectedCalendarDate);
                entryDate ? afterDate() : afterDue();
            }
        };
        box->LostFocus = [this, box] {
            RestoreColours(*box);
            if (CheckDate(*box) && box == &TxtVencimento)
                RefuseDueLongBefore();
        };
    }
    CmdData.Click = [this, afterDate] {
        if (TxtHistorico.text().empty()) {
            TxtHistorico.setFocus();
            return;
        }
        core::SelectedCalendarDate.clear();
        core::OpenWindow("FrmCalen");
        if (core::SelectedCalendarDate.empty()) {
            TxtData.setFocus();
            return;
        }
        TxtData.setText(core::SelectedCalendarDate);
        afterDate();
    };
    CmdVencimento.Click = [this, afterDue] {
        if (TxtData.text() == EmptyDate) {
            TxtData.setFocus();
            return;
        }
        core::SelectedCalendarDate.clear();
        core::OpenWindow("FrmCalen");
        if (core::SelectedCalendarDate.empty()) {
            TxtVencimento.setFocus();
            return;
        }
        TxtVencimento.setText(core::SelectedCalendarDate);
        afterDue();
    };
}

bool FrmLancCliente::RefuseDueLongBefore()
{
    return core::RefuseDueLongBefore(TxtVencimento, core::TypedShopDate(TxtData.text()));
}

void FrmLancCliente::WireAmounts()
{
    const char* outOfRange = "Por favor, digite um valor maior que '0' e menor ou igual a '12'.";
    TxtParcela.GotFocus = [this] {
        if (TxtData.text() == EmptyDate) {
            TxtData.setFocus();
            return;
        }
        countPass_.entered();
        core::PaintFocused(TxtParcela);
    };
    TxtParcela.KeyPress = [this, outOfRange](int& key) {
        if (key != ui::Key::Enter) {
            if (!IsDigit(key) && key != ui::Key::Back)
                key = 0;
            return;
        }
        key = 0;
        if (TxtParcela.text().empty())
            return;
        TxtParcela.setText(rt::PadCode(rt::Value(TxtParcela.text()), 2));
        const std::string count = TxtParcela.text();
        if (count == "01") {
            (TxtVencimento.enabled() ? static_cast<ui::Control&>(TxtVencimento) : TxtValor).setFocus();
        } else if (count >= "02" && count <= "12") {
            LblQtdParcelas.setVisible(true);
            TxtQtdParcelas.setVisible(true);
            (TxtVencimento.enabled() ? static_cast<ui::Control&>(TxtVencimento) : TxtValor).setFocus();
        } else if (count != "00") {
            core::Beep();
            core::ShowMessage(64, outOfRange);
            giveBackRefused(countPass_);
        }
    };
    TxtParcela.LostFocus = [this, outOfRange] {
        RestoreColours(TxtParcela);
        if (TxtParcela.text().empty())
            return;
        TxtParcela.setText(rt::PadCode(rt::Value(TxtParcela.text()), 2));
        const std::string count = TxtParcela.text();
        if (count < "01" || count > "12") {
            core::Beep();
            core::ShowMessage(64, outOfRange);
            giveBackRefused(countPass_);
            TxtParcela.setFocus();
        }
    };
    TxtQtdParcelas.Change = [this] {
        if (!TxtQtdParcelas.text().empty() && !rt::IsNumeric(TxtQtdParcelas.text()))
            TxtQtdParcelas.setText("");
    };
    TxtQtdParcelas.KeyPress = [this](int& key) {
        if (key == '.')
            key = ',';
        if (key != ui::Key::Enter)
            return;
        key = 0;
        if (TxtQtdParcelas.text().empty())
            TxtValor.setText("00");
        else
            TxtQtdParcelas.setText(rt::PadCode(rt::Value(TxtQtdParcelas.text()), 2));
        TxtValor.setFocus();
    };
    TxtQtdParcelas.LostFocus = [this] {
        if (!TxtQtdParcelas.text().empty())
            TxtQtdParcelas.setText(rt::PadCode(rt::Value(TxtQtdParcelas.text()), 2));
    };

    TxtValor.GotFocus = [this] {
        if (TxtCliente.text().empty()) {
            TxtCliente.setFocus();
            return;
        }
        core::PaintFocused(TxtValor);
    };
    TxtValor.Change = [this] {
        const std::string& t = TxtValor.text();
        if (!t.empty() && t != "," && !rt::IsNumeric(t) && !rt::IsNumeric(t + "0"))
            TxtValor.setText("");
    };
    TxtValor.KeyPress = [this](int& key) {
        if (key == ui::Key::Enter) {
            key = 0;
            if (!TxtValor.text().empty())
                TxtObservacao.setFocus();
            return;
        }
        if (IsDigit(key) || key == ui::Key::Back)
            return;
        if (key == '.' || key == ',') {
            const std::string& text = TxtValor.text();
            const std::string selected = TxtValor.selText();
            key = std::count(text.begin(), text.end(), ',') > std::count(selected.begin(), selected.end(), ',') ? 0
                                                                                                                   : ',';
            return;
        }
        key = 0;
    };
    TxtValor.LostFocus = [this] {
        RestoreColours(TxtValor);
        const rt::Value amount = core::TextToCurrencyOr(TxtValor.text(), rt::Null{});
        if (core::LeaveMoneyBox(TxtValor, core::ZeroOrMore) == core::MoneyVerdict::Kept)
            TxtValor.setText(rt::Format(amount, "##,##0.00"));
    };

    TxtObservacao.GotFocus = [this] {
        if (TxtAutoriza.text().empty()) {
            TxtAutoriza.setFocus();
            return;
        }
        core::PaintFocused(TxtObservacao);
    };
    TxtObservacao.LostFocus = [this] { RestoreColours(TxtObservacao); };
    TxtObservacao.Change = [this] { core::ProperCaseAtEnd(TxtObservacao); };
    TxtObservacao.KeyPress = [this](int& key) {
        if (key == ui::Key::Space && TxtObservacao.text().empty()) {
            key = 0;
        } else if (key == ui::Key::Enter) {
            key = 0;
            if (CmdGravar.enabled())
                CmdGravar.setFocus();
            else if (CmdAlterar.enabled())
                CmdAlterar.setFocus();
            else
                CmdLimpar.setFocus();
        }
    };
}

}  // namespace customers
