#pragma once
// The city lookup: city names in name order, handing back the name.
#include "core/LookupList.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Button3D.h"

namespace registries {

class PesquisaCidade : public core::LookupList {
public:
    PesquisaCidade();
    ui::ComboBox CmbCidade{this, "CmbCidade"};
    ui::Button3D CmdVoltar{this, "CmdVoltar"};
};

}  // namespace registries
