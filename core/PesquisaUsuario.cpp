#include "core/PesquisaUsuario.h"

#include "core/Globals.h"
#include "core/ShortcutKeys.h"
#include "core/SystemDatabase.h"
#include "core/WindowRegistry.h"
#include "platform/ui/Instance.h"
#include "platform/ui/Services.h"

namespace core {

namespace {
const bool registered = RegisterWindow("PesquisaUsuario", [] { ui::form<PesquisaUsuario>().show(ui::Modal); });
} // namespace

PesquisaUsuario::PesquisaUsuario() : ui::Form("PesquisaUsuario")
{
    setCaption("Tela de Consulta");
    setClientSize(4500, 4080);
    setKeyPreview(true);
    setHintLabel(&Mensagem);
    setHint("Tela de consulta de Usuários cadastrados.");

    Frame1.move(120, 60, 4260, 3240);
    Label1.setCaption("Listagem dos Usuários cadastrados.");
    Label1.setHint("Listagem dos Usuários cadastrados.");
    Label1.move(120, 240, 4020, 255);
    CmbUsuario.setStyle(ui::ComboStyle::Simple);
    CmbUsuario.move(120, 540, 4020, 2580);
    CmbUsuario.setMaxLength(30);
    CmdVoltar.move(3780, 3360, 600, 420);
    CmdVoltar.setPicture("voltar.bmp");
    CmdVoltar.setHint("Voltar a tela anterior.");
    Mensagem.move(120, 3810, 3600, 255);

    Load = [this] {
        auto rows = [this] {
            Usuario = AppDatabase.openTable("Usuario");
            Usuario.setIndex("Usuario2");
        };
        if (!OpenTablesWithRetry(rows)) {
            unload();
            return;
        }
        if (windowState() == ui::WindowState::Normal)
            move((ui::screenWidth() - width()) / 2, (ui::screenHeight() - height() - 480) / 2);
        ui::setMousePointer(ui::MousePointer::Default);
        for (Usuario.moveFirst(); !Usuario.eof(); Usuario.moveNext())
            CmbUsuario.addItem(Usuario.field("Nome").toText());
    };

    KeyDown = [this](int& KeyCode, int) {
        if (KeyCode == ui::Key::Escape) {
            KeyCode = 0;
            unload();
        }
    };
    KeyUp = [](int& KeyCode, int Shift) {
        if ((Shift & ui::Mod::Shift) == 0)
            HandleShortcutKey(std::to_string(KeyCode));
    };

    CmbUsuario.Click = [this] { SelectedUserName = CmbUsuario.text(); };
    CmbUsuario.DblClick = [this] { Take(); };
    CmbUsuario.KeyPress = [this](int& KeyAscii) {
        if (KeyAscii == ui::Key::Enter) {
            KeyAscii = 0;
            Take();
        }
    };
    CmdVoltar.GotFocus = [this] {
        if (CmbUsuario.text().empty())
            CmbUsuario.setFocus();
    };
    CmdVoltar.Click = [this] { unload(); };
}

void PesquisaUsuario::Take()
{
    SelectedUserName = CmbUsuario.text();
    unload();
}

} // namespace core
