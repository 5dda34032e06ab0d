#pragma once
// The seller register: table Vendedor, a numbered three-digit code, the name
// the staff call the seller by, and the commission and discount-limit
// percentages ("##0.00"). Hands the code of the seller saved or altered last
// back in SelectedSellerCode.
#include "core/RegisterWindow.h"
#include "platform/ui/Button3D.h"
#include "platform/ui/Label.h"
#include "platform/ui/Line.h"
#include "platform/ui/TextBox.h"

namespace sales {

class FrmVendedorS : public core::RegisterWindow {
public:
    FrmVendedorS();
    ui::Label LblUf{this, "LblUf"};
    ui::TextBox TxtCodigo{this, "TxtCodigo"};
    ui::Button3D CmdPesquisa{this, "CmdPesquisa"};
    ui::Label Label1{this, "Label1"};
    ui::TextBox TxtNome{this, "TxtNome"};
    ui::Label Label2{this, "Label2"};
    ui::TextBox TxtComissao{this, "TxtComissao"};
    ui::Label Label4{this, "Label4"};
    ui::Label Label3{this, "Label3"};
    ui::TextBox TxtDesconto{this, "TxtDesconto"};
    ui::Label Label5{this, "Label5"};
    ui::Line Line1{this, "Line1"};
    ui::Line Line2{this, "Line2"};
    ui::Line Line3{this, "Line3"};
    ui::Line Line4{this, "Line4"};

protected:
    // A stored seller's percentages are shown as "##0.00", as typed.
    void shownKeyChanged() override;

private:
    void nameEnter();
    void percentageBox(ui::TextBox& box);
    // Empty percentage boxes are written as "0,00".
    void zeroEmptyPercentages();
};

}  // namespace sales
