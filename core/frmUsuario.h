#pragma once
// The user register ("Cadastro de Usuários"): adds, alters and deletes the
// users of Usuario. A stored password is never shown: a new user's password
// is typed twice; altering or deleting a user needs that user's current
// password, checked against the stored hash. An alteration may rename the
// user (to a name no other user holds), change the level and, when a new
// password is typed and confirmed, the password. The last user of level 1
// cannot be deleted nor given another level: nobody could then maintain the
// users.
#include <string>

#include "core/ShownState.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Button3D.h"
#include "platform/ui/Form.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextBox.h"

namespace core {

class frmUsuario : public ui::Form {
public:
    frmUsuario();

    ui::Label lblNome{this, "lblNome"};
    ui::TextBox txtNome{this, "txtNome"};
    ui::Button3D CmdPesqNome{this, "CmdPesqNome"};
    ui::Label lblNivel{this, "lblNivel"};
    ui::TextBox txtNivel{this, "txtNivel"};
    ui::Frame Frame1{this, "Frame1"};
    ui::Label lblAG{&Frame1, "lblAG"};
    ui::Label lblAGU{&Frame1, "lblAGU"};
    ui::Label lblAEV{&Frame1, "lblAEV"};
    ui::Label lblSenha{this, "lblSenha"};
    ui::TextBox txtSenha{this, "txtSenha"};
    ui::Label lblConfSenha{this, "lblConfSenha"};
    ui::TextBox txtConfSenha{this, "txtConfSenha"};
    ui::Button3D CmdGravar{this, "CmdGravar"};
    ui::Button3D CmdAlterar{this, "CmdAlterar"};
    ui::Button3D CmdExcluir{this, "CmdExcluir"};
    ui::Button3D CmdLimpar{this, "CmdLimpar"};
    ui::Button3D CmdFechar{this, "CmdFechar"};
    ui::Label Mensagem{this, "Mensagem"};

    // Window heights with the password area hidden and shown.
    static constexpr int HeightWithoutPassword = 4215;
    static constexpr int HeightWithPassword = 4815;

    void ClearUserScreen();
    void SetNewUserButtons();
    void SetStoredUserButtons();
    void HidePasswordArea();
    void ShowPasswordArea();
    void ShowNewPasswordCaption();
    void ShowPasswordCaption();
    void CopyScreenToUserRecord();

    // Working state, all false and empty at load and after every clearing.
    bool NewUserPending = false;
    bool PasswordRequested = false;
    bool DeleteRequested = false;
    bool AlterUnlocked = false;
    bool PasswordVerified = false;
    bool ConfirmationMatches = false;
    std::string UnlockedUserName;

private:
    void AbreTabela();
    void Message(int style, const std::string& text);
    // The name and the password boxes checked together against the table.
    bool VerifyScreenPassword();
    void OpenLookup();
    void ShowStoredLevel();
    // False (after its message) when the name belongs to a user already: a
    // new user's name.
    bool NameIsFree(const std::string& name);
    // The refusal when a user of `storedLevel` is the last user of level 1
    // and is about to lose that level (newLevel "" for a deletion); "" when
    // nothing stands in the way.
    static std::string LevelOneRefusal(int storedLevel, const std::string& newLevel);
    // Keeps the user whose row is current in Usuario, now on the screen, as
    // stored and as the name and level boxes show it.
    void KeepShownUser();
    // The third press of Alterar: writes what the clerk changed.
    void WriteAlteration();

    void CmdGravar_Click();
    void CmdAlterar_Click();
    void CmdExcluir_Click();
    void txtNome_Change();
    void txtConfSenha_GotFocus();
    bool BoxesFilled();

    db::Recordset Usuario;
    // The user shown (its row, found again even when renamed elsewhere) as
    // stored and as the boxes showed it: an alteration writes only the name
    // and level the clerk changed since, and a password only when one is
    // typed anew.
    rt::Value shownRow_;
    ShownState shown_;
};

} // namespace core
