#pragma once
// The closing dialog of a conditional sale: a payment form and remarks. It
// writes nothing itself; it answers through FrmCondicional's Retorno
// ("Cancelado" from its load, "Finalizado" when finished) and hands the
// payment form and remarks back in FrmCondicional's FormaPagamento and
// Observacao whenever it closes, which also prefill it the next time.
#include "platform/db/Recordset.h"
#include "platform/ui/Button3D.h"
#include "platform/ui/Form.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextBox.h"

namespace sales {

class FrmFechaCondicional : public ui::Form {
public:
    FrmFechaCondicional();

    ui::Label LblPagamento{this, "LblPagamento"};
    ui::TextBox TxtPagamento{this, "TxtPagamento"};
    ui::Button3D CmdPagamento{this, "CmdPagamento"};
    ui::Label LblDescPagamento{this, "LblDescPagamento"};
    ui::Label LblParcelas2{this, "LblParcelas2"};
    ui::Label LblParcelas{this, "LblParcelas"};
    ui::Label LblObservacao{this, "LblObservacao"};
    ui::TextBox TxtObs{this, "TxtObs"};
    ui::Button3D CmdFinalizar{this, "CmdFinalizar"};
    ui::Button3D CmdVoltar{this, "CmdVoltar"};

    bool OpenTables();
    void ConfirmClosing();

    db::Recordset Pagamento;

private:
    // Seeks the typed code; shows it or refuses it. True when found.
    bool LookUpPayment();
    // Opens the payment-form lookup; true when a registered form was chosen.
    bool ChoosePayment();
    void hint(const char* text);
};

} // namespace sales
