#pragma once
// The product listing by brand, for every brand or one.
#include "products/ProductListingDialog.h"

namespace products {

class LstProdutoM : public ProductListingDialog {
public:
    LstProdutoM();
    ui::OptionButton OptTodos{this, "OptTodos"};
    ui::OptionButton OptSelecionar{this, "OptSelecionar"};
    ui::Label LblMarca{this, "LblMarca"};
    ui::TextBox TxtMarca{this, "TxtMarca"};
    ui::Button3D CmdMarca{this, "CmdMarca"};
    ui::Label LblDescMarca{this, "LblDescMarca"};
};

}  // namespace products
