// The sale screen's block window: the block of the sale's customer shown,
// released by a user the release prompt accepts, refused otherwise.
#include <gtest/gtest.h>

#include "NotesFixture.h"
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
            if (level == "1") {
                core::UserLevel = "1";
                core::SelectedUserName = "Caio Reis";
                core::ReleaseAmount = "1.500,00";
            }
        });
        auto& sale = d.start<SaleStandIn>();
        sale.TxtCliente.setText("12");
        d.onModal<FrmMostraBloqueio>([&](FrmMostraBloqueio& w) {
            EXPECT_EQ(w.customerCode(), "000012");
            EXPECT_EQ(w.TxtData.text(), "20/02/2026");
            EXPECT_EQ(w.TxtObservacao.text(), "Cheque devolvido");
            d.click(w.CmdLiberar);
        });
        d.click(sale.CmdAbrir);
    }
};

TEST_F(FrmMostraBloqueioTest, AnAcceptedUserReleasesTheBlockWithTheAmount)
{
    release("1");
    EXPECT_EQ(block(), (std::vector<std::string>{"Verdadeiro|Caio Reis|1.500,00"}));
    EXPECT_EQ(core::SelectedUserName, "");
}

TEST_F(FrmMostraBloqueioTest, ARefusedPromptLeavesTheBlockAsItWas)
{
    release("0");
    EXPECT_EQ(d.lastMessage().text, "Usuário não habilitado para este tipo de movimentação.");
    EXPECT_EQ(block(), (std::vector<std::string>{"Falso||"}));
}

}  // namespace
