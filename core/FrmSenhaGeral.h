#pragma once
// The general authorisation prompt: a name typed (or the one the command
// gives, opening in the password box) and its password.
// See AuthorisationPrompt.h for the answers.
#include "core/AuthorisationPrompt.h"

namespace core {

class FrmSenhaGeral : public AuthorisationPrompt {
public:
    FrmSenhaGeral();
};

} // namespace core
