// The note settlement finished by its access key (Alt+B) while the cash box
// just changed has not been left: the box is left first, so the totals and
// the balance shown are those of the amount stored, and the surplus question
// is asked (or not) on them - as when "Baixar" is clicked. Cleared by its
// access key (Alt+L) or the mouse, the box left on the way is not judged.
#include <gtest/gtest.h>

#include <ostream>

#include "NotesFixture.h"
#include "customers/FrmBaixaNota.h"
#include "customers/PesquisaNota.h"
#include "platform/ui/MessageBox.h"

namespace {

using customers::FrmBaixaNota;
using customers::PesquisaNota;
using Lines = std::vector<std::string>;

enum class Way { AccessKey, Mouse };

std::ostream& operator<<(std::ostream& out, Way way)
{
    return out << (way == Way::AccessKey ? "Alt+B" : "the mouse");
}

class SettlementKeys : public customers_test::NotesFixture, public testing::WithParamInterface<Way> {
protected:
    // Note 000002 of 204,56 (a sale's, not yet due) chosen, cash ticked and `first` typed and left,
    // the date and the authoriser filled in; then the cash box entered again
    // and `changed` typed into it.
    void payment(const char* first, const char* changed)
    {
        saleNote("000002", "000012", "204,56", rt::Date(2026, 4, 10));
        f = &d.start<FrmBaixaNota>();
        d.type(f->TxtCliente, "12\n");
        d.onModal<PesquisaNota>([this](PesquisaNota&) { d.press(ui::Key::Enter); });
        d.answer(ui::mb::No);
        d.click(f->CmdSelecionaNota);
        d.click(f->CmdEfetuarBaixa);
        d.click(f->ChkDinheiro);
        d.click(f->TxtDinheiro);
        d.type(std::string(first) + "\n\n1\n");
        ASSERT_EQ(f->LblDescAutoriza.caption(), "Gerente Paulo");
        d.click(f->TxtDinheiro);
        d.type(changed);
        d.clearMessages();
    }
    void settle(Way way)
    {
        if (way == Way::AccessKey)
            d.press('B', ui::Mod::Alt);
        else
            d.click(f->CmdBaixar);
    }
    Lines texts() const
    {
        Lines out;
        for (const auto& m : d.messages())
            out.push_back(m.text);
        return out;
    }
    Lines settlement() const
    {
        Lines rows = shop.rows("SELECT printf('%.2f', Valor), printf('%.2f', Dinheiro) FROM NotaBaixa");
        for (const auto& row : card())
            rows.push_back(row);
        return rows;
    }

    FrmBaixaNota* f = nullptr;
};

TEST_P(SettlementKeys, ARaisedCashAmountIsAskedAboutAsShown)
{
    payment("204,56", "300");
    // The question names the balance the screen shows once the box is left.
    d.answer(ui::mb::Yes);
    settle(GetParam());
    EXPECT_EQ(texts(), Lines{"Atenção!!! Há um saldo na baixa de notas de R$ 95,44.\r\rDeseja reverter este saldo "
                             "em CRÉDITO na ficha do cliente?"});
    EXPECT_EQ(settlement(), (Lines{"300.00|300.00", "002|204.5600", "005|204.5600", "006|95.4400"}));
    expectCardMatchesNotes(rt::Currency::parse("95,44").value());
}

TEST_P(SettlementKeys, ALoweredCashAmountSettlesInPartWithoutAQuestion)
{
    payment("300", "100");
    settle(GetParam());
    EXPECT_EQ(texts(), Lines{});
    EXPECT_EQ(settlement(), (Lines{"100.00|100.00", "002|204.5600", "005|100.0000"}));
    expectCardMatchesNotes();
}

// Clearing abandons the settlement: a day other than today typed into the
// date box is not spoken of on the way out, and the screen is cleared.
TEST_P(SettlementKeys, ClearingWithAnotherDayInTheDateBoxSaysNothing)
{
    payment("204,56", "204,56");
    d.click(f->TxtData);
    d.type("01032026");
    if (GetParam() == Way::AccessKey)
        d.press('L', ui::Mod::Alt);
    else
        d.click(f->CmdLimpar);
    EXPECT_EQ(texts(), Lines{});
    EXPECT_EQ(f->TxtCliente.text(), "");
    EXPECT_EQ(f->TxtData.text(), "__/__/____");
    EXPECT_FALSE(f->CmdBaixar.enabled());
    EXPECT_EQ(d.focused(), &f->TxtCliente);
    EXPECT_TRUE(shop.rows("SELECT * FROM NotaBaixa").empty());
}

INSTANTIATE_TEST_SUITE_P(Ways, SettlementKeys, testing::Values(Way::AccessKey, Way::Mouse),
                         [](const testing::TestParamInfo<Way>& info) {
                             return info.param == Way::AccessKey ? "AltB" : "Mouse";
                         });

// Alt+L from a box refusing what was typed (an unregistered authoriser)
// clears the screen all the same, without a word, storing nothing.
class SettlementKeysFromARefusedBox : public SettlementKeys {};

TEST_F(SettlementKeysFromARefusedBox, TheClearIsNotStopped)
{
    payment("204,56", "204,56");
    d.click(f->TxtAutoriza);
    d.type("9");
    d.press('L', ui::Mod::Alt);
    EXPECT_EQ(texts(), Lines{});
    EXPECT_EQ(f->TxtCliente.text(), "");
    EXPECT_EQ(f->TxtData.text(), "__/__/____");
    EXPECT_TRUE(shop.rows("SELECT * FROM NotaBaixa").empty());
}

}  // namespace
