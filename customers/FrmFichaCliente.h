#pragma once
// "Ficha Cliente": one customer and one period asked for, checked for at
// least one card entry within the period, then shown in the card view, which
// reads this window's boxes while it is open.
#include <cstdint>
#include <memory>

#include "core/CustomerFields.h"
#include "platform/ui/Button3D.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Form.h"
#include "platform/ui/Label.h"
#include "platform/ui/MaskEdBox.h"
#include "platform/ui/TextBox.h"

namespace customers {

class FrmFichaCliente : public ui::Form {
public:
    FrmFichaCliente();
    ~FrmFichaCliente() override;

    ui::Label LblTitulo{this, "LblTitulo"};
    ui::Label LblCliente{this, "LblCliente"};
    ui::TextBox TxtCliente{this, "TxtCliente"};
    ui::MaskEdBox TxtDataInicial{this, "TxtDataInicial"};
    ui::MaskEdBox TxtDataFinal{this, "TxtDataFinal"};
    ui::CommandButton CmdVideo{this, "CmdVideo"};
    ui::CommandButton CmdLimpar{this, "CmdLimpar"};
    ui::Button3D CmdPesquisa{this, "CmdPesquisa"};
    ui::CommandButton CmdFechar{this, "CmdFechar"};
    ui::Button3D CmdCalendario{this, "CmdCalendario"};
    ui::Button3D CmdCalendario2{this, "CmdCalendario2"};
    ui::TextBox TxtDescCliente{this, "TxtDescCliente"};
    ui::Label LblDataInicial{this, "LblDataInicial"};
    ui::Label LblDataFinal{this, "LblDataFinal"};

    // False when the tables could not be opened (said): the window shuts.
    bool AbreTabela();
    void LimpaCampos();

private:
    void LeaveDate(ui::MaskEdBox& box);
    void Video();

    std::unique_ptr<core::CustomerFields> customer_;
};

}  // namespace customers
