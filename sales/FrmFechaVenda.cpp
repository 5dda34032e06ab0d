#include "sales/FrmFechaVenda.h"

#include "core/Conversions.h"
#include "core/DatabaseErrors.h"
#include "core/EntryBoxes.h"
#include "core/Globals.h"
#include "core/Masks.h"
#include "core/SystemDatabase.h"
#include "core/WindowRegistry.h"
#include "platform/db/Error.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Text.h"
#include "platform/ui/Instance.h"
#include "platform/ui/Services.h"
#include "sales/ClosingDialogKeys.h"
#include "sales/FrmVenda.h"
#include "sales/InstalmentSplit.h"
#include "sales/SaleClosing.h"

namespace sales {

namespace {

const bool registered = core::RegisterWindow("FrmFechaVenda", [] { ui::form<FrmFechaVenda>().show(ui::Modal); });

FrmVenda& Sale()
{
    return ui::form<FrmVenda>();
}

std::string MoneyText(rt::Currency value)
{
    return InstalmentMoneyText(value);
}

rt::Value MoneyOf(const std::string& text)
{
    return InstalmentMoneyOf(text);
}

} // namespace

FrmFechaVenda::FrmFechaVenda() : InstalmentDialog("FrmFechaVenda", " 1ª Parcela:                       &de:")
{
    setCaption("Fechamento da Venda");
    int tab = 0;
    TxtPagamento.setTabIndex(tab++);
    CmdPagamento.setTabIndex(tab++);
    TxtObs.setTabIndex(tab++);
    tab = buildRows(tab, [this](ui::PictureBox& pic, int& next) {
        OptDinheiro1.setContainer(&pic);
        OptDinheiro1.setCaption("Dinheiro");
        OptDinheiro1.move(1380, 60, 1080, 255);
        OptDinheiro1.setTabIndex(next++);
        OptNota1.setContainer(&pic);
        OptNota1.setCaption("Duplicata");
        OptNota1.move(2520, 60, 1200, 255);
        OptNota1.setTabIndex(next++);
    });
    CmdFinalizar.setTabIndex(tab++);
    CmdVoltar.setTabIndex(tab++);

    Load = [this] {
        // A read that fails (the opening's, or the terms') is said, and the
        // closing does not open: the sale screen stays as it was, nothing
        // written.
        try {
            core::OpenSystemDatabase();
            if (!core::OpenTablesWithRetry([this] { AbreTabela(); })) {
                unload();
                return;
            }
            FrmVenda& sale = Sale();
            setHintLabel(&sale.Mensagem);
            ClearInstalmentRows();
            LblDivisao.setVisible(false);
            LblValor.setVisible(false);
            LblVencimento.setVisible(false);
            for (int i = 6; i <= 9; ++i)
                Lne(i).setVisible(false);
            if (windowState() == ui::WindowState::Normal)
                centreOnScreen(210);

            ContractValue = MoneyOf(sale.TxtTotal.text()).toCurrency();
            if (!sale.FormaPagamento.empty() && seekPayment(sale.FormaPagamento)) {
                showPaymentLabels();
                InstalmentCount = static_cast<std::int16_t>(rt::Val(LblParcelas.caption()));
                for (int row = 1; row <= InstalmentCount && row <= 12; ++row) {
                    TxtValor(row).setText(MoneyText(sale.Valor(static_cast<std::int16_t>(row))));
                    TxtVencimento(row).setText(InstalmentDateText(sale.Vencimento(static_cast<std::int16_t>(row))));
                    showRow(row, true);
                    TxtValor(row).setEnabled(row < InstalmentCount);
                }
                layOutRows();
                RowsForm = sale.FormaPagamento;
                // A form that came without its instalments (a conditional sale
                // taken over) or rows kept for another total: laid out from the
                // sale's total and today, as the payment box would lay them out.
                if (SumInstalments(1, InstalmentCount) != ContractValue) {
                    TxtPagamento.setText(sale.FormaPagamento);
                    takePaymentForm();
                }
            }
            TxtPagamento.setText(sale.FormaPagamento);
            TxtObs.setText(sale.Observacao);
            OptDinheiro1.setValue(sale.Dinheiro1);
            OptNota1.setValue(!sale.Dinheiro1);
        } catch (const db::Error& error) {
            core::ReportDatabaseFailure(error);
            Sale().Retorno = "Cancelado";
            unload();
        }
    };

    // Every way of going back (Voltar, Esc, No, the close box) hands back
    // the rows as shown once the box being typed in has been left: a value
    // rounded to the cent with the rows after it split again, a due date
    // completed. A box that refuses what was typed in it is given back what
    // it held before the typing: going back never keeps the clerk.
    QueryUnload = [this](int& Cancel, int) {
        if (ui::Instance<FrmVenda>::loaded() && Sale().Retorno.empty() && (!leaveOrGiveBack() || !handBack()))
            Cancel = 1;
    };

    KeyDown = ClosingDialogKeyDown(*this, TxtPagamento, "Atenção!!! Deseja finalizar a venda?",
                                   [this] { FinalizeSale(); });

    // --- Payment form ---------------------------------------------------
    TxtPagamento.GotFocus = [this] { core::PaintFocused(TxtPagamento); };
    TxtPagamento.Change = [this] {
        if (!TxtPagamento.text().empty() && !rt::IsNumeric(TxtPagamento.text()))
            TxtPagamento.setText("");
        if (TxtPagamento.text().empty()) {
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
            const std::string code = rt::PadCode(rt::Value(TxtPagamento.text()), 2);
            TxtPagamento.setText(code);
            if (!seekPayment(code)) {
                core::ShowMessage(16, "Atenção!!! Esta forma de pagamento não está cadastrada.");
                TxtPagamento.setText("");
                return;
            }
            showPaymentLabels();
            TxtObs.setFocus();
        });
    };
    TxtPagamento.LostFocus = [this] {
        // The form's read failing is said, never taken for a form not
        // registered, and the box keeps the focus for another try.
        try {
            core::PaintNormal(TxtPagamento);
            if (TxtPagamento.text().empty())
                return;
            if (settlePaymentForm())
                return;
            TxtPagamento.setText(rt::PadCode(rt::Value(TxtPagamento.text()), 2));
            core::ShowMessage(16, "Atenção!!! Esta forma de pagamento não está cadastrada.");
            TxtPagamento.setText("");
            TxtPagamento.setFocus();
            OptDinheiro1.setValue(true);
        } catch (const db::Error& error) {
            core::ReportDatabaseFailure(error);
            TxtPagamento.setFocus();
        }
    };
    CmdPagamento.Click = [this] { core::ReportingFailures([this] { openPaymentLookup(true); }); };

