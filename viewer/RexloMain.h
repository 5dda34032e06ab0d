#pragma once
// The viewer's start: warn when no printer is installed, load the settings
// files, make sure the instance folder exists, then either view the report
// named on the command line (the program then lives as long as that preview
// window) or show the main window (the program lives as long as it).
#include <string>

namespace viewer {

class RexloMain {
public:
    // `commandLine` is the whole argument text: one report path.
    static void Main(const std::string& commandLine);
    // The program's arguments joined by blanks into that text.
    static std::string CommandLine(int argc, char** argv);
};

// Where the texts of refused logons go: nowhere. A refused logon leaves that
// table not logged on, which the report then shows.
void LogMessage(const std::string& text);

} // namespace viewer
