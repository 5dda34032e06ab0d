// A shop past a million transfers: the transfer numbers past 999 999 are
// proposed by number, typed, stored, listed, found, deleted and printed
// whole, beside six-digit transfers (100000, 999999) that keep their look.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "StockTransferFixture.h"
#include "core/VisRelatorio.h"
#include "platform/report/ReportFiles.h"
#include "platform/ui/Driver.h"
#include "platform/ui/Input.h"
#include "platform/ui/MessageBox.h"
#include "products/PesquisaTransferencia.h"

namespace {

using products::PesquisaTransferencia;

class LongTransferCodes : public products_test::StockTransferFixture {
protected:
    // A stored exit of `quantity` units of `product` to the company
    // abbreviated `to`.
    void stored(const std::string& code, const std::string& to, const std::string& product = "00000007",
                int quantity = 1)
    {
        shop.exec("INSERT INTO Transferencia (Codigo, De, DescDe, Para, DescPara, Data, Responsavel, OptSaida, "
                  "OptEntrada) VALUES (?, '001', 'Matriz', '002', ?, '2026-03-01 10:00:00', 'Ana Souza', 1, 0)",
                  {code, to});
        shop.exec("INSERT INTO TransferenciaItens (Codigo, Produto, DescProduto, Atual, Transferido) "
                  "SELECT ?, Codigo, Produto, Atual, ? FROM EstoqueAtual WHERE Codigo = ?",
                  {code, quantity, product});
    }
    std::vector<std::string> codes() const { return shop.rows("SELECT Codigo FROM Transferencia ORDER BY Codigo"); }
};

// The proposal is one above the highest number stored, read as a number:
// "1000000" sorts before "999999" as text, which used to propose 1000000
// again once it was stored. A number typed above the proposal is taken back
// to it; a stored one typed whole is shown.
TEST_F(LongTransferCodes, TheNextNumberIsOneAboveTheHighestByNumber)
{
    const struct {
        std::vector<const char*> stored;
        const char* proposed;
    } cases[] = {
        {{}, "000001"},
        {{"000041", "100000"}, "100001"},
        {{"100000", "999999"}, "1000000"},
        {{"100000", "999999", "1000000"}, "1000001"},
        {{"999999", "1000000", "12345678"}, "12345679"},
    };
    open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.proposed);
        shop.exec("DELETE FROM Transferencia");
        for (const char* code : c.stored)
            stored(code, "Filial");
        d.click(f->CmdLimpar);   // an empty screen: back to the code box, which proposes
        EXPECT_EQ(f->TxtControle.text(), c.proposed);
        EXPECT_EQ(d.focused(), &f->TxtControle);
    }
    // Above the proposal 12345679: taken back to it, compared as numbers.
    d.type("99999999");
    d.press(ui::Key::Tab);
    EXPECT_EQ(f->TxtControle.text(), "12345679");
    EXPECT_TRUE(f->CmdBaixar.enabled());
    d.click(f->TxtControle);
    d.type("12345678");
    d.press(ui::Key::Tab);
    EXPECT_EQ(f->TxtControle.text(), "12345678");
    EXPECT_FALSE(f->CmdBaixar.enabled());   // the stored transfer is shown
}