    // --- Remarks and the first instalment's kind -------------------------
    TxtObs.GotFocus = [this] {
        if (TxtPagamento.text().empty()) {
            TxtPagamento.setFocus();
            return;
        }
        core::PaintFocused(TxtObs);
    };
    TxtObs.LostFocus = [this] { core::PaintNormal(TxtObs); };
    TxtObs.KeyPress = [this](int& KeyAscii) {
        if (KeyAscii == ' ' && TxtObs.text().empty()) {
            KeyAscii = 0;
        } else if (KeyAscii == ui::Key::Enter) {
            KeyAscii = 0;
            if (OptDinheiro1.value() && OptDinheiro1.usable())
                OptDinheiro1.setFocus();
            else if (OptNota1.value() && OptNota1.usable())
                OptNota1.setFocus();
            else
                CmdFinalizar.setFocus();
        }
    };
    for (ui::OptionButton* option : {&OptDinheiro1, &OptNota1}) {
        option->GotFocus = [option] { option->setBackColor(0x000080); };
        option->LostFocus = [option] { option->setBackColor(ui::colors::ButtonFace); };
        option->KeyPress = [this](int& KeyAscii) {
            if (KeyAscii != ui::Key::Enter)
                return;
            KeyAscii = 0;
            focusValueOrDate(1, true);
        };
    }

