#pragma once
// "Lançamentos no Caixa": single movements of the shop's cash book (table
// LancCaixa), each with a six-digit code, its authoriser, history code,
// amount, processing date and remark; shown again by code, altered, deleted
// and previewed as a receipt. The code of a new entry is fixed only when it
// is saved: the last stored code plus one. A stored entry is altered or
// deleted only as it was shown, and an alteration writes only the boxes the
// clerk changed.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/CodeOverShown.h"
#include "core/PassingClick.h"
#include "core/ProposedCode.h"
#include "core/ShownState.h"
#include "platform/ui/Button3D.h"
#include "platform/ui/Form.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Label.h"
#include "platform/ui/MaskEdBox.h"
#include "platform/ui/TextBox.h"

namespace finance {

class FrmLancCaixa : public ui::Form {
public:
    FrmLancCaixa();

    ui::Frame Frame1{this, "Frame1"};
    ui::Label Label1{&Frame1, "Label1"};
    ui::TextBox TxtControle{&Frame1, "TxtControle"};
    ui::Label Label2{&Frame1, "Label2"};
    ui::TextBox TxtAutoriza{&Frame1, "TxtAutoriza"};
    ui::Button3D CmdPesquisa7{&Frame1, "CmdPesquisa7"};
    ui::Label LblDescAutoriza{&Frame1, "LblDescAutoriza"};
    ui::Label Label3{&Frame1, "Label3"};
    ui::TextBox TxtHistorico{&Frame1, "TxtHistorico"};
    ui::Button3D CmdPesquisa11{&Frame1, "CmdPesquisa11"};
    ui::Label LblDescHistorico{&Frame1, "LblDescHistorico"};
    ui::Label Label4{&Frame1, "Label4"};
    ui::TextBox TxtValor{&Frame1, "TxtValor"};
    ui::Label Label5{&Frame1, "Label5"};
    ui::MaskEdBox TxtData{&Frame1, "TxtData"};
    ui::Label Label6{&Frame1, "Label6"};
    ui::TextBox TxtObservacao{&Frame1, "TxtObservacao"};
    ui::Button3D CmdGravar{this, "CmdGravar"};
    ui::Button3D CmdAlterar{this, "CmdAlterar"};
    ui::Button3D CmdExcluir{this, "CmdExcluir"};
    ui::Button3D CmdImprimir{this, "CmdImprimir"};
    ui::Button3D CmdLimpar{this, "CmdLimpar"};
    ui::Button3D CmdFechar{this, "CmdFechar"};
    ui::Label Mensagem{this, "Mensagem"};
    ui::Button3D CmdPergunta{this, "CmdPergunta"};

    // The proposed code of the next entry.
    long NextEntryCode = 0;

    void BuscaCodigo();
    void MostraDados(const std::string& code);
    // True when the entry on screen was stored; refused, or its failed write
    // not retried, it stays on screen as typed.
    bool GravaDados();
    void LimpaCampos();
    void LimpaCamposFoco();

private:
    void setButtons(int gravar, int alterar, int excluir, int imprimir, int limpar);
    // Puts NextEntryCode in the code box as the window's proposal.
    void proposeCode();
    // False when the entry shown was deleted elsewhere (said, the screen
    // cleared).
    bool codeEntered();
    // The authoriser (false) or history (true) box.
    void wireCode(bool history);
    bool describe(bool history);
    void openList(bool history, bool fromButton);
    bool checkFields();
    void leaveDate();
    void save();
    void handToBank();
    void alter();
    void remove();
    void receipt();
    // An entry the last closing counted is refused: the stored cash balance
    // already holds it. One stored after its day's closing is not counted
    // yet, and stays open to change until the next closing.
    bool closedEntry(const std::string& code);
    // Runs a handler; a database failure is reported instead of escaping.
    template <class F>
    void safely(F&& f);

    // The entry row as MostraDados showed it, and the texts of its boxes: an
    // alteration or a deletion refuses a row changed since, and an alteration
    // writes only the boxes the clerk changed.
    bool shownStill(const std::string& code);
    // The boxes' texts now, under the keys MostraDados kept them by.
    std::vector<std::pair<std::string, std::string>> screenTexts() const;
    // The code of the entry shown; empty when none is.
    std::string shownCode() const;
    // An entry is shown and another workstation has deleted it since.
    bool shownGone() const;
    // The box's check as it is left or Enter is pressed there: a code
    // registered, or the one the entry shown holds though its row was
    // deleted since, stands; any other is refused and the box gives back
    // what it showed as it was entered.
    bool settleCode(bool history, const std::function<bool()>& refuse);
    core::PassingClick authoriserPass_{TxtAutoriza, {}, {}, {&LblDescAutoriza}};
    core::PassingClick historyPass_{TxtHistorico, {}, {}, {&LblDescHistorico}};
    core::ProposedCode proposed_;
    core::ShownState shown_;
    // The code box passed through over the shown entry the clerk typed over.
    core::CodeOverShown keptThroughCode_{
        [this] { return !shownCode().empty() && core::TypedOver(shown_, screenTexts()); },
        [this] { return TxtControle.text() == shownCode(); }, [this] { return shownGone(); }};
};

}  // namespace finance
