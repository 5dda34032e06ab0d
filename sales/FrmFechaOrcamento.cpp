#include "sales/FrmFechaOrcamento.h"

#include "core/Conversions.h"
#include "core/DatabaseErrors.h"
#include "core/EntryBoxes.h"
#include "core/Globals.h"
#include "core/SystemDatabase.h"
#include "core/WindowRegistry.h"
#include "platform/db/Error.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Text.h"
#include "platform/ui/Instance.h"
#include "platform/ui/Services.h"
#include "sales/ClosingDialogKeys.h"
#include "sales/FrmOrcamento.h"
#include "sales/QuoteClosing.h"

namespace sales {

namespace {

const bool registered =
    core::RegisterWindow("FrmFechaOrcamento", [] { ui::form<FrmFechaOrcamento>().show(ui::Modal); });

FrmOrcamento& Quote()
{
    return ui::form<FrmOrcamento>();
}

std::string PaymentCode(const std::string& text)
{
    return rt::PadCode(rt::Value(text), 2);
}

void RestoreWindowColours(ui::Control& box)
{
    box.setBackColor(ui::colors::WindowBackground);
    box.setForeColor(ui::colors::WindowText);
}

} // namespace

FrmFechaOrcamento::FrmFechaOrcamento()
    : InstalmentDialog("FrmFechaOrcamento", " 1ª Parcela........................&de:")
{
    setCaption("Fechamento do Orçamento");
    int tab = 0;
    TxtPagamento.setTabIndex(tab++);
    CmdPagamento.setTabIndex(tab++);
    TxtObs.setTabIndex(tab++);
    TxtObs.setMaxLength(255);
    TxtObs.setMultiLine(true);
    tab = buildRows(tab);
    CmdFinalizar.setTabIndex(tab++);
    CmdVoltar.setTabIndex(tab++);

    Load = [this] {
        // A read that fails (the opening's, or the terms') is said, and the
        // closing does not open: the quote screen stays as it was, nothing
        // written.
        try {
            core::OpenSystemDatabase();
            if (!core::OpenTablesWithRetry([this] { AbreTabela(); })) {
                unload();
                return;
            }
            FrmOrcamento& quote = Quote();
            setHintLabel(&quote.Mensagem);
            ClearInstalmentRows();
            LblDivisao.setVisible(false);
            LblValor.setVisible(false);
            LblVencimento.setVisible(false);
            for (int i = 6; i <= 9; ++i)
                Lne(i).setVisible(false);
            if (windowState() == ui::WindowState::Normal)
                centreOnScreen(210);
            InstalmentCount = 0;
            QuoteDate = rt::Date::parseBr(quote.TxtData.text()).value_or(rt::today());

            if (!quote.FormaPagamento.empty() && seekPayment(quote.FormaPagamento)) {
                showPaymentLabels();
                const double count = rt::Val(LblParcelas.caption());
                InstalmentCount = static_cast<std::int16_t>(count >= 1 && count <= 12 ? count : 0);
                for (int row = 1; row <= InstalmentCount; ++row) {
                    TxtValor(row).setText(InstalmentMoneyText(quote.Valor(static_cast<std::int16_t>(row))));
                    TxtVencimento(row).setText(InstalmentDateText(quote.Vencimento(static_cast<std::int16_t>(row))));
                    showRow(row, true);
                    TxtValor(row).setEnabled(row < InstalmentCount);
                }
                if (InstalmentCount > 0)
                    layOutRows();
            }
            TxtPagamento.setText(quote.FormaPagamento);
            // The stored terms count as laid out for their form.
            RowsForm = quote.FormaPagamento;
            TxtObs.setText(quote.Observacao);
            ContractValue = InstalmentMoneyOf(quote.TxtTotal.text()).toCurrency();
        } catch (const db::Error& error) {
            core::ReportDatabaseFailure(error);
            Quote().Retorno = "Cancelado";
            unload();
        }
    };

    // Every way of going back (Voltar, Esc, No, the close box) hands back
    // the rows as shown once the box being typed in has been left: a value
    // rounded to the cent with the rows after it split again, a due date
    // completed. A box that refuses what was typed in it is given back what
    // it held before the typing: going back never keeps the clerk.
    QueryUnload = [this](int& Cancel, int) {
        if (ui::Instance<FrmOrcamento>::loaded() && Quote().Retorno.empty() && (!leaveOrGiveBack() || !handBack()))
            Cancel = 1;
    };

    KeyDown = ClosingDialogKeyDown(*this, TxtPagamento, "Atenção!!! Deseja finalizar o orçamento?",
                                   [this] { FinalizeQuote(); });

    // --- Payment form ---------------------------------------------------
    TxtPagamento.GotFocus = [this] { core::PaintFocused(TxtPagamento); };
    TxtPagamento.Change = [this] {
        if (!TxtPagamento.text().empty() && !rt::IsNumeric(TxtPagamento.text()))
            TxtPagamento.setText("");
        if (TxtPagamento.text().empty()) {
            RowsForm.clear();
            LblDescPagamento.setCaption("");
            LblParcelas.setCaption("");
        }
    };
    TxtPagamento.KeyPress = [this](int& KeyAscii) {
        // The form's read failing is said, never taken for a form not registered.
        core::ReportingFailures([&] {
            if (KeyAscii == ' ' && TxtPagamento.text().empty()) {
                KeyAscii = 0;
                return;
            }
            if (KeyAscii != ui::Key::Enter)
                return;
            KeyAscii = 0;
            if (TxtPagamento.text().empty()) {
                openPaymentLookup(false);
                return;
            }
            const std::string code = PaymentCode(TxtPagamento.text());
            if (!seekPayment(code)) {
                core::ShowMessage(16, "Atenção!!! Esta forma de pagamento não está cadastrada.");
                TxtPagamento.setText("");
                return;
            }
            TxtPagamento.setText(code);
            showPaymentLabels();
            TxtObs.setFocus();
        });
    };
    TxtPagamento.LostFocus = [this] {
        // The form's read failing is said, never taken for a form not
        // registered, and the box keeps the focus for another try.
        try {
            RestoreWindowColours(TxtPagamento);
            if (TxtPagamento.text().empty())
                return;
            const std::string code = PaymentCode(TxtPagamento.text());
            if (!seekPayment(code)) {
                core::ShowMessage(16, "Atenção!!! Esta forma de pagamento não está cadastrada.");
                TxtPagamento.setText("");
                TxtPagamento.setFocus();
                return;
            }
            TxtPagamento.setText(code);
            applyPaymentForm();
        } catch (const db::Error& error) {
            core::ReportDatabaseFailure(error);
            TxtPagamento.setFocus();
        }
    };
    CmdPagamento.Click = [this] { core::ReportingFailures([this] { openPaymentLookup(true); }); };

    // --- Remarks -----------------------------------------------------------
    TxtObs.GotFocus = [this] {
        if (TxtPagamento.text().empty()) {
            TxtPagamento.setFocus();
            return;
        }
        core::PaintFocused(TxtObs);
    };
    TxtObs.LostFocus = [this] { RestoreWindowColours(TxtObs); };
    TxtObs.KeyPress = [this](int& KeyAscii) {
        if (KeyAscii == ' ' && TxtObs.text().empty()) {
            KeyAscii = 0;
        } else if (KeyAscii == ui::Key::Enter) {
            KeyAscii = 0;
            focusValueOrDate(1, true);
        }
    };

    // --- Buttons -----------------------------------------------------------
    // Only a mouse release finishes the quote; the keyboard's click is a hint.
    CmdFinalizar.MouseUp = [this](int Button, int, int, int) {
        if (Button != ui::Mouse::Left)
            return;
        // A read that fails before the closing's write is said in the
        // system's words; the screen stays for another try.
        try {
            FinalizeQuote();
        } catch (const db::Error& error) {
            core::ReportDatabaseFailure(error);
        }
    };
    CmdFinalizar.Click = [] { Quote().Mensagem.setCaption("Clique o mouse ou pressione <Esc>"); };
    CmdVoltar.Click = [this] { unload(); };

    setHint("Tela de elaboração de orçamentos");
    TxtPagamento.setHint("Digite aqui a forma de pagamento ou pressione <Enter> para consultar");
    LblDescPagamento.setHint("Descrição da forma de pagamento");
    CmdPagamento.setHint("Abre uma tela de consulta de formas de pagamento cadastradas");
    CmdFinalizar.setHint("Finaliza o orçamento");
    CmdVoltar.setHint("Retorna à tela de elaboração de orçamentos");
}

void FrmFechaOrcamento::AbreTabela()
{
    Pagamento = core::AppDatabase.openTable("Pagamento");
    Pagamento.setIndex("Pagamento1");
    Orcamento = core::AppDatabase.openTable("Orcamento");
    OrcamentoItens = core::AppDatabase.openTable("OrcamentoItens");
}

void FrmFechaOrcamento::markChanged()
{
    if (ui::Instance<FrmOrcamento>::loaded() && Quote().OrcamSelecionado)
        Quote().OrcamAlterado = true;
}

// The found Pagamento row applied: a new form lays the rows out afresh from
// the quote's date; the same form keeps its dates and splits the total again
// only when the rows no longer add up to it.
void FrmFechaOrcamento::applyPaymentForm()
{
    showPaymentLabels();
    const double count = rt::Val(LblParcelas.caption());
    takeDueDays();
    if (count < 1 || count > 12) {
        core::ShowMessage(16, "Atenção!!! O número de parcelas desta forma de pagamento deve ser de 1 a 12.");
        InstalmentCount = 0;
        ClearInstalmentRows();
        return;
    }
    InstalmentCount = static_cast<std::int16_t>(count);
    if (TxtPagamento.text() != RowsForm)
        ShowInstalmentRows();
    else if (SumInstalments(1, InstalmentCount) != ContractValue)
        SplitInstalments(0);
    RowsForm = TxtPagamento.text();
}

void FrmFechaOrcamento::openPaymentLookup(bool fromButton)
{
    core::SelectedPaymentFormCode.clear();
    core::OpenWindow("PesquisaPagamento");
    const std::string picked = core::SelectedPaymentFormCode;
    core::SelectedPaymentFormCode.clear();
    if (picked.empty()) {
        if (fromButton)
            TxtPagamento.setFocus();
        return;
    }
    const std::string code = PaymentCode(picked);
    if (!seekPayment(code)) {
        if (fromButton)
            TxtPagamento.setFocus();
        return;
    }
    TxtPagamento.setText(code);
    if (fromButton)
        applyPaymentForm();
    else
        showPaymentLabels();
    TxtObs.setFocus();
}

// Going back: the terms go to the quote screen for the next attempt; a row
// in use that holds no valid value or date keeps the dialog open.
bool FrmFechaOrcamento::handBack()
{
    FrmOrcamento& quote = Quote();
    quote.FormaPagamento = TxtPagamento.text();
    if (quote.Observacao != TxtObs.text()) {
        quote.Observacao = TxtObs.text();
        if (quote.OrcamSelecionado)
            quote.OrcamAlterado = true;
    }
    copyRowsTo(quote);
    // With all twelve rows in use the dialog gives no answer.
    if (!rowShown(12))
        quote.Retorno = "Cancelado";
    return true;
}

void FrmFechaOrcamento::FinalizeQuote()
{
    FrmOrcamento& quote = Quote();
    // A number the quote screen could not read is read now; failing again,
    // that is said and nothing is stored.
    if (quote.LblCodigo.caption().empty()) {
        quote.ShowNextQuoteNumber();
        if (quote.LblCodigo.caption().empty())
            return;
    }
    QuoteToClose input;
    input.code = quote.LblCodigo.caption();
    input.reopened = quote.OrcamSelecionado;
    input.shown = quote.Shown;
    input.date = quote.TxtData.text();
    input.customer = quote.TxtCliente.text();
    input.seller = quote.TxtVendedor.text();
    input.paymentCode = TxtPagamento.text();
    input.paymentDescription = LblDescPagamento.caption();
    input.remarks = TxtObs.text();
    for (int row = 1; row <= 12 && rowShown(row); ++row)
        input.instalments.push_back({TxtValor(row).text(), TxtVencimento(row).text()});
    input.subTotal = quote.TxtSubTotal.text();
    input.surcharges = quote.TxtAcrescimos.text();
    input.discounts = quote.TxtDescontos.text();
    input.total = quote.TxtTotal.text();
    for (int i = 0; i < quote.LstProduto.listCount(); ++i)
        input.lines.push_back(quote.LstProduto.list(i));
    input.renumbered = [&quote](const std::string& code) { quote.LblCodigo.setCaption(code); };

    const QuoteClosingOutcome outcome = QuoteClosing(std::move(input)).FinalizeQuote();
    if (outcome.refusedField != ClosingField::None) {
        focusRefused(outcome.refusedField, outcome.refusedRow, outcome.emptyRefusedBox);
        return;
    }
    quote.LblCodigo.setCaption(outcome.code);
    if (outcome.finished) {
        quote.Retorno = "Finalizado";
        unload();
    }
}

} // namespace sales
