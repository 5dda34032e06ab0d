/*
 * Lists the eight function-key shortcuts in a small modal window and answers F2 to F9 itself,
 * passing the entry FindShortcutKey gives to OpenShortcutWindow.
 */
#include "core/FrmAtalhos.h"

#include "core/ShortcutKeys.h"
#include "core/WindowRegistry.h"
#include "platform/ui/Instance.h"
#include "platform/ui/Services.h"

namespace core {

namespace {

const bool registered = RegisterWindow("FrmAtalhos", [] { ui::form<FrmAtalhos>().show(ui::Modal); });

const char* const Lines[] = {
    "F2 - Calendário",  "F3 - Calculadora", "F4 - Tabela de Preço", "F5 - Listagem Estoque",
    "F6 - Ficha Cliente", "F7 - Condicionais", "F8 - Bloqueios",      "F9 - Sobre",
};

} // namespace

FrmAtalhos::FrmAtalhos() : ui::Form("FrmAtalhos")
{
    setCaption("Atalhos");
    setClientSize(3600, 3000);
    setKeyPreview(true);
    for (int i = 0; i < 8; ++i) {
        // Tops run from 240 to 240 + 7 * 320 = 2480, so the last line ends at 2765, inside the
        // client height of 3000.
        ui::Label& line = LblAtalho.load(i);
        line.setCaption(Lines[i]);
        line.move(360, 240 + i * 320, 2900, 285);
    }

    Load = [this] {
        if (windowState() == ui::WindowState::Normal)
            centreOnScreen();
        ui::setMousePointer(ui::MousePointer::Default);
    };

    KeyDown = [this](int& KeyCode, int Shift) {
        if (KeyCode == ui::Key::Escape) {
            KeyCode = 0;
            unload();
            return;
        }
        if (Shift != ui::Mod::None || KeyCode < ui::Key::F2 || KeyCode > ui::Key::F9)
            return;
        // Only F2 to F9 with no modifier key get here. After unload() the handler uses nothing but
        // this local pointer; a key without an entry just closes the list.
        const ShortcutKey* key = FindShortcutKey(KeyCode);
        KeyCode = 0;
        unload();
        if (key)
            OpenShortcutWindow(*key);
    };
}

} // namespace core
