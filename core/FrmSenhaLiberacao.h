#pragma once
// The release prompt: the amount of the sale, the name and the password of
// the user who releases a blocked customer for it. It answers the command
// that asked (core::AskConsent) with the user's own stored level, the name
// and the amount shown; the command decides which levels may release.
// An unregistered name is cleared and may be typed again; a wrong password
// closes the prompt refused; Esc closes it refused. Nothing of the answer is
// written into the program's shared variables.
#include "core/HintBalloon.h"
#include "platform/db/Recordset.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Form.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel3D.h"
#include "platform/ui/TextBox.h"

namespace core {

class FrmSenhaLiberacao : public ui::Form {
public:
    FrmSenhaLiberacao();

    ui::Label lblValor{this, "lblValor"};
    ui::TextBox TxtValor{this, "TxtValor"};
    ui::Label lblNome{this, "lblNome"};
    ui::TextBox txtNome{this, "txtNome"};
    ui::Label lblSenha{this, "lblSenha"};
    ui::TextBox txtSenha{this, "txtSenha"};
    ui::CommandButton cmdMensagem{this, "cmdMensagem"};
    ui::Panel3D Flut{this, "Flut"};

private:
    void Message(const char* text);
    void FormatAmount();
    void CheckPassword();

    db::Recordset Usuario;
    HintBalloon balloon_{Flut};
};

} // namespace core
