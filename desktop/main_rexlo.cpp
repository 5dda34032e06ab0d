#include "desktop/Program.h"
#include "platform/ui/MessageBox.h"

int main(int argc, char** argv)
{
    return desktop::Program::run(argc, argv, "Rexlo", ui::Language::English, [] {
        // The viewer's window comes with the viewer; until then the program
        // says that it runs.
        ui::MsgBox("Rexlo is ready.", ui::mb::Information);
    });
}
