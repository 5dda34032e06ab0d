#pragma once
// The department lookup: departments by description, handing back the code.
#include "core/LookupList.h"
#include "platform/ui/Button3D.h"
#include "platform/ui/ComboBox.h"

namespace staff {

class PesquisaDepartamento : public core::LookupList {
public:
    PesquisaDepartamento();
    ui::ComboBox CmbDepart{this, "CmbDepart"};
    ui::Button3D CmdVoltar{this, "CmdVoltar"};
};

}  // namespace staff
