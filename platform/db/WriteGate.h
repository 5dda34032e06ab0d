#pragma once
// A rule of the program's that may refuse a write before it stores
// anything. The rule is asked once a write transaction holds the file's
// write lock (right after the outermost BEGIN IMMEDIATE, so that it decides
// on rows read inside the transaction; the transaction counts as open then,
// and a row the rule writes goes with its commit or rollback), and before a
// statement that changes rows outside a transaction. A text returned
// refuses the write: the transaction just begun is rolled back (the
// statement does not run) and Error(err::WriteRefused, text) is thrown; the
// text is a sentence for the clerk. The rule is not asked again while it
// runs (its own reads).
#include <functional>
#include <optional>
#include <string>

namespace db {

namespace err {
inline constexpr int WriteRefused = 3900;   // the program's own rule refused the write
} // namespace err

using WriteGate = std::function<std::optional<std::string>(const std::string& file)>;
void setWriteGate(WriteGate gate);

// The refusal the rule gives a write on `file` now; none without a rule,
// and none while a WriteGateExempt lives on this thread.
std::optional<std::string> writeRefusal(const std::string& file);

// A step of the program's asked before a write begins on `file`: before the
// outermost BEGIN IMMEDIATE, and before a statement that changes rows
// outside a transaction, while no transaction is open on that connection,
// so that it may speak to the clerk and write in transactions of its own
// (it is not asked again while it runs). The write then goes on and the
// gate decides as ever.
using BeforeWrite = std::function<void(const std::string& file)>;
void setBeforeWrite(BeforeWrite step);
void beforeWrite(const std::string& file);

// While one lives, the rule is not asked: the writes of the file's own
// upkeep (bringing its tables to the program's declaration), which store
// nothing the rule judges.
class WriteGateExempt {
public:
    WriteGateExempt();
    ~WriteGateExempt();
    WriteGateExempt(const WriteGateExempt&) = delete;
    WriteGateExempt& operator=(const WriteGateExempt&) = delete;
};

}  // namespace db
