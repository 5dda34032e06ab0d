/*
 * Takes an amount, a user name and a password in one modal form and hands them over as a consent
 * once the password matches. Focus drives the checks: leaving the amount validates and formats it,
 * leaving the name looks it up in the user table, and Enter in the password box or leaving it
 * filled runs CheckPassword. Load opens the Usuario record set that both look-ups use. Messages
 * travel through the shared MessageStyle and MessageText and the hidden cmdMensagem.
 */
#include "core/FrmSenhaLiberacao.h"

#include "core/Consent.h"
#include "core/DatabaseErrors.h"
#include "core/EntryBoxes.h"
#include "core/Globals.h"
#include "core/MoneyBox.h"
#include "core/Users.h"
#include "core/WindowRegistry.h"
#include "platform/db/Error.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Text.h"
#include "platform/ui/Instance.h"
#include "platform/ui/Services.h"

namespace core {

namespace {
const bool registered =
    RegisterWindow("FrmSenhaLiberacao", [] { ui::form<FrmSenhaLiberacao>().show(ui::Modal); });
} // namespace

FrmSenhaLiberacao::FrmSenhaLiberacao() : ui::Form("FrmSenhaLiberacao")
{
    setCaption("Liberação e Confirmação");
    setClientSize(4080, 1260);
    setKeyPreview(true);

    lblValor.setCaption("Valor da Venda...:");
    lblValor.move(120, 150, 1500, 255);
    TxtValor.move(1680, 120, 1300, 285);
    TxtValor.setAlignment(ui::Alignment::Right);
    TxtValor.setMaxLength(9);
    lblNome.setCaption("Nome.:");
    lblNome.move(120, 510, 600, 255);
    txtNome.move(780, 480, 3180, 285);
    txtNome.setMaxLength(30);
    lblSenha.setCaption("Senha:");
    lblSenha.move(120, 870, 600, 255);
    txtSenha.move(780, 840, 1000, 285);
    txtSenha.setMaxLength(6);
    txtSenha.setPasswordChar(U'*');
    // Out of sight; the prompt clicks it from code to show its messages.
    cmdMensagem.move(-2000, -2000, 100, 100);
    cmdMensagem.Click = [] { ShowMessage(); };
    // The hidden button passes on any focus it receives, so the keyboard doesn't rest on a control
    // out of sight.
    cmdMensagem.GotFocus = [this] { TxtValor.setFocus(); };
    Flut.setVisible(false);
    Flut.move(-3000, -3000, 2100, 255);
    Flut.setBevelOuter(1);

    Load = [this] {
        centreOnScreen();
        try {
            Usuario = OpenUserTable();
        } catch (const db::Error& e) {
            // Said now; each look-up then tries the table again, and says
            // its failure rather than a refusal.
            Usuario = db::Recordset();
            ReportDatabaseFailure(e);
        }
        ui::setMousePointer(ui::MousePointer::Default);
    };

    // Key preview lets the form see Esc before the box that has the focus. Closing here gives no
    // consent.
    KeyDown = [this](int& KeyCode, int) {
        if (KeyCode == ui::Key::Escape) {
            KeyCode = 0;
            unload();
        }
    };

    TxtValor.GotFocus = [this] {
        if (TxtValor.text().empty())
            TxtValor.setText("0,00");
        PaintFocused(TxtValor);
    };
    TxtValor.Change = [this] {
        // A letter typed anywhere throws the whole amount away.
        if (!TxtValor.text().empty() && !rt::IsNumeric(TxtValor.text()))
            TxtValor.setText("");
    };
    TxtValor.KeyPress = [this](int& KeyAscii) {
        // The amount is written with a decimal comma, so 12.5 typed on the numeric pad arrives as
        // 12,5.
        if (KeyAscii == '.')
            KeyAscii = ',';
        if (KeyAscii == ui::Key::Enter) {
            KeyAscii = 0;
            // A refused amount keeps the focus here. Otherwise an empty box becomes "0,00" and the
            // rest is formatted before the focus moves on, which then runs LostFocus as well.
            if (LeaveMoneyBox(TxtValor, ZeroOrMore) == MoneyVerdict::Refused)
                return;
            if (TxtValor.text().empty())
                TxtValor.setText("0,00");
            else
                FormatAmount();
            txtNome.setFocus();
        }
    };
    TxtValor.LostFocus = [this] {
        PaintNormal(TxtValor);
        // The amount is written on the customer's block: a pasted negative
        // or too wide one is refused there and then.
        if (LeaveMoneyBox(TxtValor, ZeroOrMore) == MoneyVerdict::Kept)
            FormatAmount();
    };

    txtNome.GotFocus = [this] { PaintFocused(txtNome); };
    txtNome.Change = [this] { ProperCaseAtEnd(txtNome); };
    txtNome.KeyPress = [this](int& KeyAscii) {
        if (KeyAscii == ui::Key::Enter) {
            KeyAscii = 0;
            txtSenha.setFocus();
        }
    };
    txtNome.LostFocus = [this] {
        // An empty name can't be left behind: the focus comes straight back, and Esc remains the
        // way out.
        if (txtNome.text().empty()) {
            txtNome.setFocus();
            return;
        }
        const std::optional<bool> found =
            LookUpUser(Usuario, [this](db::Recordset& users) { return SeekUser(users, txtNome.text()); });
        // No value means that the table could not be read, which says nothing about the name. The
        // text is kept and no "inexistente" message appears.
        if (!found)
            return;
        if (!*found) {
            Message("Nome de usuário inexistente.");
            txtNome.setText("");
            txtNome.setFocus();
            return;
        }
        PaintNormal(txtNome);
    };

    // A click can land here before a name was given, so the focus is sent to the name first.
    txtSenha.GotFocus = [this] {
        if (txtNome.text().empty()) {
            txtNome.setFocus();
            return;
        }
        PaintFocused(txtSenha);
    };
    txtSenha.KeyPress = [this](int& KeyAscii) {
        if (KeyAscii != ui::Key::Enter)
            return;
        KeyAscii = 0;
        if (!txtSenha.text().empty())
            CheckPassword();
    };
    txtSenha.LostFocus = [this] {
        PaintNormal(txtSenha);
        // An empty password is not checked. Going back to correct the name thus doesn't count as a
        // wrong password, which would close the prompt.
        if (!txtSenha.text().empty())
            CheckPassword();
    };

    txtNome.MouseMove = [this](int, int, int x, int y) { balloon_.overBox(txtNome, x, y, " Digite seu nome aqui "); };
    txtSenha.MouseMove = [this](int, int, int x, int y) {
        balloon_.overBox(txtSenha, x, y, " Digite sua senha aqui ");
    };
    MouseMove = [this](int, int, int, int) { balloon_.overBackground(); };
}

// Both shared variables must be set before the press, because the button's Click shows whatever
// they hold at that moment.
void FrmSenhaLiberacao::Message(const char* text)
{
    MessageStyle = 64;
    MessageText = text;
    cmdMensagem.press();
}

// Call this only after LeaveMoneyBox has accepted a filled box, since it reads the text again as
// an amount of zero or more. The pattern gives two decimals and groups the thousands.
void FrmSenhaLiberacao::FormatAmount()
{
    TxtValor.setText(rt::Format(rt::Value(ReadMoneyText(TxtValor.text(), ZeroOrMore).amount), "##,##0.00"));
}

void FrmSenhaLiberacao::CheckPassword()
{
    // Not read, nothing is released and the prompt stays for another try.
    const std::optional<bool> right = LookUpUser(Usuario, [this](db::Recordset& users) {
        return SeekUserWithPassword(users, txtNome.text(), txtSenha.text());
    });
    if (!right)
        return;
    if (!*right) {
        Message("Senha incorreta.");
        unload();
        return;
    }
    // The level is read from the record the look-up has just found, so the look-up must come
    // first. The consent is given before unload() ends the showing, and the amount goes as the
    // text on the screen.
    AnswerConsent({.accepted = true, .level = UserLevelOf(Usuario), .name = txtNome.text(), .amount = TxtValor.text()});
    unload();
}

} // namespace core
