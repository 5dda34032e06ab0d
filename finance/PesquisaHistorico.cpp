/*
 * Sets up a core::LookupList over the Historico table: the constructor only fills a spec and hands
 * it to setup() with the window's own list and button.
 */
#include "finance/PesquisaHistorico.h"

#include "core/Globals.h"
#include "core/WindowRegistry.h"
#include "platform/ui/Instance.h"

namespace finance {

namespace {
const bool registered =
    core::RegisterWindow("PesquisaHistorico", [] { ui::form<PesquisaHistorico>().show(ui::Modal); });
}

PesquisaHistorico::PesquisaHistorico() : core::LookupList("PesquisaHistorico")
{
    core::LookupSpec spec;
    spec.windowHint = "Tela de consulta de históricos cadastrados.";
    spec.listHint = "Listagem dos históricos cadastrados.";
    spec.backHint = "Voltar a tela anterior.";
    spec.table = "Historico";
    spec.index = "historico2";
    spec.first = {"Descricao", 30};
    spec.second = {"Codigo", 0, 3};
    // The key position depends on the description width of 30 in first, so the two change
    // together.
    spec.keyStart = 34;
    spec.keyLength = 3;
    spec.handOver = &core::SelectedHistoryCode;
    setup(spec, CmbHistorico, CmdVoltar);
    CmdVoltar.move(5415 - 480, 2985, 480, 300);
}

}  // namespace finance
