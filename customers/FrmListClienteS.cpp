/*
 * Builds a small modal dialog, opened by name through the window registry, whose own button
 * previews the LClieS.rpt report through the base class.
 */
#include "customers/FrmListClienteS.h"

#include "core/WindowRegistry.h"
#include "platform/ui/Instance.h"

namespace customers {

namespace {
const bool registered =
    core::RegisterWindow("FrmListClienteS", [] { ui::form<FrmListClienteS>().show(ui::Modal); });
}  // namespace

FrmListClienteS::FrmListClienteS()
    : CustomerListingDialog("FrmListClienteS", {.heading = "Listagem Sintética de Clientes", .forwardsEveryKey = true})
{
    Label1.setCaption("Imprime uma listagem sintética dos clientes em ordem alfabética.");
    Label1.move(240, 720, 4920, 735);
    Label1.setWordWrap(true);
    CmdVideo.setCaption("&Vídeo");
    CmdVideo.move(3000, 1905, 1095, 375);
    // CmdFechar is inherited from the base, already constructed here; the two indexes put CmdVideo
    // ahead of it.
    CmdVideo.setTabIndex(0);
    CmdFechar.setTabIndex(1);
    CmdVideo.Click = [this] { preview("LClieS.rpt", "Listagem Sintética de Clientes", "", true); };
}

}  // namespace customers
