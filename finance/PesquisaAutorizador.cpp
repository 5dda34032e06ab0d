/*
 * Describes the authoriser lookup to the shared LookupList, which takes the table, the columns and
 * the place of the code in a line through setup.
 */
#include "finance/PesquisaAutorizador.h"

#include "core/Globals.h"
#include "core/WindowRegistry.h"
#include "platform/ui/Instance.h"

namespace finance {

namespace {
const bool registered =
    core::RegisterWindow("PesquisaAutorizador", [] { ui::form<PesquisaAutorizador>().show(ui::Modal); });
}

PesquisaAutorizador::PesquisaAutorizador() : core::LookupList("PesquisaAutorizador")
{
    core::LookupSpec spec;
    spec.windowHint = "Tela de consulta de autorizadores cadastrados.";
    spec.listHint = "Listagem dos autorizadores cadastrados.";
    spec.table = "Autorizacao";
    spec.index = "Autorizacao2";
    spec.first = {"nome", 30};
    spec.second = {"codigo", 0, 3};
    // The code follows the 30-character name and a three-character separator: 30 + 3 + 1 = 34,
    // counting from 1.
    spec.keyStart = 34;
    spec.keyLength = 3;
    spec.handOver = &core::SelectedAuthoriserCode;
    setup(spec, CmbAutoriza, Image1);
    Image1.move(5415 - 480, 2985, 480, 300);
}

}  // namespace finance
