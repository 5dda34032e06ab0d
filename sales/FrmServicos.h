#pragma once
// The service register: table Servicos, a numbered three-digit code, a
// description, a price and a commission percentage. Quotes carry these
// services beside products; the window hands nothing back to its opener.
#include "core/RegisterWindow.h"
#include "platform/ui/Button3D.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextBox.h"

namespace sales {

class FrmServicos : public core::RegisterWindow {
public:
    FrmServicos();
    ui::Label LblUf{this, "LblUf"};
    ui::TextBox TxtCodigo{this, "TxtCodigo"};
    ui::Button3D CmdPesquisa{this, "CmdPesquisa"};
    ui::Label LblDescricao{this, "LblDescricao"};
    ui::TextBox TxtDescricao{this, "TxtDescricao"};
    ui::Label Label1{this, "Label1"};
    ui::TextBox TxtValor{this, "TxtValor"};
    ui::Label Label2{this, "Label2"};
    ui::TextBox TxtComissao{this, "TxtComissao"};
    ui::Label Label3{this, "Label3"};

private:
    // The amount boxes: typed text in the shop's number format, rewritten
    // in `format` on Enter and on leaving.
    void wireAmountBox(ui::TextBox& box, const char* format);
    void descricaoEnter();
    void valorEnter();
    void comissaoEnter();
    // A price or commission the money rule refuses is said, the box emptied
    // and focused; true when it refused.
    bool refuseUnfitAmount();
    // A price of zero is refused as an empty one, after the boxes tested
    // before it; true when it refused.
    bool refuseZeroPrice();
};

}  // namespace sales
