#include "core/FrmSenha.h"

#include "core/EntryBoxes.h"
#include "core/Globals.h"
#include "core/StartDolvex.h"
#include "core/SystemDatabase.h"
#include "core/Users.h"
#include "core/WindowRegistry.h"
#include "platform/db/Error.h"
#include "platform/ui/Instance.h"
#include "platform/ui/Services.h"

namespace core {

namespace {
const bool registered = RegisterWindow("FrmSenha", [] { ui::form<FrmSenha>().show(ui::Modeless); });
} // namespace

FrmSenha::FrmSenha() : ui::Form("FrmSenha")
{
    setCaption("Dolvex");
    move(0, 0, 5280, EntryHeight);
    setKeyPreview(true);

    Image1.move(0, 0, 5190, 1890);
    Image1.setStretch(true);

    lblNome.setCaption("Nome:");
    lblNome.move(120, 1950, 600, 255);
    TxtNome.move(720, 1920, 2400, 285);
    TxtNome.setMaxLength(30);
    TxtNome.setTabIndex(0);
    lblSenha.setCaption("Senha:");
    lblSenha.move(3300, 1950, 600, 255);
    txtSenha.move(3900, 1920, 1140, 285);
    txtSenha.setMaxLength(6);
    txtSenha.setPasswordChar(U'*');
    txtSenha.setTabIndex(1);
    // Long enough for the window system to draw the window before the upkeep.
    Timer1.setInterval(UpkeepDelay);
    Timer1.setEnabled(false);

    // Out of sight: the window clicks it from code to show its messages.
    cmdMensagem.move(-2000, -2000, 100, 100);
    cmdMensagem.setTabStop(false);
    cmdMensagem.setTabIndex(2);

    Flut.setVisible(false);
    Flut.move(0, 0, 2100, 255);
    Flut.setBevelOuter(1);

    // No splash picture is shipped, so the window opens with its boxes; the
    // daily upkeep (with its progress window) and the blocking run once it
    // is on the screen, so the clerk never looks at an empty window.
    Load = [this] {
        setHeight(EntryHeight);
        try {
            upkeepDue_ = OpenDatabaseAndParameters();
            centreOnScreen(800);
            Usuario = OpenUserTable();
        } catch (const db::Error& e) {
            // The file vanished or broke after the start-up checked it.
            ReportUnopenableDatabase(e);
            ui::End();
        }
        Timer1.setEnabled(true);
        ui::setMousePointer(ui::MousePointer::Default);
    };

    Timer1.Tick = [this] {
        Timer1.setEnabled(false);
        if (!upkeepDue_)
            return;
        upkeepDue_ = false;
        try {
            RunUpkeepAndBlocking();
        } catch (const db::Error& e) {
            ReportUnopenableDatabase(e);
            ui::End();
        }
    };

    KeyDown = [](int& KeyCode, int) {
        if (KeyCode == ui::Key::Escape)
            ui::End();
    };

    cmdMensagem.Click = [this] { cmdMensagem_Click(); };

    TxtNome.GotFocus = [this] { PaintFocused(TxtNome); };
    TxtNome.Change = [this] { ProperCaseAtEnd(TxtNome); };
    TxtNome.KeyPress = [this](int& KeyAscii) {
        if (KeyAscii == ui::Key::Enter) {
            KeyAscii = 0;
            nextField();
        }
    };
    TxtNome.LostFocus = [this] { TxtNome_LostFocus(); };

    txtSenha.GotFocus = [this] {
        if (TxtNome.text().empty()) {
            TxtNome.setFocus();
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
        ui::DoEvents();
    };

    TxtNome.MouseMove = [this](int, int, int x, int y) { balloon_.overBox(TxtNome, x, y, " Digite seu nome aqui "); };
    txtSenha.MouseMove = [this](int, int, int x, int y) {
        balloon_.overBox(txtSenha, x, y, " Digite sua senha aqui ");
    };
    MouseMove = [this](int, int, int, int) { balloon_.overBackground(); };
}

void FrmSenha::cmdMensagem_Click()
{
    ShowMessage();
}

void FrmSenha::Message(int style, const char* text)
{
    MessageStyle = static_cast<std::int16_t>(style);
    MessageText = text;
    cmdMensagem.press();
}

void FrmSenha::TxtNome_LostFocus()
{
    if (TxtNome.text().empty()) {
        TxtNome.setFocus();
        return;
    }
    const std::optional<bool> found =
        LookUpUser(Usuario, [this](db::Recordset& users) { return SeekUser(users, TxtNome.text()); });
    if (!found)
        return;
    if (!*found) {
        Message(64, "Nome de usuário inexistente.");
        // The only window: closing it ends the program.
        unload();
        return;
    }
    PaintNormal(TxtNome);
}

void FrmSenha::CheckPassword()
{
    // Not read, the login stays for another try.
    const std::optional<bool> right = LookUpUser(Usuario, [this](db::Recordset& users) {
        return SeekUserWithPassword(users, TxtNome.text(), txtSenha.text());
    });
    if (!right)
        return;
    if (!*right) {
        Message(64, "Senha incorreta.");
        unload();
        return;
    }
    ui::setMousePointer(ui::MousePointer::ArrowHourglass);
    const int level = UserLevelOf(Usuario);
    if (level == 1 || level == 2) {
        UserLevel = std::to_string(level);
        CurrentUserName = TxtNome.text();
        // The menu is shown modeless and stays when the login goes.
        OpenWindow(level == 1 ? "FrmMenu" : "FrmMenu2");
        unload();
    }
    ui::setMousePointer(ui::MousePointer::Default);
}

} // namespace core
