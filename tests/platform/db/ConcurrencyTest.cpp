/*
 * Checks what the database layer does while a second process holds a write transaction on the same
 * file, or dies in the middle of one. SetUp leaves a file with one committed Venda row.
 * OtherProcess then runs a lambda that opens its own connection, calls ready once the state under
 * test is reached and wait to stay there, while the test acts from its own side of the file.
 */
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include "support/OtherProcess.h"
#include "ScratchDatabase.h"

namespace {

using rt::Value;

db::Schema saleSchema()
{
    db::Schema s;
    s.add({"Venda", {{"Codigo", db::FieldType::Text, 6}, {"Total", db::FieldType::Currency}}, {{"Venda1", {"Codigo"}, true}}});
    return s;
}

class ConcurrencyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db::Database d = scratch.create(saleSchema());
        d.execute("INSERT INTO Venda (Codigo, Total) VALUES ('000001', 10)");
        // SQLite connections must not be carried across a fork, so none may stay open when a test
        // starts its other process.
        db::Database::closeAll();
    }

    ScratchDatabase scratch;
};

TEST_F(ConcurrencyTest, AWriteMeetingAnotherProcessLockFailsWithinAFewSeconds)
{
    const std::string path = scratch.path();
    OtherProcess other([&](auto ready, auto wait) {
        db::Database d = db::Database::open(path);
        d.beginTrans();
        // This uncommitted insert holds the file's write lock until the process is killed.
        d.execute("INSERT INTO Venda (Codigo, Total) VALUES ('000002', 20)");
        ready();
        wait();
    });
    ASSERT_TRUE(other.waitReady());

    // Opened only after the other process has started, so this connection belongs to this process
    // alone.
    db::Database d = db::Database::open(path);
    d.setLockTimeoutMs(300);
    // The count is 1 because the other process's 000002 is not committed.
    EXPECT_EQ(d.scalar("SELECT count(*) FROM Venda"), Value(1));   // reading goes on meanwhile
    ensureSchema(d, saleSchema());                                 // a current file needs no lock

    // A statement, a recordset update and a bare beginTrans must each fail. The last shows that
    // beginTrans takes the write lock at once, not at the first write.
    const std::function<void()> writes[] = {
        [&] { d.execute("UPDATE Venda SET Total = 11"); },
        [&] {
            auto t = d.openTable("Venda");
            t.addNew();
            t.set("Codigo", "000003");
            t.update();
        },
        [&] { d.beginTrans(); },
    };
    for (std::size_t i = 0; i < std::size(writes); ++i) {
        SCOPED_TRACE(i);
        const auto start = std::chrono::steady_clock::now();
        try {
            writes[i]();
            ADD_FAILURE() << "the write went through another process's lock";
        } catch (const db::Error& e) {
            EXPECT_TRUE(e.number() == db::err::LockedByOtherUser || e.number() == db::err::TableLocked) << e.what();
        }
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
        // A refused beginTrans must not leave the handle believing it is in a transaction.
        EXPECT_FALSE(d.inTransaction());
    }

    other.kill(SIGKILL);
    // The kill frees the lock and drops 000002, so exactly one row is updated.
    EXPECT_EQ(d.execute("UPDATE Venda SET Total = 12"), 1);
}

TEST_F(ConcurrencyTest, AProcessEndedMidTransactionLeavesTheFileAsItWas)
{
    const struct {
        const char* how;
        bool killed;
    } cases[] = {{"killed", true}, {"exited without commit", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        const std::string path = scratch.path();
        OtherProcess other([&](auto ready, auto wait) {
            db::Database d = db::Database::open(path);
            // A tiny page cache makes SQLite write into the file itself before
            // commit, so the ending really interrupts a half-written change.
            d.execute("PRAGMA cache_size = 2");
            d.beginTrans();
            d.execute("UPDATE Venda SET Total = 99");
            // The codes run from 910000 to 912999, six characters each, so they are distinct and
            // never meet 000001.
            for (int i = 0; i < 3000; ++i)
                d.execute("INSERT INTO Venda (Codigo, Total) VALUES (?, ?)", {"9" + std::to_string(10000 + i), i});
            // _exit runs no destructors, so nothing rolls back or closes the database. ready is
            // not reached, which is why the parent joins this case instead of waiting for it.
            if (!c.killed)
                ::_exit(0);
            ready();
            wait();
        });
        if (c.killed) {
            ASSERT_TRUE(other.waitReady());
            other.kill(SIGKILL);
        } else {
            other.join();
        }

        // The half-written change is still in the file, its undo in the journal.
        EXPECT_TRUE(std::filesystem::exists(path + "-journal"));
        // SQLite rolls the leftover journal back when the file is next read, so Total is 10 again,
        // not 99, and the 3000 inserts are gone.
        db::Database d = db::Database::open(path);
        EXPECT_EQ(d.scalar("PRAGMA integrity_check"), Value("ok"));
        EXPECT_EQ(d.scalar("SELECT count(*) FROM Venda"), Value(1));
        EXPECT_EQ(d.scalar("SELECT Total FROM Venda"), Value(rt::Currency::fromUnits(10)));
        // Shows the recovered file still takes writes; the delete returns it to one row for the
        // next case, which uses the same file.
        d.execute("INSERT INTO Venda (Codigo, Total) VALUES ('000002', 20)");
        d.execute("DELETE FROM Venda WHERE Codigo = '000002'");
        db::Database::closeAll();
    }
}

} // namespace
