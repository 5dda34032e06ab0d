#include "customers/SettlementRun.h"

#include <algorithm>
#include <string_view>
#include <tuple>

#include "core/CodeSeries.h"
#include "core/Conversions.h"
#include "core/DatabaseErrors.h"
#include "core/FieldLookup.h"
#include "core/Globals.h"
#include "core/Readjustment.h"
#include "core/WindowRegistry.h"
#include "customers/NoteLine.h"
#include "customers/SettlementTotals.h"
#include "finance/CashSheet.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"
#include "platform/db/WriteGate.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Text.h"
#include "platform/ui/MessageBox.h"

namespace customers {

namespace {

constexpr const char* EntrySeries = "LancCliente.Codigo2";
constexpr const char* SettlementSeries = "NotaBaixa";
// A duplicate number means another workstation drew the same one; drawing
// again settles it at once. A duplicate that keeps coming back is no race,
// and goes to the clerk like any other failure.
constexpr int SilentDuplicateTries = 5;

// A stored amount that may be Null, a number or number text; 0 otherwise.
rt::Currency StoredAmount(const rt::Value& value)
{
    if (value.isNumeric())
        return value.toCurrency();
    if (value.isText())
        return AmountOrZero(value.toText());
    return rt::Currency();
}

// A write of the run that failed: the run leaves its transaction, which rolls
// back, before the clerk is asked whether to try again.
struct StepFailure {
    std::string failureText;
    db::Error error;
};

bool AskRetry(const std::string& failureText, const db::Error& error)
{
    core::Beep();
    return core::ShowMessage(52, "Atenção!!!\r\r" + failureText + "\r\r'" + error.what()
                                     + "'\r\rDeseja tentar novamente?")
           == ui::mb::Yes;
}

constexpr const char* SettledElsewhereText =
    "Atenção!!! Uma ou mais notas selecionadas foram baixadas por outro usuário. Selecione-as novamente.";
constexpr const char* MovedElsewhereText = "Atenção!!! Uma ou mais notas selecionadas foram transferidas para outro "
                                           "cliente por outro usuário. Selecione-as novamente.";
constexpr const char* AlteredElsewhereText = "Atenção!!! O valor, o vencimento ou os juros de uma ou mais notas "
                                             "selecionadas foram alterados por outro usuário. Selecione-as novamente.";
// Only the interest moved: a readjustment (the day's upkeep, here or at
// another workstation, or the debts' readjustment) counted it to a later day.
constexpr const char* InterestMovedText = "Atenção!!! Os juros de uma ou mais notas selecionadas foram atualizados "
                                          "pelo reajuste de débitos depois que elas foram selecionadas. Selecione-as "
                                          "novamente para baixá-las com os juros de hoje.";

void Refuse(const std::string& text)
{
    core::Beep();
    core::ShowMessage(48, text);
}

std::string TodayAsYmd(const std::string& ddmmyyyy)
{
    const rt::Value date = core::TextToDateOrNull(ddmmyyyy);
    return date.isNull() ? std::string() : rt::Format(date, "yyyy/mm/dd");
}

}  // namespace

SettlementRun::SettlementRun(SettlementEntries entries) : in_(std::move(entries)) {}

bool SettlementRun::Retrying(const std::string& failureText, bool silentDuplicates,
                             const std::function<void()>& write)
{
    int duplicates = 0;
    for (;;) {
        try {
            write();
            return true;
        } catch (const db::Error& error) {
            if (silentDuplicates && error.number() == db::err::DuplicateKey && ++duplicates < SilentDuplicateTries)
                continue;
            throw StepFailure{failureText, error};
        }
    }
}

bool SettlementRun::RunSettlement()
{
    std::string refusal;
    try {
        customerName_ = core::LookupFieldByKey("Nome", "Clientes", "Codigo", in_.customerCode, rt::Null{}).toText();
        customerCity_ = core::LookupFieldByKey("Cidade", "Clientes", "Codigo", in_.customerCode, rt::Null{}).toText();
        paymentEntryCode_.clear();
        interestEntryCode_.clear();
        discountEntryCode_.clear();
        otherEntryCode_.clear();
        creditEntryCode_.clear();
        settlementCode_.clear();
        walked_ = 0;

        const rt::Currency selected = AmountOrZero(in_.selectedTotal);
        const SettlementTotals totals =
            SettlementTotals::Compute(selected, in_.discountText, in_.discountInReais, in_.cash, in_.cheque,
                                      in_.card, in_.otherTicked ? in_.other : std::string());
        settlementDiscount_ = totals.discount;
        received_ = totals.received;
        balance_ = totals.balance;
        // Refused before the surplus question, which such a discount would
        // make up out of nothing.
        if (settlementDiscount_ > selected) {
            Refuse(DiscountAboveNotesText);
            return false;
        }
        paymentEntryAmount_ = received_;
        if (in_.otherTicked)
            paymentEntryAmount_ -= AmountOrZero(in_.other);
        uncreditedSurplus_ = rt::Currency();
        creditSurplus_ = false;
        if (balance_ > rt::Currency()) {
            uncreditedSurplus_ = balance_;
            paymentEntryAmount_ -= balance_;
            // Asked before the transaction begins, so that no other
            // workstation waits on this one while the clerk thinks.
            core::Beep();
            const int answer = core::ShowMessage(
                291, "Atenção!!! Há um saldo na baixa de notas de R$ " + rt::Format(balance_, "##,##0.00")
                         + ".\r\rDeseja reverter este saldo em CRÉDITO na ficha do cliente?");
            if (answer == ui::mb::Cancel)
                return false;
            if (answer == ui::mb::Yes) {
                uncreditedSurplus_ = rt::Currency();
                creditSurplus_ = true;
            }
        }

        for (;;) {
            try {
                db::Transaction transaction(core::AppDatabase);
                // Leaving this block without the commit rolls every write
                // back. The money is applied to the notes as the screen
                // listed them: a note another workstation settled, moved to
                // another customer or altered since then would take it on
                // figures the clerk never saw, so nothing is written then.
                refusal = Refusal();
                if (!refusal.empty())
                    break;
                // Today may be a day an earlier build closed: the next
                // closing counts this settlement all the same.
                finance::CashClosing::MarkUnmarkedClosing(core::AppDatabase);
                if (!PostLedgerEntries() || !SaveSettlementHeader() || !ApplyPaymentToNotes())
                    return false;
                // The customer's interest follows the notes in the same
                // write: the card never shows the payment without it.
                Retrying(core::CustomerInterestFailureText, false,
                         [&] { core::ReadjustCustomerInterest(in_.customerCode, in_.customerName); });
                transaction.commit();
                break;
            } catch (const StepFailure& failure) {
                // Rolled back: the clerk decides with no lock held, and a
                // retry runs the whole settlement in a new transaction.
                if (!AskRetry(failure.failureText, failure.error))
                    return false;
                walked_ = 0;
            }
        }
    } catch (const db::Error& error) {
        // The shop's own refusal (the station's date, the day's upkeep) is
        // its own plain sentence, no failure of the settlement's.
        if (error.number() == db::err::WriteRefused) {
            core::ShowDatabaseError(error);
            return false;
        }
        core::Beep();
        core::ShowMessage(48, std::string("Atenção!!! Ocorreu um erro na baixa desta(s) nota(s).\r\r'") + error.what()
                                  + "'\r\rEsta operação será cancelada.");
        return false;
    }
    if (!refusal.empty()) {
        Refuse(refusal);
        return false;
    }

    // Committed: nothing below may undo it or make the screen keep entries
    // that would settle the same notes twice.
    OfferChequeRegister();
    return true;
}

std::string SettlementRun::Refusal()
{
    const bool interestWaived = in_.interestShown && in_.interestWaived;
    rt::Currency settling;
    for (const std::string& held : in_.noteLines) {
        db::Recordset note =
            core::AppDatabase.openQuery("SELECT * FROM Nota WHERE Codigo = ?", {NoteLine::CodeOf(held)});
        if (note.eof())
            return SettledElsewhereText;
        const bool settled = rt::Trim(note.field("Baixado").toText()) == "S";
        // Told as the screen's lookup told the customer's notes.
        const bool ownCustomer = note.field("Cliente").toText() == in_.customerCode;
        const bool nothingPaid = StoredAmount(note.field("ValorPago")) == rt::Currency();
        const NoteLine stored = NoteLine::FromRecord(note);
        note.close();
        if (settled)
            return SettledElsewhereText;
        if (!ownCustomer)
            return MovedElsewhereText;
        if (stored.text() != held) {
            // Owing another amount with something paid is a payment (or its
            // reversal) elsewhere; a note with nothing paid was altered.
            const bool paidElsewhere = stored.openValue() != NoteLine::OpenValueOf(held) && !nothingPaid;
            if (paidElsewhere)
                return SettledElsewhereText;
            const bool interestOnly = stored.openValue() == NoteLine::OpenValueOf(held) &&
                                      NoteLine::DueDateOf(stored.text()) == NoteLine::DueDateOf(held);
            return interestOnly ? InterestMovedText : AlteredElsewhereText;
        }
        settling += interestWaived ? stored.openValue() : stored.total();
    }
    // A discount above what is settled would pay out money that no note owes.
    if (settlementDiscount_ > settling)
        return DiscountAboveNotesText;
    // Money paid otherwise lowers what the customer owes: under a debit
    // history it would be charged on top of the debt instead. The history is
    // read here, as stored now, and not as the box found it.
    if (in_.otherTicked) {
        const rt::Value type =
            core::AppDatabase.scalar("SELECT Tipo FROM Historico WHERE Codigo = ?", {in_.historyCode});
        if (type.isNull())
            return HistoryMissingText;
        if (rt::Trim(type.toText()) != "C")
            return OtherHistoryNotCreditText;
    }
    return {};
}

bool SettlementRun::PostLedgerEntries()
{
    if (!PostEntry(paymentEntryCode_, "005", "Baixa de Notas", paymentEntryAmount_, in_.remarks,
                   "Ocorreu um erro no lançamento da 'baixa de notas' na ficha financeira do cliente."))
        return false;
    if (in_.interestShown && !in_.interestWaived) {
        // Only the interest of the notes this money reaches is charged now;
        // the others keep theirs in the interest entry the run rewrites
        // before its commit, so no interest is ever charged twice.
        const rt::Currency interest = ReachedInterest();
        if (interest > rt::Currency()
            && !PostEntry(interestEntryCode_, "008", "Juros", interest, rt::Null{},
                          "Ocorreu um erro no lançamento dos 'juros' na ficha financeira do cliente."))
            return false;
    }
    if (settlementDiscount_ > rt::Currency()
        && !PostEntry(discountEntryCode_, "007", "Desconto", settlementDiscount_, rt::Null{},
                      "Ocorreu um erro no lançamento do 'desconto' na ficha financeira do cliente."))
        return false;
    if (in_.otherTicked
        && !PostEntry(otherEntryCode_, in_.historyCode, in_.historyDescription,
                      core::TextToCurrencyOr(in_.other, rt::Null{}), rt::Null{},
                      "Ocorreu um erro no lançamento de 'outro histórico' na ficha financeira do cliente."))
        return false;
    if (creditSurplus_
        && !PostEntry(creditEntryCode_, "006", "Crédito de Pagamento", balance_, rt::Null{},
                      "Ocorreu um erro no lançamento de 'crédito' na ficha financeira do cliente."))
        return false;
    return true;
}

bool SettlementRun::PostEntry(std::string& codeKept, const std::string& history, const std::string& description,
                              const rt::Value& amount, const rt::Value& remarks, const std::string& failureText)
{
    return Retrying(failureText, true, [&] {
        const std::string number = rt::PadCode(rt::Value(core::NextCustomerEntryNumber()), 6);
        codeKept = number;
        core::AppDatabase.execute(
            "INSERT INTO LancCliente (Codigo2, Cliente, DescCliente, Valor, Processamento, Responsavel, "
            "DescResponsavel, Historico, DescHistorico, Cidade, Observacoes) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {number, in_.customerCode, customerName_, amount, rt::today(), in_.authoriserCode, in_.authoriserName,
             history, description, customerCity_, remarks});
        core::MarkCodeIssued(core::AppDatabase, EntrySeries, number);
    });
}

