#pragma once
// The register of the shop's own companies (table Empresa): a numbered
// three-digit code, the legal and trade names, CNPJ and inscription, phone
// and fax, the street address with city, district, state and CEP (the shared
// AddressBlock), and the bank, branch and account the company uses, each
// kept with the description shown beside it. The save and the alteration
// hand the code written back in SelectedCompanyCode, for the parameters and
// payables screens that open the register to add a missing company.
#include <cstdint>
#include <string>

#include "core/BankAccountChain.h"
#include "core/RegisterWindow.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Button3D.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/MaskEdBox.h"
#include "platform/ui/TextBox.h"
#include "registries/AddressBlock.h"

namespace registries {

class FrmEmpresa : public core::RegisterWindow {
public:
    FrmEmpresa();
    ui::Frame Frame1{this, "Frame1"};
    ui::Label Label1{&Frame1, "Label1"};
    ui::TextBox TxtCodigo{&Frame1, "TxtCodigo"};
    ui::Button3D CmdPesquisa{&Frame1, "CmdPesquisa"};
    ui::Image Image1{&Frame1, "Image1"};
    ui::Label Label2{&Frame1, "Label2"};
    ui::TextBox TxtEmpresa{&Frame1, "TxtEmpresa"};
    ui::Label Label3{&Frame1, "Label3"};
    ui::TextBox TxtFantasia{&Frame1, "TxtFantasia"};
    ui::Label Label4{&Frame1, "Label4"};
    ui::MaskEdBox TxtCnpj{&Frame1, "TxtCnpj"};
    ui::Label Label5{&Frame1, "Label5"};
    ui::TextBox TxtInscricao{&Frame1, "TxtInscricao"};
    ui::Label Label6{&Frame1, "Label6"};
    ui::MaskEdBox TxtTelefone{&Frame1, "TxtTelefone"};
    ui::Label Label7{&Frame1, "Label7"};
    ui::MaskEdBox TxtFax{&Frame1, "TxtFax"};
    ui::Label Label8{&Frame1, "Label8"};  // "Endereço" heading
    ui::Label Label9{&Frame1, "Label9"};
    ui::TextBox TxtEndereco{&Frame1, "TxtEndereco"};
    ui::Label Label10{&Frame1, "Label10"};
    ui::TextBox Txtcidade{&Frame1, "Txtcidade"};
    ui::Button3D CmdPesquisa1{&Frame1, "CmdPesquisa1"};
    ui::Label Label11{&Frame1, "Label11"};
    ui::Label LblEstado{&Frame1, "LblEstado"};
    ui::Label Label12{&Frame1, "Label12"};
    ui::TextBox TxtBairro{&Frame1, "TxtBairro"};
    ui::Button3D CmdPesquisa2{&Frame1, "CmdPesquisa2"};
    ui::Label Label13{&Frame1, "Label13"};
    ui::MaskEdBox txtCep{&Frame1, "txtCep"};
    ui::Label Label14{&Frame1, "Label14"};  // "Dados Bancários" heading
    ui::Label Label15{&Frame1, "Label15"};
    ui::TextBox TxtBanco{&Frame1, "TxtBanco"};
    ui::Button3D CmdPesquisa3{&Frame1, "CmdPesquisa3"};
    ui::Label LblDescBanco{&Frame1, "LblDescBanco"};
    ui::Label Label16{&Frame1, "Label16"};
    ui::TextBox TxtAgencia{&Frame1, "TxtAgencia"};
    ui::Button3D CmdPesquisa4{&Frame1, "CmdPesquisa4"};
    ui::Label LblDescAgencia{&Frame1, "LblDescAgencia"};
    ui::Label Label17{&Frame1, "Label17"};
    ui::TextBox TxtConta{&Frame1, "TxtConta"};
    ui::Button3D CmdPesquisa5{&Frame1, "CmdPesquisa5"};
    ui::Label LblDescConta{&Frame1, "LblDescConta"};
    ui::CommandButton CmdPergunta{this, "CmdPergunta"};
    ui::TextBox cgccpf{this, "cgccpf"};

    // Shared by the city and district boxes: 1 stops their completion.
    std::int16_t SuppressCompletion = 0;

    void LimpaCampos() override;
    void LimpaCamposFoco() override;

private:
    void layout();
    void wireDocumentFields();
    void wireNameBox();
    void nameEnter();
    void showByCode(ui::Control& next);
    void validateCnpj();

    // Bank data: bank, branch and account, each sought with the boxes above it.
    void wireBankData();
    void focusSaveOrAlter();

    db::Recordset CityTable;
    db::Recordset DistrictTable;
    AddressBlock address_;
    core::BankAccountChain bankChain_;
};

}  // namespace registries
