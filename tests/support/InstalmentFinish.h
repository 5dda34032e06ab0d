#pragma once
// The instalment windows (payables' and the card entry's) finished while a
// row's box still holds what was typed and not left: by Esc answered Yes, or
// by the mouse on "Finalizar". Both must leave the box first and finish on
// what it then shows.
#include <string>

#include "platform/ui/Driver.h"

namespace testsupport {

// Types `typed` into row `row`'s due date (or value) box of `w` and finishes
// the window one way or the other; gives back what the box shows after.
template <class InstalmentWindow>
std::string TypeAndFinish(ui::Driver &d, InstalmentWindow &w, int row,
                          bool dueDate, const std::string &typed, bool byEsc) {
  ui::Control &box = dueDate ? static_cast<ui::Control &>(w.TxtVencimento(row))
                             : w.TxtValor(row);
  d.click(box);
  d.type(typed);
  if (byEsc) {
    d.answer(ui::mb::Yes);
    d.press(ui::Key::Escape);
  } else {
    d.click(w.CmdFinalizar);
  }
  return dueDate ? w.TxtVencimento(row).text() : w.TxtValor(row).text();
}

} // namespace testsupport
