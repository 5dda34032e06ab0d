#include <gtest/gtest.h>

#include <sqlite3.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "ScratchDatabase.h"
#include "support/FailingFile.h"
#include "platform/db/Connection.h"
#include "platform/db/WriteGate.h"

namespace {

using rt::Value;

class TransactionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db::Schema s;
        s.add({"Venda", {{"Codigo", db::FieldType::Text, 6}, {"Total", db::FieldType::Currency}}, {{"Venda1", {"Codigo"}, true}}});
        s.add({"Parametros", {{"Titulo", db::FieldType::Text, 25}, {"Ultima", db::FieldType::Text, 6}}, {}});
        database = scratch.create(s);
        database.execute("INSERT INTO Parametros (Titulo, Ultima) VALUES ('Loja', '000000')");
    }

    long long sales() { return database.scalar("SELECT count(*) FROM Venda").toInt(); }
    Value last() { return database.scalar("SELECT Ultima FROM Parametros"); }

    // One closing of a sale: a row through a record set and a statement.
    void closeSale(const char* code)
    {
        auto venda = database.openTable("Venda");
        venda.addNew();
        venda.set("Codigo", code);
        venda.set("Total", rt::Currency::fromUnits(10));
        venda.update();
        database.execute("UPDATE Parametros SET Ultima = ?", {code});
    }

    ScratchDatabase scratch;
    db::Database database;
};

TEST_F(TransactionTest, RollbackUndoesRecordSetAndStatementWritesTogether)
{
    database.beginTrans();
    EXPECT_TRUE(database.inTransaction());
    closeSale("000001");
    EXPECT_EQ(sales(), 1);
    database.rollback();
    EXPECT_FALSE(database.inTransaction());
    EXPECT_EQ(sales(), 0);
    EXPECT_EQ(last(), Value("000000"));

    database.beginTrans();
    closeSale("000001");
    database.commitTrans();
    EXPECT_EQ(sales(), 1);
    EXPECT_EQ(last(), Value("000001"));
}

