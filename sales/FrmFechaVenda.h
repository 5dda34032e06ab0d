#pragma once
// The sale closing window: the payment form, up to twelve instalments with
// their values and due dates, cash or note for the first one, and remarks.
// It works on the sale assembled in FrmVenda: finishing runs the closing
// transaction (SaleClosing) on both windows' contents; going back hands
// everything typed here to the sale screen for the next attempt.
#include "platform/db/Recordset.h"
#include "platform/ui/OptionButton.h"
#include "sales/InstalmentDialog.h"

namespace sales {

class FrmFechaVenda : public InstalmentDialog {
public:
    FrmFechaVenda();

    // Row 1's kind: cash or note.
    ui::OptionButton OptDinheiro1{this, "OptDinheiro1"};
    ui::OptionButton OptNota1{this, "OptNota1"};

    // The closing transaction on this window and the sale screen.
    void FinalizeSale();
    void AbreTabela();
    // The rows of the current payment form, freshly split and dated.
    void RebuildInstalmentRows() { ShowInstalmentRows(); }
    void ComputeDueDates();

protected:
    rt::Date termsDate() const override;
    void markChanged() override;
    void showRowExtras(int row, bool on) override;

private:
    void takePaymentForm();
    // What leaving the payment box does with a registered form: its labels,
    // and rows laid out afresh when they no longer pay the sale.
    bool settlePaymentForm();
    void openPaymentLookup(bool fromButton);
    bool handBack();

    db::Recordset Venda;
    db::Recordset VendaItens;
    db::Recordset EstoqueAtual;
    db::Recordset LancCliente;
    db::Recordset Nota;
};

} // namespace sales
