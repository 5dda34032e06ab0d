/*
 * Runs the settlement of a customer's notes in two phases on one form. First, notes picked in
 * PesquisaNota are handed to PesquisaNotaSelecionada and their total is shown in LblValor;
 * CmdEfetuarBaixa then locks that part and opens the payment controls. Ticks, amounts and discount
 * feed RecalcSettlementTotals, and Settle checks the screen again before copying it into
 * SettlementEntries for SettlementRun. ClearSettlement leads back to the first phase. Lookup
 * windows hand their choices back through strings in core, which are emptied once used or before a
 * lookup opens.
 */
#include "customers/FrmBaixaNota.h"

#include "core/Conversions.h"
#include "core/DatabaseErrors.h"
#include "core/EntryBoxes.h"
#include "core/Globals.h"
#include "core/MoneyBox.h"
#include "core/ShortcutKeys.h"
#include "core/SystemDatabase.h"
#include "core/WindowRegistry.h"
#include "customers/DateEntry.h"
#include "customers/NoteLine.h"
#include "customers/PesquisaNota.h"
#include "customers/PesquisaNotaSelecionada.h"
#include "customers/SettlementRun.h"
#include "customers/SettlementTotals.h"
#include "platform/db/Error.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Text.h"
#include "platform/ui/Instance.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Services.h"

