#include "desktop/HeldKeys.h"

#include <QKeyEvent>
#include <QWidget>

namespace desktop {

bool HeldKeys::repeats(int key) {
    switch (key) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: return true;
    default: return false;
    }
}

// A key a widget does not take goes on to its parents, each seen by the
// filter; the event is alive, so its address names it until then.
bool HeldKeys::seenBefore(QObject* receiver, const QKeyEvent& e) {
    const Seen now{&e, e.type(), e.key(), e.timestamp()};
    const bool same = now == last_ && lastReceiver_ && receiver != lastReceiver_ &&
                      receiver->isWidgetType() && lastReceiver_->isWidgetType() &&
                      static_cast<QWidget*>(receiver)->isAncestorOf(static_cast<QWidget*>(lastReceiver_.data()));
    last_ = now;
    lastReceiver_ = receiver;
    return same;
}

HeldKeys::Press HeldKeys::press(QObject* receiver, const QKeyEvent& e, const QWidget* window) {
    if (seenBefore(receiver, e)) return lastPress_;
    Key& k = keys_[e.key()];
    const unsigned long at = e.timestamp();
    const bool repeat =
        e.isAutoRepeat() || (at != 0 && k.releasedAt != 0 && at >= k.releasedAt && at - k.releasedAt <= RepeatGapMs);
    if (!repeat) {
        k.window = window;
        lastPress_ = Press::New;
    } else {
        lastPress_ = repeats(e.key()) && window == k.window ? Press::Repeat : Press::Dropped;
    }
    return lastPress_;
}

void HeldKeys::reachedWindows(int key) {
    keys_[key].owesRelease = true;
}

void HeldKeys::owesNoRelease(int key) {
    keys_[key].owesRelease = false;
}

bool HeldKeys::release(QObject* receiver, const QKeyEvent& e, const QWidget* window) {
    if (seenBefore(receiver, e)) return lastRelease_;
    lastRelease_ = false;
    if (e.isAutoRepeat()) return false;   // still held
    Key& k = keys_[e.key()];
    k.releasedAt = e.timestamp();
    lastRelease_ = k.owesRelease && window == k.window;
    k.owesRelease = false;
    return lastRelease_;
}

}  // namespace desktop
