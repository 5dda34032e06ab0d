// The stock report dialogs (RelEstoque, RelEstoqueF) and their report files.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <type_traits>

#include "core/Globals.h"
#include "core/SystemDatabase.h"
#include "core/VisRelatorio.h"
#include "core/WindowRegistry.h"
#include "platform/report/ReportFiles.h"
#include "platform/ui/Driver.h"
#include "platform/ui/Instance.h"
#include "reports/StockReports.h"
#include "reports/ReportHostCapture.h"
#include "support/RegisterTestDatabase.h"

namespace {

using namespace reports;
using namespace reporttest;

// Two suppliers; products in stock, one without stock, one whose stock row
// outlived its product, and a kit with a stale stock row.
class StockReports : public ::testing::Test {
protected:
    // Each test gets its own fixture object, so these rows are inserted anew before every test,
    // and a change made inside one test, such as an UPDATE, does not have to be undone. Nearly
    // every count and sum expected below is worked from these rows, so adding a product, a price
    // or a stock row here shifts totals in several tests at once.
    StockReports()
    {
        // Started before the dialog of any test, so each report dialog opens while this window is
        // already running.
        d.start<MenuUnderneath>();
        // The report files come from the reportfiles folder of the source tree. The tests later
        // expect the path handed to the report host to be core::DatabaseFolder() plus a file name.
        report::ReportFiles::installMissing(core::DatabaseDirectory, DOLVEX_SOURCE_DIR "/reportfiles");
        // Supplier codes are stored as five digits with leading zeros. The tests type "12" and
        // expect the dialog to turn it into "00012" before it looks it up and builds the
        // selection.
        shop.exec("INSERT INTO Fornecedores (codigo, fornecedor, fantasia) VALUES "
                  "('00012', 'Tintas Sul Ltda', 'Tintas Sul'), ('00013', 'Pincéis Norte SA', 'Pincéis Norte')");
        shop.exec("INSERT INTO Marca (Codigo, Descricao) VALUES ('007', 'Acme')");
        // Tinta Branca is the one product with a brand, so it alone makes up the "Marca: 007 -
        // Acme" group.
        shop.exec("INSERT INTO Produto (Codigo, Produto, Fornecedor, DescFornecedor, DescEmbalagem, Sistema, Marca, "
                  "DescMarca, IcmsSaida, Margem) VALUES "
                  "('00000015', 'Tinta Branca', '00012', 'Tintas Sul', 'Lata', 0, '007', 'Acme', 17, 30)");
        // No brand is given here, which places Pincel Largo under "Sem marca" in the price list by
        // brand.
        shop.exec("INSERT INTO Produto (Codigo, Produto, Fornecedor, DescFornecedor, DescEmbalagem, Sistema, "
                  "IcmsSaida, Margem) VALUES ('00000016', 'Pincel Largo', '00013', 'Pincéis Norte', 'Unid', 0, 12, 25)");
        // Sistema = 1 marks the kit. The stock lists must leave it out although it has a stock row
        // of 4, while the price and margin lists do show it.
        shop.exec("INSERT INTO Produto (Codigo, Produto, Fornecedor, DescFornecedor, DescEmbalagem, Sistema) VALUES "
                  "('00000017', 'Água Raz', '00012', 'Tintas Sul', 'Frasco', 0), "
                  "('00000018', 'Rolo Sem Estoque', '00013', 'Pincéis Norte', 'Unid', 0), "
                  "('00000050', 'Kit Pintura', '00012', 'Tintas Sul', 'Kit', 1)");
        // Each row covers one case: 15 lies within its limits, 16 has no minimum and is above its
        // maximum, 17 is below its minimum, 18 has nothing in stock, 50 is the kit, and 99 has no
        // row in Produto. The existing stock is therefore four products: 15, 16, 17 and 99.
        shop.exec("INSERT INTO EstoqueAtual (Codigo, Produto, Minimo, Maximo, Atual) VALUES "
                  "('00000015', 'Tinta Branca', 5, 50, 12), ('00000016', 'Pincel Largo', NULL, 20, 30.5), "
                  "('00000017', 'Água Raz', 2, 10, 1), ('00000018', 'Rolo Sem Estoque', 1, 5, 0), "
                  "('00000050', 'Kit Pintura', 0, 0, 4), ('00000099', 'Produto Excluído', 0, 0, 3)");
        // Two groups with sub-groups.
        shop.exec("INSERT INTO GrupoM (Codigo, Descricao) VALUES ('001', 'Tintas'), ('002', 'Ferramentas')");
        // Sub-group codes start again in each group: 001 is Látex under group 001 but Pincéis
        // under group 002. A sub-group is identified by both codes together.
        shop.exec("UPDATE Produto SET Grupo = '001', DescGrupo = 'Tintas', SubGrupo = '001', DescSubGrupo = 'Látex' "
                  "WHERE Codigo = '00000015'");
        shop.exec("UPDATE Produto SET Grupo = '001', DescGrupo = 'Tintas', SubGrupo = '002', "
                  "DescSubGrupo = 'Solventes' WHERE Codigo = '00000017'");
        // The kit and the product without stock share a group with Pincel Largo, so group 002
        // holds two priced products but just one product that counts as stock.
        shop.exec("UPDATE Produto SET Grupo = '002', DescGrupo = 'Ferramentas', SubGrupo = '001', "
                  "DescSubGrupo = 'Pincéis' WHERE Codigo IN ('00000016', '00000050', '00000018')");
        // Prices of three products (the kit's too) and the last costs of two.
        shop.exec("INSERT INTO TabelaPreco (Codigo, Produto, ValorUnitario, ValorAtacado) VALUES "
                  "('00000015', 'Tinta Branca', 20, 18), ('00000016', 'Pincel Largo', 15, 13.5), "
                  "('00000050', 'Kit Pintura', 25, NULL)");
        // The last cost is written as text with a decimal comma, unlike the numeric prices above.
        // The kit gets no cost, so no net margin can be worked out for it, and the margin averages
        // rest on the other two products.
        shop.exec("INSERT INTO InfoProduto (codigo, produto, precocustou) VALUES "
                  "('00000015', 'Tinta Branca', '12,00'), ('00000016', 'Pincel Largo', '10,50')");
    }


