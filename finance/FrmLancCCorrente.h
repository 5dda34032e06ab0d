#pragma once
// "Lançamentos em Conta Corrente": credits and debits on the shop's bank
// accounts (table LancContaCorrente), each named by bank, branch, account,
// history code and document number. Posting, altering and deleting an entry
// move the account's book balance and its credit or debit total; reconciling
// it with the bank's statement, and reversing that, move the reconciled
// balance. Each of these is one transaction in which the entry, its history
// type and the account are read again, so the balances always equal the sum
// of the entries stored. An entry is altered or deleted only as it was shown:
// one another workstation changed since is refused, and an alteration writes
// only the boxes the clerk changed.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/BankAccountChain.h"
#include "core/PassingClick.h"
#include "core/ShownState.h"
#include "platform/runtime/Currency.h"
#include "platform/ui/Button3D.h"
#include "platform/ui/Form.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Label.h"
#include "platform/ui/MaskEdBox.h"
#include "platform/ui/TextBox.h"

namespace finance {

// Values another window hands to the bank-entry window before opening it: the
// cash book's transfers to the bank. They are placed once, when the window
// first reaches the new-entry state (the account box empties the entry when
// it is entered, so they cannot be placed before).
struct BankEntryHandOff {
    std::string date;     // dd/mm/yyyy, or empty
    std::string amount;   // "1.234,56"
    std::string remark;
};
extern std::optional<BankEntryHandOff> PendingBankEntry;

class FrmLancCCorrente : public ui::Form {
public:
    FrmLancCCorrente();

    ui::Frame Frame1{this, "Frame1"};
    ui::Label Label1{&Frame1, "Label1"};
    ui::TextBox TxtBanco{&Frame1, "TxtBanco"};
    ui::Button3D CmdPesquisa3{&Frame1, "CmdPesquisa3"};
    ui::Label LblDescBanco{&Frame1, "LblDescBanco"};
    ui::Label Label2{&Frame1, "Label2"};
    ui::TextBox TxtAgencia{&Frame1, "TxtAgencia"};
    ui::Button3D CmdPesquisa4{&Frame1, "CmdPesquisa4"};
    ui::Label LblDescAgencia{&Frame1, "LblDescAgencia"};
    ui::Label Label3{&Frame1, "Label3"};
    ui::TextBox TxtConta{&Frame1, "TxtConta"};
    ui::Button3D CmdPesquisa5{&Frame1, "CmdPesquisa5"};
    ui::Button3D CmdPesquisaContaC{&Frame1, "CmdPesquisaContaC"};
    ui::Label LblDescConta{&Frame1, "LblDescConta"};
    ui::Label Label4{&Frame1, "Label4"};
    ui::TextBox TxtHistorico{&Frame1, "TxtHistorico"};
    ui::Button3D CmdHistorico{&Frame1, "CmdHistorico"};
    ui::Label LblDescHistorico{&Frame1, "LblDescHistorico"};
    ui::Label Label5{&Frame1, "Label5"};
    ui::TextBox TxtDocumento{&Frame1, "TxtDocumento"};
    ui::Button3D CmdDocumento{&Frame1, "CmdDocumento"};
    ui::Button3D PesquisaDocGeral{&Frame1, "PesquisaDocGeral"};
    ui::Button3D CmdGeraCodigo{&Frame1, "CmdGeraCodigo"};
    ui::Label Label6{&Frame1, "Label6"};
    ui::Label Label12{&Frame1, "Label12"};
    ui::MaskEdBox TxtData{&Frame1, "TxtData"};
    ui::Button3D CmdCalendario1{&Frame1, "CmdCalendario1"};
    ui::Label Label7{&Frame1, "Label7"};
    ui::Label LblProcessamento{&Frame1, "LblProcessamento"};
    ui::Label Label8{&Frame1, "Label8"};
    ui::TextBox TxtValor{&Frame1, "TxtValor"};
    ui::Label Label9{&Frame1, "Label9"};
    ui::TextBox TxtEmpresa{&Frame1, "TxtEmpresa"};
    ui::Button3D CmdEmpresa{&Frame1, "CmdEmpresa"};
    ui::Label LblDescEmpresa{&Frame1, "LblDescEmpresa"};
    ui::Label Label10{&Frame1, "Label10"};
    ui::TextBox TxTGrupo{&Frame1, "TxTGrupo"};
    ui::Button3D CmdGrupo{&Frame1, "CmdGrupo"};
    ui::Label LblDescGrupo{&Frame1, "LblDescGrupo"};
    ui::Label Label11{&Frame1, "Label11"};
    ui::TextBox TxtObservacao{&Frame1, "TxtObservacao"};
    ui::Label Label15{&Frame1, "Label15"};
    ui::Label LblDescConciliado{&Frame1, "LblDescConciliado"};
    ui::Label Label14{&Frame1, "Label14"};
    ui::Label LblDataConciliado{&Frame1, "LblDataConciliado"};
    ui::Label Label13{&Frame1, "Label13"};
    ui::Label LblSaldoAtual{&Frame1, "LblSaldoAtual"};
    ui::Label Label16{&Frame1, "Label16"};
    ui::Label LblSaldoCAtual{&Frame1, "LblSaldoCAtual"};
    ui::Button3D CmdGravar{this, "CmdGravar"};
    ui::Button3D CmdConciliar{this, "CmdConciliar"};
    ui::Button3D CmdExtorna{this, "CmdExtorna"};
    ui::Button3D CmdAlterar{this, "CmdAlterar"};
    ui::Button3D CmdExcluir{this, "CmdExcluir"};
    ui::Button3D CmdLimpar{this, "CmdLimpar"};
    ui::Button3D CmdFechar{this, "CmdFechar"};
    ui::Label Mensagem{this, "Mensagem"};
    ui::Button3D CmdPergunta{this, "CmdPergunta"};

