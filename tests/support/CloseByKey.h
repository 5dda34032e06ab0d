#pragma once
// A window whose box keeps the focus without a word when it is left (an
// unregistered code emptied) still closes on "&Fechar", from its access key
// as from the mouse: only a box or window that took the release stops them.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/ui/Driver.h"

namespace testsupport {

// Starts `Window` on a program of its own (closing its one window ends it),
// types `typed` into its first box, closes by Alt+F and by the mouse on
// CmdFechar, and expects no message, the window gone and `nothingStored`.
template <class Window>
void ExpectFecharClosesPastASilentRefusal(
    const std::string &windowName, const std::string &typed,
    const std::function<void()> &nothingStored) {
  for (bool byKey : {true, false}) {
    ui::Driver screen;
    SCOPED_TRACE(byKey ? "Alt+F" : "the mouse on Fechar");
    auto &f = screen.start<Window>();
    screen.type(typed);
    if (byKey)
      screen.press('F', ui::Mod::Alt);
    else
      screen.click(f.CmdFechar);
    EXPECT_TRUE(screen.messages().empty());
    EXPECT_FALSE(screen.isOpen(windowName));
    nothingStored();
  }
}

} // namespace testsupport
