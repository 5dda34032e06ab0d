#pragma once
// The sub-group lookup: the sub-groups of the group in SelectedGroupCode,
// handing back the sub-group code.
#include "core/LookupList.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Button3D.h"

namespace products {

class PesquisaSubGrupoM : public core::LookupList {
public:
    PesquisaSubGrupoM();
    ui::ComboBox CmbSubGrupo{this, "CmbSubGrupo"};
    ui::Button3D CmdVoltar{this, "CmdVoltar"};
};

}  // namespace products
