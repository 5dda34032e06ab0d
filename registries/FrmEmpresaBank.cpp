// The company's bank data: a bank, a branch of that bank and an account at
// that branch. Each box is sought together with the boxes above it; a value
// that is not registered is refused when the box is left and offered for
// registration when it is confirmed with Enter.
#include "core/Globals.h"
#include "core/WindowRegistry.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Text.h"
#include "platform/ui/Instance.h"
#include "registries/FrmAgencia.h"
#include "registries/FrmBanco.h"
#include "registries/FrmEmpresa.h"
#include "registries/PesquisaAgencia.h"
#include "registries/PesquisaBanco.h"

namespace registries {

namespace {

std::string text(const db::Recordset& rs, const char* field)
{
    const rt::Value v = rs.field(field);
    return v.isNull() ? std::string() : v.toText();
}

std::string bankCode(const std::string& typed)
{
    return typed.empty() ? typed : rt::PadCode(rt::Value(typed), 3);
}

}  // namespace

void FrmEmpresa::wireBankData()
{
    TxtBanco.setHint("Digite aqui o banco ou Pressione <Enter> p/ consultar.");
    TxtAgencia.setHint("Digite aqui a agência ou Pressione <Enter> p/ consultar.");
    TxtConta.setHint("Digite aqui o nº da conta corrente ou Pressione <Enter> p/ consultar.");
    CmdPesquisa3.setHint("Abre uma janela de consulta de bancos cadastrados.");
    CmdPesquisa4.setHint("Abre uma janela de consulta de agências cadastradas.");
    CmdPesquisa5.setHint("Abre uma janela de consulta de contas correntes cadastradas.");

    // Emptying a box empties what depends on it; a bank code is digits only.
    TxtBanco.Change = [this] {
        if (TxtBanco.text().empty()) {
            LblDescBanco.setCaption("");
            TxtAgencia.setText("");
            LblDescAgencia.setCaption("");
            TxtConta.setText("");
            LblDescConta.setCaption("");
        }
        if (!allDigits(TxtBanco.text()))
            TxtBanco.setText("");
    };
    TxtAgencia.Change = [this] {
        if (!TxtAgencia.text().empty())
            return;
        LblDescAgencia.setCaption("");
        TxtConta.setText("");
        LblDescConta.setCaption("");
    };
    TxtConta.Change = [this] {
        if (TxtConta.text().empty())
            LblDescConta.setCaption("");
    };

    TxtBanco.Click = [this] {
        TxtBanco.setText("");
        LblDescBanco.setCaption("");
    };
    TxtAgencia.Click = [this] {
        TxtAgencia.setText("");
        LblDescAgencia.setCaption("");
    };
    TxtConta.Click = [this] {
        TxtConta.setText("");
        LblDescConta.setCaption("");
    };

    // Entered only in order: trade name, bank, branch, account.
    const std::pair<ui::TextBox*, ui::TextBox*> needs[] = {
        {&TxtBanco, nullptr}, {&TxtAgencia, &TxtBanco}, {&TxtConta, &TxtAgencia}};
    for (auto [box, above] : needs) {
        box->GotFocus = [this, box, above] {
            if (TxtFantasia.text().empty()) {
                TxtFantasia.setFocus();
                return;
            }
            if (above && above->text().empty()) {
                above->setFocus();
                return;
            }
            paintFocused(*box);
        };
        box->KeyPress = [this, box](int& keyAscii) {
            dropLeadingSpace(*box, keyAscii);
            if (keyAscii != ui::Key::Enter)
                return;
            keyAscii = 0;
            safely([this, box] {
                if (box == &TxtBanco)
                    bankEnter();
                else if (box == &TxtAgencia)
                    branchEnter();
                else
                    accountEnter();
            });
        };
    }
    TxtBanco.LostFocus = [this] { safely([this] { bankLeft(); }); };
    TxtAgencia.LostFocus = [this] { safely([this] { branchLeft(); }); };
    TxtConta.LostFocus = [this] { safely([this] { accountLeft(); }); };

    auto gatedButton = [this](ui::Button3D& button, ui::TextBox* above, void (FrmEmpresa::*action)()) {
        button.Click = [this, above, action] {
            if (TxtFantasia.text().empty()) {
                TxtFantasia.setFocus();
                return;
            }
            if (above && above->text().empty()) {
                above->setFocus();
                return;
            }
            safely([this, action] { (this->*action)(); });
        };
    };
    gatedButton(CmdPesquisa3, nullptr, &FrmEmpresa::bankLookupButton);
    gatedButton(CmdPesquisa4, &TxtBanco, &FrmEmpresa::branchLookupButton);
    gatedButton(CmdPesquisa5, &TxtAgencia, &FrmEmpresa::accountLookupButton);
}

bool FrmEmpresa::seekBank()
{
    BankTable.setIndex("Banco1");
    BankTable.seek("=", {rt::Value(TxtBanco.text())});
    if (BankTable.noMatch())
        return false;
    LblDescBanco.setCaption(text(BankTable, "abreviacao"));
    return true;
}

bool FrmEmpresa::seekBranch()
{
    BranchTable.setIndex("agencia2");
    BranchTable.seek("=", {rt::Value(TxtBanco.text()), rt::Value(TxtAgencia.text())});
    if (BranchTable.noMatch())
        return false;
    LblDescAgencia.setCaption(text(BranchTable, "nome"));
    return true;
}

bool FrmEmpresa::seekAccount()
{
    AccountTable.setIndex("ContaCorrente3");
    AccountTable.seek("=", {rt::Value(TxtBanco.text()), rt::Value(TxtAgencia.text()), rt::Value(TxtConta.text())});
    if (AccountTable.noMatch())
        return false;
    LblDescConta.setCaption(text(AccountTable, "correntista"));
    return true;
}

void FrmEmpresa::refuseBank(const std::string& message, ui::TextBox& box)
{
    say(16, message, true);
    box.setText("");
    box.setFocus();
}

void FrmEmpresa::focusSaveOrAlter()
{
    if (CmdGravar.enabled())
        CmdGravar.setFocus();
    else if (CmdAlterar.enabled())
        CmdAlterar.setFocus();
}

// --- Leaving a box
// -------------------------------------------------------------------

void FrmEmpresa::bankLeft()
{
    paintNormal(TxtBanco);
    if (TxtBanco.text().empty())
        return;
    TxtBanco.setText(bankCode(TxtBanco.text()));
    if (seekBank()) {
        core::SelectedBankCode = TxtBanco.text();
        return;
    }
    refuseBank("Atenção!!! O banco que você informou não está cadastrado, VERIFIQUE.", TxtBanco);
}

void FrmEmpresa::branchLeft()
{
    paintNormal(TxtAgencia);
    if (TxtAgencia.text().empty())
        return;
    if (seekBranch()) {
        core::SelectedBranchNumber = TxtAgencia.text();
        return;
    }
    refuseBank("Atenção!!! A agência que você informou não está cadastrada ou "
               "não está relacionada a este banco, "
               "VERIFIQUE.",
               TxtAgencia);
}

void FrmEmpresa::accountLeft()
{
    paintNormal(TxtConta);
    if (TxtConta.text().empty())
        return;
    if (seekAccount()) {
        core::SelectedAccountNumber = TxtConta.text();
        return;
    }
    refuseBank("Atenção!!! A conta que você informou não está cadastra ou não "
               "está relacionada a esta agência, "
               "VERIFIQUE.",
               TxtConta);
}

// --- Enter
// ------------------------------------------------------------------------------

void FrmEmpresa::bankEnter()
{
    if (TxtBanco.text().empty()) {
        LblDescBanco.setCaption("");
        core::SelectedBankCode.clear();
        ui::form<PesquisaBanco>().show(ui::Modal);
        TxtBanco.setText(bankCode(core::SelectedBankCode));
        if (TxtBanco.text().empty()) {
            // Nothing chosen: the bank data is skipped.
            focusSaveOrAlter();
            return;
        }
        if (seekBank()) {
            CmdLimpar.setEnabled(true);
            TxtAgencia.setFocus();
        }
        return;
    }
    TxtBanco.setText(bankCode(TxtBanco.text()));
    if (seekBank()) {
        CmdLimpar.setEnabled(true);
        core::SelectedBankCode = TxtBanco.text();
        TxtAgencia.setFocus();
        return;
    }
    core::MessageText = "Atenção!!! Este banco não está cadastro. Deseja cadastrar?";
    CmdPergunta.press();
    TxtBanco.setText("");
    LblDescBanco.setCaption("");
    if (core::MessageAnswer != 6) {
        TxtBanco.setFocus();
        return;
    }
    core::SelectedBankCode.clear();
    ui::form<FrmBanco>().show(ui::Modal);
    TxtBanco.setText(core::SelectedBankCode);
    if (TxtBanco.text().empty()) {
        TxtBanco.setFocus();
        return;
    }
    if (seekBank()) {
        CmdLimpar.setEnabled(true);
        core::SelectedBankCode = TxtBanco.text();
        TxtAgencia.setFocus();
    }
}

void FrmEmpresa::branchEnter()
{
    if (TxtAgencia.text().empty()) {
        LblDescAgencia.setCaption("");
        core::SelectedBranchNumber.clear();
        core::SelectedBankCode = TxtBanco.text();
        ui::form<PesquisaAgencia>().show(ui::Modal);
        core::SelectedBankCode.clear();
        TxtAgencia.setText(rt::Trim(core::SelectedBranchNumber));
        if (TxtAgencia.text().empty()) {
            TxtAgencia.setFocus();
            return;
        }
        if (seekBranch())
            TxtConta.setFocus();
        return;
    }
    if (seekBranch()) {
        core::SelectedBranchNumber = TxtAgencia.text();
        TxtConta.setFocus();
        return;
    }
    core::MessageText = "Atenção!!! Esta agência não está cadastra. Deseja cadastrar?";
    CmdPergunta.press();
    TxtAgencia.setText("");
    LblDescAgencia.setCaption("");
    if (core::MessageAnswer != 6) {
        TxtAgencia.setFocus();
        return;
    }
    core::SelectedBranchNumber.clear();
    core::SelectedBankCode = TxtBanco.text();
    ui::form<FrmAgencia>().show(ui::Modal);
    core::SelectedBankCode.clear();
    TxtAgencia.setText(core::SelectedBranchNumber);
    if (TxtAgencia.text().empty()) {
        TxtAgencia.setFocus();
        return;
    }
    if (seekBranch()) {
        core::SelectedBranchNumber = TxtAgencia.text();
        TxtConta.setFocus();
    }
}

void FrmEmpresa::accountEnter()
{
    const bool lookup = TxtConta.text().empty();
    if (!lookup && seekAccount()) {
        core::SelectedAccountNumber = TxtConta.text();
        focusSaveOrAlter();
        return;
    }
    if (!lookup) {
        core::MessageText = "Atenção!!! Esta conta não está cadastra. Deseja cadastrar?";
        CmdPergunta.press();
        TxtConta.setText("");
        LblDescConta.setCaption("");
        if (core::MessageAnswer != 6) {
            TxtConta.setFocus();
            return;
        }
    }
    LblDescConta.setCaption("");
    core::SelectedAccountNumber.clear();
    core::SelectedBankCode = TxtBanco.text();
    core::SelectedBranchNumber = TxtAgencia.text();
    core::OpenWindow(lookup ? "PesquisaConta" : "FrmContaCorrente");
    core::SelectedBankCode.clear();
    core::SelectedBranchNumber.clear();
    TxtConta.setText(rt::Trim(core::SelectedAccountNumber));
    if (TxtConta.text().empty()) {
        TxtConta.setFocus();
        return;
    }
    if (seekAccount()) {
        if (!lookup)
            core::SelectedAccountNumber = TxtConta.text();
        focusSaveOrAlter();
    }
}

// --- Lookup buttons
// -------------------------------------------------------------------------

void FrmEmpresa::bankLookupButton()
{
    TxtBanco.setText("");
    LblDescBanco.setCaption("");
    core::SelectedBankCode.clear();
    ui::form<PesquisaBanco>().show(ui::Modal);
    TxtBanco.setText(bankCode(core::SelectedBankCode));
    if (TxtBanco.text().empty()) {
        TxtBanco.setFocus();
        return;
    }
    if (seekBank()) {
        CmdLimpar.setEnabled(true);
        TxtAgencia.setFocus();
    }
}

void FrmEmpresa::branchLookupButton()
{
    LblDescAgencia.setCaption("");
    core::SelectedBranchNumber.clear();
    core::SelectedBankCode = TxtBanco.text();
    ui::form<PesquisaAgencia>().show(ui::Modal);
    core::SelectedBankCode.clear();
    TxtAgencia.setText(rt::Trim(core::SelectedBranchNumber));
    if (TxtAgencia.text().empty()) {
        TxtAgencia.setFocus();
        return;
    }
    if (seekBranch())
        TxtConta.setFocus();
}

void FrmEmpresa::accountLookupButton()
{
    LblDescConta.setCaption("");
    core::SelectedAccountNumber.clear();
    core::SelectedBankCode = TxtBanco.text();
    core::SelectedBranchNumber = TxtAgencia.text();
    core::OpenWindow("PesquisaConta");
    TxtConta.setText(rt::Trim(core::SelectedAccountNumber));
    if (TxtConta.text().empty()) {
        TxtConta.setFocus();
        return;
    }
    if (seekAccount())
        focusSaveOrAlter();
}

}  // namespace registries