    // --- Buttons -----------------------------------------------------------
    // Only a mouse release finishes the sale; the keyboard's click is a hint.
    CmdFinalizar.MouseUp = [this](int Button, int, int, int) {
        if (Button != ui::Mouse::Left)
            return;
        // A read that fails before the closing's write is said in the
        // system's words; the screen stays for another try.
        try {
            FinalizeSale();
        } catch (const db::Error& error) {
            core::ReportDatabaseFailure(error);
        }
    };
    CmdFinalizar.Click = [] { Sale().Mensagem.setCaption("Clique o mouse ou pressione <Esc>"); };
    CmdVoltar.Click = [this] { unload(); };

    setHint("Tela de fechamento de venda");
    TxtPagamento.setHint("Digite aqui a forma de pagamento ou pressione <Enter> para consultar");
    LblDescPagamento.setHint("Descrição da forma de pagamento");
    TxtObs.setHint("Digite aqui quaisquer observações");
    CmdFinalizar.setHint("Finaliza a venda");
    CmdPagamento.setHint("Abre uma tela de consulta de formas de pagamento cadastradas");
    CmdVoltar.setHint("Retorna à tela de montagem de vendas");
}

void FrmFechaVenda::AbreTabela()
{
    Pagamento = core::AppDatabase.openTable("Pagamento");
    Pagamento.setIndex("Pagamento1");
    Venda = core::AppDatabase.openTable("Venda");
    VendaItens = core::AppDatabase.openTable("VendaItens");
    EstoqueAtual = core::AppDatabase.openTable("EstoqueAtual");
    LancCliente = core::AppDatabase.openTable("LancCliente");
    Nota = core::AppDatabase.openTable("Nota");
}

void FrmFechaVenda::takePaymentForm()
{
    showPaymentLabels();
    FirstDueDays = static_cast<std::int16_t>(rt::Val(core::FormatFieldValue(Pagamento.field("Dias1"), "#0")));
    DueIntervalDays = static_cast<std::int16_t>(rt::Val(core::FormatFieldValue(Pagamento.field("Dias2"), "#0")));
    const bool otherForm = TxtPagamento.text() != RowsForm;
    const std::int16_t previous = InstalmentCount;
    InstalmentCount = static_cast<std::int16_t>(std::min(12.0, rt::Val(LblParcelas.caption())));
    // The rows of the very form shown, paying this total, stay as the clerk
    // left them: a value or due date typed by hand is what gets stored.
    if (previous != InstalmentCount || SumInstalments(1, InstalmentCount) != ContractValue)
        RebuildInstalmentRows();
    else if (otherForm)
        ComputeDueDates();
}

bool FrmFechaVenda::settlePaymentForm()
{
    if (TxtPagamento.text().empty())
        return false;
    const std::string code = rt::PadCode(rt::Value(TxtPagamento.text()), 2);
    if (!seekPayment(code))
        return false;
    TxtPagamento.setText(code);
    // Another form starts with its first instalment in cash; leaving the box
    // on the form already laid out keeps the choice shown.
    const bool otherForm = code != RowsForm;
    takePaymentForm();
    if (otherForm)
        OptDinheiro1.setValue(true);
    return true;
}

void FrmFechaVenda::openPaymentLookup(bool fromButton)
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
    const std::string code = rt::PadCode(rt::Value(picked), 2);
    if (!seekPayment(code)) {
        if (fromButton)
            TxtPagamento.setFocus();
        return;
    }
    TxtPagamento.setText(code);
    if (fromButton)
        takePaymentForm();
    else
        showPaymentLabels();
    TxtObs.setFocus();
}

