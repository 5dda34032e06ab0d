#pragma once
// The stock lookup: the stock records whose quantity is neither zero nor
// empty, with the product's brand and packaging code, in name order
// ("name | code | brand | packaging") or code order ("code | name | ..."),
// each line read when it is shown. Hands the chosen product code back in
// SelectedProductCode: a click hands over and leaves the list open, a double
// click or Enter hands over what the edit line holds and closes, Esc and the
// back button close without writing.
#include <string>

#include "platform/ui/Button3D.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Form.h"
#include "platform/ui/Label.h"
#include "platform/ui/OptionButton.h"

namespace products {

class PesquisaProdutoEstoque : public ui::Form {
public:
    PesquisaProdutoEstoque();
    ui::OptionButton OptProduto{this, "OptProduto"};
    ui::OptionButton Optcodigo{this, "Optcodigo"};
    ui::Label Label3{this, "Label3"};
    ui::Label Label2{this, "Label2"};
    ui::ComboBox CmbProduto{this, "CmbProduto"};
    ui::Label Label1{this, "Label1"};
    ui::Button3D CmdVoltar{this, "CmdVoltar"};
    ui::Label Mensagem{this, "Mensagem"};

    // The code in a line (or any text of the edit line) in the current order.
    std::string codeOf(const std::string& line) const;

private:
    // Lists the stock in the current order (bounded retry; false when it
    // cannot be read and the window closes).
    bool OpenTables();
    void fill();
    void setOrder(bool byCode);

    bool byCode_ = false;
};

}  // namespace products
