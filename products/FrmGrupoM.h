#pragma once
// The product group register: table GrupoM, a numbered three-digit code and a
// description; hands the code saved or altered last back in SelectedGroupCode.
// Its older layout has no frame and no help picture.
#include "core/RegisterWindow.h"
#include "platform/ui/Button3D.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextBox.h"

namespace products {

class FrmGrupoM : public core::RegisterWindow {
public:
    FrmGrupoM();
    ui::Label LblUf{this, "LblUf"};
    ui::TextBox TxtCodigo{this, "TxtCodigo"};
    ui::Button3D CmdPesquisa{this, "CmdPesquisa"};
    ui::Label LblDescricao{this, "LblDescricao"};
    ui::TextBox TxtDescricao{this, "TxtDescricao"};
};

}  // namespace products
