#pragma once
// The cheque screen: issues a cheque on one of the shop's bank accounts,
// posts it to the account (finance/ChequeIssue.h), prints it
// (finance/ChequePrint.h) and closes. A stored cheque can be called up by its
// number and printed again. Opened by the payables window for a payment just
// committed, it comes filled with that payment and writes the cheque row only.
#include <string>

#include "core/BankAccountChain.h"
#include "core/RegisterOffer.h"
#include "core/ShownState.h"
#include "finance/AccountSelection.h"
#include "finance/ChequeIssue.h"
#include "platform/runtime/Currency.h"
#include "platform/runtime/Date.h"
#include "platform/ui/Button3D.h"
#include "platform/ui/Form.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/MaskEdBox.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/TextBox.h"

namespace finance {

// The due date as the box leaves it: completed by the shop's one date rule
// (core::CompleteTwoDigitYear, `today`'s year); a text that rule cannot complete
// is unchanged.
std::string CompleteChequeDueDate(const std::string& typed, const rt::Date& today);

inline constexpr const char* PastDueDateText =
    "ATENÇÃO!!! Não é permitido data de pagamento de Títulos menos que a data de hoje. VERIFIQUE!!!";

class FrmImpChequeA : public ui::Form {
public:
    FrmImpChequeA();

    ui::Label LblBanco{this, "LblBanco"};
    ui::TextBox TxtBanco{this, "TxtBanco"};
    ui::Button3D CmdBanco{this, "CmdBanco"};
    ui::Label LblDescBanco{this, "LblDescBanco"};
    ui::Label LblAgencia{this, "LblAgencia"};
    ui::TextBox TxtAgencia{this, "TxtAgencia"};
    ui::Button3D CmdAgencia{this, "CmdAgencia"};
    ui::Label LblDescAgencia{this, "LblDescAgencia"};
    ui::Label LblConta{this, "LblConta"};
    ui::TextBox TxtConta{this, "TxtConta"};
    ui::Button3D CmdConta{this, "CmdConta"};
    ui::Label LblDescConta{this, "LblDescConta"};
    ui::Button3D CmdPesquisaContaC{this, "CmdPesquisaContaC"};
    ui::Label LblCheque{this, "LblCheque"};
    ui::TextBox TxtCheque{this, "TxtCheque"};
    ui::Button3D CmdCheque{this, "CmdCheque"};
    ui::Label LblMov1{this, "LblMov1"};
    ui::MaskEdBox TxtData{this, "TxtData"};
    ui::Button3D CmdCalendario1{this, "CmdCalendario1"};
    ui::Label LblProc{this, "LblProc"};
    ui::Label LblProcessamento{this, "LblProcessamento"};
    ui::Label LblValor{this, "LblValor"};
    ui::TextBox TxtValor{this, "TxtValor"};
    ui::Label LblEmpresa{this, "LblEmpresa"};
    ui::TextBox TxtEmpresa{this, "TxtEmpresa"};
    ui::Button3D CmdEmpresa{this, "CmdEmpresa"};
    ui::Label LblDescEmpresa{this, "LblDescEmpresa"};
    ui::Label LblGrupo{this, "LblGrupo"};
    ui::TextBox TxTGrupo{this, "TxTGrupo"};
    ui::Button3D CmdGrupo{this, "CmdGrupo"};
    ui::Label LblDescGrupo{this, "LblDescGrupo"};
    ui::Label LblAutoriza{this, "LblAutoriza"};
    ui::TextBox TxtAutoriza{this, "TxtAutoriza"};
    ui::Button3D CmdAutoriza{this, "CmdAutoriza"};
    ui::Label LblDescAutoriza{this, "LblDescAutoriza"};
    ui::Label LblNominal{this, "LblNominal"};
    ui::TextBox TxtNominal{this, "TxtNominal"};
    ui::Label LblObservacao{this, "LblObservacao"};
    ui::TextBox TxtObservacao{this, "TxtObservacao"};
    ui::Label LblBaixar{this, "LblBaixar"};
    ui::OptionButton OptSim{this, "OptSim"};
    ui::OptionButton OptNao{this, "OptNao"};

