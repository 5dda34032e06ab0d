#pragma once
// The brand register: table Marca, a numbered three-digit code and a
// description; hands the code of the brand saved or altered last back in
// SelectedBrandCode. The model of the simple register window.
#include "core/RegisterWindow.h"
#include "platform/ui/Button3D.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextBox.h"

namespace products {

class FrmMarca : public core::RegisterWindow {
public:
    FrmMarca();
    ui::Frame Frame1{this, "Frame1"};
    ui::Label Label1{&Frame1, "Label1"};
    ui::TextBox TxtCodigo{&Frame1, "TxtCodigo"};
    ui::Button3D CmdPesquisa{&Frame1, "CmdPesquisa"};
    ui::Label Label2{&Frame1, "Label2"};
    ui::TextBox TxtDescricao{&Frame1, "TxtDescricao"};
    ui::Image Image1{&Frame1, "Image1"};
};

}  // namespace products
