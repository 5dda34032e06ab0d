#pragma once
// The lines of the open purchase invoice, in product-name order, as lines of
// the product name in 50 characters, " | " and the product code; the code of
// the line chosen goes back in SelectedProductCode.
#include "core/LookupList.h"
#include "platform/ui/Button3D.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Label.h"

namespace products {

class PesquisaProdutoEntrada : public core::LookupList {
public:
    PesquisaProdutoEntrada();
    ui::Label Label2{this, "Label2"};
    ui::Label Label3{this, "Label3"};
    ui::ComboBox CmbProduto{this, "CmbProduto"};
    ui::Button3D CmdVoltar{this, "CmdVoltar"};
};

}  // namespace products
