#pragma once
// Every note of one customer (SelectedCustomerCode), open and settled, with
// its sale, dates, amounts, interest, paid amount and current value, the
// number of notes and the column sums ("Tela de Consulta"). The chosen note's
// code goes back in SelectedNoteCode.
#include "platform/ui/Button3D.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/Form.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListBox.h"

namespace customers {

class PesquisaNotaM : public ui::Form {
public:
    PesquisaNotaM();

    ui::ControlArray<ui::Label> Lbl{this, "Lbl"};
    ui::ListBox LstDados{this, "LstDados"};
    ui::Label LblNotas{this, "LblNotas"};
    ui::Label Label2{this, "Label2"};
    ui::Label LblTotalValor{this, "LblTotalValor"};
    ui::Label LblTotalJuros{this, "LblTotalJuros"};
    ui::Label LblTotalPago{this, "LblTotalPago"};
    ui::Label LblTotalAtual{this, "LblTotalAtual"};
    ui::Button3D CmdVoltar{this, "CmdVoltar"};
    ui::Label Mensagem{this, "Mensagem"};

private:
    void Fill();
    void HandBack();
};

}  // namespace customers
