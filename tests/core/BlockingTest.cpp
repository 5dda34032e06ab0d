#include "CoreDatabaseFixture.h"

#include <sqlite3.h>

#include <functional>

#include "core/Blocking.h"
#include "core/FirstStart.h"
#include "platform/db/SqlFunctions.h"
#include "platform/runtime/Clock.h"
#include "support/EarlierBuildFile.h"
#include "support/RegisterTestDatabase.h"
#include "support/SecondWorkstation.h"

namespace {

using coretest::DaysAgo;
using coretest::Today;

// A block row as one text: code, name, remark, day, released, amount.
const std::string BlockLine = "Codigo || '|' || IFNULL(Nome, '') || '|' || IFNULL(Observacao, '') || '|' || "
                              "IFNULL(date(Data), '') || '|' || IFNULL(Liberado, '') || '|' || IFNULL(Valor, '')";

// How many commits of other connections a connection of its own has seen:
// whether an opening wrote to the file.
class CommitCounter {
public:
    explicit CommitCounter(const std::string& path)
    {
        sqlite3_open_v2(path.c_str(), &handle_, SQLITE_OPEN_READONLY, nullptr);
    }
    ~CommitCounter() { sqlite3_close(handle_); }
    CommitCounter(const CommitCounter&) = delete;
    CommitCounter& operator=(const CommitCounter&) = delete;
    long long version() const
    {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(handle_, "PRAGMA data_version", -1, &st, nullptr);
        const long long v = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int64(st, 0) : -1;
        sqlite3_finalize(st);
        return v;
    }

private:
    sqlite3* handle_ = nullptr;
};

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

    // The block rows the rule gives from the rows as they are now, in plain
    // SQL over the whole shop: every customer with an open note whose due
    // date plus the grace days lies before today has a row (a new one dated
    // today unless a row of any kind is there), an automatic row of a
    // customer with no such note goes, every other row stays as it is.
    std::vector<std::string> ruleBlocks() const
    {
        return rows("WITH Vencidos AS (SELECT DISTINCT printf('%06d', Cliente) AS Codigo FROM Nota "
                    "WHERE Baixado = 'N' AND date(Vencimento, '+" + std::to_string(core::BlockGraceDays) +
                    " days') < '" + rt::today().toIso() + "') "
                    "SELECT Linha FROM (SELECT Codigo AS Chave, " + BlockLine + " AS Linha FROM Bloqueio "
                    "WHERE Observacao IS NOT 'Notas vencidas' COLLATE BINARY "
                    "OR Codigo IN (SELECT Codigo FROM Vencidos) "
                    "UNION ALL SELECT v.Codigo, v.Codigo || '|' || IFNULL((SELECT c.Nome FROM Clientes c "
                    "WHERE c.Codigo = v.Codigo), '') || '|Notas vencidas|" + rt::today().toIso() + "|0|' "
                    "FROM Vencidos v WHERE v.Codigo NOT IN (SELECT Codigo FROM Bloqueio)) ORDER BY Chave");
    }
    std::vector<std::string> blockLines() const
    {
        return rows("SELECT " + BlockLine + " FROM Bloqueio ORDER BY Codigo");
    }

    // A window's opening: the blocking, then the block rows against the
    // rule's. Whether the opening wrote to the file.
    bool openingFollowsTheRule(const std::string& what)
    {
        const std::vector<std::string> expected = ruleBlocks();
        const CommitCounter commits(database.path());
        const long long before = commits.version();
        EXPECT_TRUE(core::BlockOverdueCustomers()) << what;
        EXPECT_EQ(blockLines(), expected) << what;
        EXPECT_FALSE(database.inTransaction()) << what;
        return commits.version() != before;
    }

    void settle(const std::string& note) const
    {
        database.execute("UPDATE Nota SET Baixado = 'S', ValorPago = Valor, Juros = 0 WHERE Codigo = ?", {note});
    }

