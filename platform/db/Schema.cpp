#include "platform/db/Schema.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include "platform/db/CollationUpgrade.h"
#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/DeclaredType.h"
#include "platform/db/NoCase.h"
#include "platform/db/SqlText.h"
#include "platform/db/Statement.h"
#include "platform/db/WriteGate.h"

namespace db {

void Schema::add(TableDef table)
{
    if (find(table.name) != nullptr)
        throw std::logic_error("Table declared twice: " + table.name);
    if (table.fields.empty())
        throw std::logic_error("Table declared without fields: " + table.name);
    for (const auto& [name, field] : laterColumns_)
        if (NoCase::compare(name, table.name) == 0)
            table.fields.push_back(field);
    tables_.push_back(std::move(table));
}

void Schema::addColumn(const std::string& table, FieldDef field)
{
    for (auto& t : tables_)
        if (NoCase::compare(t.name, table) == 0) {
            t.fields.push_back(std::move(field));
            return;
        }
    laterColumns_.emplace_back(table, std::move(field));
}

void Schema::addTrigger(TriggerDef trigger)
{
    for (const auto& t : triggers_) {
        if (NoCase::compare(t.name, trigger.name) == 0)
            throw std::logic_error("Trigger declared twice: " + trigger.name);
    }
    triggers_.push_back(std::move(trigger));
}

void Schema::whenAdding(std::string table, std::string field, Fill fill)
{
    fills_.push_back({std::move(table), std::move(field), std::move(fill)});
}

void Schema::whenUpgradingTo(int version, Fill step)
{
    version_ = std::max(version_, version);
    steps_.push_back({version, std::move(step)});
}

const TableDef* Schema::find(const std::string& name) const
{
    for (const auto& t : tables_) {
        if (NoCase::compare(t.name, name) == 0)
            return &t;
    }
    return nullptr;
}

Schema& programSchema()
{
    static Schema schema;
    return schema;
}

RegisterTables::RegisterTables(void (*declare)(Schema&))
{
    declare(programSchema());
}

namespace {

std::string columnDefinition(const FieldDef& f)
{
    std::string out = SqlText::quote(f.name) + " " + DeclaredType::of(f);
    if (DeclaredType::isText(f.type))
        out += std::string(" COLLATE ") + CollationName;
    // A yes/no field is never empty: a row that does not set it holds No, as
    // the screens' "WHERE Not Sistema" and the automatic blocks rely on.
    if (f.type == FieldType::Boolean)
        out += " DEFAULT 0";
    return out;
}

// "Campo" or "Campo DESC" -> the quoted column with its direction; an
// expression, which names its columns itself, as it is written.
std::string indexColumn(const std::string& spec)
{
    if (spec.find('(') != std::string::npos)
        return spec;
    const auto space = spec.find_last_of(' ');
    if (space != std::string::npos) {
        const std::string dir = spec.substr(space + 1);
        if (NoCase::compare(dir, "DESC") == 0 || NoCase::compare(dir, "ASC") == 0) {
            const auto end = spec.find_last_not_of(' ', space);
            return SqlText::quote(spec.substr(0, end + 1)) + (NoCase::compare(dir, "DESC") == 0 ? " DESC" : " ASC");
        }
    }
    return SqlText::quote(spec);
}

std::string createIndex(const TableDef& table, const IndexDef& index)
{
    std::string cols;
    for (const auto& c : index.columns)
        cols += (cols.empty() ? "" : ", ") + indexColumn(c);
    std::string sql = std::string(index.unique || index.primary ? "CREATE UNIQUE INDEX " : "CREATE INDEX ")
                      + SqlText::quote(index.name) + " ON " + SqlText::quote(table.name) + " (" + cols + ")";
    if (!index.where.empty())
        sql += " WHERE " + index.where;
    return sql;
}

bool objectExists(const Database& database, const char* type, const std::string& name)
{
    return !database.scalar("SELECT 1 FROM sqlite_master WHERE type = ? AND name = ? COLLATE NOCASE", {type, name})
                .isNull();
}

// The statements that bring the file up to `schema`; none when it is current.
std::vector<std::string> plan(const Database& database, const Schema& schema)
{
    std::vector<std::string> out;
    for (const auto& table : schema.tables()) {
        if (!database.tableExists(table.name)) {
            std::string cols;
            for (const auto& f : table.fields)
                cols += (cols.empty() ? "" : ", ") + columnDefinition(f);
            out.push_back("CREATE TABLE " + SqlText::quote(table.name) + " (" + cols + ")");
            for (const auto& index : table.indexes)
                out.push_back(createIndex(table, index));
            continue;
        }
        const std::vector<std::string> present = database.fieldNames(table.name);
        for (const auto& f : table.fields) {
            bool found = false;
            for (const auto& p : present)
                found = found || NoCase::compare(p, f.name) == 0;
            if (!found)
                out.push_back("ALTER TABLE " + SqlText::quote(table.name) + " ADD COLUMN " + columnDefinition(f));
        }
        for (const auto& index : table.indexes) {
            if (!objectExists(database, "index", index.name))
                out.push_back(createIndex(table, index));
        }
    }
    // After every table, so that a trigger finds the tables it names.
    for (const auto& trigger : schema.triggers()) {
        if (!objectExists(database, "trigger", trigger.name))
            out.push_back("CREATE TRIGGER " + SqlText::quote(trigger.name) + " " + trigger.definition);
    }
    if (database.scalar("PRAGMA user_version").toInt() < schema.version())
        out.push_back("PRAGMA user_version = " + std::to_string(schema.version()));
    return out;
}

// The tables whose text columns the file declares narrower than `schema`
// (an earlier build's width), with their declarations at today's widths.
std::vector<std::pair<std::string, std::string>> narrowerText(const Database& database, const Schema& schema)
{
    std::vector<std::pair<std::string, std::string>> out;
    Connection& c = *database.connection();
    for (const auto& table : schema.tables()) {
        std::string sql;
        {
            Statement st(c, "SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?1 COLLATE NOCASE");
            st.bind(1, SqlValue::text(table.name));
            if (!st.step())
                continue;
            sql = st.column(0).asText();
        }
        std::string declared = sql;
        Statement st(c, "SELECT name, type FROM pragma_table_info(?1)");
        st.bind(1, SqlValue::text(table.name));
        while (st.step()) {
            const std::string name = st.column(0).asText();
            const std::string type = st.column(1).asText();
            for (const auto& f : table.fields) {
                if (f.type != FieldType::Text || f.size <= 0 || NoCase::compare(f.name, name) != 0)
                    continue;
                const std::size_t open = type.find('(');
                if (open == std::string::npos || NoCase::compare(type.substr(0, open), "VARCHAR") != 0)
                    continue;
                if (std::atoi(type.c_str() + open + 1) < f.size)
                    declared = declaredWithWidth(declared, name, f.size);
            }
        }
        if (declared != sql)
            out.emplace_back(table.name, declared);
    }
    return out;
}

// Whether the file's text is declared or indexed as an older build left it;
// the file's application id keeps which generation that was.
bool olderTextOrder(const Database& database)
{
    return collationGeneration(*database.connection()) < NoCaseGeneration;
}

// A file that cannot be brought to today's declaration is not used: its
// indexes would not be in the order our lookups read.
void upgradeTextOrder(const Database& database)
{
    try {
        upgradeCollation(*database.connection());
    } catch (const Error& e) {
        if (e.number() == err::LockedByOtherUser || e.number() == err::TableLocked)
            throw;
        // A disk that fails, is full or cannot be written says so in its own
        // words: the file may well be of this version.
        switch (e.engineCode() & 0xFF) {
        case SQLITE_IOERR:
        case SQLITE_FULL:
        case SQLITE_NOMEM:
        case SQLITE_CANTOPEN:
        case SQLITE_READONLY:
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            throw;
        default:
            break;
        }
        throw Error(err::CannotOpenFile,
                    "O banco de dados é de uma versão anterior do sistema e não pôde ser convertido para esta ("
                        + std::string(e.what()) + ")",
                    e.detail());
    }
}

} // namespace

void ensureSchema(Database& database, const Schema& schema)
{
    // Looking first keeps the common case (nothing to do) free of the write lock.
    database.connection()->forgetSchema();
    if (plan(database, schema).empty() && !olderTextOrder(database) && narrowerText(database, schema).empty())
        return;
    // Tables, columns, indexes and an earlier version's steps store no day
    // and no money of the program's own: the program's write rule (a date
    // the shop doubts) is asked at the writes that follow the opening, never
    // here, so that a file of an earlier build opens whatever the date.
    const WriteGateExempt upkeepOfTheFile;
    Transaction transaction(database);
    database.connection()->forgetSchema();
    // Another workstation may have upgraded the file meanwhile: look and plan again under the lock.
    if (olderTextOrder(database))
        upgradeTextOrder(database);
    // A text column declared narrower by an earlier build takes today's
    // width; what it holds stays as it was stored.
    redeclareTables(*database.connection(), narrowerText(database, schema));
    std::vector<const Schema::Fill*> fills;
    for (const auto& f : schema.fills()) {
        if (!database.tableExists(f.table))
            continue;
        bool present = false;
        for (const auto& p : database.fieldNames(f.table))
            present = present || NoCase::compare(p, f.field) == 0;
        if (!present)
            fills.push_back(&f.fill);
    }
    // A file holding none of the tables is new: it has no earlier version.
    const int stored = database.scalar("PRAGMA user_version").toInt();
    bool existing = false;
    for (const auto& table : schema.tables())
        existing = existing || database.tableExists(table.name);
    for (const auto& sql : plan(database, schema))
        database.execute(sql);
    database.connection()->forgetSchema();
    for (const Schema::Fill* fill : fills)
        (*fill)(database);
    if (existing) {
        std::vector<const Schema::VersionStep*> steps;
        for (const auto& s : schema.steps())
            if (stored < s.version)
                steps.push_back(&s);
        std::stable_sort(steps.begin(), steps.end(),
                         [](const Schema::VersionStep* a, const Schema::VersionStep* b) { return a->version < b->version; });
        for (const Schema::VersionStep* s : steps)
            s->step(database);
    }
    transaction.commit();
}

} // namespace db
