#pragma once
// The authorisation prompts: a small modal window in which a registered user
// gives a name and a password for an operation that needs consent. The
// prompt answers through the shared variables and never judges the level
// itself; each caller decides which levels its operation allows:
//
//   SelectedUserName = TxtResponsavel.text();   // optional: the name to show
//   UserLevel = "0";                            // optional
//   ui::form<FrmSenhaGeral>().show(ui::Modal);
//   if (PasswordAccepted == "Sim" && (UserLevel == "1" || UserLevel == "2")) ...
//
// Answers: PasswordAccepted "Nao" from the load, "Sim" once the password is
// accepted; UserLevel the authoriser's stored level as text, written only at
// acceptance and only for a level the prompt reports (1 to 9, 1 to 6 in
// FrmSenha2); FrmSenhaGeral also writes SelectedUserName whenever its name box
// is left holding a registered name, and at acceptance the name the password
// was checked with. One try: an unregistered name or a wrong password shows
// its message and closes the prompt refused. Esc closes it with nothing more
// written.
//
// FrmSenhaGeral takes the name typed (or shows the one given, opening in the
// password box); FrmSenha4 and FrmSenha2 show the name given in
// SelectedUserName and FrmSenha5 the logged-in user, in a disabled box, and
// check the password on Enter and also when the password box is left.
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
        const std::string* nameShown = nullptr;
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
