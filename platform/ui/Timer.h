#pragma once
// A timer: raises Tick every `interval` milliseconds of the program clock
// (rt::clock()) while enabled and its window is loaded; interval 0 stops it.
// Enabling it, or changing the interval, starts a new full interval.
#include <cstdint>
#include <string>

#include "platform/ui/Component.h"
#include "platform/ui/Event.h"

namespace ui {

class Timer : public Component {
public:
    Timer(Form* form, std::string name, int index = -1);
    ~Timer() override;
    Kind kind() const override { return Kind::Timer; }

    int interval() const { return interval_; }
    void setInterval(int ms);
    // Enabled (Component::setEnabled) restarts the interval as well.
    bool running() const;
    std::int64_t dueAt() const { return due_; }

    Event<> Tick;

private:
    friend class Application;
    friend class Component;
    void restart();
    int interval_ = 0;
    std::int64_t due_ = 0;
};

}  // namespace ui