TEST_F(TransactionTest, GuardRollsBackUnlessCommitted)
{
    try {
        db::Transaction tx(database);
        closeSale("000001");
        throw std::runtime_error("stock short");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(sales(), 0);
    EXPECT_FALSE(database.inTransaction());
    {
        db::Transaction tx(database);
        closeSale("000002");
        tx.commit();
    }
    EXPECT_EQ(sales(), 1);
}

TEST_F(TransactionTest, AFailedWriteInsideKeepsTheTransactionForTheCallerToEnd)
{
    db::Transaction tx(database);
    closeSale("000001");
    EXPECT_THROW(closeSale("000001"), db::Error);   // duplicate: only that statement fails
    EXPECT_TRUE(database.inTransaction());
    EXPECT_EQ(sales(), 1);
    tx.commit();
    EXPECT_EQ(sales(), 1);
}

TEST_F(TransactionTest, NestedTransactionsAreCountedAndUndoOnlyTheirOwnWrites)
{
    database.beginTrans();
    closeSale("000001");
    database.beginTrans();
    closeSale("000002");
    database.rollback();   // inner only
    EXPECT_TRUE(database.inTransaction());
    EXPECT_EQ(sales(), 1);
    database.beginTrans();
    closeSale("000003");
    database.commitTrans();   // into the outer one
    database.commitTrans();
    EXPECT_FALSE(database.inTransaction());
    EXPECT_EQ(sales(), 2);
    EXPECT_EQ(last(), Value("000003"));
    EXPECT_THROW(database.rollback(), db::Error);
}

// The program's step before a write is asked before the outermost BEGIN and
// before a change outside a transaction, with no transaction open, so that
// it may speak and write in transactions of its own; those do not ask it
// again, nor does a nested begin, a change inside the transaction, a read,
// or a write while a WriteGateExempt lives.
TEST_F(TransactionTest, TheStepBeforeAWriteRunsWithNoTransactionOpen)
{
    std::vector<std::string> asked;
    db::setBeforeWrite([&](const std::string& file) {
        asked.push_back(std::string(database.inTransaction() ? "inside " : "outside ") +
                        (file == database.path() ? "the file" : file));
        database.beginTrans();
        database.execute("UPDATE Parametros SET Titulo = 'Passo'");
        database.commitTrans();
    });
    struct Off {
        ~Off() { db::setBeforeWrite({}); }
    } off;
    database.beginTrans();
    database.beginTrans();
    closeSale("000001");
    database.commitTrans();
    database.commitTrans();
    EXPECT_EQ(asked, std::vector<std::string>{"outside the file"});
    database.execute("UPDATE Parametros SET Ultima = '000009'");
    EXPECT_EQ(sales(), 1);
    EXPECT_EQ(asked.size(), 2u);
    {
        const db::WriteGateExempt upkeep;
        database.execute("UPDATE Parametros SET Ultima = '000010'");
        database.beginTrans();
        closeSale("000002");
        database.commitTrans();
    }
    EXPECT_EQ(asked, (std::vector<std::string>{"outside the file", "outside the file"}));
    EXPECT_EQ(database.scalar("SELECT Titulo FROM Parametros"), Value("Passo"));
}

// The program's rule is asked inside the transaction it judges: it finds
// the transaction open, and a row it writes there is committed or rolled
// back with the transaction, refused or not.
TEST_F(TransactionTest, TheRuleDecidesInsideTheTransactionAndItsRowGoesWithIt)
{
    std::optional<std::string> refusal;
    db::setWriteGate([&](const std::string&) {
        EXPECT_TRUE(database.inTransaction());
        database.execute("UPDATE Parametros SET Titulo = 'Regra'");
        return refusal;
    });
    struct Off {
        ~Off() { db::setWriteGate({}); }
    } off;
    const auto title = [this] { return database.scalar("SELECT Titulo FROM Parametros"); };
    database.beginTrans();
    closeSale("000001");
    database.rollback();
    EXPECT_EQ(title(), Value("Loja"));
    refusal = "Recusada";
    try {
        database.beginTrans();
        ADD_FAILURE() << "the rule's refusal began a transaction";
    } catch (const db::Error& e) {
        EXPECT_EQ(e.number(), db::err::WriteRefused);
    }
    EXPECT_FALSE(database.inTransaction());
    EXPECT_EQ(title(), Value("Loja"));
    refusal.reset();
    database.beginTrans();
    closeSale("000002");
    database.commitTrans();
    EXPECT_EQ(title(), Value("Regra"));
    EXPECT_EQ(sales(), 1);
}

TEST_F(TransactionTest, RecordSetsReadTheRolledBackValues)
{
    auto t = database.openTable("Parametros");
    database.beginTrans();
    database.execute("UPDATE Parametros SET Titulo = 'Outra'");
    EXPECT_EQ(t["Titulo"], Value("Outra"));
    database.rollback();
    EXPECT_EQ(t["Titulo"], Value("Loja"));
}

// A large write under a larger cache keeps its pages in memory until the
// commit: the file is not written mid-way (with the connection's own tiny
// cache it is), and the connection gets its own size back afterwards; a cache
// already larger is left alone.
TEST_F(TransactionTest, ALargerCacheHoldsALargeWriteUntilItsCommit)
{
    database.execute("PRAGMA cache_size = 10");
    const auto fileSize = [&] { return std::filesystem::file_size(scratch.path()); };
    const auto fill = [&](const char* prefix) {
        for (int i = 0; i < 3000; ++i)
            database.execute("INSERT INTO Venda (Codigo, Total) VALUES (?, 1)",
                             {prefix + std::to_string(100000 + i)});
    };
    for (const bool larger : {false, true}) {
        SCOPED_TRACE(larger ? "larger cache" : "own cache");
        const auto before = fileSize();
        {
            std::optional<db::LargerCache> cache;
            if (larger)
                cache.emplace(database, 8192);
            db::Transaction tx(database);
            fill(larger ? "B" : "A");
            EXPECT_EQ(fileSize() == before, larger) << "pages written to the file before the commit";
            tx.commit();
        }
        EXPECT_GT(fileSize(), before);
        EXPECT_EQ(database.scalar("PRAGMA cache_size").toInt(), 10);
    }
    database.execute("PRAGMA cache_size = -20000");
    {
        const db::LargerCache cache(database, 8192);
        EXPECT_EQ(database.scalar("PRAGMA cache_size").toInt(), -20000);
    }
    EXPECT_EQ(database.scalar("PRAGMA cache_size").toInt(), -20000);
}

// A disk that fails a read or a write, a full disk, no memory: met inside a
// transaction, SQLite undoes the whole transaction (or, for a statement
// that keeps its own journal, that statement), and the command must not
// run on. Each failure reaches the caller; whatever the caller does after
// catching it (another statement, a record set, an inner scope, the
// commit) fails with the same failure, so nothing of the command is stored
// on its own; and once the outermost scope has ended the file takes the
// clerk's retry whole.
struct EngineFailureCase {
    const char* name;
    int code;
    const char* statement;   // ?1: the code the engine fails with
    bool nested;             // the failure inside an inner scope
};

class EngineFailureTest : public TransactionTest, public ::testing::WithParamInterface<EngineFailureCase> {
protected:
    // FailWith(code, x): the engine's own failure with `code`, in the
    // middle of a statement that reads or writes the file.
    void defineFailure()
    {
        const auto fails = [](sqlite3_context* context, int, sqlite3_value** args) {
            const int code = sqlite3_value_int(args[0]);
            if (code == SQLITE_NOMEM)
                sqlite3_result_error_nomem(context);
            else
                sqlite3_result_error_code(context, code);
        };
        ASSERT_EQ(sqlite3_create_function_v2(database.connection()->handle(), "FailWith", 2, SQLITE_UTF8, nullptr, fails,
                                             nullptr, nullptr, nullptr),
                  SQLITE_OK);
    }
};

TEST_P(EngineFailureTest, TheFailureEndsTheCommandAndNothingIsStored)
{
    const EngineFailureCase& c = GetParam();
    defineFailure();
    database.execute("INSERT INTO Venda (Codigo, Total) VALUES ('000000', 5)");
    std::optional<db::Error> failure;
    std::string later;
    try {
        db::Transaction tx(database);
        closeSale("000001");
        {
            std::optional<db::Transaction> inner;
            if (c.nested)
                inner.emplace(database);
            try {
                database.execute(c.statement, {c.code});
                ADD_FAILURE() << "the statement did not fail";
            } catch (const db::Error& e) {
                failure = e;
            }
        }   // the inner scope, if any, ends as the caller's catch ends it
        const auto failsAsBefore = [&](const char* what, const std::function<void()>& work) {
            try {
                work();
                ADD_FAILURE() << what << " ran after the failure";
            } catch (const db::Error& e) {
                EXPECT_STREQ(e.what(), failure->what()) << what;
            }
        };
        failsAsBefore("a row written", [&] { closeSale("000002"); });
        failsAsBefore("a read", [&] { database.scalar("SELECT count(*) FROM Venda"); });
        failsAsBefore("a record set", [&] { database.openQuery("SELECT Codigo FROM Venda"); });
        failsAsBefore("an inner scope", [&] { db::Transaction again(database); });
        tx.commit();
    } catch (const db::Error& e) {
        later = e.what();
    }
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->engineCode() & 0xFF, c.code);
    EXPECT_EQ(later, failure->what()) << "the commit says the failure that ended the transaction";
    EXPECT_FALSE(database.inTransaction());
    EXPECT_TRUE(db::filesWithTransactionScope().empty());
    EXPECT_EQ(sales(), 1);
    EXPECT_EQ(last(), Value("000000"));
    // The clerk's retry stores the command once.
    {
        db::Transaction tx(database);
        closeSale("000001");
        tx.commit();
    }
    EXPECT_EQ(sales(), 2);
    EXPECT_EQ(last(), Value("000001"));
}

