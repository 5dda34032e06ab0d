// Every box of every window the program registers, a code typed and Enter
// pressed while another workstation holds the file: the read the box makes
// is said in the database's words, nothing escapes to the program's
// last-resort box, no failure is taken for a code nobody has (a "not
// registered", the box emptied), and the same Enter works once the file is
// free. The prompts that take a name and a password are boxes of their
// windows like any other.
#include <gtest/gtest.h>

#include <algorithm>
#include <exception>
#include <set>
#include <string>
#include <vector>

#include "core/DatabaseErrors.h"
#include "core/DemoShop.h"
#include "core/Globals.h"
#include "core/WindowRegistry.h"
#include "platform/db/Error.h"
#include "platform/runtime/Date.h"
#include "platform/runtime/Text.h"
#include "platform/ui/Application.h"
#include "platform/ui/Driver.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/TextBox.h"
#include "support/BoxSweep.h"
#include "support/FailSweep.h"
#include "support/InjectedFailure.h"
#include "support/RegisterTestDatabase.h"

namespace {

// Windows no clerk opens alone (their opener hands them what they show),
// and the login, which ends the program when the file cannot be read.
const std::set<std::string>& NotOpenedAlone()
{
    static const std::set<std::string> names = {
        "FrmSenha",           // the login
        "FrmImpressora",      // the printer set-up: the platform's dialog
        "FrmFechaVenda",      // the sale's closing: opened by the sale screen
        "FrmFechaOrcamento",  // the quote's closing: opened by the quote screen
    };
    return names;
}

// What a failure turned into "nobody has this code" says.
bool SaysNotRegistered(const std::string& text)
{
    const std::string folded = rt::LCase(text);
    for (const char* words :
         {"não está cadastrad", "não foi encontrad", "nenhum cliente", "não existe", "inexistente", "não cadastrad"})
        if (folded.find(words) != std::string::npos)
            return true;
    return false;
}

bool SaysTheFileIsHeld(const std::string& text)
{
    return text.find(core::DatabaseErrorText(db::err::LockedByOtherUser)) != std::string::npos
           || text.find("O banco de dados está sendo usado por outra estação") != std::string::npos;
}

class BoxReads : public ::testing::TestWithParam<std::string> {
protected:
    BoxReads()
    {
        shop.exec("INSERT INTO Parametros (Titulo, Juros, DiasJuros, DataAtualizacao) VALUES ('Dolvex', '3', 0, ?)",
                  {rt::Date(2026, 3, 2)});
        core::UserLevel = "1";
        core::CurrentUserName = "Gerente";
        core::FillDemoShop(shop.database(), "Gerente");
        // Whatever a box opens (a lookup, a register) is closed unchosen.
        d.onModal("*", [this](ui::Form& opened) { d.closeBox(opened); });
    }

    // Runs `work` over the window, opened as the menu opens it, the clerk
    // answering No to whatever is asked meanwhile.
    void withWindow(const std::function<void(ui::Form&)>& work)
    {
        testsupport::WithWindow(d, GetParam(), [&](ui::Form& f) {
            work(f);
            d.dropAnswers();
            for (int i = 0; i < 8; ++i)
                d.answer(ui::mb::No);
        });
        d.dropAnswers();
    }
    void answerNo()
    {
        d.dropAnswers();
        for (int i = 0; i < 8; ++i)
            d.answer(ui::mb::No);
    }
    std::string saidTexts() const
    {
        std::string texts;
        for (const ui::Driver::Message& m : d.messages())
            texts += " \"" + m.text + "\"";
        return texts;
    }

    testsupport::RegisterTestDatabase shop;
    ui::Driver d;
};

TEST_P(BoxReads, ACodeTypedWithTheFileHeldIsSaidAndKept)
{
    if (NotOpenedAlone().count(GetParam()))
        GTEST_SKIP() << "opened only from its own place";
    // The boxes' reads fail here on purpose: no write of theirs is the
    // failed-write sweep's to judge.
    const testsupport::FailSweepFixtureWrite notSwept;
    std::vector<std::string> boxes;
    answerNo();
    withWindow([&](ui::Form& f) {
        for (const ui::TextBox* box : testsupport::UsableBoxes(f))
            boxes.push_back(box->displayName());
    });
    for (const std::string& name : boxes) {
        SCOPED_TRACE(name);
        answerNo();
        withWindow([&](ui::Form& f) {
            ui::TextBox& box = testsupport::BoxNamed(f, name);
            if (!box.usable())
                return;
            d.click(box);
            // A box that sends the focus to the one it needs first is
            // reached through that one, which has its own case.
            if (d.focused() != &box)
                return;
            d.clearMessages();
            answerNo();
            {
                const testsupport::FailingReads held;
                try {
                    d.type("1\n");
                } catch (const std::exception& e) {
                    ADD_FAILURE() << "escaped with the file held: " << e.what();
                    return;
                }
            }
            bool failureSaid = false;
            for (const ui::Driver::Message& m : d.messages()) {
                EXPECT_FALSE(SaysNotRegistered(m.text)) << "a read that failed said: " << m.text;
                failureSaid = failureSaid || SaysTheFileIsHeld(m.text);
            }
            if (!f.loaded() || !box.usable() || d.focused() != &box)
                return;
            // The box's own rule may refuse what was typed without reading
            // (a letter where a type goes); a read that failed keeps it.
            if (failureSaid) {
                EXPECT_FALSE(box.text().empty()) << "the code typed was dropped; said:" << saidTexts();
            }
            // The same Enter once the file is free.
            d.clearMessages();
            answerNo();
            try {
                d.type("\n");
            } catch (const std::exception& e) {
                ADD_FAILURE() << "escaped with the file free: " << e.what();
                return;
            }
            for (const ui::Driver::Message& m : d.messages())
                EXPECT_FALSE(SaysTheFileIsHeld(m.text)) << "with the file free: " << m.text;
        });
    }
}

INSTANTIATE_TEST_SUITE_P(EveryWindow, BoxReads, ::testing::ValuesIn(core::RegisteredWindows()),
    [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}   // namespace
