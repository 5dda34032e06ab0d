// The driver's write guard: a box or modal window shown while this process
// holds a write transaction open fails the test that drives it, unless the
// test allows it; the same box after the transaction has ended passes.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/db/Database.h"
#include "platform/db/ScratchDatabase.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Driver.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/TextBox.h"

namespace {

class PesquisaGuarda : public ui::Form {
public:
    PesquisaGuarda() : ui::Form("PesquisaGuarda") {}
    ui::TextBox TxtCodigo{this, "TxtCodigo"};
};

// Saves inside a write transaction and says something, before or after the
// transaction ends as the test asks.
class FrmGuarda : public ui::Form {
public:
    db::Database database;
    std::function<void()> speak;
    bool afterEnd = false;
    FrmGuarda() : ui::Form("FrmGuarda") {
        // The inner block sets the transaction's lifetime. With afterEnd false, speak runs between
        // the insert and the commit; with it true, speak runs once the block has closed and the
        // transaction object is gone. Exactly one of the two calls is made per click.
        CmdGravar.Click = [this] {
            {
                db::Transaction transaction(database);
                database.execute("INSERT INTO Nota DEFAULT VALUES");
                if (!afterEnd) speak();
                transaction.commit();
            }
            if (afterEnd) speak();
        };
    }
    ui::CommandButton CmdGravar{this, "CmdGravar"};
};

struct Speech {
    const char* what;
    // Has to run before the click, because the box or window opens inside the click and needs its
    // reply waiting.
    std::function<void(ui::Driver&)> queue;   // the reply the driver needs
    std::function<void()> say;
    const char* fault;                        // part of the failure's text
};

// Each fault is matched as a substring, so it can stop early: the first one ends at "open on " and
// leaves out whatever names the database. The message box queues no reply, unlike the other three.
const Speech speeches[] = {
    {"a message box", [](ui::Driver&) {}, [] { ui::MsgBox("Este cheque ainda não foi baixado.", 16); },
     "the message box \"Este cheque ainda não foi baixado.\" over FrmGuarda was shown while this process holds a "
     "write transaction open on "},
    {"a question", [](ui::Driver& d) { d.answer(ui::mb::Yes); },
     [] { ui::MsgBox("Deseja tentar novamente?", 36); }, "the message box \"Deseja tentar novamente?\" over FrmGuarda"},
    {"an input box", [](ui::Driver& d) { d.answerInput("1"); }, [] { ui::InputBox("Quantidade:"); },
     "the input box \"Quantidade:\" over FrmGuarda"},
    {"a modal window",
     [](ui::Driver& d) { d.onModal<PesquisaGuarda>([](PesquisaGuarda& w) { w.unload(); }); },
     [] { ui::form<PesquisaGuarda>().show(ui::Modal); }, "the modal window PesquisaGuarda"},
};

class WriteGuard : public ::testing::Test {
protected:
    void SetUp() override {
        database_ = file_.open();
        database_.execute("CREATE TABLE Nota (Codigo INTEGER PRIMARY KEY)");
    }
    // Fills in the form's database, speech and timing before any click, since CmdGravar's handler
    // calls speak without checking that it is set.
    FrmGuarda& start(ui::Driver& d, const Speech& s, bool afterEnd) {
        auto& f = d.start<FrmGuarda>();
        f.database = database_;
        f.speak = s.say;
        f.afterEnd = afterEnd;
        s.queue(d);
        return f;
    }
    std::int64_t notes() { return database_.scalar("SELECT count(*) FROM Nota").toInt(); }

    // Declared before database_, so it is destroyed after it and the scratch file outlasts the
    // fixture's handle.
    ScratchDatabase file_;
    db::Database database_;
};

TEST_F(WriteGuard, SpeakingInsideAWriteTransactionFailsTheTestNamingTheTextAndTheWindow) {
    for (const Speech& s : speeches) {
        SCOPED_TRACE(s.what);
        ui::Driver d;
        auto& f = start(d, s, false);
        // Passes only if the click yields exactly one non-fatal failure containing the fault text;
        // none at all, or two, would fail this test.
        EXPECT_NONFATAL_FAILURE(d.click(f.CmdGravar), s.fault);
        EXPECT_FALSE(database_.inTransaction()) << "the window goes on as the clerk would see it";
    }
    // Rows add up over the loop, one per speech, so four speeches must leave four notes. A guard
    // that cut the handler short would lose the commit and lower the count.
    EXPECT_EQ(notes(), static_cast<std::int64_t>(std::size(speeches))) << "each save still ran to its end";
}

TEST_F(WriteGuard, SpeakingAfterTheTransactionEndsOrWhereTheTestAllowsItPasses) {
    for (const Speech& s : speeches) {
        SCOPED_TRACE(s.what);
        database_.execute("DELETE FROM Nota");
        {
            // The block ends the first driver and its form before the second driver is started.
            ui::Driver d;
            auto& f = start(d, s, true);
            d.click(f.CmdGravar);
        }
        // Removes the row saved by the first click, so the count of 1 below speaks for the allowed
        // save alone.
        database_.execute("DELETE FROM Nota");
        ui::Driver d;
        auto& f = start(d, s, false);
        // Must stay in scope through the click, as the allowance lasts only as long as this
        // object. No failure is expected here, so one reported by the guard fails the test
        // directly.
        ui::Driver::InsideWriteAllowed allowed(d);
        d.click(f.CmdGravar);
        EXPECT_EQ(notes(), 1);
    }
}

TEST_F(WriteGuard, TheAllowanceEndsWithItsScope) {
    ui::Driver d;
    auto& f = start(d, speeches[0], false);
    { ui::Driver::InsideWriteAllowed allowed(d); }
    // The allowance was already destroyed at the end of its own block, so the same driver must
    // report the fault again.
    EXPECT_NONFATAL_FAILURE(d.click(f.CmdGravar), speeches[0].fault);
}

}  // namespace