namespace customers {

namespace {

// NoAmount compares with the literal "0,00", so the two have to agree on how zero is written.
constexpr const char* AmountFormat = "##,##0.00";
// This is TxtData with no digit typed, given the mask and the prompt character set in the
// constructor. Change either and this text must follow, or the empty-date checks stop matching.
constexpr const char* EmptyDate = "__/__/____";

const bool registered = core::RegisterWindow("FrmBaixaNota", [] { ui::form<FrmBaixaNota>().show(ui::Modal); });

// The test is on the text, not on its value: "" and "0,00" match but "0" does not, so it depends
// on amounts being written in AmountFormat.
bool NoAmount(const std::string& caption)
{
    return caption.empty() || caption == "0,00";
}

bool IsDigit(int key)
{
    return key >= '0' && key <= '9';
}

// Text typed so far into an amount box: a number, possibly ending in its comma.
bool AmountBeingTyped(const std::string& text)
{
    // The added zero lets "12," be judged as "12,0". Without these allowances the Change handler
    // could wipe an amount at the moment its comma is typed.
    return text.empty() || text == "," || rt::IsNumeric(text) || rt::IsNumeric(text + "0");
}

void RestoreColours(ui::TextBox& box)
{
    box.setForeColor(ui::colors::WindowText);
    box.setBackColor(ui::colors::WindowBackground);
}

// The description of a registered history code or the name of an authoriser.
std::optional<std::string> Describe(bool history, const std::string& code)
{
    const std::string sql = history ? "SELECT Descricao FROM Historico WHERE Codigo = ?"
                                    : "SELECT Nome FROM Autorizacao WHERE Codigo = ?";
    db::Recordset row = core::AppDatabase.openQuery(sql, {code});
    // No row gives nullopt and not an empty string, so TakeCode can tell an unknown code from a
    // registered one with an empty description.
    if (row.eof())
        return std::nullopt;
    std::string text = row.field(history ? "Descricao" : "Nome").toText();
    row.close();
    return text;
}

bool IsCreditHistory(const std::string& code)
{
    // Blanks around the letter are ignored, and a null Tipo counts as not credit.
    const rt::Value type = core::AppDatabase.scalar("SELECT Tipo FROM Historico WHERE Codigo = ?", {code});
    return !type.isNull() && rt::Trim(type.toText()) == "C";
}

}  // namespace

// Places the controls, puts the form in its selection phase and wires the handlers. The handlers
// capture this or references to member controls, so they are valid only as long as the form
// itself.
FrmBaixaNota::FrmBaixaNota() : ui::Form("FrmBaixaNota")
{
    setCaption("Baixa de Notas");
    setClientSize(9960, 7020);
    setKeyPreview(true);
    setHintLabel(&Mensagem);
    setHint("Tela para baixa de notas.");

    LblCliente.setCaption("Cliente......:");
    LblCliente.move(120, 180, 1100, 240);
    TxtCliente.move(1260, 150, 780, 300);
    CmdCliente.move(2070, 150, 330, 300);
    CmdCliente.setPicture("consulta.bmp");
    CmdCliente.setHint("Abre uma janela de consulta de clientes cadastrados.");
    TxtDescCliente.move(2430, 150, 5000, 300);
    LblSelecionaNota.setCaption("&Selecionar nota p/ baixa.....:");
    LblSelecionaNota.move(120, 600, 2600, 240);
    CmdSelecionaNota.move(2760, 560, 330, 300);
    CmdSelecionaNota.setPicture("nota.bmp");
    CmdSelecionaNota.setHint("Abre uma janela para seleção de notas.");
    LblRetiraNota.setCaption("&Retirar nota da baixa..:");
    LblRetiraNota.move(3600, 600, 2100, 240);
    CmdRetiraNota.move(5760, 560, 330, 300);
    CmdRetiraNota.setPicture("nota.bmp");
    CmdRetiraNota.setHint("Abre uma janela de consulta de notas selecionadas.");
    LblValorTotalNota.setCaption("Valor total das notas selecionadas para baixa..:");
    LblValorTotalNota.move(120, 1020, 4000, 240);
    for (ui::Label* total : {&LblValor, &LblValorTotal, &LblValorBaixado, &LblSaldo}) {
        total->setBorderStyle(1);
        total->setAlignment(ui::Alignment::Right);
        total->setFontName("Courier New");
    }
    LblValor.move(4200, 990, 1500, 300);
    ChkRetirarJuros.setCaption("Retirar Juros");
    ChkRetirarJuros.move(5880, 1000, 1500, 270);
    // ApplySelectedTotal shows this box when the selected notes carry interest. Settle also reads
    // its visibility, as interestShown, so showing or hiding it is more than layout.
    ChkRetirarJuros.setVisible(false);
    ChkRetirarJuros.setHint("Retira os juros calculado pelo sistema por atraso de pagamento das notas.");
    CmdEfetuarBaixa.setCaption("Efetuar Baixa");
    CmdEfetuarBaixa.move(120, 1420, 1600, 360);
    LblSelecionaPagamento.setCaption("Selecione a(s) forma(s) de pagamento da(s) nota(s).:");
    LblSelecionaPagamento.move(120, 1960, 4200, 240);
    GrpPagamento.move(4400, 1880, 1600, 1200);
    ChkDinheiro.setCaption("Dinheiro");
    ChkDinheiro.move(120, 60, 1300, 250);
    ChkCheque.setCaption("Cheque");
    ChkCheque.move(120, 330, 1300, 250);
    ChkCartao.setCaption("Cartão");
    ChkCartao.move(120, 600, 1300, 250);
    ChkOutros.setCaption("Outros");
    ChkOutros.move(120, 870, 1300, 250);
    LblDesconto.setCaption("Desconto..:");
    LblDesconto.move(120, 3240, 1000, 240);
    GrpDesconto.move(1200, 3180, 1300, 360);
    OptR1.setCaption("R$");
    OptR1.move(60, 60, 550, 250);
    OptP1.setCaption("%");
    OptP1.move(660, 60, 550, 250);
    TxtDesconto.move(2600, 3210, 1200, 300);
    TxtDesconto.setMaxLength(9);
    TxtDesconto.setAlignment(ui::Alignment::Right);
    const struct {
        ui::Label* label;
        ui::TextBox* box;
        const char* caption;
    } amounts[] = {{&LblDinheiro, &TxtDinheiro, "Dinheiro..:"},
                   {&LblCheque, &TxtCheque, "Cheque....:"},
                   {&LblCartao, &TxtCartao, "Cartão....:"},
                   {&LblOutros, &TxtOutros, "Outros....:"}};
    // Each row moves top down by 360, so after four rows it stands at 3660 + 4 * 360 = 5100, which
    // is where the history row is placed.
    int top = 3660;
    for (const auto& a : amounts) {
        a.label->setCaption(a.caption);
        a.label->move(120, top + 30, 1000, 240);
        a.box->move(1200, top, 1300, 300);
        a.box->setMaxLength(10);
        a.box->setAlignment(ui::Alignment::Right);
        // SetPaymentPanelEnabled leaves these four boxes out; PaymentFormClicked opens each one
        // with its own tick.
        a.box->setEnabled(false);
        top += 360;
    }
    LblHistorico.setCaption("Histórico.:");
    LblHistorico.move(120, top + 30, 1000, 240);
    TxtHistorico.move(1200, top, 500, 300);
    TxtHistorico.setMaxLength(3);
    TxtHistorico.setHint("Digite aqui o código do histórico ou pressione <Enter> para consultar.");
    CmdHistorico.move(1730, top, 330, 300);
    CmdHistorico.setPicture("consulta.bmp");
    CmdHistorico.setHint("Abre uma janela de consulta de históricos cadastrados.");
    LblDescHistorico.move(2100, top + 30, 3000, 240);
    // The history code belongs to the "Outros" payment alone, so its controls stay hidden until
    // that form is ticked.
    for (ui::Control* c : std::initializer_list<ui::Control*>{&LblHistorico, &TxtHistorico, &CmdHistorico,
                                                             &LblDescHistorico})
        c->setVisible(false);
    LblValorTotal2.setCaption("Total a Baixar:");
    LblValorTotal2.move(5400, 3690, 1400, 240);
    LblValorTotal.move(6840, 3660, 1500, 300);
    LblValorTotal.setHint("Informa o valor das notas selecionadas p/ baixa.");
    LblValorBaixado2.setCaption("Total Baixado.:");
    LblValorBaixado2.move(5400, 4050, 1400, 240);
    LblValorBaixado.move(6840, 4020, 1500, 300);
    LblValorBaixado.setHint("Informa o valor que já foi baixado do valor selecionado.");
    LblSaldo2.setCaption("Saldo.........:");
    LblSaldo2.move(5400, 4410, 1400, 240);
    LblSaldo.move(6840, 4380, 1500, 300);
    LblSaldo.setHint("Informa o saldo Devedor ou Credor da baixa das notas.");
    LblData.setCaption("Processamento");
    LblData.move(120, 5610, 1200, 240);
    TxtData.setMask("##/##/####");
    TxtData.setPromptChar(U'_');
    TxtData.move(1320, 5580, 1200, 300);
    CmdData.move(2550, 5580, 330, 300);
    CmdData.setPicture("calendario.bmp");
    CmdData.setHint("Abre um calendário p/ seleção ou visualização de datas.");
    LblAutoriza.setCaption("Resp. Lançam.:");
    LblAutoriza.move(3100, 5610, 1300, 240);
    TxtAutoriza.move(4440, 5580, 500, 300);
    TxtAutoriza.setMaxLength(3);
    TxtAutoriza.setHint("Digite aqui o código do autorizador ou pressione <Enter> para consultar.");
    CmdAutoriza.move(4970, 5580, 330, 300);
    CmdAutoriza.setPicture("consulta.bmp");
    CmdAutoriza.setHint("Abre uma janela de consulta de autorizadores cadastrados.");
    LblDescAutoriza.move(5340, 5610, 2500, 240);
    LblObservacao.setCaption("Observação..:");
    LblObservacao.move(120, 6030, 1200, 240);
    TxtObservacao.move(1320, 6000, 6500, 300);
    TxtObservacao.setMaxLength(60);
    TxtObservacao.setHint("Digite aqui quaisquer informações sobre o lançamento.");
    CmdBaixar.setCaption("&Baixar");
    CmdBaixar.move(8520, 150, 1320, 1200);
    CmdLimpar.setCaption("&Limpa");
    CmdLimpar.move(8520, 2700, 1320, 1200);
    CmdLimpar.setHint("Limpa os campos da tela.");
    CmdFechar.setCaption("Fecha");
    CmdFechar.move(8520, 5250, 1320, 1200);
    CmdFechar.setHint("Fecha a janela atual.");
    Mensagem.move(0, 6700, 9960, 300);
    // The settlement order as the run worked it out (by due date, then by
    // note number): a sorted list would put "1000000" before "999999".
    LstNotas.setVisible(false);
    for (int i = 0; i <= 15; ++i)
        Lne.load(i);

    // Selection phase as the window opens: every payment control off.
    for (ui::Control* c : std::initializer_list<ui::Control*>{
             &CmdEfetuarBaixa, &CmdBaixar, &LblSelecionaPagamento, &GrpPagamento, &ChkDinheiro, &ChkCheque,
             &ChkCartao, &ChkOutros, &LblDesconto, &GrpDesconto, &OptR1, &OptP1, &TxtDesconto, &LblDinheiro,
             &LblCheque, &LblCartao, &LblOutros, &LblHistorico, &TxtHistorico, &CmdHistorico, &LblDescHistorico,
             &LblValorTotal, &LblValorTotal2, &LblValorBaixado, &LblValorBaixado2, &LblSaldo, &LblSaldo2, &LblData,
             &TxtData, &CmdData, &LblAutoriza, &TxtAutoriza, &CmdAutoriza, &LblDescAutoriza, &LblObservacao,
             &TxtObservacao})
        c->setEnabled(false);

    // The callbacks must be in place before the spec is moved into customer_. ResetSelectedNotes
    // is among them because notes held for one customer must not stay selected for another.
    core::CustomerFieldsSpec spec;
    spec.focusNext = [this] { CmdSelecionaNota.setFocus(); };
    spec.onEnter = [this] { ResetSelectedNotes(); };
    customer_ = std::make_unique<core::CustomerFields>(TxtCliente, TxtDescCliente, std::move(spec));

    // The hourglass is set through ui and not on this form, so every way out of here puts the
    // default pointer back, the two failures included. Either failure also unloads the form.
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
        if (!OpenSettlementTables()) {
            ui::setMousePointer(ui::MousePointer::Default);
            unload();
            return;
        }
        if (windowState() == ui::WindowState::Normal)
            centreOnScreen(100);
        ui::setMousePointer(ui::MousePointer::Default);
    };
    // The selected notes are held by another form, which can outlive this one. It is let go here
    // so that its notes do not turn up in the next settlement.
    Unload = [this](int&) { ResetSelectedNotes(); };
    KeyDown = [this](int& keyCode, int shift) {
        // "&Limpa" by its access key: the box left on the way is not judged.
        // The window sees the key before the box is left.
        clearingByKey_ = keyCode == 'L' && (shift & ui::Mod::Alt) && !(shift & ui::Mod::Ctrl);
        // Escape returns before the shortcut keys are forwarded, so it closes the window and does
        // nothing else.
        if (keyCode == ui::Key::Escape) {
            unload();
            return;
        }
        core::ForwardShortcutKey(keyCode, shift);
    };

