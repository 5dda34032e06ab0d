#pragma once
// The history-code register: table Historico, a three-digit code proposed as
// the next code of its series (a free lower code typed by the clerk is taken
// as it is), a description and the type, "C" credit or "D" debit. A code that
// entries carry is neither deleted nor given another type, and the standard
// codes, whose type the daily upkeep writes, are never deleted nor given
// another type. Hands the code saved or altered last back in
// SelectedHistoryCode.
#include "core/RegisterWindow.h"
#include "platform/ui/Button3D.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextBox.h"

namespace finance {

class FrmHistorico : public core::RegisterWindow {
public:
    FrmHistorico();
    ui::Frame Frame1{this, "Frame1"};
    ui::Label Label1{&Frame1, "Label1"};
    ui::TextBox TxtCodigo{&Frame1, "TxtCodigo"};
    ui::Button3D CmdPesquisa{&Frame1, "CmdPesquisa"};
    ui::Label Label2{&Frame1, "Label2"};
    ui::TextBox TxtDescricao{&Frame1, "TxtDescricao"};
    ui::Label Label3{&Frame1, "Label3"};
    ui::TextBox TxtTipo{&Frame1, "TxtTipo"};
    ui::Label Label4{&Frame1, "Label4"};
    ui::Image Image1{&Frame1, "Image1"};

private:
    // A type other than C or D is refused in words and stays typed for
    // mending.
    bool refuseBadType();
};

}  // namespace finance
