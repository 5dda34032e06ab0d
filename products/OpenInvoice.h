#pragma once
// The purchase invoice open on the invoice screen, as the windows that add,
// alter and remove its lines see it. Those windows are shown over the invoice
// screen and work on its invoice: they read the header (supplier, number,
// date and the four amounts) and hand back the ICMS rate of the line they
// saved last. They reach it only through this interface, so each of them is
// tested against a small stand-in instead of the whole screen.
//
// An invoice is its supplier code and number; its lines are the Estoque rows
// of both, whatever entry date each was stored under (two workstations may
// begin one invoice on two days), until the closing posts them and writes the
// invoice's ICMS credit row. Two suppliers' invoices of one number are two
// invoices.
#include <string>

#include "platform/db/Database.h"

namespace products {

// Which invoice a line belongs to.
struct InvoiceIdentity {
    std::string supplier;   // "00000"
    std::string number;     // as typed, in capitals
    std::string date;       // "dd/mm/yyyy": the entry date its lines are stored with

    // The condition on Estoque that keeps this invoice's lines, for a
    // statement's WHERE, and the values it binds, in that order.
    static const char* LinesWhere();
    db::Params params() const;
    // Whether the invoice was closed: its ICMS credit row exists. Read inside
    // a write's transaction, it decides on what another workstation committed.
    bool closed() const;
};

// The words for an invoice that was closed already.
inline constexpr const char* InvoiceAlreadyEntered = "Esta nota já consta como digitada. Verifique!!!";

class OpenInvoice {
public:
    virtual ~OpenInvoice() = default;

    virtual std::string supplierCode() const = 0;   // TxtFornecedor
    virtual std::string supplierName() const = 0;   // LblDescFornecedor: the trade name
    virtual std::string number() const = 0;         // TxtNotaFiscal
    virtual std::string date() const = 0;           // TxtData, "dd/mm/yyyy"
    virtual std::string freight() const = 0;        // TxtFrete
    virtual std::string icmsSub() const = 0;        // TxtIcmdSub
    virtual std::string expenses() const = 0;       // TxtDespesas
    virtual std::string productsTotal() const = 0;  // TxtValorTotal
    // LblIcmsAcumulado: the ICMS rate of the line saved last, as typed.
    virtual std::string accumulatedIcms() const = 0;
    virtual void setAccumulatedIcms(const std::string& rate) = 0;

    InvoiceIdentity identity() const { return {supplierCode(), number(), date()}; }
};

// The invoice the line windows work on: the invoice screen while it is
// loaded, or a test's stand-in; null when there is none.
OpenInvoice* CurrentInvoice();

// Makes an invoice the current one for as long as it lives; when it goes,
// the newest invoice still alive is the current one again.
class CurrentInvoiceScope {
public:
    explicit CurrentInvoiceScope(OpenInvoice& invoice);
    ~CurrentInvoiceScope();
    CurrentInvoiceScope(const CurrentInvoiceScope&) = delete;
    CurrentInvoiceScope& operator=(const CurrentInvoiceScope&) = delete;

private:
    OpenInvoice& invoice_;
};

// Purchase figures are kept as the text their boxes show ("1.234,50"); this
// reads one as money, a text that is not a number counting 0.
rt::Currency PurchaseAmount(const std::string& text);

// The question after a write that failed and was rolled back: style 20,
// the database's warning (or its own text) between quotes, "Deseja tentar a
// gravação novamento?", without a beep. True on Yes.
bool AskWriteAgain(const db::Error& error);

}  // namespace products
