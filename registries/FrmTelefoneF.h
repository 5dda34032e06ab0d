#pragma once
// The supplier's three extra phones: a small modal editor of the supplier
// screen's three out-of-sight phone boxes. edit() copies them in, shows the
// window and copies its boxes back however it is closed.
#include <array>
#include <string>

#include "platform/ui/CommandButton.h"
#include "platform/ui/Form.h"
#include "platform/ui/Label.h"
#include "platform/ui/MaskEdBox.h"

namespace registries {

class FrmTelefoneF : public ui::Form {
public:
    FrmTelefoneF();
    ui::Label Label1{this, "Label1"};
    ui::MaskEdBox TxtTelefoneT1{this, "TxtTelefoneT1"};
    ui::MaskEdBox TxtTelefoneT2{this, "TxtTelefoneT2"};
    ui::MaskEdBox TxtTelefoneT3{this, "TxtTelefoneT3"};
    ui::CommandButton CmdLimpar{this, "CmdLimpar"};

    void edit(ui::MaskEdBox& first, ui::MaskEdBox& second, ui::MaskEdBox& third);

private:
    std::array<std::string, 3> typed_;
};

}  // namespace registries
