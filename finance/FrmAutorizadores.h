#pragma once
// The authoriser register: table Autorizacao, a numbered three-digit code, the
// name and the job position (a code of Cargo with a copy of its description).
// Hands the code saved or altered last back in SelectedAuthoriserCode.
#include "core/RegisterWindow.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Button3D.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextBox.h"

namespace finance {

// Said when the position box is left with a code that is not registered.
inline constexpr const char* UnregisteredPositionText =
    "Atenção!!! O cargo que você informou não está cadastrado, VERIFIQUE.";

class FrmAutorizadores : public core::RegisterWindow {
public:
    FrmAutorizadores();
    ui::Frame Frame1{this, "Frame1"};
    ui::Label Label1{&Frame1, "Label1"};
    ui::TextBox TxtCodigo{&Frame1, "TxtCodigo"};
    ui::Button3D CmdPesquisa{&Frame1, "CmdPesquisa"};
    ui::Label Label2{&Frame1, "Label2"};
    ui::TextBox TxtNome{&Frame1, "TxtNome"};
    ui::Label Label3{&Frame1, "Label3"};
    ui::TextBox TxtCodCargo{&Frame1, "TxtCodCargo"};
    ui::Button3D CmdPesquisa1{&Frame1, "CmdPesquisa1"};
    ui::Label LblDescricao{&Frame1, "LblDescricao"};
    ui::Image Image1{&Frame1, "Image1"};

private:
    // Shows the position whose code the box holds; false when it is not stored.
    bool showPosition();
    bool showsHeldPosition();
    // The position found: on to Gravar, else Alterar.
    void positionFound();
    void positionEnter();
    // Left with Tab or the mouse: the code padded and sought as Enter does;
    // one not registered is refused in words and stays typed for mending.
    void positionLeft();
    // Hands a position picked or registered elsewhere to the box.
    void takePosition(bool focusWhenEmpty);
    db::Recordset cargo_;
};

}  // namespace finance
