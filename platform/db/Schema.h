#pragma once
// Table declarations. Each subsystem declares the tables it maintains next to
// its code; the program hands every declaration to ensureSchema() when it
// opens or creates the database file.
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace db {

class Database;

enum class FieldType {
    Text,       // up to `size` characters; compared in our collation (NoCase.h)
    Memo,       // text of any length
    Byte,
    Integer,
    Long,
    Single,
    Double,
    Currency,   // money; read back as rt::Currency
    DateTime,   // stored as ISO text so SQL compares and sorts it
    Boolean,
    Binary,
};

struct FieldDef {
    std::string name;
    FieldType type = FieldType::Text;
    int size = 0;   // characters, for Text
};

struct IndexDef {
    std::string name;                  // kept as the SQLite index name
    // In key order; "Campo DESC" for a descending column; an expression
    // written in code ("CAST(Codigo AS INTEGER)") is kept as it is written.
    std::vector<std::string> columns;
    bool unique = false;
    bool primary = false;              // also unique
    std::string where{};               // partial index condition, written in code ("Codigo <> ''")
};

struct TableDef {
    std::string name;
    std::vector<FieldDef> fields;
    std::vector<IndexDef> indexes{};
};

// A trigger kept in the file, so that every writer of the file runs it: this
// program, an earlier build, a sqlite3 shell. Created when missing (after
// every table), never changed once there: a trigger that must work otherwise
// takes a new name. Its body runs on every connection that writes the
// file, so it uses plain SQLite, or the functions every connection of ours
// and the shop's SQLite extension register (db::SqlFunctions), never one a
// window defines.
struct TriggerDef {
    std::string name;
    // What follows "CREATE TRIGGER name": "AFTER INSERT ON Nota BEGIN ... END".
    std::string definition;
};

class Schema {
public:
    void add(TableDef table);          // a second declaration of one name throws std::logic_error
    const std::vector<TableDef>& tables() const { return tables_; }
    const TableDef* find(const std::string& name) const;   // letter case ignored
    void addTrigger(TriggerDef trigger);   // a second declaration of one name throws std::logic_error
    // A column one subsystem gives a table another declares (a stamp every
    // writer's rows carry, declared once beside the code that reads it):
    // added to that table's fields whichever of the two registers first.
    void addColumn(const std::string& table, FieldDef field);
    const std::vector<TriggerDef>& triggers() const { return triggers_; }
    // The version ensureSchema() records in the file (PRAGMA user_version);
    // a newer program raises it together with the tables it adds.
    void setVersion(int version) { version_ = version; }
    int version() const { return version_; }
    // Work an older file needs once: `fill` runs in the same transaction as
    // the migration that adds `field` to an existing `table` (to work out a
    // new column from the rows already stored), never on a new file nor on
    // one that has the column already.
    using Fill = std::function<void(const Database&)>;
    void whenAdding(std::string table, std::string field, Fill fill);

    struct ColumnFill {
        std::string table;
        std::string field;
        Fill fill;
    };
    const std::vector<ColumnFill>& fills() const { return fills_; }

    // Work a stored file of an earlier version needs once, where no column
    // is added to tell it: `step` runs in the transaction of the upgrade
    // that brings the file from below `version` (the schema's version is
    // raised to it), after the tables, columns and column fills; never on a
    // new file nor on one at `version` or later. A step that fails leaves
    // the file as it was, at its old version, so the next opening runs it
    // again; so a step must be harmless run twice.
    void whenUpgradingTo(int version, Fill step);

    struct VersionStep {
        int version;
        Fill step;
    };
    const std::vector<VersionStep>& steps() const { return steps_; }

private:
    std::vector<TableDef> tables_;
    std::vector<TriggerDef> triggers_;
    std::vector<std::pair<std::string, FieldDef>> laterColumns_;
    std::vector<ColumnFill> fills_;
    std::vector<VersionStep> steps_;
    int version_ = 1;
};

// The program's own declarations. A subsystem adds its tables from a
// static object in its Tables.cpp:
//     static db::RegisterTables reg([](db::Schema& s) { s.add({...}); });
Schema& programSchema();
struct RegisterTables {
    explicit RegisterTables(void (*declare)(Schema&));
};

// Creates every missing table, column, index and trigger of `schema` in `database`
// inside one transaction, keeping every stored row, and records the schema
// version in the file, running the fills of the columns it adds (whenAdding)
// after every statement, then the steps of the versions it raises the file
// past (whenUpgradingTo), lowest version first. A file an older build declared or indexed in another
// text order is first brought to today's in that same transaction
// (CollationUpgrade.h); one that cannot be fails with err::CannotOpenFile and
// a Portuguese reason, unchanged. Safe to call on every opening.
void ensureSchema(Database& database, const Schema& schema);

} // namespace db
