#pragma once
// "Lançamento Ficha Funcionário": entries on an employee's financial card
// (table LancFuncionario), each with a six-digit code, the employee, the
// person responsible, a history code whose type signs it on the card, an
// amount, a processing date and remarks; found again by code, altered,
// deleted, and previewed as a receipt. The code of a new entry is taken from
// its series when it is saved, in the transaction that stores it, so a code
// is never issued twice, also after the highest entry was deleted.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/CodeOverShown.h"
#include "core/NameCompletion.h"
#include "core/ProposedCode.h"
#include "core/RecordButtons.h"
#include "core/ShownState.h"
#include "platform/ui/Button3D.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/Form.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Label.h"
#include "platform/ui/Line.h"
#include "platform/ui/MaskEdBox.h"
#include "platform/ui/TextBox.h"

namespace staff {

class FrmLancFuncionario : public ui::Form {
public:
    FrmLancFuncionario();
    ~FrmLancFuncionario() override;

    ui::Frame Frame1{this, "Frame1"};
    ui::Label Label15{&Frame1, "Label15"};
    ui::TextBox TxtControle{&Frame1, "TxtControle"};
    ui::Label Label6{&Frame1, "Label6"};
    ui::TextBox TxtCliente{&Frame1, "TxtCliente"};
    ui::Button3D CmdPesquisa4{&Frame1, "CmdPesquisa4"};
    ui::TextBox TxtDescCliente{&Frame1, "TxtDescCliente"};
    ui::Label Label2{&Frame1, "Label2"};
    ui::TextBox TxtAutoriza{&Frame1, "TxtAutoriza"};
    ui::Button3D CmdPesquisa7{&Frame1, "CmdPesquisa7"};
    ui::Label LblDescAutoriza{&Frame1, "LblDescAutoriza"};
    ui::Label Label28{&Frame1, "Label28"};
    ui::TextBox TxtHistorico{&Frame1, "TxtHistorico"};
    ui::Button3D CmdPesquisa11{&Frame1, "CmdPesquisa11"};
    ui::Label LblDescHistorico{&Frame1, "LblDescHistorico"};
    ui::Label Label1{&Frame1, "Label1"};
    ui::TextBox TxtValor{&Frame1, "TxtValor"};
    ui::Label Label16{&Frame1, "Label16"};
    ui::MaskEdBox TxtData{&Frame1, "TxtData"};
    ui::Button3D CmdCalendario2{&Frame1, "CmdCalendario2"};
    ui::ControlArray<ui::Line> Lne{&Frame1, "Lne"};
    ui::Label Label3{&Frame1, "Label3"};
    ui::TextBox TxtObservacao{&Frame1, "TxtObservacao"};
    ui::Label Mensagem{this, "Mensagem"};
    ui::Button3D CmdGravar{this, "CmdGravar"};
    ui::Button3D CmdAlterar{this, "CmdAlterar"};
    ui::Button3D CmdExcluir{this, "CmdExcluir"};
    ui::Button3D CmdImprimir{this, "CmdImprimir"};
    ui::Button3D CmdLimpar{this, "CmdLimpar"};
    ui::Button3D CmdFechar{this, "CmdFechar"};
    ui::Button3D CmdPergunta{this, "CmdPergunta"};

    // The switch of the name completion: 1 while a name the screen writes
    // itself must not be completed.
    std::int16_t SkipCompletion = 0;
    // The code proposed for the next entry ("000000").
    std::string NextEntryCode;

    void AbreTabela();
    void BuscaCodigo();
    void MostraDados(const std::string& code);
    // Adds the entry on screen under the next code of the series; false
    // (after the message) when it was not stored.
    bool SaveEntry();
    // Writes what the clerk changed of the shown entry; false (after the
    // message) when it was not written: the entry changed or went elsewhere
    // since it was shown.
    bool AlteraDados();
    void LimpaCampos();
    void LimpaCamposFoco();

private:
    // The code box left or Enter there: false when the entry shown was
    // deleted elsewhere (said, the screen cleared).
    bool resolveCode();
    // Every box but the code box emptied, the shown entry forgotten.
    void emptyEntryBoxes();
    bool requiredFilled();
    void save();
    void alter();
    void remove();
    void receipt();
    // The boxes' texts under the columns they write, each code with its
    // description.
    std::vector<std::pair<std::string, std::string>> screenTexts() const;
    // The stored entry against the one shown, inside the write's
    // transaction; says nothing.
    core::ShownState::Now storedNow() const;
    // Said after the rollback: the entry changed or went elsewhere.
    void refuse(core::ShownState::Now now);
    void wireEmployee();
    void wireCode(bool history);
    void wireAmountAndDate();
    // Writes a name without completing it.
    void writeName(const std::string& name);
    bool findEmployeeByCode(bool moveOn);
    bool findEmployeeByName(bool moveOn);
    void employeeLookup(bool fromButton);
    void registerEmployee(ui::TextBox& enteredIn);
    bool describe(bool history, bool moveOn);
    bool holds(const char* column, const ui::TextBox& box) const;
    void giveBackEmployee();
    void giveBackCode(bool history);
    void codeLookup(bool history, bool fromButton);
    void registerCode(bool history);
    void takeHandedBack(bool history);
    bool valueGiven() const;
    // An entry is shown and another workstation has deleted it since.
    bool shownGone() const;
    void leaveDate();

    std::unique_ptr<core::NameCompletion> completion_;
    core::RecordButtons buttons_{CmdGravar, CmdAlterar, CmdExcluir, CmdImprimir, CmdLimpar};
    core::ProposedCode proposed_;
    // The entry as the screen read it, and the texts its boxes showed.
    core::ShownState shown_;
    std::string shownCode_;
    // The code box passed through over the shown entry the clerk typed over.
    core::CodeOverShown keptThroughCode_{[this] { return !shownCode_.empty() && core::TypedOver(shown_, screenTexts()); },
                                         [this] { return TxtControle.text() == shownCode_; },
                                         [this] { return shownGone(); }};
};

}  // namespace staff
