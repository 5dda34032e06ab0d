#include <gtest/gtest.h>

#include <sqlite3.h>

#include <functional>
#include <optional>
#include <string>
#include "platform/db/SqlFunctions.h"
#include "ScratchDatabase.h"

namespace {

using rt::Value;

// Thirty items whose names sort as their codes do; a walk in name order has
// rows read ahead of it after a few moves, which every change below must
// reach as a move without read-ahead would see it.
class WalkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db::Schema s;
        s.add({"Item",
               {{"Codigo", db::FieldType::Text, 2}, {"Nome", db::FieldType::Text, 10}},
               {{"Item1", {"Codigo"}, true, true}, {"Item2", {"Nome"}}}});
        database = scratch.create(s);
        for (int i = 1; i <= 30; ++i) {
            const std::string n = (i < 10 ? "0" : "") + std::to_string(i);
            database.execute("INSERT INTO Item (Codigo, Nome) VALUES (?, ?)", {n, "N" + n});
        }
        ASSERT_EQ(sqlite3_open_v2(scratch.path().c_str(), &other, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        db::SqlFunctions::registerOn(other);
    }
    void TearDown() override { sqlite3_close_v2(other); }

    // Another workstation's write, committed at once.
    void otherWrites(const char* sql) { ASSERT_EQ(sqlite3_exec(other, sql, nullptr, nullptr, nullptr), SQLITE_OK); }

    ScratchDatabase scratch;
    db::Database database;
    sqlite3* other = nullptr;
};

TEST_F(WalkTest, ChangesMadeDuringAWalkShowAtTheNextMove)
{
    const struct {
        const char* change;
        int movesBefore;   // from the first row; the current row is then code movesBefore + 1
        std::function<void(db::Recordset&)> act;
        const char* rest;  // the codes the walk goes on through
        bool backwards = false;
    } cases[] = {
        {"nothing", 9, [](auto&) {}, "11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26 27 28 29 30"},
        {"nothing, then back", 9, [](auto&) {}, "09 08 07 06 05 04 03 02 01", true},
        {"statement renames a row ahead to the end", 9,
         [&](auto&) { database.execute("UPDATE Item SET Nome = 'N99' WHERE Codigo = '12'"); },
         "11 13 14 15 16 17 18 19 20 21 22 23 24 25 26 27 28 29 30 12"},
        {"statement deletes the next row", 9, [&](auto&) { database.execute("DELETE FROM Item WHERE Codigo = '11'"); },
         "12 13 14 15 16 17 18 19 20 21 22 23 24 25 26 27 28 29 30"},
        {"statement adds a row just ahead", 9,
         [&](auto&) { database.execute("INSERT INTO Item (Codigo, Nome) VALUES ('31', 'N105')"); },
         "31 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26 27 28 29 30"},
        {"the set renames its current row further on", 9,
         [](auto& t) {
             t.edit();
             t.set("Nome", "N155");
             t.update();
         },
         "16 17 18 19 20 21 22 23 24 25 26 27 28 29 30"},
        {"the set deletes its current row", 9, [](auto& t) { t.remove(); },
         "11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26 27 28 29 30"},
        {"the set adds a row", 9,
         [](auto& t) {
             t.addNew();
             t.set("Codigo", "31");
             t.set("Nome", "N235");
             t.update();   // the added row becomes current
         },
         "24 25 26 27 28 29 30"},
        {"another connection deletes a row ahead", 9, [&](auto&) { otherWrites("DELETE FROM Item WHERE Codigo = '12'"); },
         "11 13 14 15 16 17 18 19 20 21 22 23 24 25 26 27 28 29 30"},
        {"another connection renames the next row", 9,
         [&](auto&) { otherWrites("UPDATE Item SET Nome = 'N00' WHERE Codigo = '11'"); },
         "12 13 14 15 16 17 18 19 20 21 22 23 24 25 26 27 28 29 30"},
        {"another connection adds a row after the last, read up to the end", 19,
         [&](auto&) { otherWrites("INSERT INTO Item (Codigo, Nome) VALUES ('31', 'N99')"); },
         "21 22 23 24 25 26 27 28 29 30 31"},
        {"statement deletes the last row, read up to the end", 19,
         [&](auto&) { database.execute("DELETE FROM Item WHERE Codigo = '30'"); }, "21 22 23 24 25 26 27 28 29"},
    };
    // Inside a transaction the file's change counter stays as it was until the
    // commit, so there only the connection's own write count tells.
    for (const bool inTransaction : {false, true})
    for (const auto& c : cases) {
        if (inTransaction && std::string(c.change).starts_with("another connection"))
            continue;   // it would wait for this transaction's lock
        SCOPED_TRACE(std::string(c.change) + (inTransaction ? ", in a transaction" : ""));
        database.execute("DELETE FROM Item WHERE Codigo > '30'");
        database.execute("UPDATE Item SET Nome = 'N' || Codigo");
        for (int i = 1; i <= 30; ++i) {
            const std::string n = (i < 10 ? "0" : "") + std::to_string(i);
            database.execute("INSERT OR IGNORE INTO Item (Codigo, Nome) VALUES (?, ?)", {n, "N" + n});
        }
        std::optional<db::Transaction> transaction;
        if (inTransaction)
            transaction.emplace(database);
        auto t = database.openTable("Item");
        t.setIndex("Item2");
        for (int i = 0; i < c.movesBefore; ++i)
            t.moveNext();
        const std::string n = std::to_string(c.movesBefore + 1);
        ASSERT_EQ(t["Codigo"], Value((n.size() < 2 ? "0" : "") + n));
        c.act(t);
        std::string rest;
        for (c.backwards ? t.movePrevious() : t.moveNext(); !(c.backwards ? t.bof() : t.eof());
             c.backwards ? t.movePrevious() : t.moveNext())
            rest += (rest.empty() ? "" : " ") + t["Codigo"].toText();
        EXPECT_EQ(rest, c.rest);
    }
}

// Values read from a row taken from the rows read ahead are the row's as
// stored at that move, whoever wrote them.
TEST_F(WalkTest, AFieldReadAfterAWriteShowsTheStoredValue)
{
    auto t = database.openTable("Item");
    t.setIndex("Item2");
    for (int i = 0; i < 9; ++i)
        t.moveNext();
    otherWrites("UPDATE Item SET Codigo = 'X1' WHERE Codigo = '11'");
    t.moveNext();
    EXPECT_EQ(t["Codigo"], Value("X1"));
    database.execute("UPDATE Item SET Codigo = 'X2' WHERE Codigo = '12'");
    t.moveNext();
    EXPECT_EQ(t["Codigo"], Value("X2"));
}

} // namespace