constexpr const char* FailingRead = "SELECT FailWith(?1, count(*)) FROM Venda";
// An UPDATE of an indexed column keeps a statement journal: SQLite undoes
// only the statement on a full disk or no memory.
constexpr const char* FailingWrite = "UPDATE Venda SET Codigo = FailWith(?1, Codigo)";

INSTANTIATE_TEST_SUITE_P(
    EngineFailures, EngineFailureTest,
    ::testing::Values(EngineFailureCase{"IoErrorOnARead", SQLITE_IOERR, FailingRead, false},
                      EngineFailureCase{"IoErrorOnAWrite", SQLITE_IOERR, FailingWrite, false},
                      EngineFailureCase{"FullDiskOnARead", SQLITE_FULL, FailingRead, false},
                      EngineFailureCase{"FullDiskOnAWrite", SQLITE_FULL, FailingWrite, false},
                      EngineFailureCase{"NoMemoryOnARead", SQLITE_NOMEM, FailingRead, false},
                      EngineFailureCase{"NoMemoryOnAWrite", SQLITE_NOMEM, FailingWrite, false},
                      EngineFailureCase{"IoErrorInAnInnerScope", SQLITE_IOERR, FailingRead, true},
                      EngineFailureCase{"FullDiskInAnInnerScope", SQLITE_FULL, FailingWrite, true}),
    [](const ::testing::TestParamInfo<EngineFailureCase>& info) { return std::string(info.param.name); });

} // namespace

