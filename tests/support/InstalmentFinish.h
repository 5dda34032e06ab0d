#pragma once
// The instalment windows (payables' and the card entry's) finished while a
// row's box still holds what was typed and not left: by the mouse on
// "Gravar", by Esc answered Yes, or by the window's close box (Alt+F4, the
// window manager) answered Yes. Every way must leave the box first and
// finish on what it then shows.
#include <ostream>
#include <string>

#include "platform/ui/Driver.h"
#include "platform/ui/MessageBox.h"

namespace testsupport {

enum class Finish { ByGravar, ByEscYes, ByCloseBoxYes };

inline constexpr Finish EveryFinish[] = {Finish::ByGravar, Finish::ByEscYes, Finish::ByCloseBoxYes};

inline std::ostream &operator<<(std::ostream &out, Finish way) {
  return out << (way == Finish::ByGravar   ? "the mouse on Gravar"
                 : way == Finish::ByEscYes ? "Esc then Yes"
                                           : "the close box then Yes");
}

inline std::string NameOf(Finish way) {
  return way == Finish::ByGravar   ? "ByGravar"
         : way == Finish::ByEscYes ? "ByEscAndYes"
                                   : "ByTheCloseBoxAndYes";
}

// Finishes `w` one of the ways; `gravar` is its finishing button.
inline void FinishWindow(ui::Driver &d, ui::Form &w, ui::Control &gravar,
                         Finish way) {
  switch (way) {
  case Finish::ByGravar:
    d.click(gravar);
    break;
  case Finish::ByEscYes:
    d.answer(ui::mb::Yes);
    d.press(ui::Key::Escape);
    break;
  case Finish::ByCloseBoxYes:
    d.answer(ui::mb::Yes);
    d.closeBox(w);
    break;
  }
}

// Types `typed` into row `row`'s due date (or value) box of `w` and finishes
// the window; gives back what the box shows after.
template <class InstalmentWindow>
std::string TypeAndFinish(ui::Driver &d, InstalmentWindow &w, int row,
                          bool dueDate, const std::string &typed, Finish way) {
  ui::Control &box = dueDate ? static_cast<ui::Control &>(w.TxtVencimento(row))
                             : w.TxtValor(row);
  d.click(box);
  d.type(typed);
  FinishWindow(d, w, w.CmdFinalizar, way);
  return dueDate ? w.TxtVencimento(row).text() : w.TxtValor(row).text();
}

} // namespace testsupport
