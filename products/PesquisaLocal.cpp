#include "products/PesquisaLocal.h"

#include "core/Globals.h"
#include "core/WindowRegistry.h"
#include "platform/ui/Instance.h"

namespace products {

namespace {
const bool registered = core::RegisterWindow("PesquisaLocal", [] { ui::form<PesquisaLocal>().show(ui::Modal); });
}  // namespace

PesquisaLocal::PesquisaLocal() : core::LookupList("PesquisaLocal")
{
    core::LookupSpec spec;
    spec.windowHint = "Tela de consulta de Locais cadastrados.";
    spec.listHint = "Listagem dos Locais cadastrados.";
    spec.backHint = "Voltar a tela anterior.";
    spec.table = "Localec";
    spec.index = "Local2";
    spec.first = {"Descricao", 40};
    spec.second = {"Codigo", 0, 4};
    spec.keyStart = 1;
    spec.keyLength = 40;
    spec.trimKey = true;
    spec.handOver = &core::SelectedPlaceName;
    setup(spec, CmbLocal, CmdVoltar);
    CmdVoltar.move(5415 - 480, 2985, 480, 300);
}

}  // namespace products
