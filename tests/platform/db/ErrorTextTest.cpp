// A database failure reads as a Portuguese sentence with its number kept
// apart; the engine's words and the statement go only to the error log.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "ScratchDatabase.h"
#include "platform/db/Error.h"

namespace {

// Stores one key twice and looks at each place the failure shows: what() has the sentence alone,
// detail() has the statement, and the log has the number, SQLite's own message and the statement.
TEST(ErrorText, TheClerkReadsPortugueseAndTheLogKeepsTheStatement)
{
    ScratchDatabase scratch;
    db::Schema schema;
    // The true marks Marca1 as unique, and that index is what refuses the second 001.
    schema.add({"Marca", {{"Codigo", db::FieldType::Text, 3}}, {{"Marca1", {"Codigo"}, true}}});
    db::Database database = scratch.create(schema);
    const std::string log = scratch.path() + ".log";
    db::setErrorLog(log);
    database.execute("INSERT INTO Marca (Codigo) VALUES ('001')");
    try {
        database.execute("INSERT INTO Marca (Codigo) VALUES ('001')");
        FAIL() << "a second 001 was stored";
    } catch (const db::Error& e) {
        EXPECT_EQ(e.number(), db::err::DuplicateKey);
        EXPECT_STREQ(e.what(), "Já existe um registro com esta chave");
        EXPECT_NE(e.detail().find("INSERT INTO Marca"), std::string::npos) << e.detail();
    }
    db::setErrorLog("");
    // The log is read whole, so each check below can search it in any order and print all of it on
    // failure.
    std::ifstream in(log);
    const std::string logged((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(logged.find("erro 3022"), std::string::npos) << logged;
    EXPECT_NE(logged.find("UNIQUE constraint failed"), std::string::npos) << logged;
    EXPECT_NE(logged.find("INSERT INTO Marca"), std::string::npos) << logged;
}

} // namespace
