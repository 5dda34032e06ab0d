#include "CoreDatabaseFixture.h"

#include <sqlite3.h>

#include "core/Blocking.h"
#include "platform/db/SqlFunctions.h"

namespace {

using coretest::DaysAgo;
using coretest::Today;

class Blocking : public coretest::CoreDatabase {
protected:
    void SetUp() override
    {
        CoreDatabase::SetUp();
        core::AppDatabase = database;
    }
    std::vector<std::string> blocks() const
    {
        return rows("SELECT Codigo, Nome, Observacao, Data FROM Bloqueio ORDER BY Codigo");
    }
};

TEST_F(Blocking, KeepsOneRowPerOverdueCustomerAndLeavesManualBlocksAlone)
{
    const std::string old = DaysAgo(20).toBr();
    addCustomer("000001", "Maria Souza");
    addNote("100001", "000001", "100,00", DaysAgo(1));
    addCustomer("000002", "José Lima");
    addNote("100002", "000002", "100,00", Today());                     // due today: not overdue
    addCustomer("000003", "Carlos Reis");
    addNote("100003", "000003", "100,00", DaysAgo(30));
    addBlock("000003", "Carlos Reis", "Cheque devolvido", DaysAgo(20));   // manual: never touched
    addCustomer("000004", "Paulo Dias");
    addNote("100004", "000004", "100,00", DaysAgo(30), "S");          // settled
    addBlock("000004", "Paulo Dias", "Notas vencidas", DaysAgo(20));
    addBlock("000005", "Rita Melo", "notas vencidas", DaysAgo(20));   // another letter case: manual
    addNote("100006", "000006", "100,00", DaysAgo(2));                // customer not registered
    addCustomer("000007", "Ana D'Ávila");
    addNote("100007", "000007", "100,00", DaysAgo(3));
    addCustomer("000008", "Luís Sant'Ana");
    addNote("100008", "000008", "100,00", DaysAgo(25));
    addBlock("000008", "Luís Sant'Ana", "Notas vencidas", DaysAgo(20));   // still overdue: kept as it is

    const std::vector<std::string> expected = {
        "000001|Maria Souza|Notas vencidas|" + Today().toBr(),
        "000003|Carlos Reis|Cheque devolvido|" + old,
        "000005|Rita Melo|notas vencidas|" + old,
        "000006||Notas vencidas|" + Today().toBr(),
        "000007|Ana D'Ávila|Notas vencidas|" + Today().toBr(),
        "000008|Luís Sant'Ana|Notas vencidas|" + old,
    };
    EXPECT_TRUE(core::BlockOverdueCustomers());
    EXPECT_EQ(blocks(), expected);
    // A second run changes nothing.
    EXPECT_TRUE(core::BlockOverdueCustomers());
    EXPECT_EQ(blocks(), expected);
    EXPECT_FALSE(database.inTransaction());
}

TEST_F(Blocking, GraceDaysMoveTheBoundary)
{
    struct Row {
        int graceDays;
        int daysOverdue;
        bool blocked;
    };
    const Row table[] = {
        {0, 0, false}, {0, 1, true}, {3, 3, false}, {3, 4, true}, {10, 10, false}, {10, 11, true},
    };
    for (const Row& row : table) {
        database.execute("DELETE FROM Nota");
        database.execute("DELETE FROM Bloqueio");
        addNote("100001", "000001", "50,00", DaysAgo(row.daysOverdue));
        core::BlockGraceDays = static_cast<std::int16_t>(row.graceDays);
        core::BlockOverdueCustomers();
        EXPECT_EQ(blocks().size(), row.blocked ? 1u : 0u)
            << row.daysOverdue << " days overdue with " << row.graceDays << " grace days";
    }
}

TEST_F(Blocking, NoOverdueNotesLiftsEveryAutomaticBlock)
{
    addBlock("000001", "A", "Notas vencidas", DaysAgo(5));
    addBlock("000002", "B", "Notas vencidas", DaysAgo(5));
    addBlock("000003", "C", "Pedido do gerente", DaysAgo(5));
    core::BlockOverdueCustomers();
    EXPECT_EQ(rows("SELECT Codigo FROM Bloqueio"), std::vector<std::string>{"000003"});
}

// Every opening runs the blocking, but a run finds its work already done while
// the day, the grace days and the file are as the last run left them; any of
// them changing makes the next run do the whole work again.
TEST_F(Blocking, RunsAgainWhenAnythingItDependsOnChanged)
{
    addCustomer("000001", "Maria Souza");
    addNote("100001", "000001", "100,00", Today());
    ASSERT_TRUE(core::BlockOverdueCustomers());
    EXPECT_TRUE(blocks().empty());

    // The next day the note is overdue, nothing else having changed.
    d.clock().set(rt::DateTime(Today().addDays(1), 9));
    ASSERT_TRUE(core::BlockOverdueCustomers());
    EXPECT_EQ(blocks().size(), 1u);

    // Another workstation settles the note: only the file's version tells.
    {
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open_v2(database.path().c_str(), &other, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        // As the program's own connections: the text columns' collation.
        db::SqlFunctions::registerOn(other);
        EXPECT_EQ(sqlite3_exec(other, "UPDATE Nota SET Baixado = 'S'", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(other);
    }
    ASSERT_TRUE(core::BlockOverdueCustomers());
    EXPECT_TRUE(blocks().empty());

    // A write through this program's own connection.
    database.execute("UPDATE Nota SET Baixado = 'N'");
    ASSERT_TRUE(core::BlockOverdueCustomers());
    EXPECT_EQ(blocks().size(), 1u);

    // More grace days.
    core::BlockGraceDays = 5;
    ASSERT_TRUE(core::BlockOverdueCustomers());
    EXPECT_TRUE(blocks().empty());
}

TEST_F(Blocking, AFailureRollsBackAndIsReported)
{
    addNote("100001", "000001", "50,00", DaysAgo(5));
    database.execute("DROP TABLE Bloqueio");
    EXPECT_FALSE(core::BlockOverdueCustomers());
    EXPECT_FALSE(database.inTransaction());
    ASSERT_EQ(d.messages().size(), 1u);
    EXPECT_EQ(d.lastMessage().text, "Atenção!!! Este banco de dados está desatualizado para esta versão do programa.");
}

} // namespace
