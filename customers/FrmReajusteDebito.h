#pragma once
// "Reajuste de Débitos já vencidos": the interest readjustment of overdue
// notes run on demand (in the progress window), or taken back: every
// readjustment entry removed from the cards and the interest of every overdue
// open note emptied.
#include "platform/ui/Button3D.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/Form.h"
#include "platform/ui/Label.h"
#include "platform/ui/Line.h"

namespace customers {

class FrmReajusteDebito : public ui::Form {
public:
    FrmReajusteDebito();

    ui::Label Label1{this, "Label1"};
    ui::Label LblJuros{this, "LblJuros"};
    ui::Label Label2{this, "Label2"};
    ui::Button3D CmdReajustar{this, "CmdReajustar"};
    ui::Button3D CmdRetirarReajuste{this, "CmdRetirarReajuste"};
    ui::Button3D CmdFechar{this, "CmdFechar"};
    ui::ControlArray<ui::Line> Lne{this, "Lne"};
    ui::Label Mensagem{this, "Mensagem"};

private:
    void ShowCurrentRate();
    void Readjust();
    void RemoveReadjustment();
};

}  // namespace customers
