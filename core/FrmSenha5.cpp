/*
 * Adapts the shared AuthorisationPrompt to its caller by options alone and registers the window.
 */
#include "core/FrmSenha5.h"

#include "core/Globals.h"
#include "core/WindowRegistry.h"
#include "platform/ui/Instance.h"

namespace core {

namespace {
// The constant exists for its initialiser, which registers the window during static
// initialisation.
const bool registered = RegisterWindow("FrmSenha5", [] { ui::form<FrmSenha5>().show(ui::Modal); });
} // namespace

FrmSenha5::FrmSenha5() : AuthorisationPrompt("FrmSenha5")
{
    setup({.nameEditable = false, .showsLoggedUser = true, .highestLevel = 9, .checkOnLeave = true,
           .messageButton = &cmdMensagem, .raise = 800, .refocus = Refocus::Never});
}

} // namespace core
