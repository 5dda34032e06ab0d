// A listed line called back into the entry row and corrected there, then a
// click through the product code box (which empties it for a new product) and
// on to the closing: the row keeps the correction, and the closing never runs
// at the line's old figures without a word. It asks: Yes puts the
// correction into its line first, No drops it and the line goes as listed.
#include "QuoteScreenFixture.h"
#include "SaleScreenFixture.h"

#include "platform/ui/MessageBox.h"
#include "sales/SaleLine.h"
#include "support/FirstReadFailure.h"

namespace salestest {
namespace {

using Lines = std::vector<std::string>;

struct Answer {
    const char* name;
    int answer;
    // The corrected line's quantity and the total as the closing reads them.
    const char* quantity;
    const char* total;
};

const Answer Answers[] = {
    {"TakenWithYes", ui::mb::Yes, "3", "7,00"},
    {"DroppedWithNo", ui::mb::No, "1", "5,00"},
};

std::string AnswerName(const testing::TestParamInfo<Answer>& info)
{
    return info.param.name;
}

class SaleCalledBack : public SaleScreen, public testing::WithParamInterface<Answer> {};

TEST_P(SaleCalledBack, ACorrectionSurvivesAClickThroughTheCodeUntilTheClosingAsks)
{
    const Answer& c = GetParam();
    addProduct("00000123", "Caneta", "5", "1,00");
    addProduct("00000124", "Lapis", "5", "2,00");
    auto& f = openWithHeader();
    enterLine("123", "1,00", "1");
    enterLine("124", "2,00", "2");
    EXPECT_EQ(f.TxtTotal.text(), "5,00");

    d.chooseItem(f.LstProduto, 0);
    ASSERT_EQ(f.TxtProduto.text(), "00000123");
    d.click(f.TxtQuantidade);
    d.press('A', ui::Mod::Ctrl);
    d.type("3");
    d.click(f.TxtProduto);
    EXPECT_EQ(f.TxtProduto.text(), "00000123") << "a click passing through keeps the called-back line";
    EXPECT_EQ(sales::SaleLine::Number(f.TxtQuantidade.text()), rt::Currency::fromUnits(3));

    Lines closed;
    std::string closedTotal;
    act["FrmFechaVenda"] = [&] {
        closed = lines(f);
        closedTotal = f.TxtTotal.text();
    };
    d.clearMessages();
    d.answer(c.answer);
    d.click(f.CmdFecharVenda);
    EXPECT_EQ(texts(), Lines{"Atenção!!! A alteração do produto 00000123 ainda não foi incluída na venda. Deseja "
                             "incluí-la?"});
    ASSERT_EQ(closed.size(), 2u);
    EXPECT_EQ(sales::SaleLine(closed[0]).quantity(), c.quantity);
    EXPECT_EQ(closedTotal, c.total);
}

// Another line called back by a click on it while the row holds a
// correction: the same question first, then the line clicked comes.
TEST_P(SaleCalledBack, AnotherLineCalledBackAsksFirst)
{
    const Answer& c = GetParam();
    addProduct("00000123", "Caneta", "5", "1,00");
    addProduct("00000124", "Lapis", "5", "2,00");
    auto& f = openWithHeader();
    enterLine("123", "1,00", "1");
    enterLine("124", "2,00", "2");
    d.chooseItem(f.LstProduto, 0);
    d.click(f.TxtQuantidade);
    d.press('A', ui::Mod::Ctrl);
    d.type("3");
    d.clearMessages();
    d.answer(c.answer);
    d.chooseItem(f.LstProduto, 1);
    EXPECT_EQ(texts(), Lines{"Atenção!!! A alteração do produto 00000123 ainda não foi incluída na venda. Deseja "
                             "incluí-la?"});
    EXPECT_EQ(sales::SaleLine(lines(f)[0]).quantity(), c.quantity);
    EXPECT_EQ(f.TxtTotal.text(), c.total);
    EXPECT_EQ(f.TxtProduto.text(), "00000124");
    EXPECT_EQ(f.TxtQuantidade.text(), "2");
}

INSTANTIATE_TEST_SUITE_P(Closing, SaleCalledBack, testing::ValuesIn(Answers), AnswerName);

// A line called back and left as listed: the click empties the code box for
// a new product, and the closing asks nothing.
TEST_F(SaleCalledBack, AnUncorrectedLineIsEmptiedByTheClickAsBefore)
{
    addProduct("00000123", "Caneta", "5", "1,00");
    auto& f = openWithHeader();
    enterLine("123", "1,00", "1");
    d.chooseItem(f.LstProduto, 0);
    d.click(f.TxtQuantidade);
    d.click(f.TxtProduto);
    EXPECT_EQ(f.TxtProduto.text(), "");
    EXPECT_EQ(f.TxtQuantidade.text(), "");
    d.clearMessages();
    opened.clear();
    d.click(f.CmdFecharVenda);
    EXPECT_TRUE(texts().empty());
    EXPECT_EQ(opened, Lines{"FrmFechaVenda"});
}

// The product box left for the closing with a correction pending, its read
// failing as it does while another workstation holds the file: said in the
// database's words, nothing stored, the correction still in the row and the
// closing not opened.
TEST_F(SaleCalledBack, AProductReadFailingAsTheBoxIsLeftIsSaidAndKeepsTheCorrection)
{
    addProduct("00000123", "Caneta", "5", "1,00");
    auto& f = openWithHeader();
    enterLine("123", "1,00", "1");
    d.chooseItem(f.LstProduto, 0);
    d.click(f.TxtQuantidade);
    d.press('A', ui::Mod::Ctrl);
    d.type("3");
    d.click(f.TxtProduto);
    opened.clear();
    testsupport::ExpectFirstReadFailuresSaid(
        d, shop,
        {{"product box left", [&] { d.click(f.CmdFecharVenda); },
          [&] {
              return opened.empty() && f.TxtProduto.text() == "00000123"
                     && sales::SaleLine::Number(f.TxtQuantidade.text()) == rt::Currency::fromUnits(3)
                     && sales::SaleLine(lines(f)[0]).quantity() == "1";
          }}});
}

class QuoteCalledBack : public QuoteScreen, public testing::WithParamInterface<Answer> {};

TEST_P(QuoteCalledBack, ACorrectionSurvivesAClickThroughTheCodeUntilTheClosingAsks)
{
    const Answer& c = GetParam();
    addProduct("00000123", "Caneta", "5", "1,00");
    addProduct("00000124", "Lapis", "5", "2,00");
    auto& f = openWithHeader();
    mode(f, sales::FrmOrcamento::Product);
    enterLine("123", "1,00", "1");
    enterLine("124", "2,00", "2");
    EXPECT_EQ(f.TxtTotal.text(), "5,00");

    d.chooseItem(f.LstProduto, 0);
    ASSERT_EQ(f.TxtProduto.text(), "00000123");
    d.click(f.TxtQuantidade);
    d.press('A', ui::Mod::Ctrl);
    d.type("3");
    d.click(f.TxtProduto);
    EXPECT_EQ(f.TxtProduto.text(), "00000123") << "a click passing through keeps the called-back line";
    EXPECT_EQ(sales::SaleLine::Number(f.TxtQuantidade.text()), rt::Currency::fromUnits(3));

    Lines closed;
    std::string closedTotal;
    act["FrmFechaOrcamento"] = [&] {
        closed = lines(f);
        closedTotal = f.TxtTotal.text();
    };
    d.clearMessages();
    d.answer(c.answer);
    d.click(f.CmdFecharOrcamento);
    EXPECT_EQ(texts(), Lines{"Atenção!!! A alteração do produto 00000123 ainda não foi incluída no orçamento. "
                             "Deseja incluí-la?"});
    ASSERT_EQ(closed.size(), 2u);
    EXPECT_EQ(sales::SaleLine(closed[0]).quantity(), c.quantity);
    EXPECT_EQ(closedTotal, c.total);
}

INSTANTIATE_TEST_SUITE_P(Closing, QuoteCalledBack, testing::ValuesIn(Answers), AnswerName);

} // namespace
} // namespace salestest
