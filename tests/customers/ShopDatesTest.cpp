// The note and card-entry date boxes that reach money take only a day a shop
// can mean: a slipped year ("10010030" typed for 2030) is refused at its box
// as an unreadable date is, and no note, interest or card entry is written.
#include <gtest/gtest.h>

#include "NotesFixture.h"
#include "core/Conversions.h"
#include "customers/FrmLancCliente.h"
#include "customers/FrmManutencaoNota.h"
#include "customers/FrmParcelasCliente.h"
#include "platform/ui/Instance.h"
#include "platform/ui/MessageBox.h"

namespace {

using customers::FrmLancCliente;
using customers::FrmManutencaoNota;
using customers::FrmParcelasCliente;

constexpr const char* InvalidDate = "Data inválida. Digite a data no formato 'dd/mm/aaaa'.";

const struct SlippedYear {
    const char* typed;
    const char* shown;
} SlippedYears[] = {
    {"10010030", "10/01/0030"},
    {"10010206", "10/01/0206"},
    {"31129999", "31/12/9999"},
};

class ShopDates : public customers_test::NotesFixture {
protected:
    std::vector<std::string> notes() const
    {
        return shop.rows("SELECT Codigo, Vencimento, IIF(Juros IS NULL, '', printf('%.2f', Juros)) FROM Nota "
                         "ORDER BY Codigo");
    }
    std::vector<std::string> card() const
    {
        return shop.rows("SELECT Codigo2, Historico, printf('%.2f', Valor) FROM LancCliente ORDER BY Codigo2");
    }
    // The card entry of a debit with notes for customer 12, typed up to the
    // first due date: today's date, then `count` instalments.
    void debitUpToTheFirstDue(FrmLancCliente& f, const std::string& count)
    {
        d.click(f.CmdLimpar);
        d.type("\n12\n1\n");
        d.answer(ui::mb::Yes);
        d.type("8\n");
        d.type("\n" + count + "\n");
        ASSERT_EQ(d.focused(), &f.TxtVencimento);
    }
};

TEST_F(ShopDates, TheNoteMaintenanceRefusesASlippedYearAndChargesNothing)
{
    note("000001", "000012", "100,00", rt::Date(2026, 4, 10));
    const auto notesBefore = notes();
    auto& f = d.start<FrmManutencaoNota>();
    for (const SlippedYear& y : SlippedYears) {
        SCOPED_TRACE(y.typed);
        d.type(f.TxtCliente, "12\n");
        d.type(f.TxtNota, "1\n");
        ASSERT_EQ(d.focused(), &f.TxtData);
        d.clearMessages();
        d.type(y.typed);
        EXPECT_EQ(f.TxtData.text(), y.shown);
        d.click(f.CmdAlterar);   // the box is left first: the question is never asked
        ASSERT_EQ(d.messages().size(), 1u);
        EXPECT_EQ(d.lastMessage().text, InvalidDate);
        EXPECT_EQ(d.focused(), &f.TxtData);
        EXPECT_EQ(f.TxtNota.text(), "000001");
        d.click(f.CmdLimpar);   // the note
        d.click(f.CmdLimpar);   // the customer
    }
    EXPECT_EQ(notes(), notesBefore);
    EXPECT_TRUE(card().empty());
}

TEST_F(ShopDates, TheCardEntrysFirstDueDateRefusesASlippedYear)
{
    auto& f = d.start<FrmLancCliente>();
    for (const SlippedYear& y : SlippedYears) {
        SCOPED_TRACE(y.typed);
        debitUpToTheFirstDue(f, "02");
        d.clearMessages();
        d.type(y.typed + std::string("\n"));
        ASSERT_EQ(d.messages().size(), 1u);
        EXPECT_EQ(d.lastMessage().text, InvalidDate);
        EXPECT_EQ(d.focused(), &f.TxtVencimento);
        // Saved from there, the entry still lacks its first due date.
        d.click(f.CmdGravar);
        EXPECT_EQ(d.lastMessage().text, "O campo referente a data de vencimento não deve ficar vazio.");
    }
    EXPECT_TRUE(notes().empty());
    EXPECT_TRUE(card().empty());
}

TEST_F(ShopDates, AnInstalmentRowRefusesASlippedYearAndKeepsItToBeMended)
{
    auto& f = d.start<FrmLancCliente>();
    for (const SlippedYear& y : SlippedYears) {
        SCOPED_TRACE(y.typed);
        debitUpToTheFirstDue(f, "02");
        d.type("10042026\n\n100\n\n");
        bool shown = false;
        d.onModal<FrmParcelasCliente>([&](FrmParcelasCliente& w) {
            shown = true;
            d.click(w.TxtVencimento(2));
            d.type(y.typed);
            d.clearMessages();
            d.click(w.CmdFinalizar);
            ASSERT_EQ(d.messages().size(), 1u);
            EXPECT_EQ(d.lastMessage().text, InvalidDate);
            EXPECT_EQ(d.focused(), &w.TxtVencimento(2));
            EXPECT_EQ(w.TxtVencimento(2).text(), y.shown);
            // Esc keeps the window while the row refuses to be left.
            d.press(ui::Key::Escape);
            EXPECT_EQ(d.active(), &w);
            d.press(ui::Key::Home);
            d.type("10052026");
            d.answer(ui::mb::No);
            d.press(ui::Key::Escape);
        });
        d.click(f.CmdGravar);
        EXPECT_TRUE(shown);
    }
    EXPECT_TRUE(notes().empty());
    EXPECT_TRUE(card().empty());
}

TEST_F(ShopDates, AProposedInstalmentPastTheShopsDaysIsRefusedNotCut)
{
    auto& f = d.start<FrmLancCliente>();
    debitUpToTheFirstDue(f, "02");
    // The first due date is the last day a shop can mean; the second would
    // fall thirty days after it.
    d.type(core::LastShopDate().toBr() + "\n\n100\n\n");
    d.clearMessages();
    d.click(f.CmdGravar);
    ASSERT_EQ(d.messages().size(), 1u);
    EXPECT_EQ(d.lastMessage().text, core::ProposedDueOutOfRangeText(2));
    EXPECT_FALSE(ui::Instance<FrmParcelasCliente>::loaded());
    EXPECT_TRUE(notes().empty());
    EXPECT_TRUE(card().empty());
}

}  // namespace