bool SettlementRun::SaveSettlementHeader()
{
    return Retrying("Ocorreu um erro no baixa de notas.", true, [&] {
        settlementCode_ = core::NextCode(core::AppDatabase, SettlementSeries, "NotaBaixa", "Codigo", 6);
        const rt::Currency value = received_ + settlementDiscount_ - uncreditedSurplus_;
        core::AppDatabase.execute(
            "INSERT INTO NotaBaixa (Codigo, Cliente, Responsavel, Valor, Processamento, Desconto, Dinheiro, Cheque, "
            "Cartao, Outros, CodigoL1, CodigoL2, CodigoL3, CodigoL4, CodigoL5, Usuario) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {settlementCode_, in_.customerCode, in_.authoriserCode, value, rt::today(), settlementDiscount_,
             core::TextToCurrencyOr(in_.cash, rt::Null{}), core::TextToCurrencyOr(in_.cheque, rt::Null{}),
             core::TextToCurrencyOr(in_.card, rt::Null{}), core::TextToCurrencyOr(in_.other, rt::Null{}),
             paymentEntryCode_, interestEntryCode_, discountEntryCode_, otherEntryCode_, creditEntryCode_,
             core::CurrentUserName});
        core::MarkCodeIssued(core::AppDatabase, SettlementSeries, settlementCode_);
    });
}

