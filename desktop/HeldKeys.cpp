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

// Whether a new press stamped `at` was not aimed at the question on top:
// typed before it could be read, or at a reader's pace. The first press
// after a pause opens the question to the clerk's keys; a press at a
// reader's pace closes it again, as the press before it was a scan's first
// digit, and the rest of the scan, its Enter included, answers nothing.
bool HeldKeys::typedAhead(unsigned long at, unsigned long previousPress) {
    if (questions_.empty() || at == 0) return false;
    Question& q = questions_.back();
    const bool paced = previousPress != 0 && at >= previousPress;
    if (paced && at - previousPress < ReaderGapMs) {
        q.answering = false;
        return true;
    }
    if (q.answering) return false;
    const bool beforeShown = q.shownAt != 0 && at < q.shownAt;
    const bool inRun = paced && at - previousPress < AnswerPauseMs;
    if (beforeShown || inRun) return true;
    q.answering = true;
    return false;
}

// A press stamped by the window system is its key's repeat only when the
// key has been down the repeat delay since its last new press, with no
// release since but the one paired with this press (or none, for a press
// marked as a repeat that comes without its release). Qt's mark alone says
// only that a release and a press came stamped alike, as a reader's doubled
// digit comes when its key is up less than a millisecond.
bool HeldKeys::repeatOf(const Key& k, const QKeyEvent& e) {
    const unsigned long at = e.timestamp();
    if (at == 0) return e.isAutoRepeat();
    if (k.pressedAt == 0 || at < k.pressedAt) return false;
    const bool down = k.releasedAt < k.pressedAt;
    const bool paired = !down && at >= k.releasedAt && at - k.releasedAt <= PairGapMs;
    if (!paired && !(down && e.isAutoRepeat())) return false;
    const unsigned long heldUntil = paired ? k.releasedAt : at;
    return heldUntil - k.pressedAt >= RepeatDelayMs;
}

HeldKeys::Press HeldKeys::press(QObject* receiver, const QKeyEvent& e, const QWidget* window) {
    if (seenBefore(receiver, e)) return lastPress_;
    Key& k = keys_[e.key()];
    const unsigned long at = e.timestamp();
    if (repeatOf(k, e)) {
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
    Key& k = keys_[e.key()];
    const unsigned long at = e.timestamp();
    // A release marked as a repeat's is one while the key is held past the
    // repeat delay; sooner, the key went up (a reader's doubled digit).
    if (e.isAutoRepeat() && (at == 0 || (k.pressedAt != 0 && at >= k.pressedAt && at - k.pressedAt >= RepeatDelayMs))) {
        if (at != 0) k.releasedAt = at;
        return false;   // still held
    }
    k.releasedAt = at;
    lastRelease_ = k.owesRelease && window == k.window;
    k.owesRelease = false;
    return lastRelease_;
}

}  // namespace desktop