    // The stored amount of the unreconciled entry shown.
    rt::Currency ShownEntryValue;
    // The type of the budget account accepted in TxTGrupo.
    std::string BudgetAccountType;

    void LimpaCampos();
    void HabilitaCampos();
    void DesabilitaCampos();
    // Seeks the five key boxes and shows the entry, or enters the new-entry state.
    void ChecaNumero();

private:
    // Where a display was asked from: the document number's generation, the
    // document box, the document lookup or the general document lookup.
    enum class ShownFrom { Generation, DocumentBox, DocumentLookup, GeneralLookup };

    void layout();
    void wireAccount();
    void wireHistory();
    void wireCompany();
    void wireBudgetAccount();
    void wireDocument();
    void wireDateValueRemark();
    void wireButtons();

    // --- Account ---
    void resetEntryFields();
    void showAccountBalances();
    void showBalance(ui::Label& label, rt::Currency amount);
    void pickBankAccount();

    // --- Codes ---
    bool seekHistory();
    bool seekCompany();
    bool seekBudgetAccount(bool takeType);
    void clearAfterHistory(bool keepCompany);
    void historyEnter();
    void historyLookup(bool fromButton);
    void companyEnter(bool fromButton);
    void budgetEnter();
    void budgetButton();
    // A code box of the entry (history, company, budget account) left with a
    // code in it: the code is padded to `width` and sought; found, the screen
    // may be cleared; the code the entry shown holds in `column` stands though
    // its register row was deleted since; any other is said (`missing`) and
    // the box gives back what it and `description` showed as it was entered.
    void wireCodeLeave(ui::TextBox& box, ui::Label& description, int width, const char* column,
                       std::function<bool()> seek, const char* missing);
    // The box shows the code the entry shown holds in `column`.
    bool holdsShownCode(const ui::TextBox& box, const char* column) const;
    // Each code box's check as it is left or Enter is pressed there.
    std::map<const ui::TextBox*, std::unique_ptr<core::PassingClick>> codePasses_;
    core::PassingClick& codePass(const ui::TextBox& box) { return *codePasses_.at(&box); }

    // --- Document and display ---
    bool showStored(ShownFrom from);
    // Reads the entry the boxes name and shows it (nothing kept when none).
    void readAndShow();
    db::Params namedEntry() const;
    // The entry the boxes name is the one on screen.
    bool showsNamedEntry() const;
    void enterNewEntryState();
    void clearEntryFields();
    void documentLookup(bool fromBox);
    void generalDocumentLookup();
    void generateNumber();
    bool documentGate();
    bool amountGate();

    // --- Date ---
    void dateEnter();
    bool leaveDate();

    // --- Operations ---
    bool checkFields();
    void save();
    void alter();
    void remove();
    void reconcile();
    void reverse();
    void clearAfterOperation();
    // The key boxes still hold the entry shown (and ShownEntryValue is its amount).
    bool showsStoredKey() const;
    // Why the boxes no longer name the entry shown, in the clerk's words: no
    // entry shown, or the key boxes typed over since (named).
    std::string keyTypedOverText() const;
    // The entry row as shown, read again inside an alteration's or a
    // deletion's transaction: the refusal when it is gone or differs.
    void requireAsShown() const;
    void ask(const std::string& question);
    void setStateButtons(int gravar, int alterar, int excluir, int limpar);

    // Runs a handler; a database failure is reported instead of escaping.
    void safely(const std::function<void()>& f);

    // The key of the entry shown, which the reversal works on.
    struct EntryKey {
        std::string bank, branch, account, history, document;
    };
    // What the window shows: every box and label, the commands offered and
    // the entry kept as shown. A lookup empties the entry from its own box
    // onwards (the account's boxes start a new entry); a list closed with
    // nothing chosen, or a read that failed, gives all of it back, so what
    // the clerk typed over the entry stays for Alterar.
    struct Screen {
        std::vector<std::string> texts;
        std::vector<std::string> captions;
        std::vector<ui::Color> colors;
        std::vector<bool> enabled;
        std::vector<bool> visible;
        rt::Currency shownValue;
        std::string budgetType;
        std::optional<EntryKey> key;
        core::ShownState shown;
    };
    Screen screen() const;
    void giveBack(const Screen& before);
    // Runs a lookup that fills `filled` when the clerk chooses.
    void throughList(const ui::TextBox& filled, const std::function<void()>& lookup);

    core::BankAccountChain chain_;
    std::optional<EntryKey> shownKey_;
    // The entry row as it was shown, and the texts its boxes showed.
    core::ShownState shown_;
    std::optional<BankEntryHandOff> handOff_;
};

}  // namespace finance
