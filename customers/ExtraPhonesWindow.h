#pragma once
// The small windows that edit three more phones of a customer (home phones,
// work phones, mobiles): FrmTelefoneR, FrmTelefoneT and FrmCelular. Each
// copies three hidden boxes of the customer register into its own boxes when
// it loads and copies them back when it unloads, whatever closes it, so the
// numbers live in the register between openings.
#include <array>
#include <string>

#include "platform/ui/Button3D.h"
#include "platform/ui/Form.h"
#include "platform/ui/Label.h"
#include "platform/ui/MaskEdBox.h"

namespace customers {

class FrmCliente;

class ExtraPhonesWindow : public ui::Form {
public:
    using Holder = ui::MaskEdBox FrmCliente::*;

    ui::Label Label10{this, "Label10"};
    ui::MaskEdBox TxtTelefoneR1{this, "TxtTelefoneR1"};
    ui::MaskEdBox TxTTelefoneR2{this, "TxTTelefoneR2"};
    ui::MaskEdBox TxtTelefoneR3{this, "TxtTelefoneR3"};
    ui::Button3D CmdLimpar{this, "CmdLimpar"};

protected:
    ExtraPhonesWindow(std::string name, std::string caption, std::string label, std::array<Holder, 3> holders);

private:
    std::array<ui::MaskEdBox*, 3> boxes();
    std::array<Holder, 3> holders_;
};

}  // namespace customers
