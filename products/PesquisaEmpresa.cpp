/*
 * Sets up the company lookup on the shared list, handing back the company code, and registers the
 * window so that it can be opened by name.
 */
#include "products/PesquisaEmpresa.h"

#include "core/Globals.h"
#include "core/WindowRegistry.h"
#include "platform/ui/Instance.h"

namespace products {

namespace {
const bool registered =
    core::RegisterWindow("PesquisaEmpresa", [] { ui::form<PesquisaEmpresa>().show(ui::Modal); });
}

PesquisaEmpresa::PesquisaEmpresa() : core::LookupList("PesquisaEmpresa")
{
    core::LookupSpec spec;
    spec.windowHint = "Tela de consulta de empresas cadastrados.";
    spec.listHint = "Listagem das empresas cadastradas.";
    spec.backHint = "Voltar a tela anterior.";
    spec.table = "Empresa";
    spec.index = "empresa3";
    spec.first = {"Abreviacao", 25};
    spec.second = {"Codigo", 0, 3};
    // The first column's 25 plus 4; the length of 3 matches the code's width above.
    spec.keyStart = 29;
    spec.keyLength = 3;
    spec.handOver = &core::SelectedCompanyCode;
    setup(spec, CmbEmpresa, CmdVoltar);
    // Placed after setup so that these sizes stand whatever it laid out.
    setClientSize(4365, 4230);
    Label1.move(0, 0, 4335, 3075);
    CmbEmpresa.move(120, 120, 4095, 2820);
    Mensagem.move(120, 3120, 4095, 255);
    CmdVoltar.move(1680, 3480, 855, 615);
}

}  // namespace products
