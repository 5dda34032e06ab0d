#pragma once
// The two product lookup lists (the catalogue's and the price list's) share
// one shape: a simple combo box of fixed-column lines in Courier New, the
// product code always at column 44 (eight characters, or as a list says), a
// back button and a hint line. Choosing a line (click, arrow keys) writes its
// code into the list's hand-over variable (SelectedProductCode unless the list
// names another) and leaves the list open; a double click or Enter
// writes the code cut from the edit line and closes; Esc, the back button and
// the close box leave the variable as it is. Every key released without
// Shift, Ctrl or Alt goes to the function-key routine, so F4 and F5 open
// their desk windows over the list.
#include <string>

#include "platform/ui/Button3D.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Form.h"
#include "platform/ui/Label.h"

namespace products {

class ProductLookup : public ui::Form {
public:
    ui::ComboBox CmbProduto{this, "CmbProduto"};
    ui::Label LblUf{this, "LblUf"};
    ui::Label Label2{this, "Label2"};
    ui::Button3D CmdVoltar{this, "CmdVoltar"};
    ui::Label Mensagem{this, "Mensagem"};

    // Where the code stands in every line, and its usual length.
    static constexpr int CodeColumn = 44;
    static constexpr int CodeLength = 8;
    // The code in a line (or any text of the edit line), without the spaces
    // that pad a shorter code: "" when the line is shorter.
    static std::string codeOf(const std::string& line, int length = CodeLength);
    // A line: the name padded or cut to 40 characters, " | ", the code.
    static std::string lineOf(const std::string& name, const std::string& code);

protected:
    explicit ProductLookup(std::string name);
    // Centres the window in its normal state and puts the pointer back.
    void centre();
    // The variable a choice writes, and the length of the code in the lines.
    void setHandOver(std::string& variable, int codeLength);

private:
    std::string* handOver_;
    int codeLength_ = CodeLength;
};

}  // namespace products
