// The debt readjustment screen: the rate shown, the removal of the
// readjustment, and the refusal to start one without a rate.
#include <gtest/gtest.h>

#include "NotesFixture.h"
#include "customers/FrmReajusteDebito.h"
#include "platform/ui/MessageBox.h"

namespace {

using customers::FrmReajusteDebito;

// Notes and card entries are stored first, then the screen is started and its removal button is
// clicked under a queued answer. The results are read back from both the card and the notes, since
// removing the readjustment changes the two together. The second test starts the screen with no
// parameters row.
class FrmReajusteDebitoTest : public customers_test::NotesFixture {};

TEST_F(FrmReajusteDebitoTest, ShowsTheRateAndRemovesTheReadjustmentOfOverdueNotes)
{
    shop.exec("UPDATE Parametros SET Juros = '6'");
    note("000001", "000012", "100,00", rt::Date(2026, 1, 10), rt::Currency::parse("12").value());
    // Not yet due, unlike the note of 10/01, so its interest of 1,00 survives the removal while
    // the other's 12,00 is cleared.
    note("000002", "000012", "100,00", rt::Date(2026, 4, 10), rt::Currency::parse("1").value());
    shop.exec("INSERT INTO LancCliente (Codigo2, Cliente, Valor, Historico) VALUES ('500001', '000012', 12, '004'), "
              "('500002', '000012', 40, '005')");
    auto& f = d.start<FrmReajusteDebito>();
    EXPECT_EQ(f.LblJuros.caption(), "6,00");
    EXPECT_TRUE(f.CmdReajustar.enabled());

    d.answer(ui::mb::No);
    d.click(f.CmdRetirarReajuste);
    // Answering No leaves both card entries; after Yes only the 004 entry goes and the 005 one
    // stays.
    EXPECT_EQ(card().size(), 2u);

    d.answer(ui::mb::Yes);
    d.click(f.CmdRetirarReajuste);
    EXPECT_EQ(d.lastMessage().text, "Deseja RETIRAR o reajuste de débitos vencidos?");
    EXPECT_EQ(card(), (std::vector<std::string>{"005|40.0000"}));
    EXPECT_EQ(notes(), (std::vector<std::string>{"000001|N||", "000002|N||1.00"}));
}

TEST_F(FrmReajusteDebitoTest, WithoutARateNoReadjustmentCanStart)
{
    shop.exec("DELETE FROM Parametros");
    auto& f = d.start<FrmReajusteDebito>();
    EXPECT_EQ(f.LblJuros.caption(), "0,00");
    EXPECT_FALSE(f.CmdReajustar.enabled());
    EXPECT_TRUE(f.CmdRetirarReajuste.enabled());
}

}  // namespace
