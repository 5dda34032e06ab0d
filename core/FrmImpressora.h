#pragma once
// The printer set-up behind F12: a window that is never shown, holding the
// common dialog whose printer set-up Configurar runs.
#include <string>

#include "platform/ui/CommonDialog.h"
#include "platform/ui/Form.h"

namespace core {

class FrmImpressora : public ui::Form {
public:
    FrmImpressora();

    ui::CommonDialog CDL{this, "CDL"};

    // Shows the printer set-up; the person chooses printer and page settings,
    // or cancels and nothing changes. The window closes afterwards.
    void Configurar();

    // The printer chosen in the set-up while the program runs (its queue
    // name); empty until one is chosen. Raw output such as labels goes to it.
    static std::string& ChosenPrinter();
};

} // namespace core
