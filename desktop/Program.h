#pragma once
// Starting a program on the Qt desktop: the QApplication, the front end on
// the window model, the program's name and language, then the first window.
#include <functional>
#include <string>

#include "platform/ui/Application.h"

namespace desktop {

class Program {
public:
    // Runs `start` (which shows the program's first window, or a message)
    // and then the event loop until the program ends; returns the exit code.
    static int run(int& argc, char** argv, const std::string& name, ui::Language lang, const std::function<void()>& start);
};

}  // namespace desktop