// A transfer saved past a million, under the next number when another
// workstation took the proposed one meanwhile, is stored, named and printed
// whole: the report selects it, not the six-digit transfers beside it.
TEST_F(LongTransferCodes, ATransferPastAMillionIsSavedAndPrintedWhole)
{
    report::ReportFiles::installMissing(std::filesystem::path(shop.path()).parent_path().string(),
                                        DOLVEX_SOURCE_DIR "/reportfiles");
    shop.exec("INSERT INTO Parametros (Titulo, DataAtualizacao) VALUES ('Loja Modelo', '2026-03-02')");
    for (const char* code : {"100000", "999999", "1000000"})
        stored(code, "Filial", "00000030");
    open();
    EXPECT_EQ(f->TxtControle.text(), "1000001");
    header();
    item("12", "4");
    stored("1000001", "Filial", "00000030");   // another workstation
    std::string title, selection, page;
    d.onModal<core::VisRelatorio>([&](core::VisRelatorio& vis) {
        d.advance(1);
        title = vis.Title;
        selection = vis.SelectionFormula;
        if (vis.loaded()) {
            for (const std::string& l : vis.CR.pageText())
                page += l + "\n";
            d.press(ui::Key::Escape);
        }
    });
    d.onModal("FrmSenha4", [this](ui::Form&) { d.type("abc123\n"); });
    d.answer({ui::mb::Yes, ui::mb::Yes});   // save it, and print it now
    d.click(f->CmdBaixar);
    EXPECT_EQ(d.messages()[d.messages().size() - 2].text,
              "Essa transferência foi gravada com outro código, pois já existia uma com este.\rNovo código: 1000002.");
    EXPECT_EQ(shop.rows("SELECT Codigo, Produto, Transferido FROM TransferenciaItens WHERE Produto = '00000012'"),
              std::vector<std::string>{"1000002|00000012|4"});
    EXPECT_EQ(codes(), (std::vector<std::string>{"100000", "1000000", "1000001", "1000002", "999999"}));
    EXPECT_EQ(stock("00000012"), "6");
    EXPECT_EQ(title, "Impresso da Transferência de Produtos N.º 1000002.");
    EXPECT_EQ(selection, "{Transferencia.Codigo} = '1000002'");
    EXPECT_NE(page.find("Tinta Acrílica"), std::string::npos) << page;
    EXPECT_EQ(page.find("Lixa"), std::string::npos) << page;
    EXPECT_EQ(f->TxtControle.text(), "1000003");   // cleared, the next one proposed
}

// The lookup lists every transfer by number, a longer number whole in a
// number column as wide as it (six-digit ones alone as they always looked),
// so the destinations stand in line; each line chosen shows its own transfer,
// never the six-digit one its first characters name; the transfer past a
// million is deleted from the screen with its stock given back.
TEST_F(LongTransferCodes, TheLookupListsFindsAndTheScreenDeletesANumberPastAMillion)
{
    stored("1000000", "Loja Centro", "00000012", 4);
    stored("999999", "Deposito", "00000007", 1);
    stored("100000", "Filial", "00000030", 1);
    stored("000001", "Matriz");
    open();
    std::vector<std::string> lines;
    const struct {
        int line;
        const char* code;
        const char* to;
        const char* product;
    } cases[] = {
        {3, "1000000", "Loja Centro", "00000012"},
        {1, "100000", "Filial", "00000030"},
        {2, "999999", "Deposito", "00000007"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        d.onModal<PesquisaTransferencia>([&](PesquisaTransferencia& w) {
            lines.clear();
            for (int i = 0; i < w.CmbTransferencia.listCount(); ++i)
                lines.push_back(w.CmbTransferencia.list(i));
            d.chooseItem(w.CmbTransferencia, c.line);
            d.press(ui::Key::Enter);
        });
        d.click(f->CmdPesquisa);
        EXPECT_EQ(lines, (std::vector<std::string>{"000001  - Matriz", "100000  - Filial", "999999  - Deposito",
                                                   "1000000 - Loja Centro"}));
        EXPECT_EQ(f->TxtControle.text(), c.code);
        EXPECT_EQ(f->LblDescEmpresaPara.caption(), c.to);
        ASSERT_EQ(f->LstProdutos.listCount(), 1);
        EXPECT_EQ(products::FrmTransferencia::lineCode(f->LstProdutos.list(0)), c.product);
        EXPECT_TRUE(f->CmdExcluir.enabled());
    }

    // Typed whole into the code box.
    d.click(f->CmdLimpar);
    d.type("1000000");
    d.press(ui::Key::Tab);
    EXPECT_EQ(f->LblDescEmpresaPara.caption(), "Loja Centro");
    d.answer(ui::mb::Yes);
    d.click(f->CmdExcluir);
    EXPECT_EQ(codes(), (std::vector<std::string>{"000001", "100000", "999999"}));
    EXPECT_EQ(shop.rows("SELECT DISTINCT Codigo FROM TransferenciaItens ORDER BY Codigo"), codes());
    EXPECT_EQ(stock("00000012"), "14");
    EXPECT_EQ(stock("00000007"), "3");
    EXPECT_EQ(f->TxtControle.text(), "1000000");   // the highest deleted: its number is given out again
}

}  // namespace