    // Declared before the driver, so it is built first and destroyed last: the database outlives
    // the driver and whatever windows it still holds. Swapping the two members would reverse that.
    testsupport::RegisterTestDatabase shop;
    ui::Driver d;
};

// One dialog instance serves both orders. The loop previews alphabetically, then picks the numeric
// option in the same window and previews again, so it also shows that a preview leaves the dialog
// usable.
TEST_F(StockReports, RelEstoqueHandsTheFileOfItsOrder)
{
    EXPECT_TRUE(core::IsWindowAvailable("RelEstoque"));
    auto& f = d.start<RelEstoque>();
    EXPECT_EQ(f.caption(), "Relatório de Estoque");
    EXPECT_EQ(d.focused(), &f.CmdVideo);
    EXPECT_TRUE(f.OptAlfabetica.value());
    struct Case {
        bool numeric;
        const char* file;
        // In the order the page lists them.
        std::vector<std::string> order;
    };
    // The deleted product 99 is expected in both lists, by the name or code kept in its stock row.
    // "Água Raz" must come first in the alphabetical one, so the accented capital sorts as A and
    // not after Z.
    for (const Case& c : {Case{false, "REst.rpt", {"Água Raz", "Pincel Largo", "Produto Excluído", "Tinta Branca"}},
                          Case{true, "REstN.rpt", {"00000015", "00000016", "00000017", "00000099"}}}) {
        SCOPED_TRACE(c.file);
        if (c.numeric)
            d.click(f.OptNumerica);
        // A new Handed for each pass keeps the results of the previous preview from satisfying the
        // checks. The capture has to be set up before the click, because h is read directly after
        // it.
        Handed h;
        capture(d, h);
        d.click(f.CmdVideo);
        ASSERT_TRUE(h.shown);
        EXPECT_EQ(h.title, "Relatório de Produtos existentes em Estoque.");
        EXPECT_EQ(h.file, core::DatabaseFolder() + c.file);
        EXPECT_EQ(h.dataFile, core::AppDatabase.path());
        EXPECT_EQ(h.selection, "");
        EXPECT_EQ(h.formulas.count(0), 0u);   // no formula of ours (the host keeps its own slot)
        // Starting at -1 makes the first comparison check presence as well: a text that is not
        // found gives -1, which is not greater than last. Each later text must stand on a line
        // below the one before it.
        int last = -1;
        for (const std::string& text : c.order) {
            const int at = lineOf(h.page, text);
            EXPECT_GT(at, last) << text;
            last = at;
        }
        // Nothing without stock, no kit.
        EXPECT_EQ(lineOf(h.page, "Rolo Sem Estoque"), -1);
        EXPECT_EQ(lineOf(h.page, "Kit Pintura"), -1);
        EXPECT_NE(lineOf(h.page, "Produtos em estoque:"), -1);
        // The four are codes 15, 16, 17 and 99; the kit and the product with zero stock are not
        // counted.
        EXPECT_NE(h.page[static_cast<std::size_t>(lineOf(h.page, "Produtos em estoque:"))].find(" 4"),
                  std::string::npos);
        EXPECT_EQ(f.OptNumerica.value(), c.numeric);   // the order stays
    }
    // Enter on the focused Fechar button must leave the dialog open; the click that follows closes
    // it.
    f.CmdFechar.setFocus();
    d.press(ui::Key::Enter);
    EXPECT_TRUE(f.loaded());
    d.click(f.CmdFechar);
    EXPECT_FALSE(f.loaded());
}

// Runs the supplier dialog once for a single supplier and once for all, then goes through the
// refusals: an unknown code, and a preview with no code at all.
TEST_F(StockReports, RelEstoqueFSelectsOneSupplierOrAll)
{
    EXPECT_TRUE(core::IsWindowAvailable("RelEstoqueF"));
    struct Case {
        std::string typed;   // "" all suppliers
        std::string selection;
        std::vector<std::string> shown, absent;
    };
    // With "12" typed, the selection limits the page to Tintas Sul, so Pincel Largo must vanish.
    // With nothing typed the selection is empty and three groups appear, the one without supplier
    // coming from stock row 99, which has no product to take a supplier from.
    const std::vector<Case> cases = {
        {"12", "{Produto.Fornecedor} = '00012'", {"Fornecedor: 00012 - Tintas Sul", "Produtos do fornecedor:"},
         {"Pincel"}},
        {"", "",
         {"Fornecedor: Sem fornecedor", "Fornecedor: 00012 - Tintas Sul", "Fornecedor: 00013 - Pincéis Norte"},
         {"Kit Pintura", "Rolo Sem Estoque"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        auto& f = d.start<RelEstoqueF>();
        EXPECT_EQ(f.caption(), "Relatório de Estoque");
        EXPECT_EQ(d.focused(), &f.OptTudo);
        if (!c.typed.empty()) {
            // Choosing the option and pressing Enter leads to the code box, so the driver can type
            // at once. The "\n" after the code is the Enter that pads it, looks it up and moves on
            // to the preview button.
            d.click(f.OptSel);
            d.press(ui::Key::Enter);
            d.type(c.typed + "\n");
            EXPECT_EQ(f.TxtFornecedor.text(), "00012");
            EXPECT_EQ(f.LblDescFornecedor.caption(), "Tintas Sul");
            EXPECT_EQ(d.focused(), &f.CmdVideo);
        }
        Handed h;
        capture(d, h);
        d.click(f.CmdVideo);
        ASSERT_TRUE(h.shown);
        EXPECT_EQ(h.title, "Relatório de Produtos existentes em Estoque por Fornecedor.");
        EXPECT_EQ(h.file, core::DatabaseFolder() + "REstF.rpt");
        EXPECT_EQ(h.selection, c.selection);
        for (const std::string& text : c.shown)
            EXPECT_NE(lineOf(h.page, text), -1) << text;
        for (const std::string& text : c.absent)
            EXPECT_EQ(lineOf(h.page, text), -1) << text;
        // After a preview the dialog goes back to all suppliers and empties the code, so a second
        // preview would not silently repeat the first selection.
        EXPECT_EQ(d.focused(), &f.OptTudo);
        EXPECT_EQ(f.TxtFornecedor.text(), "");
        d.press(ui::Key::Escape);
    }

    // Letters stay until looked up, and are refused without a beep.
    auto& f = d.start<RelEstoqueF>();
    d.click(f.OptSel);
    d.click(f.TxtFornecedor);
    d.type("ab");
    EXPECT_EQ(f.TxtFornecedor.text(), "ab");
    // Counted just before the lookup, so that the comparison below covers this one refusal and not
    // earlier beeps.
    const int beeps = d.beeps();
    d.press(ui::Key::Enter);
    EXPECT_EQ(d.lastMessage().text, "Atenção!!! Este fornecedor não está cadastrado.");
    EXPECT_EQ(d.beeps(), beeps);
    EXPECT_EQ(f.TxtFornecedor.text(), "");
    // The refused code has left the box empty while the single-supplier option is still chosen.
    // The preview must then ask for a supplier and return to the box instead of printing the whole
    // list.
    d.click(f.CmdVideo);
    EXPECT_EQ(d.lastMessage().text, "Atenção!!! Você deve selecionar um fornecedor.");
    EXPECT_EQ(d.focused(), &f.TxtFornecedor);
}

// Reads the counts off the printed page and checks that the supplier groups together give the
// total at its end, so no stock row is lost or counted twice between groups.
TEST_F(StockReports, TheSupplierGroupsAddUpToTheReport)
{
    auto& f = d.start<RelEstoqueF>();
    Handed h;
    capture(d, h);
    d.click(f.CmdVideo);
    ASSERT_TRUE(h.shown);
    // Tintas Sul: Água Raz and Tinta Branca; Pincéis Norte: Pincel Largo; the
    // stock row of a deleted product under no supplier: 2 + 1 + 1 = 4.
    const int sul = lineOf(h.page, "Fornecedor: 00012 - Tintas Sul");
    ASSERT_NE(sul, -1);
    // Collected in page order: no supplier first, then 00012, then 00013. That makes counts[1] the
    // Tintas Sul group with its two products.
    std::vector<std::string> counts;
    for (const std::string& l : h.page)
        if (l.find("Produtos do fornecedor:") != std::string::npos)
            counts.push_back(l.substr(l.find(':') + 1));
    // Must stop the test on a mismatch, because the lines below index three elements.
    ASSERT_EQ(counts.size(), 3u);
    // Skips the padding after the colon, and std::stoi then reads up to the first character that
    // is not a digit. A text of blanks alone would throw.
    auto number = [](const std::string& s) { return std::stoi(s.substr(s.find_first_not_of(' '))); };
    EXPECT_EQ(number(counts[0]) + number(counts[1]) + number(counts[2]), 4);
    EXPECT_EQ(number(counts[1]), 2);
    const int total = lineOf(h.page, "Produtos em estoque:");
    ASSERT_NE(total, -1);
    EXPECT_EQ(number(h.page[static_cast<std::size_t>(total)].substr(h.page[static_cast<std::size_t>(total)].find(':') + 1)), 4);
    // The row has to carry stock 12, minimum 5 and maximum 50, printed with two decimals and a
    // decimal comma.
    const std::string tinta = h.page[static_cast<std::size_t>(lineOf(h.page, "Tinta Branca"))];
    EXPECT_NE(tinta.find("12,00"), std::string::npos) << tinta;
    EXPECT_NE(tinta.find("5,00"), std::string::npos) << tinta;
    EXPECT_NE(tinta.find("50,00"), std::string::npos) << tinta;
}

// Takes the dialogs that print a whole list through the same steps by way of their common base
// WholeListReport: caption, focus, order options, the file and title handed over, and the ways of
// closing.
TEST_F(StockReports, WholeListDialogsHandTheirFileInTheChosenOrder)
{
    struct Case {
        const char* dialog;
        std::function<WholeListReport&(ui::Driver&)> open;
        const char* caption;
        const char* title;
        const char* file;
        const char* numericFile;   // "" no order options
        bool reopens;
    };
    // The argument is a typed null pointer used purely to name the dialog class. It is never
    // dereferenced; the inner lambda looks at its type alone, so it captures nothing and stays
    // valid after open returns.
    auto open = [](auto* type) {
        return [](ui::Driver& d) -> WholeListReport& {
            return d.start<std::remove_pointer_t<decltype(type)>>();
        };
    };
    const std::vector<Case> cases = {
        {"RelEstoque", open((RelEstoque*)nullptr), "Relatório de Estoque",
         "Relatório de Produtos existentes em Estoque.", "REst.rpt", "REstN.rpt", true},
        {"RelEstoqueMinMax", open((RelEstoqueMinMax*)nullptr), "Relatório de Estoque",
         "Relatório de Produtos com Estoque Máximo e Mínimo.", "REstE.rpt", "", false},
        {"RelEstoquePreco", open((RelEstoquePreco*)nullptr), "Relatório de Estoque",
         "Relatório de Produtos existentes em Estoque com Preço.", "REstP.rpt", "REstPn.rpt", true},
        {"RelMargemL", open((RelMargemL*)nullptr), "Relatório de Margem de Lucro",
         "Relatório de Produtos com Margem de Lucro Líquido.", "RMarL.rpt", "", false},
        {"RelTabPreco", open((RelTabPreco*)nullptr), "Tabela de Preços", "Tabela de Preços por Ordem Alfabética.",
         "TabP.rpt", "", false},
        {"RelBalEstoque", open((RelBalEstoque*)nullptr), "Balanço de Estoque", "Balanço de Estoque.", "RBalE.rpt",
         "RBalEN.rpt", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialog);
        EXPECT_TRUE(core::IsWindowAvailable(c.dialog));
        // A marker value that opening the dialog replaces if it reopens the database. The check
        // below works both ways: the two dialogs marked true must replace it, and the others must
        // leave it alone.
        core::MessageTitle = "antes";   // a reopened database rereads the title
        auto& f = c.open(d);
        EXPECT_EQ(core::MessageTitle != "antes", c.reopens);
        EXPECT_EQ(f.caption(), c.caption);
        EXPECT_EQ(d.focused(), &f.CmdVideo);
        const bool ordered = *c.numericFile != '\0';
        EXPECT_EQ(f.OptNumerica.visible(), ordered);
        // The second numeric pass clicks an option that is already chosen and previews again,
        // which must give the same file as the first. Dialogs without order options leave after
        // the alphabetical pass.
        for (bool numeric : {false, true, true}) {
            if (numeric && !ordered)
                break;
            if (numeric)
                d.click(f.OptNumerica);
            Handed h;
            capture(d, h);
            d.click(f.CmdVideo);
            ASSERT_TRUE(h.shown);
            EXPECT_TRUE(d.messages().empty()) << d.lastMessage().text;
            EXPECT_EQ(h.title, c.title);
            EXPECT_EQ(h.file, core::DatabaseFolder() + (numeric ? c.numericFile : c.file));
            EXPECT_EQ(h.dataFile, core::AppDatabase.path());
            EXPECT_EQ(h.selection, "");
            EXPECT_FALSE(h.page.empty());
            // The pointer must be back to normal once the preview is done.
            EXPECT_EQ(d.pointer(), ui::MousePointer::Default);
        }
        // Releasing the right button on Fechar does not close the dialog, but Escape does, even
        // with Alt held.
        d.mouseUp(f.CmdFechar, ui::Mouse::Right);
        EXPECT_TRUE(f.loaded());
        d.press(ui::Key::Escape, ui::Mod::Alt);
        EXPECT_FALSE(f.loaded());
    }
}

// The whole-list files on the fixture, worked by hand: Tinta Branca costs
// 12,00 and sells at 20,00 with 17 % ICMS: 20 - 12 - 3,40 = 4,60, a net
// margin of 23,00 %; Pincel Largo 15 - 10,50 - 1,80 = 2,70, 18,00 %.
TEST_F(StockReports, WholeListFilesAddUp)
{
    struct Case {
        const char* dialog;
        std::function<WholeListReport&(ui::Driver&)> open;
        // Each inner list is checked with one call of shows, so its texts are looked for together
        // and not one by one.
        std::vector<std::vector<std::string>> lines;
        std::vector<std::string> absent;
    };
    // The kit has no cost, so it counts among the 3 products but not in the mean: (23,00 + 18,00)
    // / 2 = 20,50. Stock value is 30,5 x 15 + 12 x 20 = 697,50, and at cost 30,5 x 10,50 + 12 x 12
    // = 464,25. The balance and the limits list include the product with zero stock, hence 5
    // products against 4. Product 99 has 3 in stock and a maximum of 0 yet is not counted as above
    // it, so a zero maximum sets no limit.
    const std::vector<Case> cases = {
        {"RelMargemL", [](ui::Driver& d) -> WholeListReport& { return d.start<RelMargemL>(); },
         {{"00000015", "Tinta Branca", "12,00", "20,00", "17,00", "4,60", "23,00", "30,00"},
          {"00000016", "Pincel Largo", "10,50", "15,00", "12,00", "2,70", "18,00", "25,00"},
          {"00000050", "Kit Pintura", "25,00"},
          {"Produtos:", "3", "Margem líquida média", "20,50"},
          {"Lucro líquido = preço − custo da última compra − ICMS de saída."}},
         {"Água Raz", "Produto Excluído"}},
        {"RelTabPreco", [](ui::Driver& d) -> WholeListReport& { return d.start<RelTabPreco>(); },
         {{"00000015", "Tinta Branca", "Lata", "Acme", "20,00", "18,00"},
          {"00000016", "Pincel Largo", "Unid", "15,00", "13,50"},
          {"00000050", "Kit Pintura", "25,00"},
          {"Produtos:", "3"}},
         {"Água Raz"}},
        {"RelEstoquePreco", [](ui::Driver& d) -> WholeListReport& { return d.start<RelEstoquePreco>(); },
         {{"Pincel Largo", "30,50", "15,00", "457,50"},
          {"Tinta Branca", "12,00", "20,00", "240,00"},
          {"Produtos:", "4", "Total", "697,50"}},
         {"Rolo Sem Estoque", "Kit Pintura"}},
        {"RelBalEstoque", [](ui::Driver& d) -> WholeListReport& { return d.start<RelBalEstoque>(); },
         {{"Pincel Largo", "30,50", "10,50", "320,25", "15,00", "457,50"},
          {"Tinta Branca", "12,00", "12,00", "144,00", "20,00", "240,00"},
          {"Rolo Sem Estoque", "0,00"},
          {"Produtos:", "5", "Totais", "464,25", "697,50"}},
         {"Kit Pintura"}},
        {"RelEstoqueMinMax", [](ui::Driver& d) -> WholeListReport& { return d.start<RelEstoqueMinMax>(); },
         {{"Água Raz", "1,00", "2,00", "10,00", "ABAIXO DO MÍNIMO"},
          {"Pincel Largo", "30,50", "0,00", "20,00", "ACIMA DO MÁXIMO"},
          {"Rolo Sem Estoque", "0,00", "1,00", "5,00", "ABAIXO DO MÍNIMO"},
          {"Produtos:", "5"},
          {"Abaixo do mínimo:", "2"},
          {"Acima do máximo:", "1"}},
         {"Kit Pintura"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialog);
        auto& f = c.open(d);
        Handed h;
        capture(d, h);
        d.click(f.CmdVideo);
        // An empty page would let the checks for absent texts pass without proving anything.
        ASSERT_FALSE(h.page.empty());
        for (const auto& texts : c.lines)
            EXPECT_TRUE(shows(h.page, texts));
        for (const std::string& text : c.absent)
            EXPECT_EQ(lineOf(h.page, text), -1) << text;
        d.press(ui::Key::Escape);
    }
}

// Takes the dialogs that choose one group, brand or supplier through the same steps by way of
// their base ProductSelectorReport, some with a code typed and some left at all.
TEST_F(StockReports, SelectorDialogsHandTheOneCodeOrAll)
{
    using Open = std::function<ProductSelectorReport&(ui::Driver&)>;
    // The pointer argument serves as a type tag, as in the whole-list test. The declared return
    // type turns each lambda into the same std::function type.
    auto open = [](auto* type) -> Open {
        return [](ui::Driver& d) -> ProductSelectorReport& {
            return d.start<std::remove_pointer_t<decltype(type)>>();
        };
    };
    struct Case {
        const char* dialog;
        Open open;
        std::string typed;   // "" all
        // The typed digits filled with leading zeros to the width of the register: three for
        // groups and brands, "7" becoming "007", and five for suppliers, "12" becoming "00012".
        // The selection must use this padded form, since it is compared with the stored code as
        // text.
        std::string code;    // as found
        std::string caption, title, file, selection;
        std::string description;
    };
    const std::vector<Case> cases = {
        {"RelEstoqueG", open((RelEstoqueG*)nullptr), "1", "001", "Relatório de Estoque",
         "Relatório de Estoque por Grupo.", "REstG.rpt", "{Produto.Grupo} = '001'", "Tintas"},
        {"RelMargemLG", open((RelMargemLG*)nullptr), "2", "002", "Relatório de Margem de Lucro",
         "Relatório de Produtos com Margem de Lucro Líquido por Grupos e Sub-Grupos.", "RMarLG.rpt",
         "{Produto.Grupo} = '002'", "Ferramentas"},
        {"RelTabPrecoG", open((RelTabPrecoG*)nullptr), "", "", "Tabela de Preços", "Tabela de Preços por Grupo.",
         "TabPG.rpt", "", ""},
        {"RelEstoqueM", open((RelEstoqueM*)nullptr), "7", "007", "Relatório de Estoque",
         "Relatório de Estoque por Marca.", "REstM.rpt", "{Produto.Marca} = '007'", "Acme"},
        {"RelMargemLM", open((RelMargemLM*)nullptr), "", "", "Relatório de Margem de Lucro",
         "Relatório de Produtos com Margem de Lucro Líquido por Marca.", "RMarLM.rpt", "", ""},
        {"RelTabPrecoM", open((RelTabPrecoM*)nullptr), "7", "007", "Tabela de Preços", "Tabela de Preços por Marca.",
         "TabPM.rpt", "{Produto.Marca} = '007'", "Acme"},
        {"RelEstoqueF", open((RelEstoqueF*)nullptr), "12", "00012", "Relatório de Estoque",
         "Relatório de Produtos existentes em Estoque por Fornecedor.", "REstF.rpt",
         "{Produto.Fornecedor} = '00012'", "Tintas Sul"},
        {"RelMargemLF", open((RelMargemLF*)nullptr), "13", "00013", "Relatório de Margem de Lucro",
         "Relatório de Produtos com Margem de Lucro Líquido por Fornecedor.", "RMarLF.rpt",
         "{Produto.Fornecedor} = '00013'", "Pincéis Norte"},
        {"RelTabPrecoF", open((RelTabPrecoF*)nullptr), "12", "00012", "Tabela de Preços",
         "Tabela de Preços por Fornecedor.", "TabPF.rpt", "{Produto.Fornecedor} = '00012'", "Tintas Sul"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialog);
        EXPECT_TRUE(core::IsWindowAvailable(c.dialog));
        auto& f = c.open(d);
        EXPECT_EQ(f.caption(), c.caption);
        EXPECT_EQ(d.focused(), &f.AllOption);
        EXPECT_FALSE(f.CodeBox.visible());
        if (!c.typed.empty()) {
            d.click(f.OneOption);
            d.press(ui::Key::Enter);
            // Typing goes to whatever has the focus, so the test stops here if the code box did
            // not get it.
            ASSERT_EQ(d.focused(), &f.CodeBox);
            d.type(c.typed + "\n");
            EXPECT_EQ(f.CodeBox.text(), c.code);
            EXPECT_EQ(f.DescriptionLabel.caption(), c.description);
            EXPECT_EQ(d.focused(), &f.CmdVideo);
        }
        Handed h;
        capture(d, h);
        d.click(f.CmdVideo);
        ASSERT_TRUE(h.shown);
        EXPECT_TRUE(d.messages().empty()) << d.lastMessage().text;
        EXPECT_EQ(h.title, c.title);
        EXPECT_EQ(h.file, core::DatabaseFolder() + c.file);
        EXPECT_EQ(h.dataFile, core::AppDatabase.path());
        EXPECT_EQ(h.selection, c.selection);
        EXPECT_FALSE(h.page.empty());
        // Back at all, the box hidden and empty.
        EXPECT_EQ(d.focused(), &f.AllOption);
        EXPECT_FALSE(f.CodeBox.visible());
        EXPECT_EQ(f.CodeBox.text(), "");
        // Escape closes the dialog with Shift held too.
        d.press(ui::Key::Escape, ui::Mod::Shift);
        EXPECT_FALSE(f.loaded());
    }
}

// Covers where the selector dialogs differ: what the code box does with a letter, and whether
// pressing the right button on Fechar closes the window.
TEST_F(StockReports, TheBrandBoxErasesWhatIsNoNumberTheOthersKeepIt)
{
    struct Case {
        const char* dialog;
        std::function<ProductSelectorReport&(ui::Driver&)> open;
        bool erases;
        bool closesOnPress;   // any button pressed on Fechar
    };
    const std::vector<Case> cases = {
        {"RelEstoqueG", [](ui::Driver& d) -> ProductSelectorReport& { return d.start<RelEstoqueG>(); }, false, false},
        {"RelEstoqueM", [](ui::Driver& d) -> ProductSelectorReport& { return d.start<RelEstoqueM>(); }, true, false},
        {"RelMargemLM", [](ui::Driver& d) -> ProductSelectorReport& { return d.start<RelMargemLM>(); }, true, true},
        {"RelTabPrecoF", [](ui::Driver& d) -> ProductSelectorReport& { return d.start<RelTabPrecoF>(); }, false,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialog);
        auto& f = c.open(d);
        d.click(f.OneOption);
        d.click(f.CodeBox);
        // In the brand dialogs the letter empties the whole box, the digit before it included. The
        // group and supplier dialogs keep "1x" until Enter looks it up.
        d.type("1x");
        EXPECT_EQ(f.CodeBox.text(), c.erases ? "" : "1x");
        if (!c.erases) {
            // Looked up, refused without a beep, emptied.
            d.clearMessages();
            const int beeps = d.beeps();
            d.press(ui::Key::Enter);
            EXPECT_EQ(d.messages().size(), 1u);
            EXPECT_EQ(d.beeps(), beeps);
            EXPECT_EQ(f.CodeBox.text(), "");
        }
        // Both paths arrive here with an empty box, erased while typing or emptied by the refused
        // lookup, so the preview must send the focus back to it.
        d.click(f.CmdVideo);   // one chosen, none typed
        EXPECT_EQ(d.focused(), &f.CodeBox);
        // A right button on Fechar.
        d.mouseUp(f.CmdFechar, ui::Mouse::Right);
        EXPECT_TRUE(f.loaded());
        // Unlike the lone release above, this click includes pressing the button, and that is what
        // closes RelMargemLM.
        d.click(f.CmdFechar, ui::Mouse::Right);
        EXPECT_EQ(f.loaded(), !c.closesOnPress);
        if (f.loaded())
            d.press(ui::Key::Escape);
    }
}

// Every column of every stock list prints whole: stocks, minimums and
// maximums of a large shop up to a hundred million units, never as '#'; a
// packaging's name ("Quilograma") uncut, and one as long as its register
// takes on lines of its own.
TEST_F(StockReports, EveryColumnPrintsWhole)
{
    // Tinta Branca carries the large figures for the whole test. At its price of 20,00 the stock
    // is worth 12.345.678,25 x 20 = 246.913.565,00, the widest amount expected.
    shop.exec("UPDATE EstoqueAtual SET Atual = 12345678.25, Minimo = 1234567.25, Maximo = 99999999.99 "
              "WHERE Codigo = '00000015'");
    shop.exec("UPDATE Produto SET DescEmbalagem = 'Quilograma' WHERE Codigo = '00000015'");
    shop.exec("UPDATE Produto SET DescEmbalagem = 'Caixa Com Doze Unidades Grande' WHERE Codigo = '00000016'");
    // Opens the dialog in the order asked and gives its preview button.
    using Open = std::function<ui::Control&(ui::Driver&)>;
    // Chooses the numeric order before returning the button. The returned reference belongs to the
    // dialog, which stays open until the Escape at the end of the loop.
    auto numeric = [](auto* type) -> Open {
        return [](ui::Driver& d) -> ui::Control& {
            auto& f = d.start<std::remove_pointer_t<decltype(type)>>();
            d.click(f.OptNumerica);
            return f.CmdVideo;
        };
    };
    const std::vector<std::string> quantities = {"12.345.678,25", "1.234.567,25", "99.999.999,99"};
    const struct {
        const char* file;
        Open open;
        // True for the lists in which the packaging name is also looked for.
        bool packaging;
        std::vector<std::string> figures;
    } cases[] = {
        {"REst.rpt", [](ui::Driver& d) -> ui::Control& { return d.start<RelEstoque>().CmdVideo; }, true, quantities},
        {"REstN.rpt", numeric((RelEstoque*)nullptr), true, quantities},
        {"REstF.rpt", [](ui::Driver& d) -> ui::Control& { return d.start<RelEstoqueF>().CmdVideo; }, true, quantities},
        {"REstG.rpt", [](ui::Driver& d) -> ui::Control& { return d.start<RelEstoqueG>().CmdVideo; }, true, quantities},
        {"REstM.rpt", [](ui::Driver& d) -> ui::Control& { return d.start<RelEstoqueM>().CmdVideo; }, true, quantities},
        {"REstE.rpt", [](ui::Driver& d) -> ui::Control& { return d.start<RelEstoqueMinMax>().CmdVideo; }, false,
         quantities},
        // The stock at 20,00 a unit.
        {"REstP.rpt", [](ui::Driver& d) -> ui::Control& { return d.start<RelEstoquePreco>().CmdVideo; }, false,
         {"12.345.678,25", "20,00", "246.913.565,00"}},
        {"REstPn.rpt", numeric((RelEstoquePreco*)nullptr), false, {"12.345.678,25", "20,00", "246.913.565,00"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        ui::Control& video = c.open(d);
        Handed h;
        capture(d, h);
        d.click(video);
        ASSERT_TRUE(h.shown);
        EXPECT_EQ(h.file, core::DatabaseFolder() + c.file);
        // The product name, the packaging where there is one, and the figures are checked
        // together, so a figure printed for another product does not count.
        std::vector<std::string> row = {"Tinta Branca"};
        if (c.packaging)
            row.push_back("Quilograma");
        row.insert(row.end(), c.figures.begin(), c.figures.end());
        EXPECT_TRUE(shows(h.page, row));
        // A figure too wide for its column would show as a run of '#'.
        EXPECT_EQ(lineOf(h.page, "##"), -1);
        if (c.packaging) {
            // The long name may be broken over several lines, so its words are looked for
            // separately and not as one text.
            for (const char* word : {"Caixa", "Doze", "Unidades", "Grande"})
                EXPECT_NE(lineOf(h.page, word), -1) << word;
        }
        d.press(ui::Key::Escape);
    }
}

// Previews the grouped lists with the default choice of all and checks group headings, group
// counts and averages against the fixture.
TEST_F(StockReports, GroupFilesAddUp)
{
    struct Case {
        const char* dialog;
        std::function<ProductSelectorReport&(ui::Driver&)> open;
        std::vector<std::vector<std::string>> lines;
    };
    // Group 001 has one product in the margin list because Água Raz has no price. Group 002 has
    // two, Pincel Largo and the kit, but its mean of 18,00 comes from Pincel Largo alone. The
    // stock list by group counts differently: Água Raz is in stock, giving group 001 two products,
    // and row 99 falls under "Sem grupo". By supplier the kit belongs to Tintas Sul, which makes 2
    // products there with a mean of 23,00.
    const std::vector<Case> cases = {
        {"RelMargemLG", [](ui::Driver& d) -> ProductSelectorReport& { return d.start<RelMargemLG>(); },
         {{"Grupo: 001 - Tintas"},
          {"Sub-grupo: 001 - Látex"},
          {"Produtos do sub-grupo:", "1", "Margem líquida média", "23,00"},
          {"Produtos do grupo:", "1", "Margem líquida média", "23,00"},
          {"Grupo: 002 - Ferramentas"},
          {"Produtos do grupo:", "2", "Margem líquida média", "18,00"},
          {"Produtos:", "3", "Margem líquida média", "20,50"}}},
        {"RelTabPrecoG", [](ui::Driver& d) -> ProductSelectorReport& { return d.start<RelTabPrecoG>(); },
         {{"Produtos do grupo:", "1"}, {"Produtos do grupo:", "2"}, {"Produtos:", "3"}}},
        {"RelEstoqueG", [](ui::Driver& d) -> ProductSelectorReport& { return d.start<RelEstoqueG>(); },
         {{"Grupo: Sem grupo"},
          {"Grupo: 001 - Tintas"},
          {"Produtos do grupo:", "2"},
          {"Grupo: 002 - Ferramentas"},
          {"Produtos em estoque:", "4"}}},
        {"RelMargemLF", [](ui::Driver& d) -> ProductSelectorReport& { return d.start<RelMargemLF>(); },
         {{"Fornecedor: 00012 - Tintas Sul"},
          {"Produtos do fornecedor:", "2", "Margem líquida média", "23,00"},
          {"Fornecedor: 00013 - Pincéis Norte"},
          {"Produtos do fornecedor:", "1", "Margem líquida média", "18,00"}}},
        {"RelTabPrecoM", [](ui::Driver& d) -> ProductSelectorReport& { return d.start<RelTabPrecoM>(); },
         {{"Marca: Sem marca"}, {"Produtos da marca:", "2"}, {"Marca: 007 - Acme"}, {"Produtos da marca:", "1"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialog);
        auto& f = c.open(d);
        Handed h;
        capture(d, h);
        d.click(f.CmdVideo);
        ASSERT_FALSE(h.page.empty());
        for (const auto& texts : c.lines)
            EXPECT_TRUE(shows(h.page, texts));
        d.press(ui::Key::Escape);
    }
}

}  // namespace
