#pragma once
// The product listing by group and sub-group, for every group or one.
#include "products/ProductListingDialog.h"

namespace products {

class LstProdutoG : public ProductListingDialog {
public:
    LstProdutoG();
    ui::OptionButton OptTudo{this, "OptTudo"};
    ui::OptionButton OptSel{this, "OptSel"};
    ui::Label LblGrupo{this, "LblGrupo"};
    ui::TextBox TxtGrupo{this, "TxtGrupo"};
    ui::Button3D CmdGrupo{this, "CmdGrupo"};
    ui::Label LblDescGrupo{this, "LblDescGrupo"};
};

}  // namespace products
