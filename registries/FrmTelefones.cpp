/*
 * Edits three phone numbers in a modal window for a caller that lends its own boxes to edit.
 * Closing by Ok or Esc leads to Unload, which saves the texts in typed_ for edit to write back, so
 * neither discards changes.
 */
#include "registries/FrmTelefones.h"

#include "core/Masks.h"

namespace registries {

FrmTelefones::FrmTelefones() : ui::Form("FrmTelefones")
{
    setCaption("Outros Telefones");
    setClientSize(3735, 1935);
    setKeyPreview(true);
    setEscapeCloses(true);
    setEnterMovesNext(true);
    int top = 180;
    int n = 1;
    // Each pass lays out one row 420 below the last, at 180, 600 and 1020; the label sits 30 lower
    // to line up with the text in its box.
    for (auto [label, box] : {std::pair{&Label1, &TxtTelefone1}, std::pair{&Label2, &TxtTelefone2},
                              std::pair{&Label3, &TxtTelefone3}}) {
        label->setCaption("Telefone " + std::to_string(n++));
        label->move(120, top + 30, 1095, 255);
        box->move(1320, top, 1695, 285);
        core::SetPhoneMask(*box);
        box->setFontName("Courier New");
        box->GotFocus = [box] { box->selectAll(); };
        top += 420;
    }
    CmdOk.setCaption("&Ok");
    CmdOk.move(1320, 1440, 1095, 375);
    CmdOk.Click = [this] { unload(); };
    // The texts are taken while the window closes, so edit need not read the boxes after the
    // unload.
    Unload = [this](int&) {
        typed_ = {TxtTelefone1.text(), TxtTelefone2.text(), TxtTelefone3.text()};
    };
}

void FrmTelefones::edit(ui::MaskEdBox& first, ui::MaskEdBox& second, ui::MaskEdBox& third)
{
    TxtTelefone1.setText(first.text());
    TxtTelefone2.setText(second.text());
    TxtTelefone3.setText(third.text());
    // Holds the caller's values until Unload replaces them; show returns only after the modal
    // window has closed.
    typed_ = {first.text(), second.text(), third.text()};
    show(ui::Modal);
    first.setText(typed_[0]);
    second.setText(typed_[1]);
    third.setText(typed_[2]);
}

}  // namespace registries
