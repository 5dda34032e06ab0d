#include "customers/PesquisaCliente.h"

#include "core/Globals.h"
#include "core/WindowRegistry.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/ui/Instance.h"
#include "platform/ui/Services.h"

#include <algorithm>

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
    spec.tieBreak = "Codigo";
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
    Timer1.setInterval(1);
    // The base opens and fills the list at its load; here the load only
    // places the window, and the timer fills it.
    Load = [this] {
        if (windowState() == ui::WindowState::Normal)
            centreOnScreen();
        ui::setMousePointer(ui::MousePointer::Default);
    };
    Timer1.Tick = [this] {
        Timer1.setEnabled(false);
        FillCustomerCombo();
    };
    Unload = [](int&) { ui::setMousePointer(ui::MousePointer::Default); };
}

void PesquisaCliente::FillCustomerCombo()
{
    try {
        Progress.setMax(static_cast<int>(
            std::max<std::int64_t>(1, core::AppDatabase.scalar("SELECT COUNT(*) FROM Clientes").toInt())));
    } catch (const db::Error&) {
    }
    ui::setMousePointer(ui::MousePointer::ArrowHourglass);
    if (!AbreTabela())
        return;
    Progress.setValue(Progress.max());
    // The strip of the progress bar is cut off the foot of the window.
    Progress.setVisible(false);
    setHeight(4965);
    ui::setMousePointer(ui::MousePointer::Default);
}

}  // namespace customers
