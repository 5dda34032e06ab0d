/*
 * Configures the shared lookup list to show one bank's branches by name and return the number of
 * the one picked; the caller must set core::SelectedBankCode beforehand.
 */
#include "registries/PesquisaAgencia.h"

#include "core/Globals.h"
#include "core/WindowRegistry.h"
#include "platform/ui/Instance.h"

namespace registries {

namespace {
const bool registered = core::RegisterWindow("PesquisaAgencia", [] { ui::form<PesquisaAgencia>().show(ui::Modal); });
}  // namespace

PesquisaAgencia::PesquisaAgencia() : core::LookupList("PesquisaAgencia")
{
    core::LookupSpec spec;
    spec.windowHint = "Tela de consulta de agências cadastrados.";
    spec.listHint = "Listagem das agências cadastradas.";
    spec.backHint = "Voltar a tela anterior.";
    spec.table = "Agencia";
    // agencia3 runs by bank code and then name, which suits both the filter on Codigo and the name
    // order.
    spec.index = "agencia3";
    spec.first = {"Nome", 25};
    spec.second = {"Agencia", 0, 0};
    // The name takes positions 1 to 25 and three characters separate the columns, so the number
    // starts at 25 + 3 + 1 = 29.
    spec.keyStart = 29;
    spec.keyLength = 10;
    spec.handOver = &core::SelectedBranchNumber;
    spec.filterField = "Codigo";
    spec.filterValue = &core::SelectedBankCode;
    spec.filterExact = true;
    setup(spec, CmbAgencia, CmdVoltar);
    CmdVoltar.move(5415 - 480, 2985, 480, 300);
}

}  // namespace registries
