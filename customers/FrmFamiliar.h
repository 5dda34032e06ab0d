#pragma once
// The family window ("Dados Familiares"): spouse and five children with
// their birth dates. It works on the family boxes of the window that opened
// it, handed over in Holders before it is shown: it copies them in when it
// loads and back when it is closed, whichever way (its close button, Esc,
// the close box). The
// spouse's workplace and phone boxes are exchanged only when the opener
// hands boxes for them (the customer register does not: its workplace box is
// the customer's own).
#include <array>

#include "platform/ui/Button3D.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Form.h"
#include "platform/ui/Label.h"
#include "platform/ui/MaskEdBox.h"
#include "platform/ui/TextBox.h"

namespace customers {

class FrmFamiliar : public ui::Form {
public:
    FrmFamiliar();

    struct FamilyBoxes {
        ui::TextBox* spouse = nullptr;
        std::array<ui::TextBox*, 5> children{};
        // The spouse's first, then the children's.
        std::array<ui::MaskEdBox*, 6> birthDates{};
        ui::TextBox* workplace = nullptr;
        ui::MaskEdBox* phone = nullptr;
    };
    // The opener's boxes; set before show().
    static FamilyBoxes Holders;

    ui::Frame Frame1{this, "Frame1"};
    ui::Label Label1{&Frame1, "Label1"};
    ui::TextBox TxtEsposoa{&Frame1, "TxtEsposoa"};
    // Caption-less labels a little larger than the masked boxes they lie
    // behind: their margins carry the hints those boxes do not write.
    ui::Label Label16{&Frame1, "Label16"};
    ui::MaskEdBox TxtDataNasc1{&Frame1, "TxtDataNasc1"};
    ui::Label Label2{&Frame1, "Label2"};
    ui::TextBox TxtTrabalho{&Frame1, "TxtTrabalho"};
    ui::Label Label3{&Frame1, "Label3"};
    ui::Label Label6{&Frame1, "Label6"};
    ui::MaskEdBox TxtTelefoneT{&Frame1, "TxtTelefoneT"};
    ui::Label Label4{&Frame1, "Label4"};
    ui::Label Label7{&Frame1, "Label7"};
    ui::TextBox TxtFilho1{&Frame1, "TxtFilho1"};
    ui::MaskEdBox TxtDataNasc2{&Frame1, "TxtDataNasc2"};
    ui::TextBox TxtFilho2{&Frame1, "TxtFilho2"};
    ui::MaskEdBox TxtDataNasc3{&Frame1, "TxtDataNasc3"};
    ui::TextBox TxtFilho3{&Frame1, "TxtFilho3"};
    ui::MaskEdBox TxtDataNasc4{&Frame1, "TxtDataNasc4"};
    ui::TextBox TxtFilho4{&Frame1, "TxtFilho4"};
    ui::MaskEdBox TxtDataNasc5{&Frame1, "TxtDataNasc5"};
    ui::TextBox TxtFilho5{&Frame1, "TxtFilho5"};
    ui::MaskEdBox TxtDataNasc6{&Frame1, "TxtDataNasc6"};
    ui::Button3D CmdLimpar{this, "CmdLimpar"};
    ui::Button3D CmdFechar{this, "CmdFechar"};
    ui::Label Mensagem{this, "Mensagem"};

private:
    // Copies the boxes back to the opener's, but `refused` (a date box the
    // clerk left with a date refused), whose holder keeps what it had.
    void handBack(const ui::Control* refused = nullptr);
    // A date box that holds no whole, real date: the message, the box
    // emptied and the focus kept in it. True when it was rejected.
    bool rejectDate(ui::MaskEdBox& box);
    std::array<ui::TextBox*, 5> children();
    std::array<ui::MaskEdBox*, 6> dates();
};

}  // namespace customers
