#pragma once
// The cheque-destination lookup: places by description, handing back the
// description (the code is shown for the eye only).
#include "core/LookupList.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Button3D.h"

namespace products {

class PesquisaLocal : public core::LookupList {
public:
    PesquisaLocal();
    ui::ComboBox CmbLocal{this, "CmbLocal"};
    ui::Button3D CmdVoltar{this, "CmdVoltar"};
};

}  // namespace products
