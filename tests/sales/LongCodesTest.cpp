// Sales, quotes and conditional sales past 999 999: a number of seven digits
// is listed whole, in its number's order and in line with the six-digit ones,
// typed whole, found, worked and printed whole; never taken for the
// six-digit number it begins with (each shop below also holds that one).
#include "ConditionalScreenFixture.h"
#include "QuoteScreenFixture.h"
#include "SaleClosingShop.h"

#include <algorithm>
#include <filesystem>
#include <functional>

#include "core/CodeSeries.h"
#include "core/Globals.h"
#include "core/VisRelatorio.h"
#include "platform/report/ReportFiles.h"
#include "platform/runtime/Text.h"
#include "platform/ui/Instance.h"
#include "sales/FrmExtornoVenda.h"
#include "sales/FrmImpressos.h"
#include "sales/FrmMostraCondicional.h"
#include "sales/FrmMostraOrcamento.h"
#include "sales/PesquisaCondicional.h"
#include "sales/PesquisaVenda.h"
#include "sales/QuoteClosing.h"
#include "sales/SaleClosing.h"
#include "sales/SaleLine.h"

namespace {

using Lines = std::vector<std::string>;

// Each fixture stores documents 100000 and 999999 beside a number of seven digits, then works the
// windows on the long one and checks that its neighbours stay as they were. Sales and quotes get
// there by marking 999999 as issued, so the next code is 1000000; conditional sales are stored
// under that number directly. Lists are read whole through LinesOf and their columns checked with
// ExpectInLine, while printed text is searched with Shows. Numbers pass between windows through
// globals in core, which some tests clear before or after use.
bool Shows(const Lines& page, const std::string& text)
{
    return std::any_of(page.begin(), page.end(),
                       [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

// A template, so that it serves any control with listCount() and list(), whatever its type.
template <class List>
Lines LinesOf(const List& list)
{
    Lines out;
    for (int i = 0; i < list.listCount(); ++i)
        out.push_back(list.list(i));
    return out;
}

// Every line of `lines` has `column` at `at` (0-based): the columns after a
// widened number column stay in line.
void ExpectInLine(const Lines& lines, std::size_t at, const std::string& column)
{
    // The position counts bytes, so the text before the column must be plain ASCII. A line shorter
    // than the position makes substr throw, and an empty list passes unnoticed, which is why
    // callers check the size first.
    for (const std::string& line : lines)
        EXPECT_EQ(line.substr(at, column.size()), column) << line;
}

// The sale series has issued 999 999: the next sale closed is 1000000. The
// sales 100000 and 999999 of the same day stand beside it.
class LongSales : public salestest::Shop {
protected:
    void SetUp() override
    {
        Shop::SetUp();
        core::UserLevel = "1";
        // The report files are copied into the folder that holds the shop's database.
        report::ReportFiles::installMissing(std::filesystem::path(shop.path()).parent_path().string(),
                                            DOLVEX_SOURCE_DIR "/reportfiles");
        shop.exec("INSERT INTO Parametros (Titulo) VALUES ('Loja Modelo')");
        // Each neighbour sells one unit of product 2 for 10, so its items can be told from those
        // of the long sale, which has product 1 and a total of 75.
        for (const char* code : {"100000", "999999"}) {
            storedSale(code, "2026-03-02", "000001", 10);
            shop.exec("INSERT INTO VendaItens (Codigo, Item, Quantidade, ValorUnitario, ValorTotal) VALUES "
                      "(?, '00000002', 1, 10, 10)",
                      {std::string(code)});
        }
        // Must come before NextSaleCode(): with 999999 marked as issued, the next code is 1000000.
        core::MarkCodeIssued(core::AppDatabase, "Venda", 999999);
        sales::SaleToClose sale;
        sale.code = sales::SaleClosing::NextSaleCode();
        sale.customer = "000001";
        sale.seller = "001";
        sale.paymentCode = sale.rowsPaymentCode = "03";
        sale.instalmentCount = 2;
        // 1,50 x 50,00 = 75,00, split into 50,00 on the day of the sale and 25,00 a month later.
        sale.instalments = {{"50,00", "02/03/2026"}, {"25,00", "01/04/2026"}};
        sale.firstInCash = true;
        sale.subTotal = sale.total = "75,00";
        sale.lines = {salestest::ItemLine("00000001", "Camisa Polo Algodão", "50,00", "1,50", "75,00")};
        const auto closed = sales::SaleClosing(sale).FinalizeSale();
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without
        // the long sale.
        ASSERT_TRUE(closed.finished);
        ASSERT_EQ(closed.code, "1000000");
        // Serves each report window a test opens. The title and the selection are noted before
        // loaded() is asked, so they are kept even for a window that is no longer loaded; page
        // text is read, and Escape pressed, just for one that is.
        d.onModal<core::VisRelatorio>([this](core::VisRelatorio& vis) {
            d.advance(1);
            titles.push_back(vis.Title);
            selections.push_back(vis.SelectionFormula);
            if (vis.loaded()) {
                const Lines page = vis.CR.pageText();
                pages.insert(pages.end(), page.begin(), page.end());
                d.press(ui::Key::Escape);
            }
        });
    }
    // Ordering by length and then by code gives number order; by text alone "1000000" would come
    // before "999999".
    Lines sales() const { return rows("SELECT Codigo FROM Venda ORDER BY Length(Codigo), Codigo"); }

    // Filled by the report handler and never emptied during a test, so the pages of several
    // documents add up and the latest title is at the back.
    Lines titles, selections, pages;
};

TEST_F(LongSales, TheFinderListsTheSeventhDigitInLineAndHandsTheWholeNumberBack)
{
    auto& f = d.start<sales::PesquisaVenda>();
    const Lines lines = LinesOf(f.LstDados);
    ASSERT_EQ(lines.size(), 3u);
    // The number column is eight wide: six digits and two spaces, or seven digits and one.
    EXPECT_EQ(rt::Left(lines[0], 8), "100000  ");
    EXPECT_EQ(rt::Left(lines[1], 8), "999999  ");
    EXPECT_EQ(rt::Left(lines[2], 8), "1000000 ");
    ExpectInLine(lines, 8, "02/03/2026 000001 - João da Silva");
    for (const std::string& line : lines)
        EXPECT_EQ(rt::Len(line), 82u) << line;

    d.chooseItem(f.LstDados, 2);
    d.press(ui::Key::Enter);
    EXPECT_EQ(core::SaleCodeToPrint, "1000000");
    // The global outlives this test, so the number is not left for the next one.
    core::SaleCodeToPrint.clear();
}

// Each window's number box takes the whole number, finds that sale and works
// on it.
TEST_F(LongSales, TypedWholeTheSaleIsPrintedAndReversed)
{
    d.start<salestest::FrmBase>();
    auto& documents = d.start<sales::FrmImpressos>();
    // A box that stopped at six digits would hold 100000, which exists too, and the test would
    // then work on the wrong sale.
    d.type("1000000");
    d.press(ui::Key::Tab);
    EXPECT_EQ(documents.TxtCodigo.text(), "1000000");
    // 75 is the long sale's total; the items of its neighbours come to 10.
    EXPECT_EQ(documents.SaleTotal, rt::Currency::fromUnits(75));
    d.click(documents.CmdVideo);
    // One click shows three reports, in this order, and each selection must quote the whole
    // number.
    EXPECT_EQ(selections, (Lines{"{Venda.Codigo}= '1000000'", "{Nota.CodigoVenda}= '1000000'",
                                 "{VendaItens.Codigo}= '1000000'"}));
    EXPECT_TRUE(Shows(pages, "Fatura N.º 1000000")) << testing::PrintToString(pages);
    EXPECT_TRUE(Shows(pages, "Venda: 1000000"));
    EXPECT_TRUE(Shows(pages, "Venda N.º 1000000"));
    EXPECT_TRUE(Shows(pages, "Camisa Polo Algodão"));
    d.press(ui::Key::Escape);
    EXPECT_TRUE(d.messages().empty()) << d.lastMessage().text;

    auto& reversal = d.start<sales::FrmExtornoVenda>();
    reversal.TxtCodigo.setFocus();
    d.type("1000000");
    d.press(ui::Key::Tab);
    EXPECT_EQ(reversal.TxtCodigo.text(), "1000000");
    EXPECT_TRUE(d.messages().empty()) << d.lastMessage().text;
    d.click(reversal.CmdImprimir);
    EXPECT_EQ(titles.back(), "Visualização da Venda N.º 1000000.");
    EXPECT_TRUE(Shows(pages, "Venda N.º 1000000"));

    d.click(reversal.TxtCodigo);
    d.type("1000000");
    // Set before the click, as the reversal asks for confirmation while the click is being
    // handled.
    d.answer(ui::mb::Yes);
    d.click(reversal.CmdExtornar);
    // rfind with position 0 tests how the message begins; what follows that sentence is left
    // unchecked.
    EXPECT_EQ(d.lastMessage().text.rfind("A operação de extorno foi realizada com sucesso.", 0), 0u)
        << d.lastMessage().text;
    EXPECT_EQ(sales(), (Lines{"100000", "999999"}));
    EXPECT_EQ(rows("SELECT Codigo FROM VendaItens ORDER BY Codigo"), (Lines{"100000", "999999"}));
    EXPECT_EQ(count("Nota"), 0);
    // The customer's entries that carry a sale number go with the sale.
    EXPECT_TRUE(rows("SELECT 1 FROM LancCliente WHERE CodigoVenda <> ''").empty());
    // The sale took 1,5 of the 10, and the reversal gives it back.
    EXPECT_EQ(stock("00000001"), "10");
    EXPECT_EQ(stock("00000002"), "3") << "the sales left keep what they took";
}

// A quote series that has issued 999 999: the screen proposes 1000000, the
// closing stores it, and the list shows, opens and deletes that one.
class LongQuotes : public salestest::QuoteScreen {
protected:
    void SetUp() override
    {
        QuoteScreen::SetUp();
        addCustomer("000012", "JOAO DA SILVA");
        addSeller("007", "Marta Souza");
        addProduct("00000001", "Caneta", "10", "50,00");
        // Both neighbours hold a single unit of the product, where the long quote will hold 2; the
        // quantity tells their items apart.
        for (const char* code : {"100000", "999999"}) {
            shop.exec("INSERT INTO Orcamento (Codigo, Data, Cliente, Vendedor, Total) VALUES (?, '2026-03-01', "
                      "'000012', '007', 20)",
                      {std::string(code)});
            shop.exec("INSERT INTO OrcamentoItens (Codigo, Item, ValorUnitario, Quantidade, ValorTotal) VALUES "
                      "(?, '00000001', 20, 1, 20)",
                      {std::string(code)});
        }
        core::MarkCodeIssued(core::AppDatabase, "Orcamento", 999999);
    }
    Lines quotes() const { return shop.rows("SELECT Codigo FROM Orcamento ORDER BY Length(Codigo), Codigo"); }
};

TEST_F(LongQuotes, AQuotePastTheMillionIsStoredListedOpenedAndDeleted)
{
    auto& screen = open();
    EXPECT_EQ(screen.LblCodigo.caption(), "1000000");
    // The screen has shown its proposal and is closed; the quote itself goes straight through
    // QuoteClosing.
    screen.unload();

    sales::QuoteToClose quote;
    quote.code = sales::QuoteClosing::NextQuoteCode();
    ASSERT_EQ(quote.code, "1000000");
    quote.date = "02/03/2026";
    quote.customer = "000012";
    quote.seller = "007";
    quote.paymentCode = "01";
    quote.paymentDescription = "A Vista";
    quote.instalments = {{"100,00", "02/03/2026"}};
    quote.subTotal = quote.total = "100,00";
    // 2 x 50,00 with no surcharge and no discount makes the 100,00 given as the quote's total and
    // as its one instalment.
    quote.lines = {sales::SaleLine::Compose({"00000001", "", "50,00", "2", "0,00", "$", "0,00", "$", "100,00"})};
    ASSERT_TRUE(sales::QuoteClosing(quote).FinalizeQuote().finished) << testing::PrintToString(texts());
    EXPECT_EQ(quotes(), (Lines{"100000", "999999", "1000000"}));

    d.start<salestest::FrmBase>();
    auto& list = d.start<sales::FrmMostraOrcamento>();
    const Lines lines = LinesOf(list.LstDados);
    ASSERT_EQ(lines.size(), 3u);
    // Six digits are followed by two spaces and seven by one, so the dash stands in the same
    // place.
    EXPECT_EQ(rt::Left(lines[0], 10), "100000  - ");
    EXPECT_EQ(rt::Left(lines[2], 10), "1000000 - ");
    // Eight for the number, two for the dash and its space and ten for the date put the customer
    // at position 20.
    ExpectInLine(lines, 20, " - 000012 - JOAO DA SILVA");
    d.chooseItem(list.LstDados, 2);
    EXPECT_EQ(core::SelectedDocumentCode, "1000000");
    EXPECT_EQ(LinesOf(list.LstDados2).size(), 1u);
    // Quantity 2,00 belongs to quote 1000000; the items of 100000 and 999999 have 1.
    EXPECT_NE(list.LstDados2.list(0).find("2,00"), std::string::npos) << list.LstDados2.list(0);

    d.answer(ui::mb::Yes);
    d.click(list.CmdExcluir);
    EXPECT_EQ(quotes(), (Lines{"100000", "999999"}));
    EXPECT_EQ(shop.rows("SELECT DISTINCT Codigo FROM OrcamentoItens ORDER BY Codigo"), (Lines{"100000", "999999"}));
    // The mark stays at 1000000 after the deletion, so the number of the deleted quote still
    // counts as issued.
    EXPECT_EQ(core::IssuedMark(core::AppDatabase, "Orcamento"), 1000000);
}

// Conditional sales 100000, 999999 and 1000000 stored and completed.
class LongConditionals : public salestest::ConditionalScreen {
protected:
    void SetUp() override
    {
        ConditionalScreen::SetUp();
        // These globals may still hold a number from an earlier test, so both are cleared before
        // any window opens.
        core::SelectedDocumentCode.clear();
        core::SelectedConditionalCode.clear();
        for (const char* number : {"100000", "999999", "1000000"})
            storeConditional(number, true);
    }
};

TEST_F(LongConditionals, TheNextNumberFollowsTheHighestAndAFreeLowerOneIsKept)
{
    // An empty entry gets the next number, and a free number below the highest stands as typed.
    // 1000005 would leave a gap and is brought down to 1000001, while 1000000 is a stored one and
    // stays.
    struct Case {
        const char* typed;
        const char* shown;
    } cases[] = {{"", "1000001"}, {"999998", "999998"}, {"1000005", "1000001"}, {"1000000", "1000000"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        auto& f = open();
        // The proposal is the same in each pass, since typing a number and leaving with Escape
        // stores nothing.
        EXPECT_EQ(f.TxtCodigo.text(), "1000001");
        d.type(c.typed);
        d.press(ui::Key::Tab);
        EXPECT_EQ(f.TxtCodigo.text(), c.shown);
        d.press(ui::Key::Escape);
    }
}

TEST_F(LongConditionals, AConditionalPastTheMillionIsFoundTypedAndItsNewNumberTakenAfterIt)
{
    // Typed whole, the stored one is shown.
    auto& f = open();
    d.type("1000000\n");
    EXPECT_EQ(f.TxtCodigo.text(), "1000000");
    EXPECT_EQ(f.LstProduto.listCount(), 2);
    d.press(ui::Key::Escape);

    // A new one is stored under the number after it, not refused as taken.
    auto& g = openWithHeader();
    ASSERT_EQ(g.TxtCodigo.text(), "1000001");
    // Entering the first item already stores the conditional sale, as an unfinished one.
    enterItem("1", "10,00", "1");
    EXPECT_EQ(shop.rows("SELECT Codigo FROM Condicional WHERE Completada = 0"), Lines{"1000001"});
}

// Of this workstation's unfinished conditional sales the oldest comes back
// on screen: by number, where text order would take "1000002" first.
TEST_F(LongConditionals, TheOldestUnfinishedComesBackByNumber)
{
    storeConditional("1000002", false);
    // Stored after 1000002, so the order of insertion would not bring it up first either.
    storeConditional("999998", false);
    auto& f = open();
    EXPECT_EQ(f.TxtCodigo.text(), "999998");
}

TEST_F(LongConditionals, TheListsShowTheWholeNumberInLineAndHandItBack)
{
    d.start<salestest::FrmBase>();
    auto& all = d.start<sales::FrmMostraCondicional>();
    const Lines lines = LinesOf(all.LstDados);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(rt::Left(lines[2], 10), "1000000 - ");
    // Eight for the number and two for the dash and its space put the date at position 10.
    ExpectInLine(lines, 10, "20/02/2026 - 000012 - JOAO");
    d.chooseItem(all.LstDados, 2);
    EXPECT_EQ(core::SelectedDocumentCode, "1000000");
    EXPECT_EQ(all.LstDados2.listCount(), 2);
    d.press(ui::Key::Escape);

    auto& lookup = d.start<sales::PesquisaCondicional>();
    const Lines found = LinesOf(lookup.LstDocumento);
    ASSERT_EQ(found.size(), 3u);
    // Here the number column is seven wide with two spaces after it and no dash, so the date
    // starts at 9.
    EXPECT_EQ(rt::Left(found[2], 9), "1000000  ");
    ExpectInLine(found, 9, "20/02/2026  000012 - ");
    d.doubleClickItem(lookup.LstDocumento, 2);
    // The lookup hands its choice back in a different global from the one the list above uses.
    EXPECT_EQ(core::SelectedConditionalCode, "1000000");
}

} // namespace
