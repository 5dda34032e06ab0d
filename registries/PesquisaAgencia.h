#pragma once
// The branch lookup: the branches of the bank in SelectedBankCode, by name,
// handing back the branch number.
#include "core/LookupList.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Button3D.h"

namespace registries {

class PesquisaAgencia : public core::LookupList {
public:
    PesquisaAgencia();
    ui::ComboBox CmbAgencia{this, "CmbAgencia"};
    ui::Button3D CmdVoltar{this, "CmdVoltar"};
};

}  // namespace registries
