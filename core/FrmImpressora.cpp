#include "core/FrmImpressora.h"

#include "core/WindowRegistry.h"
#include "platform/ui/Instance.h"

namespace core {

namespace {

// The dialog's flag that makes the printer dialog its print set-up variant.
constexpr int PrintSetupFlag = 64;

const bool registered = RegisterWindow("FrmImpressora", [] { ui::form<FrmImpressora>().Configurar(); });

} // namespace

FrmImpressora::FrmImpressora() : ui::Form("FrmImpressora")
{
    setCaption("Impressora");
}

void FrmImpressora::Configurar()
{
    CDL.setFlags(PrintSetupFlag);
    CDL.showPrinter();
    // The printer chosen there becomes the desktop's current printer, which
    // the program's printer output always prints on: later direct printing
    // follows it with nothing more to do here.
    unload();
}

} // namespace core
