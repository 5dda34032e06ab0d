#pragma once
// The main menu of a level-1 user: buttons for the daily work and a menu bar
// reaching every register, movement, report and utility screen.
#include "core/MenuWindow.h"
#include "platform/ui/ControlArray.h"

namespace core {

class FrmMenu : public MenuWindow {
public:
    FrmMenu();

    // The bottom row, left to right.
    ui::Button3D CmdVendas{this, "CmdVendas"};
    ui::Button3D CmdCondicional{this, "CmdCondicional"};
    ui::Button3D CmdOrcamento{this, "CmdOrcamento"};
    ui::Button3D CmdClientes{this, "CmdClientes"};
    ui::Button3D CmdBaixaNota{this, "CmdBaixaNota"};
    ui::Button3D CmdBaixaCheque{this, "CmdBaixaCheque"};
    ui::Button3D CmdBloqClientes{this, "CmdBloqClientes"};
    ui::ControlArray<ui::Button3D> CmdMov{this, "CmdMov"};   // element 0: "C. Pagar"
    ui::Button3D CmdSair{this, "CmdSair"};
    // The upper row at the right end.
    ui::Button3D CmdMapaEmitente{this, "CmdMapaEmitente"};
    ui::Button3D CmdFichaCliente{this, "CmdFichaCliente"};
    ui::Button3D CmdFichaFunc{this, "CmdFichaFunc"};

    // The rows of the menu bar, in menu order.
    static std::vector<MenuEntry> MenuRows();
};

} // namespace core
