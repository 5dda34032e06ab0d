#pragma once
// The authorisation prompts: a small modal window in which a registered user
// gives a name and a password for one command that needs consent. A command
// asks through core::AskConsent (Consent.h), which opens the prompt and
// returns its answer; the prompt never judges the level itself, and writes
// nothing of the answer into the program's shared variables: the logged
// user's level and the selected user's name stay as they were.
//
// The answer, at acceptance: accepted, the name the password was checked
// with, and the authoriser's stored level when the prompt reports it (1 to
// 9, 1 to 6 in FrmSenha2; any other stored level is reported as 0). One try:
// an unregistered name or a wrong password shows its message and closes the
// prompt refused. Esc closes it refused.
//
// FrmSenhaGeral takes the name typed (or shows the one given, opening in the
// password box); FrmSenha4 and FrmSenha2 show the name given, and FrmSenha5
// the logged-in user, in a disabled box, and check the password on Enter and
// also when the password box is left.
#include <string>

#include "platform/db/Recordset.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Form.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextBox.h"

namespace core {

// The shared behaviour; FrmSenhaGeral, FrmSenha4, FrmSenha5 and FrmSenha2 are
// the windows.
class AuthorisationPrompt : public ui::Form {
public:
    ui::Label lblNome{this, "lblNome"};
    ui::TextBox txtNome{this, "txtNome"};
    ui::Label lblSenha{this, "lblSenha"};
    ui::TextBox txtSenha{this, "txtSenha"};

    // The caller's responsible-person box, which takes the focus back after a
    // refusal where the prompt says so (FrmSenha4, FrmSenha2); may stay null.
    ui::Control* ResponsibleBox = nullptr;

protected:
    // After a refusal, when does the focus go back to ResponsibleBox?
    enum class Refocus { Never, AfterLeavingRefusal, Always };

    struct Spec {
        bool nameEditable = false;            // typed and looked up alone (FrmSenhaGeral)
        bool showsLoggedUser = false;         // the logged user's name, not the one the command gives
        int highestLevel = 9;
        bool checkOnLeave = false;            // the password box checked when left, too
        ui::CommandButton* messageButton = nullptr;   // messages through its Click; null: directly
        int raise = 0;                        // twips above the centre of the screen
        Refocus refocus = Refocus::Never;
    };

    AuthorisationPrompt(std::string name);
    // Wires the prompt; the subclass calls it from its constructor once its
    // own controls exist.
    void setup(Spec spec);

private:
    void Refuse(const char* text, bool fromLeaving);
    void CheckPassword(bool fromLeaving);
    void nameLostFocus();

    Spec spec_;
    db::Recordset Usuario;
};

} // namespace core
