// The next code of a series is never one that was already issued, even after
// the record that held the highest code was deleted.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "ScratchFolder.h"
#include "core/CodeSeries.h"
#include "core/FirstStart.h"
#include "platform/db/Database.h"
#include "platform/db/Schema.h"

namespace {

class CodeSeries : public ::testing::Test {
protected:
    void SetUp() override
    {
        database_ = db::Database::open(core::DatabasePath(folder_.path()).string(), true);
        db::ensureSchema(database_, db::programSchema());
    }

    // Inserts a customer the way a register does: the code and its mark in one transaction.
    void addCustomer(const std::string& code)
    {
        db::Transaction t(database_);
        database_.execute("INSERT INTO Clientes (codigo, nome) VALUES (?, ?)", {code, "Cliente " + code});
        core::MarkCodeIssued(database_, "Clientes", code);
        t.commit();
    }

    std::string next() { return core::NextCode(database_, "Clientes", "Clientes", "codigo", 6); }

    ScratchFolder folder_;
    db::Database database_;
};

TEST_F(CodeSeries, StartsAtOne)
{
    EXPECT_EQ(next(), "000001");
}

TEST_F(CodeSeries, DeletingTheHighestCodeDoesNotHandItOutAgain)
{
    for (const char* code : {"000001", "000002", "000003"})
        addCustomer(code);
    database_.execute("DELETE FROM Clientes WHERE codigo = '000003'");
    EXPECT_EQ(next(), "000004");
    database_.execute("DELETE FROM Clientes");
    EXPECT_EQ(next(), "000004");
}

TEST_F(CodeSeries, RowsWithoutAMarkStillCount)
{
    // A file from before the marks existed, or rows written without one.
    for (const char* code : {"000005", "000009", "000010"})
        database_.execute("INSERT INTO Clientes (codigo, nome) VALUES (?, 'x')", {code});
    EXPECT_EQ(next(), "000011");
}

TEST_F(CodeSeries, CodesCompareAsNumbersAndTextCodesAreIgnored)
{
    for (const char* code : {"9", "000010", "ABC", "12X", ""})
        database_.execute("INSERT INTO Clientes (codigo, nome) VALUES (?, 'x')", {code});
    EXPECT_EQ(next(), "000011");
}

TEST_F(CodeSeries, TheMarkOnlyRises)
{
    core::MarkCodeIssued(database_, "Clientes", "000020");
    core::MarkCodeIssued(database_, "Clientes", "000004");
    core::MarkCodeIssued(database_, "Clientes", "não é número");
    EXPECT_EQ(core::IssuedMark(database_, "Clientes"), 20);
    EXPECT_EQ(next(), "000021");
}

TEST_F(CodeSeries, AnUndoneInsertLeavesTheMarkAsItWas)
{
    addCustomer("000001");
    {
        db::Transaction t(database_);
        database_.execute("INSERT INTO Clientes (codigo, nome) VALUES ('000002', 'x')");
        core::MarkCodeIssued(database_, "Clientes", "000002");
    }
    EXPECT_EQ(core::IssuedMark(database_, "Clientes"), 1);
    EXPECT_EQ(next(), "000002");
}

TEST_F(CodeSeries, SeriesAreKeptApartAndPaddedToTheirWidth)
{
    core::MarkCodeIssued(database_, "Produto", 41);
    EXPECT_EQ(core::NextCode(database_, "Produto", "Produto", "Codigo", 8), "00000042");
    EXPECT_EQ(core::NextCode(database_, "Vendedor", "Vendedor", "Codigo", 3), "001");
}

TEST_F(CodeSeries, RefusesNamesThatAreNotPlainIdentifiers)
{
    for (const char* name : {"", "Clientes; DROP TABLE Usuario", "\"x\"", "1abc", "a b"})
        EXPECT_THROW(core::NextCode(database_, "x", name, "codigo", 6), std::invalid_argument) << name;
    EXPECT_THROW(core::NextCode(database_, "x", "Clientes", "codigo)", 6), std::invalid_argument);
}

} // namespace
