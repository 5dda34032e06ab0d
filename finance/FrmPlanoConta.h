#pragma once
// The chart-of-accounts register: adds, alters and deletes accounts of the
// tree (see ChartOfAccounts); the level and the ledger code are derived, never
// typed. Hands the code of every account it saves back in
// SelectedBudgetAccountCode.
#include <string>
#include <utility>
#include <vector>

#include "core/CodeOverShown.h"
#include "core/ProposedCode.h"
#include "core/ShownState.h"
#include "platform/ui/Button3D.h"
#include "platform/ui/Form.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Label.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/TextBox.h"

namespace finance {

class FrmPlanoConta : public ui::Form {
public:
    FrmPlanoConta();
    ui::Label Label1{this, "Label1"};
    ui::TextBox TxtCodigo{this, "TxtCodigo"};
    ui::Button3D CmdCodigo{this, "CmdCodigo"};
    ui::Label Label2{this, "Label2"};
    ui::TextBox TxtDescricao{this, "TxtDescricao"};
    ui::Label Label3{this, "Label3"};
    ui::TextBox TxtPai{this, "TxtPai"};
    ui::Button3D CmdPai{this, "CmdPai"};
    ui::Label LblDescPai{this, "LblDescPai"};
    ui::Label Label4{this, "Label4"};
    ui::Frame GrpTipo{this, "GrpTipo"};
    ui::OptionButton OptCredito{&GrpTipo, "OptCredito"};
    ui::OptionButton OptDebito{&GrpTipo, "OptDebito"};
    ui::Label LblContabil{this, "LblContabil"};
    ui::Label Mensagem{this, "Mensagem"};
    ui::Button3D CmdGravar{this, "CmdGravar"};
    ui::Button3D CmdAlterar{this, "CmdAlterar"};
    ui::Button3D CmdExcluir{this, "CmdExcluir"};
    ui::Button3D CmdLimpar{this, "CmdLimpar"};
    ui::Button3D CmdFechar{this, "CmdFechar"};

    void ClearAccount();
    void ClearAccountAndFocus();
    // An account is shown and another workstation has deleted it since.
    bool shownGone() const;
    // Shows the stored account of that code; false when it is not stored.
    bool ShowAccount(const std::string& code);
    // Saves the account on the screen (Grava: as a new one); true when saved.
    bool SaveAccount(bool asNew);

    // The parent the shown account had when it was loaded.
    const std::string& earlierParent() const { return earlierParent_; }

private:
    void codeLostFocus();
    void parentLostFocus();
    void saveClicked(bool asNew);
    void deleteClicked();
    // Opens the lookup list and answers the code chosen ("" for none); the
    // hand-over variable is emptied before and after.
    static std::string pickAccount();
    // The code list over the account shown: another account chosen is shown.
    void listAccounts();
    std::string accountDescription(const std::string& code) const;
    void typeEnter(int& keyAscii);
    std::string earlierParent_;
    // The shown account as stored and as its boxes showed it: Altera writes
    // only what the clerk changed since.
    std::string shownCode_;
    core::ShownState shown_;
    // The boxes' texts now, under the keys the shown account kept them by.
    std::vector<std::pair<std::string, std::string>> screenTexts() const;
    // The code box passed through over the shown account the clerk typed
    // over.
    core::CodeOverShown keptThroughCode_{
        [this] { return !shownCode_.empty() && core::TypedOver(shown_, screenTexts()); },
        [this] { return TxtCodigo.text() == shownCode_; }, [this] { return shownGone(); }};
    core::ProposedCode proposed_;
    // The last save was refused for a parent deleted meanwhile.
    bool parentRefused_ = false;
    // The last save failed in the database (said already).
    bool failed_ = false;
};

}  // namespace finance
