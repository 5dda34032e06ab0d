#pragma once
// The birthday listing (LClieAn.rpt): the persons whose birthday falls
// between two days of the year, typed as dd/mm.
#include <string>

#include "customers/CustomerListingDialog.h"
#include "platform/ui/Button3D.h"
#include "platform/ui/Label.h"
#include "platform/ui/MaskEdBox.h"

namespace customers {

class FrmListClienteAn : public CustomerListingDialog {
public:
    FrmListClienteAn();
    ui::Label Label1{this, "Label1"};
    ui::MaskEdBox TxtDataInicial{this, "TxtDataInicial"};
    ui::Label Label2{this, "Label2"};
    ui::MaskEdBox TxtDataFinal{this, "TxtDataFinal"};
    ui::Button3D CmdImprimir{this, "CmdImprimir"};

    // A day-month box's text as a day of the current year, "mm/dd", or ""
    // when it names no real day (31/04, 29/02 out of a leap year, 12/13).
    static std::string MonthDay(const std::string& dayMonth, int year);

private:
    void leave(ui::MaskEdBox& box);
    void video();
};

}  // namespace customers
