#pragma once
// The customer register ("Cadastro de Clientes"): one row of Clientes, a
// person ("Física") or a company ("Jurídica"), with two addresses, documents,
// phones, references, family data and credit data. Saving, altering and
// deleting go through the authorisation prompt; alterations and deletions
// are refused to authorisers of level 4, 5 and 6.
//
// Callers that need a customer registered on the spot empty
// SelectedCustomerCode, show the window modally and take the code it holds
// afterwards: the customer saved or altered last, or the one picked in the
// window's own lookup.
//
// The implementation is split by responsibility: FrmCliente.cpp (layout,
// commands, storage, display and clearing), FrmClienteFields.cpp (the
// entry boxes), FrmClienteAddresses.cpp (city, district, CEP and
// registration date boxes) and FrmClientePerson.cpp (person type and the
// sub-windows).
#include <array>
#include <cstdint>
#include <string>

#include "core/Consent.h"

#include "core/MaskByOption.h"
#include "core/NameCompletion.h"
#include "core/PassingClick.h"
#include "core/RegisterWindow.h"
#include "registries/AddressBlock.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Button3D.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Label.h"
#include "platform/ui/Line.h"
#include "platform/ui/MaskEdBox.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Timer.h"

namespace customers {

// Said when the responsible box holds a name that is no user (Enter or leaving).
inline constexpr const char* UnregisteredUserText = "Atenção!!! Usuário não cadastrado.";

class FrmCliente : public core::RegisterWindow {
public:
    FrmCliente();

