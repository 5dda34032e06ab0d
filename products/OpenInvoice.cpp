#include "products/OpenInvoice.h"

#include "core/Conversions.h"
#include "core/DatabaseErrors.h"
#include "core/Globals.h"
#include "platform/runtime/Text.h"

namespace products {

namespace {
OpenInvoice* current = nullptr;
}  // namespace

const char* InvoiceIdentity::LinesWhere()
{
    return "fornecedor = ? AND notafiscal = ? AND DataEntrada = ?";
}

db::Params InvoiceIdentity::params() const
{
    // An entry date that is not a real day binds as Null and matches nothing.
    return {rt::Value(supplier), rt::Value(number), core::TextToDateOrNull(date)};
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
    std::string why = core::DatabaseErrorText(error.number());
    if (why.empty())
        why = error.what();
    core::Beep();
    core::ShowMessage(20, "Atenção!!! Ocorreu um erro na gravação deste registro.\r\n'" + why
                              + "'\r\nDeseja tentar a gravação novamento?");
    return core::MessageAnswer == 6;
}

}  // namespace products
