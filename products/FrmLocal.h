#pragma once
// The cheque-destination register: table Localec, a numbered four-digit code
// and a description; hands the description saved or altered last back in
// SelectedPlaceName.
#include "core/RegisterWindow.h"
#include "platform/ui/Button3D.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextBox.h"

namespace products {

class FrmLocal : public core::RegisterWindow {
public:
    FrmLocal();
    ui::Frame Frame1{this, "Frame1"};
    ui::Label Label1{&Frame1, "Label1"};
    ui::TextBox TxtCodigo{&Frame1, "TxtCodigo"};
    ui::Button3D CmdPesquisa{&Frame1, "CmdPesquisa"};
    ui::Label Label2{&Frame1, "Label2"};
    ui::TextBox TxtDescricao{&Frame1, "TxtDescricao"};
    ui::Image Image1{&Frame1, "Image1"};
};

}  // namespace products
