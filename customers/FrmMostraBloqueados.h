#pragma once
// "Listagem de Clientes Bloqueados" (F8): every block row in name order, on
// screen and printed as a paged listing with each block's reason. It reads
// only.
#include "platform/ui/Button3D.h"
#include "platform/ui/Form.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListBox.h"

namespace customers {

class FrmMostraBloqueados : public ui::Form {
public:
    FrmMostraBloqueados();

    ui::Label Label2{this, "Label2"};
    ui::Label Label1{this, "Label1"};
    ui::Label Label4{this, "Label4"};
    ui::ListBox LstDados{this, "LstDados"};
    ui::Button3D CmdImprimir{this, "CmdImprimir"};
    ui::Button3D CmdFechar{this, "CmdFechar"};
    ui::Label Mensagem{this, "Mensagem"};

    void Print();

private:
    void PrintBlockedCustomersHeader();
    void CheckPageBreak();
};

}  // namespace customers
