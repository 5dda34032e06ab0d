#pragma once
// The synthetic customer listing (LClieS.rpt): every customer in
// alphabetical order.
#include "customers/CustomerListingDialog.h"
#include "platform/ui/Button3D.h"
#include "platform/ui/Label.h"

namespace customers {

class FrmListClienteS : public CustomerListingDialog {
public:
    FrmListClienteS();
    ui::Label Label1{this, "Label1"};
    ui::Button3D CmdVideo{this, "CmdVideo"};
};

}  // namespace customers
