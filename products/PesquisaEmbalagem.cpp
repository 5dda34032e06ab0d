/*
 * Sets up the packaging lookup by describing its table, columns and key to the shared lookup list.
 */
#include "products/PesquisaEmbalagem.h"

#include "core/Globals.h"

namespace products {

PesquisaEmbalagem::PesquisaEmbalagem() : core::LookupList("PesquisaEmbalagem")
{
    core::LookupSpec spec;
    spec.windowHint = "Tela de consulta de embalagens já cadastrados.";
    spec.listHint = "Listagem das embalgens cadastrados.";
    spec.backHint = "Voltar a tela anterior.";
    spec.table = "Embalagem";
    spec.index = "Embalagem1";
    spec.first = {"Descricao", 30};
    spec.second = {"Abreviacao", 0, 0};
    // This is the first column's width of 30 plus 4, so changing that width means moving the key's
    // start too.
    spec.keyStart = 34;
    spec.keyLength = 4;
    spec.handOver = &core::SelectedPackagingAbbreviation;
    setup(spec, CmbEmbalagem, CmdVoltar);
    CmdVoltar.move(5415 - 480, 2985, 480, 300);
}

}  // namespace products
