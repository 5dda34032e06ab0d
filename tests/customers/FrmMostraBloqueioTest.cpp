// The sale screen's block window: the block of the sale's customer shown,
// released by a user the release prompt accepts, refused otherwise.
#include <gtest/gtest.h>

#include "NotesFixture.h"
#include "core/Consent.h"
#include "core/WindowRegistry.h"
#include "customers/FrmMostraBloqueio.h"
#include "platform/ui/Button3D.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/TextBox.h"

namespace {

using customers::FrmMostraBloqueio;

using customers_test::SaleStandIn;

class FrmMostraBloqueioTest : public customers_test::NotesFixture {
protected:
    FrmMostraBloqueioTest()
    {
        shop.exec("INSERT INTO Bloqueio (Codigo, Nome, Data, Observacao, Liberado) "
                  "VALUES ('000012', 'MARIA DA SILVA', '2026-02-20', 'Cheque devolvido', 0)");
    }
    std::vector<std::string> block() const
    {
        return shop.rows("SELECT Liberado, UltimaLiberada, Valor FROM Bloqueio");
    }
    void release(const std::string& level)
    {
        core::WindowOverride prompt("FrmSenhaLiberacao", [level] {
            // Level "0" gives no answer at all, which stands for a prompt that was refused.
            if (level != "0")
                core::AnswerConsent({.accepted = true, .level = std::stoi(level), .name = "Caio Reis",
                                     .amount = "1.500,00"});
        });
        auto& sale = d.start<SaleStandIn>();
        sale.TxtCliente.setText("12");
        // The handler has to be registered before CmdAbrir is clicked, because the block window is
        // modal and runs inside that click.
        d.onModal<FrmMostraBloqueio>([&](FrmMostraBloqueio& w) {
            EXPECT_EQ(w.customerCode(), "000012");
            EXPECT_EQ(w.TxtData.text(), "20/02/2026");
            EXPECT_EQ(w.TxtObservacao.text(), "Cheque devolvido");
            d.click(w.CmdLiberar);
        });
        d.click(sale.CmdAbrir);
    }
};

// The approver's own level decides: levels 1 to 3 release, with the name
// and the amount the prompt answered; the session keeps the clerk's level.
TEST_F(FrmMostraBloqueioTest, UsersOfLevelsOneToThreeReleaseTheBlockWithTheAmount)
{
    for (const char* level : {"1", "2", "3"}) {
        SCOPED_TRACE(level);
        shop.exec("UPDATE Bloqueio SET Liberado = 0, UltimaLiberada = NULL, Valor = NULL");
        // The session's level 5 differs from every approver level tried, so a release can only
        // come from the prompt's answer.
        core::UserLevel = "5";
        release(level);
        EXPECT_EQ(block(), (std::vector<std::string>{"Verdadeiro|Caio Reis|1.500,00"}));
        EXPECT_EQ(core::UserLevel, "5");
        EXPECT_EQ(core::SelectedUserName, "");
    }
}

TEST_F(FrmMostraBloqueioTest, ARefusedPromptOrAnotherLevelLeavesTheBlockAsItWas)
{
    for (const char* level : {"0", "4", "5", "9"}) {
        SCOPED_TRACE(level);
        // Without this, the message of the previous level could satisfy the check below.
        d.clearMessages();
        release(level);
        EXPECT_EQ(d.lastMessage().text, "Usuário não habilitado para este tipo de movimentação.");
        EXPECT_EQ(block(), (std::vector<std::string>{"Falso||"}));
    }
}

}  // namespace
