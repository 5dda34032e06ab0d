#include "products/PesquisaGrupoM.h"

#include "core/Globals.h"

namespace products {

PesquisaGrupoM::PesquisaGrupoM() : core::LookupList("PesquisaGrupoM")
{
    core::LookupSpec spec;
    spec.windowHint = "Tela de consulta de grupos cadastrados.";
    spec.listHint = "Listagem dos grupos cadastrados.";
    spec.backHint = "Voltar a tela anterior.";
    spec.table = "GrupoM";
    spec.index = "GrupoM2";
    spec.first = {"Descricao", 30};
    spec.second = {"Codigo", 0, 3};
    spec.keyStart = 34;
    spec.keyLength = 3;
    spec.handOver = &core::SelectedGroupCode;
    // This list acts on the function keys and Esc as they go down.
    spec.keysOnPress = true;
    setup(spec, CmbGrupo, CmdVoltar);
    CmdVoltar.move(5415 - 480, 2985, 480, 300);
}

}  // namespace products