namespace {

// The file itself fails once beneath the engine, in the middle of a write
// (a disk, a shared folder): the write stores nothing and says the failure
// as what it is, and the failure is not remembered: the clerk's next press
// stores once. A read that comes back short, of bytes the file holds, is a
// failed read; a page read wrong (zeros where the file holds a page) looks
// damaged when met, but is read from the file again afterwards.
struct FileFailureCase {
    const char* name;
    testsupport::FileFault fault;
    const char* said;
};

class FileFailureTest : public TransactionTest, public ::testing::WithParamInterface<FileFailureCase> {};

TEST_P(FileFailureTest, TheWriteFailsWholeAndTheNextPressStoresOnce)
{
    const FileFailureCase& c = GetParam();
    database.execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
                     "INSERT INTO Venda (Codigo, Total) SELECT 'A' || i, 1 FROM n");
    // The pages come from the file, as after another workstation's write.
    db::Database::closeAll();
    testsupport::FailingFile failing(scratch.path(), c.fault);
    database = scratch.open();
    std::string said;
    try {
        db::Transaction tx(database);
        closeSale("000001");
        tx.commit();
    } catch (const db::Error& e) {
        said = e.what();
    }
    EXPECT_EQ(failing.failed(), 1);
    EXPECT_EQ(said, c.said);
    EXPECT_TRUE(db::filesWithTransactionScope().empty());
    EXPECT_EQ(sales(), 300);
    EXPECT_EQ(last(), Value("000000"));
    {
        db::Transaction tx(database);
        closeSale("000001");
        tx.commit();
    }
    EXPECT_EQ(sales(), 301);
    EXPECT_EQ(last(), Value("000001"));
    EXPECT_EQ(database.scalar("PRAGMA integrity_check"), Value("ok"));
}

constexpr const char* ReadOrWriteFailed = "Erro de leitura ou gravação no arquivo do banco de dados";

// Outside a write as well: a read that failed once (a window's list, a
// box's look-up) reads the file again the next time.
TEST_F(TransactionTest, AReadThatFailedOnceReadsTheFileAgain)
{
    database.execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
                     "INSERT INTO Venda (Codigo, Total) SELECT 'A' || i, 1 FROM n");
    for (const testsupport::FileFault fault : {testsupport::FileFault::ShortRead, testsupport::FileFault::ZeroedRead}) {
        SCOPED_TRACE(static_cast<int>(fault));
        db::Database::closeAll();
        testsupport::FailingFile failing(scratch.path(), fault);
        database = scratch.open();
        EXPECT_THROW(database.scalar("SELECT sum(Total) FROM Venda"), db::Error);
        EXPECT_EQ(failing.failed(), 1);
        EXPECT_EQ(database.scalar("SELECT sum(Total) FROM Venda").toInt(), 300);
    }
}

INSTANTIATE_TEST_SUITE_P(
    FileFailures, FileFailureTest,
    ::testing::Values(FileFailureCase{"AShortRead", testsupport::FileFault::ShortRead, ReadOrWriteFailed},
                      FileFailureCase{"AFailedRead", testsupport::FileFault::ReadError, ReadOrWriteFailed},
                      FileFailureCase{"APageReadAsZeros", testsupport::FileFault::ZeroedRead,
                                      "O arquivo do banco de dados está danificado"},
                      FileFailureCase{"AFailedWrite", testsupport::FileFault::WriteError, ReadOrWriteFailed}),
    [](const ::testing::TestParamInfo<FileFailureCase>& info) { return std::string(info.param.name); });

} // namespace
