#pragma once
// The customer lookup: every customer by name, each line the name in 40
// columns, " | " and the six-digit code (columns 44 to 49), handing the code
// back in SelectedCustomerCode. The function keys do nothing here.
#include "core/LookupList.h"
#include "platform/ui/Button3D.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressBar.h"

namespace customers {

class PesquisaCliente : public core::LookupList {
public:
    PesquisaCliente();
    ui::Label LblUf{this, "LblUf"};
    ui::Label Label2{this, "Label2"};
    ui::ComboBox CmbCliente{this, "CmbCliente"};
    ui::Button3D CmdVoltar{this, "CmdVoltar"};
    ui::ProgressBar Progress{this, "Progress"};
};

}  // namespace customers
