#pragma once
// Files written before our collation had a name of its own declare their text
// columns COLLATE NOCASE and hold indexes built in our order under that name,
// which every other SQLite program (and SQLite's own integrity_check) reads
// as damage. The upgrade declares those columns with CollationName and
// rebuilds the indexes.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace db {

struct Connection;

// The file's generation of text order (its application_id, see
// NoCaseGeneration); 0 for a file no build of ours has marked.
int collationGeneration(Connection& connection);

// Brings a file of an older generation to NoCaseGeneration: every table's
// declared "COLLATE NOCASE" becomes CollationName (the declaration only,
// changed in the schema as SQLite's documentation describes for changes that
// leave the stored rows as they are), then every index ordered by our
// collation or by NOCASE is rebuilt from its table. Runs inside the caller's
// transaction, whose rollback undoes it whole. Failures throw db::Error.
void upgradeCollation(Connection& connection);

// A text column an earlier build declared narrower than today's (a phone's
// VARCHAR(13), now 14) is declared today's width: `createTable` with the
// width of `column` (its name in any letter case, quoted or not) changed to
// `width`; unchanged when the column is not declared VARCHAR(n) there.
std::string declaredWithWidth(std::string_view createTable, std::string_view column, int width);

// Writes new declarations of tables (name, CREATE TABLE) into the file's
// schema, as SQLite's documentation describes for changes that leave the
// stored rows as they are; inside the caller's transaction. Failures throw
// db::Error.
void redeclareTables(Connection& connection, const std::vector<std::pair<std::string, std::string>>& declarations);

// `createTable` with every COLLATE NOCASE clause naming CollationName instead;
// names, quoted text and comments are left as they are.
std::string declaredWithOwnCollation(std::string_view createTable);

} // namespace db
