/*
 * Configures the shared lookup list to show the districts of the city named in
 * core::SelectedCityName, which the caller sets first, and to return the chosen name.
 */
#include "registries/PesquisaBairro.h"

#include "core/Globals.h"

namespace registries {

PesquisaBairro::PesquisaBairro() : core::LookupList("PesquisaBairro")
{
    core::LookupSpec spec;
    spec.windowHint = "Tela de consulta de bairros já cadastrados.";
    spec.listHint = "Listagem dos bairros já cadastrados.";
    spec.backHint = "Volta a tela anterior.";
    spec.table = "Bairro";
    spec.index = "Bairro2";
    spec.first = {"Descricao", 30};
    spec.second = {"Cep", 0, 0};
    // The key is the name column itself, positions 1 to 30; trimKey is needed because shorter
    // names are padded to that width.
    spec.keyStart = 1;
    spec.keyLength = 30;
    spec.trimKey = true;
    spec.handOver = &core::SelectedDistrictName;
    spec.filterField = "Cidade";
    spec.filterValue = &core::SelectedCityName;
    spec.ctrlHomeEnd = true;
    spec.aboveCentre = 200;
    setup(spec, CmbBairro, CmdVoltar);
    CmdVoltar.move(5415 - 480, 2985, 480, 300);
}

}  // namespace registries
