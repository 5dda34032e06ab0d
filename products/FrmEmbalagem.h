#pragma once
// The packaging register: table Embalagem, keyed by an abbreviation of up to
// four capitals that the clerk types, with a description; hands the
// abbreviation saved or altered last back in SelectedPackagingAbbreviation.
#include "core/RegisterWindow.h"
#include "platform/ui/Button3D.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextBox.h"

namespace products {

class FrmEmbalagem : public core::RegisterWindow {
public:
    FrmEmbalagem();
    ui::Frame Frame1{this, "Frame1"};
    ui::Label LblUf{&Frame1, "LblUf"};
    ui::TextBox TxtAbrev{&Frame1, "TxtAbrev"};
    ui::Button3D CmdPesquisa{&Frame1, "CmdPesquisa"};
    ui::Label Label1{&Frame1, "Label1"};
    ui::TextBox TxtDescricao{&Frame1, "TxtDescricao"};
    ui::Image Image1{&Frame1, "Image1"};
};

}  // namespace products
