/*
 * Describes the SubGrupoM table in a LookupSpec, narrowed to one group.
 */
#include "products/PesquisaSubGrupoM.h"

#include "core/Globals.h"

namespace products {

PesquisaSubGrupoM::PesquisaSubGrupoM() : core::LookupList("PesquisaSubGrupoM")
{
    core::LookupSpec spec;
    spec.windowHint = "Tela de consulta de subgrupos cadastrados.";
    spec.listHint = "Listagem dos subgrupos cadastrados.";
    spec.backHint = "Voltar a tela anterior.";
    spec.table = "SubGrupoM";
    spec.index = "SubGrupoM6";
    spec.first = {"DescSubGrupo", 30};
    spec.second = {"CodSubGrupo", 0, 3};
    spec.keyStart = 34;
    spec.keyLength = 3;
    spec.handOver = &core::SelectedSubgroupCode;
    spec.filterField = "CodGrupo";
    // The spec holds the address of the global, not a copy of the code, so the group must be
    // chosen before the list is read.
    spec.filterValue = &core::SelectedGroupCode;
    setup(spec, CmbSubGrupo, CmdVoltar);
    CmdVoltar.move(5415 - 480, 2985, 480, 300);
}

}  // namespace products
