#pragma once
// The credit window the sale screen shows once its customer passed the block
// check: credit limit, card balance and what is still available. It only
// informs; a negative balance blinks. Fecha closes it a second later; what
// the clerk types meanwhile goes on to the window beneath.
#include <vector>

#include "platform/runtime/Currency.h"
#include "platform/ui/Button3D.h"
#include "platform/ui/Form.h"
#include "platform/ui/Label.h"
#include "platform/ui/Line.h"
#include "platform/ui/Timer.h"

namespace sales {

class FrmLimiteDisponivel : public ui::Form {
public:
    FrmLimiteDisponivel();

    // Taken at load from CreditWindowBalance and CreditWindowLimit
    // (SaleHandover.h).
    rt::Currency Limite;
    rt::Currency Saldo;

    ui::Label Label3{this, "Label3"};
    ui::Label LblLimite{this, "LblLimite"};
    ui::Label Label2{this, "Label2"};
    ui::Label LblSaldo{this, "LblSaldo"};
    ui::Label Label1{this, "Label1"};
    ui::Label LblDisponivel{this, "LblDisponivel"};
    ui::Button3D CmdFechar{this, "CmdFechar"};
    ui::Timer TmrAviso{this, "TmrAviso"};
    ui::Timer TmrSair{this, "TmrSair"};
    ui::Line Line1{this, "Line1"};
    ui::Line Line2{this, "Line2"};
    ui::Line Line3{this, "Line3"};
    ui::Line Line4{this, "Line4"};

    ui::Timer TmrDevolve{this, "TmrDevolve"};

    // A key typed after Fecha was pressed, handed back to the window
    // beneath once this one has gone.
    struct Tecla {
        int code;
        int shift;
        char32_t ch;
    };
    std::vector<Tecla> TeclasAposFechar;
    void Sair();

    static constexpr ui::Color Negative = 0xFF0000;
    static constexpr ui::Color Positive = 0x0000FF;
};

} // namespace sales
