#pragma once
// The quick stock set-up: right after the product register has inserted a
// product, asks its minimum and maximum stock and adds its stock record with
// the current stock zero. The code and the name are read from the product
// register's boxes, which stay open under this window.
#include "platform/db/Recordset.h"
#include "platform/ui/Form.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextBox.h"

namespace products {

class FrmEstoqueRapido : public ui::Form {
public:
    FrmEstoqueRapido();
    ui::Label Label1{this, "Label1"};
    ui::TextBox TxtMinimo{this, "TxtMinimo"};
    ui::Label Label2{this, "Label2"};
    ui::TextBox TxtMaximo{this, "TxtMaximo"};

private:
    bool OpenTables();
    void InsertStockRecord();

    db::Recordset EstoqueAtual_;
};

}  // namespace products
