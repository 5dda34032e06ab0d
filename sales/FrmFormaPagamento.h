#pragma once
// The payment-form register: table Pagamento, a numbered two-digit code, a
// description, the number of instalments (1 to 12), the release flag and the
// days to the first and to the following due dates. The second-days field is
// shown only for more than one instalment, and the window grows with it.
// Hands the code of the form saved or altered last back in
// SelectedPaymentFormCode.
#include "core/RegisterWindow.h"
#include "platform/ui/Button3D.h"
#include "platform/ui/Label.h"
#include "platform/ui/Line.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/TextBox.h"

namespace sales {

class FrmFormaPagamento : public core::RegisterWindow {
public:
    FrmFormaPagamento();
    ui::Label LblUf{this, "LblUf"};
    ui::TextBox TxtCodigo{this, "TxtCodigo"};
    ui::Button3D CmdPesquisa{this, "CmdPesquisa"};
    ui::Label LblDescricao{this, "LblDescricao"};
    ui::TextBox TxtDescricao{this, "TxtDescricao"};
    ui::Label Label1{this, "Label1"};
    ui::TextBox TxtParcela{this, "TxtParcela"};
    ui::Label Label30{this, "Label30"};
    ui::OptionButton OptSim{this, "OptSim"};
    ui::OptionButton OptNao{this, "OptNao"};
    ui::Label Label2{this, "Label2"};
    ui::TextBox TxtDias1{this, "TxtDias1"};
    ui::Label Label3{this, "Label3"};
    ui::TextBox TxtDias2{this, "TxtDias2"};
    ui::Line Line1{this, "Line1"};
    ui::Line Line2{this, "Line2"};
    ui::Line Line3{this, "Line3"};
    ui::Line Line4{this, "Line4"};

    // Show or hide the days between the following due dates, moving the
    // frame, the hint line and the buttons.
    void MostraCampo();
    void EscondeCampo();

private:
    void layout(bool withSecondDays);
    // The empty-box refusals of Gravar and Alterar, in their order; true
    // when one refused.
    bool refusesBoxes(bool onSave);
    // An instalment count that counts as none.
    bool noInstalments() const;
    void descriptionEnterKey();
    void parcelaEnter();
    void parcelaLostFocus();
    // The entry rule of the option buttons and the day boxes; false when it
    // sent the focus elsewhere.
    bool admitsAfterCount(bool warnEmptyCount);
};

}  // namespace sales
