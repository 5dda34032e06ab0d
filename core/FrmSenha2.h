#pragma once
// The customer register's variant of the prompt: the name the command gives;
// levels reported up to 6; every refusal sends the focus to
// the caller's ResponsibleBox.
// See AuthorisationPrompt.h for the answers.
#include "core/AuthorisationPrompt.h"

namespace core {

class FrmSenha2 : public AuthorisationPrompt {
public:
    FrmSenha2();
    ui::CommandButton cmdMensagem{this, "cmdMensagem"};
};

} // namespace core
