// The payables window: layout, opening, the screen procedures (display,
// states, clearing) and the commands. The rows themselves are written by
// finance/Payables.cpp; the field rules are in FrmLancCPagarFields.cpp.
#include "finance/FrmLancCPagar.h"

#include <initializer_list>
#include <memory>

#include "cheques/ChequeSelection.h"
#include "cheques/FrmBaixaCheque.h"
#include "core/ClosingGuard.h"
#include "core/CodeText.h"
#include "core/Conversions.h"
#include "core/DatabaseErrors.h"
#include "core/EntryBoxes.h"
#include "core/Globals.h"
#include "core/LookupList.h"
#include "core/Masks.h"
#include "core/MoneyBox.h"
#include "core/ShortcutKeys.h"
#include "core/Station.h"
#include "core/SystemDatabase.h"
#include "core/WindowRegistry.h"
#include "finance/BankDocumentNumber.h"
#include "finance/FrmParcelasCP.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Text.h"
#include "platform/ui/Instance.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Services.h"

namespace finance {

namespace {

using core::ValueText;
using core::FormatOrEmpty;

// The constant exists for its initialiser: it registers the window under its name at program
// start, and the lambda runs only when the window is asked for. The form is shown modally, so the
// caller waits until it closes.
const bool registered =
    core::RegisterWindow("FrmLancCPagar", [] { ui::form<FrmLancCPagar>().show(ui::Modal); });

// This is the text of a date box nobody has filled: the mask "##/##/####" with "_" as prompt. The
// checks compare with it literally, so it must change together with the mask and prompt set in
// layout().
constexpr const char* EmptyDate = "__/__/____";
constexpr const char* Money = "##,##0.00";

std::string dateText(const rt::Value& v)
{
    return core::ApplyInputMask(v, core::mask::Date);
}

// The null fallback tells text that does not convert apart from an amount. Callers use this to
// know whether a form of payment was filled in at all, which amountOf can no longer tell them.
bool holdsNumber(const ui::TextBox& box)
{
    return !core::TextToCurrencyOr(box.text(), rt::Value()).isNull();
}

// Text without an amount counts as zero here, so totals can be added over boxes left blank.
rt::Currency amountOf(const ui::TextBox& box)
{
    return core::CurrencyOrZero(core::TextToCurrencyOr(box.text(), rt::Value()));
}

}  // namespace

// Only db::Error is handled here. The refusals and step failures of the payables functions are
// caught nearer the call, in saveLoop, remove, RunSettlement, RunReversal and changeAccount,
// because each decides differently what stays on the screen.
void FrmLancCPagar::safely(const std::function<void()>& f)
{
    try {
        f();
    } catch (const db::Error& error) {
        core::ReportDatabaseFailure(error);
    }
}

// Style 16 also sounds a beep before the message. The style is narrowed to 16 bits, so larger
// values must not be passed.
void FrmLancCPagar::say(int style, const std::string& message)
{
    if (style == 16)
        core::Beep();
    core::ShowMessage(static_cast<std::int16_t>(style), message);
}

// Picks the visible one of two buttons that share a place. When the upper one is hidden, the lower
// one is returned without a look at its own visibility.
ui::Button3D& FrmLancCPagar::Front(ui::Button3D& upper, ui::Button3D& lower)
{
    return upper.visible() ? upper : lower;
}

FrmLancCPagar::FrmLancCPagar() : ui::Form("FrmLancCPagar")
{
    layout();
    setKeyPreview(true);
    setHintLabel(&Mensagem);
    setHint("Tela para lançamento em contas a pagar.");

    // Either failure below unloads the form and leaves at once, so the window does not stay open
    // over tables it could not open.
    Load = [this] {
        try {
            core::OpenSystemDatabase();
        } catch (const db::Error& error) {
            core::ReportDatabaseFailure(error);
            unload();
            return;
        }
        // All the tables are opened by one lambda, so another run of it starts again from the
        // first table.
        const bool opened = core::OpenTablesWithRetry([] {
            for (const char* table :
                 {"ContaPagar", "ContaPagarBaixa", "Empresa", "TipoDocumento", "Fornecedores", "PlanoConta",
                  "Autorizacao", "Banco", "Agencia", "ContaCorrente", "Historico", "LancContaCorrente",
                  "LancFornecedor", "LancCaixa", "GeraCodigo", "Recibo"})
                core::AppDatabase.openTable(table);
        });
        if (!opened) {
            unload();
            return;
        }
        // layout() left this box at EmptyDate; a new payable is taken as processed today unless
        // the clerk changes it.
        TxtData.setText(rt::today().toBr());
        if (windowState() == ui::WindowState::Normal)
            centreOnScreen(210);
        ui::setMousePointer(ui::MousePointer::Default);
    };
    // Key preview, set above, lets the form see keys before the focused box does. keyCode is
    // passed by reference, so the shortcut handling may change it, and Escape is tested on what it
    // left.
    KeyDown = [this](int& keyCode, int shift) {
        core::ForwardShortcutKey(keyCode, shift);
        if (keyCode == ui::Key::Escape)
            unload();
    };
    // Closing drops this workstation's picks, never another's. A drop the
    // file cannot take is asked to be tried again; declined (or at the
    // program's ending) the picks stay this station's, and the clerk goes.
    auto guard = std::make_shared<core::ClosingGuard>(*this, [] {
        return std::string("Atenção!!! A seleção de cheques desta estação não pôde ser desfeita ao fechar esta "
                           "tela. Os cheques que estiverem selecionados continuam reservados para esta estação e "
                           "aparecem outra vez na próxima seleção de cheques, em Contas a Pagar ou em Contas a "
                           "Receber > Cheques > Baixa, onde podem ser usados ou liberados.");
    });
    // The handler holds the shared guard by copy, which keeps the guard alive after the
    // constructor returns and for as long as the handler exists.
    QueryUnload = [guard](int&, int mode) {
        guard->closeWith([] { cheques::ChequeSelection(core::AppDatabase, core::StationId()).clear(); }, mode);
    };

    wirePayableFields();
    wirePaymentFields();
    wireHintsAndGates();
    wireButtons();
}

// Places the controls on two grids of rows 360 apart and leaves the window ready for a new
// payable: short, with the payment section hidden and only the buttons that need no stored payable
// enabled. Positions are worked out from boxes already placed, so the order of the calls matters.
void FrmLancCPagar::layout()
{
    setCaption("Lançamento de Contas a Pagar");
    move(0, 0, 10770, ShortHeight);

    // The payable: label, box, then what stands beside it.
    const int labelLeft = 120, boxLeft = 1800, row = 360;
    // Top of a row in the payable's grid: row 2 lies at 120 + 2 * 360 = 840.
    auto at = [&](int r) { return 120 + r * row; };
    // For the company, supplier, account and authoriser the maximum length equals the width
    // PayableFromScreen pads the code to (3, 5, 4 and 3), so a longer code cannot be typed. Change
    // both together.
    const struct {
        ui::Label* label;
        const char* caption;
        ui::TextBox* box;
        int r, width, maxLength;
    } fields[] = {
        {&LblControle, "Controle.......:", &TxtControle, 0, 735, core::LongCodeLength},
        {&LblEmpresa, "Empresa........:", &TxtEmpresa, 1, 495, 3},
        {&LblDocumento, "Documento nº...:", &TxtDocumento, 2, 1215, 10},
        {&LblFornecedor, "Fornecedor.....:", &TxtFornecedor, 3, 735, 5},
        {&LblGrupo, "Conta..........:", &TxTGrupo, 4, 615, 4},
        {&LblAutoriza, "Autoriza Compra:", &TxtAutoriza, 5, 495, 3},
        {&LblObservacao, "Observação.....:", &TxtObservacao, 6, 7455, 200},
    };
    for (const auto& f : fields) {
        f.label->setCaption(f.caption);
        f.label->move(labelLeft, at(f.r) + 30, 1635, 255);
        f.box->move(boxLeft, at(f.r), f.width, 315);
        f.box->setMaxLength(f.maxLength);
    }
    // Works from the box's present position, so the box must be moved first. For TxtEmpresa, at
    // 1800 and 495 wide, the button goes to 2340 and the description to 2760. A null description
    // means the button stands alone.
    auto besideBox = [&](ui::TextBox& box, ui::Button3D& button, ui::Label* desc, int descWidth) {
        const int left = box.left() + box.width() + 45;
        button.move(left, box.top() - 15, 375, 345);
        if (desc) {
            desc->move(left + 420, box.top() + 30, descWidth, 255);
            desc->setBorderStyle(1);
        }
    };
    besideBox(TxtControle, CmdControle, nullptr, 0);
    besideBox(TxtEmpresa, CmdEmpresa, &LblDescEmpresa, 3000);
    besideBox(TxtDocumento, CmdGeraCodigo2, nullptr, 0);
    CmdGeraCodigo2.setCaption("&N#");
    LblTipoDoc.setCaption("Tipo Doc.:");
    // The document type shares row 2 with the document number, so it is placed by hand instead of
    // through the table, and before besideBox reads its position.
    LblTipoDoc.move(3600, at(2) + 30, 915, 255);
    TxtTipoDoc.move(4560, at(2), 495, 315);
    TxtTipoDoc.setMaxLength(3);
    besideBox(TxtTipoDoc, CmdTipoDoc, &LblDescTipoDoc, 3800);
    besideBox(TxtFornecedor, CmdFornecedor, &LblDescFornecedor, 5000);
    besideBox(TxTGrupo, CmdGrupo, &LblDescGrupo, 5000);
    besideBox(TxtAutoriza, CmdAutoriza, &LblDescAutoriza, 5000);

    // A date: its label, the masked box and the calendar button beside it.
    auto dateRow = [](ui::Label& label, const char* caption, int labelAt, int labelWidth, ui::MaskEdBox& box,
                      int boxAt, ui::Button3D& calendar, int top) {
        label.setCaption(caption);
        label.move(labelAt, top + 30, labelWidth, 255);
        box.move(boxAt, top, 1215, 315);
        calendar.move(boxAt + 1260, top - 15, 375, 345);
        // Mask and prompt come before the text, so that EmptyDate already has the shape the box
        // expects. With another prompt character the "no date" comparisons would stop matching.
        box.setMask("##/##/####");
        box.setPromptChar(U'_');
        box.setText(EmptyDate);
    };
    dateRow(LblEmissao, "Emissão...:", labelLeft, 1035, TxtEmissao, 1200, CmdEmissao, at(7));
    dateRow(LblData, "Processamento:", 3000, 1335, TxtData, 4380, CmdData, at(7));
    LblParcela.setCaption("Qtd. de Parcelas...:");
    LblParcela.move(6180, at(7) + 30, 1815, 255);
    TxtParcela.move(8040, at(7), 375, 315);
    TxtParcela.setMaxLength(2);
    TxtParcela.setAlignment(ui::Alignment::Center);
    TxtParcela.setText("01");
    dateRow(LblVencimento, "Vencimento:", labelLeft, 1035, TxtVencimento, 1200, CmdVencimento, at(8));
    LblQtdParcelas.setCaption("Qtd. Dias p/ demais Parcelas:");
    LblQtdParcelas.move(3000, at(8) + 30, 2655, 255);
    TxtQtdParcelas.move(5700, at(8), 375, 315);
    TxtQtdParcelas.setMaxLength(2);
    TxtQtdParcelas.setAlignment(ui::Alignment::Center);
    TxtQtdParcelas.setText("30");
    // The days between instalments matter only when there is more than one. The quantity starts at
    // "01", so the label and box start hidden.
    LblQtdParcelas.setVisible(false);
    TxtQtdParcelas.setVisible(false);
    LblValor.setCaption("Valor...:");
    LblValor.move(6180, at(8) + 30, 795, 255);
    TxtValor.move(7020, at(8), 1395, 315);
    TxtValor.setMaxLength(10);
    TxtValor.setAlignment(ui::Alignment::Right);
    // Each of these areas spans a whole date group of label, box and calendar button. The issue
    // date's runs from 120 to 2920, past its button, which ends at 2835.
    MovEmissao.move(120, at(7), 2800, 315);
    MovData.move(3000, at(7), 3100, 315);
    MovVencimento.move(120, at(8), 2800, 315);

    // The payment section: amounts on the left, authoriser and bank on the right.
    const int top = 3600, left2 = 5040, box2 = 6600;
    // Top of a row in the payment's grid: row 0 lies at 3600 and row 8 at 3600 + 8 * 360 = 6480.
    auto prow = [&](int r) { return top + r * row; };
    const struct {
        ui::Label* label;
        const char* caption;
        ui::TextBox* box;
        int r, maxLength;
    } amounts[] = {
        {&LblValorAtual, "Valor Atual...:", &TxtValorAtual, 1, 10},
        {&LblEmDinheiro, "Dinheiro......:", &TxtEmDinheiro, 2, 10},
        {&LblEmCheque, "Cheque....:", &TxtEmCheque, 3, 10},
        {&LblEmNota, "Contas Receber:", &TxtEmNota, 4, 10},
        {&LblValorTotal, "Valor Total...:", &TxtValorTotal, 5, 10},
        {&LblValorPago, "Valor Pago....:", &TxtValorPago, 6, 10},
        {&LblValorRestante, "Valor Restante:", &TxtValorRestante, 7, 10},
        {&LblEmOutros, "Outros........:", &TxtEmOutros, 8, 10},
    };
    for (const auto& a : amounts) {
        a.label->setCaption(a.caption);
        a.label->move(labelLeft, prow(a.r) + 30, 1455, 255);
        a.box->move(1800, prow(a.r), 1215, 315);
        a.box->setMaxLength(a.maxLength);
        a.box->setAlignment(ui::Alignment::Right);
    }
    // The cheque label is cut from 1455 to 1035, so that it ends at 1155 and leaves room for the
    // button at 1260. This must follow the loop, which gave it the common width.
    LblEmCheque.move(labelLeft, prow(3) + 30, 1035, 255);
    CmdCheque.move(1260, prow(3) - 15, 375, 345);
    // These amounts are read from the stored payable or worked out by RecalcPaymentTotals; typing
    // over them would break the sums shown.
    for (ui::TextBox* b : {&TxtValorAtual, &TxtValorTotal, &TxtValorPago, &TxtValorRestante, &TxtEmNota})
        b->setLocked(true);
    // The cheque amount is the total of the cheques picked in pickCheques, so it changes by
    // picking and not by typing.
    TxtEmCheque.setLocked(true);
    dateRow(LblPagamento, "Data Pagamento:", labelLeft, 1455, TxtPagamento, 1800, CmdPagamento, prow(0));
    MovPagamento.move(120, prow(0), 3400, 315);
    LblJuros.setCaption("Juros:");
    LblJuros.move(3120, prow(1) + 30, 555, 255);
    TxtJuros.move(3720, prow(1), 1215, 315);
    LblDesconto.setCaption("Desconto:");
    LblDesconto.move(5040, prow(1) + 30, 855, 255);
    TxtDesconto.move(5940, prow(1), 1215, 315);
    for (ui::TextBox* b : {&TxtJuros, &TxtDesconto}) {
        b->setMaxLength(10);
        b->setAlignment(ui::Alignment::Right);
    }
    const struct {
        ui::Label* label;
        const char* caption;
        ui::TextBox* box;
        int r, width, maxLength;
        ui::Button3D* button;
        ui::Label* desc;
    } right[] = {
        {&LblAutorizaP, "Autoriza Pagto:", &TxtAutorizaP, 0, 495, 3, &CmdAutorizaP, &LblDescAutorizaP},
        {&LblBanco, "Banco..:", &TxtBanco, 2, 495, 3, &CmdBanco, &LblDescBanco},
        {&LblAgencia, "Agência:", &TxtAgencia, 3, 1215, 10, &CmdAgencia, &LblDescAgencia},
        {&LblConta, "Conta..:", &TxtConta, 4, 1575, 15, &CmdConta, &LblDescConta},
        {&LblEmBanco, "Valor........:", &TxtEmBanco, 5, 1215, 10, nullptr, nullptr},
        {&LblHistorico, "Histórico....:", &TxtHistorico, 6, 495, 3, &CmdHistorico, &LblDescHistorico},
        {&LblDocumentoP, "Documento....:", &TxtDocumentoP, 7, 1215, 10, &CmdGeraCodigo, nullptr},
        {&LblObservacaoOutros, "Observação...:", &TxtObservacaoOutros, 8, 2835, 200, nullptr, nullptr},
    };
    for (const auto& r : right) {
        r.label->setCaption(r.caption);
        r.label->move(left2, prow(r.r) + 30, 1455, 255);
        r.box->move(box2, prow(r.r), r.width, 315);
        r.box->setMaxLength(r.maxLength);
        // The description fills what is left up to the right edge at 9480. The 465 is besideBox's
        // gap of 45 plus the 420 from button to description: for TxtBanco, 9480 - (6600 + 495 +
        // 465) = 1920.
        if (r.button)
            besideBox(*r.box, *r.button, r.desc, 9480 - (r.box->left() + r.box->width() + 465));
    }
    // The authoriser is moved out of the right-hand column to stand beside the payment date, whose
    // calendar button ends at 3435. besideBox runs a second time so that the button and name
    // follow the box.
    LblAutorizaP.move(3600, prow(0) + 30, 1455, 255);
    TxtAutorizaP.move(5100, prow(0), 495, 315);
    besideBox(TxtAutorizaP, CmdAutorizaP, &LblDescAutorizaP, 3400);
    TxtEmBanco.setAlignment(ui::Alignment::Right);
    TxtDocumentoP.setAlignment(ui::Alignment::Right);
    CmdGeraCodigo.setCaption("&N#");
    LblConciliar.setCaption("Conciliar:");
    LblConciliar.move(8400, prow(7) + 30, 795, 255);
    TxtConciliar.move(9240, prow(7), 255, 315);
    TxtConciliar.setMaxLength(1);
    TxtConciliar.setAlignment(ui::Alignment::Center);
    TxtConciliar.setText("N");
    LblDescConta.setHeight(495);

    // Separator lines: 0 to 5 in the payable, 6 to 13 in the payment section.
    for (int i = 0; i <= 13; ++i) {
        // load creates the line with this index; the Lne(i) calls further down and in
        // ShowPaymentSection need it to exist.
        ui::Line& l = Lne.load(i);
        const int y = i <= 5 ? at(i + 1) - 30 : prow(i - 5) - 30;
        l.setEnds(60, y, 9480, y);
    }

    // Buttons in one column at the right edge.
    const struct {
        ui::Button3D* button;
        const char* caption;
        int top, height;
    } buttons[] = {
        {&CmdGravar, "&Grava", 120, 795},     {&CmdBaixar, "&Baixar", 120, 795},
        {&CmdAlterar, "&Altera", 960, 795},   {&CmdExtornar, "E&xtorna", 960, 795},
        {&CmdMudarGrupo, "Alte&rar", 960, 375}, {&CmdExcluir, "&Exclui", 1800, 795},
        {&CmdLimpar, "&Limpa", 2640, 795},    {&CmdFechar, "Fecha", 3600, 795},
    };
    // Several buttons share a place on purpose: save and settle at 120, and alter, reverse and
    // change account at 960. Which of them can be used is decided by ShowPayable, ClearPayable and
    // ShowPaymentSection.
    for (const auto& b : buttons) {
        b.button->setCaption(b.caption);
        b.button->move(9600, b.top, 1035, b.height);
    }
    Mensagem.move(0, 4200, 9555, 300);
    Mensagem.setBorderStyle(1);
    // This button is kept outside the form's visible area as well as hidden.
    CmdPergunta.move(-2000, -2000, 375, 345);
    CmdPergunta.setVisible(false);

    // The payment section is hidden at first.
    for (ui::Control* c : paymentSection())
        c->setVisible(false);
    // These five are not in paymentSection(), so the loop above does not reach them. The
    // receivable amount and the payment's remark show only under conditions of their own, and the
    // number button is switched separately in ShowPaymentSection.
    for (ui::Control* c : std::initializer_list<ui::Control*>{&LblEmNota, &TxtEmNota, &LblObservacaoOutros,
                                                              &TxtObservacaoOutros, &CmdGeraCodigo})
        c->setVisible(false);
    for (int i = 6; i <= 13; ++i)
        Lne(i).setVisible(false);
    // These commands need a stored payable; ShowPayable enables the ones its state allows.
    for (ui::Button3D* b : {&CmdAlterar, &CmdExcluir, &CmdBaixar, &CmdExtornar, &CmdMudarGrupo})
        b->setEnabled(false);

    // The order of this list is the tab order, from the payable through the payment to the
    // buttons. A new control must be inserted at its place on the screen, not added at the end.
    int tab = 0;
    for (ui::Control* c : std::initializer_list<ui::Control*>{
             &TxtControle, &CmdControle, &TxtEmpresa, &CmdEmpresa, &TxtDocumento, &CmdGeraCodigo2, &TxtTipoDoc,
             &CmdTipoDoc, &TxtFornecedor, &CmdFornecedor, &TxTGrupo, &CmdGrupo, &TxtAutoriza, &CmdAutoriza,
             &TxtObservacao, &TxtEmissao, &CmdEmissao, &TxtData, &CmdData, &TxtParcela, &TxtVencimento,
             &CmdVencimento, &TxtQtdParcelas, &TxtValor, &TxtPagamento, &CmdPagamento, &TxtAutorizaP, &CmdAutorizaP,
             &TxtJuros, &TxtDesconto, &TxtEmDinheiro, &CmdCheque, &TxtEmCheque, &TxtBanco, &CmdBanco, &TxtAgencia,
             &CmdAgencia, &TxtConta, &CmdConta, &TxtEmBanco, &TxtHistorico, &CmdHistorico, &TxtDocumentoP,
             &CmdGeraCodigo, &TxtConciliar, &TxtEmOutros, &TxtObservacaoOutros, &CmdGravar, &CmdBaixar,
             &CmdMudarGrupo, &CmdAlterar, &CmdExtornar, &CmdExcluir, &CmdLimpar, &CmdFechar})
        c->setTabIndex(tab++);
    // The tab key passes over the amounts the clerk cannot type.
    for (ui::Control* c : std::initializer_list<ui::Control*>{&TxtValorAtual, &TxtValorTotal, &TxtValorPago,
                                                              &TxtValorRestante, &TxtEmNota})
        c->setTabStop(false);

    CmdGravar.setHint("Grava o registro contido nos campos.");
    CmdAlterar.setHint("Grava a alteração feita no registro.");
    CmdExcluir.setHint("Exclui o registro contido nos campos.");
    CmdLimpar.setHint("Limpa os campos da tela.");
    CmdFechar.setHint("Fecha a janela atual.");
    CmdGeraCodigo.setHint("Gera internamente um nº p/ o seu documento.");
    CmdEmissao.setHint("Abre um calendário para seleção ou visualização de datas.");
    for (ui::Button3D* b : {&CmdData, &CmdVencimento, &CmdPagamento})
        b->setHint("Abre um calendário p/ seleção ou visualização de datas.");
}

// --- Display and states --------------------------------------------------------

std::vector<ui::Control*> FrmLancCPagar::paymentSection()
{
    // layout() and ShowPaymentSection both hide and show the section through this list, so a
    // control added to the section must be added here too. TxtPagamento must stay in it, because
    // its visibility tells ShowPaymentSection whether the section is already open.
    return {&LblPagamento, &TxtPagamento, &CmdPagamento, &MovPagamento, &LblAutorizaP, &TxtAutorizaP, &CmdAutorizaP,
            &LblDescAutorizaP, &LblValorAtual, &TxtValorAtual, &LblJuros, &TxtJuros, &LblDesconto, &TxtDesconto,
            &LblEmDinheiro, &TxtEmDinheiro, &LblBanco, &TxtBanco, &CmdBanco, &LblDescBanco, &LblEmCheque, &CmdCheque,
            &TxtEmCheque, &LblAgencia, &TxtAgencia, &CmdAgencia, &LblDescAgencia, &LblConta, &TxtConta, &CmdConta,
            &LblDescConta, &LblValorTotal, &TxtValorTotal, &LblEmBanco, &TxtEmBanco, &LblValorPago, &TxtValorPago,
            &LblHistorico, &TxtHistorico, &CmdHistorico, &LblDescHistorico, &LblValorRestante, &TxtValorRestante,
            &LblDocumentoP, &TxtDocumentoP, &LblConciliar, &TxtConciliar, &LblEmOutros, &TxtEmOutros};
}

// Fills the screen from the stored row, keeps a baseline of it in shown_, and then sets the
// buttons for one of three states: open, partly paid or settled. The payment section is opened
// here for the last two only.
void FrmLancCPagar::ShowPayable(const std::string& controle)
{
    db::Recordset row = core::AppDatabase.openQuery("SELECT * FROM ContaPagar WHERE Controle = ?", {controle});
    // A number that is not stored leaves the screen and the baseline as they were.
    if (row.eof())
        return;
    TxtControle.setText(rt::PadCode(row.field("Controle"), 5));
    TxtEmpresa.setText(rt::PadCode(row.field("Empresa"), 3));
    LblDescEmpresa.setCaption(ValueText(row.field("DescEmpresa")));
    TxtDocumento.setText(ValueText(row.field("Documento")));
    TxtTipoDoc.setText(ValueText(row.field("TipoDoc")));
    LblDescTipoDoc.setCaption(ValueText(row.field("DescTipoDoc")));
    TxtFornecedor.setText(rt::PadCode(row.field("Fornecedor"), 5));
    LblDescFornecedor.setCaption(ValueText(row.field("DescFornecedor")));
    TxTGrupo.setText(ValueText(row.field("Grupo")));
    LblDescGrupo.setCaption(ValueText(row.field("DescGrupo")));
    TxtEmissao.setText(dateText(row.field("Emissao")));
    TxtData.setText(dateText(row.field("Processamento")));
    // The names mislead here: the column Data holds the due date, while the box TxtData shows the
    // column Processamento. payableBoxes() keeps the same pairing.
    TxtVencimento.setText(dateText(row.field("Data")));
    TxtValor.setText(FormatOrEmpty(row.field("Valor"), Money));
    TxtValorAtual.setText(FormatOrEmpty(row.field("ValorAtual"), Money));
    TxtAutoriza.setText(rt::PadCode(row.field("Autoriza"), 3));
    LblDescAutoriza.setCaption(ValueText(row.field("DescAutoriza")));
    TxtObservacao.setText(core::ApplyInputMask(row.field("Observacao"), core::mask::Text));
    // A null quantity is shown as blank and is not padded into a code.
    TxtParcela.setText(row.field("QuantidadeParcelas").isNull() ? std::string()
                                                                 : rt::PadCode(row.field("QuantidadeParcelas"), 2));
    // The number of instalments counts only when a payable is first saved, so it is locked for a
    // stored one until ClearPayable frees it.
    TxtParcela.setEnabled(false);
    // A row without a current amount has its full value outstanding: with Valor 500 and no
    // ValorAtual, the payment starts from 500. Without this RecalcPaymentTotals would start from
    // zero.
    if (!holdsNumber(TxtValorAtual))
        TxtValorAtual.setText(TxtValor.text());
    // The baseline is taken in two parts: the stored values, then the text of each box as just
    // displayed. The texts must be kept after the last box is filled, otherwise textChanged would
    // report formatting and padding as the clerk's changes.
    ReadShownPayable(core::AppDatabase, row.field("Controle").toText(), shown_);
    for (const auto& [field, box] : payableBoxes())
        shown_.keepText(field, box->text());

    // Both values are read out before the row is closed, since the choice of state below still
    // needs them.
    const rt::Value valorPago = row.field("ValorPago");
    const bool settled = ValueText(row.field("Baixado")) == "S";
    if (settled) {
        TxtPagamento.setText(dateText(row.field("DataPagamento")));
        TxtJuros.setText(FormatOrEmpty(row.field("Juros"), Money));
        TxtDesconto.setText(FormatOrEmpty(row.field("Desconto"), Money));
        TxtValorPago.setText(FormatOrEmpty(valorPago, Money));
    }
    row.close();
    // Any payment on record stops the payable from being altered or deleted, and leaves reversal
    // and the change of account. A payable of 500 with 200 paid and Baixado not "S" can still be
    // settled for the rest; with "S" it cannot.
    if (settled || !valorPago.isNull()) {
        CmdAlterar.setEnabled(false);
        CmdAlterar.setVisible(false);
        CmdExcluir.setEnabled(false);
        CmdBaixar.setEnabled(!settled);
        CmdExtornar.setEnabled(true);
        CmdMudarGrupo.setEnabled(true);
        CmdGravar.setEnabled(false);
        CmdGravar.setVisible(false);
        // The section is shown first and locked afterwards. ShowPaymentSection also locks the
        // payable's boxes and may show the payment's remark, which EnablePaymentFields(false) then
        // hides again.
        ShowPaymentSection(true);
        EnablePaymentFields(false);
        ShowLastSettlement();
        (settled ? CmdLimpar : CmdBaixar).setFocus();
        return;
    }
    // Nothing has been paid yet: the payable may be altered, deleted or settled, and there is no
    // payment to reverse.
    CmdBaixar.setEnabled(true);
    CmdAlterar.setEnabled(true);
    CmdAlterar.setVisible(true);
    CmdExcluir.setEnabled(true);
    CmdExtornar.setEnabled(false);
    CmdMudarGrupo.setEnabled(false);
    CmdGravar.setEnabled(false);
    CmdGravar.setVisible(false);
}

// Fills the payment boxes in dependent steps: the totals kept on the payable, then the latest
// ContaPagarBaixa row, then the descriptions and the reconciliation flag, which are looked up by
// the codes the earlier steps put in the boxes. The steps cannot be reordered freely.
void FrmLancCPagar::ShowLastSettlement()
{
    // The payable's totals; each lookup below that fails leaves its box as it was.
    auto quietly = [](const std::function<void()>& f) {
        try {
            f();
        } catch (const db::Error&) {
        }
    };
    quietly([this] {
        db::Recordset payable = core::AppDatabase.openQuery(
            "SELECT DataPagamento, Juros, Desconto, ValorPago FROM ContaPagar WHERE Controle = ?", {TxtControle.text()});
        if (payable.eof())
            return;
        TxtPagamento.setText(dateText(payable.field("DataPagamento")));
        TxtJuros.setText(FormatOrEmpty(payable.field("Juros"), Money));
        TxtDesconto.setText(FormatOrEmpty(payable.field("Desconto"), Money));
        TxtValorPago.setText(FormatOrEmpty(payable.field("ValorPago"), Money));
    });
    // The total here is that of the whole payable, starting from its original value: 500 with
    // interest 10 and discount 5 gives 505. RecalcPaymentTotals, for a payment being typed, starts
    // from the current amount instead.
    TxtValorTotal.setText(rt::Format(rt::Value(amountOf(TxtValor) + amountOf(TxtJuros) - amountOf(TxtDesconto)), Money));
    // What remains is the current amount already on the screen, not a subtraction made from these
    // boxes.
    TxtValorRestante.setText(TxtValorAtual.text());
    quietly([this] {
        const auto latest = FindLatestPayment(core::AppDatabase, TxtControle.text());
        if (!latest)
            return;
        db::Recordset pay =
            core::AppDatabase.openQuery("SELECT * FROM ContaPagarBaixa WHERE Codigo = ?", {latest->code});
        // Kept for RunReversal, which uses it to look for a cheque issued for this payment and to
        // name the payment that is to be taken back.
        LatestSettlementCode = rt::PadCode(pay.field("Codigo"), 6);
        TxtEmDinheiro.setText(FormatOrEmpty(pay.field("EmDinheiro"), Money));
        TxtEmCheque.setText(FormatOrEmpty(pay.field("EmCheque"), Money));
        TxtEmBanco.setText(FormatOrEmpty(pay.field("EmBanco"), Money));
        TxtEmNota.setText(FormatOrEmpty(pay.field("EmNota"), Money));
        TxtEmOutros.setText(FormatOrEmpty(pay.field("EmOutros"), Money));
        // The receivable amount has no place in a payment typed here, so its box appears only when
        // the stored payment has such an amount. ClearPayable hides it again.
        if (holdsNumber(TxtEmNota)) {
            LblEmNota.setVisible(true);
            TxtEmNota.setVisible(true);
        }
        // A null code must stay blank; padding it could turn it into something that looks like a
        // code.
        auto code = [](const rt::Value& v, int width) { return v.isNull() ? std::string() : rt::PadCode(v, width); };
        TxtHistorico.setText(code(pay.field("Historico"), 3));
        TxtBanco.setText(code(pay.field("Banco"), 3));
        TxtAgencia.setText(ValueText(pay.field("Agencia")));
        TxtConta.setText(ValueText(pay.field("Conta")));
        TxtDocumentoP.setText(ValueText(pay.field("Documento")));
        TxtAutorizaP.setText(code(pay.field("Autoriza"), 3));
    });
    const db::Database& db = core::AppDatabase;
    // The readers are functions, not values, so that each query runs inside its own quietly call
    // below. One table that cannot be read then costs one description and not the rest.
    const struct {
        ui::Label* label;
        std::function<rt::Value()> read;
    } descriptions[] = {
        {&LblDescHistorico,
         [&] { return db.scalar("SELECT Descricao FROM Historico WHERE Codigo = ?", {TxtHistorico.text()}); }},
        {&LblDescBanco, [&] { return db.scalar("SELECT Abreviacao FROM Banco WHERE Codigo = ?", {TxtBanco.text()}); }},
        {&LblDescAgencia,
         [&] {
             // In Agencia and ContaCorrente the column Codigo is matched with the bank's code, so
             // a branch is found by bank and branch, and an account by all three parts.
             return db.scalar("SELECT Nome FROM Agencia WHERE Codigo = ? AND Agencia = ?",
                              {TxtBanco.text(), TxtAgencia.text()});
         }},
        {&LblDescConta,
         [&] {
             return db.scalar("SELECT Correntista FROM ContaCorrente WHERE Codigo = ? AND Agencia = ? AND Conta = ?",
                              {TxtBanco.text(), TxtAgencia.text(), TxtConta.text()});
         }},
        {&LblDescAutorizaP,
         [&] { return db.scalar("SELECT Nome FROM Autorizacao WHERE Codigo = ?", {TxtAutorizaP.text()}); }},
    };
    for (const auto& d : descriptions)
        quietly([&] { d.label->setCaption(ValueText(d.read())); });
    // Blanked first, so that a failed read does not leave the flag of an earlier payment or the
    // default "N" beside this one.
    TxtConciliar.setText("");
    quietly([&] {
        TxtConciliar.setText(ValueText(db.scalar("SELECT Conciliacao FROM LancContaCorrente WHERE Banco = ? AND "
                                            "Agencia = ? AND Conta = ? AND Historico = ? AND Documento = ?",
                                            {TxtBanco.text(), TxtAgencia.text(), TxtConta.text(),
                                             TxtHistorico.text(), TxtDocumentoP.text()})));
    });
}

// Opens or folds the lower half of the window. TxtPagamento's visibility stands for the whole
// section, so a call that changes nothing returns before the window is moved or centred again.
void FrmLancCPagar::ShowPaymentSection(bool visible)
{
    if (TxtPagamento.visible() == visible)
        return;
    move(left(), top(), width(), visible ? TallHeight : ShortHeight);
    if (windowState() == ui::WindowState::Normal)
        centreOnScreen(210);
    // The taller window spreads the buttons out. Alter and reverse go down to 1860, which uncovers
    // the change-account button at 960 that they lie over in the short window.
    CmdAlterar.setTop(visible ? 1860 : 960);
    CmdExtornar.setTop(visible ? 1860 : 960);
    CmdExcluir.setTop(visible ? 3540 : 1800);
    CmdLimpar.setTop(visible ? 5280 : 2640);
    CmdFechar.setTop(visible ? 6960 : 3600);
    Mensagem.move(Mensagem.left(), visible ? 7920 : 4200, visible ? 10650 : 9555, Mensagem.height());
    for (int i = 6; i <= 13; ++i)
        Lne(i).setVisible(visible);
    CmdGeraCodigo.setVisible(visible);
    // Opening the payment locks the payable and folding it unlocks the payable, so the two are not
    // typed in at the same time. Only changeAccount later frees the account and the remark.
    EnablePayableFields(!visible);
    for (ui::Control* c : paymentSection())
        c->setVisible(visible);
    // The payment's remark belongs to a payment being typed only.
    LblObservacaoOutros.setVisible(visible && TxtPagamento.enabled());
    TxtObservacaoOutros.setVisible(visible && TxtPagamento.enabled());
}

// TxtPagamento's enabled state stands for all the payment boxes. pay() reads the same state,
// together with its visibility, to tell a payment being typed from a past one on display.
void FrmLancCPagar::EnablePaymentFields(bool enabled)
{
    if (TxtPagamento.enabled() == enabled)
        return;
    for (ui::Control* c : std::initializer_list<ui::Control*>{
             &LblPagamento, &TxtPagamento, &CmdPagamento, &LblJuros, &TxtJuros, &LblDesconto, &TxtDesconto,
             &LblValorAtual, &TxtValorAtual, &LblAutorizaP, &TxtAutorizaP, &CmdAutorizaP, &LblDescAutorizaP,
             &LblBanco, &TxtBanco, &CmdBanco, &LblDescBanco, &LblAgencia, &TxtAgencia, &CmdAgencia, &LblDescAgencia,
             &LblConta, &TxtConta, &CmdConta, &LblDescConta, &LblEmBanco, &TxtEmBanco, &LblHistorico, &TxtHistorico,
             &CmdHistorico, &LblDescHistorico, &LblDocumentoP, &TxtDocumentoP, &CmdGeraCodigo, &LblConciliar,
             &TxtConciliar, &LblEmDinheiro, &TxtEmDinheiro, &LblEmCheque, &TxtEmCheque, &LblEmOutros, &TxtEmOutros,
             &CmdCheque})
        c->setEnabled(enabled);
    // While a payment is typed the sum is still to be paid; on a stored payment it has been paid.
    LblValorPago.setCaption(enabled ? "Valor a Pagar.:" : "Valor Pago....:");
    LblObservacaoOutros.setVisible(enabled && TxtPagamento.visible());
    TxtObservacaoOutros.setVisible(enabled && TxtPagamento.visible());
}

// TxtControle stands for the whole group. TxtParcela is left out, because whether it can be typed
// depends on the payable being new, which ShowPayable and ClearPayable decide.
void FrmLancCPagar::EnablePayableFields(bool enabled)
{
    if (TxtControle.enabled() == enabled)
        return;
    for (ui::Control* c : std::initializer_list<ui::Control*>{
             &CmdGeraCodigo2, &LblControle, &TxtControle, &CmdControle, &LblEmpresa, &TxtEmpresa, &CmdEmpresa,
             &LblDescEmpresa, &LblDocumento, &TxtDocumento, &LblTipoDoc, &TxtTipoDoc, &CmdTipoDoc, &LblDescTipoDoc,
             &LblFornecedor, &TxtFornecedor, &CmdFornecedor, &LblDescFornecedor, &LblGrupo, &TxTGrupo, &CmdGrupo,
             &LblDescGrupo, &LblEmissao, &TxtEmissao, &CmdEmissao, &LblVencimento, &TxtVencimento, &CmdVencimento,
             &LblParcela, &LblData, &TxtData, &CmdData, &LblValor, &TxtValor, &LblAutoriza, &TxtAutoriza,
             &CmdAutoriza, &LblDescAutoriza, &LblObservacao, &TxtObservacao})
        c->setEnabled(enabled);
}

// Brings the window back to a new, empty payable: boxes first, then the section and buttons, then
// the codes and baseline kept between commands, and last the picked cheques. A value newly kept
// per payable must be reset here, or it would carry over to the next one.
void FrmLancCPagar::ClearPayable()
{
    for (ui::TextBox* b : {&TxtControle, &TxtEmpresa, &TxtDocumento, &TxtTipoDoc, &TxtFornecedor, &TxTGrupo})
        b->setText("");
    TxtEmissao.setText(EmptyDate);
    TxtData.setText(rt::today().toBr());
    TxtVencimento.setText(EmptyDate);
    LblQtdParcelas.setVisible(false);
    TxtQtdParcelas.setVisible(false);
    TxtParcela.setText("01");
    // Undoes the lock that ShowPayable puts on a stored payable.
    TxtParcela.setEnabled(true);
    TxtValor.setText("");
    TxtAutoriza.setText("");
    LblDescAutoriza.setCaption("");
    TxtObservacao.setText("");
    TxtPagamento.setText(EmptyDate);
    for (ui::TextBox* b : {&TxtJuros, &TxtDesconto, &TxtAutorizaP, &TxtEmDinheiro, &TxtEmCheque, &TxtEmNota,
                           &TxtEmOutros, &TxtObservacaoOutros, &TxtValorAtual, &TxtValorTotal, &TxtValorPago,
                           &TxtValorRestante, &TxtBanco, &TxtAgencia, &TxtConta, &TxtEmBanco, &TxtHistorico,
                           &TxtDocumentoP})
        b->setText("");
    for (ui::Label* l : {&LblDescEmpresa, &LblDescTipoDoc, &LblDescFornecedor, &LblDescGrupo, &LblDescAutorizaP,
                         &LblDescBanco, &LblDescAgencia, &LblDescConta, &LblDescHistorico})
        l->setCaption("");
    TxtConciliar.setText("N");
    ShowPaymentSection(false);
    LblEmNota.setVisible(false);
    TxtEmNota.setVisible(false);
    CmdGravar.setEnabled(true);
    CmdGravar.setVisible(true);
    CmdAlterar.setEnabled(false);
    CmdAlterar.setVisible(true);
    for (ui::Button3D* b : {&CmdExcluir, &CmdBaixar, &CmdExtornar, &CmdMudarGrupo})
        b->setEnabled(false);
    // A proposed number belongs to the payable it was proposed for. Left here, saveLoop would hand
    // its counter over with the next one.
    PendingDocumentNumber.clear();
    // An empty shown_ is what marks the screen as holding no stored payable: the duplicate check
    // then treats the document as new, and the write functions receive no baseline.
    shown_.clear();
    NewSettlementCode.clear();
    LatestSettlementCode.clear();
    // The picks are dropped last because this step reaches the database; if it fails, the screen
    // is already clean. Its result is not needed here.
    ClearSelectedCheques();
}

void FrmLancCPagar::ClearPayableAndFocus()
{
    ClearPayable();
    if (TxtControle.enabled())
        TxtControle.setFocus();
}

// The ending for commands that have written something. Clearing without a write goes straight to
// ClearPayableAndFocus.
void FrmLancCPagar::ClearAfterStore()
{
    core::ShowAfterStoredWrite([this] { ClearPayableAndFocus(); });
}

// Reports a db::Error itself and returns false, so callers such as ClearPayable can go on without
// a handler of their own.
bool FrmLancCPagar::ClearSelectedCheques()
{
    // Runs after every command, a stored one too: there a failure is said
    // as the screen not read again (ClearAfterStore), never as the
    // command's, which the clerk would repeat. The picks are this station's
    // own, and a payment decides on them again inside its write (picks that
    // no longer make the amount shown are refused).
    try {
        cheques::ChequeSelection(core::AppDatabase, core::StationId()).clear();
        return true;
    } catch (const db::Error& error) {
        core::ReportDatabaseFailure(error);
        return false;
    }
}

// --- Checks ----------------------------------------------------------------------

bool FrmLancCPagar::ValidatePayable()
{
    auto empty = [](const ui::TextBox& b) { return b.text().empty(); };
    auto noDate = [](const ui::TextBox& b) { return b.text() == EmptyDate; };
    // The conditions are all worked out while the table is built, from the boxes as they stand.
    // Only the first failed line is reported, so the order of the table decides which box the
    // clerk is sent to. The value must get the verdict Kept from ReadMoneyText, so text with no
    // usable amount fails as well.
    const struct {
        ui::TextBox* box;
        bool failed;
        const char* message;
    } checks[] = {
        {&TxtControle, empty(TxtControle), "O campo referente ao código do lançamento não deve ficar vazio."},
        {&TxtEmpresa, empty(TxtEmpresa), "O campo referente à empresa não deve ficar vazio."},
        {&TxtDocumento, empty(TxtDocumento), "O campo referente ao número do documento não deve ficar vazio."},
        {&TxtTipoDoc, empty(TxtTipoDoc), "O campo referente ao tipo de documento não deve ficar vazio."},
        {&TxtFornecedor, empty(TxtFornecedor), "O campo referente ao fornecedor não deve ficar vazio."},
        {&TxTGrupo, empty(TxTGrupo), "O campo referente ao grupo não deve ficar vazio."},
        {&TxtEmissao, noDate(TxtEmissao),
         "O campo referente à data de emissão do documento não deve ficar vazio."},
        {&TxtData, noDate(TxtData), "O campo referente à data de processamento não deve ficar vazio."},
        {&TxtVencimento, noDate(TxtVencimento), "O campo referente à data de vencimento não deve ficar vazio."},
        {&TxtValor, core::ReadMoneyText(TxtValor.text()).verdict != core::MoneyVerdict::Kept,
         "O campo referente ao valor não pode ser zerado."},
        {&TxtAutoriza, empty(TxtAutoriza), "O campo referente ao autorizador da compra não deve ficar vazio."},
    };
    for (const auto& c : checks) {
        if (!c.failed)
            continue;
        core::ShowMessage(64, c.message);
        // The focus moves only to a box that can take it; the message is shown either way.
        if (c.box->enabled() && c.box->visible())
            c.box->setFocus();
        return false;
    }
    return true;
}

// The paid amount is checked through TxtValorPago, a box filled by RecalcPaymentTotals and not by
// the clerk. The totals must therefore have been worked out again after the last change to a part.
bool FrmLancCPagar::ValidatePayment()
{
    // The bank details are required only when a bank amount was given. openPayment proposes the
    // company's account in any case, so filled bank boxes alone do not mean a bank payment.
    const bool bank = holdsNumber(TxtEmBanco);
    const struct {
        ui::TextBox* focus;
        bool failed;
        const char* message;
    } checks[] = {
        {&TxtPagamento, TxtPagamento.text() == EmptyDate,
         "O campo referente a data de pagamento do documento não deve ficar vazio."},
        {&TxtAutorizaP, TxtAutorizaP.text().empty(),
         "O campo referente ao autorizador do pagamento não deve ficar vazio."},
        {&TxtEmDinheiro, !(amountOf(TxtValorPago) > rt::Currency{}),
         "Você deve informar valores para alguma forma de pagamento."},
        {&TxtBanco, bank && TxtBanco.text().empty(), "O campo referente ao banco não deve ficar vazio."},
        {&TxtAgencia, bank && TxtAgencia.text().empty(), "O campo referente a agência não deve ficar vazio."},
        {&TxtConta, bank && TxtConta.text().empty(), "O campo referente a conta corrente não deve ficar vazio."},
        {&TxtHistorico, bank && TxtHistorico.text().empty(),
         "O campo referente ao histórico bancário não deve ficar vazio."},
        {&TxtDocumentoP, bank && TxtDocumentoP.text().empty(),
         "O campo referente ao número do documento não deve ficar vazio."},
    };
    for (const auto& c : checks) {
        if (!c.failed)
            continue;
        core::ShowMessage(64, c.message);
        if (c.focus->enabled() && c.focus->visible())
            c.focus->setFocus();
        return false;
    }
    return true;
}

// Works out the three totals from the current amount: 300 with interest 10 and discount 5 gives
// 305, and 200 in cash plus 100 in cheques leaves 5. It returns false only when the parts exceed
// the total. Without a payable value there is nothing to compare, and it returns true with the
// boxes untouched.
bool FrmLancCPagar::RecalcPaymentTotals()
{
    if (!holdsNumber(TxtValor))
        return true;
    const rt::Currency total = amountOf(TxtValorAtual) + amountOf(TxtJuros) - amountOf(TxtDesconto);
    const rt::Currency paid =
        amountOf(TxtEmDinheiro) + amountOf(TxtEmCheque) + amountOf(TxtEmBanco) + amountOf(TxtEmOutros);
    // The totals are written before the check, so the clerk sees the negative remainder behind the
    // message. Paying exactly the total is accepted.
    TxtValorTotal.setText(rt::Format(rt::Value(total), Money));
    TxtValorPago.setText(rt::Format(rt::Value(paid), Money));
    TxtValorRestante.setText(rt::Format(rt::Value(total - paid), Money));
    if (paid > total) {
        core::ShowMessage(64, ExceedsTotalText);
        return false;
    }
    return true;
}

// Looks for another payable with the same document, type and supplier. For a new payable the one
// found replaces what is on the screen; for a stored one only the warning is given.
void FrmLancCPagar::CheckDuplicateDocument()
{
    // A stored payable is checked only once its document, type or supplier
    // changed: earlier builds stored payables sharing a document, and walking
    // through one of them must not land on another.
    const bool stored = !shown_.empty();
    if (stored && !shown_.textChanged("Documento", TxtDocumento.text())
        && !shown_.textChanged("TipoDoc", TxtTipoDoc.text()) && !shown_.textChanged("Fornecedor", TxtFornecedor.text()))
        return;
    // The first other payable of the document, by number ("99999" before "100000").
    db::Recordset others = core::AppDatabase.openQuery(
        "SELECT Controle FROM ContaPagar WHERE Documento = ? AND TipoDoc = ? AND Fornecedor = ? ORDER BY "
            + core::CodeNumberOrder("Controle"),
        {TxtDocumento.text(), TxtTipoDoc.text(), TxtFornecedor.text()});
    std::string found;
    // Both numbers are compared in padded form, so the payable on the screen is not taken for a
    // duplicate of itself. The loop ends at the first other one, whose number is copied out before
    // the rows are closed.
    for (; !others.eof() && found.empty(); others.moveNext())
        if (rt::PadCode(others.field("Controle"), 5) != TxtControle.text())
            found = others.field("Controle").toText();
    others.close();
    if (found.empty())
        return;
    // A stored payable being altered stays on the screen: the warning is
    // said, and its alteration refuses the document.
    if (!stored) {
        ShowPayable(found);
        // Lets the window draw the payable just loaded before the message box holds the clerk.
        ui::DoEvents();
    }
    say(16, DuplicateDocumentText);
}

// A number counts as used only for the same bank, branch, account and history together, so the
// same number may occur in another account. All five boxes should be filled before this is called.
void FrmLancCPagar::CheckBankDocumentNumber()
{
    if (TxtDocumentoP.text().empty())
        return;
    const bool used = core::AppDatabase
                          .scalar("SELECT COUNT(*) FROM LancContaCorrente WHERE Banco = ? AND Agencia = ? AND "
                                  "Conta = ? AND Historico = ? AND Documento = ?",
                                  {TxtBanco.text(), TxtAgencia.text(), TxtConta.text(), TxtHistorico.text(),
                                   TxtDocumentoP.text()})
                          .toInt()
                      > 0;
    if (!used)
        return;
    say(16, BankDocumentUsedText);
    // The number is cleared only while it can be typed; a stored payment on display keeps its own.
    if (TxtDocumentoP.enabled()) {
        TxtDocumentoP.setText("");
        TxtDocumentoP.setFocus();
    }
}

// --- Values of the boxes ----------------------------------------------------------

PayableRecord FrmLancCPagar::PayableFromScreen() const
{
    // Codes are padded again here, since the clerk may have typed them short, and the descriptions
    // are taken as the screen shows them. documentCounter is not filled: saveLoop adds it when a
    // proposed number is to be kept.
    PayableRecord r;
    r.controle = TxtControle.text();
    r.empresa = rt::PadCode(rt::Value(TxtEmpresa.text()), 3);
    r.descEmpresa = LblDescEmpresa.caption();
    r.documento = TxtDocumento.text();
    r.tipoDoc = rt::PadCode(rt::Value(TxtTipoDoc.text()), 3);
    r.descTipoDoc = LblDescTipoDoc.caption();
    r.fornecedor = rt::PadCode(rt::Value(TxtFornecedor.text()), 5);
    r.descFornecedor = LblDescFornecedor.caption();
    r.grupo = rt::PadCode(rt::Value(TxTGrupo.text()), 4);
    r.descGrupo = LblDescGrupo.caption();
    // Dates and value become null when the text does not convert, so ValidatePayable must have
    // passed before the record is used for a write.
    r.emissao = core::TextToDateOrNull(TxtEmissao.text());
    r.processamento = core::TextToDateOrNull(TxtData.text());
    r.vencimento = core::TextToDateOrNull(TxtVencimento.text());
    r.valor = core::TextToCurrencyOr(TxtValor.text(), rt::Value());
    r.autoriza = rt::PadCode(rt::Value(TxtAutoriza.text()), 3);
    r.descAutoriza = LblDescAutoriza.caption();
    r.observacao = TxtObservacao.text();
    r.parcelas = TxtParcela.text();
    return r;
}

// Gathers the whole payment, including the payable's supplier, company and account as displayed.
// RunSettlement calls it again for every attempt, so it must only read the boxes.
PaymentValues FrmLancCPagar::paymentFromScreen() const
{
    PaymentValues p;
    p.payable = TxtControle.text();
    p.date = core::TextToDateOrNull(TxtPagamento.text());
    p.interest = amountOf(TxtJuros);
    p.discount = amountOf(TxtDesconto);
    // The four parts stay null when blank, so a form of payment not used differs from one of zero.
    // Interest and discount, above, count as zero instead.
    auto part = [](const ui::TextBox& b) { return core::TextToCurrencyOr(b.text(), rt::Value()); };
    p.cash = part(TxtEmDinheiro);
    p.cheques = part(TxtEmCheque);
    p.bank = part(TxtEmBanco);
    p.other = part(TxtEmOutros);
    p.authoriser = rt::PadCode(rt::Value(TxtAutorizaP.text()), 3);
    p.authoriserName = LblDescAutorizaP.caption();
    // The members are given by position, so their order here must follow the declaration. Only a
    // capital "S" marks the entry as reconciled.
    p.bankPart = {TxtBanco.text(),     LblDescBanco.caption(),     TxtAgencia.text(), LblDescAgencia.caption(),
                  TxtConta.text(),     LblDescConta.caption(),     TxtHistorico.text(), LblDescHistorico.caption(),
                  TxtDocumentoP.text(), TxtConciliar.text() == "S"};
    p.remark = TxtObservacaoOutros.text();
    p.supplier = TxtFornecedor.text();
    p.supplierName = LblDescFornecedor.caption();
    p.purchaseAuthoriser = TxtAutoriza.text();
    p.purchaseAuthoriserName = LblDescAutoriza.caption();
    p.company = TxtEmpresa.text();
    p.companyName = LblDescEmpresa.caption();
    p.grupo = TxTGrupo.text();
    p.descGrupo = LblDescGrupo.caption();
    p.payableRemark = TxtObservacao.text();
    // The cheques were picked under this station's number, and the payment needs the same number
    // to find them.
    p.station = core::StationId();
    return p;
}

// --- Commands ---------------------------------------------------------------------

void FrmLancCPagar::wireButtons()
{
    // The commands run through safely, so a database error that no inner handler took is reported
    // instead of leaving the click.
    CmdGravar.Click = [this] { safely([this] { save(); }); };
    CmdAlterar.Click = [this] { safely([this] { alter(); }); };
    CmdExcluir.Click = [this] { safely([this] { remove(); }); };
    CmdBaixar.Click = [this] { safely([this] { pay(); }); };
    CmdCheque.Click = [this] { safely([this] { pickCheques(); }); };
    CmdExtornar.Click = [this] { safely([this] { reverse(); }); };
    CmdMudarGrupo.Click = [this] { safely([this] { changeAccount(); }); };
    CmdControle.Click = [this] { safely([this] { pickPayable(); }); };
    // Needs no safely around it: the only database work in clearing is dropping the picks, which
    // handles its own errors.
    CmdLimpar.Click = [this] { ClearPayableAndFocus(); };
    CmdGeraCodigo.Click = [this] { safely([this] { drawBankDocument(); }); };
    CmdGeraCodigo2.Click = [this] { safely([this] { proposeDocument(); }); };
    // The calendars: each needs the box before it, and moves on once a date came back.
    const struct {
        ui::Button3D* button;
        ui::TextBox* needs;
        // What the needed box reads when unfilled: an empty text for a plain box, EmptyDate for a
        // masked one.
        const char* empty;
        ui::MaskEdBox* box;
        // A function and not a fixed control, because the next box depends on the state at the
        // moment of the click, such as whether the instalment quantity can be typed.
        std::function<ui::Control*()> next;
    } calendars[] = {
        {&CmdEmissao, &TxTGrupo, "", &TxtEmissao, [this] { return &TxtData; }},
        {&CmdData, &TxtEmissao, EmptyDate, &TxtData,
         [this]() -> ui::Control* { return TxtParcela.enabled() ? &TxtParcela : &TxtVencimento; }},
        {&CmdVencimento, &TxtEmissao, EmptyDate, &TxtVencimento,
         [this]() -> ui::Control* {
             return TxtQtdParcelas.visible() && TxtQtdParcelas.enabled() ? &TxtQtdParcelas : &TxtValor;
         }},
        {&CmdPagamento, nullptr, "", &TxtPagamento, [this] { return &TxtAutorizaP; }},
    };
    for (const auto& c : calendars)
        c.button->Click = [this, c] {
            if (c.needs && c.needs->text() == c.empty) {
                if (c.needs->enabled())
                    c.needs->setFocus();
                return;
            }
            // The calendar answers through this shared variable. Clearing it first makes an empty
            // value afterwards mean that no date was chosen, and not leave a date from an earlier
            // use.
            core::SelectedCalendarDate.clear();
            core::OpenWindow("FrmCalen");
            if (core::SelectedCalendarDate.empty()) {
                c.box->setFocus();
                return;
            }
            c.box->setText(core::SelectedCalendarDate);
            c.next()->setFocus();
        };
    // Closing hangs on the mouse button. Click, which the keyboard can raise as well, only tells
    // the clerk how to close, so an Enter pressed on this button does not lose what was typed.
    CmdFechar.MouseUp = [this](int, int, int, int) { unload(); };
    CmdFechar.Click = [this] { Mensagem.setCaption("Por favor clique com o mouse ou Pressione <Esc>."); };
}

// Runs one write until it is stored, refused or given up. The record is read from the boxes again
// on each attempt. Only a step failure can be tried again; a refusal or another database error
// ends the loop with false and leaves the screen as typed.
bool FrmLancCPagar::saveLoop(SaveMode mode, bool withDocumentNumber)
{
    for (;;) {
        try {
            PayableRecord record = PayableFromScreen();
            // The counter goes along only if the caller allows it and proposeDocument left a
            // number; otherwise PendingDocumentNumber is empty and documentCounter keeps its
            // default.
            if (withDocumentNumber && rt::IsNumeric(PendingDocumentNumber))
                record.documentCounter = rt::Value(PendingDocumentNumber).toInt();
            const ShownPayable shown{shown_, changedFields()};
            // The baseline and the list of changed columns matter only when a stored payable is
            // altered. They are built before the call and outlive it, as SavePayable receives a
            // pointer to them.
            const bool decideOnShown = mode == SaveMode::Alter && !shown_.empty();
            // The returned number is put back in the box, so the screen shows the one the payable
            // was stored under.
            TxtControle.setText(SavePayable(core::AppDatabase, record, mode, decideOnShown ? &shown : nullptr));
            return true;
        } catch (const PayablesRefusal& r) {
            say(r.style, r.message);
            return false;
        } catch (const PayablesStepFailure& f) {
            // When the clerk agrees to try again, control falls out of the handler and the loop
            // starts over.
            if (!AskToRetryStep(f))
                return false;
        } catch (const db::Error& error) {
            core::ReportDatabaseFailure(error);
            return false;
        }
    }
}

std::vector<std::pair<const char*, const ui::TextBox*>> FrmLancCPagar::payableBoxes() const
{
    // Pairs each column of ContaPagar with its box. ShowPayable keeps the displayed texts under
    // these names and changedFields compares under them, so a box left out would have its changes
    // go unnoticed. Descriptions are not listed because they follow their codes.
    return {{"Empresa", &TxtEmpresa},     {"Documento", &TxtDocumento}, {"TipoDoc", &TxtTipoDoc},
            {"Fornecedor", &TxtFornecedor}, {"Grupo", &TxTGrupo},         {"Emissao", &TxtEmissao},
            {"Processamento", &TxtData},  {"Data", &TxtVencimento},     {"Valor", &TxtValor},
            {"Autoriza", &TxtAutoriza},   {"Observacao", &TxtObservacao}, {"QuantidadeParcelas", &TxtParcela}};
}

// Compares texts and not converted values. A box changed and then typed back to exactly what was
// shown counts as unchanged.
std::vector<std::string> FrmLancCPagar::changedFields() const
{
    std::vector<std::string> changed;
    for (const auto& [field, box] : payableBoxes())
        if (shown_.textChanged(field, box->text()))
            changed.emplace_back(field);
    return changed;
}

// Stores a new payable, either as one row through saveLoop or as instalments through a window of
// their own. Three outcomes of that window are told apart: refused, cancelled and written.
void FrmLancCPagar::save()
{
    if (!CmdGravar.enabled())
        return;
    // Events still waiting are handled before the boxes are checked and read.
    ui::DoEvents();
    if (!ValidatePayable())
        return;
    bool single = true;
    if (rt::Val(TxtParcela.text()) > 1) {
        single = false;   // the number proposed is not kept for a payable the instalments replaced
        const std::string days = TxtQtdParcelas.text();
        // Only plain digits are accepted: "30" passes, while an empty text, "-5" or "3a" stops
        // here before the instalment window is opened.
        if (days.empty() || days.find_first_not_of("0123456789") != std::string::npos) {
            core::ShowMessage(64, "Atenção!!! Informe a quantidade de dias para o vencimento das demais parcelas.");
            if (TxtQtdParcelas.visible() && TxtQtdParcelas.enabled())
                TxtQtdParcelas.setFocus();
            return;
        }
        // Set before the window opens, so that one closed without an answer counts as cancelled.
        FrmParcelasCP::Retorno = FrmParcelasCP::Cancelled;
        core::OpenWindow("FrmParcelasCP");
        if (FrmParcelasCP::Retorno == FrmParcelasCP::Refused) {
            // Nothing was written and the window said why: the clerk mends
            // what was typed here.
            if (TxtValor.enabled())
                TxtValor.setFocus();
            return;
        }
        // Neither refused nor cancelled means that the instalment window did the storing; saving
        // here as well would add the payable a second time.
        if (FrmParcelasCP::Retorno != FrmParcelasCP::Cancelled) {
            ClearAfterStore();
            return;
        }
        // After a cancelled instalment window the command goes on: the quantity returns to "01"
        // and the payable is stored as a single one, without the counter of a proposed number.
        TxtParcela.setText("01");
    }
    if (saveLoop(SaveMode::New, single))
        ClearAfterStore();
    else if (TxtValor.enabled())
        TxtValor.setFocus();
}

// Unlike save, it hands over no proposed counter, so a number proposed earlier is not counted as
// used by an alteration.
void FrmLancCPagar::alter()
{
    if (!CmdAlterar.enabled())
        return;
    ui::DoEvents();
    if (!ValidatePayable())
        return;
    if (saveLoop(SaveMode::Alter, false))
        ClearAfterStore();
    else if (TxtValor.enabled())
        TxtValor.setFocus();
}

// The screen is cleared after a deletion, after a refusal and when the payable was already gone.
// It is kept when the clerk says no or the database fails, so that the command can be repeated.
void FrmLancCPagar::remove()
{
    if (!CmdExcluir.enabled())
        return;
    ui::DoEvents();
    // No keeps the payable shown, and what was typed over it.
    if (core::ShowMessage(36, "Elimina o registro atual?") != ui::mb::Yes)
        return;
    try {
        // False means that the payable was no longer there to delete, which is said as a warning
        // and not treated as an error.
        if (!DeletePayable(core::AppDatabase, TxtControle.text(), shown_.empty() ? nullptr : &shown_))
            say(48, DeletedMeanwhileText);
        else
            return ClearAfterStore();
    } catch (const PayablesRefusal& r) {
        say(r.style, r.message);
    } catch (const PayablesStepFailure& f) {
        // Nothing was deleted: the payable stays shown to be deleted again.
        return core::ReportDatabaseFailure(f.error);
    } catch (const db::Error& error) {
        return core::ReportDatabaseFailure(error);
    }
    // Reached when the payable had gone or its deletion was refused: nothing was stored by this
    // command, so the plain clearing is used.
    ClearPayableAndFocus();
}

// Opens the section for a new payment: amounts at zero, everything still to pay, and the payable's
// remark and the company's bank account as proposals the clerk may change.
void FrmLancCPagar::openPayment()
{
    // The two calls together cover both starting states. If the boxes were already enabled, the
    // second returns at once and the first has shown the remark; if a past payment had locked
    // them, the second enables them and shows it.
    ShowPaymentSection(true);
    EnablePaymentFields(true);
    CmdAlterar.setEnabled(false);
    CmdExcluir.setEnabled(false);
    TxtPagamento.setText(EmptyDate);
    TxtAutorizaP.setText("");
    TxtJuros.setText("0,00");
    TxtDesconto.setText("0,00");
    for (ui::TextBox* b : {&TxtEmDinheiro, &TxtEmCheque, &TxtEmBanco, &TxtEmOutros, &TxtHistorico, &TxtDocumentoP})
        b->setText("");
    // Nothing has been typed yet, so total and remainder both equal the current amount.
    TxtValorTotal.setText(TxtValorAtual.text());
    TxtValorRestante.setText(TxtValorAtual.text());
    TxtValorPago.setText("0,00");
    TxtObservacaoOutros.setText(TxtObservacao.text());
    // The company's own bank account is proposed.
    db::Recordset company = core::AppDatabase.openQuery("SELECT Banco, Agencia, Conta FROM Empresa WHERE Codigo = ?",
                                                        {TxtEmpresa.text()});
    // An unknown company leaves the bank boxes as they were. The three columns are copied out
    // before the row is closed, because they are used in the lookups that follow.
    if (!company.eof()) {
        const std::string bank = company.field("Banco").isNull() ? std::string() : rt::PadCode(company.field("Banco"), 3);
        const std::string branch = ValueText(company.field("Agencia"));
        const std::string account = ValueText(company.field("Conta"));
        company.close();
        const db::Database& db = core::AppDatabase;
        TxtBanco.setText(bank);
        LblDescBanco.setCaption(ValueText(db.scalar("SELECT Abreviacao FROM Banco WHERE Codigo = ?", {bank})));
        TxtAgencia.setText(branch);
        LblDescAgencia.setCaption(
            ValueText(db.scalar("SELECT Nome FROM Agencia WHERE Codigo = ? AND Agencia = ?", {bank, branch})));
        TxtConta.setText(account);
        LblDescConta.setCaption(ValueText(db.scalar(
            "SELECT Correntista FROM ContaCorrente WHERE Codigo = ? AND Agencia = ? AND Conta = ?",
            {bank, branch, account})));
    }
    TxtPagamento.setFocus();
}

// One button serves two presses. The first opens an empty payment for the payable shown; the
// second, with the section open for typing, checks it, asks and settles.
void FrmLancCPagar::pay()
{
    if (!CmdBaixar.enabled())
        return;
    ui::DoEvents();
    // Both conditions are needed: the section is also visible, but locked, while a past payment is
    // on display, and a press then starts a new payment for what is left.
    if (!(TxtPagamento.visible() && TxtPagamento.enabled())) {
        // The payment locks the payable's boxes: an alteration typed over
        // them is stored first, never dropped unseen.
        if (!shown_.empty() && !changedFields().empty()) {
            say(64, PayableTypedOverText);
            return;
        }
        openPayment();
        return;
    }
    if (!ValidatePayment())
        return;
    // No keeps the payment as typed.
    if (core::ShowMessage(36, "Confirma a BAIXA?") != ui::mb::Yes)
        return;
    // On failure the payment stays as typed, with the focus back on its date.
    if (RunSettlement())
        // Stored: the cheque window opened on it and the cleared screen are
        // what follows, and a failure to read them is no failure of the payment.
        core::ShowAfterStoredWrite([this] {
            // The cheque must be offered before the clearing, because OfferCheque reads the
            // history and bank amount from boxes that ClearPayable empties.
            OfferCheque();
            ClearAfterStore();
        });
    else if (TxtPagamento.enabled())
        TxtPagamento.setFocus();
}

// Settles with the same retry rule as saveLoop and returns true only once the payment is stored.
// It does not clear the screen or ask anything beyond the retry; pay() does the rest.
bool FrmLancCPagar::RunSettlement()
{
    for (;;) {
        try {
            // The baseline goes along only when a stored payable is shown. The returned code is
            // kept until ClearPayable resets it.
            NewSettlementCode =
                SettlePayable(core::AppDatabase, paymentFromScreen(), shown_.empty() ? nullptr : &shown_);
            break;
        } catch (const PayablesRefusal& r) {
            say(r.style, r.message);
            return false;
        } catch (const PayablesStepFailure& f) {
            if (!AskToRetryStep(f))
                return false;
        } catch (const db::Error& error) {
            // The error is worded as a cancelled settlement, with the database's own text inside
            // it, instead of the general report used by the other commands.
            core::ShowMessage(48, std::string("Atenção!!! Ocorreu um erro na baixa deste título.\r\r'") + error.what()
                                      + "'\r\rEsta operação será cancelada.");
            return false;
        }
    }
    return true;
}

void FrmLancCPagar::OfferCheque()
{
    // A bank part by cheque: the cheque can be issued now, on this payment's boxes.
    const std::string history = TxtHistorico.text();
    // History "031" brings the offer on its own, even with no bank amount; "001" needs an amount
    // in TxtEmBanco. With "001" and only cash paid, no question is asked.
    if (history == "031" || (history == "001" && holdsNumber(TxtEmBanco))) {
        if (core::ShowMessage(36, "Você informou um lançamento em conta corrente com histórico referente a cheque. "
                                  "Deseja emitir o cheque agora?")
            == ui::mb::Yes) {
            IssuingChequeForPayment = true;
            // The destructor lowers the flag when the block is left, also when the cheque window
            // ends in an exception. Otherwise the program would go on treating later cheques as
            // part of this payment.
            struct Issued {
                ~Issued() { IssuingChequeForPayment = false; }
            } issued;
            core::OpenWindow("FrmImpChequeA");
        }
    }
}

// Opens the cheque window for picking and takes over the total of the picks. An authoriser is
// required first; without one the focus goes there and nothing opens.
void FrmLancCPagar::pickCheques()
{
    if (TxtAutorizaP.text().empty()) {
        if (TxtAutorizaP.enabled())
            TxtAutorizaP.setFocus();
        return;
    }
    for (;;) {
        // The flag is raised before the form is fetched, so the window already finds it when it is
        // prepared, and is lowered once the modal window has returned.
        cheques::FrmBaixaCheque::ParaSelecao = true;
        auto& picking = ui::form<cheques::FrmBaixaCheque>();
        picking.TxtDataBaixa.setText(rt::today().toBr());
        picking.TxtDestino.setText("Pagamento " + LblDescFornecedor.caption());
        picking.show(ui::Modal);
        cheques::FrmBaixaCheque::ParaSelecao = false;
        // The total is read from the picks stored for this station and not from the window, so it
        // also counts picks made earlier and still held.
        const rt::Currency total = cheques::ChequeSelection(core::AppDatabase, core::StationId()).total();
        // No cheques gives a blank box and not a zero, so that paymentFromScreen passes the cheque
        // part as null.
        TxtEmCheque.setText(total == rt::Currency{} ? std::string() : rt::Format(rt::Value(total), Money));
        // Picks that take the payment over its total send the clerk back to the window: with 300
        // outstanding and 250 in cash, cheques of 100 make 350, the message appears and picking
        // opens again.
        if (holdsNumber(TxtEmCheque) && !RecalcPaymentTotals())
            continue;
        // With no cheques left the totals are still worked out again, so an earlier cheque amount
        // drops out of them. The result is ignored, since picking again could not lower the sum.
        if (!holdsNumber(TxtEmCheque))
            RecalcPaymentTotals();
        break;
    }
    TxtEmCheque.setFocus();
}

void FrmLancCPagar::reverse()
{
    if (!CmdExtornar.enabled())
        return;
    // No keeps the payable shown.
    if (core::ShowMessage(36, "Confirma o EXTORNO do último pagamento para este título?") != ui::mb::Yes)
        return;
    RunReversal();
}

// Takes back the latest payment. Both questions about cheques are settled before the loop, so a
// retry does not ask them again. It returns true only once the reversal is stored; otherwise the
// payable stays on the screen.
bool FrmLancCPagar::RunReversal()
{
    // Asked about the cheque only when this window may take the payment back.
    if (!LatestSettlementCode.empty() && PaidByChequeScreen(core::AppDatabase, LatestSettlementCode)) {
        // A payment made through the cheque screen is turned away here before anything is written.
        say(48, IssuedChequePaymentText);
        CmdLimpar.setFocus();
        return false;
    }
    // Stays false unless a cheque was found and the clerk agreed to delete it; a payment without a
    // cheque is reversed without the question.
    bool deleteCheque = false;
    if (!LatestSettlementCode.empty() && PaymentHasIssuedCheque(core::AppDatabase, LatestSettlementCode))
        deleteCheque = core::ShowMessage(292, "Atenção!!! Foi detectado a emissão de cheque para este pagamento. "
                                              "Deseja excluir a emissão deste cheque?")
                       == ui::mb::Yes;
    // Read from the boxes once, as nothing in the loop changes them. The members are given by
    // position, and the empty braces leave theirs at default values.
    const LedgerEntry ledger{TxtFornecedor.text(), LblDescFornecedor.caption(), {}, {}, TxtAutoriza.text(),
                             LblDescAutoriza.caption(), TxtControle.text(), {}};
    for (;;) {
        try {
            ReversedPaymentAmount =
                ReverseLatestPayment(core::AppDatabase, TxtControle.text(), LatestSettlementCode, deleteCheque, ledger,
                                     shown_.empty() ? nullptr : &shown_);
            break;
        } catch (const PayablesRefusal& r) {
            say(r.style, r.message);
        } catch (const PayablesStepFailure& f) {
            if (AskToRetryStep(f))
                continue;
        } catch (const db::Error& error) {
            core::ReportDatabaseFailure(error);
        }
        // A refusal, a declined retry and a database error all end here; only an accepted retry
        // goes round the loop again.
        CmdLimpar.setFocus();
        return false;
    }
    ClearAfterStore();
    return true;
}

// Changes the account and remark of a payable that already has a payment. The first press unlocks
// the two boxes, and the second writes them.
void FrmLancCPagar::changeAccount()
{
    if (!CmdMudarGrupo.enabled())
        return;
    // The caption is the only record of which press this is. The text must stay the same,
    // accelerator mark included, in layout(), in this test and in the two places below that
    // restore it.
    if (CmdMudarGrupo.caption() == "Alte&rar") {
        for (ui::Control* c : std::initializer_list<ui::Control*>{&LblGrupo, &TxTGrupo, &CmdGrupo, &LblDescGrupo,
                                                                  &LblObservacao, &TxtObservacao})
            c->setEnabled(true);
        CmdMudarGrupo.setCaption("&Regravar");
        TxTGrupo.setFocus();
        return;
    }
    try {
        const ShownPayable shown{shown_, changedFields()};
        ChangePayableAccount(core::AppDatabase, TxtControle.text(), TxTGrupo.text(), LblDescGrupo.caption(),
                             TxtObservacao.text(), shown_.empty() ? nullptr : &shown);
        // Restored before the clearing, so the next payable starts at the first press even if the
        // clearing fails.
        CmdMudarGrupo.setCaption("Alte&rar");
        return ClearAfterStore();
    } catch (const PayablesRefusal& r) {
        say(r.style, r.message);
    } catch (const PayablesStepFailure& f) {
        // Nothing was written: the new account stays typed, and the button
        // stays the one that writes it.
        return core::ReportDatabaseFailure(f.error);
    } catch (const db::Error& error) {
        return core::ReportDatabaseFailure(error);
    }
    // A refusal ends here: the button goes back to its first press and the typed account is
    // dropped with the rest of the screen.
    CmdMudarGrupo.setCaption("Alte&rar");
    ClearPayableAndFocus();
}

// Offers a number for an empty document box. The counter is only remembered here; saveLoop hands
// it over when the payable is stored, so a proposal that is cleared away leaves nothing behind in
// this window.
void FrmLancCPagar::proposeDocument()
{
    if (TxtEmpresa.text().empty()) {
        if (TxtEmpresa.enabled())
            TxtEmpresa.setFocus();
        return;
    }
    // A number already in the box, typed or proposed, is not replaced.
    if (!TxtDocumento.text().empty())
        return;
    const long long counter = NextBankDocumentCounter(core::AppDatabase);
    const std::string number = BankDocumentNumber(counter);
    // Ten characters is the limit of the document box, so a longer number is refused and not cut
    // short.
    if (number.size() > 10) {
        say(16, NoMoreDocumentNumbersText);
        return;
    }
    // The plain counter is kept beside the formatted number, because saveLoop needs it as a number
    // again.
    PendingDocumentNumber = std::to_string(counter);
    TxtDocumento.setText(number);
    TxtTipoDoc.setFocus();
}

// Draws a number for the payment's bank entry. The history must be given first, since the check
// for a used number looks it up together with the account.
void FrmLancCPagar::drawBankDocument()
{
    if (TxtHistorico.text().empty()) {
        if (TxtHistorico.enabled())
            TxtHistorico.setFocus();
        return;
    }
    if (!TxtDocumentoP.text().empty())
        return;
    const auto number = DrawBankDocumentNumber(core::AppDatabase);
    // An empty result means that no number could be drawn, and the box stays blank.
    if (!number) {
        say(16, NoMoreDocumentNumbersText);
        return;
    }
    TxtDocumentoP.setText(*number);
    // The number is drawn for good: a check that cannot read is no failure of the draw.
    core::ShowAfterStoredWrite([this] { CheckBankDocumentNumber(); });
}

void FrmLancCPagar::pickPayable()
{
    // The payable shown chosen again is no change: the screen keeps what the
    // clerk typed over it.
    const std::string shown = shown_.empty() ? std::string() : ValueText(shown_.value("Controle"));
    // The shown payable is named as the current choice only while the number box still holds it.
    // If the clerk typed another number over it, an empty key is passed, and choosing the same
    // payable from the list loads it again.
    core::ChooseFromList({[] { core::OpenWindow("PesquisaDocumentoCP"); }, &core::SelectedFinanceDocument,
                          core::SameListedKey(shown, TxtControle.text()) ? shown : "", {}, {},
                          [this](const std::string& chosen) { ShowPayable(chosen); }, false});
    // A payable with a payment on record has its boxes locked, and the focus then stays where it
    // is.
    if (TxtEmpresa.enabled())
        TxtEmpresa.setFocus();
}

}  // namespace finance
