#pragma once
// The customer lookup: every customer by name, each line the name in 40
// columns, " | " and the six-digit code (columns 44 to 49), handing the code
// back in SelectedCustomerCode. The function keys do nothing here. The list
// is read 1 ms after the window opens, so that the window and its progress
// bar are on the screen while a long table is read.
#include "core/LookupList.h"
#include "platform/ui/Button3D.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/Timer.h"

namespace customers {

class PesquisaCliente : public core::LookupList {
public:
    PesquisaCliente();
    ui::Label LblUf{this, "LblUf"};
    ui::Label Label2{this, "Label2"};
    ui::ComboBox CmbCliente{this, "CmbCliente"};
    ui::Button3D CmdVoltar{this, "CmdVoltar"};
    ui::ProgressBar Progress{this, "Progress"};
    ui::Timer Timer1{this, "Timer1"};

private:
    void FillCustomerCombo();
};

}  // namespace customers