SettlementRun::NoteCharge SettlementRun::ChargeNote(const std::string& noteCode, const db::Recordset& note,
                                                    rt::Currency amount) const
{
    const rt::Currency value = StoredAmount(note.field("Valor"));
    const rt::Currency paid = StoredAmount(note.field("ValorPago"));
    const bool charged = in_.interestShown && !in_.interestWaived;
    NoteCharge charge;
    charge.interest = charged ? StoredAmount(note.field("Juros")) : rt::Currency();
    const rt::Currency open = value - paid;
    if (amount >= open + charge.interest) {
        // Covered as the screen showed it, interest and all.
        charge.settles = true;
        charge.item = open + charge.interest;
    } else {
        // A part payment is dated this day, and the interest it settles is
        // counted to this day too, also when the stored interest was counted
        // to another (a station whose day turned at midnight before this
        // one's): from this payment on the note earns interest on what it
        // still owes, so no day is counted twice, nor left out.
        if (charged)
            charge.interest = core::NoteInterestOn(noteCode, rt::today()).value_or(charge.interest);
        charge.item = amount;
        // Money that covers the note as of this day settles it, with the
        // interest that money brings.
        if (amount >= open + charge.interest) {
            charge.settles = true;
            charge.interest = amount - open;
        }
    }
    charge.paid = paid + charge.item - (charge.settles ? rt::Currency() : charge.interest);
    return charge;
}

