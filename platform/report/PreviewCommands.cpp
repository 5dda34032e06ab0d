/*
 * Connects a preview window's tool bar and keyboard to the report view. The constructor fills the
 * tool bar, builds the key table and installs the handlers. From then on a button arrives in click
 * by its key and a keystroke in keyDown by its code and modifiers, and both end in a call on the
 * view, in print or in closing the window. The layout is not automatic: the window calls fit
 * whenever its size changes.
 */
#include "platform/report/PreviewCommands.h"

#include <algorithm>

#include "platform/print/PrintOutput.h"
#include "platform/ui/Application.h"
#include "platform/ui/Types.h"
#include "platform/ui/MessageBox.h"

namespace report {

namespace {

struct ButtonText {
    const char* key;
    const char* portuguese[2];   // caption, hint
    const char* english[2];
    bool separatorBefore;
};

// The buttons are known by their key in both programs; the captions follow
// the program's language.
constexpr ButtonText Buttons[] = {
    {"Primeira", {"Primeira", "Primeira página (Ctrl+Home)"}, {"First", "First page (Ctrl+Home)"}, false},
    {"Anterior", {"Anterior", "Página anterior (Ctrl+PgUp)"}, {"Previous", "Previous page (Ctrl+PgUp)"}, false},
    {"Próxima", {"Próxima", "Próxima página (Ctrl+PgDn)"}, {"Next", "Next page (Ctrl+PgDn)"}, false},
    {"Última", {"Última", "Última página (Ctrl+End)"}, {"Last", "Last page (Ctrl+End)"}, false},
    {"Página inteira", {"Página inteira", "Mostra a página inteira"}, {"Whole page", "Shows the whole page"}, true},
    {"100%", {"100%", "Mostra a página em tamanho real"}, {"100%", "Shows the page at its real size"}, false},
    {"Imprimir", {"Imprimir", "Imprime o relatório (Ctrl+P)"}, {"Print", "Prints the report (Ctrl+P)"}, true},
    {"Fechar", {"Fechar", "Fecha a visualização (Esc)"}, {"Close", "Closes the preview (Esc)"}, false},
};

} // namespace

// The handlers hold this and the members are references, so this object, the window, the view and
// the tool bar must all exist for as long as events can arrive.
PreviewCommands::PreviewCommands(ui::Form& window, ReportView& view, ui::Toolbar& toolbar)
    : window_(window), view_(view), toolbar_(toolbar)
{
    const bool english = ui::Application::instance().language() == ui::Language::English;
    for (const ButtonText& b : Buttons) {
        if (b.separatorBefore)
            toolbar_.addSeparator();
        // Points at the pair of the chosen language: text[0] is the caption, text[1] the hint. The
        // key passed beside them is the same in both languages, and click relies on that.
        const char* const* text = english ? b.english : b.portuguese;
        toolbar_.addButton(b.key, text[0], text[1]);
    }
    toolbar_.ButtonClick = [this](const std::string& key) { click(key); };

    ReportView& v = view_;
    keys_ = {
        {ui::Key::PageUp, ui::Mod::None, [&v] { v.pageUp(); }},
        {ui::Key::PageDown, ui::Mod::None, [&v] { v.pageDown(); }},
        {ui::Key::Home, ui::Mod::None, [&v] { v.top(); }},
        {ui::Key::End, ui::Mod::None, [&v] { v.bottom(); }},
        {ui::Key::Up, ui::Mod::None, [&v] { v.lineUp(); }},
        {ui::Key::Down, ui::Mod::None, [&v] { v.lineDown(); }},
        {ui::Key::Left, ui::Mod::None, [&v] { v.lineLeft(); }},
        {ui::Key::Right, ui::Mod::None, [&v] { v.lineRight(); }},
        {ui::Key::PageUp, ui::Mod::Ctrl, [&v] { v.previousPage(); }},
        {ui::Key::PageDown, ui::Mod::Ctrl, [&v] { v.nextPage(); }},
        {ui::Key::Home, ui::Mod::Ctrl, [&v] { v.firstPage(); }},
        {ui::Key::End, ui::Mod::Ctrl, [&v] { v.lastPage(); }},
        {'P', ui::Mod::Ctrl, [this] { print(); }},
    };
    // With key preview on, the window's KeyDown runs before the focused control gets the key,
    // which is what makes the keys work wherever the focus is.
    window_.setKeyPreview(true);
    window_.KeyDown = [this](int& keyCode, int shift) { keyDown(keyCode, shift); };
}

// Appended after the built-in keys, and keyDown stops at the first match, so a combination already
// in the table keeps its old action.
void PreviewCommands::addKey(int keyCode, int shift, std::function<void()> action)
{
    keys_.push_back({keyCode, shift, std::move(action)});
}

void PreviewCommands::fit()
{
    if (window_.windowState() == ui::WindowState::Minimized)
        return;
    // The sizes are held at zero or more: an inner height of 300 is less than the bar's 390 and
    // gives the view height 0, not -90.
    const int width = std::max(0, window_.scaleWidth());
    toolbar_.move(0, 0, width, ToolbarHeight);
    view_.move(0, ToolbarHeight, width, std::max(0, window_.scaleHeight() - ToolbarHeight));
}

// These strings must match the keys in Buttons letter for letter, accents included; a key that
// matches none does nothing.
void PreviewCommands::click(const std::string& key)
{
    if (key == "Primeira")
        view_.firstPage();
    else if (key == "Anterior")
        view_.previousPage();
    else if (key == "Próxima")
        view_.nextPage();
    else if (key == "Última")
        view_.lastPage();
    else if (key == "Página inteira")
        view_.zoomToFit();
    else if (key == "100%")
        view_.setZoomPercent(100);
    else if (key == "Imprimir")
        print();
    else if (key == "Fechar")
        window_.unload();
}

void PreviewCommands::keyDown(int& keyCode, int shift)
{
    // The code is copied first because the next line clears the caller's variable, which keeps the
    // key from going on to the focused control, whether or not an action is found.
    const int key = keyCode;
    keyCode = 0;
    // Tested before the table and without looking at shift, so an Escape entry made with addKey is
    // never reached.
    if (key == ui::Key::Escape) {
        window_.unload();
        return;
    }
    for (const Key& k : keys_)
        if (k.keyCode == key && k.shift == shift) {
            k.action();
            return;
        }
}

void PreviewCommands::print()
{
    try {
        view_.printDocument();
    } catch (const print::PrinterError& e) {
        // A print run the user cancelled ends without a message. Exceptions of other types pass
        // through to the caller.
        if (!e.cancelled())
            ui::MsgBox(e.what(), 48);
    }
}

} // namespace report
