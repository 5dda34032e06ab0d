#pragma once
// The job-position register: table Cargo, a numbered three-digit code and a
// description; hands the code of the position saved or altered last back in
// SelectedPositionCode. A description already stored is not refused: leaving
// the description box brings that position onto the screen.
#include "core/RegisterWindow.h"
#include "platform/ui/Button3D.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextBox.h"

namespace staff {

class FrmCargo : public core::RegisterWindow {
public:
    FrmCargo();
    ui::Frame Frame1{this, "Frame1"};
    ui::Label LblUf{&Frame1, "LblUf"};
    ui::TextBox TxtCodigo{&Frame1, "TxtCodigo"};
    ui::Button3D CmdCodigo{&Frame1, "CmdCodigo"};
    ui::Label Label1{&Frame1, "Label1"};
    ui::TextBox TxtDescricao{&Frame1, "TxtDescricao"};
    ui::Image Image1{&Frame1, "Image1"};
};

}  // namespace staff
