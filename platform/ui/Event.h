#pragma once
// An event of a control or a window: the handler a window wires in its
// constructor. Assigning replaces the handler; += adds one more (window
// families add their shared behaviour beside a window's own handler).
// Handlers are called in the order they were added.
#include <functional>
#include <utility>
#include <vector>

namespace ui {

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    template <class F>
    Event& operator=(F&& f) {
        handlers_.clear();
        handlers_.emplace_back(std::forward<F>(f));
        return *this;
    }
    template <class F>
    Event& operator+=(F&& f) {
        handlers_.emplace_back(std::forward<F>(f));
        return *this;
    }
    void clear() { handlers_.clear(); }
    explicit operator bool() const { return !handlers_.empty(); }

    // Calls every handler. A handler may replace the handlers while it runs;
    // the call goes on with the list it started with.
    void raise(Args... args) const {
        if (handlers_.empty()) return;
        if (handlers_.size() == 1) {
            Handler h = handlers_.front();
            h(args...);
            return;
        }
        auto copy = handlers_;
        for (auto& h : copy) h(args...);
    }

private:
    std::vector<Handler> handlers_;
};

}  // namespace ui
