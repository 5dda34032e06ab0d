#pragma once
// The closing run of a sale: what the sale screen and the closing window hold
// goes into the database in one transaction, or nothing does.
//
// The run writes, in this order: the header `Venda`, then for every item line
// the stock taken out of `EstoqueAtual` and the line row in `VendaItens`,
// the removal of stale lines, the sale entry (history 002) and, for a first
// instalment paid in cash, the cash entry (003) on the customer's card
// `LancCliente`, and one receivable note `Nota` per other instalment. Any
// failure rolls every one of those writes back.
//
// The input is plain data copied from the two windows; the outcome tells the
// windows what to change on screen (a line taken out, a new sale number).
// Messages are shown through the shared message variables once the run's
// transaction is over; a failed card or note step is offered a retry, which
// runs the whole closing again in a new transaction.
#include <cstddef>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/ShownState.h"
#include "platform/runtime/Currency.h"
#include "platform/runtime/Date.h"

namespace sales {

// One instalment row of the closing window, as typed.
struct InstalmentText {
    std::string value;   // "1.234,56"
    std::string dueDate; // "dd/mm/yyyy", or the empty mask
};

struct SaleToClose {
    std::string code;                        // the proposed sale number, "000000"
    std::string customer;                    // "000000"
    std::string seller;                      // "000"
    std::string paymentCode;                 // "00"; empty when none was chosen
    std::string rowsPaymentCode;             // the form the shown rows were laid out for
    std::string paymentDescription;          // the payment form's Tipo
    int instalmentCount = 0;                 // the payment form's Parcela (QParcela of the notes)
    std::vector<InstalmentText> instalments; // the shown rows, instalment 1 first (at most 12)
    bool firstInCash = true;                 // Dinheiro1; otherwise the first instalment is a note
    std::string remarks;
    // The sale screen's totals as shown ("##,##0.00", empty without lines).
    std::string subTotal;
    std::string surcharges;
    std::string discounts;
    std::string total;
    // The surcharge and discount on the whole sale as entered.
    bool saleSurchargeIsAmount = false;
    rt::Currency saleSurcharge;
    bool saleDiscountIsAmount = false;
    rt::Currency saleDiscount;
    // The item lines in fixed columns: code 1-8, price 51-60, quantity 62-71,
    // surcharge 73-80 with its marker in 81, discount 83-90 with its marker
    // in 91, total 93-105.
    std::vector<std::string> lines;
    std::string user; // the logged-in user
    // The conditional sale this sale was taken over from, removed with the
    // closing; empty for a sale of its own. Its header and items as the sale
    // screen read them (sales/ConditionalRemoval.h): it is removed only while
    // stored so.
    std::string conditionalCode;
    core::ShownState conditionalShown;
    // The sale's date (the one typed on the sale screen, a date other than
    // today only with a manager's consent); today when not given.
    std::optional<rt::Date> date;
};

// Which field a refused closing points the clerk to.
enum class ClosingField { None, PaymentForm, Value, DueDate };

struct ClosingOutcome {
    bool finished = false;                          // committed
    ClosingField refusedField = ClosingField::None; // refused before the transaction
    int refusedRow = 0;                             // 1-based instalment row of a refusal
    bool emptyRefusedBox = false;                   // the refused value box is to be emptied
    std::string code;                               // the number the sale carries (renumbered or not)
    std::optional<std::size_t> removedLine;         // index of the line to take off the sale screen
    bool conditionalGone = false;                   // its conditional sale was no longer stored
    bool conditionalChanged = false;                // its conditional sale was changed elsewhere
    bool customerGone = false;                      // its customer was no longer registered
    bool sellerGone = false;                        // its seller was no longer registered
    bool paymentFormGone = false;                   // its payment form was no longer registered
    bool failed = false;                            // a failure was said and not tried again
};

class SaleClosing {
public:
    explicit SaleClosing(SaleToClose sale);

    // The whole run: checks, transaction, header, lines, card and notes.
    ClosingOutcome FinalizeSale();

    // Numbering of card entries and notes: one above the highest number ever
    // issued (stored or deleted since), 500001 / 1 on an empty table.
    static long NextLedgerEntryNumberIndexed();
    static long NextNoteCode();
    // The next number of the sale series ("Venda"), formatted "000000": one
    // above every number a sale was ever stored under, reversed sales
    // included. The sale screen proposes it; the closing checks it again.
    static std::string NextSaleCode();

private:
    // The number the sale is stored under, decided inside the run's
    // transaction: the proposed one while no sale has had it, else the next
    // of the series (a sale stored meanwhile on another workstation, or one
    // stored and reversed since the number was proposed: the cash closing
    // takes a sale at or below its mark as counted, so a number never comes
    // back). Returns what to tell the clerk of a changed number.
    std::optional<std::string> TakeNumber();
    bool CheckInstalments();
    // The customer's name and city as stored now; false when the customer
    // is no longer registered (deleted on another workstation meanwhile).
    bool ReadCustomer();
    rt::Date saleDate() const;
    void WriteHeader();
    bool SaveItemsAndStock();
    void PostToCustomerAccount();
    void AddCardEntry(const std::string& history, const std::string& description, const rt::Currency* value);
    void AddNote(int instalment);

    SaleToClose sale_;
    ClosingOutcome outcome_;
    std::string customerName_;
    std::string customerCity_;
    std::string sellerName_;
    // The stock refusal of this try, said once its transaction has rolled back.
    std::string refusal_;
    // The card and note steps whose failure the clerk chose to try again.
    std::set<std::string> retried_;
};

// Fixed-column fields of an item line.
std::string ItemLineField(const std::string& line, std::size_t firstColumn, std::size_t width);

} // namespace sales