rt::Currency SettlementRun::ReachedInterest()
{
    BuildSettlementOrder();
    rt::Currency amount = received_ + settlementDiscount_;
    rt::Currency interest;
    for (const std::string& entry : order_) {
        if (amount <= rt::Currency())
            break;
        const std::string code = rt::Mid(entry, 11);
        db::Recordset note =
            core::AppDatabase.openQuery("SELECT Valor, Juros, ValorPago FROM Nota WHERE Codigo = ?", {code});
        if (note.eof())
            continue;
        const NoteCharge charge = ChargeNote(code, note, amount);
        note.close();
        interest += charge.interest;
        amount -= charge.item;
    }
    return interest;
}

void SettlementRun::BuildSettlementOrder()
{
    order_.clear();
    for (const std::string& line : in_.noteLines)
        order_.push_back(rt::PadRight(TodayAsYmd(NoteLine::DueDateOf(line)), 10) + NoteLine::CodeOf(line));
    // Codes of one width sort as text; a code past six digits comes after
    // the six-digit codes of its day, which it outnumbers.
    std::sort(order_.begin(), order_.end(), [](const std::string& a, const std::string& b) {
        return std::make_tuple(a.substr(0, 10), a.size(), std::string_view(a))
               < std::make_tuple(b.substr(0, 10), b.size(), std::string_view(b));
    });
}

