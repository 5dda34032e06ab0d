#pragma once
// Correcting a line of the open purchase invoice: the line is chosen by
// product code, name or from the invoice's line lookup and shown as stored,
// with its discount kind; its figures are changed, the calculation runs
// again, and the save rewrites that line and its effects. Only the line
// shown can be saved over, and only while it is stored as it was shown. On closing, the ICMS rate of the last line saved
// goes back to the invoice screen.
#include <string>
#include <vector>

#include "core/RowCorrection.h"
#include "platform/ui/Button3D.h"
#include "products/CostCalculation.h"
#include "products/InvoiceLineForm.h"
#include "products/PurchaseLineSave.h"

namespace products {

class FrmAlteraProduto : public InvoiceLineForm {
public:
    FrmAlteraProduto();
    ui::Button3D CmdGravar{this, "CmdGravar"};
    ui::Button3D CmdLimpar{this, "CmdLimpar"};
    ui::Button3D CmdFechar{this, "CmdFechar"};
    ui::Label LblIcmsAcumulado{this, "LblIcmsAcumulado"};

    void LimpaCampos();

    CostCalculation chain{*this, CmdGravar, EditingRules};

private:
    bool showLine(const char* field, const std::string& value);
    void clearShown();
    // Enter in the code box (an empty code moves on to the name) and in the
    // name box (an empty name opens the lookup).
    // Each asks first about figures typed over the line shown when another
    // line is named (core::RowCorrection).
    void codeEnter();
    void nameEnter();
    void codeEntered();
    void nameEntered();
    void lookup(bool clearFirst);
    // Gravar: the line shown saved, and what that came to (said).
    SaveOutcome save();

    // The line shown, its figures typed over and not yet saved
    // (core::RowCorrection): the figures as shown, whether the clerk typed
    // one since and it differs now, and that correction taken or dropped.
    void keepFigures();
    bool figuresCorrected() const;
    core::RowCorrection::Taken takeCorrection();
    void dropCorrection();

    std::string shownCode_;
    std::vector<std::string> shownFigures_;
    bool typedOver_ = false;
    core::RowCorrection Correction;
    std::string storedUnitCost_, storedWholesaleCost_;
    core::ShownState shownLine_;
};

}  // namespace products
