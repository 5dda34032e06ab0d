/*
 * Registers the job-position lookup under its window name, to open modally, and fills the spec
 * that the base list needs to read Cargo by description and hand back the chosen code.
 */
#include "staff/PesquisaCargo.h"

#include "core/Globals.h"
#include "core/WindowRegistry.h"
#include "platform/ui/Instance.h"

namespace staff {

namespace {
// Opened by name from windows of other subsystems.
const bool registered = core::RegisterWindow("PesquisaCargo", [] { ui::form<PesquisaCargo>().show(ui::Modal); });
}

PesquisaCargo::PesquisaCargo() : core::LookupList("PesquisaCargo")
{
    core::LookupSpec spec;
    spec.windowHint = "Tela de consulta de cargos cadastrados.";
    spec.listHint = "Listagem dos cargos cadastrados.";
    spec.backHint = "Voltar a tela anterior.";
    spec.table = "Cargo";
    spec.index = "Cargo2";
    spec.first = {"Descricao", 25};
    spec.second = {"Codigo", 0, 3};
    // The description's 25 columns and three characters between put the code at 25 + 3 + 1 = 29,
    // counting from 1.
    spec.keyStart = 29;
    spec.keyLength = 3;
    spec.handOver = &core::SelectedPositionCode;
    setup(spec, CmbCargo, CmdVoltar);
    CmdVoltar.move(5415 - 480, 2985, 480, 300);
}

}  // namespace staff
