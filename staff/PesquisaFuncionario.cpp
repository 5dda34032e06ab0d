/*
 * Registers the employee lookup under its window name, to open modally, and sets up the base list
 * over Funcionarios, adding the two column headings.
 */
#include "staff/PesquisaFuncionario.h"

#include "core/Globals.h"
#include "core/WindowRegistry.h"
#include "platform/ui/Instance.h"

namespace staff {

namespace {
// Opened by name from the employee register and the employee card windows.
const bool registered =
    core::RegisterWindow("PesquisaFuncionario", [] { ui::form<PesquisaFuncionario>().show(ui::Modal); });
}

PesquisaFuncionario::PesquisaFuncionario() : core::LookupList("PesquisaFuncionario")
{
    core::LookupSpec spec;
    spec.windowHint = "Tela de consulta de funcionários cadastrados.";
    spec.listHint = "Listagem dos funcionários cadastrados.";
    spec.backHint = "Voltar a tela anterior.";
    spec.table = "Funcionarios";
    // This index on nome is not unique: namesakes can both be listed, and the code tells them
    // apart.
    spec.index = "funcionario2";
    spec.first = {"nome", 50};
    spec.second = {"codigo", 0, 3};
    spec.separator = " | ";
    // Follows from the widths above: 50 of name, 3 of separator, counted from 1, give 54.
    spec.keyStart = 54;
    spec.keyLength = 3;
    spec.handOver = &core::SelectedEmployeeCode;
    setup(spec, CmbFuncionario, CmdVoltar);
    LblUf.setCaption("Nome");
    LblUf.move(120, 60, 1500, 240);
    Label2.setCaption("Código");
    Label2.move(5640, 60, 900, 240);
}

}  // namespace staff
