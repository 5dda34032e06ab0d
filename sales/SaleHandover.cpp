/*
 * Remembers one window by type and address in a single static record and finds it again among the
 * loaded windows; two plain globals carry money to the credit window.
 */
#include "sales/SaleHandover.h"

#include <cstdint>
#include <typeindex>

#include "platform/ui/Application.h"
#include "platform/ui/Form.h"

namespace sales {

namespace {

struct NamedCaller {
    std::type_index type{typeid(void)};
    std::uintptr_t address = 0;
};

NamedCaller& Named()
{
    static NamedCaller named;
    return named;
}

} // namespace

void NamePricePickerCaller(ui::Form* screen)
{
    Named() = screen ? NamedCaller{typeid(*screen), reinterpret_cast<std::uintptr_t>(screen)} : NamedCaller{};
}

ui::Form* PricePickerCaller()
{
    const NamedCaller& named = Named();
    if (named.address == 0)
        return nullptr;
    ui::Form* loaded = ui::Application::instance().findForm(named.type);
    // Type alone could match another instance, so the stored address is compared too, as a number
    // that is never dereferenced.
    return loaded && reinterpret_cast<std::uintptr_t>(loaded) == named.address ? loaded : nullptr;
}

rt::Currency CreditWindowBalance;
rt::Currency CreditWindowLimit;

} // namespace sales
