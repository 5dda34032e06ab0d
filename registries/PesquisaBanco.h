#pragma once
// The bank lookup: banks by name, handing back the bank code.
#include "core/LookupList.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Image.h"

namespace registries {

class PesquisaBanco : public core::LookupList {
public:
    PesquisaBanco();
    ui::ComboBox CmbBanco{this, "CmbBanco"};
    ui::Image Image1{this, "Image1"};
};

}  // namespace registries
