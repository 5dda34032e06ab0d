// The two lists of stored conditional sales: every one with its items (F7
// and the sale screen's picker), and the lookup of completed ones.
#include "SaleScreenFixture.h"

#include "core/Globals.h"
#include "platform/ui/Instance.h"
#include "sales/FrmMostraCondicional.h"
#include "sales/PesquisaCondicional.h"

namespace salestest {
namespace {

using Lines = std::vector<std::string>;

// Stores four conditional sales and works both lists over them through the driver `d`, then checks
// the list lines, the codes handed back in the core globals and the rows in the shop's database.
// The rows differ so that each test finds its edge: 000001 has two items, 000002 a long customer
// name and no items, 000003 the same date as 000002, and 000004 is unfinished with a customer that
// has no row.
class ConditionalLists : public SaleScreen {
protected:
    void SetUp() override
    {
        SaleScreen::SetUp();
        // The handed-back codes are globals and outlive a test, so a pick left by an earlier one
        // would otherwise pass for this test's own.
        core::SelectedDocumentCode.clear();
        core::SelectedConditionalCode.clear();
        addCustomer("000012", "JOAO DA SILVA");
        addCustomer("000013", "MARIA APARECIDA DOS SANTOS GONCALVES DE OLIVEIRA");
        addProduct("00000001", "Caneta", "5", "10,00");
        addProduct("00000002", "Fita", "2", "4,00");
        // The name stored with the sale differs from the customer's row (Joao against JOAO DA
        // SILVA), which shows which of the two a list prints.
        store("000001", rt::Date(2026, 2, 20), "000012", "Joao", true);
        store("000002", rt::Date(2026, 2, 21), "000013", "Beatriz", true);
        store("000003", rt::Date(2026, 2, 21), "000012", "Antonio", true);
        store("000004", rt::Date(2026, 2, 22), "000099", "Sem Cadastro", false);
        // 000001 is worth 3 x 10 + 1,5 x 4 = 36,00 and 000003 is worth 1 x 4 = 4,00.
        shop.exec("INSERT INTO CondicionalItens (Codigo, Produto, Quantidade, ValorUnitario) VALUES "
                  "('000001', '00000001', 3, 10), ('000001', '00000002', 1.5, 4), ('000003', '00000002', 1, 4)");
    }
    void store(const std::string& number, rt::Date date, const std::string& customer, const std::string& name,
               bool completed)
    {
        shop.exec("INSERT INTO Condicional (Codigo, Data, Cliente, DescCliente, Completada) VALUES (?, ?, ?, ?, ?)",
                  {number, date, customer, name, completed});
    }
    static Lines items(const ui::ListBox& list)
    {
        Lines out;
        for (int i = 0; i < list.listCount(); ++i)
            out.push_back(list.list(i));
        return out;
    }
    // A member, so that the override stays in force until the fixture goes.
    std::unique_ptr<core::WindowOverride> more_;
};

TEST_F(ConditionalLists, EveryConditionalIsListedWithItsValueAndAClickShowsItsItems)
{
    d.start<FrmBase>();
    auto& f = d.start<sales::FrmMostraCondicional>();
    const Lines lines = items(f.LstDados);
    ASSERT_EQ(lines.size(), 4u);   // the unfinished one too
    // Number 6, date 10, customer code 6, name 40 and value 15, joined by " - ": the name starts
    // at 6+3+10+3+6+3 = 31 and the line is 31+40+3+15 = 89 long. The name comes from the
    // customer's row, not from the sale.
    EXPECT_EQ(lines[0], "000001 - 20/02/2026 - 000012 - JOAO DA SILVA                            - "
                        "          36,00");
    // A name longer than 40 is cut; the value column stays in place.
    EXPECT_EQ(lines[1].substr(31, 40), "MARIA APARECIDA DOS SANTOS GONCALVES DE ");
    EXPECT_EQ(lines[1].size(), 89u);
    // No customer row, no items: empty columns.
    EXPECT_EQ(lines[3], "000004 - 22/02/2026 - 000099 - " + std::string(40, ' ') + " - " + std::string(15, ' '));
    EXPECT_EQ(f.LstDados2.listCount(), 0);

    d.chooseItem(f.LstDados, 0);
    EXPECT_EQ(core::SelectedDocumentCode, "000001");
    // The last column is the unit price, not the line's value: the first item reads 10,00 although
    // 3 of them make 30,00.
    EXPECT_EQ(items(f.LstDados2),
              Lines({"00000001 - Caneta                                   -       3,00 -           10,00",
                     "00000002 - Fita                                     -       1,50 -            4,00"}));

    // Opened by F7 elsewhere, a double click leaves the list open; Esc closes
    // it and the clicked number stays handed back.
    d.doubleClickItem(f.LstDados, 2);
    EXPECT_TRUE(ui::Instance<sales::FrmMostraCondicional>::loaded());
    EXPECT_EQ(core::SelectedDocumentCode, "000003");
    d.press(ui::Key::Escape);
    EXPECT_FALSE(ui::Instance<sales::FrmMostraCondicional>::loaded());
    EXPECT_EQ(core::SelectedDocumentCode, "000003");
}

TEST_F(ConditionalLists, FromTheSaleScreenADoubleClickClosesTheListAndTheSaleTakesTheConditional)
{
    addSeller("007", "Marta Souza");
    shop.exec("UPDATE Condicional SET Vendedor = '007', FormaPagamento = '03'");
    more_ = std::make_unique<core::WindowOverride>("FrmMostraCondicional", [this] {
        opened.push_back("FrmMostraCondicional");
        // The handler has to be in place before the modal show below, which returns only once the
        // list has closed; here the double click itself closes it, with no Esc.
        d.onModal<sales::FrmMostraCondicional>([this](sales::FrmMostraCondicional& list) {
            d.doubleClickItem(list.LstDados, 0);
        });
        ui::form<sales::FrmMostraCondicional>().show(ui::Modal);
    });
    auto& sale = open();
    d.click(sale.CmdSelecionarOrcam);
    EXPECT_FALSE(ui::Instance<sales::FrmMostraCondicional>::loaded());
    EXPECT_EQ(sale.OrcamCodigo, "000001");
    EXPECT_EQ(sale.LstProduto.listCount(), 2);
    // Stored until the sale is closed.
    EXPECT_EQ(shop.rows("SELECT COUNT(*) FROM Condicional WHERE Codigo = '000001'"), Lines{"1"});
}

// 000004 is left out as unfinished. 000003 and 000002 share 21/02, so the stored names decide,
// Antonio before Beatriz; by number they would stand the other way round.
TEST_F(ConditionalLists, TheLookupOffersCompletedConditionalsNewestFirstThenByStoredName)
{
    d.start<FrmBase>();
    auto& f = d.start<sales::PesquisaCondicional>();
    const Lines lines = items(f.LstDocumento);
    ASSERT_EQ(lines.size(), 3u);
    // The name is the stored one here, not JOAO DA SILVA. It starts at 29 and fills 40, and after
    // one blank the 13-wide value starts at 70, which is where the last line's value is read
    // below.
    EXPECT_EQ(lines[0], "000003  21/02/2026  000012 - Antonio" + std::string(33, ' ') + " " + "         4,00");
    EXPECT_EQ(lines[0].size(), 83u);
    EXPECT_EQ(lines[1].substr(0, 6), "000002");
    EXPECT_EQ(lines[2].substr(0, 6), "000001");
    EXPECT_EQ(lines[2].substr(70), "        36,00");

    d.chooseItem(f.LstDocumento, 1);
    d.press(ui::Key::Enter);
    EXPECT_FALSE(ui::Instance<sales::PesquisaCondicional>::loaded());
    EXPECT_EQ(core::SelectedConditionalCode, "000002");
}

TEST_F(ConditionalLists, EnterWithNoLineSelectedHandsBackNothing)
{
    // A code from an earlier pick is put in first, so the empty result proves that it is dropped
    // and not merely that nothing was written.
    core::SelectedConditionalCode = "000001";
    d.start<FrmBase>();
    d.start<sales::PesquisaCondicional>();
    d.press(ui::Key::Enter);
    EXPECT_FALSE(ui::Instance<sales::PesquisaCondicional>::loaded());
    EXPECT_EQ(core::SelectedConditionalCode, "");
}

} // namespace
} // namespace salestest
