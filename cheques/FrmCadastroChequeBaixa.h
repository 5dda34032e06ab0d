#pragma once
// "Cadastro de Cheques" after a note settlement: the cheques the customer
// paid with, entered one by one for the settlement's customer until their
// sum reaches the amount the settlement announced. The window refuses to
// close while an amount is missing, and closes by itself when a saved cheque
// makes the sums equal. A cheque the shop's day refused, or one the file
// could not take and the clerk declined to try again, lets the clerk out
// (told what is missing) until a cheque is stored again: no press here can
// mend the station's date or the disk; the program's ending always does.
#include <memory>
#include <optional>
#include <string>

#include "cheques/ChequeEntryFields.h"
#include "cheques/ChequeKeyBlock.h"
#include "core/ClosingGuard.h"
#include "platform/runtime/Currency.h"
#include "platform/ui/Button3D.h"
#include "platform/ui/Form.h"
#include "platform/ui/Label.h"
#include "platform/ui/MaskEdBox.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/TextBox.h"

namespace cheques {

class FrmCadastroChequeBaixa : public ui::Form {
public:
    FrmCadastroChequeBaixa();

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
    ui::Label Label14{this, "Label14"};
    ui::Label LblCadastrar{this, "LblCadastrar"};
    ui::Label Label15{this, "Label15"};
    ui::Label LblCadastrado{this, "LblCadastrado"};
    ui::Label Label16{this, "Label16"};
    ui::Label LblFalta{this, "LblFalta"};
    ui::Button3D CmdGravar{this, "CmdGravar"};
    ui::Button3D CmdLimpar{this, "CmdLimpar"};
    ui::Button3D CmdFechar{this, "CmdFechar"};
    ui::Button3D CmdPergunta{this, "CmdPergunta"};
    ui::Label Mensagem{this, "Mensagem"};

    // The settlement's customer, taken when the window loads.
    std::string CustomerCode;
    std::string CustomerName;

    void AbreTabela();
    // Stores the cheque on screen; false when it was not stored.
    bool GravaDados();
    void MostraDados(const StoredCheque& cheque);
    void LimpaCampos();
    void LimpaCamposBanco();
    void LimpaCamposAgencia();
    void LimpaCamposConta();
    void LImpacamposCheque();
    void LimpaCampos2();

private:
    enum Extras { DocumentReset = 1, SettlementReset = 2, AllEnabled = 4, ValueEnabled = 8, Colours = 16 };
    void clearBoxes(std::initializer_list<ui::TextBox*> boxes, int extras);
    void chequeFound(const std::optional<StoredCheque>& cheque, SearchRoute route);
    void focusPastNumber();
    EntryFieldControls fieldControls();
    void save();
    void showTotals();
    bool amountMissing() const;
    std::string longRefusal() const;
    // Whether a closing (ui::UnloadMode) goes: no amount missing, or the
    // guard lets the clerk out (said once); false: the guard holds.
    bool mayLeave(int mode);
    // What the clerk is told on leaving with an amount missing.
    std::string whatIsLeft() const;
    void focusIfEnabled(ui::Control& control);
    template <class F>
    void safely(F&& f);

    std::unique_ptr<ChequeKeyBlock> key_;
    std::unique_ptr<ChequeEntryFields> fields_;
    rt::Currency announced_;
    rt::Currency registered_;
    // Closing without the guard: the tables could not be opened.
    bool unguarded_ = false;
    // A save was refused by the shop's day and no cheque stored since: the clerk may leave.
    bool dayRefused_ = false;
    core::ClosingGuard guard_{*this, [this] { return whatIsLeft(); }};
};

}  // namespace cheques
