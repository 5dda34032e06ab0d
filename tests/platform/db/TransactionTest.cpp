#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <stdexcept>
#include "ScratchDatabase.h"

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

} // namespace
