#pragma once
// The city register: table Cidade, a city known by its name, with its state's
// UF and name and its CEP. A UF that is not registered can be registered on
// the spot through FrmEstado. Opened with a name in SelectedCityName it shows
// that name; hands the name saved or altered last back in SelectedCityName.
#include "core/PassingClick.h"
#include "core/RegisterWindow.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Button3D.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/MaskEdBox.h"
#include "platform/ui/TextBox.h"

namespace registries {

class FrmCidade : public core::RegisterWindow {
public:
    FrmCidade();
    ui::Frame Frame1{this, "Frame1"};
    ui::Label Label1{&Frame1, "Label1"};
    ui::TextBox Txtcidade{&Frame1, "Txtcidade"};
    ui::Button3D CmdPesquisa1{&Frame1, "CmdPesquisa1"};
    ui::Label Label3{&Frame1, "Label3"};
    ui::TextBox TxtSigla{&Frame1, "TxtSigla"};
    ui::Button3D CmdPesquisa{&Frame1, "CmdPesquisa"};
    ui::Label LblDescricao{&Frame1, "LblDescricao"};
    ui::Label Label2{&Frame1, "Label2"};
    ui::MaskEdBox txtCep{&Frame1, "txtCep"};
    ui::Image Image1{&Frame1, "Image1"};
    ui::Image Image2{&Frame1, "Image2"};
    // Not shown: its Click is the window's Yes/No question on MessageText.
    ui::CommandButton CmdPergunta{this, "CmdPergunta"};

private:
    void nameEnter();
    void stateEnter();
    // The UF in the box is the one the city shown holds: it stands though
    // deleted since through the state register.
    bool stateHeld() const;
    // A UF no state holds, as the box is left or Enter pressed there:
    // offered for registration; on No it stays in the box for mending, the
    // focus there.
    void offerState();
    // Seeks the UF box in Estado; found: its name in the label and the focus in the CEP box.
    bool showState();
    // Read inside the save's or alteration's transaction: the refusal of a
    // UF that no state holds; "" when one does.
    std::string unregisteredState() const;
    void cityLookup();
    void stateLookup();

    db::Recordset StateTable;
    // What the UF box showed as the focus entered it: a number typed there
    // gives it back, never an empty box over the state the city holds.
    core::PassingClick statePass_{TxtSigla, {}, {}, {&LblDescricao}};
};

}  // namespace registries
