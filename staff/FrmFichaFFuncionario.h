#pragma once
// "Ficha Funcionário": one employee and one period asked for, checked for at
// least one card entry within the period, then shown in the card view, which
// reads this window's boxes while it is open.
#include <cstdint>
#include <memory>

#include "core/NameCompletion.h"
#include "platform/ui/Button3D.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Form.h"
#include "platform/ui/Label.h"
#include "platform/ui/MaskEdBox.h"
#include "platform/ui/TextBox.h"

namespace staff {

class FrmFichaFFuncionario : public ui::Form {
public:
    FrmFichaFFuncionario();
    ~FrmFichaFFuncionario() override;

    ui::Label Label3{this, "Label3"};
    ui::Label lblNome{this, "lblNome"};
    ui::TextBox TxtFunc{this, "TxtFunc"};
    ui::Button3D cmdPesquisa{this, "cmdPesquisa"};
    ui::TextBox TxtDescFunc{this, "TxtDescFunc"};
    ui::Label Label2{this, "Label2"};
    ui::MaskEdBox TxtDataInicial{this, "TxtDataInicial"};
    ui::Button3D CmdCalendario{this, "CmdCalendario"};
    ui::Label lblFinal{this, "lblFinal"};
    ui::MaskEdBox TxtDataFinal{this, "TxtDataFinal"};
    ui::Button3D CmdCalendario2{this, "CmdCalendario2"};
    ui::CommandButton CmdVideo{this, "CmdVideo"};
    ui::CommandButton CmdLimpar{this, "CmdLimpar"};
    ui::CommandButton cmdFechar{this, "cmdFechar"};

    std::int16_t SkipCompletion = 0;
    std::int16_t EnterPressed = 0;

    // False when the tables could not be opened (said): the window shuts.
    bool AbreTabela();
    void LimpaCampos();

private:
    // The employee of the code box; false (after the message, both boxes
    // emptied, the focus in the code box) when none has it.
    bool ShowEmployee();
    void Lookup(bool fromButton);
    void EnterDate(ui::MaskEdBox& box);
    void LeaveDate(ui::MaskEdBox& box);
    void Video();

    std::unique_ptr<core::NameCompletion> completion_;
};

}  // namespace staff
