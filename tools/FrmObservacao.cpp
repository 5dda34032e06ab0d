/*
 * Edits one note in a text box and carries it from load to load in the static Texto. Load copies
 * Texto into the box and Unload copies the box back, so a change made to Texto while the window is
 * open is overwritten at closing. Escape first makes the active control give up the focus and then
 * unloads.
 */
#include "tools/FrmObservacao.h"

#include "core/ShortcutKeys.h"
#include "core/WindowRegistry.h"
#include "platform/ui/Instance.h"
#include "platform/ui/Services.h"

namespace tools {

namespace {

const bool registered = core::RegisterWindow("FrmObservacao", [] { ui::form<FrmObservacao>().show(ui::Modal); });

constexpr ui::Color Highlight3D = 0xFFFFFF;
constexpr ui::Color Shadow3D = 0x808080;

} // namespace

std::string FrmObservacao::Texto;

FrmObservacao::FrmObservacao() : ui::Form("FrmObservacao")
{
    setCaption("Observações");
    setClientSize(7455, 3255);
    setKeyPreview(true);

    TxtObservacao.setMultiLine(true);
    TxtObservacao.move(180, 240, 6015, 2775);
    ui::Font courier;
    courier.name = "Courier New";
    courier.size = 9;
    TxtObservacao.setFont(courier);
    CmdLimpar.setCaption("&Limpar");
    CmdLimpar.move(6360, 240, 975, 735);

    // The frame runs 60 outside the text box on each side: the box spans 180 to 180 + 6015 = 6195
    // across, the frame 120 to 6255. Moving the box means changing these four numbers as well.
    const int left = 120, top = 180, right = 6255, bottom = 3075;
    const ui::Color colors[] = {Highlight3D, Highlight3D, Shadow3D, Shadow3D};
    // Row i goes with colors[i]: top and left are light, bottom and right dark, which gives the
    // raised look.
    const int ends[][4] = {{left, top, right, top}, {left, top, left, bottom}, {left, bottom, right, bottom},
                           {right, top, right, bottom}};
    for (int i = 0; i < 4; ++i) {
        ui::Line& l = Moldura.load(i);
        l.setEnds(ends[i][0], ends[i][1], ends[i][2], ends[i][3]);
        l.setForeColor(colors[i]);
    }

    Load = [this] {
        ui::setMousePointer(ui::MousePointer::ArrowHourglass);
        TxtObservacao.setText(Texto);
        if (windowState() == ui::WindowState::Normal)
            centreOnScreen();
        ui::setMousePointer(ui::MousePointer::Default);
    };
    // Every way of closing keeps the edit.
    Unload = [this](int&) { Texto = TxtObservacao.text(); };

    CmdLimpar.Click = [this] {
        TxtObservacao.setText("");
        TxtObservacao.setFocus();
    };

    TxtObservacao.GotFocus = [this] {
        TxtObservacao.setForeColor(FocusForeColor);
        TxtObservacao.setBackColor(FocusBackColor);
        // Puts the caret at the end with nothing selected, so typing adds to the note and does not
        // replace it.
        TxtObservacao.setSelStart(TxtObservacao.length());
        TxtObservacao.setSelLength(0);
    };
    TxtObservacao.LostFocus = [this] {
        TxtObservacao.setForeColor(ui::colors::WindowText);
        TxtObservacao.setBackColor(ui::colors::WindowBackground);
    };
    // A note cannot begin with a typed blank.
    TxtObservacao.KeyPress = [this](int& KeyAscii) {
        if (KeyAscii == ' ' && TxtObservacao.text().empty())
            KeyAscii = 0;
    };

    KeyDown = [this](int& KeyCode, int Shift) {
        // The shortcut may run other code before it returns, hence the loaded() test before
        // closing.
        core::ForwardShortcutKey(KeyCode, Shift);
        // Closing hands the text back: the box is left first.
        if (KeyCode == ui::Key::Escape && loaded()) {
            KeyCode = 0;
            // When the control refuses to be left, the window stays open.
            if (leaveActiveControl())
                unload();
        }
    };
}

} // namespace tools
