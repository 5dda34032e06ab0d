#pragma once
// The values assigned to a row being added or edited, kept until update()
// writes them in one INSERT or UPDATE. A failed write keeps them, so the
// screen can ask "Deseja tentar a gravação novamento?" and write again.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>
#include "platform/db/SqlValue.h"

namespace db {

struct Connection;
struct TableInfo;

class EditBuffer {
public:
    enum class Mode { None, Add, Edit };

    Mode mode() const { return mode_; }
    void start(Mode mode, std::size_t columns);
    void cancel() { start(Mode::None, 0); }
    void set(int column, SqlValue value);
    // The value assigned to a column (by its position in the table), if any.
    const std::optional<SqlValue>& pending(int column) const;

    // Writes a new row and returns its rowid.
    std::int64_t insert(Connection& conn, const TableInfo& table) const;
    // Writes the assigned columns into the row; false when the row is gone.
    bool update(Connection& conn, const TableInfo& table, std::int64_t rowid) const;

private:
    // The statement text for the columns assigned, kept from the last write
    // of its kind: a screen writes the same fields row after row.
    struct Text {
        std::string table;
        std::vector<bool> columns;
        std::string sql;
    };
    const std::string& textFor(Text& cache, const TableInfo& table, bool insert) const;

    Mode mode_ = Mode::None;
    std::vector<std::optional<SqlValue>> values_;
    mutable Text insertText_;
    mutable Text updateText_;
};

} // namespace db
