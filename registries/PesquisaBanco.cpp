/*
 * Configures the shared lookup list to show the banks by name and return the chosen code in
 * core::SelectedBankCode, the same global that filters the branch lookup.
 */
#include "registries/PesquisaBanco.h"

#include "core/Globals.h"
#include "core/WindowRegistry.h"
#include "platform/ui/Instance.h"

namespace registries {

namespace {
const bool registered = core::RegisterWindow("PesquisaBanco", [] { ui::form<PesquisaBanco>().show(ui::Modal); });
}  // namespace

PesquisaBanco::PesquisaBanco() : core::LookupList("PesquisaBanco")
{
    core::LookupSpec spec;
    spec.windowHint = "Tela de consulta de bancos cadastrados.";
    spec.listHint = "Listagem dos bancos cadastrados.";
    spec.table = "Banco";
    spec.index = "Banco2";
    spec.first = {"Nome", 30};
    spec.second = {"Codigo", 0, 3};
    // The name fills 30 positions and three more separate the columns, so the three-character code
    // occupies positions 34 to 36.
    spec.keyStart = 34;
    spec.keyLength = 3;
    spec.handOver = &core::SelectedBankCode;
    setup(spec, CmbBanco, Image1);
    Image1.move(5535 - 300, 3330, 240, 240);
}

}  // namespace registries