    // Identification.
    ui::Label LblUf{this, "LblUf"};
    ui::TextBox TxtCodigo{this, "TxtCodigo"};
    ui::Button3D CmdPesquisa{this, "CmdPesquisa"};
    ui::Label Label4{this, "Label4"};
    ui::TextBox TxtCliente{this, "TxtCliente"};
    ui::Label Label30{this, "Label30"};
    ui::OptionButton OptCpf{this, "OptCpf"};
    ui::OptionButton OptCnpj{this, "OptCnpj"};
    ui::Label Label29{this, "Label29"};
    ui::Label Label12{this, "Label12"};
    ui::MaskEdBox TxtCnpj{this, "TxtCnpj"};
    ui::Label Label2{this, "Label2"};
    ui::TextBox TxtInscricao{this, "TxtInscricao"};
    // Personal block.
    ui::Label Label31{this, "Label31"};
    ui::Label Label37{this, "Label37"};
    ui::MaskEdBox TxtDataNasc{this, "TxtDataNasc"};
    ui::Label Label32{this, "Label32"};
    ui::TextBox TxtProfissao{this, "TxtProfissao"};
    ui::Label Label3{this, "Label3"};
    ui::Label Label9{this, "Label9"};
    ui::TextBox TxtPai{this, "TxtPai"};
    ui::Label Label8{this, "Label8"};
    ui::TextBox TxtMae{this, "TxtMae"};
    ui::Label Label18{this, "Label18"};
    ui::TextBox TxtRazao{this, "TxtRazao"};
    // First address.
    ui::Label Label27{this, "Label27"};
    ui::Line Line2{this, "Line2"};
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
    // Second (commercial) address.
    ui::Line Line1{this, "Line1"};
    ui::Label Label28{this, "Label28"};
    ui::Label Label33{this, "Label33"};
    ui::TextBox TxtTrabalho{this, "TxtTrabalho"};
    ui::Label Label23{this, "Label23"};
    ui::TextBox TxtEndereco2{this, "TxtEndereco2"};
    ui::Label Label22{this, "Label22"};
    ui::TextBox TxtCidade2{this, "TxtCidade2"};
    ui::Button3D CmdPesquisa3{this, "CmdPesquisa3"};
    ui::Label Label21{this, "Label21"};
    ui::TextBox TxtBairro2{this, "TxtBairro2"};
    ui::Button3D CmdPesquisa4{this, "CmdPesquisa4"};
    ui::Label Label16{this, "Label16"};
    ui::Label LblEstado2{this, "LblEstado2"};
    ui::Label Label17{this, "Label17"};
    ui::Label Label24{this, "Label24"};
    ui::MaskEdBox TxtCep2{this, "TxtCep2"};
    ui::Label Label20{this, "Label20"};
    ui::Label Label25{this, "Label25"};
    ui::MaskEdBox TxtTelefone2{this, "TxtTelefone2"};
    ui::Button3D CmdTelefoneT{this, "CmdTelefoneT"};
    ui::Label Label19{this, "Label19"};
    ui::Label Label26{this, "Label26"};
    ui::MaskEdBox TxtFax2{this, "TxtFax2"};
    // Credit.
    ui::Label Label42{this, "Label42"};
    ui::TextBox TxtRenda{this, "TxtRenda"};
    ui::Label Label43{this, "Label43"};
    ui::TextBox TxtLimite{this, "TxtLimite"};
    // Contact.
    ui::Line Line3{this, "Line3"};
    ui::Label Label7{this, "Label7"};
    ui::Label Label36{this, "Label36"};
    ui::MaskEdBox TxtCelular{this, "TxtCelular"};
    ui::Button3D CmdCelular{this, "CmdCelular"};
    ui::Label Label34{this, "Label34"};
    ui::TextBox TxtEmail{this, "TxtEmail"};
    ui::Button3D CmdFamiliar{this, "CmdFamiliar"};
    ui::Button3D CmdReferencias{this, "CmdReferencias"};
    // Mailing choice.
    ui::Label Label35{this, "Label35"};
    ui::CheckBox ChkResidencial{this, "ChkResidencial"};
    ui::CheckBox ChkComercial{this, "ChkComercial"};
    // Registration.
    ui::Label Label39{this, "Label39"};
    ui::Label Label41{this, "Label41"};
    ui::MaskEdBox TxtCadastramento{this, "TxtCadastramento"};
    ui::Button3D CmdCalendario2{this, "CmdCalendario2"};
    ui::Label Label38{this, "Label38"};
    ui::Button3D SSCommand1{this, "SSCommand1"};
    ui::Label Label40{this, "Label40"};
    ui::TextBox TxtResponsavel{this, "TxtResponsavel"};
    ui::Button3D CmdPesquisa5{this, "CmdPesquisa5"};
    ui::Line Line6{this, "Line6"};
    // The blinking block mark.
    ui::Label LblBloqueio{this, "LblBloqueio"};
    ui::Timer TmrBloqueio{this, "TmrBloqueio"};

    // Hidden holders of the sub-windows' data, kept out of sight.
    ui::MaskEdBox TxtTelefoneR1{this, "TxtTelefoneR1"};
    ui::MaskEdBox TxtTelefoneR2{this, "TxtTelefoneR2"};
    ui::MaskEdBox TxtTelefoneR3{this, "TxtTelefoneR3"};
    ui::MaskEdBox TxtTelefoneT1{this, "TxtTelefoneT1"};
    ui::MaskEdBox TxtTelefoneT2{this, "TxtTelefoneT2"};
    ui::MaskEdBox TxtTelefoneT3{this, "TxtTelefoneT3"};
    ui::MaskEdBox TxtCelularR1{this, "TxtCelularR1"};
    ui::MaskEdBox TxtCelularR2{this, "TxtCelularR2"};
    ui::MaskEdBox TxtCelularR3{this, "TxtCelularR3"};
    ui::TextBox TxtEsposoa{this, "TxtEsposoa"};
    ui::TextBox TxtFilho1{this, "TxtFilho1"};
    ui::TextBox TxtFilho2{this, "TxtFilho2"};
    ui::TextBox TxtFilho3{this, "TxtFilho3"};
    ui::TextBox TxtFilho4{this, "TxtFilho4"};
    ui::TextBox TxtFilho5{this, "TxtFilho5"};
    ui::MaskEdBox TxtDataNasc1{this, "TxtDataNasc1"};
    ui::MaskEdBox TxtDataNasc2{this, "TxtDataNasc2"};
    ui::MaskEdBox TxtDataNasc3{this, "TxtDataNasc3"};
    ui::MaskEdBox TxtDataNasc4{this, "TxtDataNasc4"};
    ui::MaskEdBox TxtDataNasc5{this, "TxtDataNasc5"};
    ui::MaskEdBox TxtDataNasc6{this, "TxtDataNasc6"};
    ui::TextBox TxtObservacao{this, "TxtObservacao"};
    ui::TextBox cgccpf{this, "cgccpf"};
    // The window's question routine: its Click asks MessageText (style 36).
    ui::CommandButton CmdPergunta{this, "CmdPergunta"};

