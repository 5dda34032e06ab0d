/*
 * Sets the shared AuthorisationPrompt up with this window's options and registers a function that
 * shows it modally under the name "FrmSenha2".
 */
#include "core/FrmSenha2.h"

#include "core/Globals.h"
#include "core/WindowRegistry.h"
#include "platform/ui/Instance.h"

namespace core {

namespace {
const bool registered = RegisterWindow("FrmSenha2", [] { ui::form<FrmSenha2>().show(ui::Modal); });
} // namespace

FrmSenha2::FrmSenha2() : AuthorisationPrompt("FrmSenha2")
{
    setup({.nameEditable = false, .showsLoggedUser = false, .highestLevel = 6, .checkOnLeave = true,
           .messageButton = &cmdMensagem, .raise = 800, .refocus = Refocus::Always});
}

} // namespace core