bool SettlementRun::ApplyPaymentToNotes()
{
    amountToApply_ = received_ + settlementDiscount_;
    BuildSettlementOrder();
    bool settled = true;
    // A repeated walk resumes at the first note not settled yet, so no note
    // is paid twice from the same money.
    const bool walked = Retrying("Ocorreu um erro em um item da baixa de notas.", false, [&] {
        settled = true;
        for (; walked_ < order_.size(); ++walked_) {
            if (amountToApply_ <= rt::Currency())
                return;
            if (!SettleNote(rt::Mid(order_[walked_], 11))) {
                settled = false;
                return;
            }
        }
    });
    return walked && settled;
}

bool SettlementRun::SettleNote(const std::string& noteCode)
{
    bool found = true;
    rt::Currency itemAmount;
    rt::Currency remaining = amountToApply_;
    const bool saved = Retrying("Ocorreu um erro na gravação de um item da baixa de notas.", false, [&] {
        // Each attempt starts again from the note as stored and from the
        // money that remained before it.
        db::Recordset note =
            core::AppDatabase.openQuery("SELECT Valor, Juros, ValorPago FROM Nota WHERE Codigo = ?", {noteCode});
        if (note.eof()) {
            found = false;
            return;
        }
        const rt::Currency stored = StoredAmount(note.field("Juros"));
        const NoteCharge charge = ChargeNote(noteCode, note, amountToApply_);
        note.close();
        if (!charge.settles) {
            // The interest to today is settled here: charged by this
            // settlement's interest entry, or waived. What the money leaves
            // unpaid of it stays owed with the principal (the paid amount
            // goes below what was paid of the principal, below zero when
            // none was), and from today on the note earns interest on what
            // it still owes, from this payment's day.
            core::AppDatabase.execute("UPDATE Nota SET Baixado = 'N', ValorPago = ?, "
                                      "Juros = CASE WHEN Juros IS NULL THEN NULL ELSE 0 END WHERE Codigo = ?",
                                      {charge.paid, noteCode});
        } else if (in_.interestShown && in_.interestWaived) {
            core::AppDatabase.execute("UPDATE Nota SET Baixado = 'S', ValorPago = ?, Juros = 0 WHERE Codigo = ?",
                                      {charge.paid, noteCode});
        } else if (charge.interest != stored) {
            // Settled with the interest of this day, which its money brought.
            core::AppDatabase.execute("UPDATE Nota SET Baixado = 'S', ValorPago = ?, Juros = ? WHERE Codigo = ?",
                                      {charge.paid, charge.interest, noteCode});
        } else {
            core::AppDatabase.execute("UPDATE Nota SET Baixado = 'S', ValorPago = ? WHERE Codigo = ?",
                                      {charge.paid, noteCode});
        }
        itemAmount = charge.item;
        remaining = amountToApply_ - charge.item;
    });
    if (!saved)
        return false;
    if (!found)
        return true;   // gone since it was chosen: skipped, no item
    amountToApply_ = remaining;
    return SaveSettlementItem(noteCode, itemAmount);
}

bool SettlementRun::SaveSettlementItem(const std::string& noteCode, rt::Currency amount)
{
    return Retrying("Ocorreu um erro na gravação de um item da baixa de notas.", false, [&] {
        core::AppDatabase.execute("INSERT INTO NotaBaixaItens (Codigo, Nota, Valor) VALUES (?, ?, ?)",
                                  {settlementCode_, noteCode, amount});
    });
}

void SettlementRun::OfferChequeRegister()
{
    const rt::Value cheque = core::TextToCurrencyOr(in_.cheque, rt::Null{});
    if (!cheque.isNumeric() || cheque.toCurrency() <= rt::Currency())
        return;
    if (core::ShowMessage(36, "Deseja cadastrar os cheques referentes a esta baixa agora?") != ui::mb::Yes)
        return;
    core::ChequeAmountToRegister = rt::Value(cheque.toCurrency()).toText();
    core::HelpTopic = "BaixaNota";
    try {
        core::OpenWindow("FrmCadastroChequeBaixa");
    } catch (const db::Error& error) {
        // The settlement is stored; the cheques can be registered later.
        core::ReportDatabaseFailure(error);
    }
    core::HelpTopic.clear();
}

}  // namespace customers
