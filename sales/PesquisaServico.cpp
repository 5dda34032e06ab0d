/*
 * Registers the service window by name and passes the inherited setup() a LookupSpec that says
 * which table to list and where the chosen code goes.
 */
#include "sales/PesquisaServico.h"

#include "core/Globals.h"
#include "core/WindowRegistry.h"
#include "platform/ui/Instance.h"

namespace sales {

namespace {

const bool registered =
    core::RegisterWindow("PesquisaServico", [] { ui::form<PesquisaServico>().show(ui::Modal); });

} // namespace

PesquisaServico::PesquisaServico() : core::LookupList("PesquisaServico")
{
    core::LookupSpec spec;
    spec.windowHint = "Tela de consulta de serviços cadastrados.";
    spec.listHint = "Listagem dos serviços cadastrados.";
    spec.backHint = "Volta a tela anterior.";
    spec.table = "Servicos";
    spec.index = "Servicos2";
    spec.first = {"Descricao", 40};
    spec.second = {"Codigo", 0, 3};
    // Tied to the width of 40 above: 40 characters, three of separator, then the code from
    // character 44 to 46, counted from 1.
    spec.keyStart = 44;
    spec.keyLength = 3;
    spec.handOver = &core::SelectedServiceCode;
    setup(spec, CmbServicos, CmdVoltar);
}

}  // namespace sales
