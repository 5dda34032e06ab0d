#pragma once
// The document-type lookup: types by description, handing back the code in
// SelectedDocTypeCode.
#include "core/LookupList.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Image.h"

namespace finance {

class PesquisaTipoDocumento : public core::LookupList {
public:
    PesquisaTipoDocumento();
    ui::ComboBox CmbTipoDoc{this, "CmbTipoDoc"};
    ui::Image CmdVoltar{this, "CmdVoltar"};
};

}  // namespace finance
