#pragma once
// The bank, branch and account boxes that several screens share (the company
// register, the bank entries, the cheque screen, the employee register, the
// payables payment): three boxes in a chain, each sought together with the
// boxes above it (Banco by code, Agencia by bank and branch, ContaCorrente by
// bank, branch and account), each with a description label and a lookup
// button. The chain wires the boxes' handlers; the screen says by hooks what
// differs:
//
// - A box takes the focus only below a filled box (and after the screen's own
//   gate); emptying a box empties the boxes below it and runs the screen's
//   clearing hook; a bank code is digits only, written back as "000"; branch
//   and account are sought exactly as typed.
// - Enter in an empty box opens its lookup list (PesquisaBanco,
//   PesquisaAgencia, PesquisaConta) with the boxes above as filters; Enter on
//   a code seeks it and, when it is not registered, offers the register
//   window (FrmBanco, FrmAgencia, FrmContaCorrente). The register hands back
//   what it saved, which the box takes at once, unless the register's help
//   has taken the context word from HelpTopic meanwhile.
// - Leaving a box with a code that is not registered empties it, with the
//   screen's refusal message when it has one; on a screen whose boxes hold
//   the record's data (`givesBackPassingClick`) the box and those below it
//   show again what they showed as it was entered, and a lookup button's
//   list closed with nothing chosen gives back what the button emptied.
//
// The lists and registers are opened by name, so the chain depends on no
// subsystem.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/PassingClick.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextBox.h"

namespace core {

struct BankChainSpec {
    ui::TextBox* bank = nullptr;
    ui::Label* bankLabel = nullptr;
    ui::CommandButton* bankButton = nullptr;
    ui::TextBox* branch = nullptr;
    ui::Label* branchLabel = nullptr;
    ui::CommandButton* branchButton = nullptr;
    // A screen whose account is free text (no seek) leaves these null.
    ui::TextBox* account = nullptr;
    ui::Label* accountLabel = nullptr;
    ui::CommandButton* accountButton = nullptr;
    // Without an account box: where a branch confirmed with Enter or a
    // lookup sends the focus (the free-text account box of the screen).
    ui::Control* afterBranch = nullptr;
    // Enabled by a bank found with Enter, a lookup or a take-over.
    ui::CommandButton* clearButton = nullptr;
    // Also enabled when the bank box is left with a registered bank.
    bool clearOnLeave = true;
    // The three boxes hold data of the record shown (a company's or an
    // employee's account), not the key of what the screen shows: a box left
    // as a mouse click emptied it gets back what it, the boxes below it and
    // `givenBackWith` (what the emptying hooks empty) held (PassingClick);
    // those below show what they held until a key goes into the box.
    bool givesBackPassingClick = false;
    std::vector<ui::TextBox*> givenBackWith;
    // What the record on screen holds in each box. A code it holds that is
    // no longer registered (deleted since through its own register) stands
    // as it is, like a registered one, while the boxes above it hold what
    // the record holds too: the record can still be altered and the window
    // left, and nothing the clerk did not touch is emptied.
    std::function<std::string()> heldBank;
    std::function<std::string()> heldBranch;
    std::function<std::string()> heldAccount;

    // The hints of the three boxes.
    std::string bankHint = "Digite aqui o banco ou Pressione <Enter> p/ consultar.";
    std::string branchHint = "Digite aqui a agência ou Pressione <Enter> p/ consultar.";
    std::string accountHint = "Digite aqui o nº da conta corrente ou Pressione <Enter> p/ consultar.";
    // Offers to register a missing code.
    std::string bankQuestion = "Atenção!!! Este banco não está cadastro. Deseja cadastrar?";
    std::string branchQuestion = "Atenção!!! Esta agência não está cadastra. Deseja cadastrar?";
    std::string accountQuestion = "Atenção!!! Esta conta não está cadastra. Deseja cadastrar?";
    // Said (style 16, beep) when a box is left with a code that is not
    // registered, and the focus goes back to it; empty: the bank or branch box
    // is emptied without a word, the account box too but it keeps the focus.
    std::string bankRefusal;
    std::string branchRefusal;
    std::string accountRefusal;
    // Confirmed codes (Enter or leaving) are also left in SelectedBankCode,
    // SelectedBranchNumber and SelectedAccountNumber. Without it only an
    // account confirmed with Enter is.
    bool handOverConfirmed = false;

    // Asks MessageText with Yes and No and leaves the answer in MessageAnswer;
    // by default style 36 with a beep.
    std::function<void()> ask;
    // Runs before any box or button of the chain acts; false when it has sent
    // the focus elsewhere (a name that must be typed first).
    std::function<bool()> gate;
    // What the screen clears beyond the chain when the bank or branch box
    // becomes empty (or its list is opened from the empty box).
    std::function<void()> bankEmptied;
    std::function<void()> branchEmptied;
    // Run when a box keeps the focus it was given, after the colours.
    std::function<void()> bankEntered;
    std::function<void()> branchEntered;
    std::function<void()> accountEntered;
    // An account found; `moveOn` is false only when the box was left with
    // Tab or the mouse. The chain has already written the holder's label.
    std::function<void(bool moveOn)> accountConfirmed;
    // A bank list closed without a choice; by default the focus stays in the
    // bank box.
    std::function<void(bool fromButton)> bankLookupGaveNothing;
    // Runs a lookup button's work, which fills `filled` when the clerk
    // chooses. A screen whose emptying hooks clear more than the chain (an
    // entry keyed by the account) keeps its screen around it and gives it
    // back when nothing was chosen; by default the work just runs.
    std::function<void(const ui::TextBox& filled, const std::function<void()>& lookup)> aroundLookup;
};

class BankAccountChain {
public:
    BankAccountChain() = default;
    BankAccountChain(const BankAccountChain&) = delete;
    BankAccountChain& operator=(const BankAccountChain&) = delete;

    // Wires the boxes, buttons and hints.
    void setup(BankChainSpec spec);
    const BankChainSpec& spec() const { return spec_; }

    // Seek the code in the box(es) and write the description label; false
    // when it is not registered (the label is left as it was).
    bool seekBank();
    bool seekBranch();
    bool seekAccount();

    // The handlers, for a screen that must run one of them from elsewhere.
    void bankEnter();
    void branchEnter();
    void accountEnter();
    void bankLeft();
    void branchLeft();
    void accountLeft();
    void bankLookupButton();
    void branchLookupButton();
    void accountLookupButton();

private:
    enum class Link { Bank, Branch, Account };
    void wireBox(Link link);
    ui::TextBox& box(Link link) const;
    ui::Label& label(Link link) const;
    void ask(const std::string& question);
    bool gateOpen() const;
    bool holding(Link link) const;
    bool heldStands(Link link) const;
    void bankFound(bool moveOn);
    void branchFound(bool moveOn);
    void accountFound(bool moveOn);
    void openBankList(bool fromButton);
    void openBranchList();
    void openAccountList(bool fromEnter);
    void offerRegister(Link link);
    void takeOver(Link link);
    void refuse(Link link, const std::string& message);
    void emptyRefused(Link link);
    template <class F>
    void throughList(Link link, F&& list);
    template <class F>
    void guarded(F&& f);

    BankChainSpec spec_;
    // By link, when the chain is declared to give back a passing click.
    std::unique_ptr<PassingClick> passing_[3];
};

}  // namespace core
