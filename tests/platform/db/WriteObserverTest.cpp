// What an observer of the shared connections sees: every row written, by
// plain statements and by triggers, on a connection open before it was set
// or opened after, with its database ("temp" for a temporary table); rows
// rolled back are seen too, and an empty observer sees nothing more.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "ScratchDatabase.h"
#include "platform/db/Database.h"

namespace {

class WriteObserverTest : public ::testing::Test {
protected:
    ~WriteObserverTest() override { db::observeWrites({}); }
    void observe()
    {
        db::observeWrites([this](std::string_view database, std::string_view table, db::RowWrite kind) {
            seen.push_back(std::string(database) + " " + std::string(table) + " " +
                           (kind == db::RowWrite::Insert   ? "insert"
                            : kind == db::RowWrite::Update ? "update"
                                                           : "delete"));
        });
    }
    ScratchDatabase scratch;
    std::vector<std::string> seen;
};

TEST_F(WriteObserverTest, SeesEveryRowWrittenWhereverItIs)
{
    db::Database before = scratch.open();
    before.execute("CREATE TABLE Nota (Codigo TEXT, Valor REAL)");
    before.execute("CREATE TABLE Pendente (Codigo TEXT)");
    before.execute("CREATE TRIGGER NotaNova AFTER INSERT ON Nota BEGIN INSERT INTO Pendente VALUES (new.Codigo); END");
    observe();
    before.execute("INSERT INTO Nota VALUES ('000001', 10)");
    before.execute("UPDATE Nota SET Valor = 20");
    {
        db::Transaction undone(before);
        before.execute("DELETE FROM Nota");
    }
    before.execute("CREATE TEMP TABLE Rascunho (Linha TEXT)");
    before.execute("INSERT INTO Rascunho VALUES ('x')");
    // A connection opened once the observer is set.
    db::Database::closeAll();
    db::Database after = scratch.open();
    after.execute("DELETE FROM Pendente");
    EXPECT_EQ(seen, (std::vector<std::string>{"main Nota insert", "main Pendente insert", "main Nota update",
                                              "main Nota delete", "temp Rascunho insert", "main Pendente delete"}));
    db::observeWrites({});
    after.execute("INSERT INTO Nota VALUES ('000002', 5)");
    EXPECT_EQ(seen.size(), 6u);
}

// Watching the rows one by one leaves the schema's own statements whole: a
// trigger or table dropped while observed is gone.
TEST_F(WriteObserverTest, DropsStillDropWhileObserved)
{
    db::Database file = scratch.open();
    file.execute("CREATE TABLE Nota (Codigo TEXT)");
    file.execute("CREATE TRIGGER Quebrada BEFORE INSERT ON Nota BEGIN SELECT RAISE(ABORT, 'disco cheio'); END");
    observe();
    file.execute("DROP TRIGGER Quebrada");
    file.execute("INSERT INTO Nota VALUES ('000001')");
    file.execute("DROP TABLE Nota");
    EXPECT_EQ(file.scalar("SELECT count(*) FROM sqlite_master WHERE name IN ('Nota', 'Quebrada')"), rt::Value(0));
    EXPECT_EQ(seen, (std::vector<std::string>{"main Nota insert"}));
}

}  // namespace
