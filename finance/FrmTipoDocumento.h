#pragma once
// The document-type register: table TipoDocumento, a numbered code and a
// description; hands the code saved last back in SelectedDocTypeCode.
#include "core/RegisterWindow.h"
#include "platform/ui/Button3D.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextBox.h"

namespace finance {

class FrmTipoDocumento : public core::RegisterWindow {
public:
    FrmTipoDocumento();
    ui::Label LblUf{this, "LblUf"};
    ui::TextBox TxtCodigo{this, "TxtCodigo"};
    ui::Label LblDescricao{this, "LblDescricao"};
    ui::TextBox TxtDescricao{this, "TxtDescricao"};
    ui::Button3D CmdPesquisa{this, "CmdPesquisa"};
};

}  // namespace finance
