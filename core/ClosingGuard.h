#pragma once
// The one rule for a window that keeps the clerk until its work is done (an
// amount of cheques still to be entered, a conditional sale begun, picks to
// be dropped on closing): the guard holds while that work can still be
// done, and lets the clerk out once the file cannot take it. It lets go
// when a write of the window failed and the clerk declined to try again (or
// no retry could mend it), and always at the program's ending; it then says
// once what is left and where to finish it later. Nothing stored is undone
// by leaving: the work left stays in the file as the shop's own, found again
// where the message says.
//
//   guard_ = core::ClosingGuard(*this, [this] { return "Atenção!!! ..."; });
//   QueryUnload = [this](int& cancel, int mode) {
//       if (workLeft() && !guard_.letsGo(mode)) { refuse(); cancel = 1; }
//   };
#include <functional>
#include <set>
#include <string>

namespace ui {
class Form;
}

namespace core {

// How many times a closing's own write is tried at most (the clerk asked
// between tries), as a window's opening is.
inline constexpr int ClosingTries = 3;

// The windows that hold a closing guard, each named when its guard is made:
// the tests' sweep of the guarded windows checks it has a row for each.
const std::set<std::string>& GuardedWindows();

class ClosingGuard {
public:
    // `whatIsLeft` says, in one message, what is left undone and where to
    // finish it later; it is asked when the clerk is let out.
    ClosingGuard(ui::Form& window, std::function<std::string()> whatIsLeft);

    // A write of the window's work failed and the clerk declined to try
    // again (or no retry could mend it): from now on the guard lets go.
    void giveUp() { givenUp_ = true; }
    // A write of the window's work stored again: the guard holds again.
    void holdAgain() { givenUp_ = false; }
    bool givenUp() const { return givenUp_; }

    // Whether a closing (`mode`: ui::UnloadMode) of a window whose work is
    // not done may go: at the program's ending, once the clerk gave up, or
    // when `workRead` (a read the window's work needs), given, fails: work
    // that cannot even be read cannot be done now. When it goes, what is
    // left is said, once for the window.
    bool letsGo(int mode, const std::function<void()>& workRead = {});

    // The closing's own write (dropping picks, cancelling what was begun),
    // tried until stored: a failure is said in the database's words with
    // "Deseja tentar novamente?", Yes tries again, and No, the last try, a
    // refusal no retry can mend or the program's ending lets the clerk out
    // with what is left said once. True when the window may close; false
    // only never (every answer leaves), but for a write that throws
    // anything other than a database failure, which goes on up.
    bool closeWith(const std::function<void()>& write, int mode);

private:
    // Says what is left, after `failure` (the file's failure, or empty);
    // once for the window.
    void sayLeft(const std::string& failure);

    std::function<std::string()> whatIsLeft_;
    bool givenUp_ = false;
    bool saidLeft_ = false;
};

} // namespace core
