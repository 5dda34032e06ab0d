#pragma once
// The login window, the program's first window. Its load opens the database
// and it opens with the name and password boxes; the daily upkeep and the
// blocking run just after it is shown. Level 1 opens the main menu FrmMenu, level 2
// the reduced menu FrmMenu2 (both through the window registry, modeless), and
// the login closes; another level leaves the login as it is. An unregistered
// name or a wrong password ends the program after its message; Esc ends it
// at once.
#include "core/HintBalloon.h"
#include "platform/db/Recordset.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Form.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel3D.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Timer.h"

namespace core {

class FrmSenha : public ui::Form {
public:
    FrmSenha();

    static constexpr int EntryHeight = 2640;
    // Milliseconds between the window's showing and the upkeep.
    static constexpr int UpkeepDelay = 50;

    ui::Image Image1{this, "Image1"};
    ui::Label lblNome{this, "lblNome"};
    ui::TextBox TxtNome{this, "TxtNome"};
    ui::Label lblSenha{this, "lblSenha"};
    ui::TextBox txtSenha{this, "txtSenha"};
    ui::Timer Timer1{this, "Timer1"};
    ui::CommandButton cmdMensagem{this, "cmdMensagem"};
    ui::Panel3D Flut{this, "Flut"};

private:
    // Shows MessageText with MessageStyle under MessageTitle.
    void cmdMensagem_Click();
    void Message(int style, const char* text);
    void TxtNome_LostFocus();
    void CheckPassword();

    db::Recordset Usuario;
    // The parameters row exists: the upkeep and the blocking are still to run.
    bool upkeepDue_ = false;
    HintBalloon balloon_{Flut};
};

} // namespace core
