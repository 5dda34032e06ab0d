#pragma once
// The stock list (F5): every product whose stock is not zero, with its code,
// unit selling price and quantity, in name or code order. It only reads.
#include <string>

#include "platform/db/Recordset.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Form.h"
#include "platform/ui/Label.h"
#include "platform/ui/OptionButton.h"

namespace products {

class FrmTabEstoque : public ui::Form {
public:
    FrmTabEstoque();
    ui::ComboBox CmbPreco{this, "CmbPreco"};
    ui::OptionButton OptProduto{this, "OptProduto"};
    ui::OptionButton OptCodigo{this, "OptCodigo"};
    ui::Label Label5{this, "Label5"};
    ui::Label Label6{this, "Label6"};
    ui::Label LblProduto{this, "LblProduto"};
    ui::Label Label2{this, "Label2"};
    ui::Label Label4{this, "Label4"};

    // A list line: name (50), code (13), price "##0.00" right in 9 and the
    // quantity right in 9, joined by " | "; code first in code order.
    static std::string line(bool byCode, const std::string& name, const std::string& code, const std::string& price,
                            const std::string& quantity);

private:
    bool AbreTabela();
    void fill();
    void setOrder(bool byCode);

    db::Recordset EstoqueAtual_;
    db::Recordset Produto_;
    db::Recordset TabelaPreco_;
    bool byCode_ = false;
};

}  // namespace products
