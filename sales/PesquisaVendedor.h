#pragma once
// The seller lookup: every seller by name, as "name (30) - 000", handing the
// three-digit code back in SelectedSellerCode.
#include "core/LookupList.h"
#include "platform/ui/Button3D.h"
#include "platform/ui/ComboBox.h"

namespace sales {

class PesquisaVendedor : public core::LookupList {
public:
    PesquisaVendedor();
    ui::ComboBox CmbVendedor{this, "CmbVendedor"};
    ui::Button3D CmdVoltar{this, "CmdVoltar"};
};

}  // namespace sales
