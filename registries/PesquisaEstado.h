#pragma once
// The state lookup: states by name, handing back the UF.
#include "core/LookupList.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Image.h"

namespace registries {

class PesquisaEstado : public core::LookupList {
public:
    PesquisaEstado();
    ui::ComboBox CmbEstado{this, "CmbEstado"};
    ui::Image Image1{this, "Image1"};
};

}  // namespace registries
