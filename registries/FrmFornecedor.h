#pragma once
// The supplier register (table Fornecedores): a numbered five-digit code,
// the legal and trade names, a CNPJ or a CPF (checked, and a number another
// supplier holds brings that supplier up), inscription, the street address
// with city, district, state and CEP (the shared AddressBlock), phone, fax,
// contact, e-mail and three extra phones edited in FrmTelefoneF. The save and
// the alteration hand the code written back in SelectedSupplierCode, for the
// screens that open the register to add a missing supplier.
#include <cstdint>
#include <string>

#include "core/MaskByOption.h"
#include "core/RegisterWindow.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Button3D.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Label.h"
#include "platform/ui/MaskEdBox.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/TextBox.h"
#include "registries/AddressBlock.h"

namespace registries {

class FrmFornecedor : public core::RegisterWindow {
public:
    FrmFornecedor();
    ui::Label LblUf{this, "LblUf"};
    ui::TextBox TxtCodigo{this, "TxtCodigo"};
    ui::Button3D CmdPesquisa{this, "CmdPesquisa"};
    ui::Label LblDescricao{this, "LblDescricao"};
    ui::TextBox TxtFornecedor{this, "TxtFornecedor"};
    ui::Label Label4{this, "Label4"};
    ui::TextBox TxtFantasia{this, "TxtFantasia"};
    ui::OptionButton OptCnpj{this, "OptCnpj"};
    ui::OptionButton OptCpf{this, "OptCpf"};
    // Caption-less labels a little larger than the masked boxes they lie
    // behind: their margins carry the hints those boxes do not write.
    ui::Label Label12{this, "Label12"};
    ui::MaskEdBox TxtCnpj{this, "TxtCnpj"};
    ui::Label Label2{this, "Label2"};
    ui::TextBox TxtInscricao{this, "TxtInscricao"};
    ui::Label Label1{this, "Label1"};
    ui::TextBox TxtEndereco{this, "TxtEndereco"};
    ui::Label Label5{this, "Label5"};
    ui::TextBox Txtcidade{this, "Txtcidade"};
    ui::Button3D CmdPesquisa1{this, "CmdPesquisa1"};
    ui::Label Label6{this, "Label6"};
    ui::TextBox TxtBairro{this, "TxtBairro"};
    ui::Button3D CmdPesquisa2{this, "CmdPesquisa2"};
    ui::Label LblUf2{this, "LblUf2"};
    ui::Label LblEstado{this, "LblEstado"};
    ui::Label LblCep{this, "LblCep"};
    ui::Label Label13{this, "Label13"};
    ui::MaskEdBox txtCep{this, "txtCep"};
    ui::Label Label10{this, "Label10"};
    ui::Label Label15{this, "Label15"};
    ui::MaskEdBox TxtTelefone{this, "TxtTelefone"};
    ui::Button3D CmdTelefoneR{this, "CmdTelefoneR"};
    ui::Label Label11{this, "Label11"};
    ui::Label Label14{this, "Label14"};
    ui::MaskEdBox TxtFax{this, "TxtFax"};
    ui::Label Label7{this, "Label7"};
    ui::TextBox TxtContato{this, "TxtContato"};
    ui::Label Label34{this, "Label34"};
    ui::TextBox TxtEmail{this, "TxtEmail"};
    ui::MaskEdBox TxtTelefoneT1{this, "TxtTelefoneT1"};
    ui::MaskEdBox TxtTelefoneT2{this, "TxtTelefoneT2"};
    ui::MaskEdBox TxtTelefoneT3{this, "TxtTelefoneT3"};
    ui::TextBox cgccpf{this, "cgccpf"};
    ui::CommandButton CmdPergunta{this, "CmdPergunta"};

    // Shared by the city and district boxes: 1 stops their completion.
    std::int16_t SuppressCompletion = 0;

protected:
    void shownKeyChanged() override;
    // The number box is no field of the register: emptied with the fields.
    void LimpaCampos() override;
    void LimpaCamposFoco() override;

private:
    // The options change the number box's mask and empty nothing.
    core::MaskByOption numberKind_{TxtCnpj};
    // The numbers of both kinds as the record showed them.
    std::string shownCnpj_;
    std::string shownCpf_;
    void forgetNumbers();
    // The option of a kind clicked: its mask, the number held under it back.
    void numberKindChosen(const char* mask);
    void layout();
    void wireNameBox();
    void nameEnter();
    void wireContactFields();
    void validateNumber();
    // A number another supplier holds brings that supplier up.
    void checkDuplicate();
    // The number in TxtCnpj goes to the stored field of its kind only.
    void keepNumber();
    bool byCnpj() const { return OptCnpj.value(); }

    // The stored CNPJ and CPF of the record: a save or an alteration writes
    // the typed number into the one the options choose and the other as it was.
    ui::TextBox StoredCnpj{this, "StoredCnpj"};
    ui::TextBox StoredCpf{this, "StoredCpf"};
    db::Recordset CityTable;
    db::Recordset DistrictTable;
    db::Recordset Duplicates;
    AddressBlock address_;
};

}  // namespace registries
