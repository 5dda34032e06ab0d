// The company's bank data: a bank, a branch of that bank and an account at
// that branch, through the shared chain. A value that is not registered is
// refused with a message when the box is left and offered for registration
// when it is confirmed with Enter; the bank data is entered only after the
// trade name.
#include "core/Globals.h"
#include "registries/FrmEmpresa.h"

namespace registries {

void FrmEmpresa::wireBankData()
{
    core::BankChainSpec chain;
    chain.bank = &TxtBanco;
    chain.bankLabel = &LblDescBanco;
    chain.bankButton = &CmdPesquisa3;
    chain.branch = &TxtAgencia;
    chain.branchLabel = &LblDescAgencia;
    chain.branchButton = &CmdPesquisa4;
    chain.account = &TxtConta;
    chain.accountLabel = &LblDescConta;
    chain.accountButton = &CmdPesquisa5;
    chain.clearButton = &CmdLimpar;
    chain.clearOnLeave = false;
    chain.givesBackPassingClick = true;
    chain.heldBank = [this] { return shownValue("banco"); };
    chain.heldBranch = [this] { return shownValue("agencia"); };
    chain.heldAccount = [this] { return shownValue("conta"); };
    chain.bankRefusal = "Atenção!!! O banco que você informou não está cadastrado, VERIFIQUE.";
    chain.branchRefusal = "Atenção!!! A agência que você informou não está cadastrada ou não está relacionada a "
                          "este banco, VERIFIQUE.";
    chain.accountRefusal = "Atenção!!! A conta que você informou não está cadastra ou não está relacionada a esta "
                           "agência, VERIFIQUE.";
    chain.handOverConfirmed = true;
    chain.ask = [this] { CmdPergunta.press(); };
    chain.gate = [this] {
        if (!TxtFantasia.text().empty())
            return true;
        TxtFantasia.setFocus();
        return false;
    };
    chain.accountConfirmed = [this](bool moveOn) {
        if (moveOn)
            focusSaveOrAlter();
    };
    // Nothing chosen from the empty box: the bank data is skipped.
    chain.bankLookupGaveNothing = [this](bool fromButton) {
        if (fromButton)
            TxtBanco.setFocus();
        else
            focusSaveOrAlter();
    };
    bankChain_.setup(std::move(chain));
}

void FrmEmpresa::focusSaveOrAlter()
{
    if (CmdGravar.enabled())
        CmdGravar.setFocus();
    else if (CmdAlterar.enabled())
        CmdAlterar.setFocus();
}

}  // namespace registries
