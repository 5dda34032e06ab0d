#pragma once
// The user lookup ("Tela de Consulta"): every registered name in an always
// open list. The caller empties SelectedUserName and shows it modally; a
// click on a name puts it into SelectedUserName and leaves the list open; a
// double click or Enter takes the box's text and closes it; Esc or CmdVoltar
// close it keeping what a click put there.
#include "platform/db/Recordset.h"
#include "platform/ui/Button3D.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Form.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Label.h"

namespace core {

class PesquisaUsuario : public ui::Form {
public:
    PesquisaUsuario();

    ui::Frame Frame1{this, "Frame1"};
    ui::Label Label1{&Frame1, "Label1"};
    ui::ComboBox CmbUsuario{&Frame1, "CmbUsuario"};
    ui::Button3D CmdVoltar{this, "CmdVoltar"};
    ui::Label Mensagem{this, "Mensagem"};

private:
    void Take();
    db::Recordset Usuario;
};

} // namespace core
