#pragma once
// The shortcuts list that F1 opens: one line per function key. It answers the
// keys it lists itself, closing first and then opening the key's window as
// the shortcut keys do.
#include "platform/ui/ControlArray.h"
#include "platform/ui/Form.h"
#include "platform/ui/Label.h"

namespace core {

class FrmAtalhos : public ui::Form {
public:
    FrmAtalhos();

    // "F2 - Calendário" ... "F9 - Sobre", elements 0 to 7.
    ui::ControlArray<ui::Label> LblAtalho{this, "LblAtalho"};
};

} // namespace core
