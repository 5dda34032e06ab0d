/*
 * Copies sixteen texts between four static arrays and the window's boxes, and steers the focus
 * while they are edited. The constructor lays out the controls and installs the handlers that do
 * the rest: Load fills the boxes from the arrays, and Unload writes them back, so edits reach the
 * arrays only as the window closes. The accessors work on the arrays alone and need no window;
 * values set before Load are the ones shown. One pair of local lambdas wires the commercial and
 * the personal group alike, a flag marking where their Enter paths differ.
 */
#include "customers/FrmReferencias.h"

#include <stdexcept>

#include "core/EntryBoxes.h"
#include "core/Masks.h"
#include "core/ShortcutKeys.h"
#include "platform/ui/Services.h"

namespace customers {

namespace {

constexpr const char* EmptyPhone = "(__)____-____";

// Returns a reference, so the getters can copy the element and the setters can assign to it
// through the same range check.
std::string& slot(std::array<std::string, 4>& list, int i)
{
    // Tested while still an int: cast to size_t first, -1 would become a huge index.
    if (i < 0 || i > 3)
        throw std::out_of_range("Subscrito fora do intervalo");
    return list[static_cast<std::size_t>(i)];
}

}  // namespace

// One set for the whole program, not one per window: what a closing window stored is what the next
// Load shows, unless the setters replace it in between.
std::array<std::string, 4> FrmReferencias::nomeC_{};
std::array<std::string, 4> FrmReferencias::telefoneC_{};
std::array<std::string, 4> FrmReferencias::nomeP_{};
std::array<std::string, 4> FrmReferencias::telefoneP_{};

std::string FrmReferencias::NomeC(int i) { return slot(nomeC_, i); }
std::string FrmReferencias::TelefoneC(int i) { return slot(telefoneC_, i); }
std::string FrmReferencias::NomeP(int i) { return slot(nomeP_, i); }
std::string FrmReferencias::TelefoneP(int i) { return slot(telefoneP_, i); }
void FrmReferencias::setNomeC(int i, std::string value) { slot(nomeC_, i) = std::move(value); }
void FrmReferencias::setTelefoneC(int i, std::string value) { slot(telefoneC_, i) = std::move(value); }
void FrmReferencias::setNomeP(int i, std::string value) { slot(nomeP_, i) = std::move(value); }
void FrmReferencias::setTelefoneP(int i, std::string value) { slot(telefoneP_, i) = std::move(value); }

FrmReferencias::FrmReferencias() : ui::Form("FrmReferencias")
{
    setCaption("Referências");
    setClientSize(6975, 4215);
    // Lets the window's KeyDown see Escape while one of the boxes has the focus.
    setKeyPreview(true);
    LblRefComercial.setCaption(" Comerciais");
    LblRefComercial.move(120, 60, 4935, 255);
    LblRefPessoal.setCaption(" Pessoais");
    LblRefPessoal.move(120, 1980, 4935, 255);
    LblTel1.setCaption("☎");
    LblTel1.move(5160, 60, 1575, 255);
    LblTel2.setCaption("☎");
    LblTel2.move(5160, 1980, 1575, 255);
    // Tab order goes across each row, name then phone: the commercial boxes take 0 to 7, the
    // personal ones 8 to 15 and CmdLimpar 16.
    int tab = 0;
    for (int i = 0; i < 4; ++i) {
        ui::TextBox& name = TxtNomeC.load(i);
        ui::MaskEdBox& phone = TxtTelefoneC.load(i);
        // Rows begin at 360, 750, 1140 and 1530; the last ends at 1845, clear of the personal
        // heading at 1980.
        name.move(120, 360 + 390 * i, 4935, 315);
        phone.move(5160, 360 + 390 * i, 1575, 315);
        name.setTabIndex(tab++);
        phone.setTabIndex(tab++);
    }
    for (int i = 0; i < 4; ++i) {
        ui::TextBox& name = TxtNomeP.load(i);
        ui::MaskEdBox& phone = TxtTelefoneP.load(i);
        name.move(120, 2280 + 390 * i, 4935, 315);
        phone.move(5160, 2280 + 390 * i, 1575, 315);
        name.setTabIndex(tab++);
        phone.setTabIndex(tab++);
    }
    CmdLimpar.setCaption("&Limpar");
    CmdLimpar.move(5640, 3840, 1095, 315);
    CmdLimpar.setTabIndex(tab++);
    // Runs after both loops above, since a box has to be loaded before it can be reached by index.
    for (int i = 0; i < 4; ++i) {
        for (ui::TextBox* name : {&TxtNomeC(i), &TxtNomeP(i)}) {
            name->setMaxLength(40);
            name->setFontName("Courier New");
        }
        for (ui::MaskEdBox* phone : {&TxtTelefoneC(i), &TxtTelefoneP(i)})
            core::SetPhoneMask(*phone);
    }

    Load = [this] {
        ui::setMousePointer(ui::MousePointer::Default);
        for (int i = 0; i < 4; ++i) {
            TxtNomeC(i).setText(nomeC_[i]);
            // The array holds whatever text its setter was given, so the phone is put into the
            // mask's layout before the box receives it.
            TxtTelefoneC(i).setText(core::ApplyInputMask(rt::Value(telefoneC_[i]), core::mask::PhoneDdd));
            TxtNomeP(i).setText(nomeP_[i]);
            TxtTelefoneP(i).setText(core::ApplyInputMask(rt::Value(telefoneP_[i]), core::mask::PhoneDdd));
        }
        if (windowState() == ui::WindowState::Normal)
            centreOnScreen();
    };
    // The cancel argument is left unused: closing is not refused here, and the texts are taken as
    // they stand.
    Unload = [this](int&) {
        for (int i = 0; i < 4; ++i) {
            nomeC_[i] = TxtNomeC(i).text();
            telefoneC_[i] = TxtTelefoneC(i).text();
            nomeP_[i] = TxtNomeP(i).text();
            telefoneP_[i] = TxtTelefoneP(i).text();
        }
    };
    KeyDown = [this](int& keyCode, int shift) {
        core::ForwardShortcutKey(keyCode, shift);
        if (keyCode != ui::Key::Escape)
            return;
        // Closing keeps the references: the box being typed in is left first.
        keyCode = 0;
        // When the active box does not let go of the focus, the window stays open.
        if (leaveActiveControl())
            unload();
    };
    // Empties the boxes only; the arrays keep the old references until Unload copies the cleared
    // boxes into them.
    CmdLimpar.Click = [this] {
        for (int i = 0; i < 4; ++i) {
            TxtNomeC(i).setText("");
            TxtNomeP(i).setText("");
            TxtTelefoneC(i).setText(EmptyPhone);
            TxtTelefoneP(i).setText(EmptyPhone);
        }
        TxtNomeC(0).setFocus();
    };

    // Names: filled from the top of each group, proper case while typed.
    auto names = [this](ui::ControlArray<ui::TextBox>& array, bool commercial) {
        // Steps back one box at a time. With only name 0 filled, entering box 3 moves to 2, whose
        // own GotFocus moves on to 1, where it stops because name 0 has text.
        array.GotFocus = [&array](int i) {
            if (i > 0 && array(i - 1).text().empty()) {
                array(i - 1).setFocus();
                return;
            }
            core::PaintFocused(array(i));
        };
        array.LostFocus = [&array](int i) { core::PaintNormal(array(i)); };
        array.Change = [&array](int i) { core::ProperCaseAtEnd(array(i)); };
        array.KeyPress = [this, &array, commercial](int i, int& keyAscii) {
            // A leading space is swallowed: it would make the box non-empty and so pass the tests
            // that look for a missing name.
            if (keyAscii == ' ' && array(i).text().empty())
                keyAscii = 0;
            if (keyAscii != ui::Key::Enter)
                return;
            keyAscii = 0;
            // Enter on an empty commercial name skips the rest of that group and goes to the
            // personal one. A personal name leads to its phone in either case, and the phone's
            // GotFocus sends the focus back if the name is empty.
            if (!commercial)
                TxtTelefoneP(i).setFocus();
            else if (array(i).text().empty())
                TxtNomeP(0).setFocus();
            else
                TxtTelefoneC(i).setFocus();
        };
    };
    names(TxtNomeC, true);
    names(TxtNomeP, false);

    // Phones: never without a name beside them. The masked box itself moves
    // the caret past the ")" that closes the area code.
    auto phones = [this](ui::ControlArray<ui::MaskEdBox>& array, ui::ControlArray<ui::TextBox>& nameArray,
                         bool commercial) {
        array.GotFocus = [&array, &nameArray](int i) {
            if (nameArray(i).text().empty()) {
                nameArray(i).setFocus();
                return;
            }
            core::PaintFocused(array(i));
        };
        array.LostFocus = [&array](int i) { core::PaintNormal(array(i)); };
        array.KeyPress = [this, &nameArray, commercial](int i, int& keyAscii) {
            if (keyAscii != ui::Key::Enter)
                return;
            keyAscii = 0;
            // Enter leads from phone i to name i + 1; after the fourth it goes on to the personal
            // group or, from the last personal phone, closes the window, which stores everything.
            if (i < 3)
                nameArray(i + 1).setFocus();
            else if (commercial)
                TxtNomeP(0).setFocus();
            else
                unload();
        };
    };
    phones(TxtTelefoneC, TxtNomeC, true);
    phones(TxtTelefoneP, TxtNomeP, false);
}

}  // namespace customers
