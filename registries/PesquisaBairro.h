#pragma once
// The district lookup: the districts of the city in SelectedCityName, by
// name, handing back the district name.
#include "core/LookupList.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Button3D.h"

namespace registries {

class PesquisaBairro : public core::LookupList {
public:
    PesquisaBairro();
    ui::ComboBox CmbBairro{this, "CmbBairro"};
    ui::Button3D CmdVoltar{this, "CmdVoltar"};
};

}  // namespace registries
