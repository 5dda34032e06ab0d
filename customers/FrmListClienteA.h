#pragma once
// The analytic customer listing (LClieA.rpt): every customer, or one chosen
// by code or in the customer lookup.
#include "customers/CustomerListingDialog.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Button3D.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/TextBox.h"

namespace customers {

class FrmListClienteA : public CustomerListingDialog {
public:
    FrmListClienteA();
    ui::OptionButton OptTudo{this, "OptTudo"};
    ui::OptionButton OptSel{this, "OptSel"};
    ui::Label Label1{this, "Label1"};
    ui::TextBox TxtCliente{this, "TxtCliente"};
    ui::Button3D CmdPesquisa{this, "CmdPesquisa"};
    ui::Label lblDescCliente{this, "lblDescCliente"};
    ui::Button3D CmdVideo{this, "CmdVideo"};
    ui::Button3D CmdLimpar{this, "CmdLimpar"};

private:
    void showSelection(bool on);
    // Pads and seeks the code in the box; shows the name and moves to
    // "&Vídeo" when found, else says so and empties the box.
    void checkCode();
    void lookup();
    void video();

    db::Recordset CustomerTable;
};

}  // namespace customers
