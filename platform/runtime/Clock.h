#pragma once
// The one source of "today" and "now" for the whole program. Tests install a
// ManualClock and move it; timers and the SQL function Date() follow it.
#include <memory>
#include "platform/runtime/Date.h"

namespace rt {

class Clock {
public:
    virtual ~Clock() = default;
    virtual DateTime now() const = 0;
    // Milliseconds from an arbitrary origin, never going back; drives timers.
    virtual std::int64_t ticksMs() const = 0;
};

class SystemClock : public Clock {
public:
    DateTime now() const override;
    std::int64_t ticksMs() const override;
};

// A clock that stands still until told to move.
class ManualClock : public Clock {
public:
    explicit ManualClock(DateTime start);
    DateTime now() const override { return now_; }
    std::int64_t ticksMs() const override { return ticks_; }
    void set(DateTime t) { now_ = t; }
    void advanceMs(std::int64_t ms);

private:
    DateTime now_;
    std::int64_t ticks_ = 0;
    std::int64_t subSecondMs_ = 0;
};

// The program-wide clock (a SystemClock until another is installed).
Clock& clock();
void setClock(std::shared_ptr<Clock> c);   // nullptr restores the system clock
Date today();
DateTime now();

} // namespace rt
