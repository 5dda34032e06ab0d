#pragma once
// While one lives, "today" is the generated shop's own day: a fixture that
// writes into a generated shop writes on a day the shop trusts (a machine
// clock months away from it is refused by the shop-day gate).
#include <memory>

#include "bench/shop/GeneratedShop.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/InstalledClock.h"

namespace testsupport {

class ShopDayClock {
public:
    ShopDayClock() : before_(rt::installedClock())
    {
        rt::setClock(std::make_shared<rt::ManualClock>(rt::DateTime(bench::ShopToday(), 9)));
    }
    ~ShopDayClock() { rt::setClock(before_); }
    ShopDayClock(const ShopDayClock&) = delete;
    ShopDayClock& operator=(const ShopDayClock&) = delete;

private:
    std::shared_ptr<rt::Clock> before_;
};

} // namespace testsupport
