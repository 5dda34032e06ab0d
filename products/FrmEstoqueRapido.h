#pragma once
// The quick stock set-up: asks a product's minimum and maximum stock and
// adds its stock record with the current stock zero. The code and the name
// are read from the product register's boxes, which stay open under this
// window. Opened for a new product before it is stored (ForNewProduct),
// it only hands the confirmed limits back (Limits): the product register
// writes the record in the product's own transaction.
#include <optional>
#include <string>

#include "platform/db/Recordset.h"
#include "platform/ui/Form.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextBox.h"

namespace products {

struct QuickStockLimits {
    std::string minimum;
    std::string maximum;
};

class FrmEstoqueRapido : public ui::Form {
public:
    FrmEstoqueRapido();
    static inline bool ForNewProduct = false;
    static inline std::optional<QuickStockLimits> Limits;   // confirmed for a new product
    // Set when an opening could not read its table (said, and the window
    // shut): that closing is no answer of the clerk's, no limits included.
    static inline bool CouldNotOpen = false;
    ui::Label Label1{this, "Label1"};
    ui::TextBox TxtMinimo{this, "TxtMinimo"};
    ui::Label Label2{this, "Label2"};
    ui::TextBox TxtMaximo{this, "TxtMaximo"};

private:
    bool OpenTables();
    // Stores the product's stock record with the limits typed; false when
    // the write failed and the clerk gave it up: nothing stored.
    bool InsertStockRecord();

    db::Recordset EstoqueAtual_;
};

}  // namespace products
