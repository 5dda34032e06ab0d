#pragma once
// The settlement of a customer's notes: what the settlement screen holds
// turned into stored records. In one transaction: the customer's card entries
// (payment, the interest of the notes the money reaches, discount, other
// history, credit), the settlement header
// (NotaBaixa), the selected notes paid oldest due date first, interest
// before principal, with one settlement item per note reached, and the
// customer's interest recomputed with its "004" entry rewritten. After the
// commit, the cheques of the cheque part may be registered.
//
// Every failed write asks whether to try again; No undoes everything written
// since the run began. A run that answers false has left the tables as they
// were.
#include <functional>
#include <string>
#include <vector>

#include "platform/runtime/Currency.h"
#include "platform/runtime/Value.h"

namespace db {
class Error;
class Recordset;
}

namespace customers {

// The screen's entries as the run reads them (texts as the boxes and the
// selected total show them). The amount received and the balance are worked
// out from them as the screen's totals work them out (SettlementTotals), so
// what is stored is what the totals showed at "Baixar".
struct SettlementEntries {
    std::string customerCode;       // TxtCliente
    std::string customerName;       // TxtDescCliente
    std::string authoriserCode;     // TxtAutoriza
    std::string authoriserName;     // LblDescAutoriza
    std::string remarks;            // TxtObservacao
    std::string discountText;       // TxtDesconto
    bool discountInReais = false;   // OptR1; otherwise a percentage
    std::string selectedTotal;      // LblValor
    std::string cash;               // TxtDinheiro
    std::string cheque;             // TxtCheque
    std::string card;               // TxtCartao
    bool otherTicked = false;       // ChkOutros
    std::string other;              // TxtOutros
    std::string historyCode;        // TxtHistorico
    std::string historyDescription; // LblDescHistorico
    bool interestShown = false;     // ChkRetirarJuros visible
    bool interestWaived = false;    // ChkRetirarJuros ticked
    rt::Currency totalInterest;     // TotalJuros of the selection (shown; the run charges what it reaches)
    std::vector<std::string> noteLines;   // the held note lines
};

class SettlementRun {
public:
    explicit SettlementRun(SettlementEntries entries);

    // True once the settlement is committed (a later failure of the cheque
    // register is reported and does not undo it).
    bool RunSettlement();

    const std::string& SettlementCode() const { return settlementCode_; }
    const std::string& PaymentEntryCode() const { return paymentEntryCode_; }
    const std::string& InterestEntryCode() const { return interestEntryCode_; }
    const std::string& DiscountEntryCode() const { return discountEntryCode_; }
    const std::string& OtherEntryCode() const { return otherEntryCode_; }
    const std::string& CreditEntryCode() const { return creditEntryCode_; }
    // The settlement order: due date "yyyy/mm/dd" then code (whole, past
    // six digits too), ascending.
    const std::vector<std::string>& LstNotas() const { return order_; }

private:
    // Runs the writer; a duplicate number (3022) draws a new one silently a
    // few times, any other failure ends the run's transaction, and the clerk
    // is asked after its rollback whether to run the settlement again.
    bool Retrying(const std::string& failureText, bool silentDuplicates, const std::function<void()>& write);

    // Why the settlement cannot be stored as the screen showed it, decided on
    // the notes as stored inside the run's transaction: a held note gone,
    // settled, of another customer, or with another open value, interest or
    // due date than its line showed; a discount above the notes' open value
    // and interest; or an "Outros" history that is not a credit. Empty when
    // it can be stored.
    std::string Refusal();
    bool PostLedgerEntries();
    bool PostEntry(std::string& codeKept, const std::string& history, const std::string& description,
                   const rt::Value& amount, const rt::Value& remarks, const std::string& failureText);
    // What `amount`, the money left when it reaches the note (`note`: its
    // Valor, Juros and ValorPago as stored), does to it: covers it as the
    // screen showed it, or pays it in part, settling first the interest
    // counted to the payment's own day.
    struct NoteCharge {
        bool settles = false;
        rt::Currency interest;   // the interest it settles
        rt::Currency item;       // the settlement item
        rt::Currency paid;       // the note's paid amount afterwards
    };
    NoteCharge ChargeNote(const std::string& noteCode, const db::Recordset& note, rt::Currency amount) const;
    // The interest of the notes the money reaches, walked as the payment
    // will walk them (whole or in part).
    rt::Currency ReachedInterest();
    bool SaveSettlementHeader();
    bool ApplyPaymentToNotes();
    void BuildSettlementOrder();
    bool SettleNote(const std::string& noteCode);
    bool SaveSettlementItem(const std::string& noteCode, rt::Currency amount);
    void OfferChequeRegister();

    SettlementEntries in_;
    rt::Currency settlementDiscount_;
    rt::Currency paymentEntryAmount_;
    rt::Currency uncreditedSurplus_;
    rt::Currency amountToApply_;
    rt::Currency received_;   // the four amounts
    rt::Currency balance_;    // received less the amount to pay: above 0 a surplus
    bool creditSurplus_ = false;
    std::string paymentEntryCode_, interestEntryCode_, discountEntryCode_, otherEntryCode_, creditEntryCode_;
    std::string settlementCode_;
    std::string customerName_, customerCity_;
    std::vector<std::string> order_;
    std::size_t walked_ = 0;   // notes of the order already settled in this run
};

}  // namespace customers
