#pragma once
// The packaging lookup: packagings in abbreviation order, handing back the
// abbreviation.
#include "core/LookupList.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Button3D.h"

namespace products {

class PesquisaEmbalagem : public core::LookupList {
public:
    PesquisaEmbalagem();
    ui::ComboBox CmbEmbalagem{this, "CmbEmbalagem"};
    ui::Button3D CmdVoltar{this, "CmdVoltar"};
};

}  // namespace products
