/*
 * Registers the seller window by name, fills in a LookupSpec for the Vendedor table and lets the
 * inherited setup() connect it to the list box and the back button, then sets the window's own
 * measures.
 */
#include "sales/PesquisaVendedor.h"

#include "core/Globals.h"
#include "core/WindowRegistry.h"
#include "platform/ui/Instance.h"

namespace sales {

namespace {
const bool registered =
    core::RegisterWindow("PesquisaVendedor", [] { ui::form<PesquisaVendedor>().show(ui::Modal); });
}

PesquisaVendedor::PesquisaVendedor() : core::LookupList("PesquisaVendedor")
{
    core::LookupSpec spec;
    spec.windowHint = "Tela de consulta de vendedores cadastrados.";
    spec.listHint = "Listagem dos vendedores cadastrados.";
    spec.backHint = "Voltar a tela anterior.";
    spec.table = "Vendedor";
    spec.index = "Vendedor2";
    spec.first = {"Nome", 30};
    spec.second = {"Codigo", 0, 3};
    // Counted from 1, after 30 characters of Nome and the three of " - ": the code fills
    // characters 34 to 36. The start depends on the name's width, the length on the three digits
    // of Codigo.
    spec.keyStart = 34;
    spec.keyLength = 3;
    spec.handOver = &core::SelectedSellerCode;
    setup(spec, CmbVendedor, CmdVoltar);
    setClientSize(4980, 4230);
    Label1.move(0, 0, 4935, 3075);
    CmbVendedor.move(120, 120, 4695, 2820);
    Mensagem.move(120, 3120, 4695, 255);
    CmdVoltar.move(2040, 3480, 855, 615);
}

}  // namespace sales
