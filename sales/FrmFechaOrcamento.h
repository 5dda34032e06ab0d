#pragma once
// The quote's closing dialog ("Fechamento do Orçamento"): the payment form,
// up to twelve instalments with their values and due dates (counted from the
// quote's date), and remarks. Finishing stores the quote (QuoteClosing);
// going back hands the terms to the quote screen for the next attempt. It
// answers through the quote screen's Retorno: "Finalizado" when stored,
// "Cancelado" when left with fewer than twelve rows in use, else empty.
#include "platform/db/Recordset.h"
#include "platform/runtime/Date.h"
#include "sales/InstalmentDialog.h"

namespace sales {

class FrmFechaOrcamento : public InstalmentDialog {
public:
    FrmFechaOrcamento();

    void AbreTabela();
    void FinalizeQuote();

    rt::Date QuoteDate;

protected:
    rt::Date termsDate() const override { return QuoteDate; }
    void markChanged() override;

private:
    void applyPaymentForm();
    void openPaymentLookup(bool fromButton);
    bool handBack();

    db::Recordset Orcamento;
    db::Recordset OrcamentoItens;
};

} // namespace sales
