#pragma once
// The company lookup: every company by trade name, as "name (25) - 000",
// handing the three-digit code back in SelectedCompanyCode.
#include "core/LookupList.h"
#include "platform/ui/Button3D.h"
#include "platform/ui/ComboBox.h"

namespace products {

class PesquisaEmpresa : public core::LookupList {
public:
    PesquisaEmpresa();
    ui::ComboBox CmbEmpresa{this, "CmbEmpresa"};
    ui::Button3D CmdVoltar{this, "CmdVoltar"};
};

}  // namespace products
