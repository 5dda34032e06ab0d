#pragma once
// The transfer lookup: every stored transfer by number, as
// "000000 - destination company" (a number past 999 999 whole, as
// "1000000 - destination company"), handing the number back in
// SelectedTransferCode.
#include "core/LookupList.h"
#include "platform/ui/Button3D.h"
#include "platform/ui/ComboBox.h"

namespace products {

class PesquisaTransferencia : public core::LookupList {
public:
    PesquisaTransferencia();
    ui::ComboBox CmbTransferencia{this, "CmbTransferencia"};
    ui::Button3D CmdVoltar{this, "CmdVoltar"};
};

}  // namespace products
