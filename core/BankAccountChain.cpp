/*
 * Drives a bank, branch and optional account box as one chain, in which each code has meaning only
 * under the codes above it. Enter or leaving a box seeks its code in the database; a hit fills the
 * label and may move the focus on, a miss is refused or, on Enter, leads to an offer to register
 * the code. An empty box on Enter, or a lookup button, opens a list window. Windows and chain
 * exchange codes through the shared Selected variables, and HelpTopic tells which link is waiting
 * for a register's result. An optional PassingClick per box restores what a mere click emptied.
 */
#include "core/BankAccountChain.h"

#include <optional>

#include "core/DatabaseErrors.h"
#include "core/EntryBoxes.h"
#include "core/Globals.h"
#include "core/WindowRegistry.h"
#include "platform/db/Error.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Text.h"
#include "platform/ui/Input.h"

namespace core {

namespace {

// An empty text passes. The bank's Change handler relies on this: when it empties the box, a
// further Change finds nothing more to correct.
bool digitsOnly(const std::string& text)
{
    for (char c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

std::string bankCode(const std::string& typed)
{
    // Empty stays empty instead of being padded, because callers test the result to see whether
    // anything was typed or chosen.
    return typed.empty() ? typed : rt::PadCode(rt::Value(typed), 3);
}

// The first column of the row the statement finds, "" for a Null; nothing
// when there is no row.
std::optional<std::string> firstField(const std::string& sql, const db::Params& params)
{
    db::Recordset row = AppDatabase.openQuery(sql, params);
    if (row.eof())
        return std::nullopt;
    // A row whose name is Null still counts as found, so a registered code without a name is
    // accepted with an empty label.
    const rt::Value v = row.field(row.fieldNames()[0]);
    return v.isNull() ? std::string() : v.toText();
}

}  // namespace

template <class F>
void BankAccountChain::guarded(F&& f)
{
    // Only database errors are caught and reported. The action stops where it failed, and whatever
    // it had already changed in boxes, labels or shared variables stays that way.
    try {
        f();
    } catch (const db::Error& error) {
        ReportDatabaseFailure(error);
    }
}

// For Link::Account the chain must have an account box; setup wires that link only when there is
// one.
ui::TextBox& BankAccountChain::box(Link link) const
{
    return link == Link::Bank ? *spec_.bank : link == Link::Branch ? *spec_.branch : *spec_.account;
}

ui::Label& BankAccountChain::label(Link link) const
{
    return link == Link::Bank ? *spec_.bankLabel : link == Link::Branch ? *spec_.branchLabel : *spec_.accountLabel;
}

void BankAccountChain::setup(BankChainSpec spec)
{
    // Kept first, as everything below reads spec_. The handlers capture this, so the chain must
    // stay at its address for as long as the controls can raise events. Bank, branch, their labels
    // and their buttons are required; an account box requires its label and button too.
    spec_ = std::move(spec);
    spec_.bank->setHint(spec_.bankHint);
    spec_.branch->setHint(spec_.branchHint);
    spec_.bankButton->setHint("Abre uma janela de consulta de bancos cadastrados.");
    spec_.branchButton->setHint("Abre uma janela de consulta de agências cadastradas.");
    if (spec_.account) {
        spec_.account->setHint(spec_.accountHint);
        spec_.accountButton->setHint("Abre uma janela de consulta de contas correntes cadastradas.");
    }

    // Emptying a link empties the links below it; a bank code is digits only.
    spec_.bank->Change = [this] {
        ui::TextBox& bank = *spec_.bank;
        if (bank.text().empty()) {
            spec_.bankLabel->setCaption("");
            spec_.branch->setText("");
            spec_.branchLabel->setCaption("");
            if (spec_.account) {
                spec_.account->setText("");
                spec_.accountLabel->setCaption("");
            }
            if (spec_.bankEmptied)
                spec_.bankEmptied();
        }
        // One wrong character empties the whole box, not just that character: "12a" becomes "".
        if (!digitsOnly(bank.text()))
            bank.setText("");
    };
    spec_.branch->Change = [this] {
        if (!spec_.branch->text().empty())
            return;
        spec_.branchLabel->setCaption("");
        if (spec_.account) {
            spec_.account->setText("");
            spec_.accountLabel->setCaption("");
        }
        if (spec_.branchEmptied)
            spec_.branchEmptied();
    };
    if (spec_.account)
        spec_.account->Change = [this] {
            if (spec_.account->text().empty())
                spec_.accountLabel->setCaption("");
        };

    wireBox(Link::Bank);
    wireBox(Link::Branch);
    if (spec_.account)
        wireBox(Link::Account);

    spec_.bankButton->Click = [this] {
        if (gateOpen())
            guarded([this] { bankLookupButton(); });
    };
    spec_.branchButton->Click = [this] {
        if (!gateOpen())
            return;
        // Branches are listed for one bank, so without a bank the button sends the clerk to the
        // bank box instead.
        if (spec_.bank->text().empty()) {
            spec_.bank->setFocus();
            return;
        }
        guarded([this] { branchLookupButton(); });
    };
    if (spec_.accountButton)
        spec_.accountButton->Click = [this] {
            if (!gateOpen())
                return;
            if (spec_.branch->text().empty()) {
                spec_.branch->setFocus();
                return;
            }
            guarded([this] { accountLookupButton(); });
        };
}

// A box emptied by a click passing through it, whose boxes below still show
// what they held: its list, opened by Enter, empties nothing more until a
// choice is made (the choice moves the focus on, and the box's leaving then
// empties them as the click's rule says).
bool BankAccountChain::holding(Link link) const
{
    // The slot is null unless the spec asks for passing clicks, and an ordinary chain therefore
    // never holds.
    const PassingClick* passing = passing_[static_cast<int>(link)].get();
    return passing && passing->holding();
}

// The box, and every box above it, holds what the record on screen holds.
bool BankAccountChain::heldStands(Link link) const
{
    // An empty box never stands, nor does a link whose held function was not supplied.
    const auto holds = [](const ui::TextBox* box, const std::function<std::string()>& held) {
        return box && held && !box->text().empty() && box->text() == held();
    };
    if (!holds(spec_.bank, spec_.heldBank))
        return false;
    // A branch number counts only under its own bank: if the record holds bank 001 and branch
    // 1234, the same 1234 under bank 002 does not stand. This is what lets a stored code pass on
    // Enter or leaving after its row has gone from the register.
    if (link != Link::Bank && !holds(spec_.branch, spec_.heldBranch))
        return false;
    return link != Link::Account || holds(spec_.account, spec_.heldAccount);
}

bool BankAccountChain::gateOpen() const
{
    // Without a gate the chain is always open. Focus painting and the lookup buttons ask it each
    // time, so its answer may change while the window is open.
    return !spec_.gate || spec_.gate();
}

void BankAccountChain::wireBox(Link link)
{
    ui::TextBox& self = box(link);
    ui::TextBox* above = link == Link::Bank ? nullptr : link == Link::Branch ? spec_.bank : spec_.branch;

    self.GotFocus = [this, link, &self, above] {
        if (!gateOpen())
            return;
        // The focus climbs to the first gap: from the account to an empty branch, whose own
        // GotFocus sends it on to an empty bank.
        if (above && above->text().empty()) {
            above->setFocus();
            return;
        }
        PaintFocused(self);
        if (PassingClick* passing = passing_[static_cast<int>(link)].get())
            passing->entered();
        const auto& entered = link == Link::Bank     ? spec_.bankEntered
                              : link == Link::Branch ? spec_.branchEntered
                                                     : spec_.accountEntered;
        if (entered)
            entered();
        // These words must match the ones offerRegister puts into HelpTopic. A match means that a
        // register was opened for this link and its result has not been taken over yet.
        const char* word = link == Link::Bank ? "banco" : link == Link::Branch ? "agencia" : "conta";
        if (HelpTopic == word)
            guarded([this, link] { takeOver(link); });
    };
    // Each box is given the boxes that depend on it: the bank has branch and account, the branch
    // has the account, the account has none. The extra boxes of givenBackWith go with bank and
    // branch only.
    if (spec_.givesBackPassingClick) {
        std::vector<ui::TextBox*> below;
        std::vector<ui::Label*> labels;
        if (link == Link::Bank) {
            below.push_back(spec_.branch);
            labels.push_back(spec_.branchLabel);
        }
        if (link != Link::Account && spec_.account) {
            below.push_back(spec_.account);
            labels.push_back(spec_.accountLabel);
        }
        if (link != Link::Account)
            below.insert(below.end(), spec_.givenBackWith.begin(), spec_.givenBackWith.end());
        passing_[static_cast<int>(link)] =
            std::make_unique<PassingClick>(self, below, labels, std::vector<ui::Label*>{&label(link)});
    }
    // The handlers below keep this plain pointer while passing_ owns the object, so the slot must
    // be filled before this line and must not be replaced without wiring the box again.
    PassingClick* passing = passing_[static_cast<int>(link)].get();
    // A mouse click in a box starts that link again. The boxes below keep
    // what they show until a key goes in: a click passing through changes
    // nothing on the screen but the box clicked.
    self.Click = [this, link, &self, passing] {
        // Emptying the text sets off the Change handler, which would empty the links below. The
        // calls to clicked() before and hold() after enclose that step, so both the order and the
        // pairing matter.
        if (passing)
            passing->clicked();
        self.setText("");
        label(link).setCaption("");
        if (passing)
            passing->hold();
    };
    self.KeyPress = [this, link, &self, passing](int& keyAscii) {
        // Told of the key before the code below can swallow it by setting it to 0.
        if (passing)
            passing->typed(keyAscii);
        // A leading blank is refused, since a box holding only a blank would no longer count as
        // empty and Enter would seek it instead of opening the list.
        if (keyAscii == ' ' && self.text().empty()) {
            keyAscii = 0;
            return;
        }
        if (keyAscii != ui::Key::Enter)
            return;
        keyAscii = 0;
        guarded([this, link] {
            if (link == Link::Bank)
                bankEnter();
            else if (link == Link::Branch)
                branchEnter();
            else
                accountEnter();
        });
    };
    self.LostFocus = [this, link, &self, passing] {
        // Comes before the check, because it can change what the boxes hold, and the check must
        // judge the text that remains.
        if (passing)
            passing->left();
        PaintNormal(self);
        guarded([this, link] {
            if (link == Link::Bank)
                bankLeft();
            else if (link == Link::Branch)
                branchLeft();
            else
                accountLeft();
        });
    };
}

void BankAccountChain::ask(const std::string& question)
{
    // Set before either path, as spec_.ask receives no argument. Both paths are expected to leave
    // the reply in MessageAnswer, which offerRegister reads next.
    MessageText = question;
    if (spec_.ask) {
        spec_.ask();
        return;
    }
    MessageStyle = 36;
    Beep();
    ShowMessage();
}

// --- Seeks ---------------------------------------------------------------

bool BankAccountChain::seekBank()
{
    // The label changes only on a hit; after a miss it still shows the former name until the
    // caller clears it.
    const auto found = firstField("SELECT abreviacao FROM Banco WHERE codigo = ?", {spec_.bank->text()});
    if (found)
        spec_.bankLabel->setCaption(*found);
    return found.has_value();
}

// Seeks bank and branch together, so a number that exists only under another bank is a miss.
bool BankAccountChain::seekBranch()
{
    const auto found = firstField("SELECT nome FROM Agencia WHERE codigo = ? AND agencia = ?",
                                  {spec_.bank->text(), spec_.branch->text()});
    if (found)
        spec_.branchLabel->setCaption(*found);
    return found.has_value();
}

bool BankAccountChain::seekAccount()
{
    const auto found = firstField("SELECT correntista FROM ContaCorrente WHERE codigo = ? AND agencia = ? AND conta = ?",
                                  {spec_.bank->text(), spec_.branch->text(), spec_.account->text()});
    if (found)
        spec_.accountLabel->setCaption(*found);
    return found.has_value();
}

// --- What a found code does ----------------------------------------------

void BankAccountChain::bankFound(bool moveOn)
{
    // Enter always enables the clear button; merely leaving the box does so only if clearOnLeave
    // is set.
    if (spec_.clearButton && (moveOn || spec_.clearOnLeave))
        spec_.clearButton->setEnabled(true);
    if (spec_.handOverConfirmed)
        SelectedBankCode = spec_.bank->text();
    // Moving the focus comes last, because it sets off this box's LostFocus and the next box's
    // GotFocus, which should find the button and the shared code already set.
    if (moveOn)
        spec_.branch->setFocus();
}

void BankAccountChain::branchFound(bool moveOn)
{
    if (spec_.handOverConfirmed)
        SelectedBranchNumber = spec_.branch->text();
    // A chain without an account box ends here and goes on to afterBranch; with neither, the focus
    // stays where it is.
    if (moveOn && spec_.account)
        spec_.account->setFocus();
    else if (moveOn && spec_.afterBranch)
        spec_.afterBranch->setFocus();
}

void BankAccountChain::accountFound(bool moveOn)
{
    // Unlike bank and branch, an account confirmed by moving on is handed over even without
    // handOverConfirmed.
    if (spec_.handOverConfirmed || moveOn)
        SelectedAccountNumber = spec_.account->text();
    if (spec_.accountConfirmed)
        spec_.accountConfirmed(moveOn);
}

void BankAccountChain::refuse(Link link, const std::string& message)
{
    ui::TextBox& self = box(link);
    if (!message.empty()) {
        Beep();
        ShowMessage(16, message);
    }
    emptyRefused(link);
    // An empty message makes a refusal silent, and the clerk may then go on to another box. The
    // account is the exception: its box takes the focus back in either case.
    if (!message.empty() || link == Link::Account)
        self.setFocus();
}

// A code refused, or not registered when asked: the box of a record shown
// shows again what it and the boxes below it showed as it was entered, so
// that the next save stores nothing the clerk did not choose; elsewhere it
// is emptied.
void BankAccountChain::emptyRefused(Link link)
{
    if (PassingClick* passing = passing_[static_cast<int>(link)].get()) {
        passing->refused();
        // If refused() gave the former text back, its label must stay; only a box that is still
        // empty loses it.
        if (box(link).text().empty())
            label(link).setCaption("");
        return;
    }
    box(link).setText("");
    label(link).setCaption("");
}

// --- Enter -----------------------------------------------------------------

void BankAccountChain::bankEnter()
{
    ui::TextBox& bank = *spec_.bank;
    if (bank.text().empty()) {
        openBankList(false);
        return;
    }
    // Padded before the seek, so that a short entry is compared in the three-character form and
    // also shown that way.
    bank.setText(bankCode(bank.text()));
    // The register is asked first because a hit refreshes the label; the record's own code is only
    // the fallback.
    if (seekBank() || heldStands(Link::Bank)) {
        bankFound(true);
        return;
    }
    offerRegister(Link::Bank);
}

void BankAccountChain::branchEnter()
{
    if (spec_.branch->text().empty()) {
        spec_.branchLabel->setCaption("");
        // Must be empty before the list opens: openBranchList does not clear it and would take an
        // old number for the clerk's choice.
        SelectedBranchNumber.clear();
        if (spec_.branchEmptied && !holding(Link::Branch))
            spec_.branchEmptied();
        openBranchList();
        return;
    }
    if (seekBranch() || heldStands(Link::Branch)) {
        branchFound(true);
        return;
    }
    offerRegister(Link::Branch);
}

void BankAccountChain::accountEnter()
{
    if (spec_.account->text().empty()) {
        openAccountList(true);
        return;
    }
    if (seekAccount() || heldStands(Link::Account)) {
        accountFound(true);
        return;
    }
    offerRegister(Link::Account);
}

void BankAccountChain::offerRegister(Link link)
{
    ask(link == Link::Bank ? spec_.bankQuestion : link == Link::Branch ? spec_.branchQuestion : spec_.accountQuestion);
    ui::TextBox& self = box(link);
    // Any answer but 6 declines the offer, and the code is then handled like a refused one.
    if (MessageAnswer != 6) {
        emptyRefused(link);
        self.setFocus();
        return;
    }
    self.setText("");
    label(link).setCaption("");
    const char* word = "banco";
    const char* window = "FrmBanco";
    // The link's own code is cleared so that only a newly saved one can come back, while the codes
    // above it are passed down for the register to work under.
    if (link == Link::Bank) {
        SelectedBankCode.clear();
    } else if (link == Link::Branch) {
        SelectedBranchNumber.clear();
        SelectedBankCode = spec_.bank->text();
        word = "agencia";
        window = "FrmAgencia";
    } else {
        SelectedAccountNumber.clear();
        SelectedBankCode = spec_.bank->text();
        SelectedBranchNumber = spec_.branch->text();
        word = "conta";
        window = "FrmContaCorrente";
    }
    // The register hands back what it saved. Its help button takes the word
    // away, and with it the take-over.
    HelpTopic = word;
    OpenWindow(window);
    // If the box received the focus as the register closed, its GotFocus has already taken the
    // result over and cleared HelpTopic, so this does not do it twice.
    if (HelpTopic == word)
        takeOver(link);
    // Nothing registered: what the record showed stands.
    if (passing_[static_cast<int>(link)] && self.text().empty() && HelpTopic.empty())
        emptyRefused(link);
}

void BankAccountChain::takeOver(Link link)
{
    // Cleared first, because the focus changes below run GotFocus, which would otherwise start the
    // take-over again.
    HelpTopic.clear();
    ui::TextBox& self = box(link);
    if (link == Link::Bank) {
        self.setText(bankCode(SelectedBankCode));
        // Cleared before bankFound, which may set it anew to hand the confirmed code over.
        SelectedBankCode.clear();
        if (!self.text().empty() && seekBank())
            bankFound(true);
    } else if (link == Link::Branch) {
        SelectedBankCode.clear();
        self.setText(rt::Trim(SelectedBranchNumber));
        SelectedBranchNumber.clear();
        if (!self.text().empty() && seekBranch())
            branchFound(true);
    } else {
        SelectedBankCode.clear();
        SelectedBranchNumber.clear();
        self.setText(rt::Trim(SelectedAccountNumber));
        SelectedAccountNumber.clear();
        if (!self.text().empty() && seekAccount())
            accountFound(true);
    }
    // Nothing came back, so the clerk stays at this link, unless the box is disabled and cannot
    // take the focus.
    if (self.text().empty() && self.enabled())
        self.setFocus();
}

// --- Lookup lists ----------------------------------------------------------

void BankAccountChain::openBankList(bool fromButton)
{
    ui::TextBox& bank = *spec_.bank;
    bank.setText("");
    spec_.bankLabel->setCaption("");
    // Cleared before the list opens, so that an empty value afterwards can only mean that nothing
    // was chosen.
    SelectedBankCode.clear();
    if (spec_.bankEmptied && !holding(Link::Bank))
        spec_.bankEmptied();
    OpenWindow("PesquisaBanco");
    bank.setText(bankCode(SelectedBankCode));
    SelectedBankCode.clear();
    if (bank.text().empty()) {
        // The window may decide for itself what follows an empty choice, and is told whether the
        // button or Enter opened the list.
        if (spec_.bankLookupGaveNothing)
            spec_.bankLookupGaveNothing(fromButton);
        else
            bank.setFocus();
        return;
    }
    if (seekBank())
        bankFound(true);
}

void BankAccountChain::openBranchList()
{
    // The bank code limits the list and is withdrawn once the window returns. The caller must have
    // cleared SelectedBranchNumber beforehand, as branchEnter and branchLookupButton do.
    SelectedBankCode = spec_.bank->text();
    OpenWindow("PesquisaAgencia");
    SelectedBankCode.clear();
    ui::TextBox& branch = *spec_.branch;
    branch.setText(rt::Trim(SelectedBranchNumber));
    if (branch.text().empty()) {
        branch.setFocus();
        return;
    }
    if (seekBranch())
        branchFound(true);
}

void BankAccountChain::openAccountList(bool fromEnter)
{
    ui::TextBox& account = *spec_.account;
    spec_.accountLabel->setCaption("");
    SelectedBankCode = spec_.bank->text();
    SelectedBranchNumber = rt::Trim(spec_.branch->text());
    // Cleared here for both callers, so neither has to do it before opening the list.
    SelectedAccountNumber.clear();
    OpenWindow("PesquisaConta");
    SelectedBankCode.clear();
    SelectedBranchNumber.clear();
    account.setText(rt::Trim(SelectedAccountNumber));
    if (account.text().empty()) {
        account.setFocus();
        return;
    }
    if (seekAccount()) {
        accountFound(true);
    } else if (fromEnter) {
        // Removed by another workstation since the list was filled.
        account.setText("");
        account.setFocus();
    }
}

// A lookup button empties its box (and the boxes below it) for the list; a
// list closed with nothing chosen gives back what they showed (PassingClick).
template <class F>
void BankAccountChain::throughList(Link link, F&& list)
{
    PassingClick* passing = passing_[static_cast<int>(link)].get();
    // Captures the locals by reference, so aroundLookup has to call it before returning and must
    // not keep it. If it never calls it, no list opens.
    const std::function<void()> run = [&] {
        if (passing)
            passing->clicked();
        list();
        if (passing)
            passing->left();
    };
    if (spec_.aroundLookup)
        spec_.aroundLookup(box(link), run);
    else
        run();
}

void BankAccountChain::bankLookupButton()
{
    throughList(Link::Bank, [this] { openBankList(true); });
}

void BankAccountChain::branchLookupButton()
{
    throughList(Link::Branch, [this] {
        // The box itself is not emptied here: openBranchList overwrites it with the choice, or
        // with nothing when there was none.
        spec_.branchLabel->setCaption("");
        SelectedBranchNumber.clear();
        openBranchList();
    });
}

void BankAccountChain::accountLookupButton()
{
    throughList(Link::Account, [this] {
        spec_.account->setText("");
        spec_.accountLabel->setCaption("");
        // The button can be used without the focus entering the box, so the window is told here as
        // it would be on entry.
        if (spec_.accountEntered)
            spec_.accountEntered();
        openAccountList(false);
    });
}

// --- Leaving -----------------------------------------------------------------

void BankAccountChain::bankLeft()
{
    ui::TextBox& bank = *spec_.bank;
    // An empty link may be left freely; only a code that was entered has to be registered or held
    // by the record.
    if (bank.text().empty())
        return;
    bank.setText(bankCode(bank.text()));
    if (seekBank() || heldStands(Link::Bank))
        bankFound(false);
    else
        refuse(Link::Bank, spec_.bankRefusal);
}

void BankAccountChain::branchLeft()
{
    if (spec_.branch->text().empty())
        return;
    // The same rule as for the bank, but the number is sought exactly as typed, without padding.
    if (seekBranch() || heldStands(Link::Branch))
        branchFound(false);
    else
        refuse(Link::Branch, spec_.branchRefusal);
}

void BankAccountChain::accountLeft()
{
    if (spec_.account->text().empty())
        return;
    // With false, accountConfirmed can tell an account merely left from one confirmed by Enter or
    // a list.
    if (seekAccount() || heldStands(Link::Account))
        accountFound(false);
    else
        refuse(Link::Account, spec_.accountRefusal);
}

}  // namespace core
