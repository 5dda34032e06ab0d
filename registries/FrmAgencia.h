#pragma once
// The branch register: table Agencia, a branch known by its bank's code and
// its number, with its name, address, city (completed from Cidade while
// typed), state, CEP, a phone, three further phones (typed in FrmTelefones)
// and a fax. A bank or a city that is not registered can be registered on
// the spot. The bank box takes SelectedBankCode whenever it gets the focus;
// the window hands the branch number saved or altered last back in
// SelectedBranchNumber and empties SelectedBankCode.
#include <cstdint>

#include "core/NameCompletion.h"
#include "core/PassingClick.h"
#include "core/RegisterWindow.h"
#include "registries/AddressBlock.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Button3D.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/MaskEdBox.h"
#include "platform/ui/TextBox.h"

namespace registries {

class FrmAgencia : public core::RegisterWindow {
public:
    FrmAgencia();
    ui::Frame Frame1{this, "Frame1"};
    ui::Label Label1{&Frame1, "Label1"};
    ui::TextBox TxtBanco{&Frame1, "TxtBanco"};
    ui::Button3D CmdPesquisa{&Frame1, "CmdPesquisa"};
    ui::Label LblDescBanco{&Frame1, "LblDescBanco"};
    ui::Label Label2{&Frame1, "Label2"};
    ui::TextBox TxtAgencia{&Frame1, "TxtAgencia"};
    ui::Button3D CmdPesquisa1{&Frame1, "CmdPesquisa1"};
    ui::Label Label3{&Frame1, "Label3"};
    ui::TextBox TxtNome{&Frame1, "TxtNome"};
    ui::Label Label4{&Frame1, "Label4"};
    ui::TextBox TxtEndereco{&Frame1, "TxtEndereco"};
    ui::Label Label5{&Frame1, "Label5"};
    ui::TextBox Txtcidade{&Frame1, "Txtcidade"};
    ui::Button3D CmdPesquisa2{&Frame1, "CmdPesquisa2"};
    ui::Label Label6{&Frame1, "Label6"};
    ui::MaskEdBox TxtCep{&Frame1, "TxtCep"};
    ui::Label Label7{&Frame1, "Label7"};
    ui::Label LblEstado{&Frame1, "LblEstado"};
    ui::Label Label15{&Frame1, "Label15"};
    ui::MaskEdBox TxtTelefone{&Frame1, "TxtTelefone"};
    ui::Button3D CmdTelefoneR{&Frame1, "CmdTelefoneR"};
    ui::Label Label14{&Frame1, "Label14"};
    ui::MaskEdBox TxtFax{&Frame1, "TxtFax"};
    ui::MaskEdBox TxtTelefone1{&Frame1, "TxtTelefone1"};
    ui::MaskEdBox TxtTelefone2{&Frame1, "TxtTelefone2"};
    ui::MaskEdBox TxtTelefone3{&Frame1, "TxtTelefone3"};
    ui::Image Image1{&Frame1, "Image1"};
    ui::CommandButton CmdPergunta{this, "CmdPergunta"};

    // The city box's completion switch: 1 stops the completion.
    std::int16_t CityCompletionBlocked = 0;

private:
    void emptyBranchData();
    // A bank found on Banco1 for the bank box: its description, Limpar, the
    // focus in the branch box.
    bool showBank(bool byName);
    void bankGotFocus();
    void bankEnter();
    void bankLookupButton();
    // The pair (bank, branch number) sought; found: the stored branch shown.
    bool seekBranch();
    void showBranch();
    void branchEnter();
    void branchLeft();
    void branchLookupButton();
    void cityEnter();
    bool offerCity();
    bool registerCity();
    bool registerOffered();
    void cityLookupButton();
    // The city sought; found: its CEP (unless it has none) and state copied.
    bool takeCity();
    // takeCity, then the focus in the CEP box.
    bool showCity();

    // The bank whose description the label shows.
    std::string labelBank_;
    db::Recordset BankTable;
    db::Recordset CityTable;
    core::NameCompletion cityCompletion_{Txtcidade, CityCompletionBlocked, "Cidade", "Municipio", 45};
    // A click into the city box made only to pass through it changes nothing.
    core::PassingClick cityClick_{Txtcidade, {&TxtCep}, {&LblEstado}};
    // What the city box, the CEP and the state showed when the focus entered
    // the city box: left as it was, it writes nothing over them.
    CityOnEntry cityOnEntry_;
    core::PassingClick cityButton_{Txtcidade, {&TxtCep}, {&LblEstado}};
    // The bank box refused its code when last left: no other box takes the
    // focus while it holds that code.
    bool bankRefused_ = false;
    // A click passed through the bank or branch box of the branch shown:
    // the first key into it empties what the click used to.
    bool bankClickedThrough_ = false;
    bool branchClickedThrough_ = false;
    bool bankRefused() const;
};

}  // namespace registries
