/*
 * Runs a command-line job and ends with its code, or else settles the database folder and starts
 * the desktop program.
 */
#include <cstdlib>

#include "core/FirstStart.h"
#include "core/StartDolvex.h"
#include "core/Startup.h"
#include "desktop/Program.h"

int main(int argc, char** argv)
{
    // --init and --demo run without a display.
    bool handled = false;
    // `handled` decides, not the code: a job that returns 0 still ends here.
    if (const int rc = core::RunCommandLine(argc, argv, handled); handled)
        return rc;

    const auto folder = core::DatabaseFolderFor(argc, argv, std::getenv("DOLVEX_HOME"));
    return desktop::Program::run(argc, argv, "Dolvex", ui::Language::Portuguese,
                                 [&] { core::StartDolvex(folder); });
}
