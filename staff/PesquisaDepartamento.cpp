/*
 * Registers the department lookup under its window name, to open modally, and describes to the
 * base list which table, columns and global it works with.
 */
#include "staff/PesquisaDepartamento.h"

#include "core/Globals.h"
#include "core/WindowRegistry.h"
#include "platform/ui/Instance.h"

namespace staff {

namespace {
// Opened by name from windows of other subsystems.
const bool registered = core::RegisterWindow("PesquisaDepartamento", [] { ui::form<PesquisaDepartamento>().show(ui::Modal); });
}

PesquisaDepartamento::PesquisaDepartamento() : core::LookupList("PesquisaDepartamento")
{
    core::LookupSpec spec;
    spec.windowHint = "Tela de consulta de departamentos cadastrados.";
    spec.listHint = "Listagem dos departamentos cadastrados.";
    spec.backHint = "Volta a tela anterior.";
    spec.table = "Departamento";
    spec.index = "Departamento2";
    spec.first = {"descricao", 25};
    spec.second = {"codigo", 0, 3};
    spec.keyStart = 29;
    spec.keyLength = 3;
    spec.handOver = &core::SelectedDepartmentCode;
    // Called here and not by the base constructor, because the combo box and button are members,
    // built only after the base.
    setup(spec, CmbDepart, CmdVoltar);
    // The left edge is 4935, so the button ends at 5415.
    CmdVoltar.move(5415 - 480, 2985, 480, 300);
}

}  // namespace staff
