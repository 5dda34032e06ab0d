// The sale finder: lines of one day or one month, moving by day, month and
// year, and the code handed back.
#include "SaleClosingShop.h"

#include "core/WindowRegistry.h"
#include "platform/ui/Instance.h"
#include "sales/PesquisaVenda.h"

namespace {

using sales::PesquisaVenda;

class Finder : public salestest::Shop {
protected:
    // Today is 02/03/2026 in these tests. Two sales fall on it, one on the day before, one in the
    // month before and one in the next year, so each kind of move ends on a different list.
    void SetUp() override
    {
        Shop::SetUp();
        storedSale("000010", "2026-03-02", "000001", rt::Currency::fromUnits(1234) + *rt::Currency::parse("0,5"));
        // A sale with no total and a customer whose name isn't found: its line must still be
        // listed, with a blank name and 0,00.
        storedSale("000011", "2026-03-02", "000099", rt::Value());
        storedSale("000012", "2026-03-01", "000001", 80);
        storedSale("000013", "2026-02-28", "000001", 15);
        storedSale("000014", "2027-01-05", "000001", 99);
    }
    // The codes in the list, in the order shown. A line begins with its six-digit code, so six
    // characters are enough.
    std::vector<std::string> listed() const
    {
        std::vector<std::string> out;
        for (int i = 0; i < f->LstDados.listCount(); ++i)
            out.push_back(rt::Left(f->LstDados.list(i), 6));
        return out;
    }
    PesquisaVenda* f = nullptr;
};

TEST_F(Finder, OpensOnTodaysSalesWithTheirLines)
{
    f = &d.start<PesquisaVenda>();
    EXPECT_EQ(f->caption(), "Tela de Consulta");
    EXPECT_EQ(f->TxtData.text(), "02/03/2026");
    EXPECT_EQ(d.focused(), &f->LstDados);
    ASSERT_EQ(f->LstDados.listCount(), 2);
    // The columns are fixed: 27 characters up to the dash and its space, 38 for the name, one
    // space and 15 for the total, 81 in all. "João da Silva" takes 13, so 25 blanks fill the name
    // and one more separates it, the 26 here.
    EXPECT_EQ(f->LstDados.list(0),
              "000010 02/03/2026 000001 - João da Silva" + std::string(26, ' ') + "       1.234,50");
    EXPECT_EQ(f->LstDados.list(1), "000011 02/03/2026 000099 - " + std::string(38 + 1 + 11, ' ') + "0,00");
    // The accented letter must count as one character, or the columns would shift for such names.
    EXPECT_EQ(rt::Len(f->LstDados.list(0)), 81u);
    EXPECT_EQ(f->LblVendas.caption(), "2 vendas");
    EXPECT_EQ(f->CmbMes.text(), "Março");
    EXPECT_EQ(f->CmbAno.text(), "2026");
    EXPECT_EQ(f->Mensagem.caption(), "Listagem das vendas de Março de 2026.");
}

TEST_F(Finder, LinesCutTheCustomerAndKeepTheTotalInTheLastColumns)
{
    // The code is padded to six digits and the name cut from 60 characters to 38, so a long name
    // can't push the total out of its column.
    const std::string line = PesquisaVenda::SaleLine("7", rt::Value(rt::Date(2008, 3, 5)), "000001",
                                                     std::string(60, 'x'), rt::Currency::fromUnits(1000000));
    EXPECT_EQ(line, "000007 05/03/2008 000001 - " + std::string(38, 'x') + "    1.000.000,00");
    EXPECT_EQ(rt::Len(line), 81u);
}

TEST_F(Finder, DayButtonsCrossMonthEndsAndCountTheSales)
{
    struct Case {
        const char* label;
        bool next;
        std::string date;
        std::vector<std::string> codes;
        std::string count;
    };
    f = &d.start<PesquisaVenda>();
    // Each step goes on from the day the one before reached, so their order matters.
    const Case steps[] = {
        {"back to the first", false, "01/03/2026", {"000012"}, "1 venda"},
        {"back across the month end", false, "28/02/2026", {"000013"}, "1 venda"},
        {"a day without sales", false, "27/02/2026", {}, "nenhuma venda"},
        {"forward again", true, "28/02/2026", {"000013"}, "1 venda"},
    };
    for (const Case& c : steps) {
        SCOPED_TRACE(c.label);
        d.click(c.next ? f->CmdDiaP : f->CmdDiaA);
        EXPECT_EQ(f->TxtData.text(), c.date);
        EXPECT_EQ(listed(), c.codes);
        EXPECT_EQ(f->LblVendas.caption(), c.count);
        EXPECT_EQ(d.focused(), &f->LstDados);
    }
    // The date is set straight in the box, and the button counts from what the box shows, here
    // over the end of the year.
    f->TxtData.setText("31/12/2026");
    d.click(f->CmdDiaP);
    EXPECT_EQ(f->TxtData.text(), "01/01/2027");
}

TEST_F(Finder, MonthModeMovesByMonthAndYear)
{
    f = &d.start<PesquisaVenda>();
    d.click(f->OptVerMes);
    EXPECT_FALSE(f->GrpDia.visible());
    EXPECT_TRUE(f->GrpMes.visible());
    // The month is listed by code and not by date: 000012 comes last although it was sold a day
    // earlier.
    EXPECT_EQ(listed(), (std::vector<std::string>{"000010", "000011", "000012"}));
    d.click(f->CmdAM);
    EXPECT_EQ(f->CmbMes.text(), "Fevereiro");
    EXPECT_EQ(listed(), std::vector<std::string>{"000013"});
    // Eleven months on from February 2026 is January 2027, so the year has to move along with the
    // month.
    for (int i = 0; i < 11; ++i)
        d.click(f->CmdPM);
    EXPECT_EQ(f->CmbMes.text(), "Janeiro");
    EXPECT_EQ(f->CmbAno.text(), "2027");
    EXPECT_EQ(listed(), std::vector<std::string>{"000014"});
    // The key changes the year alone. January stays chosen, and in 2026 it has no sales.
    d.press(ui::Key::Up, ui::Mod::Ctrl | ui::Mod::Alt);
    EXPECT_EQ(f->CmbAno.text(), "2026");
    EXPECT_TRUE(listed().empty());
    // Goes back to the current month and year from wherever the clerk has moved.
    d.click(f->CmdCur);
    EXPECT_EQ(f->CmbMes.text(), "Março");
    EXPECT_EQ(listed().size(), 3u);
}

TEST_F(Finder, TheYearListWrapsAtItsEnds)
{
    f = &d.start<PesquisaVenda>();
    d.click(f->OptVerMes);
    // 1990 is the first year in the list. One step back from it goes round to the last, 2027, and
    // one step on returns.
    f->CmbAno.setListIndex(0);
    EXPECT_EQ(f->CmbAno.text(), "1990");
    d.click(f->CmdAA);
    EXPECT_EQ(f->CmbAno.text(), "2027");
    d.click(f->CmdPA);
    EXPECT_EQ(f->CmbAno.text(), "1990");
}

TEST_F(Finder, EnterHandsTheChosenCodeBack)
{
    f = &d.start<PesquisaVenda>();
    // The first Down chooses the first line and the second moves to 000011.
    d.press(ui::Key::Down);
    d.press(ui::Key::Down);
    d.press(ui::Key::Enter);
    EXPECT_EQ(core::SaleCodeToPrint, "000011");
    EXPECT_FALSE(ui::Instance<PesquisaVenda>::loaded());
}

TEST_F(Finder, EscClosesWithoutAnswer)
{
    f = &d.start<PesquisaVenda>();
    // A line is chosen first, to show that Escape drops the choice and doesn't hand it back.
    d.press(ui::Key::Down);
    d.press(ui::Key::Escape);
    EXPECT_TRUE(core::SaleCodeToPrint.empty());
    EXPECT_FALSE(ui::Instance<PesquisaVenda>::loaded());
}

TEST_F(Finder, EnterInAnEmptyDateBoxListsToday)
{
    f = &d.start<PesquisaVenda>();
    // Moves off today first; otherwise the box would show today's date whether or not Enter did
    // anything.
    d.click(f->CmdDiaA);
    f->TxtData.setFocus();
    // The bare mask, with no digit filled in, counts as an empty date.
    f->TxtData.setText("__/__/____");
    d.press(ui::Key::Enter);
    EXPECT_EQ(f->TxtData.text(), "02/03/2026");
    EXPECT_EQ(listed().size(), 2u);
    EXPECT_EQ(d.focused(), &f->LstDados);
}

TEST_F(Finder, TheCalendarChoosesTheDayFromF2AndFromItsButton)
{
    // Stands in for the calendar window: opening it sets the chosen date at once.
    core::WindowOverride calendar("FrmCalen", [] { core::SelectedCalendarDate = "01/03/2026"; });
    f = &d.start<PesquisaVenda>();
    f->TxtData.setFocus();
    d.press(ui::Key::F2);
    EXPECT_EQ(f->TxtData.text(), "01/03/2026");
    EXPECT_EQ(listed(), std::vector<std::string>{"000012"});
    EXPECT_EQ(d.focused(), &f->LstDados);

    // From here the calendar closes without a date. The day listed stays as it was, and the focus
    // goes to the date box instead of the list.
    core::WindowOverride none("FrmCalen", [] { core::SelectedCalendarDate.clear(); });
    d.click(f->CmdData);
    EXPECT_EQ(f->TxtData.text(), "01/03/2026");
    EXPECT_EQ(d.focused(), &f->TxtData);
}

} // namespace
