/*
 * Turns a key code into a window to open. A forwarded key arrives as a number, goes as decimal
 * text to HandleShortcutKey, is parsed back, looked up in one fixed table and opened by window
 * name through OpenWindow. A code missing from the table ends the path silently.
 */
#include "core/ShortcutKeys.h"

#include <charconv>
#include "core/WindowRegistry.h"
#include "platform/ui/Application.h"
#include "platform/ui/Form.h"
#include "platform/ui/Types.h"

namespace core {

const std::vector<ShortcutKey>& ShortcutKeys()
{
    // Built on first use and kept until exit, so the pointers FindShortcutKey hands out into it
    // stay valid.
    static const std::vector<ShortcutKey> keys = {
        {ui::Key::F1, "FrmAtalhos", false},
        {ui::Key::F2, "FrmCalen", false},
        {ui::Key::F3, "FrmCalc", false},
        {ui::Key::F4, "FrmTabPreco", false},
        {ui::Key::F5, "FrmTabEstoque", false},
        {ui::Key::F6, "FrmFichaCliente", true},
        {ui::Key::F7, "FrmMostraCondicional", false},
        {ui::Key::F8, "FrmMostraBloqueados", false},
        {ui::Key::F9, "FrmSobre", false},
        {ui::Key::F12, "FrmImpressora", false},
    };
    return keys;
}

const ShortcutKey* FindShortcutKey(int keyCode)
{
    for (const auto& key : ShortcutKeys())
        if (key.keyCode == keyCode)
            return &key;
    return nullptr;
}

void OpenShortcutWindow(const ShortcutKey& key)
{
    if (key.reuseVisible) {
        for (ui::Form* form : ui::Application::instance().loadedForms()) {
            if (form->name() == key.window && form->visible()) {
                form->setVisible(true);
                return;
            }
        }
    }
    OpenWindow(key.window);
}

void HandleShortcutKey(const std::string& keyCode)
{
    int code = 0;
    const char* end = keyCode.data() + keyCode.size();
    auto [rest, error] = std::from_chars(keyCode.data(), end, code);
    // The whole text must be one number that fits an int: "112" gives 112, while "", "112x" and "
    // 112" are dropped.
    if (error != std::errc() || rest != end)
        return;
    if (const ShortcutKey* key = FindShortcutKey(code))
        OpenShortcutWindow(*key);
}

void ForwardShortcutKey(int keyCode, int shift)
{
    if (shift == ui::Mod::None)
        HandleShortcutKey(std::to_string(keyCode));
}

} // namespace core
