#include "platform/db/CollationUpgrade.h"

#include <cctype>
#include <utility>
#include <vector>
#include "platform/db/Connection.h"
#include "platform/db/NoCase.h"
#include "platform/db/Statement.h"

namespace db {

namespace {

bool sameWord(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

bool wordChar(char c)
{
    const auto u = static_cast<unsigned char>(c);
    return std::isalnum(u) || c == '_' || c == '$' || u >= 0x80;
}

// The end of the quoted run that opens at `i` ('text', "name", `name`,
// [name]); a doubled quote stays inside.
std::size_t quotedEnd(std::string_view sql, std::size_t i)
{
    const char close = sql[i] == '[' ? ']' : sql[i];
    for (std::size_t j = i + 1; j < sql.size(); ++j) {
        if (sql[j] != close)
            continue;
        if (close != ']' && j + 1 < sql.size() && sql[j + 1] == close) {
            ++j;
            continue;
        }
        return j + 1;
    }
    return sql.size();
}

// The connection's defensive mode forbids writing the schema; it is set
// aside for the upgrade, and schema writing is never left switched on.
class SchemaWriting {
public:
    explicit SchemaWriting(Connection& c) : c_(c)
    {
        sqlite3_db_config(c_.handle(), SQLITE_DBCONFIG_DEFENSIVE, -1, &defensive_);
        sqlite3_db_config(c_.handle(), SQLITE_DBCONFIG_DEFENSIVE, 0, nullptr);
        c_.run("PRAGMA writable_schema = ON");
    }
    ~SchemaWriting()
    {
        try {
            c_.run("PRAGMA writable_schema = OFF");
        } catch (...) {
            // Switching a flag off does not fail; nothing more could be done.
        }
        sqlite3_db_config(c_.handle(), SQLITE_DBCONFIG_DEFENSIVE, defensive_, nullptr);
    }
    SchemaWriting(const SchemaWriting&) = delete;
    SchemaWriting& operator=(const SchemaWriting&) = delete;

private:
    Connection& c_;
    int defensive_ = 0;
};

long long integer(Connection& c, const std::string& sql)
{
    Statement st(c, sql);
    return st.step() ? st.column(0).asInteger() : 0;
}

} // namespace

std::string declaredWithOwnCollation(std::string_view sql)
{
    std::string out;
    out.reserve(sql.size() + 64);
    bool afterCollate = false;   // the last word read was COLLATE
    std::size_t i = 0;
    while (i < sql.size()) {
        const char c = sql[i];
        const char next = i + 1 < sql.size() ? sql[i + 1] : '\0';
        std::size_t end = i + 1;
        if (c == '-' && next == '-') {
            end = sql.find('\n', i);
            end = end == std::string_view::npos ? sql.size() : end;
            out += sql.substr(i, end - i);
        } else if (c == '/' && next == '*') {
            end = sql.find("*/", i + 2);
            end = end == std::string_view::npos ? sql.size() : end + 2;
            out += sql.substr(i, end - i);
        } else if (std::isspace(static_cast<unsigned char>(c))) {
            out += c;
        } else if (c == '\'' || c == '"' || c == '`' || c == '[') {
            end = quotedEnd(sql, i);
            const std::string_view token = sql.substr(i, end - i);
            const std::string_view inside = token.size() >= 2 ? token.substr(1, token.size() - 2) : std::string_view();
            out += afterCollate && sameWord(inside, "NOCASE") ? std::string_view(CollationName) : token;
            afterCollate = false;
        } else if (wordChar(c)) {
            while (end < sql.size() && wordChar(sql[end]))
                ++end;
            const std::string_view word = sql.substr(i, end - i);
            out += afterCollate && sameWord(word, "NOCASE") ? std::string_view(CollationName) : word;
            afterCollate = sameWord(word, "COLLATE");
        } else {
            out += c;
            afterCollate = false;
        }
        i = end;
    }
    return out;
}

std::string declaredWithWidth(std::string_view sql, std::string_view column, int width)
{
    // Words and quoted names in turn: the column's name, then VARCHAR and
    // its parenthesis.
    std::size_t i = 0;
    bool afterName = false;
    while (i < sql.size()) {
        const char c = sql[i];
        std::size_t end = i + 1;
        if (std::isspace(static_cast<unsigned char>(c))) {
            i = end;
            continue;
        }
        if (c == '\'' || c == '"' || c == '`' || c == '[') {
            end = quotedEnd(sql, i);
            const std::string_view token = sql.substr(i, end - i);
            afterName = c != '\'' && token.size() >= 2 && sameWord(token.substr(1, token.size() - 2), column);
        } else if (wordChar(c)) {
            while (end < sql.size() && wordChar(sql[end]))
                ++end;
            const std::string_view word = sql.substr(i, end - i);
            if (afterName && sameWord(word, "VARCHAR")) {
                const std::size_t open = sql.find('(', end);
                const std::size_t close = open == std::string_view::npos ? open : sql.find(')', open);
                if (close == std::string_view::npos)
                    return std::string(sql);
                for (std::size_t k = end; k < open; ++k)
                    if (!std::isspace(static_cast<unsigned char>(sql[k])))
                        return std::string(sql);
                return std::string(sql.substr(0, open + 1)) + std::to_string(width) + std::string(sql.substr(close));
            }
            afterName = sameWord(word, column);
        } else {
            afterName = false;
        }
        i = end;
    }
    return std::string(sql);
}

void redeclareTables(Connection& c, const std::vector<std::pair<std::string, std::string>>& declarations)
{
    if (declarations.empty())
        return;
    const long long version = integer(c, "PRAGMA schema_version");
    {
        SchemaWriting writing(c);
        for (const auto& [table, sql] : declarations) {
            Statement st(c, "UPDATE sqlite_master SET sql = ?1 WHERE type = 'table' AND name = ?2 COLLATE NOCASE");
            st.bind(1, SqlValue::text(sql));
            st.bind(2, SqlValue::text(table));
            st.step();
        }
        // A new schema version tells every connection to read them again.
        c.run("PRAGMA schema_version = " + std::to_string(version + 1));
    }
    integer(c, "SELECT count(*) FROM sqlite_master");
    c.forgetSchema();
}

int collationGeneration(Connection& connection)
{
    return static_cast<int>(integer(connection, "PRAGMA application_id"));
}

void upgradeCollation(Connection& c)
{
    std::vector<std::pair<std::string, std::string>> declarations;   // table, new CREATE TABLE
    {
        Statement st(c, "SELECT name, sql FROM sqlite_master WHERE type = 'table' AND sql IS NOT NULL");
        while (st.step()) {
            const std::string sql = st.column(1).asText();
            std::string upgraded = declaredWithOwnCollation(sql);
            if (upgraded != sql)
                declarations.emplace_back(st.column(0).asText(), std::move(upgraded));
        }
    }
    if (!declarations.empty()) {
        const long long version = integer(c, "PRAGMA schema_version");
        {
            SchemaWriting writing(c);
            for (const auto& [table, sql] : declarations) {
                Statement st(c, "UPDATE sqlite_master SET sql = ?1 WHERE type = 'table' AND name = ?2");
                st.bind(1, SqlValue::text(sql));
                st.bind(2, SqlValue::text(table));
                st.step();
            }
            // A new schema version tells every connection, this one included,
            // to read the declarations again.
            c.run("PRAGMA schema_version = " + std::to_string(version + 1));
        }
        // REINDEX is compiled against the declarations the connection holds,
        // which only a statement that reads the file's schema renews.
        integer(c, "SELECT count(*) FROM sqlite_master");
    }
    // Indexes over the renamed columns, and any a shop made by hand with
    // NOCASE, were built in our order: both are rebuilt in their own.
    c.run(std::string("REINDEX ") + CollationName);
    c.run("REINDEX NOCASE");
    c.run("PRAGMA application_id = " + std::to_string(NoCaseGeneration));
    c.forgetSchema();
}

} // namespace db