    // The customer's references, slots 0 to 3 (reference 1 to 4).
    std::array<std::string, 4> CommercialRefNames{};
    std::array<std::string, 4> CommercialRefPhones{};
    std::array<std::string, 4> PersonalRefNames{};
    std::array<std::string, 4> PersonalRefPhones{};

    // The next free customer code, set by BuscaCodigo.
    std::int32_t NextCustomerCode = 0;
    // 1 stops the completion of the four city and district boxes.
    std::int16_t TypeAheadMode = 0;

    // --- Procedures -------------------------------------------------------
    // The next free code: one above the last code in code order, 1 for an
    // empty table.
    void BuscaCodigo();
    // Warns of a CPF that another customer holds and shows that customer.
    void ChecaCpf();
    // Inserts the customer on the screen; true when the row was stored.
    bool GravaDados();
    // How an alteration ended: stored; refused on the customer as it stands
    // now (deleted, or changed elsewhere); or failed in the database,
    // nothing stored.
    enum class Written { Stored, Refused, Failed };
    // Writes the fields the clerk changed since the display into the stored
    // customer whose code is on the screen (refused when another workstation
    // changed one of them meanwhile).
    Written AlteraDados();
    // Shows the current row of the customer table. The screen is cleared
    // first, so nothing of the customer shown before (or of one being typed)
    // can stay in a control the row does not fill and be saved into it.
    void MostraDados();
    void LimpaCampos() override;
    void LimpaCamposFoco() override;
    void LimpaCamposSFoco();

    // The customer table (the register's own record set).
    db::Recordset& CustomerTable() { return table(); }

private:
    struct Address {
        ui::TextBox* city;
        ui::TextBox* district;
        ui::MaskEdBox* cep;
        ui::Label* state;
        ui::MaskEdBox* phone;
        bool commercial;
        // A click into the city box made only to pass through it changes
        // nothing.
        core::PassingClick* cityClick;
    };

    void layOut();
    void wireFields();
    void wireAddresses();
    void wirePerson();
    void setTabOrder();

    // Clearing shared by the three variants.
    void clearRecord();
    // Shows the current row between ShowingStoredRecord 1 and 0.
    void showStored();
    bool seekCode(const std::string& code);
    std::string nextCodeText() const;
    void buttonsNew() { setButtons(true, false, false, true); }
    void buttonsShown() { setButtons(false, true, true, true); }
    void buttonsOff() { setButtons(false, false, false, false); }

    // The commands.
    void Gravar();
    void Alterar();
    // The screen cleared and the next code looked up after a save; once the
    // customer is `stored`, a read failing there is said as the screen's.
    void clearAfter(bool stored);
    void Excluir();
    void Pesquisar();
    // The first four checks of Gravar and Alterar; true when one refused.
    bool refuseEmptyBoxes(bool alter);
    // Shows the authorisation prompt for TxtResponsavel's user, for the one
    // command given; the answer serves that command only.
    core::Consent authorised(const core::ConsentCommand& command);

