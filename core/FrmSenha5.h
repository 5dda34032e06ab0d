#pragma once
// The customer block's authorisation prompt: the logged-in user's name
// (CurrentUserName), its password checked on Enter or when the box is left.
// See AuthorisationPrompt.h for the answers.
#include "core/AuthorisationPrompt.h"

namespace core {

class FrmSenha5 : public AuthorisationPrompt {
public:
    FrmSenha5();
    ui::CommandButton cmdMensagem{this, "cmdMensagem"};
};

} // namespace core
