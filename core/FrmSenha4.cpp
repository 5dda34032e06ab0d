/*
 * Chooses the options of the shared AuthorisationPrompt and registers the window for modal
 * showing.
 */
#include "core/FrmSenha4.h"

#include "core/Globals.h"
#include "core/WindowRegistry.h"
#include "platform/ui/Instance.h"

namespace core {

namespace {
const bool registered = RegisterWindow("FrmSenha4", [] { ui::form<FrmSenha4>().show(ui::Modal); });
} // namespace

FrmSenha4::FrmSenha4() : AuthorisationPrompt("FrmSenha4")
{
    // The base runs the prompt; cmdMensagem is already constructed here, so its address can be
    // passed.
    setup({.nameEditable = false, .showsLoggedUser = false, .highestLevel = 9, .checkOnLeave = true,
           .messageButton = &cmdMensagem, .raise = 800, .refocus = Refocus::AfterLeavingRefusal});
}

} // namespace core
