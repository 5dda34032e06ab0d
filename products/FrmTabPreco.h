#pragma once
// The quick price list (F4): the name and unit price of every product of
// the price list, sorted by name; the selected line is repeated above the
// list. Read-only; it hands nothing back and passes no function key on.
#include <string>

#include "platform/runtime/Value.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Form.h"
#include "platform/ui/Label.h"
#include "platform/ui/Line.h"

namespace products {

class FrmTabPreco : public ui::Form {
public:
    FrmTabPreco();
    ui::Label Label7{this, "Label7"};
    ui::Label Label12{this, "Label12"};
    ui::Line Line1{this, "Line1"};
    ui::Label LblProduto{this, "LblProduto"};
    ui::Line Line2{this, "Line2"};
    ui::Label Label1{this, "Label1"};
    ui::Label Label2{this, "Label2"};
    ui::ComboBox CmbPreco{this, "CmbPreco"};

    // A line: the name padded or cut to 50, " | ", the price as "##,##0.00"
    // right-aligned in 9 characters (a longer text keeps its first 9).
    static std::string lineOf(const std::string& name, const rt::Value& price);
};

}  // namespace products
