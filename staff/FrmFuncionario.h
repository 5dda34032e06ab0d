#pragma once
// "Cadastro de Funcionário": the employee register. One employee is one row
// of Funcionarios, carried on the screen by the controls of one column table
// (hidden family boxes and the photo's path included) and written only
// through EmployeeRecord. A new employee takes the next code of its series at
// the moment it is saved; a failed write keeps the screen as typed and hands
// nothing back. The address block and the bank chain are the shared pieces.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/BankAccountChain.h"
#include "core/CodeOverShown.h"
#include "core/PassingClick.h"
#include "core/ProposedCode.h"
#include "core/RecordButtons.h"
#include "core/ShownState.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Button3D.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommonDialog.h"
#include "platform/ui/Form.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/MaskEdBox.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/TextBox.h"
#include "registries/AddressBlock.h"
#include "staff/EmployeeRecord.h"

namespace staff {

class FrmFuncionario : public ui::Form {
public:
    FrmFuncionario();
    ~FrmFuncionario() override;

    ui::Frame Frame1{this, "Frame1"};
    ui::Label Label1{&Frame1, "Label1"};
    ui::TextBox TxtCodigo{&Frame1, "TxtCodigo"};
    ui::Button3D CmdPesquisa{&Frame1, "CmdPesquisa"};
    ui::Label Label2{&Frame1, "Label2"};
    ui::TextBox TxtFuncionario{&Frame1, "TxtFuncionario"};
    ui::Label Label3{&Frame1, "Label3"};
    // Caption-less labels a little larger than the masked boxes and the
    // marital-status list they lie behind: their margins carry the hints
    // those controls do not write themselves.
    ui::Label Label12{&Frame1, "Label12"};
    ui::MaskEdBox TxtCnpj{&Frame1, "TxtCnpj"};
    ui::Label Label4{&Frame1, "Label4"};
    ui::TextBox TxtCTPS{&Frame1, "TxtCTPS"};
    ui::Label Label5{&Frame1, "Label5"};
    ui::TextBox TxtTitulo{&Frame1, "TxtTitulo"};
    ui::Label Label6{&Frame1, "Label6"};
    ui::TextBox TxtInscricao{&Frame1, "TxtInscricao"};
    ui::Label Label7{&Frame1, "Label7"};
    ui::TextBox TxtPis{&Frame1, "TxtPis"};
    ui::Label Label8{&Frame1, "Label8"};
    ui::MaskEdBox TxtDataNasc{&Frame1, "TxtDataNasc"};
    ui::Label Label9{&Frame1, "Label9"};
    ui::Label Label51{&Frame1, "Label51"};
    ui::ComboBox CmbEstadoCivil{&Frame1, "CmbEstadoCivil"};
    ui::Label Label37{&Frame1, "Label37"};
    ui::TextBox TxtEndereco{&Frame1, "TxtEndereco"};
    ui::Label Label10{&Frame1, "Label10"};
    ui::TextBox Txtcidade{&Frame1, "Txtcidade"};
    ui::Button3D CmdPesquisa1{&Frame1, "CmdPesquisa1"};
    ui::Label LblEstado{&Frame1, "LblEstado"};
    ui::Label Label11{&Frame1, "Label11"};
    ui::TextBox TxtBairro{&Frame1, "TxtBairro"};
    ui::Button3D CmdPesquisa2{&Frame1, "CmdPesquisa2"};
    ui::Label Label13{&Frame1, "Label13"};
    ui::MaskEdBox txtCep{&Frame1, "txtCep"};
    ui::Label Label14{&Frame1, "Label14"};
    ui::Label Label25{&Frame1, "Label25"};
    ui::MaskEdBox TxtTelefone{&Frame1, "TxtTelefone"};
    ui::Label Label16{&Frame1, "Label16"};
    ui::Label Label36{&Frame1, "Label36"};
    ui::MaskEdBox TxtCelular{&Frame1, "TxtCelular"};
    ui::Label Label17{&Frame1, "Label17"};
    ui::TextBox TxtCargo{&Frame1, "TxtCargo"};
    ui::Button3D CmdCargo{&Frame1, "CmdCargo"};
    ui::Label LblDescCargo{&Frame1, "LblDescCargo"};
    ui::Label Label18{&Frame1, "Label18"};
    ui::TextBox TxtDepartamento{&Frame1, "TxtDepartamento"};
    ui::Button3D CmdPesquisa4{&Frame1, "CmdPesquisa4"};
    ui::Label LblDescDepartamento{&Frame1, "LblDescDepartamento"};
    ui::Label Label19{&Frame1, "Label19"};
    ui::MaskEdBox TxtDataAdmissao{&Frame1, "TxtDataAdmissao"};
    ui::Button3D CmdCalendario1{&Frame1, "CmdCalendario1"};
    ui::Label Label20{&Frame1, "Label20"};
    ui::MaskEdBox TxtDataDemissao{&Frame1, "TxtDataDemissao"};
    ui::Button3D SSCommand3{&Frame1, "SSCommand3"};
    ui::Label Label21{&Frame1, "Label21"};
    ui::TextBox TxtSalario{&Frame1, "TxtSalario"};
    ui::Label Label22{&Frame1, "Label22"};
    ui::TextBox TxtBanco{&Frame1, "TxtBanco"};
    ui::Button3D CmdPesquisa3{&Frame1, "CmdPesquisa3"};
    ui::Label LblDescBanco{&Frame1, "LblDescBanco"};
    ui::Label Label23{&Frame1, "Label23"};
    ui::TextBox TxtAgencia{&Frame1, "TxtAgencia"};
    ui::Button3D SSCommand1{&Frame1, "SSCommand1"};
    ui::Label LblDescAgencia{&Frame1, "LblDescAgencia"};
    ui::Label Label24{&Frame1, "Label24"};
    ui::TextBox TxtConta{&Frame1, "TxtConta"};
    ui::Label Label26{&Frame1, "Label26"};
    ui::TextBox Txtcorrentista{&Frame1, "Txtcorrentista"};
    ui::PictureBox PictureBox{&Frame1, "PictureBox"};
    ui::Label lblArquivo{&Frame1, "lblArquivo"};
    ui::Button3D CmdProcurarPic{&Frame1, "CmdProcurarPic"};
    ui::Button3D cmdLimparPic{&Frame1, "cmdLimparPic"};
    ui::Button3D CmdFamiliar{&Frame1, "CmdFamiliar"};
    ui::Image Image1{&Frame1, "Image1"};
    // Family data, edited in the family window; never shown here.
    ui::TextBox TxtEsposoa{&Frame1, "TxtEsposoa"};
    ui::MaskEdBox TxtDataNasc1{&Frame1, "TxtDataNasc1"};
    ui::TextBox TxtTrabalho{&Frame1, "TxtTrabalho"};
    ui::MaskEdBox TxtTelefoneT{&Frame1, "TxtTelefoneT"};
    ui::TextBox TxtFilho1{&Frame1, "TxtFilho1"};
    ui::MaskEdBox TxtDataNasc2{&Frame1, "TxtDataNasc2"};
    ui::TextBox TxtFilho2{&Frame1, "TxtFilho2"};
    ui::MaskEdBox TxtDataNasc3{&Frame1, "TxtDataNasc3"};
    ui::TextBox TxtFilho3{&Frame1, "TxtFilho3"};
    ui::MaskEdBox TxtDataNasc4{&Frame1, "TxtDataNasc4"};
    ui::TextBox TxtFilho4{&Frame1, "TxtFilho4"};
    ui::MaskEdBox TxtDataNasc5{&Frame1, "TxtDataNasc5"};
    ui::TextBox TxtFilho5{&Frame1, "TxtFilho5"};
    ui::MaskEdBox TxtDataNasc6{&Frame1, "TxtDataNasc6"};
    ui::Label Label15{&Frame1, "Label15"};
    ui::TextBox cgccpf{&Frame1, "cgccpf"};
    ui::CommonDialog CommonDialog{this, "CommonDialog"};
    ui::Label Mensagem{this, "Mensagem"};
    ui::Button3D CmdGravar{this, "CmdGravar"};
    ui::Button3D CmdAlterar{this, "CmdAlterar"};
    ui::Button3D CmdExcluir{this, "CmdExcluir"};
    ui::Button3D CmdImprimir{this, "CmdImprimir"};
    ui::Button3D CmdLimpar{this, "CmdLimpar"};
    ui::Button3D CmdFechar{this, "CmdFechar"};

