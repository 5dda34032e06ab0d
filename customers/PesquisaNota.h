#pragma once
// A customer's open notes ("Tela de Consulta"), earliest due first: the
// settlement picks several of them at once, the card view only looks. The
// customer is SelectedCustomerCode when the window loads; a choice hands back
// only the word "Selecionou" in SelectedNoteCode, and the caller reads the
// selected lines of LstDados itself, which is why, while the settlement window
// is loaded, closing only hides this window.
#include "platform/ui/Button3D.h"
#include "platform/ui/Form.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListBox.h"

namespace customers {

class PesquisaNota : public ui::Form {
public:
    PesquisaNota();

    ui::Label LblCodigo{this, "LblCodigo"};
    ui::Label LblVencimento{this, "LblVencimento"};
    ui::Label LblValorAtual{this, "LblValorAtual"};
    ui::Label LblJuros{this, "LblJuros"};
    ui::Label Label1{this, "Label1"};
    ui::Label LblCodigoVenda{this, "LblCodigoVenda"};
    ui::ListBox LstDados{this, "LstDados"};
    ui::Label Label2{this, "Label2"};
    ui::Label LblTotalValor{this, "LblTotalValor"};
    ui::Label LblTotalJuros{this, "LblTotalJuros"};
    ui::Label LblTotalGeral{this, "LblTotalGeral"};
    ui::Button3D CmdBaixaNota{this, "CmdBaixaNota"};
    ui::Button3D CmdLancFicha{this, "CmdLancFicha"};
    ui::Button3D CmdVoltar{this, "CmdVoltar"};
    ui::Label Mensagem{this, "Mensagem"};

    // Set before the window loads: leave out the notes the settlement holds.
    // Static so that it can be set without loading the window.
    static bool VerificaSelecao;
    bool Descarrega = true;

private:
    void Fill();
    void HandBack();
};

}  // namespace customers
