#include "customers/PesquisaCliente.h"

#include "core/Globals.h"
#include "core/WindowRegistry.h"
#include "platform/ui/Instance.h"

namespace customers {

namespace {
const bool registered =
    core::RegisterWindow("PesquisaCliente", [] { ui::form<PesquisaCliente>().show(ui::Modal); });
}  // namespace

PesquisaCliente::PesquisaCliente() : core::LookupList("PesquisaCliente")
{
    core::LookupSpec spec;
    spec.windowHint = "Tela de consulta de clientes cadastrados.";
    spec.listHint = "Listagem dos clientes cadastrados.";
    spec.backHint = "Voltar a tela anterior.";
    spec.table = "Clientes";
    spec.index = "Cliente2";
    spec.first = {"Nome", 40};
    spec.second = {"Codigo", 0, 6};
    spec.separator = " | ";
    spec.keyStart = 44;
    spec.keyLength = 6;
    spec.handOver = &core::SelectedCustomerCode;
    spec.ctrlHomeEnd = true;
    spec.forwardsKeys = false;
    setup(spec, CmbCliente, CmdVoltar);

    // Wider than the other lists: a 49-column line in Courier New.
    setClientSize(6855, 4575);
    LblUf.setCaption("Nome");
    LblUf.move(120, 60, 3000, 255);
    Label2.setCaption("Código");
    Label2.move(5280, 60, 1000, 255);
    CmbCliente.move(120, 330, 6615, 3180);
    CmdVoltar.move(6255, 3555, 480, 300);
    Label1.move(0, 3510, 6855, 360);
    Mensagem.move(0, 3915, 6855, 300);
    Progress.move(0, 4260, 6855, 255);
    // The list is read in one pass when the window loads; the strip of the
    // progress bar is then cut off the foot of the window.
    Load += [this] {
        if (!loaded())
            return;
        Progress.setVisible(false);
        setHeight(4965);
    };
}

}  // namespace customers