    // Customers with overdue notes, settled ones, notes due later, a manual
    // block and a released automatic one (in place of whatever was there);
    // blocked as the rule says.
    void shop()
    {
        db::Transaction transaction(database);
        // The state too: a case may have left the boundary days ahead.
        for (const char* table : {"Nota", "Bloqueio", "Clientes", "BloqueioEstado"})
            database.execute(std::string("DELETE FROM ") + table);
        addCustomer("000001", "Maria Souza");
        addNote("100001", "000001", "100,00", DaysAgo(10));
        addCustomer("000002", "José Lima");
        addNote("100002", "000002", "100,00", Today().addDays(10));
        addCustomer("000003", "Carlos Reis");
        addNote("100003", "000003", "100,00", DaysAgo(30));
        addBlock("000003", "Carlos Reis", "Cheque devolvido", DaysAgo(20));
        addCustomer("000004", "Paulo Dias");
        addNote("100004", "000004", "100,00", DaysAgo(30));
        addNote("100005", "000004", "100,00", DaysAgo(5));
        addCustomer("000005", "Rita Melo");
        addNote("100006", "000005", "100,00", DaysAgo(20), "S");
        addCustomer("000006", "Ana D'Ávila");
        addCustomer("000007", "Luís Sant'Ana");
        addNote("100007", "000007", "100,00", DaysAgo(15));
        addBlock("000007", "Luís Sant'Ana", "Notas vencidas", DaysAgo(12));
        database.execute("UPDATE Bloqueio SET Liberado = 1, Valor = '150,00' WHERE Codigo = '000007'");
        transaction.commit();
        openingFollowsTheRule("the shop");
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

// Each change a command or another workstation makes, then the next
// window's opening: the block rows are what the rule gives over the whole
// shop, and the opening writes to the file only when a block must change (or
// the day moved on).
TEST_F(Blocking, EachChangeEndsWithTheRulesBlocks)
{
    const std::string elsewhere = database.path();
    struct Case {
        const char* what;
        std::function<void()> change;
        bool writes;
    };
    const Case cases[] = {
        {"a card entry's note already due",
         [this] {
             database.execute("INSERT INTO Nota (Codigo, Cliente, Valor, Processamento, Vencimento, CodigoVenda, "
                                "NParcela, QParcela, Baixado, CodigoL) VALUES ('100010', '000006', 50, ?, ?, NULL, 1, "
                                "1, 'N', '000321')",
                                {DaysAgo(40), DaysAgo(3)});
         },
         true},
        {"a back-dated sale's first instalment",
         [this] {
             database.execute("INSERT INTO Nota (Codigo, Cliente, Valor, Processamento, Vencimento, CodigoVenda, "
                                "NParcela, QParcela, Baixado) "
                                "VALUES ('100010', '000002', 50, ?, ?, '000077', 1, 3, 'N')",
                                {DaysAgo(31), DaysAgo(1)});
         },
         true},
        {"a due date moved into the past",
         [this] {
             database.execute("UPDATE Nota SET Vencimento = ?, Juros = NULL WHERE Codigo = '100002'", {DaysAgo(2)});
         },
         true},
        {"a new day", [this] { d.clock().set(rt::DateTime(Today().addDays(11), 9)); }, true},
        {"a new day, a note written short among those it makes overdue",
         [this] {
             addNote("100010", "6", "10,00", Today());
             openingFollowsTheRule("the note written short, due today");
             d.clock().set(rt::DateTime(Today().addDays(1), 9));
         },
         true},
        {"the customer's last overdue note settled", [this] { settle("100001"); }, true},
        {"one of the customer's two overdue notes settled", [this] { settle("100005"); }, false},
        {"a settlement reversed",
         [this] {
             database.execute("UPDATE Nota SET Baixado = 'N', ValorPago = NULL WHERE Codigo = '100006'");
         },
         true},
        {"the last overdue note's due date moved later",
         [this] {
             database.execute("UPDATE Nota SET Vencimento = ?, Juros = NULL WHERE Codigo = '100001'",
                                {Today().addDays(5)});
         },
         true},
        {"the last overdue note deleted",
         [this] { database.execute("DELETE FROM Nota WHERE Codigo = '100001'"); }, true},
        {"the card entry moved to another customer",
         [this] {
             database.execute("UPDATE Nota SET Cliente = '000006', Valor = 100, Processamento = ?, Vencimento = ?, "
                                "CodigoVenda = NULL, NParcela = 1, QParcela = 1, Baixado = 'N', Juros = NULL "
                                "WHERE Codigo = '100001'",
                                {DaysAgo(40), DaysAgo(10)});
         },
         true},
        {"a card entry altered, its customer and due date as they were",
         [this] {
             database.execute("UPDATE Nota SET Cliente = '000001', Valor = 80, Processamento = ?, Vencimento = ?, "
                                "Baixado = 'N', Juros = NULL WHERE Codigo = '100001'",
                                {DaysAgo(40), DaysAgo(10)});
         },
         false},
        {"the manually blocked customer's note settled: the manual block stays",
         [this] { settle("100003"); }, false},
        {"a manual block lifted while the customer is overdue",
         [this] { database.execute("DELETE FROM Bloqueio WHERE Codigo = '000003'"); }, true},
        {"an automatic block made manual, then the note settled",
         [this] {
             database.execute("UPDATE Bloqueio SET Observacao = 'Pedido do gerente' WHERE Codigo = '000001'");
             settle("100001");
         },
         false},
        {"an automatic block released",
         [this] {
             database.execute("UPDATE Bloqueio SET Liberado = 1, Valor = '50,00' WHERE Codigo = '000001'");
         },
         false},
        {"an automatic block given by hand to a customer with no overdue note",
         [this] {
             database.execute("INSERT INTO Bloqueio (Codigo, Nome, Observacao, Data) "
                                "VALUES ('000002', 'José Lima', 'Notas vencidas', ?)",
                                {DaysAgo(1)});
         },
         true},
        {"more grace days", [] { core::BlockGraceDays = 12; }, true},
        {"a note of a customer not registered",
         [this] { addNote("100010", "000099", "10,00", DaysAgo(1)); }, true},
        {"another workstation settles the last overdue note",
         [elsewhere] {
             testsupport::RunElsewhere(elsewhere, "UPDATE Nota SET Baixado = 'S' WHERE Codigo = '100001'");
         },
         true},
        {"another workstation moves a due date into the past",
         [elsewhere] {
             testsupport::RunElsewhere(elsewhere, "UPDATE Nota SET Vencimento = '2024-03-01' WHERE Codigo = '100002'");
         },
         true},
        // A code written short is given its leading zeros back by the next
        // opening, which reads the whole shop for it once.
        {"a note with the customer's code written short",
         [this] { addNote("100010", "6", "10,00", DaysAgo(2)); }, true},
        {"the six-digit notes settled while one written short stays overdue",
         [this] {
             addNote("100010", "4", "10,00", DaysAgo(2));
             openingFollowsTheRule("the note written short");
             settle("100004");
             settle("100005");
         },
         false},
        {"the note written short settled, then a six-digit one",
         [this] {
             addNote("100010", "1", "10,00", DaysAgo(2));
             openingFollowsTheRule("the note written short");
             settle("100010");
             openingFollowsTheRule("the note written short settled");
             settle("100001");
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        d.clock().set(rt::DateTime(Today(), 9));
        core::BlockGraceDays = 0;
        shop();
        c.change();
        EXPECT_EQ(openingFollowsTheRule(c.what), c.writes);
        // The next opening, nothing changed since, finds nothing to do.
        EXPECT_FALSE(openingFollowsTheRule(c.what));
    }
}

// An opening whose changes block or free nobody reads only: it goes on
// while another workstation holds the file's write lock. One with a block to
// change waits for the lock, and fails as any write does when it stays held.
TEST_F(Blocking, OnlyAnOpeningWithABlockToChangeTakesTheWriteLock)
{
    shop();
    database.setLockTimeoutMs(50);
    settle("100005");
    {
        const testsupport::OtherWorkstation writing(database.path());
        EXPECT_TRUE(core::BlockOverdueCustomers());
        EXPECT_TRUE(d.messages().empty());
    }
    EXPECT_EQ(rows("SELECT Codigo FROM Bloqueio WHERE Codigo = '000004'"), std::vector<std::string>{"000004"});
    settle("100004");
    {
        const testsupport::OtherWorkstation writing(database.path());
        EXPECT_FALSE(core::BlockOverdueCustomers());
        EXPECT_EQ(d.messages().size(), 1u);
    }
    EXPECT_FALSE(database.inTransaction());
    EXPECT_TRUE(openingFollowsTheRule("the lock given back"));
    EXPECT_TRUE(rows("SELECT Codigo FROM Bloqueio WHERE Codigo = '000004'").empty());
}

// A file an earlier build wrote has none of the blocking's tables and
// triggers, nor its blocks for the notes it changed: this build, opening it,
// adds them and reads the whole shop once.
TEST_F(Blocking, AFileAnEarlierBuildWroteIsReadWholeOnce)
{
    shop();
    for (const char* trigger : {"BloqueioNotaIncluida", "BloqueioNotaAlterada", "BloqueioNotaExcluida",
                                "BloqueioIncluido", "BloqueioAlterado", "BloqueioExcluido"})
        database.execute(std::string("DROP TRIGGER ") + trigger);
    database.execute("DROP TABLE BloqueioPendente");
    database.execute("DROP TABLE BloqueioEstado");
    const std::string path = database.path();
    core::AppDatabase = database = db::Database();
    db::Database::closeAll();
    std::string error;
    ASSERT_TRUE(testsupport::MakeEarlierBuildsFile(path, error)) << error;
    // The earlier build settles one customer's note and sells to another on
    // credit, due yesterday; its own blocking ran before.
    testsupport::RunElsewhere(path, "UPDATE Nota SET Baixado = 'S' WHERE Codigo = '100001';"
                                    "INSERT INTO Nota (Codigo, Cliente, Valor, Vencimento, Baixado) "
                                    "VALUES ('100010', '000006', 10, '2024-03-14', 'N')");

    database = core::OpenDatabaseFile(folder);
    core::AppDatabase = database;
    EXPECT_TRUE(openingFollowsTheRule("the first opening"));
    EXPECT_EQ(rows("SELECT Codigo FROM Bloqueio WHERE Observacao = 'Notas vencidas' ORDER BY Codigo"),
              (std::vector<std::string>{"000004", "000006", "000007"}));
    // From then on, the changes alone.
    settle("100004");
    EXPECT_FALSE(openingFollowsTheRule("a note settled"));
    settle("100005");
    EXPECT_TRUE(openingFollowsTheRule("the last note settled"));
}

// While the triggers are out of the file (a tool dropped them), no change is
// known by them: the next opening reads the whole shop once and puts them
// back, and from then on the changes alone are decided.
TEST_F(Blocking, WithoutItsTriggersTheFileIsReadWholeOnceAndTheyArePutBack)
{
    shop();
    const std::string path = database.path();
    testsupport::RunElsewhere(path, "DROP TRIGGER BloqueioNotaAlterada;"
                                    "UPDATE Nota SET Baixado = 'S' WHERE Codigo = '100001'");
    EXPECT_TRUE(openingFollowsTheRule("the triggers dropped"));
    EXPECT_EQ(database.scalar("SELECT COUNT(*) FROM sqlite_master WHERE name = 'BloqueioNotaAlterada'").toInt(), 1);
    EXPECT_FALSE(database.scalar("SELECT Limite FROM BloqueioEstado").isNull());
    testsupport::RunElsewhere(path, "UPDATE Nota SET Baixado = 'S' WHERE Codigo IN ('100004', '100005')");
    EXPECT_TRUE(openingFollowsTheRule("a change the triggers put back saw"));
    EXPECT_EQ(rows("SELECT Codigo FROM Bloqueio ORDER BY Codigo"), (std::vector<std::string>{"000003", "000007"}));
    settle("100007");
    EXPECT_TRUE(openingFollowsTheRule("a note settled"));
    EXPECT_EQ(rows("SELECT Codigo FROM Bloqueio ORDER BY Codigo"), (std::vector<std::string>{"000003"}));
}

// A note whose customer code lost its leading zeros (a tool wrote it) is
// given them back by the next opening, which reads the whole shop once;
// its customer is blocked and the state is trusted again, so the later
// changes are decided alone. An automatic block of such a code too; a
// manual one stays as the clerk wrote it.
TEST_F(Blocking, ACodeWithoutItsLeadingZerosIsMendedOnce)
{
    shop();
    const std::string path = database.path();
    testsupport::RunElsewhere(path, "INSERT INTO Nota (Codigo, Cliente, Valor, Vencimento, Baixado) "
                                    "VALUES ('100010', '6', 10, '" + DaysAgo(3).toIso() + "', 'N');"
                                    "INSERT INTO Bloqueio (Codigo, Nome, Observacao, Data) "
                                    "VALUES ('1', 'Maria Souza', 'Notas vencidas', '" + DaysAgo(9).toIso() + "'),"
                                    "('77', 'Ninguém', 'Pedido do gerente', '" + DaysAgo(9).toIso() + "')");
    EXPECT_TRUE(openingFollowsTheRule("a short code on an overdue note"));
    EXPECT_EQ(rows("SELECT Cliente FROM Nota WHERE Codigo = '100010'"), std::vector<std::string>{"000006"});
    EXPECT_EQ(rows("SELECT Codigo FROM Bloqueio ORDER BY Codigo"),
              (std::vector<std::string>{"000001", "000003", "000004", "000006", "000007", "77"}));
    EXPECT_FALSE(database.scalar("SELECT Limite FROM BloqueioEstado").isNull());
    settle("100010");
    EXPECT_TRUE(openingFollowsTheRule("the mended note settled"));
    EXPECT_FALSE(openingFollowsTheRule("nothing changed since"));
}

// Two workstations whose dates are a month apart: the later one moves the
// boundary on; the earlier one then decides on that boundary and writes no
// boundary of its own, so neither rewrites the other's at each opening.
TEST_F(Blocking, AWorkstationWhoseDateIsBehindKeepsTheLaterBoundary)
{
    shop();
    const auto blockedCodes = [this] { return rows("SELECT Codigo FROM Bloqueio ORDER BY Codigo"); };
    d.clock().set(rt::DateTime(Today().addDays(30), 9));
    EXPECT_TRUE(openingFollowsTheRule("a month later"));
    const std::vector<std::string> monthLater = blockedCodes();
    ASSERT_EQ(monthLater, (std::vector<std::string>{"000001", "000002", "000003", "000004", "000007"}));

    d.clock().set(rt::DateTime(Today(), 9));
    for (int opening = 0; opening < 2; ++opening) {
        testsupport::RunElsewhere(database.path(), "UPDATE Clientes SET Nome = Nome");
        const CommitCounter commits(database.path());
        const long long before = commits.version();
        EXPECT_TRUE(core::BlockOverdueCustomers());
        EXPECT_EQ(commits.version(), before) << "opening " << opening;
        EXPECT_EQ(blockedCodes(), monthLater);
    }
    // A change made on the earlier day is decided on the later boundary: a
    // note due in ten days is overdue there.
    addNote("100011", "000006", "10,00", Today().addDays(10));
    EXPECT_TRUE(core::BlockOverdueCustomers());
    EXPECT_EQ(rows("SELECT Codigo FROM Bloqueio WHERE Codigo = '000006'"), std::vector<std::string>{"000006"});

    // Other grace days are another rule: the boundary they give stands.
    core::BlockGraceDays = 40;
    EXPECT_TRUE(openingFollowsTheRule("forty grace days"));
    EXPECT_EQ(blockedCodes(), std::vector<std::string>{"000003"});
}

} // namespace
