/*
 * Configures the shared AuthorisationPrompt with an editable name and registers the window for
 * modal showing.
 */
#include "core/FrmSenhaGeral.h"

#include "core/Globals.h"
#include "core/WindowRegistry.h"
#include "platform/ui/Instance.h"

namespace core {

namespace {
const bool registered = RegisterWindow("FrmSenhaGeral", [] { ui::form<FrmSenhaGeral>().show(ui::Modal); });
} // namespace

FrmSenhaGeral::FrmSenhaGeral() : AuthorisationPrompt("FrmSenhaGeral")
{
    // With checkOnLeave false and no message button, this window declares no controls of its own.
    setup({.nameEditable = true, .showsLoggedUser = false, .highestLevel = 9, .checkOnLeave = false,
           .messageButton = nullptr, .raise = 210, .refocus = Refocus::Never});
}

} // namespace core
