/*
 * Registers a timer with the Application for as long as it lives and keeps the clock time at which
 * it is next due. A restart moves that time first and then tells the Application.
 */
#include "platform/ui/Timer.h"

#include "platform/runtime/Clock.h"
#include "platform/ui/Application.h"
#include "platform/ui/Form.h"

namespace ui {

Timer::Timer(Form* form, std::string name, int index) : Component(form, std::move(name), index) {
    Application::instance().addTimer(this);
}

Timer::~Timer() {
    Application::instance().removeTimer(this);
}

void Timer::setInterval(int ms) {
    if (ms < 0) throw Error(displayName() + ": negative interval");
    // Setting the same interval again leaves the current countdown alone.
    if (interval_ == ms) return;
    interval_ = ms;
    restart();
    changed(Prop::Value);
}

bool Timer::running() const {
    return enabled() && interval_ > 0 && form().loaded();
}

void Timer::restart() {
    due_ = rt::clock().ticksMs() + interval_;
    Application::instance().timerChanged();
}

}  // namespace ui
