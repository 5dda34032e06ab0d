/*
 * Keeps the one clock that today() and now() read, and implements the system and the manual clock.
 * The mutex guards the installed pointer, not the calls made on the clock afterwards.
 */
#include "platform/runtime/Clock.h"
#include "platform/runtime/InstalledClock.h"

#include <chrono>
#include <ctime>
#include <mutex>
#include <stdexcept>

namespace rt {

DateTime SystemClock::now() const
{
    // Local wall time: the shop's day ends at its own midnight.
    std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&t, &local);
    // A leap second may come as 60, which DateTime would refuse by throwing.
    return DateTime(Date(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday), local.tm_hour, local.tm_min,
                    local.tm_sec > 59 ? 59 : local.tm_sec);
}

std::int64_t SystemClock::ticksMs() const
{
    using namespace std::chrono;
    // The steady clock is used because setting the wall time does not move it.
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

ManualClock::ManualClock(DateTime start) : now_(start) {}

void ManualClock::advanceMs(std::int64_t ms)
{
    if (ms < 0) throw std::invalid_argument("a clock's ticks never go back");
    ticks_ += ms;
    subSecondMs_ += ms;
    // Whole seconds go to now_ and the rest is carried: two steps of 600 ms move it one second and
    // leave 200.
    now_ = now_.addSeconds(subSecondMs_ / 1000);
    subSecondMs_ %= 1000;
}

namespace {

std::mutex clockMutex;

std::shared_ptr<Clock>& installed()
{
    // Created on first use, so static initialisers elsewhere can already ask for the time.
    static std::shared_ptr<Clock> current = std::make_shared<SystemClock>();
    return current;
}

} // namespace

Clock& clock()
{
    std::lock_guard lock(clockMutex);
    return *installed();
}

void setClock(std::shared_ptr<Clock> c)
{
    std::lock_guard lock(clockMutex);
    installed() = c ? std::move(c) : std::make_shared<SystemClock>();
}

std::shared_ptr<Clock> installedClock()
{
    std::lock_guard lock(clockMutex);
    return installed();
}

Date today() { return clock().now().date(); }

DateTime now() { return clock().now(); }

} // namespace rt
