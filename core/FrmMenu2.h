#pragma once
// The reduced menu of a level-2 user: the sales counter's work and a smaller
// menu bar. Ten milliseconds after it opens it previews the overdue open
// notes, so that the user sees them at every login.
#include "core/MenuWindow.h"

namespace core {

class FrmMenu2 : public MenuWindow {
public:
    FrmMenu2();

    ui::Button3D CmdVendas{this, "CmdVendas"};
    ui::Button3D CmdCondicional{this, "CmdCondicional"};
    ui::Button3D CmdOrcamento{this, "CmdOrcamento"};
    ui::Button3D CmdClientes{this, "CmdClientes"};
    ui::Button3D CmdBaixaNota{this, "CmdBaixaNota"};
    ui::Button3D CmdFichaCliente{this, "CmdFichaCliente"};
    ui::Button3D CmdSair{this, "CmdSair"};

    static std::vector<MenuEntry> MenuRows();

    // Previews the open notes due from 1 January 1900 to today through the
    // report host; returns when the preview has closed.
    static void ShowOverdueNotesReport();
};

} // namespace core
