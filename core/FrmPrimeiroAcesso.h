#pragma once
// The first-start window: shown when the program's folder holds no database.
// It asks for the first user's name and password, the password typed twice,
// and creates the database with that user at level 1. The program never
// ships a built-in user or password.
#include <filesystem>

#include "platform/ui/CommandButton.h"
#include "platform/ui/Form.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextBox.h"

namespace core {

class FrmPrimeiroAcesso : public ui::Form {
public:
    FrmPrimeiroAcesso();

    // Where to create the database; set by the caller before showing.
    std::filesystem::path Pasta;
    // True once the database was created; the window then hides itself and
    // its caller unloads it.
    bool Criado = false;

    ui::Label LblExplicacao{this, "LblExplicacao"};
    ui::Label lblNome{this, "lblNome"};
    ui::TextBox txtNome{this, "txtNome"};
    ui::Label lblSenha{this, "lblSenha"};
    ui::TextBox txtSenha{this, "txtSenha"};
    ui::Label lblConfSenha{this, "lblConfSenha"};
    ui::TextBox txtConfSenha{this, "txtConfSenha"};
    ui::CommandButton CmdCriar{this, "CmdCriar"};
    ui::CommandButton CmdCancelar{this, "CmdCancelar"};

private:
    void CmdCriar_Click();
    void Refuse(const char* text, ui::TextBox& focus);
};

} // namespace core
