/*
 * Runs a one-try name and password prompt whose variations all come from the Spec. Loading opens
 * the user table and fills in the name; Enter in a filled box, or leaving it, starts a look-up in
 * that table. A refusal shows its message, closes the window and may hand the focus back to the
 * caller's box. A correct password hands the answer to AnswerConsent and then closes the window.
 * When the table cannot be read neither happens, and the prompt stays open.
 */
#include "core/AuthorisationPrompt.h"

#include "core/Consent.h"
#include "core/DatabaseErrors.h"
#include "core/EntryBoxes.h"
#include "core/Globals.h"
#include "core/Users.h"
#include "platform/db/Error.h"
#include "platform/ui/Services.h"

namespace core {

AuthorisationPrompt::AuthorisationPrompt(std::string name) : ui::Form(std::move(name))
{
    setCaption("");
    setClientSize(3960, 900);
    // Lets the form's own KeyDown see Esc whichever box has the focus.
    setKeyPreview(true);
    lblNome.setCaption("Nome.:");
    lblNome.move(120, 150, 600, 255);
    txtNome.move(780, 120, 3060, 285);
    txtNome.setMaxLength(30);
    txtNome.setTabIndex(0);
    lblSenha.setCaption("Senha:");
    lblSenha.move(120, 510, 600, 255);
    txtSenha.move(780, 480, 1000, 285);
    txtSenha.setMaxLength(6);
    txtSenha.setPasswordChar(U'*');
    txtSenha.setTabIndex(1);
}

void AuthorisationPrompt::setup(Spec spec)
{
    // Stored before any handler is wired: the handlers read spec_ when they fire, long after the
    // argument is gone.
    spec_ = spec;
    if (ui::CommandButton* button = spec_.messageButton) {
        // Out of sight; the prompt clicks it from code to show its messages.
        button->move(-2000, -2000, 100, 100);
        button->setTabIndex(2);
        button->Click = [] { ShowMessage(); };
        // Tab from the password box lands here, out of sight: send it back.
        button->GotFocus = [this] { txtSenha.setFocus(); };
    }
    txtNome.setEnabled(spec_.nameEditable);

    Load = [this] {
        centreOnScreen(spec_.raise);
        try {
            Usuario = OpenUserTable();
        } catch (const db::Error& e) {
            // Said now; each look-up then tries the table again, and says
            // its failure rather than a refusal.
            Usuario = db::Recordset();
            ReportDatabaseFailure(e);
        }
        const std::string given = spec_.showsLoggedUser ? CurrentUserName : ConsentNameShown();
        if (!spec_.nameEditable) {
            txtNome.setText(given);
        } else if (!given.empty()) {
            txtNome.setText(given);
            // Swapping the tab order lets the prompt start at the password, while the name can
            // still be reached and changed.
            txtSenha.setTabIndex(0);
            txtNome.setTabIndex(1);
        }
    };

    KeyDown = [this](int& KeyCode, int) {
        if (KeyCode == ui::Key::Escape) {
            KeyCode = 0;
            unload();
        }
    };

    if (spec_.nameEditable) {
        txtNome.GotFocus = [this] { PaintFocused(txtNome); };
        txtNome.Change = [this] { ProperCaseAtEnd(txtNome); };
        txtNome.KeyPress = [this](int& KeyAscii) {
            if (KeyAscii != ui::Key::Enter)
                return;
            KeyAscii = 0;
            if (txtNome.text().empty())
                return;
            const std::optional<bool> found = LookUpUser(Usuario, [this](db::Recordset& users) {
                return SeekUser(users, txtNome.text());
            });
            // No value means the table could not be read, which says nothing about the name: the
            // prompt neither moves on nor refuses.
            if (!found)
                return;
            if (*found)
                txtSenha.setFocus();
            else
                Refuse("Nome de usuário inexistente.", false);
        };
        txtNome.LostFocus = [this] { nameLostFocus(); };
    }

    // A password without a name cannot be checked. An editable empty name gets the focus back; a
    // disabled one cannot take it, so there the box is merely left unpainted.
    txtSenha.GotFocus = [this] {
        if (spec_.nameEditable) {
            if (txtNome.text().empty()) {
                txtNome.setFocus();
                return;
            }
        } else if (txtNome.text().empty()) {
            return;
        }
        PaintFocused(txtSenha);
    };
    txtSenha.KeyPress = [this](int& KeyAscii) {
        if (KeyAscii != ui::Key::Enter)
            return;
        KeyAscii = 0;
        if (!txtSenha.text().empty())
            CheckPassword(false);
    };
    txtSenha.LostFocus = [this] {
        PaintNormal(txtSenha);
        if (spec_.checkOnLeave && !txtSenha.text().empty())
            CheckPassword(true);
    };
}

// Seeks the name again even if Enter has just accepted it, because moving on to the password box
// also leaves this one. An empty name is let go without a message, so the prompt is not used up by
// it.
void AuthorisationPrompt::nameLostFocus()
{
    PaintNormal(txtNome);
    if (txtNome.text().empty())
        return;
    const std::optional<bool> found =
        LookUpUser(Usuario, [this](db::Recordset& users) { return SeekUser(users, txtNome.text()); });
    if (found && !*found)
        Refuse("Nome de usuário inexistente.", true);
}

void AuthorisationPrompt::Refuse(const char* text, bool fromLeaving)
{
    MessageStyle = 64;
    MessageText = text;
    if (spec_.messageButton)
        spec_.messageButton->press();
    else
        ShowMessage();
    ui::Control* responsible = ResponsibleBox;
    unload();
    // AfterLeavingRefusal gives the focus back only when the refusal came from leaving a box, not
    // from Enter.
    const bool refocus = spec_.refocus == Refocus::Always || (spec_.refocus == Refocus::AfterLeavingRefusal && fromLeaving);
    if (refocus && responsible && responsible->usable())
        responsible->setFocus();
}

void AuthorisationPrompt::CheckPassword(bool fromLeaving)
{
    // Not read, nothing is accepted and the prompt stays for another try.
    const std::optional<bool> right = LookUpUser(Usuario, [this](db::Recordset& users) {
        return SeekUserWithPassword(users, txtNome.text(), txtSenha.text());
    });
    if (!right)
        return;
    if (!*right) {
        Refuse("Senha incorreta.", fromLeaving);
        return;
    }
    // The level reported is always the authoriser's: a stored level the
    // prompt does not know (empty, "0", above its range) grants nothing.
    const int level = UserLevelOf(Usuario);
    // The level comes from the row on which the password seek left Usuario, so no other seek may
    // come in between. With highestLevel 6, a stored 7 is answered as accepted with level 0: the
    // asking command has to look at the level as well as at accepted. The answer is given before
    // the window closes, so that it is ready for whoever waits for the closing.
    AnswerConsent({.accepted = true,
                   .level = level >= 1 && level <= spec_.highestLevel ? level : 0,
                   .name = txtNome.text(),
                   .amount = {}});
    unload();
}

} // namespace core
