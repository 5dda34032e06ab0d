/*
 * Describes the Localec table in a LookupSpec, hands it to the shared setup and then lays the
 * window out again for its longer lines.
 */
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
    // The key is the description in columns 1 to 40, not the code in 44 to 47, so the padding
    // behind a short description has to be trimmed off.
    spec.keyStart = 1;
    spec.keyLength = 40;
    spec.trimKey = true;
    spec.handOver = &core::SelectedPlaceName;
    setup(spec, CmbLocal, CmdVoltar);

    // Wider than the family's lists: a line is 47 characters, the code last.
    setClientSize(6495, 3600);
    CmbLocal.move(120, 120, 6255, 2820);
    // 6375 is the list's right edge (120 + 6255), which keeps the button flush with it.
    CmdVoltar.move(6375 - 480, 2985, 480, 300);
    Label1.move(0, 2940, 6495, 300);
    Mensagem.move(0, 3300, 6495, 300);
}

}  // namespace products