    // The switch of the city and district completion.
    std::int16_t TypeAheadState = 0;
    std::string NextEmployeeCode;

    void AbreTabela();
    void BuscaCodigo();
    void ChecaCpf();
    // Stores the screen as a new employee under the next code; false (after
    // the message) when nothing was stored.
    bool GravaDados();
    // Writes the fields the clerk changed on the shown employee (every one
    // when the code box names another); false (after the message) when not.
    bool AlteraDados();
    // Shows the stored employee of this code over an emptied screen.
    bool MostraDados(const std::string& code);
    // The stored employee a box names: shown unless he is the one on the
    // screen, whose boxes stay as the clerk left them; false when not stored.
    bool ShowFound(const std::string& code);
    void LimpaCampos();
    void LimpaCamposFoco();
    void LimpaCamposSFoco();
    void AskToRegister();

    // The employee on the screen, as its record would store it.
    EmployeeRecord ScreenRecord() const;

private:
    enum class Clear { Plain, Focus, KeepFocus };
    void clearScreen(Clear how);
    // A name another employee holds: said, and the screen cleared.
    void RefuseDuplicateName(Clear how);
    bool nameGuard();
    void wireLayout();
    void wireCode();
    void wireName();
    void wireDocuments();
    void wireDates();
    void wireSalary();
    void wirePositionAndDepartment(bool department);
    void wireAddressAndContact();
    void wireBank();
    void wireCommands();
    void leaveCode();
    // An employee is shown and another workstation has deleted it since.
    bool shownGone() const;
    void employeeLookup(bool fromButton);
    void leaveCpf();
    bool enterDate(ui::MaskEdBox& box);
    // The salary held to the money rule before a save: true when refused.
    bool salaryRefused();
    bool requiredFilled();
    bool dateFault();
    bool dismissalBeforeAdmission();
    void save();
    void alter();
    void remove();
    void print();
    void choosePhoto();
    void family();

