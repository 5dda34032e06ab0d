#pragma once
// "Cadastro de Cheques": the customers' cheques typed in, corrected and
// deleted. A cheque is found by its bank, branch, account and number (the
// shared identification block); the window then holds the key of the cheque
// found and its row as read, so that an alteration or a deletion touches that
// cheque only, and only as it was shown: an alteration writes the boxes the
// clerk changed since, and a cheque another workstation changed meanwhile is
// neither altered nor deleted.
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "cheques/ChequeEntryFields.h"
#include "cheques/ChequeKeyBlock.h"
#include "core/CustomerFields.h"
#include "platform/ui/Button3D.h"
#include "platform/ui/Form.h"
#include "platform/ui/Label.h"
#include "platform/ui/MaskEdBox.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/TextBox.h"

namespace cheques {

class FrmCadastroCheque : public ui::Form {
public:
    FrmCadastroCheque();

    ui::Label Label1{this, "Label1"};
    ui::TextBox TxtCliente{this, "TxtCliente"};
    ui::Button3D CmdCliente{this, "CmdCliente"};
    ui::TextBox TxtNome{this, "TxtNome"};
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
    ui::Label Label7{this, "Label7"};
    ui::TextBox TxtEmitente{this, "TxtEmitente"};
    ui::OptionButton OptCpf{this, "OptCpf"};
    ui::OptionButton OptCnpj{this, "OptCnpj"};
    ui::MaskEdBox TxtCnpj{this, "TxtCnpj"};
    ui::Label Label23{this, "Label23"};
    ui::Label Label8{this, "Label8"};
    ui::MaskEdBox TxtProcessamento{this, "TxtProcessamento"};
    ui::Label Label21{this, "Label21"};
    ui::Label Label9{this, "Label9"};
    ui::TextBox TxtValor{this, "TxtValor"};
    ui::Label Label10{this, "Label10"};
    ui::MaskEdBox TxtVencimento{this, "TxtVencimento"};
    ui::Button3D CmdCalendario2{this, "CmdCalendario2"};
    ui::Label Label29{this, "Label29"};
    ui::Label Label11{this, "Label11"};
    ui::TextBox TxtObservacao{this, "TxtObservacao"};
    ui::Label Label12{this, "Label12"};
    ui::TextBox TxtBaixado{this, "TxtBaixado"};
    ui::Label Label13{this, "Label13"};
    ui::MaskEdBox TxtDataBaixa{this, "TxtDataBaixa"};
    ui::Label Label6{this, "Label6"};
    ui::TextBox cgccpf{this, "cgccpf"};
    ui::Button3D CmdGravar{this, "CmdGravar"};
    ui::Button3D CmdAlterar{this, "CmdAlterar"};
    ui::Button3D CmdExcluir{this, "CmdExcluir"};
    ui::Button3D CmdLimpar{this, "CmdLimpar"};
    ui::Button3D CmdFechar{this, "CmdFechar"};
    ui::Button3D CmdPergunta{this, "CmdPergunta"};
    ui::Label Mensagem{this, "Mensagem"};

    // The completion switch of the customer name box.
    std::int16_t& EraseKeyPressed() { return customer_->SkipCompletion; }

    void AbreTabela();
    // Adds the cheque on screen; false when it was given up.
    bool GravaDados();
    void MostraDados(const StoredCheque& cheque);
    void LimpaCampos();
    void LimpaCampos2();
    void LimpaCamposBanco();
    void LimpaCamposAgencia();
    void LimpaCamposConta();
    void LImpacamposCheque();

private:
    enum Extras { DateMasks = 1, SettledFlag = 2, DocumentReset = 4, ValueUnlock = 8, EmitterUnlock = 16,
                  Colours = 32, AllExtras = 63 };
    void clearBoxes(std::initializer_list<ui::TextBox*> boxes, int extras);
    void setButtons(bool gravar, bool alterar, bool excluir);
    bool checkFields();
    NewCheque onScreen() const;
    void save();
    void alter();
    void remove();
    void chequeFound(const std::optional<StoredCheque>& cheque, SearchRoute route);
    void keepShownBoxes();
    std::vector<std::pair<std::string, rt::Value>> changedFields(const NewCheque& cheque) const;
    // Inside the write's transaction: false, with the transaction undone and
    // the clerk told, when the cheque is no longer as it was shown.
    bool stillAsShown(std::optional<db::Transaction>& transaction);
    void focusPastNumber();
    template <class F>
    void safely(F&& f);

    std::unique_ptr<core::CustomerFields> customer_;
    std::unique_ptr<ChequeKeyBlock> key_;
    std::unique_ptr<ChequeEntryFields> fields_;
    // The cheque the last search found; alterations and deletions act on it.
    std::optional<ChequeKey> found_;
    // Its row as read and what the boxes showed of it.
    core::ShownState shown_;
    // The boxes still show that cheque (no clearing emptied them since).
    bool boxesShowFound_ = false;
    // The number box keeps the mark of a stored cheque after the focus left.
    bool markNumber_ = false;
};

}  // namespace cheques
