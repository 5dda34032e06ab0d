#pragma once
// One employee, a row of Funcionarios, as the employee screen carries it:
// every one of its 44 columns as the text of the control that shows it
// (masked texts with their literals, dates "dd/mm/yyyy" or the empty mask
// "__/__/____", the salary "1.500,00"). The screen fills one from its boxes
// and shows one read back; this class moves it to and from the table.
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace db {
class Database;
}

namespace staff {

class EmployeeRecord {
public:
    enum class Kind { Text, Date, Amount };
    struct Column {
        const char* name;
        Kind kind;
    };
    // The columns in the order the screen writes them.
    static const std::vector<Column>& Columns();
    static constexpr const char* EmptyDate = "__/__/____";

    // The screen text of a column ("" for an unknown name; the empty mask
    // for a date never set).
    std::string get(const std::string& column) const;
    void set(const std::string& column, std::string text);

    // The next employee code, "000": codes of deleted employees are never
    // issued again, since their card entries still name them.
    static std::string NextCode(const db::Database& database);

    // A date or salary text that is no date or amount: the message naming
    // it; nothing of the record may then be written.
    std::optional<std::string> fault() const;

    // Adds the row (and marks its code issued) in one transaction. Throws
    // db::Error when the database refuses it (a code or CPF already stored).
    void insert(const db::Database& database) const;
    // Rewrites the stored row of this code; an emptied date box clears the
    // stored date. False when no row has the code. Throws db::Error.
    bool update(const db::Database& database) const;
    // Rewrites only these columns of the stored row of this code (none
    // writes nothing). False when no row has the code. Throws db::Error.
    bool update(const db::Database& database, const std::vector<std::string>& columns) const;

    static std::optional<EmployeeRecord> Load(const db::Database& database, const std::string& code);
    // The code of another employee who holds this CPF; "" when none does or
    // the CPF is the empty mask.
    static std::string CpfHolder(const db::Database& database, const std::string& cpf, const std::string& ownCode);

private:
    std::map<std::string, std::string> text_;
};

}  // namespace staff
