#pragma once
// The customer listing by city (LClieC.rpt): every city, or one typed (with
// completion from Cidade) or picked in the city lookup.
#include <cstdint>

#include "core/NameCompletion.h"
#include "customers/CustomerListingDialog.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Button3D.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/TextBox.h"

namespace customers {

class FrmListClienteC : public CustomerListingDialog {
public:
    FrmListClienteC();
    ui::OptionButton OptTudo{this, "OptTudo"};
    ui::OptionButton OptSel{this, "OptSel"};
    ui::Label Label1{this, "Label1"};
    ui::TextBox txtCidade{this, "txtCidade"};
    ui::Button3D CmdPesquisa{this, "CmdPesquisa"};
    ui::Button3D CmdImprimir{this, "CmdImprimir"};
    ui::Button3D CmdLimpar{this, "CmdLimpar"};

    // 1 while the city box must not be completed.
    std::int16_t CompletionGuard = 0;

private:
    void showSelection(bool on);
    bool cityRegistered();
    void lookup();
    void video();

    db::Recordset CityTable;
    core::NameCompletion completion_{txtCidade, CompletionGuard, "Cidade", "Municipio", 45};
};

}  // namespace customers
