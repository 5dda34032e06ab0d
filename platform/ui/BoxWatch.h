#pragma once
// Lets a test hear every box, dialog and modal window the headless driver
// shows, inside a write or not, by its description ("the message box
// \"...\" over FrmX"), to ask whether a failure was said. The program
// never sets it; an empty function stops it.
#include <functional>
#include <string>

namespace ui {

void watchShownBoxes(std::function<void(const std::string& what)> watcher);

}  // namespace ui
