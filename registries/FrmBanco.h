#pragma once
// The bank register: table Banco, keyed by the three-digit bank code the clerk
// types, with the bank's name and abbreviation; hands the code saved or
// altered last back in SelectedBankCode.
#include "core/RegisterWindow.h"
#include "platform/ui/Button3D.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextBox.h"

namespace registries {

class FrmBanco : public core::RegisterWindow {
public:
    FrmBanco();
    ui::Frame Frame1{this, "Frame1"};
    ui::Label Label1{&Frame1, "Label1"};
    ui::TextBox TxtCodigo{&Frame1, "TxtCodigo"};
    ui::Button3D CmdPesquisa{&Frame1, "CmdPesquisa"};
    ui::Label Label2{&Frame1, "Label2"};
    ui::TextBox TxtBanco{&Frame1, "TxtBanco"};
    ui::Label Label3{&Frame1, "Label3"};
    ui::TextBox TxtAbreviacao{&Frame1, "TxtAbreviacao"};
    ui::Image Image1{&Frame1, "Image1"};
};

}  // namespace registries
