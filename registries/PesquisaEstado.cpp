/*
 * Configures the shared lookup list to show the states by name and return the two letters of the
 * one picked in core::SelectedStateUf.
 */
#include "registries/PesquisaEstado.h"

#include "core/Globals.h"
#include "core/WindowRegistry.h"
#include "platform/ui/Instance.h"

namespace registries {

namespace {
const bool registered = core::RegisterWindow("PesquisaEstado", [] { ui::form<PesquisaEstado>().show(ui::Modal); });
}  // namespace

PesquisaEstado::PesquisaEstado() : core::LookupList("PesquisaEstado")
{
    core::LookupSpec spec;
    spec.windowHint = "Tela de consulta de estados cadastrados.";
    spec.listHint = "Listagem dos estados cadastrados.";
    spec.table = "Estado";
    spec.index = "Estado2";
    spec.first = {"Descricao", 30};
    spec.second = {"Uf", 0, 0};
    // The description fills 30 positions and three more separate the columns, so the two letters
    // stand at 34 and 35; changing the width above moves them.
    spec.keyStart = 34;
    spec.keyLength = 2;
    spec.handOver = &core::SelectedStateUf;
    setup(spec, CmbEstado, Image1);
    Image1.move(5535 - 300, 3330, 240, 240);
}

}  // namespace registries
