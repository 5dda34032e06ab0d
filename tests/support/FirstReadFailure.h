#pragma once
// A command whose first read fails, as it does while another workstation
// holds the file: the failure said once in the database's words, nothing
// escaping to the program's last-resort box, nothing written, the screen
// kept for another try.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/DatabaseErrors.h"
#include "platform/db/Error.h"
#include "platform/ui/Driver.h"
#include "support/InjectedFailure.h"
#include "support/RegisterTestDatabase.h"

namespace testsupport {

// Every row the sales and card-entry commands write, one line each.
inline const char* const SalesRows =
    "SELECT 'Venda ' || Codigo FROM Venda UNION ALL SELECT 'VendaItens ' || Codigo || ' ' || Item FROM VendaItens "
    "UNION ALL SELECT 'Nota ' || Codigo FROM Nota UNION ALL SELECT 'LancCliente ' || Codigo2 FROM LancCliente "
    "UNION ALL SELECT 'Orcamento ' || Codigo FROM Orcamento UNION ALL SELECT 'Condicional ' || Codigo || ' ' || "
    "Completada FROM Condicional UNION ALL SELECT 'EstoqueAtual ' || Codigo || ' ' || Atual FROM EstoqueAtual "
    "UNION ALL SELECT 'LancCaixa ' || Codigo FROM LancCaixa ORDER BY 1";

struct FirstReadCase {
    const char* name;
    std::function<void()> click;          // the clerk's click that starts the command
    std::function<bool()> screenKept;     // the window is still there as it was
    // The clerk's answers to the failure's question, when it asks to try again.
    std::vector<int> answers = {};
    // The read that fails: the first, or the first naming this.
    const char* naming = "";
};

inline void ExpectFirstReadFailuresSaid(ui::Driver& d, const testsupport::RegisterTestDatabase& shop,
                                        const std::vector<FirstReadCase>& cases)
{
    for (const FirstReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::string> before = shop.rows(SalesRows);
        d.clearMessages();
        for (int answer : c.answers)
            d.answer(answer);
        {
            // A run that never gets to write is no pattern of the command's
            // write for the failed-write sweep to judge.
            const FailSweepFixtureWrite notSwept;
            testsupport::FailingFirstRead failing(c.naming);
            EXPECT_NO_THROW(c.click());
            ASSERT_TRUE(failing.reached());
        }
        // Said once, in the database's words: its warning, or the command's
        // own failure quoting them.
        ASSERT_EQ(d.messages().size(), 1u);
        const std::string& said = d.lastMessage().text;
        EXPECT_TRUE(said == core::DatabaseErrorText(db::err::LockedByOtherUser)
                    || said.find("O banco de dados está sendo usado por outra estação") != std::string::npos)
            << said;
        EXPECT_EQ(shop.rows(SalesRows), before);
        EXPECT_TRUE(c.screenKept());
    }
}

}  // namespace testsupport
