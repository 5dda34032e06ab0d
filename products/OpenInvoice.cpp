#include "products/OpenInvoice.h"

#include <algorithm>
#include <vector>

#include "core/DatabaseErrors.h"
#include "core/Globals.h"
#include "platform/runtime/Text.h"

namespace products {

namespace {
// The invoices alive, the newest last. A window closed lives on until the
// next input, so a screen opened again comes before the old one goes: the
// current invoice is the newest still alive, whatever order they go in.
std::vector<OpenInvoice*>& alive()
{
    static std::vector<OpenInvoice*> invoices;
    return invoices;
}
}  // namespace

const char* InvoiceIdentity::LinesWhere()
{
    return "fornecedor = ? AND notafiscal = ?";
}

db::Params InvoiceIdentity::params() const
{
    return {rt::Value(supplier), rt::Value(number)};
}

bool InvoiceIdentity::closed() const
{
    return !core::AppDatabase
                .scalar("SELECT 1 FROM CreditoIcms WHERE codigo = ? AND nota = ?",
                        {rt::Value(supplier), rt::Value(number)})
                .isNull();
}

OpenInvoice* CurrentInvoice()
{
    return alive().empty() ? nullptr : alive().back();
}

CurrentInvoiceScope::CurrentInvoiceScope(OpenInvoice& invoice) : invoice_(invoice)
{
    alive().push_back(&invoice);
}

CurrentInvoiceScope::~CurrentInvoiceScope()
{
    auto& invoices = alive();
    invoices.erase(std::find(invoices.begin(), invoices.end(), &invoice_));
}

rt::Currency PurchaseAmount(const std::string& text)
{
    return rt::IsNumeric(text) ? rt::Value(text).toCurrency() : rt::Currency();
}

bool AskWriteAgain(const db::Error& error)
{
    return core::AskToRetrySave(error, "Deseja tentar a gravação novamento?");
}

}  // namespace products
