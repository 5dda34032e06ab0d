#include "desktop/HeldKeys.h"

#include <QInputEvent>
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

void HeldKeys::heard(const QInputEvent& e) {
    if (e.timestamp() == 0) return;
    lastStamp_ = e.timestamp();
    sinceLastStamp_.start();
}

unsigned long HeldKeys::windowSystemTime() const {
    if (clock_) return clock_();
    if (lastStamp_ == 0 || !sinceLastStamp_.isValid()) return 0;
    // The event may have waited before the program read it: this is the
    // earliest the clock can say, so a press stamped before it surely was.
    return lastStamp_ + static_cast<unsigned long>(sinceLastStamp_.elapsed());
}

void HeldKeys::questionShown() {
    questions_.push_back({windowSystemTime(), false});
}

void HeldKeys::questionClosed() {
    if (!questions_.empty()) questions_.pop_back();
}

// Whether a new press stamped `at` was typed before the question on top
// could be read; the first press after a pause opens it to every key.
bool HeldKeys::typedAhead(unsigned long at, unsigned long previousPress) {
    if (questions_.empty() || at == 0) return false;
    Question& q = questions_.back();
    if (q.answering) return false;
    const bool beforeShown = q.shownAt != 0 && at < q.shownAt;
    const bool inRun = previousPress != 0 && at >= previousPress && at - previousPress < AnswerPauseMs;
    if (beforeShown || inRun) return true;
    q.answering = true;
    return false;
}

HeldKeys::Press HeldKeys::press(QObject* receiver, const QKeyEvent& e, const QWidget* window) {
    if (seenBefore(receiver, e)) return lastPress_;
    Key& k = keys_[e.key()];
    const unsigned long at = e.timestamp();
    const bool heldLong =
        k.pressedAt != 0 && k.releasedAt >= k.pressedAt && k.releasedAt - k.pressedAt >= RepeatDelayMs;
    const bool repeat =
        e.isAutoRepeat() || (at != 0 && heldLong && at >= k.releasedAt && at - k.releasedAt <= PairGapMs);
    if (repeat) {
        lastPress_ = repeats(e.key()) && window == k.window ? Press::Repeat : Press::Dropped;
        return lastPress_;
    }
    const unsigned long previous = lastPressAt_;
    if (at != 0) {
        k.pressedAt = at;
        lastPressAt_ = at;
    }
    k.window = window;
    lastPress_ = typedAhead(at, previous) ? Press::Ahead : Press::New;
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
