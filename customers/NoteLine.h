#pragma once
// One receivable note as the note lookups show it: a line of 70 fixed-width
// characters in a Courier New list.
//
//   1-6 code "000000", 9-18 due date dd/mm/yyyy, 21-33 open value (Valor less
//   ValorPago), 36-45 interest, 48-60 open value plus interest, 65-70 sale code
//
// The amounts are right-aligned, the rest left-aligned, blanks between the
// columns. Every figure is computed from values already brought to cents, so
// the sums of the lists equal the sums of the figures shown. A code past six
// digits ("1000001") is shown whole: a list shows its lines with the code
// column as wide as its longest code (textAt), so the columns after it stay
// in line; a sale code past six digits lengthens its line. The settlement
// holds each note's line as text() makes it, the code column six wide or as
// wide as its own code, and reads back the code, the due date and the open
// value: the code up to its first blank, the other two at their columns
// counted from the code's end.
#include <string>

#include "platform/db/Recordset.h"
#include "platform/runtime/Currency.h"

namespace customers {

class NoteLine {
public:
    // The line of the current row of a record set over Nota.
    static NoteLine FromRecord(const db::Recordset& note);

    // The line as the settlement holds it.
    const std::string& text() const { return text_; }
    // The line in a list whose code column is `codeWidth` wide
    // (core::CodeColumnWidth of the listed codes).
    std::string textAt(std::size_t codeWidth) const;
    const std::string& code() const { return code_; }
    rt::Currency openValue() const { return open_; }
    rt::Currency interest() const { return interest_; }
    rt::Currency total() const { return total_; }

    // The code a line begins with, and its due date (columns 9-18 of a line
    // with a six-digit code).
    static std::string CodeOf(const std::string& line);
    static std::string DueDateOf(const std::string& line);
    // The open value shown in columns 21-33 of a line with a six-digit code;
    // 0 when they hold no amount.
    static rt::Currency OpenValueOf(const std::string& line);

    // The code column's width of a list of six-digit notes.
    static constexpr std::size_t CodeWidth = 6;

private:
    std::string text_;
    std::string rest_;   // what follows the code column
    std::string code_;
    rt::Currency open_;
    rt::Currency interest_;
    rt::Currency total_;
};

}  // namespace customers
