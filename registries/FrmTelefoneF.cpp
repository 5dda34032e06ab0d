/*
 * Edits three phone numbers in a modal window on behalf of the calling screen. edit fills the
 * boxes, blocks in show and then writes typed_ back into the caller's boxes. The Unload handler
 * refreshes typed_ from the window, so Esc, Enter on the last box and the close button all keep
 * the changes; there is no cancel.
 */
#include "registries/FrmTelefoneF.h"

#include <utility>

#include "core/Masks.h"
#include "platform/ui/Services.h"

namespace registries {

namespace {
// The text of an empty phone box, literals included. It has to match the mask set by
// core::SetPhoneMask, or the emptiness test and the Limpar button stop working.
constexpr const char* NoPhone = "(__)____-____";
}

FrmTelefoneF::FrmTelefoneF() : ui::Form("FrmTelefoneF")
{
    setCaption("Cadatro de Telefones");
    setClientSize(3255, 1815);
    setKeyPreview(true);
    setEscapeCloses(true);
    Label1.setCaption("Telefone.:");
    Label1.move(120, 150, 1095, 255);
    int top = 120;
    ui::MaskEdBox* boxes[] = {&TxtTelefoneT1, &TxtTelefoneT2, &TxtTelefoneT3};
    for (int i = 0; i < 3; ++i) {
        ui::MaskEdBox* box = boxes[i];
        // Enter walks down the boxes; the last has no successor, and a null next makes Enter close
        // the window. The lambdas copy these pointers because the loop variables are gone when
        // they run.
        ui::MaskEdBox* next = i < 2 ? boxes[i + 1] : nullptr;
        box->move(1320, top, 1695, 285);
        core::SetPhoneMask(*box);
        box->setFontName("Courier New");
        box->GotFocus = [box] {
            box->setForeColor(ui::colors::White);
            box->setBackColor(ui::colors::Blue);
            // An empty mask keeps the caret at its first position for typing; an existing number
            // is selected whole so it can be replaced.
            box->setSelStart(0);
            if (box->text() != NoPhone)
                box->selectAll();
        };
        box->LostFocus = [box] {
            box->setForeColor(ui::colors::Black);
            box->setBackColor(ui::colors::White);
        };
        box->KeyPress = [this, next](int& keyAscii) {
            if (keyAscii != ui::Key::Enter)
                return;
            keyAscii = 0;
            if (next)
                next->setFocus();
            else
                unload();
        };
        top += 390;
    }
    CmdLimpar.setCaption("&Limpar");
    CmdLimpar.move(1320, 1320, 1095, 375);
    CmdLimpar.Click = [this] {
        for (ui::MaskEdBox* box : {&TxtTelefoneT1, &TxtTelefoneT2, &TxtTelefoneT3})
            box->setText(NoPhone);
        TxtTelefoneT1.setFocus();
    };
    Load = [this] {
        if (windowState() == ui::WindowState::Normal)
            centreOnScreen();
    };
    // However the window closes, what it shows goes back to the supplier screen.
    Unload = [this](int&) { typed_ = {TxtTelefoneT1.text(), TxtTelefoneT2.text(), TxtTelefoneT3.text()}; };
}

void FrmTelefoneF::edit(ui::MaskEdBox& first, ui::MaskEdBox& second, ui::MaskEdBox& third)
{
    TxtTelefoneT1.setText(first.text());
    TxtTelefoneT2.setText(second.text());
    TxtTelefoneT3.setText(third.text());
    // Starts typed_ with the caller's own texts, so the copies below change nothing should Unload
    // not have run.
    typed_ = {first.text(), second.text(), third.text()};
    show(ui::Modal);
    first.setText(typed_[0]);
    second.setText(typed_[1]);
    third.setText(typed_[2]);
}

}  // namespace registries
