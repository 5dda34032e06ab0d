#include "core/FrmImpressora.h"

#include "core/WindowRegistry.h"
#include "platform/ui/Instance.h"

namespace core {

namespace {

const bool registered = RegisterWindow("FrmImpressora", [] { ui::form<FrmImpressora>().Configurar(); });

} // namespace

FrmImpressora::FrmImpressora() : ui::Form("FrmImpressora")
{
    setCaption("Impressora");
}

void FrmImpressora::Configurar()
{
    CDL.setFlags(ui::PrintSetupFlag);
    if (CDL.showPrinter() && !CDL.printerName().empty())
        ChosenPrinter() = CDL.printerName();
    // The program's printouts go to the printer output the front end
    // installed, which prints on the desktop's printer of the moment; there
    // is no printer of the program's own to repoint.
    unload();
}

std::string& FrmImpressora::ChosenPrinter()
{
    static std::string name;
    return name;
}

} // namespace core
