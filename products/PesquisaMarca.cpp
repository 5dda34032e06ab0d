/*
 * Describes the Marca table in a LookupSpec and leaves reading, showing and handing over to the
 * shared lookup list.
 */
#include "products/PesquisaMarca.h"

#include "core/Globals.h"
#include "core/WindowRegistry.h"
#include "platform/ui/Instance.h"

namespace products {

namespace {
const bool registered = core::RegisterWindow("PesquisaMarca", [] { ui::form<PesquisaMarca>().show(ui::Modal); });
}  // namespace

PesquisaMarca::PesquisaMarca() : core::LookupList("PesquisaMarca")
{
    core::LookupSpec spec;
    spec.windowHint = "Tela de consulta de marcas cadastradas.";
    spec.listHint = "Listagem das marcas cadastradas.";
    spec.backHint = "Voltar a tela anterior.";
    spec.table = "Marca";
    spec.index = "marca2";
    spec.first = {"Descricao", 25};
    spec.second = {"Codigo", 0, 3};
    // The code follows 25 columns of description and a three-character separator, so it starts at
    // 25 + 3 + 1 = 29.
    spec.keyStart = 29;
    spec.keyLength = 3;
    spec.handOver = &core::SelectedBrandCode;
    setup(spec, CmbMarca, CmdVoltar);
    CmdVoltar.move(5415 - 480, 2985, 480, 300);
}

}  // namespace products
