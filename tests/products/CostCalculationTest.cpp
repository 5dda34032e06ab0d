// The cost and sale-price calculation of a purchase line, in the window that
// adds lines and in the one that corrects them: the worked figures, the
// input rules, the product entry, and the save of five tables in one go.
#include <gtest/gtest.h>

#include <functional>

#include "core/WindowRegistry.h"
#include "platform/ui/Input.h"
#include "platform/ui/MessageBox.h"
#include "products/FrmAlteraProduto.h"
#include "products/FrmCalculoProduto.h"
#include "products/PurchaseLineSave.h"
#include "PurchaseInvoiceFixture.h"
#include "support/MoneyBoxCases.h"

namespace {

using products::FrmAlteraProduto;
using products::FrmCalculoProduto;

class CostCalculation : public ::testing::Test, public purchasetest::PurchaseShop {
protected:
    void SetUp() override
    {
        d.start<purchasetest::Desk>();
        // ICMS-ST 30,00, freight 50,00 and expenses 20,00 over 1.000,00: a share of 10,00.
        invoice.frete = "50,00";
        invoice.sub = "30,00";
        invoice.despesas = "20,00";
        invoice.total = "1.000,00";
    }
    FrmCalculoProduto& open()
    {
        f = &d.start<FrmCalculoProduto>();
        return *f;
    }
    // Product 12 by its code, then 10 units of `pieces` at 50,00, the
    // discount of the option given, and the rest of the worked example.
    void walk(bool percent, const std::string& discount, const std::string& pieces = "12")
    {
        d.type("12\n\n");
        d.type("10");
        d.press(ui::Key::Tab);
        d.type(pieces);
        d.press(ui::Key::Tab);
        d.type("50\n");
        if (percent)
            d.press(ui::Key::Down);   // the arrow chooses within the option group
        d.type("\n" + discount + "\n");
        d.type("12\n5\n3\n30\n30\n28\n30\n10\n17\n");
    }

