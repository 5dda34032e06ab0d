#pragma once
// The job-position lookup: positions by description, handing back the code.
#include "core/LookupList.h"
#include "platform/ui/Button3D.h"
#include "platform/ui/ComboBox.h"

namespace staff {

class PesquisaCargo : public core::LookupList {
public:
    PesquisaCargo();
    ui::ComboBox CmbCargo{this, "CmbCargo"};
    ui::Button3D CmdVoltar{this, "CmdVoltar"};
};

}  // namespace staff
