#pragma once
// A key held down is one press, however long it is held and however the
// window system reports its repeats.
//
// A held key repeats. Qt marks a repeat it can tell (isAutoRepeat), but an X
// server reports each repeat as a release and a press of the key stamped with
// the same time, and Qt marks the pair only when the press already waits
// behind the release in its queue: the rest come as a release and a new
// press. So a press is the key's repeat when it is marked, or when it comes
// within `RepeatGapMs` of the key's release by the window system's own time
// stamps: the server's pair is 0 ms apart, while no finger lets a key up and
// presses it again that fast (a quick double press leaves the key up some
// 50 ms or more). Stamps are the window system's, not the time the program
// reads the event, so a program busy in a handler does not take a clerk's
// two presses queued meanwhile for one. A key event without a stamp (0: made
// by a program, not a keyboard) is judged by its mark alone.
//
// A repeat is dropped: a held Enter moves one box on or presses one command,
// and never answers the question its own press raised. Only the keys that
// erase or move inside the control holding the focus (Backspace, Delete, the
// arrows, Page Up and Down) repeat, as a clerk holds them to empty a box or
// run down a list, and only in the window the key went down in.
//
// A key's release reaches the windows once per press that reached them, and
// only in the window the press went down in, never on a command the press
// moved the focus to: a release landing in a question
// or window the press opened, or in the window a question's answer went
// back to, does nothing.
#include <QPointer>
#include <map>

class QEvent;
class QKeyEvent;
class QObject;
class QWidget;

namespace desktop {

class HeldKeys {
public:
    static constexpr unsigned long RepeatGapMs = 20;

    enum class Press {
        New,       // pressed anew
        Repeat,    // a repeat of a key that repeats, in its own window
        Dropped,   // any other repeat
    };

    // A press seen by the event filter at `receiver` (Qt shows a key a
    // widget did not take to its parents: the same event is judged once),
    // in the top-level `window`.
    Press press(QObject* receiver, const QKeyEvent& e, const QWidget* window);
    // The press just judged went on to the program's windows.
    void reachedWindows(int key);
    // Its release is owed to nothing (the press moved the focus to a
    // command, which only its own press works).
    void owesNoRelease(int key);
    // A release seen at `receiver` in `window`: true when it is the one
    // release owed to the program's windows.
    bool release(QObject* receiver, const QKeyEvent& e, const QWidget* window);

    // Whether a key's repeats act (they only erase or move).
    static bool repeats(int key);

private:
    struct Key {
        unsigned long releasedAt = 0;     // the window system's stamp of its last release
        const QWidget* window = nullptr;  // where its last new press went down; only compared
        bool owesRelease = false;         // a press reached the windows, its release not yet
    };
    // One event as the filter saw it (its address names it while it lives).
    struct Seen {
        const QEvent* event = nullptr;
        int type = 0;
        int key = 0;
        unsigned long stamp = 0;
        bool operator==(const Seen&) const = default;
    };
    bool seenBefore(QObject* receiver, const QKeyEvent& e);

    std::map<int, Key> keys_;
    Seen last_;
    QPointer<QObject> lastReceiver_;
    Press lastPress_ = Press::New;
    bool lastRelease_ = false;
};

}  // namespace desktop
