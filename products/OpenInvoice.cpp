#include "products/OpenInvoice.h"

#include "core/DatabaseErrors.h"
#include "core/Globals.h"
#include "platform/runtime/Text.h"

namespace products {

namespace {
OpenInvoice* current = nullptr;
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
    return current;
}

CurrentInvoiceScope::CurrentInvoiceScope(OpenInvoice& invoice) : previous_(current)
{
    current = &invoice;
}

CurrentInvoiceScope::~CurrentInvoiceScope()
{
    current = previous_;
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
