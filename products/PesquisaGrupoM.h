#pragma once
// The product group lookup: groups by description, handing back the group code.
#include "core/LookupList.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Button3D.h"

namespace products {

class PesquisaGrupoM : public core::LookupList {
public:
    PesquisaGrupoM();
    ui::ComboBox CmbGrupo{this, "CmbGrupo"};
    ui::Button3D CmdVoltar{this, "CmdVoltar"};
};

}  // namespace products
