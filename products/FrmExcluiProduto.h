#pragma once
// Removing a line of the open purchase invoice: the line is chosen by its
// product code, its product name or from the invoice's line lookup, shown,
// and deleted after a confirmation together with the product's place in the
// price-review queue, both in one transaction. Only the line shown can be
// removed, and only while it is stored as it was shown.
#include <string>

#include "platform/ui/Button3D.h"
#include "products/InvoiceLineForm.h"

namespace products {

class FrmExcluiProduto : public InvoiceLineForm {
public:
    FrmExcluiProduto();
    ui::Button3D CmdExcluir{this, "CmdExcluir"};
    ui::Button3D CmdLimpar{this, "CmdLimpar"};
    ui::Button3D CmdFechar{this, "CmdFechar"};

    void LimpaCampos();

private:
    // Seeks the open invoice's line of a product code or name; shows it and
    // remembers it when found.
    bool seekLine(const char* field, const std::string& value);
    // Enter in the code box (an empty code moves on to the name) and in the
    // name box (an empty name opens the lookup).
    void codeEnter();
    void nameEnter();
    void lookup();
    void remove();
    // Clears the boxes; the line shown before can no longer be removed.
    void clearShown();

    std::string shownCode_;   // the product code of the line shown; empty: none
    core::ShownState shownLine_;
};

}  // namespace products
