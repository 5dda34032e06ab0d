#pragma once
// The state register: table Estado, keyed by the UF the clerk types, with the
// state's name; hands the UF saved or altered last back in SelectedStateUf.
#include "core/RegisterWindow.h"
#include "platform/ui/Button3D.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextBox.h"

namespace registries {

class FrmEstado : public core::RegisterWindow {
public:
    FrmEstado();
    ui::Frame Frame1{this, "Frame1"};
    ui::Label LblUf{&Frame1, "LblUf"};
    ui::TextBox TxtSigla{&Frame1, "TxtSigla"};
    ui::Button3D CmdPesquisa{&Frame1, "CmdPesquisa"};
    ui::Label LblDescricao{&Frame1, "LblDescricao"};
    ui::TextBox TxtDescricao{&Frame1, "TxtDescricao"};
    ui::Image Image1{&Frame1, "Image1"};
};

}  // namespace registries
