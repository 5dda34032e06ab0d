#pragma once
// The user lookup ("Tela de Consulta"): every registered name in an always
// open list, in the order of Usuario2. The caller empties SelectedUserName
// and shows it modally; a click on a name puts it into SelectedUserName and
// leaves the list open; a double click or Enter takes the box's text and
// closes it; Esc or CmdVoltar close it keeping what a click put there.
#include "core/LookupList.h"
#include "platform/ui/Button3D.h"
#include "platform/ui/ComboBox.h"

namespace core {

class PesquisaUsuario : public LookupList {
public:
    PesquisaUsuario();
    ui::ComboBox CmbUsuario{this, "CmbUsuario"};
    ui::Button3D CmdVoltar{this, "CmdVoltar"};
};

} // namespace core