    // Which control carries each column of the record.
    std::vector<std::pair<std::string, ui::Control*>> columns_;
    db::Recordset cities_;
    db::Recordset districts_;
    core::BankAccountChain bankChain_;
    // The free-text account's click empties the holder too; a click passing
    // through changes neither.
    core::PassingClick accountClick_{TxtConta, {&Txtcorrentista}, {}};
    core::RecordButtons buttons_{CmdGravar, CmdAlterar, CmdExcluir, CmdImprimir, CmdLimpar};
    std::unique_ptr<registries::AddressBlock> address_;
    // True while the screen is emptied or filled by the window itself.
    bool writing_ = false;
    // The code of the stored employee on the screen; empty once it is cleared.
    std::string shownCode_;
    // What the boxes showed of that employee: a field changed elsewhere
    // meanwhile and left alone here is not written back.
    core::ShownState shown_;
    core::ProposedCode proposed_;
    // The boxes' texts under the columns they write.
    std::vector<std::pair<std::string, std::string>> screenTexts() const;
    // The code box passed through over the shown employee the clerk typed over.
    core::CodeOverShown keptThroughCode_{
        [this] { return !shownCode_.empty() && core::TypedOver(shown_, screenTexts()); },
        [this] { return TxtCodigo.text() == shownCode_; }, [this] { return shownGone(); }};
};

}  // namespace staff