    // Entry boxes.
    void codeGotFocus();
    void startOverFromCode();
    void codeEnter();
    void codeLostFocus();
    // The proposed code left standing but stored meanwhile by another
    // workstation: proposes the next code instead and answers true.
    bool proposalTakenMeanwhile();
    void nameEnter();
    void documentLostFocus();
    void birthDateEnter();
    void amountEnter(ui::TextBox& box, ui::Control& next);
    void amountLostFocus(ui::TextBox& box);
    // The birth date, the income and the limit held to their rules before a
    // save, whatever way the box was left.
    bool refuseUnfitBoxes();
    void responsibleEnter();
    void responsibleLostFocus();
    // The responsible box's name as it is left or Enter pressed there: true
    // when it stands (a user, written as stored, or the name the customer
    // shown holds); refused in words, the box shows what it showed as the
    // focus entered it.
    bool settleResponsible();
    bool nameFirst();

    // Addresses.
    void cityChange(const Address& a);
    void cityEnter(const Address& a);
    bool offerCity(const Address& a);
    // The question whether to register the city in the box, and the city
    // register on Yes: true when the box then holds a registered city.
    bool registerCityOffered(const Address& a);
    // The same for the district under its city.
    bool registerDistrictOffered(const Address& a);
    void cityClick(const Address& a);
    void districtLookupByKey(const Address& a);
    void districtLeave(const Address& a);
    // The district the record holds, under the city it holds.
    bool heldDistrict(const Address& a);
    // The district box's text stands under the city box's.
    bool districtStands(const Address& a);
    void fillFromCity(const Address& a);
    bool seekCity(const std::string& name);
    bool seekDistrict(const Address& a);
    void fillCepFromDistrict(const Address& a);
    void resetCity(const Address& a);
    // The lookup buttons: `passing` emptied the box for the list, which
    // hands back a name checked as one typed into the box.
    void cityLookup(const Address& a, core::PassingClick& passing);
    void districtLookup(const Address& a, core::PassingClick& passing);
    void registrationDateEnter();
    void registrationDateLostFocus();
    // Completes the year of the registration date box; true when it then
    // holds a date. Otherwise the box is reset with the invalid-date message.
    bool settleRegistrationDate();

    // Person type and sub-windows.
    void applyLayout(bool company);
    void underline(ui::OptionButton& on, ui::OptionButton& off);
    bool needsName();
    void userLookup();
    void calendar();
    void references();
    void notes();
    void family();
    template <class W>
    void extraPhones(ui::Control& after);

    Address home_;
    Address work_;
    // What each address's city and district boxes held when the focus
    // entered them (home, then work): a box left as it was, by any way out,
    // writes nothing over the CEP box.
    registries::CityOnEntry cityOnEntry_[2];
    std::string districtOnEntry_[2];
    db::Recordset CityTable;
    db::Recordset DistrictTable;
    db::Recordset UserTable;
    db::Recordset BlockTable;
    core::NameCompletion homeCity_{Txtcidade, TypeAheadMode, "Cidade", "Municipio", 45};
    core::NameCompletion homeDistrict_{TxtBairro, TypeAheadMode, "Bairro", "Descricao", 30};
    core::NameCompletion workCity_{TxtCidade2, TypeAheadMode, "Cidade", "Municipio", 45};
    core::NameCompletion workDistrict_{TxtBairro2, TypeAheadMode, "Bairro", "Descricao", 30};
    core::PassingClick homeCityClick_{Txtcidade, {&txtCep}, {&LblEstado}};
    // The person/company options change the document box's mask and empty nothing.
    core::MaskByOption documentKind_{TxtCnpj};
    core::PassingClick workCityClick_{TxtCidade2, {&TxtCep2}, {&LblEstado2}};
    // What the responsible box showed as the focus entered it: a name
    // refused gives it back.
    core::PassingClick responsiblePass_{TxtResponsavel, {}, {}};
    core::ProposedCode proposedCode_;
    // The code box was entered over a customer shown: the customer stays
    // until a key changes the code (startOverFromCode).
    bool codeOverShown_ = false;
    // The last GravaDados or AlteraDados failed to write (the database
    // refused it): the screen stays as it was, to be written by pressing the
    // command again.
};

}  // namespace customers
