#pragma once
// The history-code lookup: history codes by description, handing back the
// three-digit code in SelectedHistoryCode.
#include "core/LookupList.h"
#include "platform/ui/Button3D.h"
#include "platform/ui/ComboBox.h"

namespace finance {

class PesquisaHistorico : public core::LookupList {
public:
    PesquisaHistorico();
    ui::ComboBox CmbHistorico{this, "CmbHistorico"};
    ui::Button3D CmdVoltar{this, "CmdVoltar"};
};

}  // namespace finance
