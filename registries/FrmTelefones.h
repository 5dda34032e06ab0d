#pragma once
// The extra phones of a bank branch: a small modal window with three phone
// boxes. edit() copies three boxes of the calling window in, shows the window
// and copies the three texts back when it closes, however it is closed.
#include <array>
#include <string>

#include "platform/ui/CommandButton.h"
#include "platform/ui/Form.h"
#include "platform/ui/Label.h"
#include "platform/ui/MaskEdBox.h"

namespace registries {

class FrmTelefones : public ui::Form {
public:
    FrmTelefones();
    ui::Label Label1{this, "Label1"};
    ui::MaskEdBox TxtTelefone1{this, "TxtTelefone1"};
    ui::Label Label2{this, "Label2"};
    ui::MaskEdBox TxtTelefone2{this, "TxtTelefone2"};
    ui::Label Label3{this, "Label3"};
    ui::MaskEdBox TxtTelefone3{this, "TxtTelefone3"};
    ui::CommandButton CmdOk{this, "CmdOk"};

    void edit(ui::MaskEdBox& first, ui::MaskEdBox& second, ui::MaskEdBox& third);

private:
    std::array<std::string, 3> typed_;
};

}  // namespace registries
