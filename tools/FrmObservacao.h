#pragma once
// The notes box: a free text of several lines that the customer register
// edits. The caller writes the note into TxtObservacao, shows the box
// modally and reads TxtObservacao back: the text lives on in Texto between
// the box's loads, so every way of closing keeps the edit (there is no
// cancel). Function keys pressed without Shift, Ctrl or Alt go to the
// shortcut keys (F2 calendar, F3 calculator, F9 About).
#include <string>

#include "platform/ui/Button3D.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/Form.h"
#include "platform/ui/Line.h"
#include "platform/ui/TextBox.h"

namespace tools {

class FrmObservacao : public ui::Form {
public:
    FrmObservacao();

    // The text of the box when it last closed; put back at every load. Empty
    // when the program starts; closing never clears it.
    static std::string Texto;

    // Bright white on blue while the box has the focus.
    static constexpr ui::Color FocusForeColor = 0xFFFFFF;
    static constexpr ui::Color FocusBackColor = 0x000080;

    ui::TextBox TxtObservacao{this, "TxtObservacao"};
    ui::Button3D CmdLimpar{this, "CmdLimpar"};
    // The raised frame around the box: top, left, bottom, right.
    ui::ControlArray<ui::Line> Moldura{this, "Moldura"};
};

} // namespace tools
