#pragma once
// The storing of a quote: what the quote screen and its closing dialog hold
// goes into `Orcamento` (the header with its payment terms) and
// `OrcamentoItens` (one row per line) in one transaction, with the number's
// mark in the series "Orcamento", or nothing does. A reopened quote is
// stored again in place: its header rewritten, its items rewritten, added or
// removed to match the lines, and only when nothing of it (header or
// items) changed elsewhere since its screen read it: a quote changed or
// deleted meanwhile is refused with nothing written.
//
// No message is shown while the transaction holds the write lock: a failure
// rolls back first and is told afterwards. A number another workstation
// stored meanwhile is replaced by the next free one (told, and the attempt
// runs again); another failure of the header asks whether to try again; a
// failure of the items or of the commit is told and ends the attempt.
//
// The input is plain data copied from the two windows, so the run is tested
// without them.
#include <functional>
#include <string>
#include <vector>

#include "sales/SaleClosing.h"
#include "sales/ShownQuote.h"

namespace sales {

struct QuoteToClose {
    std::string code;                        // the proposed number, "000000"
    bool reopened = false;                   // a stored quote reopened for change
    ShownQuote shown;                        // that quote as its screen read it
    std::string date;                        // the quote screen's date as typed
    std::string customer;                    // "000000"
    std::string seller;                      // "000"
    std::string paymentCode;                 // "00"; empty when none was chosen
    std::string paymentDescription;          // the payment form's Tipo, as shown
    std::string remarks;
    std::vector<InstalmentText> instalments; // the shown rows, instalment 1 first (at most 12)
    // The quote screen's totals as shown ("##,##0.00").
    std::string subTotal;
    std::string surcharges;
    std::string discounts;
    std::string total;
    std::vector<std::string> lines;          // in the SaleLine format
    // The next free quote number ("000000") when the proposed one is taken.
    std::function<std::string()> nextQuoteCode;
    // Told of a new number as soon as it is taken, before the next attempt.
    std::function<void(const std::string&)> renumbered;
};

struct QuoteClosingOutcome {
    bool finished = false;                          // committed
    ClosingField refusedField = ClosingField::None; // refused before any write
    int refusedRow = 0;                             // 1-based instalment row of a refusal
    bool emptyRefusedBox = false;                   // the refused value box is to be emptied
    std::string code;                               // the number the quote carries (renumbered or not)
    bool changedElsewhere = false;                  // refused: the reopened quote changed or went meanwhile
};

class QuoteClosing {
public:
    explicit QuoteClosing(QuoteToClose quote);

    QuoteClosingOutcome FinalizeQuote();

    // The next quote number of the series, "000000".
    static std::string NextQuoteCode();

private:
    bool CheckInstalments();
    void SaveQuoteHeader();
    void SaveQuoteItems();

    QuoteToClose quote_;
    QuoteClosingOutcome outcome_;
};

} // namespace sales
