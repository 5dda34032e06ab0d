#pragma once
// Printing an issued cheque: the texts of the bank's own pre-printed form
// placed in millimetres on one landscape page, and the plain-paper copy
// voucher of 190 x 160 mm. The cheque screen hands over its values as a
// ChequePrintValues and calls RunChequePrint from its print button and after
// a save; the run asks its questions, prints what the clerk wants and closes
// the screen.
//
// Positions are whole millimetres from the top-left corner of the printable
// area; the printer takes them in twips at 56.7 to the millimetre, the
// product kept in single precision. Every text is in Courier New.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include "platform/runtime/Date.h"

namespace ui {
class Form;
}

namespace finance {

// One text of the cheque with the top-left corner of where it prints.
struct ChequeTextItem {
    std::string Text;
    std::int32_t X = 0;
    std::int32_t Y = 0;
};

// The texts and positions of one printed cheque, built afresh for each run;
// the copy vouchers read its texts only.
struct ChequePrintLayout {
    std::string BankCode;   // as typed in the bank box; chooses the form
    ChequeTextItem Amount;
    ChequeTextItem Words1;
    ChequeTextItem Words2;
    ChequeTextItem Payee;
    ChequeTextItem Place;
    ChequeTextItem Day;
    ChequeTextItem Month;
    ChequeTextItem Year;
    ChequeTextItem PostDateNote;
    // Characters the form has for each line of words; after the split, the
    // length at which the line was broken.
    std::int16_t Words1Width = 0;
    std::int16_t Words2Width = 0;
    std::int16_t OriginX = 2;     // mm
    std::int16_t OriginY = 143;   // mm
};

// The amount in words broken over the form's lines. The third line is what
// the form has no room for.
struct AmountWordsLines {
    std::string WordsLine1;
    std::string WordsLine2;
    std::string WordsLine3;
};

// What the print run reads off the cheque screen.
struct ChequePrintValues {
    std::string BankCode;       // the bank box as typed
    std::string BankName;       // the bank's name
    std::string BranchCity;     // the city of the account's branch
    std::string ChequeNumber;   // as typed
    std::string Account;        // as typed
    std::string Amount;         // the amount box ("1.234,56")
    std::string Payee;
    std::string Remarks;        // up to 200 characters
    std::string Authoriser;     // the authoriser's name
    rt::Date ProcessingDate;    // the cheque's date
    std::optional<rt::Date> DueDate;
    // When given, run before the layout is built: the screen looks the branch
    // up again and gives its city, which then replaces BranchCity.
    std::function<std::string()> RefreshBranchCity;
};

// Breaks `text` after the last blank within `width1` characters (a word that
// reaches the last place, even one ending there, goes on), then the rest
// after the last blank within `width2`. Leaves in `text` what followed line
// 1 and in the widths the lengths at which the lines were broken; an empty
// text changes nothing.
AmountWordsLines SplitAmountInWords(std::string& text, std::int16_t& width1, std::int16_t& width2);

// Whether one of the nine banks' forms serves this bank code.
bool HasChequeForm(std::string_view bankCode);
// The question asked before a cheque of a bank with no form is stored: it
// is debited all the same, but can only be filled in by hand.
std::string NoChequeFormQuestion(std::string_view bankCode);
// The question asked before a cheque that its bank's form cannot take is
// stored (no form for the bank, or an amount whose words do not fit the
// form's two lines), as NoChequeFormQuestion; empty when it prints. The
// amount is the amount box as typed.
std::string UnprintableChequeQuestion(std::string_view bankCode, std::string_view amountBox);

// Given the bank code, the origin and the texts (the amount formatted), sets
// the positions and widths of the bank's form and finishes the texts: the
// place cut to 17 characters, the amount in parentheses, the words in
// capitals over two lines crossed out with X to the form's widths, payee,
// place and month in capitals. Gives the split of the words.
AmountWordsLines BuildChequeLayout(ChequePrintLayout& layout);

// Why a cheque cannot be printed on its bank's form (no form for the bank, or
// words that would not be the true amount on the form's two lines); empty
// when it can.
std::string ChequePrintRefusal(std::string_view bankCode, std::string_view amountText);

// Moves the printer's current position to the item's place, or to (x, y) mm.
void PrintAtMillimetres(const ChequeTextItem& item);
void PrintAtMillimetres(std::int32_t x, std::int32_t y);

// Prints the cheque on one landscape page as one job. A printer failure is
// reported here (the job discarded) and the call returns normally.
void PrintCheque(const ChequePrintLayout& layout);

// Prints one copy voucher of the cheque on a page of 190 x 160 mm as one job,
// with the screen's cheque number, bank name, account, remarks and
// authoriser. A failure is reported here (the job discarded).
void PrintChequeCopy(const ChequePrintLayout& layout, const ChequePrintValues& cheque);

// The whole print run: the payee question, the post-date question when the
// cheque is post-dated, the cheque, then copies while the clerk asks for
// them. A cheque that cannot be printed is refused before any question. The
// run ends by closing `screen`, whatever was answered.
void RunChequePrint(ui::Form& screen, ChequePrintValues values);

}  // namespace finance
