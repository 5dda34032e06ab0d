#pragma once
// "Extorno de Cheques": one settled cheque made open again. The cheque is
// found by the shared identification block; the window keeps the key of the
// cheque found and its row as shown, and the reversal writes that cheque
// only, and only while it is still as shown.
#include <memory>
#include <optional>

#include "cheques/ChequeKeyBlock.h"
#include "platform/ui/Button3D.h"
#include "platform/ui/Form.h"
#include "platform/ui/Label.h"
#include "platform/ui/MaskEdBox.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/TextBox.h"

namespace cheques {

class FrmExtornoCheque : public ui::Form {
public:
    FrmExtornoCheque();

    ui::Label Label2{this, "Label2"};
    ui::TextBox TxtBanco{this, "TxtBanco"};
    ui::Button3D CmdPesquisa3{this, "CmdPesquisa3"};
    ui::Label LblDescBanco{this, "LblDescBanco"};
    ui::Label Label3{this, "Label3"};
    ui::TextBox TxtAgencia{this, "TxtAgencia"};
    ui::Button3D CmdPesquisa4{this, "CmdPesquisa4"};
    ui::Label LblDescAgencia{this, "LblDescAgencia"};
    ui::Label Label4{this, "Label4"};
    ui::TextBox TxtConta{this, "TxtConta"};
    ui::Label Label5{this, "Label5"};
    ui::TextBox TxtCheque{this, "TxtCheque"};
    ui::Button3D CmdCheque{this, "CmdCheque"};
    ui::Label Label1{this, "Label1"};
    ui::TextBox TxtCliente{this, "TxtCliente"};
    ui::TextBox TxtNome{this, "TxtNome"};
    ui::Label Label7{this, "Label7"};
    ui::TextBox TxtEmitente{this, "TxtEmitente"};
    ui::OptionButton OptCpf{this, "OptCpf"};
    ui::OptionButton OptCnpj{this, "OptCnpj"};
    ui::MaskEdBox TxtCnpj{this, "TxtCnpj"};
    ui::Label Label8{this, "Label8"};
    ui::MaskEdBox TxtProcessamento{this, "TxtProcessamento"};
    ui::Label Label21{this, "Label21"};
    ui::Label Label9{this, "Label9"};
    ui::TextBox TxtValor{this, "TxtValor"};
    ui::Label Label10{this, "Label10"};
    ui::MaskEdBox TxtVencimento{this, "TxtVencimento"};
    ui::Label Label11{this, "Label11"};
    ui::TextBox TxtObservacao{this, "TxtObservacao"};
    ui::Label Label14{this, "Label14"};
    ui::TextBox TxtDestino{this, "TxtDestino"};
    ui::Label Label12{this, "Label12"};
    ui::TextBox TxtBaixado{this, "TxtBaixado"};
    ui::Label Label13{this, "Label13"};
    ui::MaskEdBox TxtDataBaixa{this, "TxtDataBaixa"};
    ui::Label Label6{this, "Label6"};
    ui::Button3D CmdExtorna{this, "CmdExtorna"};
    ui::Button3D CmdLimpar{this, "CmdLimpar"};
    ui::Button3D CmdFechar{this, "CmdFechar"};
    ui::Button3D CmdPergunta{this, "CmdPergunta"};
    ui::Label Mensagem{this, "Mensagem"};

    void AbreTabela();
    void MostraDados(const StoredCheque& cheque);
    // Reopens the cheque found; false when the write failed (said), the
    // cheque then kept on screen for another try.
    bool AlteraDados();
    void LimpaCampos();
    void LimpaCamposBanco();
    void LimpaCamposAgencia();
    void LimpaCamposConta();
    void LImpacamposCheque();

private:
    void clearBoxes(std::initializer_list<ui::TextBox*> boxes, bool documentReset);
    void chequeFound(const std::optional<StoredCheque>& cheque, SearchRoute route);
    void reverse();
    void setReversal(bool enabled);
    template <class F>
    void safely(F&& f);

    std::unique_ptr<ChequeKeyBlock> key_;
    std::optional<ChequeKey> found_;
    core::ShownState shown_;
};

}  // namespace cheques
