#pragma once
// The authoriser lookup: authorisers by name, handing back the three-digit
// code in SelectedAuthoriserCode. Its picture closes it.
#include "core/LookupList.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Image.h"

namespace finance {

class PesquisaAutorizador : public core::LookupList {
public:
    PesquisaAutorizador();
    ui::ComboBox CmbAutoriza{this, "CmbAutoriza"};
    ui::Image Image1{this, "Image1"};
};

}  // namespace finance
