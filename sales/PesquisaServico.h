#pragma once
// The service lookup: services by description, handing back the service code
// in SelectedServiceCode.
#include "core/LookupList.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Image.h"

namespace sales {

class PesquisaServico : public core::LookupList {
public:
    PesquisaServico();
    ui::ComboBox CmbServicos{this, "CmbServicos"};
    ui::Image CmdVoltar{this, "CmdVoltar"};
};

}  // namespace sales
