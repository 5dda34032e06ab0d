#pragma once
// The blocking boxes and dialogs the windows ask for: the message box with
// the buttons of the program's language ("Sim", "Não", "Cancelar"... for
// Dolvex, English for Rexlo), the input box, printer set-up (QPrintDialog),
// file open and save, and folder choice.
#include <QStringList>
#include <QWidget>
#include <optional>
#include <string>

#include "platform/ui/Application.h"
#include "platform/ui/FrontEnd.h"

namespace desktop {

class Dialogs {
public:
    // Answers 1 to 7 as the style allows. Esc and the close box give the
    // Cancel button's answer, OK for a box with only OK, and do nothing in a
    // box without either.
    static int messageBox(const ui::MessageRequest& r, ui::Language lang, QWidget* parent);
    static std::optional<std::string> inputBox(const ui::InputRequest& r, ui::Language lang, QWidget* parent);
    static ui::DialogResult dialog(const ui::DialogRequest& r, ui::Language lang, QWidget* parent);
    // "Relatórios (*.rpt)|*.rpt|Todos (*.*)|*.*" as Qt's name filters.
    static QStringList nameFilters(const std::string& filter);
};

}  // namespace desktop
