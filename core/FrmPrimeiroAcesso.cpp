/*
 * Builds a small form with a name box and two masked password boxes, then checks them and has the
 * database created. Enter moves from box to box and on the confirmation presses CmdCriar, so
 * keyboard and mouse both end in CmdCriar_Click. That handler tests the name, the password and the
 * confirmation in turn and stops at the first that fails, through Refuse. CreateDatabase is
 * reached only when all three pass, and its outcome goes back to the caller in Criado.
 */
#include "core/FrmPrimeiroAcesso.h"

#include <stdexcept>

#include "core/EntryBoxes.h"
#include "core/FirstStart.h"
#include "core/Globals.h"
#include "platform/db/Error.h"
#include "platform/runtime/Text.h"
#include "platform/ui/Services.h"

namespace core {

FrmPrimeiroAcesso::FrmPrimeiroAcesso() : ui::Form("FrmPrimeiroAcesso")
{
    setCaption("Primeiro Acesso");
    setClientSize(5400, 2760);
    setEscapeCloses(true);

    LblExplicacao.move(120, 120, 5160, 660);
    LblExplicacao.setWordWrap(true);
    LblExplicacao.setCaption("Não há banco de dados nesta pasta. Cadastre o primeiro usuário, com acesso geral "
                             "(nível 1), para criá-lo.");
    lblNome.setCaption("Nome...........:");
    lblNome.move(120, 930, 1500, 255);
    txtNome.move(1680, 900, 3600, 285);
    txtNome.setMaxLength(30);
    lblSenha.setCaption("Senha..........:");
    lblSenha.move(120, 1350, 1500, 255);
    txtSenha.move(1680, 1320, 1000, 285);
    txtSenha.setMaxLength(6);
    txtSenha.setPasswordChar(U'*');
    lblConfSenha.setCaption("Confirma Senha:");
    lblConfSenha.move(120, 1770, 1500, 255);
    txtConfSenha.move(1680, 1740, 1000, 285);
    txtConfSenha.setMaxLength(6);
    txtConfSenha.setPasswordChar(U'*');
    CmdCriar.setCaption("&Criar");
    CmdCriar.move(2760, 2280, 1200, 375);
    CmdCancelar.setCaption("&Cancelar");
    CmdCancelar.move(4080, 2280, 1200, 375);
    CmdCancelar.setCancel(true);

    Load = [this] {
        centreOnScreen();
        ui::setMousePointer(ui::MousePointer::Default);
    };

    // The three boxes share one set of handlers. Each lambda copies the pointer box, which stays
    // valid because the boxes are members of the form that holds the handlers.
    for (ui::TextBox* box : {&txtNome, &txtSenha, &txtConfSenha}) {
        box->GotFocus = [box] { PaintFocused(*box); };
        box->LostFocus = [box] { PaintNormal(*box); };
        box->KeyPress = [this, box](int& KeyAscii) {
            // Setting KeyAscii to 0 swallows the key. A space is dropped only while the box is
            // empty, so "Ana Maria" can be typed but a leading space can't.
            if (KeyAscii == ui::Key::Space && box->text().empty())
                KeyAscii = 0;
            else if (KeyAscii == ui::Key::Enter) {
                KeyAscii = 0;
                if (box == &txtConfSenha)
                    CmdCriar.press();
                else
                    nextField();
            }
        };
    }
    txtNome.Change = [this] { ProperCaseAtEnd(txtNome); };

    CmdCriar.Click = [this] { CmdCriar_Click(); };
    CmdCancelar.Click = [this] { unload(); };
}

void FrmPrimeiroAcesso::Refuse(const char* text, ui::TextBox& focus)
{
    ShowMessage(64, text);
    focus.setFocus();
}

void FrmPrimeiroAcesso::CmdCriar_Click()
{
    // The trimmed name is both tested and stored, so a name of spaces alone counts as empty. The
    // passwords are compared and stored exactly as typed.
    const std::string name = rt::Trim(txtNome.text());
    if (name.empty())
        return Refuse("O campo referente ao nome do usuário não deve ser vazio.", txtNome);
    if (txtSenha.text().empty())
        return Refuse("O campo referente a senha não deve ser vazio.", txtSenha);
    if (txtConfSenha.text() != txtSenha.text()) {
        // Both boxes are masked, so the user can't see which one was mistyped; both are typed
        // again.
        txtSenha.setText("");
        txtConfSenha.setText("");
        return Refuse("A confirmação da senha não confere.", txtSenha);
    }
    ui::setMousePointer(ui::MousePointer::Hourglass);
    try {
        CreateDatabase(Pasta, name, txtSenha.text());
    } catch (const std::exception& e) {
        // The pointer goes back to normal before the message, and the form stays open with its
        // entries for another try. Criado remains false, as it does after Cancelar.
        ui::setMousePointer(ui::MousePointer::Default);
        ShowMessage(16, std::string("Atenção!!! Não foi possível criar o banco de dados.\r") + e.what());
        return;
    }
    ui::setMousePointer(ui::MousePointer::Default);
    Criado = true;
    hide();
}

} // namespace core
