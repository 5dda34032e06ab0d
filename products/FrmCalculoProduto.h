#pragma once
// Adding lines to the open purchase invoice: the product is chosen by code,
// bar code, name or lookup and checked (no kit, a stock record, not yet on
// this invoice), its figures are typed and the calculation works out its
// costs and sale prices; each save stores one line and its effects and
// clears the screen for the next product. On closing, the ICMS rate of the
// last line saved goes back to the invoice screen.
#include <optional>
#include <string>

#include "core/ShownState.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Button3D.h"
#include "products/CostCalculation.h"
#include "products/InvoiceLineForm.h"

namespace products {

class FrmCalculoProduto : public InvoiceLineForm {
public:
    FrmCalculoProduto();
    ui::Button3D CmdGravar{this, "CmdGravar"};
    ui::Button3D CmdLimpar{this, "CmdLimpar"};
    ui::Button3D CmdFechar{this, "CmdFechar"};
    ui::Label LblIcmsAcumulado{this, "LblIcmsAcumulado"};
    ui::Button3D CmdPergunta{this, "CmdPergunta"};

    void LimpaCampos();
    void LimpaCampos2Keeping();

    CostCalculation chain{*this, CmdGravar, NewLineRules};

private:
    enum class Path { Code, Name, Lookup };
    void codeEnter();
    void nameEnter();
    void lookup(bool clearFirst);
    // The checks of a product found: true when it was accepted.
    bool checks(Path path);
    bool ask(const std::string& question);
    // Asks whether to register the product not found; when so, opens the
    // product register on `code` and takes the product saved there.
    void offerToRegister(const std::string& code);
    void save();
    void handBack();

    db::Recordset Produto_;
    db::Recordset EstoqueAtual_;
    // The product's ICMS rates as the boxes were given them.
    core::ShownState shownProduct_;
    // The code and name of the product accepted for the line being typed.
    std::string shownCode_;
    std::string shownName_;
};

}  // namespace products