    purchasetest::StandInInvoice invoice;
    products::CurrentInvoiceScope scope{invoice};
    purchasetest::WatchingDriver d;
    FrmCalculoProduto* f = nullptr;
};

TEST_F(CostCalculation, TheWorkedExampleOfANewLine)
{
    struct Case {
        bool percent;
        std::string discount, fob, net, wholesale, retail;
    };
    for (const Case& c : {Case{false, "20", "480,00", "350,40", "82,83", "6,90"},
                          Case{true, "5", "475,00", "346,75", "81,97", "6,83"}}) {
        SCOPED_TRACE(c.discount);
        open();
        walk(c.percent, c.discount);
        EXPECT_EQ(f->TxtFrete.text(), "10,00");
        EXPECT_EQ(f->TxtFob.text(), c.fob);
        EXPECT_EQ(f->TxtValor.text(), c.net);
        EXPECT_EQ(f->TxtMargemDespesa.text(), "3,20");
        EXPECT_EQ(f->TxtValorAtacado.text(), c.wholesale);
        EXPECT_EQ(f->TxtValorUnitario.text(), c.retail);
        // The option not in use holds 0,00 after the F.O.B.
        EXPECT_EQ((c.percent ? f->TxtDesconto : f->TxtDescontoP).text(), "0,00");
        EXPECT_EQ(f->chain.unitCostPrice().toText(4), "4,5833");
        EXPECT_EQ(f->chain.wholesaleCostPrice().toText(2), "5,50");
        EXPECT_TRUE(f->CmdGravar.enabled());
        EXPECT_EQ(d.focused(), &f->CmdGravar);
        d.press(ui::Key::Escape);
    }
}

TEST_F(CostCalculation, SharesMarginsAndRoundingAreTakenToTheCent)
{
    struct Case {
        std::string total, interest, days;   // days: stock, to receive, to pay
        std::string share, margin;
    };
    for (const Case& c : {Case{"3.000,00", "3", "30\n30\n28", "3,33", "3,20"}, {"1.000,00", "3", "10\n0\n30", "10,00", "-2,00"},
                          {"1.000,00", "1", "300\n0\n0", "10,00", "10,00"}}) {
        SCOPED_TRACE(c.total + " " + c.interest);
        invoice.total = c.total;
        open();
        d.type("12\n\n10\n50\n\n20\n12\n5\n" + c.interest + "\n" + c.days + "\n");
        EXPECT_EQ(f->TxtFrete.text(), c.share);
        EXPECT_EQ(f->TxtMargemDespesa.text(), c.margin);
        EXPECT_EQ(d.focused(), &f->TxtMargemLucro);
        d.press(ui::Key::Escape);
    }
}

TEST_F(CostCalculation, TypedBoxesTakeOnlyNumbers)
{
    open();
    d.type("12\n\n");
    ASSERT_EQ(d.focused(), &f->TxtUnidade);
    d.press(ui::Key::Enter);   // empty units: nothing
    EXPECT_EQ(d.focused(), &f->TxtUnidade);
    d.type("1x");
    EXPECT_EQ(f->TxtUnidade.text(), "");
    d.type("-");
    EXPECT_EQ(f->TxtUnidade.text(), "");
    d.type("10\n");
    EXPECT_EQ(d.focused(), &f->TxtValorUni);
    d.type("1234.5");
    EXPECT_EQ(f->TxtValorUni.text(), "1234,5");
    d.type("\n\n\n");   // the option, the discount (empty: 0,00)
    EXPECT_EQ(f->TxtDesconto.text(), "0,00");
    EXPECT_EQ(f->TxtValorUni.text(), "1.234,50");
    EXPECT_EQ(f->TxtFob.text(), "12.345,00");
    d.type("\n\n");
    EXPECT_EQ(f->TxtIcms.text(), "0,00");
    EXPECT_EQ(f->TxtIpi.text(), "0,00");
    d.type("\n\n");
    EXPECT_EQ(f->TxtJurosMercado.text(), "0,00");
    EXPECT_EQ(f->TxtDiaEstoque.text(), "0");
}

// Figures pasted into the typed boxes are held to the shared money rule;
// figures each box takes but whose products money cannot hold refuse the box
// that fed them, never throw.
TEST_F(CostCalculation, PastedFiguresAreHeldToTheMoneyRule)
{
    const auto fresh = [&](const std::string& typed) {
        if (f)
            d.press(ui::Key::Escape);
        open();
        d.type(typed);
    };
    const auto saveable = [&] { return std::vector<std::string>{f->CmdGravar.enabled() ? "S" : "N"}; };
    // Each case leaves the boxes before the one tried as they were.
    fresh("12\n\n10\n");
    testsupport::ExpectMoneyBoxRule(d, f->TxtValorUni, f->TxtUnidade, [] {}, saveable, core::ZeroOrMore);
    fresh("12\n\n10\n50\n\n20\n12\n");
    testsupport::ExpectMoneyBoxRule(d, f->TxtIpi, f->TxtIcms, [] {}, saveable, core::ZeroOrMore);

    fresh("12\n\n999999\n99999999\n\n0\n0\n");
    ASSERT_EQ(d.focused(), &f->TxtIpi);
    d.clearMessages();
    f->TxtIpi.setText("99999999");
    EXPECT_NO_THROW(d.press(ui::Key::Enter));
    EXPECT_EQ(d.lastMessage().text, core::TooWideText());
    EXPECT_EQ(f->TxtIpi.text(), "");
    EXPECT_EQ(f->TxtValor.text(), "");
    EXPECT_EQ(d.focused(), &f->TxtIpi);
    EXPECT_FALSE(f->CmdGravar.enabled());
}

TEST_F(CostCalculation, UnusableFiguresSendTheFocusBack)
{
    open();
    walk(false, "20");
    ASSERT_TRUE(f->CmdGravar.enabled());
    // A margin changed after the prices empties them and the save waits.
    d.click(f->TxtMargemLucro);
    d.type("40");
    EXPECT_EQ(f->TxtValorUnitario.text(), "");
    EXPECT_FALSE(f->CmdGravar.enabled());
    EXPECT_EQ(f->TxtValor.text(), "350,40");   // before the margin on the road: kept
    // No pieces per unit: the price step empties the box and stops there.
    d.click(f->TxtQUnidade);
    d.type("0");
    d.click(f->TxtValorUnitario);
    EXPECT_EQ(d.focused(), &f->TxtQUnidade);
    EXPECT_EQ(f->TxtQUnidade.text(), "");
    EXPECT_FALSE(f->CmdGravar.enabled());
    // Typed again, the pieces empty the figures after them on the road; the
    // clerk walks the computed boxes again.
    d.type("12");
    EXPECT_EQ(f->TxtFob.text(), "");
    for (ui::TextBox* computed : {&f->TxtFob, &f->TxtValor, &f->TxtMargemDespesa, &f->TxtValorUnitario})
        d.click(*computed);
    EXPECT_EQ(f->TxtValorAtacado.text(), "88,62");
    EXPECT_EQ(f->TxtValorUnitario.text(), "7,39");   // 88,62 / 12 = 7,385
    EXPECT_EQ(d.focused(), &f->CmdGravar);
    // A discount above the line amount: the negative F.O.B. is emptied on
    // the way to the ICMS box and the clerk is sent back to the unit value.
    d.click(f->TxtDesconto);
    d.type("600");
    d.click(f->TxtFob);
    EXPECT_EQ(d.focused(), &f->TxtValorUni);
    EXPECT_EQ(f->TxtFob.text(), "");
}

TEST_F(CostCalculation, ASavedLineWritesItsFiveTablesAndHandsTheRateBack)
{
    shop.exec("INSERT INTO InfoProduto (codigo, produto, datasaida) VALUES ('00000013', 'Pincel Largo', '2026-01-10')");
    open();
    walk(false, "20");
    d.press(ui::Key::Enter);
    EXPECT_EQ(rows("SELECT codigo, produto, fornecedor, descfornecedor, notafiscal, DataEntrada, unidade, quantidade,"
                   " valorunidade, descontop, descontov, valortotal, icms, ipi, frete, custoliquido, jurosmercado,"
                   " diasestoque, diasreceber, diaspagar, margemdespesa, margemlucro, custooperacional, icmsaida,"
                   " valoratacado, valorunitario, opvalor, opporcentagem, icmsub, despesas, rateio, precocustou,"
                   " precocustoa FROM Estoque"),
              std::vector<std::string>{"00000012|Tinta Acrílica|00007|Tintas Sul|NF100|02/03/2026|10|12|50,00|0,00|"
                                       "20,00|480,00|12,00|5,00|10,00|350,40|3,00|30|30|28|3,20|30,00|10,00|17,00|"
                                       "82,83|6,90|Verdadeiro|Falso|30,00|20,00|10,00|4,58|5,50"});
    EXPECT_EQ(rows("SELECT codigo, produto, DataEntrada, unidade, quantidade, descfornecedor, valorunidade, valorcaixa,"
                   " precocustou, precocustoa, valoratacado, valorunitario FROM InfoProduto WHERE codigo = '00000012'"),
              std::vector<std::string>{"00000012|Tinta Acrílica|02/03/2026|10|12|Tintas Sul|50,00|4,17|4,58|5,50|82,83|6,90"});
    EXPECT_EQ(rows("SELECT Atual, QuantidadeUnidade, DescFornecedor FROM EstoqueAtual WHERE Codigo = '00000012'"),
              std::vector<std::string>{"10|12|Tintas Sul"});
    EXPECT_EQ(rows("SELECT Fornecedor, DescFornecedor, Margem, icmsentrada, IcmsSaida FROM Produto WHERE Codigo = '00000012'"),
              std::vector<std::string>{"00007|Tintas Sul|30|12|17"});
    EXPECT_EQ(rows("SELECT Codigo, Nome FROM ProdutoAtualizar"), std::vector<std::string>{"00000012|Tinta Acrílica"});
    EXPECT_EQ(f->TxtCodigo.text(), "");
    EXPECT_FALSE(f->CmdGravar.enabled());
    EXPECT_EQ(d.focused(), &f->TxtCodigo);
    // A second line, of a product already bought before: its rows are rewritten.
    d.type("13\n\n2\n7\n\n\n7\n0\n0\n0\n0\n0\n0\n0\n0\n");
    ASSERT_EQ(d.focused(), &f->CmdGravar);
    d.press(ui::Key::Enter);
    EXPECT_EQ(rows("SELECT datasaida, valorcaixa FROM InfoProduto WHERE codigo = '00000013'"),
              std::vector<std::string>{"10/01/2026|7,00"});
    EXPECT_EQ(rows("SELECT COUNT(*) FROM ProdutoAtualizar"), std::vector<std::string>{"2"});
    d.press(ui::Key::Escape);
    EXPECT_EQ(invoice.icmsRate, "7,00");
}

TEST_F(CostCalculation, ASaveThatFailsLeavesTheFiveTablesAsBefore)
{
    shop.exec("CREATE TRIGGER refuse BEFORE UPDATE ON Produto BEGIN SELECT RAISE(ABORT, 'disco cheio'); END");
    open();
    walk(false, "20");
    const int beeps = d.beeps();
    d.onMessage = [&](const ui::MessageRequest& r) {
        if (r.style != 20)
            return;
        EXPECT_EQ(d.beeps(), beeps);   // the question comes without a beep
        EXPECT_TRUE(rows("SELECT * FROM Estoque").empty());
        testsupport::OtherWorkstation other(shop.path());   // no lock is held meanwhile
    };
    d.answer(ui::mb::No);
    d.press(ui::Key::Enter);
    EXPECT_EQ(d.lastMessage().style, 20);
    for (const char* table : {"Estoque", "InfoProduto", "ProdutoAtualizar"})
        EXPECT_TRUE(rows(std::string("SELECT * FROM ") + table).empty()) << table;
    EXPECT_EQ(rows("SELECT QuantidadeUnidade FROM EstoqueAtual WHERE Codigo = '00000012'"), std::vector<std::string>{""});
    EXPECT_EQ(f->TxtValorUnitario.text(), "6,90");   // the screen stays
    d.onMessage = [&](const ui::MessageRequest& r) {
        if (r.style == 20)
            shop.exec("DROP TRIGGER refuse");
    };
    d.answer(ui::mb::Yes);
    d.press(ui::Key::Enter);
    EXPECT_EQ(rows("SELECT COUNT(*) FROM Estoque"), std::vector<std::string>{"1"});
    EXPECT_EQ(rows("SELECT icmsentrada FROM Produto WHERE Codigo = '00000012'"), std::vector<std::string>{"12"});
    d.press(ui::Key::Escape);
    EXPECT_EQ(invoice.icmsRate, "12,00");
}

TEST_F(CostCalculation, EachWindowSpellsTheNetCostItsOwnWay)
{
    auto captions = [](const products::InvoiceLineForm& w) {
        std::vector<std::string> out;
        for (int i = 0; w.LblCaption.has(i); ++i)
            out.push_back(w.LblCaption[i].caption());
        return out;
    };
    const std::vector<std::string> added = captions(open());
    d.press(ui::Key::Escape);
    const std::vector<std::string> edited = captions(d.start<FrmAlteraProduto>());
    d.press(ui::Key::Escape);
    ASSERT_EQ(added.size(), edited.size());
    for (std::size_t i = 0; i < added.size(); ++i) {
        if (added[i] != edited[i]) {
            EXPECT_EQ(added[i] + " " + edited[i], "Custo Líquido: Custo Liquido:");
        }
    }
    EXPECT_NE(std::find(added.begin(), added.end(), "Custo Líquido:"), added.end());
}

TEST_F(CostCalculation, TheProductIsCheckedBeforeItsFiguresAreTyped)
{
    shop.exec("UPDATE Produto SET CodigoBarras = '7891234567895' WHERE Codigo = '00000013'");
    shop.exec("INSERT INTO Produto (Codigo, Produto, Sistema) VALUES ('ABC12', 'Kit Pintura', 1)");
    add({.supplier = "00009", .code = "00000012", .name = "Tinta Acrílica"});   // another supplier's invoice
    add({.code = "00000013", .name = "Pincel Largo", .number = "NF099"});   // the supplier's other invoice
    struct Case {
        std::string typed;
        int answer;   // 0: no question
        std::string code, name, message;
    };
    const std::string notRegistered = "Produto não cadastrado. Deseja cadastrar?";
    for (const Case& c : {Case{"12", 0, "00000012", "Tinta Acrílica", ""},
                          {"7891234567895", 0, "00000013", "Pincel Largo", ""},
                          {"42", ui::mb::No, "", "", notRegistered},
                          {"abc12", 0, "", "", "Atenção!!! Este código pertence a um sistema."},
                          {"14", ui::mb::No, "", "",
                           "Atenção!!! Não foi dado entrada deste produto no estoque. Deseja dar entrada?"}}) {
        SCOPED_TRACE(c.typed);
        d.clearMessages();
        if (c.answer)
            d.answer(c.answer);
        open();
        d.type(c.typed + "\n");
        EXPECT_EQ(f->TxtCodigo.text(), c.code);
        EXPECT_EQ(f->TxtNome.text(), c.name);
        EXPECT_EQ(d.messages().empty() ? std::string() : d.lastMessage().text, c.message);
        d.press(ui::Key::Escape);
    }
    // This invoice's own line of a product is refused.
    add({.code = "00000012", .name = "Tinta Acrílica"});
    open();
    d.type("12\n");
    EXPECT_EQ(d.lastMessage().text, products::LineAlreadyEntered);
    EXPECT_EQ(f->TxtCodigo.text(), "");
}

TEST_F(CostCalculation, AProductWithoutStockMayBeGivenItsStockRecord)
{
    struct Case {
        bool registers;
        std::string code;
    };
    for (const Case& c : {Case{true, "00000014"}, Case{false, ""}}) {
        std::string preselected;
        core::WindowOverride standIn("FrmEstoque", [&] {
            preselected = core::SelectedProductCode;
            if (c.registers)
                shop.exec("INSERT INTO EstoqueAtual (Codigo, Produto, Atual) VALUES ('00000014', 'Rolo De Lã', 0)");
        });
        d.answer(ui::mb::Yes);
        open();
        d.type("14\n");
        EXPECT_EQ(preselected, "00000014");
        EXPECT_EQ(f->TxtCodigo.text(), c.code);
        EXPECT_EQ(core::SelectedProductCode, "");
        d.press(ui::Key::Escape);
        shop.exec("DELETE FROM EstoqueAtual WHERE Codigo = '00000014'");
    }
}

// --- The correcting window ---------------------------------------------------------------

class LineCorrection : public CostCalculation {
protected:
    void SetUp() override
    {
        CostCalculation::SetUp();
        // The header of the second worked example: a share of 5,00.
        invoice.total = "2.000,00";
    }
    FrmAlteraProduto& edit()
    {
        e = &d.start<FrmAlteraProduto>();
        return *e;
    }
    std::vector<std::string> line() const
    {
        return rows("SELECT codigo, produto, fornecedor, descfornecedor, notafiscal, DataEntrada, unidade, quantidade,"
                    " valorunidade, descontop, descontov, valortotal, icms, ipi, frete, custoliquido, jurosmercado,"
                    " diasestoque, diasreceber, diaspagar, margemdespesa, margemlucro, custooperacional, icmsaida,"
                    " valoratacado, valorunitario, opvalor, opporcentagem, icmsub, despesas, rateio, precocustou,"
                    " precocustoa FROM Estoque");
    }
    FrmAlteraProduto* e = nullptr;
};

TEST_F(LineCorrection, TheWorkedExampleIsComputedAgain)
{
    for (bool percent : {false, true}) {
        SCOPED_TRACE(percent);
        shop.exec("DELETE FROM Estoque");
        storedLine(percent);
        edit();
        d.type("12\n");
        EXPECT_EQ(e->TxtNome.text(), "Tinta Acrílica");
        EXPECT_EQ(e->OptP.value(), percent);
        EXPECT_EQ(e->TxtDescontoP.visible(), percent);
        EXPECT_TRUE(e->CmdGravar.enabled());
        for (ui::TextBox* computed : {&e->TxtFob, &e->TxtValor, &e->TxtMargemDespesa, &e->TxtValorUnitario})
            d.click(*computed);
        EXPECT_EQ(e->TxtFrete.text(), "5,00");
        EXPECT_EQ(e->TxtFob.text(), "950,00");
        EXPECT_EQ(e->TxtValor.text(), "741,00");
        EXPECT_EQ(e->TxtMargemDespesa.text(), "3,00");
        EXPECT_EQ(e->TxtValorAtacado.text(), "146,11");
        EXPECT_EQ(e->TxtValorUnitario.text(), "12,18");
        EXPECT_EQ(d.focused(), &e->CmdGravar);
        d.press(ui::Key::Enter);
        // The freight field takes the invoice's freight; the cost figures
        // follow the freight share as a percentage of the unit value.
        EXPECT_EQ(rows("SELECT frete, rateio, precocustou, precocustoa, opporcentagem FROM Estoque"),
                  std::vector<std::string>{std::string("50,00|5,00|8,75|10,50|") + (percent ? "Verdadeiro" : "Falso")});
        d.press(ui::Key::Escape);
        EXPECT_EQ(invoice.icmsRate, "12,00");
    }
}

TEST_F(LineCorrection, ALineSavedUnchangedKeepsEveryFieldButTheFreight)
{
    storedLine(true);
    const std::vector<std::string> before = line();
    edit();
    d.type("12\n");
    d.click(e->CmdGravar);
    std::vector<std::string> after = line();
    ASSERT_EQ(after.size(), 1u);
    EXPECT_NE(after[0].find("|50,00|741,00|"), std::string::npos) << after[0];
    const std::string stored = before[0];
    const std::string withFreight = stored.substr(0, stored.find("|5,00|741,00|")) + "|50,00|741,00|"
                                    + stored.substr(stored.find("|5,00|741,00|") + 13);
    EXPECT_EQ(after[0], withFreight);
}

// A discount typed over the line is written "40,00" however its box is left,
// and the line stores that text whatever the way.
TEST_F(LineCorrection, ADiscountIsWrittenTheSameByEveryWayOut)
{
    struct Way {
        const char* name;
        std::function<void()> leave;
    };
    const Way ways[] = {
        {"Enter", [&] { d.press(ui::Key::Enter); }},
        {"Tab", [&] { d.press(ui::Key::Tab); }},
        {"a click on the F.O.B.", [&] { d.click(e->TxtFob); }},
    };
    for (const Way& w : ways) {
        SCOPED_TRACE(w.name);
        shop.exec("DELETE FROM Estoque");
        storedLine(false);
        edit();
        d.type("12\n");
        d.click(e->TxtDesconto);
        d.press('A', ui::Mod::Ctrl);
        d.type("40");
        w.leave();
        EXPECT_EQ(e->TxtDesconto.text(), "40,00");
        for (ui::TextBox* computed : {&e->TxtFob, &e->TxtValor, &e->TxtMargemDespesa, &e->TxtValorUnitario})
            d.click(*computed);
        d.click(e->CmdGravar);
        EXPECT_EQ(rows("SELECT descontov FROM Estoque"), std::vector<std::string>{"40,00"});
        d.press(ui::Key::Escape);
    }
}

TEST_F(LineCorrection, EachLineKeepsItsOwnCostPrices)
{
    // Two lines of the same figures, each stored with cost prices of its own
    // that the price step would not give again (8,75 and 10,50).
    storedLine(false);
    shop.exec("INSERT INTO Estoque SELECT * FROM Estoque");
    shop.exec("UPDATE Estoque SET codigo = '00000013', produto = 'Pincel Largo'"
              " WHERE rowid = (SELECT MAX(rowid) FROM Estoque)");
    struct Case {
        std::string priced, unchanged;   // the line given the price step, then the one saved as shown
    };
    for (const Case& c : {Case{"00000012", "00000013"}, Case{"00000013", "00000012"}}) {
        SCOPED_TRACE(c.priced);
        shop.exec("UPDATE Estoque SET precocustou = CASE codigo WHEN '00000012' THEN '3,33' ELSE '1,11' END,"
                  " precocustoa = CASE codigo WHEN '00000012' THEN '4,44' ELSE '2,22' END");
        const std::string keep = c.unchanged == "00000012" ? "3,33|4,44" : "1,11|2,22";
        edit();
        d.type(c.priced.substr(6) + "\n");
        for (ui::TextBox* computed : {&e->TxtFob, &e->TxtValor, &e->TxtMargemDespesa, &e->TxtValorUnitario})
            d.click(*computed);
        ASSERT_EQ(d.focused(), &e->CmdGravar);
        d.press(ui::Key::Enter);
        d.type(c.unchanged.substr(6) + "\n");
        d.click(e->CmdGravar);
        d.press(ui::Key::Escape);
        for (const char* table : {"Estoque", "InfoProduto"}) {
            SCOPED_TRACE(table);
            const std::string costs =
                std::string("SELECT precocustou || '|' || precocustoa FROM ") + table + " WHERE codigo = ?";
            EXPECT_EQ(rows(costs, {c.priced}), std::vector<std::string>{"8,75|10,50"});
            EXPECT_EQ(rows(costs, {c.unchanged}), std::vector<std::string>{keep});
        }
    }
}

TEST_F(LineCorrection, OnlyTheLineShownIsSaved)
{
    storedLine(false);
    add({.supplier = "00009", .code = "00000013", .name = "Pincel Largo"});   // another supplier's invoice
    edit();
    d.type("13\n");
    EXPECT_EQ(d.lastMessage().text, "Este produto não consta no cadastrado desta nota. Verifique!!!");
    d.type("12\n");
    ASSERT_TRUE(e->CmdGravar.enabled());
    // A click through the code box keeps the line shown; a key that changes
    // the code drops it: nothing may be saved over the line now.
    d.click(e->TxtCodigo);
    EXPECT_TRUE(e->CmdGravar.enabled());
    EXPECT_EQ(e->TxtQUnidade.text(), "12");
    const std::vector<std::string> before = line();
    d.type("13");
    EXPECT_EQ(e->TxtCodigo.text(), "13");
    EXPECT_FALSE(e->CmdGravar.enabled());
    EXPECT_EQ(e->TxtQUnidade.text(), "1");
    EXPECT_EQ(line(), before);
}

}  // namespace
