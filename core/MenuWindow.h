#pragma once
// The main window of a logged-in user: the main menu of level 1 (FrmMenu) and
// the reduced menu of level 2 (FrmMenu2) are both one of these, each given its
// buttons and its menu bar as tables. A button or menu entry empties the
// hand-over variables its row lists and then opens its window by name through
// the window registry, modally; an entry whose window is not in this version
// says so. The window also shows the user, today's date written out, a
// running clock and a scrolling marquee, a hint line for the button under the
// pointer, and forwards unmodified keys to the shortcut keys.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/Date.h"
#include "platform/ui/Button3D.h"
#include "platform/ui/Form.h"
#include "platform/ui/Label.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Panel3D.h"
#include "platform/ui/Shape.h"
#include "platform/ui/Timer.h"

namespace core {

// Shared variables emptied before a window is opened.
using HandOverList = std::vector<std::string*>;

enum class MenuEntryKind {
    Submenu,     // only opens its entries
    Open,        // opens `window`
    Separator,
    Exit,        // ends the program at once; Ctrl+S
    NoAction,    // can be chosen and does nothing
    Disabled,    // greyed, cannot be chosen
};

struct MenuEntry {
    MenuEntryKind kind;
    std::string parent;    // the enclosing entry's name; "" for a title of the bar
    std::string name;
    std::string caption;
    std::string window;    // for Open
    HandOverList clears;   // for Open
};

// Row makers for the menu tables.
namespace menurows {
MenuEntry Sub(std::string parent, std::string name, std::string caption);
MenuEntry Open(std::string parent, std::string name, std::string caption, std::string window,
               HandOverList clears = {});
MenuEntry Sep(std::string parent, std::string name);
MenuEntry Exit(std::string parent, std::string name, std::string caption);
MenuEntry NoAction(std::string parent, std::string name, std::string caption);
MenuEntry Disabled(std::string parent, std::string name, std::string caption);
} // namespace menurows

struct MenuButton {
    ui::Button3D* button;
    std::string caption;
    std::string window;    // "" ends the program
    HandOverList clears;
    std::string hint;
};

class MenuWindow : public ui::Form {
public:
    ui::Timer TmrAbertura{this, "TmrAbertura"};
    ui::Timer TmrHora{this, "TmrHora"};
    ui::Timer TmrLetreiro{this, "TmrLetreiro"};
    ui::Panel3D pnlCentral{this, "pnlCentral"};
    ui::Label Letreiro{&pnlCentral, "Letreiro"};
    ui::Label Data{&pnlCentral, "Data"};
    ui::Label Hora{&pnlCentral, "Hora"};
    ui::Label Status{this, "Status"};
    ui::Label Mensagem{this, "Mensagem"};
    ui::Shape Shape1{this, "Shape1"};

    // The marquee in its current rotation; Letreiro always shows it.
    std::string MarqueeText;
    // Length of the marquee at load minus 1.
    double MarqueeTailLength = 0;
    std::array<std::string, 13> MonthNames;    // 1 to 12
    std::array<std::string, 8> WeekdayNames;   // 1 (Sunday) to 7

    // A menu-bar entry by name; throws ui::Error when there is none.
    ui::Menu& menu(const std::string& name) const;
    const std::vector<MenuEntry>& entries() const { return entries_; }
    const std::vector<MenuButton>& buttons() const { return buttons_; }

    // The date line for a day, from the name tables: "Domingo, 1 de Março de 2026".
    std::string DateLine(rt::Date day) const;

protected:
    explicit MenuWindow(std::string name);

    // Builds the menu bar from its rows (each parent before its entries) and
    // wires the buttons; called once from the window's constructor.
    void setMenu(std::vector<MenuEntry> entries);
    void setButtons(std::vector<MenuButton> buttons);

private:
    void OpenEntry(const std::string& window, const HandOverList& clears);
    void ShowTime();

    std::vector<MenuEntry> entries_;
    std::vector<MenuButton> buttons_;
    std::vector<std::unique_ptr<ui::Menu>> menus_;
};

} // namespace core
