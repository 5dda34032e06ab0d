#pragma once
// The printer set-up behind F12: a window that is never shown, holding the
// common dialog whose printer set-up Configurar runs.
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
};

} // namespace core
