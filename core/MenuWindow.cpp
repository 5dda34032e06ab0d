/*
 * Lays out the main window and turns the rows a derived window supplies into working menu entries
 * and buttons. The constructor places the controls and sets the timer handlers; the Load handler
 * fills the name tables and the first date, clock and marquee texts. setMenu and setButtons keep
 * their rows in members because the click handlers refer to those stored rows instead of copying
 * them. A click then either ends the program or goes through OpenEntry, which empties the listed
 * variables before the window opens.
 */
#include "core/MenuWindow.h"

#include "core/Globals.h"
#include "core/ShortcutKeys.h"
#include "core/WindowRegistry.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Text.h"
#include "platform/ui/Control.h"
#include "platform/ui/Services.h"

namespace core {

namespace {

constexpr int ClientWidth = 15270;
constexpr int ClientHeight = 10230;

// The blanks at both ends keep a gap between the end of the text and its beginning once the
// rotation brings them together.
const char* const Marquee = "   Pranteo - Menu Principal - Controle de Vendas / Estoque / Financeiro    -   ";

} // namespace

namespace menurows {

// `parent` must name a row placed earlier in the table, or be empty for a title of the bar. Window
// and variables stay empty, since setMenu reads them for Open rows alone.
MenuEntry Sub(std::string parent, std::string name, std::string caption)
{
    return {MenuEntryKind::Submenu, std::move(parent), std::move(name), std::move(caption), {}, {}};
}
MenuEntry Open(std::string parent, std::string name, std::string caption, std::string window, HandOverList clears)
{
    return {MenuEntryKind::Open, std::move(parent), std::move(name), std::move(caption), std::move(window),
            std::move(clears)};
}
MenuEntry Sep(std::string parent, std::string name)
{
    return {MenuEntryKind::Separator, std::move(parent), std::move(name), "-", {}, {}};
}
MenuEntry Exit(std::string parent, std::string name, std::string caption)
{
    return {MenuEntryKind::Exit, std::move(parent), std::move(name), std::move(caption), {}, {}};
}
// setMenu gives this kind no Click handler and leaves it enabled, which is the difference from
// Disabled.
MenuEntry NoAction(std::string parent, std::string name, std::string caption)
{
    return {MenuEntryKind::NoAction, std::move(parent), std::move(name), std::move(caption), {}, {}};
}
MenuEntry Disabled(std::string parent, std::string name, std::string caption)
{
    return {MenuEntryKind::Disabled, std::move(parent), std::move(name), std::move(caption), {}, {}};
}

} // namespace menurows

MenuWindow::MenuWindow(std::string name) : ui::Form(std::move(name))
{
    setCaption("Dolvex- Pranteo");
    setClientSize(ClientWidth, ClientHeight);
    // Lets the form's KeyDown see keys while a child control has the focus; the shortcut
    // forwarding below depends on it.
    setKeyPreview(true);
    setHintLabel(&Mensagem);
    setHint("F1 - Atalhos");

    TmrAbertura.setInterval(10);
    TmrHora.setInterval(1000);
    TmrLetreiro.setInterval(300);

    Status.move(120, 120, 6000, 285);
    Status.setOpaque(false);
    pnlCentral.move(3135, 2880, 9000, 1560);
    pnlCentral.setBevelOuter(1);
    const ui::Font courier{"Courier New", 12, true};
    for (ui::Label* label : {&Letreiro, &Data, &Hora}) {
        label->setFont(courier);
        label->setAlignment(ui::Alignment::Center);
        label->setBackColor(ui::colors::Black);
        label->setForeColor(ui::colors::Yellow);
    }
    Letreiro.move(60, 60, 8880, 420);
    Data.move(60, 570, 8880, 420);
    Hora.move(60, 1080, 8880, 420);
    // The frame stands 150 units outside pnlCentral on each side: 3135 - 150 = 2985 across and
    // 9000 + 300 = 9300 wide. Moving or resizing the panel means changing these numbers too.
    Shape1.move(2985, 2730, 9300, 1860);
    Shape1.setBorderWidth(2);
    Mensagem.move(120, ClientHeight - 360, ClientWidth - 240, 285);
    Mensagem.setOpaque(false);

    Load = [this] {
        // The extra 430 places the window 215 units above the exact vertical centre.
        move((ui::screenWidth() - width()) / 2, (ui::screenHeight() - height() - 430) / 2);
        Status.setCaption(" Usuário.: " + CurrentUserName);
        // Index 0 is a blank filler so that month and weekday numbers index the tables directly.
        // Both tables must be filled before DateLine is called below.
        MonthNames = {"",     "Janeiro", "Fevereiro", "Março",    "Abril",   "Maio",     "Junho",
                      "Julho", "Agosto", "Setembro",  "Outubro", "Novembro", "Dezembro"};
        WeekdayNames = {"", "Domingo", "Segunda", "Terça", "Quarta", "Quinta", "Sexta", "Sábado"};
        Data.setCaption(DateLine(rt::today()));
        MarqueeText = Marquee;
        Letreiro.setCaption(MarqueeText);
        // Rotation never changes the length, so this is worked out once, from the full text.
        MarqueeTailLength = static_cast<double>(rt::Len(MarqueeText)) - 1;
        // Shows the time at once; otherwise the clock label would wait for the first tick of
        // TmrHora.
        ShowTime();
    };

    TmrHora.Tick = [this] { ShowTime(); };

    // The text turns left by one character per tick, its first character
    // moving to the end.
    TmrLetreiro.Tick = [this] {
        // With "ABCD" the tail length is 3, giving "BCD" + "A". The result becomes the source of
        // the next tick.
        const std::string shown = rt::Right(MarqueeText, static_cast<std::size_t>(MarqueeTailLength)) +
                                  rt::Left(MarqueeText, 1);
        Letreiro.setCaption(shown);
        MarqueeText = shown;
    };

    // KeyCode is passed on by reference, so a change made by the forwarding reaches the caller of
    // this handler.
    KeyDown = [](int& KeyCode, int Shift) { ForwardShortcutKey(KeyCode, Shift); };
}

std::string MenuWindow::DateLine(rt::Date day) const
{
    return WeekdayNames[day.weekday()] + ", " + std::to_string(day.day()) + " de " + MonthNames[day.month()] +
           " de " + std::to_string(day.year());
}

void MenuWindow::ShowTime()
{
    Hora.setCaption(rt::Format(rt::now(), "hh:mm:ss"));
}

// Compares names exactly and returns the first match. setMenu finds parents through it, so a row
// placed before its parent throws.
ui::Menu& MenuWindow::menu(const std::string& name) const
{
    for (const auto& m : menus_)
        if (m->name() == name)
            return *m;
    throw ui::Error(this->name() + " has no menu entry " + name);
}

void MenuWindow::OpenEntry(const std::string& window, const HandOverList& clears)
{
    // Emptied first, so that the window does not start with values left by an earlier use. The
    // pointers must be non-null and stay valid as long as the menu can be clicked.
    for (std::string* variable : clears)
        variable->clear();
    OpenWindow(window);
}

void MenuWindow::setMenu(std::vector<MenuEntry> entries)
{
    // Stored before the loop because the Click handlers capture references to these elements.
    // Changing or reallocating entries_ afterwards would leave those references dangling.
    entries_ = std::move(entries);
    for (const MenuEntry& entry : entries_) {
        std::unique_ptr<ui::Menu> m = entry.parent.empty()
                                          ? std::make_unique<ui::Menu>(this, entry.name)
                                          : std::make_unique<ui::Menu>(&menu(entry.parent), entry.name);
        m->setCaption(entry.kind == MenuEntryKind::Separator ? "-" : entry.caption);
        switch (entry.kind) {
        case MenuEntryKind::Open:
            m->Click = [this, &entry] { OpenEntry(entry.window, entry.clears); };
            break;
        case MenuEntryKind::Exit:
            m->setShortcut('S', ui::Mod::Ctrl);
            m->Click = [] { ui::End(); };
            break;
        case MenuEntryKind::Disabled:
            m->setEnabled(false);
            break;
        case MenuEntryKind::Submenu:
        case MenuEntryKind::Separator:
        case MenuEntryKind::NoAction:
            break;
        }
        // Added only once complete, and before the next row is handled, so that later rows can
        // find this entry as their parent.
        menus_.push_back(std::move(m));
    }
}

void MenuWindow::setButtons(std::vector<MenuButton> buttons)
{
    // The handlers below hold references into buttons_, so the vector must stay unchanged after
    // this call, as entries_ must.
    buttons_ = std::move(buttons);
    for (const MenuButton& b : buttons_) {
        b.button->setCaption(b.caption);
        b.button->setHint(b.hint);
        if (b.window.empty())
            b.button->Click = [] { ui::End(); };
        else
            b.button->Click = [this, &b] { OpenEntry(b.window, b.clears); };
    }
}

} // namespace core
