/*
 * Configures the shared lookup list to show the cities by name and return the chosen one in
 * core::SelectedCityName, the same global that filters the district lookup.
 */
#include "registries/PesquisaCidade.h"

#include "core/Globals.h"
#include "core/WindowRegistry.h"
#include "platform/ui/Instance.h"

namespace registries {

namespace {
const bool registered = core::RegisterWindow("PesquisaCidade", [] { ui::form<PesquisaCidade>().show(ui::Modal); });
}  // namespace

PesquisaCidade::PesquisaCidade() : core::LookupList("PesquisaCidade")
{
    core::LookupSpec spec;
    spec.windowHint = "Tela de consulta de cidades cadastradas.";
    spec.listHint = "Listagem das cidades cadastradas.";
    spec.backHint = "Volta a tela anterior.";
    spec.table = "Cidade";
    spec.index = "Cidade2";
    // The name is the only column, so the key starts at position 1 and no key length is set;
    // nothing follows it on the line.
    spec.first = {"Municipio", 0};
    spec.keyStart = 1;
    spec.handOver = &core::SelectedCityName;
    spec.opensDatabase = true;
    setup(spec, CmbCidade, CmdVoltar);
    CmdVoltar.move(5415 - 480, 2985, 480, 300);
}

}  // namespace registries
