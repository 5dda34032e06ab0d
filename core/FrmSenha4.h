#pragma once
// The stock transfer's authorisation prompt: the name the command gives, its
// password checked on Enter or when the box is left; a
// refusal on leaving sends the focus to the caller's ResponsibleBox.
// See AuthorisationPrompt.h for the answers.
#include "core/AuthorisationPrompt.h"

namespace core {

class FrmSenha4 : public AuthorisationPrompt {
public:
    FrmSenha4();
    ui::CommandButton cmdMensagem{this, "cmdMensagem"};
};

} // namespace core