    CmdCliente.Click = [this] {
        // Emptied first, so that an empty string after the lookup can only mean that no customer
        // was chosen.
        core::SelectedCustomerCode.clear();
        core::OpenWindow("PesquisaCliente");
        if (core::SelectedCustomerCode.empty()) {
            TxtCliente.setFocus();
            return;
        }
        const std::string chosen = core::SelectedCustomerCode;
        // The notes held so far are dropped only once the chosen code proves to have a name;
        // otherwise the customer and the selection stay as they were.
        if (const auto name = core::CustomerFields::NameOf(chosen)) {
            ResetSelectedNotes();
            TxtCliente.setText(chosen);
            TxtDescCliente.setText(*name);
            CmdSelecionaNota.setFocus();
        }
        core::SelectedCustomerCode.clear();
    };
    CmdSelecionaNota.Click = [this] { SelectNotes(); };
    CmdRetiraNota.Click = [this] { TakeNotesOut(); };
    // Waiving the interest swaps the total from TotalGeral to TotalValor. The caption is also
    // data: RecalcSettlementTotals and Settle read the selected total back from it.
    ChkRetirarJuros.Click = [this] {
        LblValor.setCaption(rt::Format(ChkRetirarJuros.value() == 1 ? TotalValor : TotalGeral, AmountFormat));
    };
    ChkRetirarJuros.KeyPress = [this](int& key) {
        if (key == ui::Key::Enter) {
            key = 0;
            CmdEfetuarBaixa.setFocus();
        }
    };
    // Starts the payment phase. Locking the selection keeps the notes and the interest waiver from
    // changing under the amounts, and the panel has to be enabled before ChkDinheiro, disabled
    // until then, is given the focus.
    CmdEfetuarBaixa.Click = [this] {
        SetPaymentPanelEnabled(true);
        RecalcSettlementTotals();
        ChkDinheiro.setFocus();
    };

    const std::pair<ui::CheckBox*, ui::TextBox*> forms[] = {
        {&ChkDinheiro, &TxtDinheiro}, {&ChkCheque, &TxtCheque}, {&ChkCartao, &TxtCartao}, {&ChkOutros, &TxtOutros}};
    // The init captures copy the two pointers, so the handlers do not depend on the local array
    // once the constructor has returned.
    for (const auto& [box, amount] : forms) {
        box->Click = [this, box = box, amount = amount] { PaymentFormClicked(*box, *amount); };
        box->KeyPress = [this](int& key) {
            if (key == ui::Key::Enter) {
                key = 0;
                // Enter stays here until some form is ticked, the same condition the discount box
                // sets when it gets the focus.
                if (AnyPaymentForm())
                    OptR1.setFocus();
            }
        };
    }
    // The kind changes what the same text takes off: the totals follow at
    // once, so that what "Baixar" stores is what they show.
    OptR1.Click = [this] {
        // Eight characters leave room to type 99999,99, while the percent kind below gets six,
        // enough for 100,00.
        TxtDesconto.setMaxLength(8);
        RecalcSettlementTotals();
    };
    OptP1.Click = [this] {
        TxtDesconto.setMaxLength(6);
        RecalcSettlementTotals();
    };
    for (ui::OptionButton* option : {&OptR1, &OptP1}) {
        option->KeyPress = [this](int& key) {
            if (key == ui::Key::Enter) {
                key = 0;
                TxtDesconto.setFocus();
            }
        };
    }

    // The number is the box's place on the path that Enter follows: 0 for the discount, then 1 to
    // 4 in the order used by FirstTickedAmount.
    WireAmountBox(TxtDesconto, 0);
    WireAmountBox(TxtDinheiro, 1);
    WireAmountBox(TxtCheque, 2);
    WireAmountBox(TxtCartao, 3);
    WireAmountBox(TxtOutros, 4);
    WireCodeBox(true);
    WireCodeBox(false);

