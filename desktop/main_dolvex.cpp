#include <cstdlib>
#include <exception>
#include <string>

#include "core/FirstStart.h"
#include "core/Startup.h"
#include "desktop/Program.h"
#include "platform/ui/MessageBox.h"

int main(int argc, char** argv)
{
    bool handled = false;
    if (const int rc = core::RunCommandLine(argc, argv, handled); handled) return rc;

    const auto folder = core::DatabaseFolderFor(argc, argv, std::getenv("DOLVEX_HOME"));
    return desktop::Program::run(argc, argv, "Dolvex", ui::Language::Portuguese, [&] {
        // The start-up windows come with the core; until then the program
        // opens the shop's database and says whether it is ready.
        if (!core::DatabaseExists(folder)) {
            ui::MsgBox("Não há banco de dados em " + folder.string() + ".\n\nCrie-o com: dolvex --init " +
                           folder.string(),
                       ui::mb::Exclamation);
            return;
        }
        try {
            core::OpenDatabaseFile(folder);
            ui::MsgBox("O banco de dados está pronto em " + core::DatabasePath(folder).string() + ".",
                       ui::mb::Information);
        } catch (const std::exception& e) {
            ui::MsgBox(std::string("O banco de dados não pôde ser aberto: ") + e.what(), ui::mb::Critical);
        }
    });
}
