#pragma once
// The employee lookup: employees by name, handing back the code.
#include "core/LookupList.h"
#include "platform/ui/Button3D.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Label.h"

namespace staff {

class PesquisaFuncionario : public core::LookupList {
public:
    PesquisaFuncionario();
    ui::ComboBox CmbFuncionario{this, "CmbFuncionario"};
    ui::Button3D CmdVoltar{this, "CmdVoltar"};
    ui::Label LblUf{this, "LblUf"};
    ui::Label Label2{this, "Label2"};
};

}  // namespace staff