    TxtData.GotFocus = [this] {
        // Arriving here ends an Alt+L noted earlier, so that the next leaving of the box is judged
        // again.
        clearingByKey_ = false;
        if (SendFocusBeforeDate())
            return;
        core::PaintFocused(TxtData);
    };
    TxtData.KeyDown = [this](int& keyCode, int) {
        // F2 has opened the calendar through the window's keys by now.
        if (keyCode == ui::Key::F2 && !core::SelectedCalendarDate.empty()) {
            TxtData.setText(core::SelectedCalendarDate);
            // Emptied once taken, or a later F2 that picked no day would put this one in the box
            // again.
            core::SelectedCalendarDate.clear();
        }
    };
    TxtData.KeyPress = [this](int& key) {
        if (key == ui::Key::Enter) {
            key = 0;
            // Enter in the empty box fills in today, the one day that CheckDate lets stand, before
            // the focus moves on.
            if (TxtData.text() == EmptyDate)
                TxtData.setText(rt::Format(rt::Value(rt::today()), "dd/mm/yyyy"));
            TxtAutoriza.setFocus();
        }
    };
    TxtData.LostFocus = [this] {
        RestoreColours(TxtData);
        // The day is judged again at "Baixar"; a clerk abandoning the
        // settlement is not told about the day it would have been stored on.
        if (!Abandoning())
            CheckDate();
    };
    CmdData.Click = [this] { ChooseDate(); };

    // With no authoriser the focus goes back, unless TxtAutoriza is disabled. With the GotFocus
    // handlers of TxtData and TxtAutoriza this keeps the filling order: amounts, date, authoriser,
    // remarks.
    TxtObservacao.GotFocus = [this] {
        if (TxtAutoriza.text().empty()) {
            if (TxtAutoriza.enabled())
                TxtAutoriza.setFocus();
            return;
        }
        core::PaintFocused(TxtObservacao);
    };
    TxtObservacao.LostFocus = [this] { RestoreColours(TxtObservacao); };
    TxtObservacao.Change = [this] { core::ProperCaseAtEnd(TxtObservacao); };
    TxtObservacao.KeyPress = [this](int& key) {
        if (key == ui::Key::Enter) {
            key = 0;
            nextField();
        } else if (key == ui::Key::Space && TxtObservacao.text().empty()) {
            key = 0;
        }
    };

    CmdBaixar.Click = [this] { Settle(); };
    CmdLimpar.Click = [this] {
        // The click that Alt+L announced has arrived, so the flag must not excuse a later leaving
        // of the date box.
        clearingByKey_ = false;
        ui::setMousePointer(ui::MousePointer::ArrowHourglass);
        ClearSettlement();
        // Has to follow ClearSettlement, which enables TxtCliente again after a payment phase.
        TxtCliente.setFocus();
        ui::setMousePointer(ui::MousePointer::Default);
    };
    // Closing hangs on the mouse button. Click, which the keyboard can raise too, only tells the
    // clerk how to close.
    CmdFechar.MouseUp = [this](int, int, int, int) { unload(); };
    CmdFechar.Click = [this] { Mensagem.setCaption("Por favor clique com o mouse ou Pressione <Esc>."); };
}

// Defaulted in this file, where the type that customer_ owns is complete, as make_unique above
// needs it to be.
FrmBaixaNota::~FrmBaixaNota() = default;

bool FrmBaixaNota::OpenSettlementTables()
{
    // Each table is opened and closed at once, to learn before the clerk starts whether all seven
    // can be used. The loop is handed over whole, so running it again starts from the first table.
    return core::OpenTablesWithRetry([] {
        for (const char* table :
             {"Nota", "NotaBaixa", "NotaBaixaItens", "Clientes", "Historico", "Autorizacao", "LancCliente"})
            core::AppDatabase.openTable(table).close();
    });
}

// True means the payment phase and false the selection phase; the two groups are always given
// opposite states. One label stands for its whole group in each test, so a call that asks for the
// current phase changes nothing. A control added to a group must therefore start in the same state
// as its label.
void FrmBaixaNota::SetPaymentPanelEnabled(bool enabled)
{
    if (LblCliente.enabled() == enabled) {
        for (ui::Control* c : std::initializer_list<ui::Control*>{
                 &LblCliente, &TxtCliente, &TxtDescCliente, &CmdCliente, &LblSelecionaNota, &CmdSelecionaNota,
                 &LblRetiraNota, &CmdRetiraNota, &LblValorTotalNota, &LblValor, &ChkRetirarJuros})
            c->setEnabled(!enabled);
    }
    // When the screen is cleared during selection this group is already off and is skipped.
    // CmdEfetuarBaixa may be on by then, which is why ResetSelectedNotes disables it itself.
    if (LblSelecionaPagamento.enabled() != enabled) {
        for (ui::Control* c : std::initializer_list<ui::Control*>{
                 &CmdEfetuarBaixa, &CmdBaixar, &LblSelecionaPagamento, &GrpPagamento, &ChkDinheiro, &ChkCheque,
                 &ChkCartao, &ChkOutros, &LblDesconto, &GrpDesconto, &OptR1, &OptP1, &TxtDesconto, &LblDinheiro,
                 &LblCheque, &LblCartao, &LblOutros, &LblHistorico, &TxtHistorico, &CmdHistorico,
                 &LblDescHistorico, &LblValorTotal, &LblValorTotal2, &LblValorBaixado, &LblValorBaixado2, &LblSaldo,
                 &LblSaldo2, &LblData, &TxtData, &CmdData, &LblAutoriza, &TxtAutoriza, &CmdAutoriza,
                 &LblDescAutoriza, &LblObservacao, &TxtObservacao})
            c->setEnabled(enabled);
    }
}

// Works the totals out afresh from the screen and keeps no running sum, so handlers can call it in
// any order and as often as they like. LblValor already reflects the interest waiver.
void FrmBaixaNota::RecalcSettlementTotals()
{
    const SettlementTotals t =
        SettlementTotals::Compute(AmountOrZero(LblValor.caption()), TxtDesconto.text(), OptR1.value(),
                                  TxtDinheiro.text(), TxtCheque.text(), TxtCartao.text(), TxtOutros.text());
    LblValorTotal.setCaption(rt::Format(t.toPay, AmountFormat));
    LblValorBaixado.setCaption(rt::Format(t.received, AmountFormat));
    LblSaldo.setCaption(rt::Format(t.balance, AmountFormat));
}

