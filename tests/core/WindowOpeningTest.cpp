// Every window the program registers, opened while a read of its opening
// fails as it does when another workstation holds the file: the failure is
// said in the database's words, nothing escapes to the program's
// last-resort box, and a window whose opening failed is shut, never left
// loaded half-way for a later showing to bring up without its tables. And
// opened while a table its opening reads cannot be read at all (a damaged
// sector: every read of it fails): said once a try, the clerk's No ends the
// tries, and the tries end by themselves, never an endless series of boxes.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <regex>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/DatabaseErrors.h"
#include "core/DemoShop.h"
#include "core/Globals.h"
#include "core/SystemDatabase.h"
#include "core/WindowRegistry.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/WriteFailure.h"
#include "platform/runtime/Date.h"
#include "platform/ui/Application.h"
#include "platform/ui/Driver.h"
#include "platform/ui/MessageBox.h"
#include "support/FailSweep.h"
#include "support/RegisterTestDatabase.h"

namespace {

// Windows whose opening is not theirs to say: the login, which ends the
// program when it cannot open the file (its own words, tests/core), and the
// windows that only their opener's command brings up with what it
// assembled.
const std::set<std::string>& NotOpenedAlone()
{
    static const std::set<std::string> names = {
        "FrmSenha",           // the login: the file not opened ends the program
        "FrmImpressora",      // the printer set-up: the platform's dialog, no read
        "FrmFechaVenda",      // the sale's closing: opened by the sale screen
        "FrmFechaOrcamento",  // the quote's closing: opened by the quote screen
    };
    return names;
}

class Base : public ui::Form {
public:
    Base() : ui::Form("FrmBaseAbertura") {}
};

// More boxes than any opening's tries can show: the clerk is kept in a
// series of boxes with no way out. The series is stopped here, as the clerk
// would end the program, and the opening fails the test.
constexpr std::size_t EndlessBoxes = 40;

class BoundedDriver : public ui::Driver {
public:
    int messageBox(const ui::MessageRequest& r) override
    {
        if (messages().size() >= EndlessBoxes)
            throw std::runtime_error("an endless series of boxes: \"" + r.text + "\"");
        return ui::Driver::messageBox(r);
    }
};

class WindowOpening : public ::testing::TestWithParam<std::string> {
protected:
    WindowOpening()
    {
        shop.exec("INSERT INTO Parametros (Titulo, Juros, DiasJuros, DataAtualizacao) VALUES ('Dolvex', '3', 0, ?)",
                  {rt::Date(2026, 3, 2)});
        core::UserLevel = "1";
        core::CurrentUserName = "Gerente";
        core::FillDemoShop(shop.database(), "Gerente");
        base = &d.start<Base>();
        // A window shown modally, and what it opens over it, is closed as
        // it comes up; the window under test coming up after it said it
        // would be closed is noted.
        for (const std::string& name : core::RegisteredWindows())
            d.onModal(name, [this](ui::Form& w) {
                if (w.name() == GetParam() && saidItWillClose())
                    shownAfterClosing = true;
                w.unload();
            });
    }
    ~WindowOpening() override { db::injectReadFailures({}); }

    // Opens the window with the `failing`-th read from now refused as busy
    // (none when 0); the reads the opening made.
    int open(int failing)
    {
        int reads = 0;
        refused.clear();
        db::injectReadFailures([this, &reads, failing](const std::string&, const char* sql) {
            if (++reads != failing)
                return SQLITE_OK;
            refused = sql;
            return SQLITE_BUSY;
        });
        d.clearMessages();
        for (int i = 0; i < 4; ++i)
            d.answer(ui::mb::No);
        EXPECT_NO_THROW(core::OpenWindow(GetParam())) << "read " << failing << " of the opening";
        db::injectReadFailures({});
        d.dropAnswers();
        return reads;
    }
    // Whatever the opening left open is closed, the base window staying.
    void closeAll()
    {
        while (ui::Form* left = d.active()) {
            if (left == base || !left->loaded() || !left->unload())
                break;
        }
    }
    std::string saidTexts() const
    {
        std::string texts;
        for (const ui::Driver::Message& m : d.messages())
            texts += " \"" + m.text + "\"";
        return texts;
    }
    bool said() const
    {
        const std::string busy = core::DatabaseErrorText(db::err::LockedByOtherUser);
        return std::any_of(d.messages().begin(), d.messages().end(), [&](const ui::Driver::Message& m) {
            return m.text.find(busy) != std::string::npos
                   || m.text.find("O banco de dados está sendo usado por outra estação") != std::string::npos
                   || m.text.find("Não foi possível abrir as tabelas desta janela") != std::string::npos;
        });
    }

