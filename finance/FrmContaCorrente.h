#pragma once
// The bank-account register: the shop's accounts at a bank branch (table
// ContaCorrente, keyed by bank code, branch and account number) with the
// holder, two limits, the final-balance answer and the book and reconciled
// balances. Bank, branch and account are entered in that order, each checked
// as it is entered; a missing bank or branch can be registered on the spot; a
// stored key brings its account up for alteration, a new one prepares a new
// account. Hands the account number saved or altered last back in
// SelectedAccountNumber.
//
// The balances belong to the postings of payments, cheques and bank entries:
// an alteration writes only what the screen edits (holder, limits, the
// final-balance answer, the bank and branch descriptions), so postings made
// by another workstation since the account was shown are never undone.
#include <array>
#include <string>

#include "core/MoneyBox.h"
#include "core/ShownState.h"
#include "platform/runtime/Currency.h"
#include "platform/ui/Button3D.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Form.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/TextBox.h"

namespace finance {

class FrmContaCorrente : public ui::Form {
public:
    FrmContaCorrente();
    ui::Frame Frame1{this, "Frame1"};
    ui::Label Label1{&Frame1, "Label1"};
    ui::TextBox TxtBanco{&Frame1, "TxtBanco"};
    ui::Button3D CmdPesquisa{&Frame1, "CmdPesquisa"};
    ui::Label LblDescBanco{&Frame1, "LblDescBanco"};
    ui::Label Label2{&Frame1, "Label2"};
    ui::TextBox TxtAgencia{&Frame1, "TxtAgencia"};
    ui::Button3D CmdPesquisa1{&Frame1, "CmdPesquisa1"};
    ui::Label LblDescAgencia{&Frame1, "LblDescAgencia"};
    ui::Label Label3{&Frame1, "Label3"};
    ui::TextBox TxtConta{&Frame1, "TxtConta"};
    ui::Button3D CmdPesquisa2{&Frame1, "CmdPesquisa2"};
    ui::Label Label4{&Frame1, "Label4"};
    ui::TextBox Txtcorrentista{&Frame1, "Txtcorrentista"};
    ui::Frame Frame2{&Frame1, "Frame2"};
    ui::OptionButton OptNao{&Frame2, "OptNao"};
    ui::OptionButton OptSim{&Frame2, "OptSim"};
    ui::Label Label5{&Frame1, "Label5"};
    ui::TextBox TxtLimiteC{&Frame1, "TxtLimiteC"};
    ui::Label Label6{&Frame1, "Label6"};
    ui::TextBox TxtLimiteT{&Frame1, "TxtLimiteT"};
    ui::Label Label7{&Frame1, "Label7"};
    ui::TextBox TxtSaldoCInicial{&Frame1, "TxtSaldoCInicial"};
    ui::Label Label8{&Frame1, "Label8"};
    ui::Label LblSaldoAtual{&Frame1, "LblSaldoAtual"};
    ui::Label Label9{&Frame1, "Label9"};
    ui::Label LblSaldoCAtual{&Frame1, "LblSaldoCAtual"};
    ui::Image Image1{this, "Image1"};
    ui::CommandButton CmdGravar{this, "CmdGravar"};
    ui::CommandButton CmdAlterar{this, "CmdAlterar"};
    ui::CommandButton CmdExcluir{this, "CmdExcluir"};
    ui::CommandButton CmdLimpar{this, "CmdLimpar"};
    ui::CommandButton CmdFechar{this, "CmdFechar"};
    ui::CommandButton CmdPergunta{this, "CmdPergunta"};
    ui::Label Mensagem{this, "Mensagem"};

    void LimpaCampos();
    void LimpaCamposFoco();
    // Shows the stored account of the key in the three boxes; false when
    // there is none.
    bool ShowStoredAccount();

private:
    void setButtons(bool gravar, bool alterar, bool excluir, bool limpar);
    void lockKey(bool on);
    void resetBelowBank();
    void resetBelowBranch();
    void newAccountState();
    bool seekBank();
    bool seekBranch();
    bool accountStored() const;
    void bankEnter();
    void bankLostFocus();
    void branchEnter();
    void branchLostFocus();
    void accountEnter();
    void accountLostFocus();
    // The boxes name the account on screen.
    bool showsNamedAccount() const;
    void moneyEnter(ui::TextBox& box);
    // The money rule each amount box keeps to.
    const core::MoneyBoxRule& ruleOf(const ui::TextBox& box) const;
    // The leave rule of an amount box, which also rounds what it holds to the
    // cent in the box itself.
    core::MoneyVerdict leaveMoney(ui::TextBox& box);
    // The amounts held to their rule before a save: true when one is refused.
    bool refuseUnfitAmounts();
    bool ask(const std::string& question);
    bool refuseEmpty(bool onSave);
    void handOverAndReset();
    void Gravar();
    void Alterar();
    void Excluir();
    void PesquisaBanco();
    void PesquisaAgencia();
    void PesquisaConta();
    // The key of the account on the screen when it was shown; empty when none.
    std::array<std::string, 3> shown_{};
    bool showing_ = false;
    // The account the account list handed back.
    std::string chosenAccount_;
    // The account shown, as stored and as its boxes said: an alteration
    // writes only the fields the clerk changed, so a holder or limit another
    // workstation changed meanwhile stands, and refuses one changed on both.
    core::ShownState shownAccount_;
};

}  // namespace finance