// Brings the screen in line with the three totals after notes were added or taken out. With
// TotalValor at 100,00 and TotalGeral at 105,00 the caption reads 105,00, or 100,00 with the box
// ticked.
void FrmBaixaNota::ApplySelectedTotal()
{
    ChkRetirarJuros.setVisible(TotalJuros > rt::Currency());
    // A waiver ticked for notes since taken out must not linger behind a hidden box, where it
    // would still choose TotalValor.
    if (!ChkRetirarJuros.visible())
        ChkRetirarJuros.setValue(0);
    LblValor.setCaption(rt::Format(ChkRetirarJuros.value() == 1 ? TotalValor : TotalGeral, AmountFormat));
}

// Drops the selection without touching the customer fields. Using ifLoaded() avoids creating the
// holding window merely to close it, and Descarrega has to be set before unload() is called.
void FrmBaixaNota::ResetSelectedNotes()
{
    if (auto* held = ui::Instance<PesquisaNotaSelecionada>::ifLoaded()) {
        held->Descarrega = true;
        held->unload();
    }
    // The totals describe the notes just let go. The caption becomes empty and not "0,00";
    // NoAmount treats both as nothing selected.
    TotalValor = TotalJuros = TotalGeral = rt::Currency();
    ChkRetirarJuros.setValue(0);
    ChkRetirarJuros.setVisible(false);
    LblValor.setCaption("");
    CmdEfetuarBaixa.setEnabled(false);
}

// Empties every entry and returns to the selection phase. It serves both the clear button and a
// settlement that went through, and leaves the focus to the caller.
void FrmBaixaNota::ClearSettlement()
{
    TxtCliente.setText("");
    TxtDescCliente.setText("");
    LblValor.setCaption("");
    for (ui::TextBox* box : {&TxtDesconto, &TxtDinheiro, &TxtCartao, &TxtCheque, &TxtOutros, &TxtHistorico})
        box->setText("");
    LblDescHistorico.setCaption("");
    TxtData.setText(EmptyDate);
    TxtAutoriza.setText("");
    LblDescAutoriza.setCaption("");
    TxtObservacao.setText("");
    ResetSelectedNotes();
    SetPaymentPanelEnabled(false);
    for (ui::CheckBox* box : {&ChkDinheiro, &ChkCheque, &ChkCartao, &ChkOutros})
        box->setValue(0);
    // Blanked after the boxes and ticks, because changing those can run handlers that recalculate
    // and write these captions again.
    LblValorTotal.setCaption("");
    LblValorBaixado.setCaption("");
    LblSaldo.setCaption("");
    ChkRetirarJuros.setValue(0);
    ChkRetirarJuros.setVisible(false);
    for (ui::Control* c : std::initializer_list<ui::Control*>{&LblHistorico, &TxtHistorico, &CmdHistorico,
                                                             &LblDescHistorico})
        c->setVisible(false);
    LstNotas.clear();
}

// Each pass shows the lookup once, moves the ticked notes to the holding window and asks whether
// to go on. Only a Yes starts another pass; an empty customer, or a lookup that hands back no
// note, ends the loop.
void FrmBaixaNota::SelectNotes()
{
    for (;;) {
        if (TxtCliente.text().empty()) {
            TxtCliente.setFocus();
            return;
        }
        // The customer goes to the lookup and the note comes back through these two strings. The
        // second is emptied so that a value left from an earlier pass is not taken for a choice.
        core::SelectedCustomerCode = TxtCliente.text();
        core::SelectedNoteCode.clear();
        // A lookup left loaded by another window lists another customer:
        // it is let go, so that this pass lists this customer afresh.
        if (auto* left = ui::Instance<PesquisaNota>::ifLoaded()) {
            left->Descarrega = true;
            left->unload();
        }
        PesquisaNota::VerificaSelecao = true;
        ui::form<PesquisaNota>().show(ui::Modal);
        bool more = false;
        // The ticks are read from the lookup's own list after the modal show has ended, so it must
        // still be loaded. If it is gone, nothing is taken.
        PesquisaNota* lookup = ui::Instance<PesquisaNota>::ifLoaded();
        if (!core::SelectedNoteCode.empty() && lookup) {
            for (int i = 0; i < lookup->LstDados.listCount(); ++i) {
                if (!lookup->LstDados.selected(i))
                    continue;
                core::SelectedNoteCode = rt::PadCode(rt::Value(NoteLine::CodeOf(lookup->LstDados.list(i))), 6);
                ui::form<PesquisaNotaSelecionada>().InsereNota(core::SelectedNoteCode);
            }
            // Done once, after the last ticked note is in, so that the caption shows the total of
            // the whole selection.
            ApplySelectedTotal();
            CmdEfetuarBaixa.setEnabled(true);
            core::Beep();
            if (core::ShowMessage(36, "Deseja selecionar mais notas p/ baixa?") == ui::mb::Yes)
                more = true;
            else
                CmdEfetuarBaixa.setFocus();
        }
        // Asked for again because the earlier pointer is good only while that window is loaded. No
        // pass may leave the lookup behind with its old list.
        if ((lookup = ui::Instance<PesquisaNota>::ifLoaded())) {
            lookup->Descarrega = true;
            lookup->unload();
        }
        if (!more)
            return;
    }
}

// Needs a customer and a selected amount; if either is missing, the focus goes to the control that
// supplies it and no window opens.
void FrmBaixaNota::TakeNotesOut()
{
    if (TxtCliente.text().empty()) {
        TxtCliente.setFocus();
        return;
    }
    if (NoAmount(LblValor.caption())) {
        CmdSelecionaNota.setFocus();
        return;
    }
    ui::form<PesquisaNotaSelecionada>().show(ui::Modal);
    ApplySelectedTotal();
    // Taking out the last note brings the caption to "0,00", and with nothing selected the payment
    // phase must not start.
    CmdEfetuarBaixa.setEnabled(!NoAmount(LblValor.caption()));
}

bool FrmBaixaNota::AnyPaymentForm() const
{
    return ChkDinheiro.value() == 1 || ChkCheque.value() == 1 || ChkCartao.value() == 1 || ChkOutros.value() == 1;
}

