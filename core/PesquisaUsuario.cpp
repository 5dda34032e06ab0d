/*
 * Registers the user lookup under its window name and sets up the LookupList base through a filled
 * LookupSpec and the form's own controls.
 */
#include "core/PesquisaUsuario.h"

#include "core/Globals.h"
#include "core/WindowRegistry.h"
#include "platform/ui/Instance.h"

namespace core {

namespace {
// The constant exists for the call's side effect: the registration runs during static
// initialisation.
const bool registered = RegisterWindow("PesquisaUsuario", [] { ui::form<PesquisaUsuario>().show(ui::Modal); });
} // namespace

PesquisaUsuario::PesquisaUsuario() : LookupList("PesquisaUsuario")
{
    LookupSpec spec;
    spec.windowHint = "Tela de consulta de Usuários cadastrados.";
    spec.listHint = "Listagem dos Usuários cadastrados.";
    spec.backHint = "Voltar a tela anterior.";
    spec.table = "Usuario";
    spec.index = "Usuario2";
    spec.first = {"Nome"};
    // The whole line is the name.
    spec.keyStart = 1;
    spec.keyLength = 0;
    spec.handOver = &SelectedUserName;
    // Its top at (screen height - window height - 480) / 2.
    spec.aboveCentre = 240;
    setup(spec, CmbUsuario, CmdVoltar);
    Label1.setCaption("Listagem dos Usuários cadastrados.");
    CmbUsuario.setMaxLength(30);
    CmdVoltar.setPicture("voltar.bmp");
    CmdVoltar.setCaption("Voltar");
    // Left edge 4875 (5535 - 660) plus width 600 ends at 5475, 60 short of 5535.
    CmdVoltar.move(5535 - 660, 2940, 600, 345);
}

} // namespace core
