#pragma once
// The brand lookup: brands by description, handing back the brand code.
#include "core/LookupList.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Button3D.h"

namespace products {

class PesquisaMarca : public core::LookupList {
public:
    PesquisaMarca();
    ui::ComboBox CmbMarca{this, "CmbMarca"};
    ui::Button3D CmdVoltar{this, "CmdVoltar"};
};

}  // namespace products
