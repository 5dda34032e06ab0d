#pragma once
// One receivable note as the note lookups show it: a line of 70 fixed-width
// characters in a Courier New list.
//
//   1-6 code "000000", 9-18 due date dd/mm/yyyy, 21-33 open value (Valor less
//   ValorPago), 36-45 interest, 48-60 open value plus interest, 65-70 sale code
//
// The amounts are right-aligned, the rest left-aligned, blanks between the
// columns. Every figure is computed from values already brought to cents, so
// the sums of the lists equal the sums of the figures shown. The settlement
// reads back the code (1-6), the due date (9-18) and the open value (21-33)
// of each held line.
#include <string>

#include "platform/db/Recordset.h"
#include "platform/runtime/Currency.h"

namespace customers {

class NoteLine {
public:
    // The line of the current row of a record set over Nota.
    static NoteLine FromRecord(const db::Recordset& note);

    const std::string& text() const { return text_; }
    const std::string& code() const { return code_; }
    rt::Currency openValue() const { return open_; }
    rt::Currency interest() const { return interest_; }
    rt::Currency total() const { return total_; }

    // Columns 1-6 and 9-18 of a line.
    static std::string CodeOf(const std::string& line);
    static std::string DueDateOf(const std::string& line);
    // The open value shown in columns 21-33; 0 when they hold no amount.
    static rt::Currency OpenValueOf(const std::string& line);

private:
    std::string text_;
    std::string code_;
    rt::Currency open_;
    rt::Currency interest_;
    rt::Currency total_;
};

}  // namespace customers