// The sale's date: the due dates count from the day the sale is stored under.
rt::Date FrmFechaVenda::termsDate() const
{
    if (ui::Instance<FrmVenda>::loaded())
        return Sale().SaleDate();
    return rt::today();
}

void FrmFechaVenda::markChanged()
{
    if (ui::Instance<FrmVenda>::loaded() && Sale().OrcamSelecionado)
        Sale().OrcamAlterado = true;
}

void FrmFechaVenda::showRowExtras(int row, bool on)
{
    if (row == 1) {
        OptDinheiro1.setVisible(on);
        OptNota1.setVisible(on);
    }
}

void FrmFechaVenda::ComputeDueDates()
{
    RowsForm = TxtPagamento.text();
    const auto dates = InstalmentSplit::DueDates(termsDate(), InstalmentCount, FirstDueDays, DueIntervalDays);
    for (int row = 1; row <= InstalmentCount; ++row)
        TxtVencimento(row).setText(ProposedDueText(dates[static_cast<std::size_t>(row) - 1]));
}

bool FrmFechaVenda::handBack()
{
    FrmVenda& sale = Sale();
    sale.FormaPagamento = TxtPagamento.text();
    if (sale.Observacao != TxtObs.text()) {
        sale.Observacao = TxtObs.text();
        if (sale.OrcamSelecionado)
            sale.OrcamAlterado = true;
    }
    sale.Dinheiro1 = OptDinheiro1.value();
    copyRowsTo(sale);
    sale.Retorno = "Cancelado";
    return true;
}

void FrmFechaVenda::FinalizeSale()
{
    FrmVenda& sale = Sale();
    SaleToClose input;
    input.code = sale.LblCodigo.caption();
    input.customer = sale.TxtCliente.text();
    input.seller = sale.TxtVendedor.text();
    input.paymentCode = TxtPagamento.text();
    input.rowsPaymentCode = RowsForm;
    input.date = termsDate();
    input.paymentDescription = LblDescPagamento.caption();
    input.instalmentCount = InstalmentCount;
    for (int row = 1; row <= 12 && rowShown(row); ++row)
        input.instalments.push_back({TxtValor(row).text(), TxtVencimento(row).text()});
    input.firstInCash = !OptNota1.value();
    input.remarks = TxtObs.text();
    input.subTotal = sale.TxtSubTotal.text();
    input.surcharges = sale.TxtAcrescimos.text();
    input.discounts = sale.TxtDescontos.text();
    input.total = sale.TxtTotal.text();
    input.saleSurchargeIsAmount = sale.gAcrescimoReal;
    input.saleSurcharge = sale.gAcrescimo;
    input.saleDiscountIsAmount = sale.gDescontoReal;
    input.saleDiscount = sale.gDesconto;
    for (int i = 0; i < sale.LstProduto.listCount(); ++i)
        input.lines.push_back(sale.LstProduto.list(i));
    input.user = core::CurrentUserName;
    if (sale.OrcamSelecionado) {
        input.conditionalCode = sale.OrcamCodigo;
        input.conditionalShown = sale.ShownConditional;
    }

    const ClosingOutcome outcome = SaleClosing(std::move(input)).FinalizeSale();
    if (outcome.refusedField != ClosingField::None) {
        focusRefused(outcome.refusedField, outcome.refusedRow, outcome.emptyRefusedBox);
        return;
    }
    // A failed write stored nothing and was said: the closing and the sale
    // screen stay as they are for another try.
    if (outcome.failed)
        return;
    sale.LblCodigo.setCaption(outcome.code);
    if (outcome.finished) {
        sale.Retorno = "Finalizado";
        unload();
        return;
    }
    if (outcome.removedLine && static_cast<int>(*outcome.removedLine) < sale.LstProduto.listCount())
        sale.LstProduto.removeItem(static_cast<int>(*outcome.removedLine));
    sale.CalcularTotais();
    sale.Retorno.clear();
    unload();
}

} // namespace sales
