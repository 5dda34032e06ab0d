#pragma once
// The day's cash sheet: the totals of the day's sales and note settlements
// and the day's cash-book entries, in the order of their codes' numbers,
// with a running balance.
//
// The balance is the cash in the drawer and keeps one rule whatever happened
// in between: a closing stores the last stored balance
// (Parametros.SaldoCaixa) plus every cash movement the last closing did not
// count (the cash first instalment of a sale, the cash the shop kept of a
// note settlement: core/SettlementCash.h, a signed cash-book entry, and the
// cash-book entries that reverse them), whatever
// day it is dated and whether it was made before or after that day's
// closing. Dates alone cannot tell a sale made after a day's closing from
// one made before, so a closing also leaves, per movement table, the
// highest code it counted: the rows it counted are those dated up to its
// day whose codes, read as numbers (past six digits too), are at most that
// mark (codes only grow). The opening balance of a sheet carries the
// uncounted movements of earlier days, each listed after the stored balance
// (per day the cash of its sales and settlements, then each cash-book
// entry), so the sheet reconciles with the last one printed. A day already
// closed is shown as it was closed; what was made after its closing opens
// the next day's sheet. The settlements are listed per payment form as each
// still holds it (what reversals gave back taken off); the day's receipts
// are the cash that came in, a reversal's cash going out in the cash book.
// The sheet is 97 characters wide, one text line per entry; an entry's code
// past six digits is shown whole and the cash book's code column is as wide
// as the day's longest code, so its rows grow by as many characters and keep
// their amounts in one column. The same lines are shown and printed (with a
// page header on every page of 54 lines); a row of the widest code a code box
// takes still fits the printed page.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/RowStation.h"
#include "platform/db/Database.h"
#include "platform/runtime/Currency.h"
#include "platform/runtime/Date.h"

namespace print {
class Printer;
}

namespace finance {

struct CashSheet {
    rt::Date day;
    std::vector<std::string> lines;
    rt::Currency openingBalance;
    rt::Currency closingBalance;
    // Of a day not closed yet: per movement table the highest code the sheet
    // counted (every row made later has a higher one). None for a closed
    // day's sheet, and for a sheet never built.
    std::optional<std::map<std::string, long long>> counted = std::nullopt;
    // The shop's name, which heads the printout: the parameters' title, or
    // the default company's name.
    std::string shop = {};
};

class CashClosing {
public:
    static constexpr std::size_t Width = 97;
    // The cash book's code column when every code of the day has six digits.
    static constexpr std::size_t CodeWidth = 6;

    // Builds the sheet of `day` from the database: of a day not closed yet,
    // every movement made so far.
    static CashSheet Build(const db::Database& database, rt::Date day);
    // The same, counting of a day not closed yet only the rows whose codes
    // are at most `counted`'s for their table: the sheet as it was built
    // when those were the highest codes.
    static CashSheet Build(const db::Database& database, rt::Date day,
                           const std::map<std::string, long long>& counted);
    // Per movement table, the highest code issued so far.
    static std::map<std::string, long long> HighestCodes(const db::Database& database);

    // The stored closing: the date of the last one (none before the first)
    // and its balance (0 when empty).
    static std::optional<rt::Date> LastClosingDate(const db::Database& database);
    // The last closing's day and, per movement table ("Venda", "NotaBaixa",
    // "LancCaixa"), the highest code it counted. A closing stored without
    // marks (by an earlier build) counted every row up to its day.
    struct LastClosing {
        std::optional<rt::Date> day;
        std::map<std::string, long long> marks;
    };
    static LastClosing ReadLastClosing(const db::Database& database);
    // Whether the last closing counted the row of `table` (one of the three
    // above) dated `day` with `code`: such a row is in the stored balance.
    static bool IsCounted(const db::Database& database, const std::string& table, rt::Date day,
                          const std::string& code);
    static rt::Currency StoredBalance(const db::Database& database);
    // A closing is due when there is no parameters row, no closing yet, or
    // the sheet's day is later than the last closing; and when the last
    // closing lies more than a day after the sheet's day and was made by a
    // station a manager's kept day overruled (core/ShopDay.h): it was stored
    // under a day the shop has not lived, and the closing of the sheet's day
    // puts it back first (UndoDaysNotLived). Its sheet is built as it will
    // then stand. A closing a station not overruled made stands, whatever
    // its day.
    static bool IsClosingDue(const db::Database& database, rt::Date day);
    // Puts back what `stations`, overruled by a manager who kept `kept`,
    // left on the cash on days the shop has not lived, inside the caller's
    // transaction: the last closing, when one of them stored it under such
    // a day, becomes a closing of the day before `kept` with the marks it
    // had, what it counted from `kept` on taken back out of its balance;
    // every sale (with its notes' processing and due dates), settlement,
    // customer-card entry, cash-book entry, payable payment and its
    // supplier-ledger row that one of them dated after `kept` and up to its
    // own day is dated `kept`. Rows of any other station, and rows that name
    // no station (stored before the file carried it), keep their days; so
    // does a closing another station made. So the kept day can be closed,
    // and each of those movements is on its sheet once.
    static void UndoDaysNotLived(const db::Database& database, rt::Date kept,
                                 const std::vector<core::StationAhead>& stations);
    // The closing of the sheet's day, in one transaction: stores the sheet
    // as it was built (shown, printed) with the marks of the rows it
    // counted, after building it again from those rows; a movement another
    // workstation made since is counted by the next closing. A sheet never
    // built (`counted` empty) is built there and stored. NoParameters when
    // there is no parameters row to store it in; AlreadyClosed when another
    // workstation closed the day first; SheetChanged, with nothing stored and
    // the sheet built anew, when a row the sheet counted changed or went
    // meanwhile.
    enum class Closing { Stored, NoParameters, AlreadyClosed, SheetChanged };
    static Closing Close(const db::Database& database, CashSheet& sheet);
    // Stores the sheet's day and final balance, with the marks of what it
    // counted (the highest codes now for a sheet that kept none); false when
    // there is no parameters row to store them in. Runs inside the closing's
    // transaction.
    static bool SaveCashClosing(const db::Database& database, const CashSheet& sheet);
    // A closing stored by an earlier build left no marks: it counted every
    // row dated up to its day, and a movement written since on such a day
    // would be taken as counted and never reach a stored balance. This gives
    // that closing the marks that say what it counted (per table the highest
    // code dated up to its day), so such a movement, with a code of its
    // series above them, is counted by the next closing as any other. Every
    // writer of a cash movement (the sale closing, the settlement, the cash
    // book) calls it inside its transaction before it writes the row; once
    // the closing has its marks it reads only them.
    static void MarkUnmarkedClosing(const db::Database& database);

    // Prints the sheet's lines with a page header on every page.
    static void Print(print::Printer& printer, const CashSheet& sheet, const std::string& time);

    // Line builders, public for the tests.
    static std::string Separator();
    static std::string Title(const std::string& title);
    static std::string TotalLine(const std::string& label, rt::Currency amount);
    static std::string Row(const std::string& code, const std::string& description, char sign, rt::Currency amount,
                           rt::Currency balance, std::size_t codeWidth = CodeWidth);
    static std::string Money(rt::Currency amount, std::size_t width);
};

}  // namespace finance