// The argument counts from 1, cash, to 4, others, as in WireAmountBox: 3 looks at card and others
// only, and 5 finds nothing. Below 1 it would read before the array. Null means that no ticked
// form is left. The casts are there because a const method hands out boxes that its callers
// change.
ui::TextBox* FrmBaixaNota::FirstTickedAmount(int from) const
{
    const std::pair<const ui::CheckBox*, ui::TextBox*> forms[] = {{&ChkDinheiro, const_cast<ui::TextBox*>(&TxtDinheiro)},
                                                                  {&ChkCheque, const_cast<ui::TextBox*>(&TxtCheque)},
                                                                  {&ChkCartao, const_cast<ui::TextBox*>(&TxtCartao)},
                                                                  {&ChkOutros, const_cast<ui::TextBox*>(&TxtOutros)}};
    for (int i = from - 1; i < 4; ++i)
        if (forms[i].first->value() == 1)
            return forms[i].second;
    return nullptr;
}

// Ticking opens the box with "0,00"; unticking empties and disables it, so that no amount stays
// behind. NoAmount matches "0,00", which is how Settle notices a form ticked but not filled in.
void FrmBaixaNota::PaymentFormClicked(ui::CheckBox& box, ui::TextBox& amount)
{
    const bool ticked = box.value() == 1;
    amount.setEnabled(ticked);
    amount.setText(ticked ? "0,00" : "");
    if (&box == &ChkOutros)
        for (ui::Control* c : std::initializer_list<ui::Control*>{&LblHistorico, &TxtHistorico, &CmdHistorico,
                                                                 &LblDescHistorico})
            c->setVisible(ticked);
    RecalcSettlementTotals();
}

// Leaving a box, Enter in it and Settle all ask here, so the three apply one rule to the same
// text.
bool FrmBaixaNota::AmountRefused(ui::TextBox& box)
{
    // The discount in percent is no amount; every other box here is money,
    // zero included.
    if (&box == &TxtDesconto && !OptR1.value())
        return false;
    return core::LeaveMoneyBox(box, core::ZeroOrMore) == core::MoneyVerdict::Refused;
}

// Gives the discount and the four payment boxes the same behaviour: text that cannot be an amount
// is cleared, the totals follow each change, and Enter leads to the next box in use.
void FrmBaixaNota::WireAmountBox(ui::TextBox& box, int order)
{
    box.GotFocus = [this, &box, order] {
        // A discount makes sense only with a form of payment, so without one the focus goes back
        // to the first tick box.
        if (order == 0 && !AnyPaymentForm()) {
            ChkDinheiro.setFocus();
            return;
        }
        core::PaintFocused(box);
    };
    box.LostFocus = [this, &box] {
        RestoreColours(box);
        if (AmountRefused(box)) {
            RecalcSettlementTotals();
            return;
        }
        // Text that gives no amount becomes "0,00", and "12,5" becomes "12,50". A discount in
        // percent passes through here too, so 10 is shown as 10,00.
        const rt::Value amount = core::TextToCurrencyOr(box.text(), rt::Null{});
        box.setText(amount.isNull() ? "0,00" : rt::Format(amount, AmountFormat));
        RecalcSettlementTotals();
    };
    // KeyPress filters what is typed; this catches text that arrives in other ways. One unreadable
    // piece empties the whole box.
    box.Change = [this, &box] {
        if (!AmountBeingTyped(box.text()))
            box.setText("");
        RecalcSettlementTotals();
    };
    box.KeyPress = [this, &box, order](int& key) {
        if (key == ui::Key::Enter) {
            key = 0;
            if (AmountRefused(box))
                return;
            if (box.text().empty())
                box.setText("0,00");
            ui::Control* next = nullptr;
            // Enter visits ticked forms only. With cash and card ticked it goes from the discount
            // to TxtDinheiro, TxtCartao and then TxtData. After "Outros" it stops at the history
            // code if that box can be used.
            switch (order) {
            case 0:
                next = FirstTickedAmount(1);
                if (!next) {
                    const rt::Value amount = core::TextToCurrencyOr(box.text(), rt::Null{});
                    box.setText(amount.isNull() ? "0,00" : rt::Format(amount, AmountFormat));
                    next = &ChkDinheiro;
                }
                break;
            case 1:
            case 2:
            case 3:
                next = FirstTickedAmount(order + 1);
                break;
            case 4:
                next = TxtHistorico.usable() ? static_cast<ui::Control*>(&TxtHistorico) : nullptr;
                break;
            }
            if (!next)
                next = &TxtData;
            next->setFocus();
            return;
        }
        // Ctrl+A selects the whole amount, as in every other box.
        constexpr int SelectAll = 1;
        if (IsDigit(key) || key == ui::Key::Back || key == SelectAll)
            return;
        // Either key gives a comma, and an amount holds just one. A comma inside the selection is
        // about to be replaced and does not count: in "12,50" a second comma is swallowed, but
        // with ",50" selected it is accepted.
        if (key == '.' || key == ',') {
            const std::string& text = box.text();
            const std::size_t inText = std::count(text.begin(), text.end(), ',');
            const std::string selected = box.selText();
            const std::size_t inSelection = std::count(selected.begin(), selected.end(), ',');
            key = inText > inSelection ? 0 : ',';
            return;
        }
        // Whatever is left is swallowed, the minus sign included, so a negative amount cannot be
        // typed.
        key = 0;
    };
}