    // The tables the opening's reads name, found from a clean opening.
    std::set<std::string> tablesRead()
    {
        std::set<std::string> tables;
        for (const std::string& t : shop.rows("SELECT name FROM sqlite_master WHERE type = 'table'"))
            tables.insert(t);
        std::set<std::string> read;
        db::injectReadFailures([&](const std::string&, const char* sql) {
            const std::string text = sql;
            static const std::regex word("[A-Za-z_][A-Za-z0-9_]*");
            for (auto it = std::sregex_iterator(text.begin(), text.end(), word); it != std::sregex_iterator(); ++it)
                if (tables.count(it->str()))
                    read.insert(it->str());
            return SQLITE_OK;
        });
        d.clearMessages();
        EXPECT_NO_THROW(core::OpenWindow(GetParam()));
        db::injectReadFailures({});
        closeAll();
        return read;
    }
    // Opens the window while every read naming `table` fails as an
    // unreadable page does, the clerk answering `answer` to every question;
    // false when the opening escaped.
    bool openUnreadable(const std::string& table, int answer)
    {
        const std::regex naming("\\b" + table + "\\b");
        db::injectReadFailures([&](const std::string&, const char* sql) {
            return std::regex_search(sql, naming) ? SQLITE_IOERR_READ : SQLITE_OK;
        });
        d.clearMessages();
        shownAfterClosing = false;
        for (std::size_t i = 0; i < EndlessBoxes; ++i)
            d.answer(answer);
        bool escaped = false;
        try {
            core::OpenWindow(GetParam());
        } catch (const std::exception& e) {
            escaped = true;
            ADD_FAILURE() << "the opening escaped: " << e.what();
        }
        db::injectReadFailures({});
        d.dropAnswers();
        return !escaped;
    }
    // The window's opening said it will be closed, or its clerk declined
    // to try again.
    bool saidItWillClose() const
    {
        return std::any_of(d.messages().begin(), d.messages().end(), [](const ui::Driver::Message& m) {
            return m.text.find("Não foi possível abrir as tabelas desta janela") != std::string::npos
                   && (m.text.find("A janela será fechada.") != std::string::npos || m.answer == ui::mb::No);
        });
    }
    // After saying so, the window under test is not open, and did not come
    // up meanwhile.
    void expectClosedAsSaid() const
    {
        if (!saidItWillClose())
            return;
        EXPECT_FALSE(shownAfterClosing) << GetParam() << " came up after saying it would be closed; said:"
                                        << saidTexts();
        for (const ui::Form* f : ui::Application::instance().loadedForms())
            EXPECT_NE(f->name(), GetParam()) << "loaded after saying it would be closed; said:" << saidTexts();
    }
    std::size_t failuresSaid() const
    {
        return std::count_if(d.messages().begin(), d.messages().end(), [](const ui::Driver::Message& m) {
            return m.text.find("Erro de leitura ou gravação no arquivo do banco de dados") != std::string::npos
                   || m.text.find("Não foi possível abrir as tabelas desta janela") != std::string::npos;
        });
    }

    testsupport::RegisterTestDatabase shop;
    BoundedDriver d;
    ui::Form* base = nullptr;
    std::string refused;   // the statement whose read was refused
    bool shownAfterClosing = false;
};

TEST_P(WindowOpening, AReadRefusedIsSaidAndTheWindowIsShutOrWhole)
{
    if (NotOpenedAlone().count(GetParam()))
        GTEST_SKIP() << "opened only from its own place";
    // The openings' own writes (the day's upkeep) are no command's for the
    // failed-write sweep: it fails reads here itself.
    const testsupport::FailSweepFixtureWrite notSwept;
    // The first opening of the day runs the upkeep; the reads sampled are
    // those of every later opening.
    open(0);
    closeAll();
    const int reads = open(0);
    closeAll();
    if (reads == 0)
        return;
    // The first read, the last, and evenly between: the opening's own
    // reads and what its showing reads after them.
    std::set<int> failing;
    constexpr int Samples = 6;
    for (int k = 0; k < Samples; ++k)
        failing.insert(1 + k * (reads - 1) / (Samples - 1));
    for (int i : failing) {
        SCOPED_TRACE("read " + std::to_string(i) + " of " + std::to_string(reads));
        open(i);
        // An opening after one that failed may read less (what the failed
        // one read stays known): a read never made is nothing to judge.
        if (refused.empty() && i > 1) {
            closeAll();
            continue;
        }
        EXPECT_TRUE(said()) << "the refused read (" << refused << ") was not said; said:" << saidTexts();
        for (const ui::Form* f : ui::Application::instance().loadedForms())
            if (f != base && !f->visible())
                ADD_FAILURE() << f->name() << " was left loaded, hidden, by an opening that failed";
        closeAll();
        if (d.ended())
            FAIL() << "the program ended";
    }
}

TEST_P(WindowOpening, ATableThatCannotBeReadIsSaidOnceATryAndLeft)
{
    if (NotOpenedAlone().count(GetParam()))
        GTEST_SKIP() << "opened only from its own place";
    const testsupport::FailSweepFixtureWrite notSwept;
    open(0);
    closeAll();
    for (const std::string& table : tablesRead()) {
        // No to trying again: the failure said once, the window shut or
        // usable. Yes to every try: one box a try, the tries bounded.
        for (int answer : {ui::mb::No, ui::mb::Yes}) {
            SCOPED_TRACE("every read of " + table + (answer == ui::mb::No ? ", tries declined" : ", tries taken"));
            if (!openUnreadable(table, answer)) {
                closeAll();
                continue;
            }
            const std::size_t said = failuresSaid();
            expectClosedAsSaid();
            shownAfterClosing = false;
            if (answer == ui::mb::No)
                EXPECT_LE(said, 1u) << "said:" << saidTexts();
            else
                EXPECT_LE(said, static_cast<std::size_t>(core::TableOpeningTries)) << "said:" << saidTexts();
            EXPECT_LE(d.messages().size(), said + 1) << "said:" << saidTexts();
            for (const ui::Form* f : ui::Application::instance().loadedForms())
                if (f != base && !f->visible())
                    ADD_FAILURE() << f->name() << " was left loaded, hidden, by an opening that failed";
            closeAll();
            if (d.ended())
                FAIL() << "the program ended";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryWindow, WindowOpening, ::testing::ValuesIn(core::RegisteredWindows()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