    ui::Label Label44{this, "Label44"};
    ui::TextBox TxtCp{this, "TxtCp"};
    ui::Button3D CmdPesquisaCP{this, "CmdPesquisaCP"};
    ui::ListBox LstDados{this, "LstDados"};

    ui::Button3D CmdGravar{this, "CmdGravar"};
    ui::Button3D CmdExcluir{this, "CmdExcluir"};
    ui::Button3D CmdImprimir{this, "CmdImprimir"};
    ui::Button3D CmdLimpar{this, "CmdLimpar"};
    ui::Button3D CmdFechar{this, "CmdFechar"};
    ui::Button3D CmdPergunta{this, "CmdPergunta"};
    ui::Label Mensagem{this, "Mensagem"};


    // Form-level values read by the print run and the posting.
    std::string BankName;
    std::string BranchCity;
    std::string BudgetAccountType;
    // The payables listed for the cheque to pay, and their open total.
    int SelectedPayableCount = 0;
    rt::Currency SelectionTotal;
    // Each payable as the list shows it, with the open amount the cheque was
    // made out for.
    std::vector<ListedPayable> ListedPayables;
    // Set by a caller that fills bank, branch and account itself: the next
    // time the bank box is entered, the flag drops and the due date takes
    // the focus instead.
    bool ParaExterno = false;

    void ClearChequeFields();
    // Empties and opens the boxes of the cheque shown (all but its number),
    // as for a new cheque; the payables picked stay.
    void ClearShownCheque();
    void ClearScreen();
    void ChecaGrupo();
    // The selection: this workstation's picked payables listed with their
    // supplier and open amount, the value and the boxes filled from them.
    void ListaDados();
    // False when the picks could not be dropped, which it has said.
    bool LimpaSelecao();
    void FillPayeeFromSupplier(const std::string& supplier);
    // Adds a payable to the selection; `typed` says each refusal aloud.
    void AddPayable(const std::string& controle, bool typed);
    // Seeks the typed cheque number: shows a stored cheque, or opens the
    // new cheque's boxes.
    void SeekCheque();
    // Picks a stored cheque of the account in the issued-cheque lookup.
    void PickStoredCheque();
    // The cheque as the boxes hold it.
    IssuedCheque ChequeOnScreen() const;
    bool ChequeIsValid();
    void Save();
    void Delete();
    void Print();

private:
    // The company, budget-account and authoriser boxes: a code padded to its
    // width and sought with `sql` (its description), picked in `list`
    // through `handOver`, refused with `leaveRefusal` (style 16) when left
    // unregistered, with a beep before its refusals and question when
    // `beeps`; `offer` and `registerWindow` let Enter register it.
    struct CodedBox {
        ui::TextBox* box;
        ui::Label* label;
        int width;
        const char* sql;
        const char* list;
        std::string* handOver;
        const char* leaveRefusal;
        bool beeps;
        const char* offer;
        const char* registerWindow;
    };
    void layout();
    void wireBoxes();
    void wireCodedBoxes();
    void codedEnter(const CodedBox& c);
    void codedLeft(const CodedBox& c);
    // The box's list; a code picked shows and the focus moves on. False
    // when nothing registered was picked.
    bool pickCode(const CodedBox& c);
    void showCode(const CodedBox& c, const core::RegisteredCode& found);
    void moveOnFrom(const CodedBox& c);
    void fillFromPayment();
    void showStoredCheque(const rt::Value& vencimento, const rt::Value& processamento, const rt::Value& valor,
                          const std::string& empresa, const std::string& descEmpresa, const std::string& grupo,
                          const std::string& descGrupo, const std::string& autoriza, const std::string& descAutoriza,
                          const std::string& nominal, const std::string& observacao);
    void enableChequeBoxes(bool enabled);
    void refreshBranchCity();
    void showSelection(bool visible);
    AccountSelection selection() const;
    void dueDateLeft();
    bool noAmount() const;
    bool inPayablesMode_ = false;
    bool dueDateEntered_ = false;
    core::BankAccountChain chain_;
    // The stored cheque shown, under its key: a deletion refuses it once
    // another workstation has changed or deleted it.
    core::ShownState shownCheque_;
    ChequeKey shownChequeKey_;
};

}  // namespace finance
