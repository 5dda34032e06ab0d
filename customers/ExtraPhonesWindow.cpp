/*
 * Builds a form with three masked phone boxes and passes their text to and from three boxes of
 * FrmCliente, chosen by the member pointers in holders_. Load fills the boxes, Unload writes them
 * back, and both leave the phones alone when FrmCliente is not loaded. Boxes and holders are
 * paired by index, so the order in boxes() decides which phone lands where. Escape and Enter in
 * the third box both end in unload(), and so in the same copy back.
 */
#include "customers/ExtraPhonesWindow.h"

#include "core/Masks.h"
#include "core/EntryBoxes.h"
#include "core/ShortcutKeys.h"
#include "customers/FrmCliente.h"
#include "platform/ui/Instance.h"
#include "platform/ui/Services.h"

namespace customers {

namespace {
// Must match what the mask shows with no digit typed, since the handlers compare with it to tell
// an empty box.
constexpr const char* EmptyPhone = "(__)____-____";
}  // namespace

ExtraPhonesWindow::ExtraPhonesWindow(std::string name, std::string caption, std::string label,
                                     std::array<Holder, 3> holders)
    : ui::Form(std::move(name)), holders_(holders)
{
    setCaption(std::move(caption));
    setClientSize(3495, 1815);
    setKeyPreview(true);
    Label10.setCaption(std::move(label));
    Label10.move(120, 165, 1035, 255);
    int top = 120;
    for (ui::MaskEdBox* box : boxes()) {
        core::SetPhoneMask(*box);
        box->setFontName("Courier New");
        box->move(1200, top, 1575, 315);
        top += 420;
    }
    CmdLimpar.setCaption("&Limpar");
    CmdLimpar.move(1200, 1380, 1095, 375);

    Load = [this] {
        if (FrmCliente* c = ui::Instance<FrmCliente>::ifLoaded()) {
            auto mine = boxes();
            for (int i = 0; i < 3; ++i)
                mine[i]->setText((c->*holders_[i]).text());
        }
        if (windowState() == ui::WindowState::Normal)
            centreOnScreen();
        ui::setMousePointer(ui::MousePointer::Default);
    };
    Unload = [this](int&) {
        if (FrmCliente* c = ui::Instance<FrmCliente>::ifLoaded()) {
            auto mine = boxes();
            for (int i = 0; i < 3; ++i)
                (c->*holders_[i]).setText(mine[i]->text());
        }
    };
    KeyDown = [this](int& keyCode, int shift) {
        core::ForwardShortcutKey(keyCode, shift);
        if (keyCode != ui::Key::Escape)
            return;
        // Closing hands the phones back: the box being typed in is left first.
        keyCode = 0;
        // A box that refuses to be left keeps the window open.
        if (leaveActiveControl())
            unload();
    };
    CmdLimpar.Click = [this] {
        for (ui::MaskEdBox* box : boxes())
            box->setText(EmptyPhone);
        TxtTelefoneR1.setFocus();
    };

    auto mine = boxes();
    for (int i = 0; i < 3; ++i) {
        ui::MaskEdBox* box = mine[i];
        box->GotFocus = [box] {
            core::PaintFocused(*box);
            if (box->text() == EmptyPhone) {
                box->setSelStart(0);
                box->setSelLength(0);
            }
        };
        box->LostFocus = [box] { core::PaintNormal(*box); };
        box->KeyPress = [this, box, i](int& keyAscii) {
            if (keyAscii != ui::Key::Enter)
                return;
            keyAscii = 0;
            // The third box closes the window even when empty; the others move on only once they
            // hold a phone.
            if (i == 2)
                unload();
            else if (box->text() != EmptyPhone)
                nextField();
        };
    }
}

std::array<ui::MaskEdBox*, 3> ExtraPhonesWindow::boxes()
{
    return {&TxtTelefoneR1, &TxTTelefoneR2, &TxtTelefoneR3};
}

}  // namespace customers
