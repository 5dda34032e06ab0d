#pragma once
// The department register: table Departamento, a numbered three-digit code
// and a description; hands the code of the department saved, altered or
// picked in its lookup last back in SelectedDepartmentCode.
#include "core/RegisterWindow.h"
#include "platform/ui/Button3D.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextBox.h"

namespace staff {

class FrmDepartamento : public core::RegisterWindow {
public:
    FrmDepartamento();
    ui::Frame Frame1{this, "Frame1"};
    ui::Label Label2{&Frame1, "Label2"};
    ui::TextBox TxtCodigo{&Frame1, "TxtCodigo"};
    ui::Button3D CmdPesquisa{&Frame1, "CmdPesquisa"};
    ui::Label Label1{&Frame1, "Label1"};
    ui::TextBox TxtDescricao{&Frame1, "TxtDescricao"};
    ui::Image Image1{&Frame1, "Image1"};
};

}  // namespace staff
