#pragma once
// A key held down is one press, however long it is held and however the
// window system reports its repeats; every other press is a key.
//
// A held key repeats. An X server reports each repeat as a release and a
// press of the key stamped with the same time, and Qt marks the pair as a
// repeat (isAutoRepeat) only when the press already waits behind the
// release in its queue: the rest come as a release and a new press. The
// mark tells no more than the stamps: a reader's doubled digit whose key is
// up less than a millisecond comes marked too. So a press is the key's
// repeat only when the key had been down at least `RepeatDelayMs` (no server
// repeats sooner) and the press comes with its release, within `PairGapMs`,
// by the window system's own time stamps, marked or not; a marked release
// is a repeat's only as late. Any other press is a key, however soon it
// follows the key's release: a barcode reader types as a keyboard whose keys
// are down a few milliseconds and up as long or less, so "00" comes as two
// presses of 0 a millisecond apart, and each is a digit of the code. Stamps are the window
// system's, not the time the program reads the event, so a program busy in
// a handler does not take a clerk's two presses queued meanwhile for one. A
// key event without a stamp (0: made by a program, not a keyboard) is judged
// by its mark alone.
//
// A repeat is dropped: a held Enter moves one box on or presses one command,
// and never answers the question its own press raised. Only the keys that
// erase or move inside the control holding the focus (Backspace, Delete, the
// arrows, Page Up and Down) repeat, as a clerk holds them to empty a box or
// run down a list, and only in the window the key went down in.
//
// A question (a message box) takes no key typed before the clerk
// could read it: a press stamped before the question showed, or one of a
// run of presses each less than `AnswerPauseMs` after the one before (a
// reader's code, a name typed on without looking), is dropped until a press
// comes after such a pause. Nor does it take a key that comes at a reader's
// pace (less than `ReaderGapMs` after the press before) once it is up: a
// scan made while the question waits is not its answer. So the rest of a
// scan whose first digit raised a question, a scan made over the question,
// their Enter included, and the Enter of a name typed ahead answer nothing;
// the clerk's own answer comes after a look at the question. A scan so
// dropped is not typed again into the window beneath once the question is
// answered: the answer decides where the focus goes (the box of the next
// line, or a figure of the line refused), and a code typed there by the
// program would land in whatever box that is; the question left on the
// screen tells the clerk to answer it and scan again.
//
// A key's release reaches the windows once per press that reached them, and
// only in the window the press went down in, never on a command the press
// moved the focus to: a release landing in a question
// or window the press opened, or in the window a question's answer went
// back to, does nothing.
#include <QElapsedTimer>
#include <QPointer>
#include <functional>
#include <map>
#include <vector>

class QEvent;
class QInputEvent;
class QKeyEvent;
class QObject;
class QWidget;

namespace desktop {

class HeldKeys {
public:
    // The shortest delay before an X server repeats a held key.
    static constexpr unsigned long RepeatDelayMs = 200;
    // A repeat's release and press come stamped alike; no finger lets a key
    // up and presses it again this fast.
    static constexpr unsigned long PairGapMs = 20;
    // Less than this after the press before, a press was not aimed at a
    // question shown meanwhile: nobody reads a question and answers it that
    // fast, while a reader's keys come milliseconds apart and a typist's a
    // tenth of a second.
    static constexpr unsigned long AnswerPauseMs = 250;
    // Less than this after the press before, a press came from a barcode
    // reader (its keys follow one another in a few milliseconds), never
    // from a clerk answering a question, however fast a typist.
    static constexpr unsigned long ReaderGapMs = 35;

    enum class Press {
        New,       // pressed anew
        Repeat,    // a repeat of a key that repeats, in its own window
        Dropped,   // any other repeat
        Ahead,     // typed before the question showing could be read
    };

    // Any input event the filter sees: its stamp tells the window system's
    // clock (windowSystemTime).
    void heard(const QInputEvent& e);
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

    // A question shows, until questionClosed; questions over questions nest.
    void questionShown();
    void questionClosed();

    // The window system's clock now, in its stamps' milliseconds (0 when
    // not known): the last stamp heard and the time since, unless a program
    // that makes the events itself tells it (an empty function puts the
    // estimate back).
    unsigned long windowSystemTime() const;
    void setWindowSystemClock(std::function<unsigned long()> now) { clock_ = std::move(now); }

    // Whether a key's repeats act (they only erase or move).
    static bool repeats(int key);

private:
    struct Key {
        unsigned long pressedAt = 0;      // the window system's stamp of its last new press
        unsigned long releasedAt = 0;     // and of its last release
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
    struct Question {
        unsigned long shownAt = 0;   // by the window system's clock; 0 not known
        bool answering = false;      // a press after a pause has reached it
    };
    bool seenBefore(QObject* receiver, const QKeyEvent& e);
    static bool repeatOf(const Key& k, const QKeyEvent& e);
    bool typedAhead(unsigned long at, unsigned long previousPress);

    std::map<int, Key> keys_;
    Seen last_;
    QPointer<QObject> lastReceiver_;
    Press lastPress_ = Press::New;
    bool lastRelease_ = false;
    unsigned long lastPressAt_ = 0;   // the stamp of the last press of any key, not a repeat
    std::vector<Question> questions_;
    unsigned long lastStamp_ = 0;     // the last stamp heard
    QElapsedTimer sinceLastStamp_;
    std::function<unsigned long()> clock_;
};

}  // namespace desktop