// One set of handlers serves the history code and the authoriser code. The flag picks the box, the
// label, the lookup window and the string it answers in, and these must all belong to the same
// kind.
void FrmBaixaNota::WireCodeBox(bool history)
{
    ui::TextBox& box = history ? TxtHistorico : TxtAutoriza;
    ui::Label& description = history ? LblDescHistorico : LblDescAutoriza;
    box.GotFocus = [this, &box, history] {
        // The authoriser comes after the date, so an empty date takes the focus first.
        if (!history && TxtData.text() == EmptyDate) {
            TxtData.setFocus();
            return;
        }
        core::PaintFocused(box);
    };
    box.Change = [&box, &description] {
        if (!box.text().empty() && !rt::IsNumeric(box.text()))
            box.setText("");
        if (box.text().empty())
            description.setCaption("");
    };
    auto after = [this, history] {
        if (history)
            TxtData.setFocus();
        else
            TxtObservacao.setFocus();
    };
    box.KeyPress = [this, &box, &description, history, after](int& key) {
        // Read before the branches below, some of which change the text.
        const bool empty = box.text().empty();
        if (key == ui::Key::Space && empty) {
            key = 0;
        } else if (key == ui::Key::Enter && empty) {
            key = 0;
            // A reference to the shared string itself, so what the lookup window writes there can
            // be read here once it closes.
            std::string& handOver = history ? core::SelectedHistoryCode : core::SelectedAuthoriserCode;
            handOver.clear();
            core::OpenWindow(history ? "PesquisaHistorico" : "PesquisaAutorizador");
            if (!handOver.empty() && TakeCode(history, rt::PadCode(rt::Value(handOver), 3)) == Code::Taken)
                after();
            handOver.clear();
        } else if (key == ui::Key::Enter) {
            key = 0;
            // Codes are compared at width 3, whether typed, picked in a lookup or newly
            // registered.
            const std::string typed = rt::PadCode(rt::Value(box.text()), 3);
            box.setText(typed);
            switch (TakeCode(history, typed)) {
            case Code::Taken:
                after();
                return;
            // TakeCode has already shown its message, emptied the box and taken the focus back.
            case Code::Debit:
                return;
            case Code::Missing:
                break;
            }
            core::Beep();
            const int answer = core::ShowMessage(
                36, history ? "Atenção!!! Este histórico não está cadastrado. Deseja cadastrar?"
                            : "Atenção!!! Este autorizador não está cadastrado. Deseja cadastrar?");
            // Emptied before the focus can move: LostFocus returns at once on an empty box, so the
            // same unknown code is not reported twice.
            box.setText("");
            if (answer != ui::mb::Yes)
                return;
            std::string& handOver = history ? core::SelectedHistoryCode : core::SelectedAuthoriserCode;
            handOver.clear();
            core::OpenWindow(history ? "FrmHistorico" : "FrmAutorizadores");
            if (!handOver.empty() && TakeCode(history, rt::PadCode(rt::Value(handOver), 3)) == Code::Taken)
                after();
        } else if (!IsDigit(key) && key != ui::Key::Back) {
            key = 0;
        }
    };
    // Judges a code left by mouse or Tab just as Enter does, but without offering to register it.
    // An empty box passes; Settle is where a missing code is asked for.
    box.LostFocus = [this, &box, &description, history] {
        RestoreColours(box);
        if (box.text().empty())
            return;
        const std::string typed = rt::PadCode(rt::Value(box.text()), 3);
        box.setText(typed);
        if (TakeCode(history, typed) != Code::Missing)
            return;
        core::Beep();
        core::ShowMessage(16, history ? "Atenção!!! Este histórico não está cadastrado."
                                      : "Atenção!!! Este autorizador não está cadastrado.");
        // The box takes the focus back empty, so the clerk can leave it again without another
        // message.
        box.setText("");
        box.setFocus();
    };
    ui::Button3D& button = history ? CmdHistorico : CmdAutoriza;
    button.Click = [this, history] { ChooseHistoryOrAuthoriser(history); };
}

// Does for the button what Enter does in an empty code box. Opening the lookup from the button
// does not depend on the box getting the focus, so the conditions on the amount of "Outros" and on
// the date are checked here.
void FrmBaixaNota::ChooseHistoryOrAuthoriser(bool history)
{
    ui::TextBox& box = history ? TxtHistorico : TxtAutoriza;
    if (history && TxtOutros.text() == "0,00") {
        TxtOutros.setFocus();
        return;
    }
    if (!history && TxtData.text() == EmptyDate) {
        TxtData.setFocus();
        return;
    }
    std::string& handOver = history ? core::SelectedHistoryCode : core::SelectedAuthoriserCode;
    handOver.clear();
    core::OpenWindow(history ? "PesquisaHistorico" : "PesquisaAutorizador");
    if (handOver.empty()) {
        box.setFocus();
        return;
    }
    switch (TakeCode(history, rt::PadCode(rt::Value(handOver), 3))) {
    case Code::Taken:
        if (history)
            TxtData.setFocus();
        else
            TxtObservacao.setFocus();
        break;
    case Code::Debit:
        break;
    case Code::Missing:
        box.setFocus();
        break;
    }
    handOver.clear();
}

// Expects a code already padded to width 3. Taken writes the code and its description; Missing
// changes nothing, so each caller can answer in its own way; Debit has been reported here and
// needs nothing more from the caller.
FrmBaixaNota::Code FrmBaixaNota::TakeCode(bool history, const std::string& code)
{
    ui::TextBox& box = history ? TxtHistorico : TxtAutoriza;
    ui::Label& description = history ? LblDescHistorico : LblDescAutoriza;
    const auto text = Describe(history, code);
    if (!text)
        return Code::Missing;
    // Only history codes have a type to check, so an authoriser never gives Debit.
    if (history && !IsCreditHistory(code)) {
        core::Beep();
        core::ShowMessage(64, OtherHistoryNotCreditText);
        box.setText("");
        box.setFocus();
        return Code::Debit;
    }
    box.setText(code);
    description.setCaption(*text);
    return Code::Taken;
}

// True means that the focus was sent elsewhere and the caller must stop. The date is reached only
// with some amount received and, if "Outros" is ticked, a history code.
bool FrmBaixaNota::SendFocusBeforeDate()
{
    if (NoAmount(LblValorBaixado.caption())) {
        // With nothing ticked the discount box gets the focus, and its own handler passes it on to
        // ChkDinheiro.
        if (ui::TextBox* first = FirstTickedAmount(1))
            first->setFocus();
        else
            TxtDesconto.setFocus();
        return true;
    }
    if (ChkOutros.value() == 1 && TxtHistorico.text().empty()) {
        TxtHistorico.setFocus();
        return true;
    }
    return false;
}

void FrmBaixaNota::ChooseDate()
{
    // The button can be pressed without passing through TxtData, so the order kept by that box is
    // checked here too.
    if (SendFocusBeforeDate())
        return;
    core::SelectedCalendarDate.clear();
    core::OpenWindow("FrmCalen");
    if (core::SelectedCalendarDate.empty()) {
        TxtData.setFocus();
        return;
    }
    TxtData.setText(core::SelectedCalendarDate);
    // The focus moves on from the button, so leaving the box would not put
    // the picked day to the date rule: it is put here.
    if (CheckDate())
        TxtObservacao.setFocus();
}

