// The reversal of a settlement: a settled cheque found and reopened, with the
// refusals for an open cheque, one not stored, one that paid a supplier and
// one reopened meanwhile by another workstation.
#include <gtest/gtest.h>

#include "ChequeFixture.h"
#include "cheques/FrmBaixaCheque.h"
#include "cheques/FrmExtornoCheque.h"
#include "core/Station.h"
#include "core/WindowRegistry.h"
#include "platform/ui/Input.h"
#include "platform/ui/MessageBox.h"

namespace {

using cheques::FrmExtornoCheque;

// These cases drive the reversal window through the test desktop `d` and then read the ChequeC
// rows straight from the shop's database, so the screen and the stored result are checked apart. A
// cheque is stored, settled either through the settlement window or at storing, found by typing
// its key, and reversed by a click that asks first. For a refusal, the message and the disabled
// button or the unchanged rows are what count.
class Reversal : public chequetest::ChequeShop, public ::testing::Test {
protected:
    // Each line feed stands for Enter, which takes the entry from bank to branch to account to
    // number; the cheque is looked up when the number is entered. The window stays open, so the
    // caller unloads it before finding another.
    FrmExtornoCheque& find(const std::string& number)
    {
        auto& f = d.start<FrmExtornoCheque>();
        d.type("1\n1234\n5678-9\n" + number + "\n");
        return f;
    }
    std::vector<std::string> whole() const { return shop.rows("SELECT * FROM ChequeC ORDER BY Cheque"); }
};

TEST_F(Reversal, SettleThenReverseGivesTheRowAsBefore)
{
    core::SetStationId("CAIXA-A");
    store("1", "10", "2024-05-10");
    shop.exec("INSERT INTO Localec (Codigo, Descricao) VALUES ('0001', 'BANCO CENTRAL')");
    // All columns are kept, so a reversal that left any one of them changed, not just the
    // settlement fields, fails the comparison at the end.
    const auto before = whole();
    auto& settle = d.start<cheques::FrmBaixaCheque>();
    d.doubleClickItem(settle.LstDescricao, 2);
    settle.TxtDataBaixa.setText("01/03/2026");
    settle.TxtDestino.setText("Banco Central");
    d.click(settle.CmdBaixar);
    settle.unload();
    // Without this check the later comparison with `before` would also pass if the settlement had
    // written nothing.
    ASSERT_NE(whole(), before);

    auto& f = find("1");
    EXPECT_EQ(f.TxtBaixado.text(), "S");
    EXPECT_EQ(f.TxtDataBaixa.text(), "01/03/2026");
    EXPECT_EQ(f.TxtDestino.text(), "Banco Central");
    EXPECT_EQ(f.TxtValor.text(), "10,00");
    EXPECT_EQ(f.TxtEmitente.text(), "José Da Silva");
    EXPECT_EQ(d.focused(), &f.CmdExtorna);
    // The answer is queued before the click, because the question comes up while the click is
    // still being handled.
    d.answer(ui::mb::Yes);
    d.click(f.CmdExtorna);
    EXPECT_EQ(d.lastMessage().text, "ATENÇÃO!!! Deseja realmente extornar a baixa deste cheque?");
    EXPECT_EQ(d.lastMessage().style, 20);
    EXPECT_EQ(whole(), before);
    EXPECT_EQ(f.TxtBanco.text(), "");
    EXPECT_EQ(d.focused(), &f.TxtBanco);
    EXPECT_FALSE(f.CmdExtorna.enabled());
}

TEST_F(Reversal, Refusals)
{
    store("1", "10", "2024-05-10");
    // The last argument is the payable payment number; it is what the refusal for this cheque
    // quotes as nº 000044.
    store("2", "20", "2024-05-10", "S", "5678-9", "000012", "000044");
    struct Case {
        const char* number;
        const char* message;
    };
    const Case cases[] = {
        {"1", "ATENÇÃO!!! Este cheque ainda não foi baixado."},
        {"9", "ATENÇÃO!!! Cheque não cadastrado."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        auto& f = find(c.number);
        EXPECT_EQ(d.lastMessage().text, c.message);
        EXPECT_FALSE(f.CmdExtorna.enabled());
        f.unload();
    }
    auto& f = find("9");
    EXPECT_EQ(f.TxtCheque.text(), "");   // by Enter only the number is emptied
    EXPECT_EQ(f.TxtConta.text(), "5678-9");
    // The list window is replaced by a function that only leaves number 9 as the pick, so the same
    // unknown cheque arrives by the other route.
    core::WindowOverride list("PesquisaChequeC", [] { core::SelectedChequeNumber = "9"; });
    d.click(f.CmdCheque);                // through the list, the whole screen
    EXPECT_EQ(f.TxtConta.text(), "");
    f.unload();

    const auto before = whole();
    auto& paid = find("2");
    d.answer(ui::mb::Yes);
    d.click(paid.CmdExtorna);
    EXPECT_EQ(d.lastMessage().text, "Atenção!!! Este cheque foi baixado através da tela de contas a pagar referente à "
                                     "baixa nº 000044, portanto, ele deve ser extornado pela tela de contas a pagar "
                                     "pela opção de extorno.");
    EXPECT_EQ(whole(), before);
}

TEST_F(Reversal, AChequeReopenedMeanwhileIsLeftAlone)
{
    store("1", "10", "2024-05-10", "S");
    auto& f = find("1");
    // The destination 'Outro' marks the other workstation's write: had the reversal gone on to
    // save, that word would be gone from the row compared below.
    shop.exec("UPDATE ChequeC SET Baixado = 'N', Pagamento = NULL, Destino = 'Outro'");
    d.answer(ui::mb::Yes);
    d.click(f.CmdExtorna);
    EXPECT_EQ(d.lastMessage().text, "ATENÇÃO!!! Este cheque ainda não foi baixado.");
    EXPECT_EQ(cheques(), (std::vector<std::string>{"5678-9|1|10.00|N||Outro|"}));
}

}  // namespace
