#pragma once
// The listing of every product in alphabetical order.
#include "platform/ui/CommandButton.h"
#include "platform/ui/Form.h"
#include "platform/ui/Label.h"

namespace products {

class LstProduto : public ui::Form {
public:
    LstProduto();
    ui::Label LblTitulo{this, "LblTitulo"};
    ui::Label LblInfo{this, "LblInfo"};
    ui::CommandButton CmdVideo{this, "CmdVideo"};
    ui::CommandButton CmdFechar{this, "CmdFechar"};
};

}  // namespace products