// False only when DateEntry refuses the text. An empty box passes, since Settle asks for the date
// itself, and any other valid day is replaced by today and passes as well.
bool FrmBaixaNota::CheckDate()
{
    if (TxtData.text() == EmptyDate)
        return true;
    if (!DateEntry::CheckOnLeaving(TxtData))
        return false;
    // Reading the day below relies on CheckOnLeaving having let through only text that converts to
    // a date.
    const rt::Value date = core::TextToDateOrNull(TxtData.text());
    if (date.toDate()->date() == rt::today())
        return true;
    // A settlement is always stored under the day it runs: the interest it
    // charges runs to that day, and the cash sheet counts it on that day. So
    // the box never keeps another day; it shows today and says so.
    TxtData.setText(rt::Format(rt::Value(rt::today()), "dd/mm/yyyy"));
    core::Beep();
    core::ShowMessage(48, "Atenção!!! A baixa de notas é gravada sempre com a data de hoje.");
    return true;
}

// Tells a clerk who is about to clear or close from one who moves on to the next field. The flag
// covers Alt+L, the active control covers the mouse and Tab.
bool FrmBaixaNota::Abandoning() const
{
    // A box left by the mouse or by Tab is left with the focus already on
    // the control that takes it.
    const ui::Control* taking = activeControl();
    return clearingByKey_ || taking == &CmdLimpar || taking == &CmdFechar;
}

// The focus is set after the message has closed, so it ends on the field to be corrected. Settle
// returns the result of this void call to report and stop in one statement.
void FrmBaixaNota::Refuse(ui::Control& focus, const std::string& text)
{
    core::Beep();
    core::ShowMessage(64, text);
    focus.setFocus();
}

// Checks the screen from the amounts down to the authoriser and stops at the first thing missing,
// with the focus on it and no run started. Only a screen that passes every check is handed to
// SettlementRun.
void FrmBaixaNota::Settle()
{
    // Lets events already waiting run first, so that their handlers have finished with the boxes
    // before these are read.
    ui::DoEvents();
    // A settlement by its shortcut key runs before the box it leaves is
    // judged.
    for (ui::TextBox* box : {&TxtDesconto, &TxtDinheiro, &TxtCheque, &TxtCartao, &TxtOutros})
        if (box->enabled() && AmountRefused(*box)) {
            RecalcSettlementTotals();
            return;
        }
    if (!AnyPaymentForm())
        return Refuse(ChkDinheiro, "Por favor, selecione no mínimo uma forma de pagamento.");
    // Only ticked forms are asked for an amount; the box of an unticked one is empty and disabled.
    if (ChkDinheiro.value() == 1 && NoAmount(TxtDinheiro.text()))
        return Refuse(TxtDinheiro, "O campo referente ao valor em dinheiro não deve ficar vazio ou igual a zero.");
    if (ChkCheque.value() == 1 && NoAmount(TxtCheque.text()))
        return Refuse(TxtCheque, "O campo referente ao valor em cheque não deve ficar vazio ou igual a zero.");
    if (ChkCartao.value() == 1 && NoAmount(TxtCartao.text()))
        return Refuse(TxtCartao,
                      "O campo referente ao valor em cartão de crédito não deve ficar vazio ou igual a zero.");
    if (ChkOutros.value() == 1 && NoAmount(TxtOutros.text()))
        return Refuse(TxtOutros, "O campo referente ao valor em outro histórico não deve ficar vazio ou igual a zero.");
    if (ChkOutros.value() == 1 && TxtHistorico.text().empty())
        return Refuse(TxtHistorico, "O campo referente ao histórico de outros não deve ficar vazio ou igual a zero.");
    if (TxtData.text() == EmptyDate)
        return Refuse(TxtData, "O campo referente a data de processamento da baixa não deve ficar vazio.");
    // The day in the box is the day stored: a day left there since before
    // midnight, or typed and settled by the shortcut key before the box was
    // left, becomes today (with its message) before anything is written.
    if (!CheckDate())
        return;
    if (TxtAutoriza.text().empty())
        return Refuse(TxtAutoriza, "O campo referente ao responsável pela baixa não deve ficar vazio.");
    // The totals as the run will store them, whatever was typed last.
    RecalcSettlementTotals();
    // Checked here and not on leaving the box: choosing "R$" or "%" after
    // typing changes what the same text takes off.
    const rt::Currency selected = AmountOrZero(LblValor.caption());
    // A discount worth exactly the selected total passes; one centavo more is refused.
    if (SettlementTotals::Discount(selected, TxtDesconto.text(), OptR1.value()) > selected)
        return Refuse(TxtDesconto, DiscountAboveNotesText);

    // Set after the last check, so none of the refusals above has to put the pointer back.
    ui::setMousePointer(ui::MousePointer::ArrowHourglass);
    // The run works from this copy of the screen and not from the controls. The selected total is
    // the caption, so it is the figure the clerk saw, with or without interest.
    SettlementEntries entries;
    entries.customerCode = TxtCliente.text();
    entries.customerName = TxtDescCliente.text();
    entries.authoriserCode = TxtAutoriza.text();
    entries.authoriserName = LblDescAutoriza.caption();
    entries.remarks = TxtObservacao.text();
    entries.discountText = TxtDesconto.text();
    entries.discountInReais = OptR1.value();
    entries.selectedTotal = LblValor.caption();
    entries.cash = TxtDinheiro.text();
    entries.cheque = TxtCheque.text();
    entries.card = TxtCartao.text();
    entries.otherTicked = ChkOutros.value() == 1;
    entries.other = TxtOutros.text();
    entries.historyCode = TxtHistorico.text();
    entries.historyDescription = LblDescHistorico.caption();
    // Two flags are needed: not shown means there was no interest to waive, while shown but not
    // waived means the clerk left it in the total.
    entries.interestShown = ChkRetirarJuros.visible();
    entries.interestWaived = ChkRetirarJuros.value() == 1;
    entries.totalInterest = TotalJuros;
    if (auto* held = ui::Instance<PesquisaNotaSelecionada>::ifLoaded())
        entries.noteLines = held->HeldLines();
    // The entries are moved into the run and must not be read from here on.
    SettlementRun run(std::move(entries));
    const bool settled = run.RunSettlement();
    // Filled whatever the outcome, but ClearSettlement empties the list again after a success, so
    // the run's order stays in it only after a failure.
    LstNotas.clear();
    for (const std::string& line : run.LstNotas())
        LstNotas.addItem(line);
    // Success returns to the selection phase for the next customer. After a failure the entries
    // stay on the screen, with the focus on the button that clears them.
    if (settled) {
        ClearSettlement();
        TxtCliente.setFocus();
    } else {
        CmdLimpar.setFocus();
    }
    ui::setMousePointer(ui::MousePointer::Default);
}

}  // namespace customers
