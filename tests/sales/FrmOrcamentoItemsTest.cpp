// The quote screen's entry row: items by code and by name in the three modes
// with their refusals, the line totals with the discount limit, kits, the
// price picker's answers and the lines loaded back from the list.
#include "QuoteScreenFixture.h"

#include <algorithm>

#include "core/Globals.h"
#include "products/PricedProductLookup.h"
#include "sales/SaleLine.h"
#include "support/MoneyBoxCases.h"

namespace salestest {
namespace {

using Lines = std::vector<std::string>;
using sales::FrmOrcamento;

// Drives the entry row of the quote screen key by key, in product, service and kit mode, and
// checks what the row, the list of lines and the totals show afterwards. The usual road is
// openWithHeader, then mode, then enterLine or single keys; the price picker and the lookups are
// answered through `act`, which sets the globals those windows hand back. Since a line is stored
// as text in fixed columns, the tests read it back through SaleLine.
class QuoteItems : public QuoteScreen {
protected:
    // The totals add up to the lines as shown, whatever was done last.
    void expectTotalsAddUp(const FrmOrcamento& f)
    {
        rt::Currency total, gross;
        for (const std::string& text : lines(f)) {
            const sales::SaleLine line(text);
            // Summed from the texts in the list, so a rounding that differs between a line and the
            // totals box would show.
            total += sales::SaleLine::Number(line.total());
            gross += line.gross();
        }
        // Without lines the boxes are empty and not 0,00, so this case cannot go through the
        // comparison below.
        if (f.LstProduto.listCount() == 0) {
            EXPECT_EQ(f.TxtTotal.text(), "");
            EXPECT_EQ(f.TxtSubTotal.text(), "");
            return;
        }
        EXPECT_EQ(sales::SaleLine::Number(f.TxtTotal.text()), total);
        EXPECT_EQ(sales::SaleLine::Number(f.TxtSubTotal.text()), gross);
    }
};

TEST_F(QuoteItems, TotalsAndTheItemCaptionFollowEveryAddReplaceAndRemoval)
{
    addProduct("00000001", "Caneta", "10", "50,00");
    addProduct("00000002", "Lapis", "10", "50,00");
    addProduct("00000003", "Borracha", "10", "50,00");
    addService("001", "Montagem", "30,00");
    auto& f = openWithHeader();
    EXPECT_EQ(f.LblItens.caption(), "Nenhum item incluído.");
    for (const ui::TextBox* box : {&f.TxtSubTotal, &f.TxtAcrescimos, &f.TxtDescontos, &f.TxtTotal})
        EXPECT_EQ(box->text(), "");

    struct Step {
        const char* code;
        const char* surcharge;
        bool percent;
        const char* surcharges;   // the surcharges box afterwards
        const char* caption;
    };
    // 50,00 x 2: 10 % adds 10,00, 10,00 in reais adds 10,00, 5 % adds 5,00.
    const Step steps[] = {
        {"1", "10", true, "10,00", "1 produto incluído."},
        {"2", "10", false, "20,00", "2 produtos incluídos."},
        {"3", "5", true, "25,00", "3 produtos incluídos."},
    };
    // Each product is 50,00 x 2 = 100,00 before its surcharge, so the three give a subtotal of
    // 300,00 and, with 25,00 of surcharges, a total of 325,00.
    mode(f, FrmOrcamento::Product);
    for (const Step& s : steps) {
        SCOPED_TRACE(s.code);
        enterLine(s.code, "50,00", "2", s.surcharge, s.percent, "");
        EXPECT_EQ(f.TxtAcrescimos.text(), s.surcharges);
        EXPECT_EQ(f.LblItens.caption(), s.caption);
        expectTotalsAddUp(f);
    }
    EXPECT_EQ(f.TxtSubTotal.text(), "300,00");
    EXPECT_EQ(f.TxtTotal.text(), "325,00");
    EXPECT_EQ(f.PrecoSelecionado, 1);

    // Replacing a listed line asks to change it and keeps its place.
    d.type("2\n");
    EXPECT_EQ(f.TxtQuantidade.text(), "2");   // the listed line came back
    EXPECT_EQ(d.focused(), &f.TxtValorUnitario);
    d.press(ui::Key::Enter);
    // The quantity becomes 4, and the further Enters pass the surcharge and the discount as they
    // are; the Enter that follows, on the total, asks the question.
    d.type("4\n\n\n");
    d.answer(ui::mb::Yes);
    d.press(ui::Key::Enter);
    EXPECT_EQ(d.lastMessage().text, "Deseja alterar este produto?");
    ASSERT_EQ(lines(f).size(), 3u);
    // Still the second of three lines: a change replaces the line where it stands and does not
    // append it.
    EXPECT_EQ(sales::SaleLine(lines(f)[1]).quantity(), "4");
    expectTotalsAddUp(f);

    mode(f, FrmOrcamento::Service);
    enterLine("1", "", "1");
    EXPECT_EQ(f.LblItens.caption(), "3 produtos e 1 serviço incluídos.");
    expectTotalsAddUp(f);

    // The first line is a product, so only the product part of the caption goes down, from 3 to 2.
    d.chooseItem(f.LstProduto, 0);
    d.answer(ui::mb::Yes);
    d.click(f.CmdExcluir);
    EXPECT_EQ(d.lastMessage().text, "Deseja excluir o produto selecionado?");
    EXPECT_EQ(f.LblItens.caption(), "2 produtos e 1 serviço incluídos.");
    expectTotalsAddUp(f);
}

TEST_F(QuoteItems, OnlyServicesGiveTheLevelTwelveAndTheirOwnCaption)
{
    addService("001", "Montagem", "30,00");
    addService("002", "Entrega", "10,00");
    addService("003", "Pintura", "20,00");
    auto& f = openWithHeader();
    mode(f, FrmOrcamento::Service);
    for (const char* code : {"1", "2", "3"})
        enterLine(code, "", "1");
    EXPECT_EQ(f.LblItens.caption(), "3 serviços incluídos.");
    // The level is 12 when the quote holds services alone; the test above, with products only, has
    // 1.
    EXPECT_EQ(f.PrecoSelecionado, 12);
    EXPECT_EQ(f.TxtTotal.text(), "60,00");
}

// One discount typed on a line of known gross: the product is 50,00 x 2 = 100,00 and the service
// 100,00 x 2 = 200,00. A refused discount must leave that gross as the total, so `total` is either
// the reduced amount or the untouched one.
struct DiscountCase {
    const char* label;
    std::int16_t mode;
    const char* limit;      // the product's Desconto (nullptr: empty)
    const char* discount;
    bool percent;
    const char* refusedLimit;   // nullptr: the discount passes
    const char* total;
    // The discount above the line's amount (given): refused in those words,
    // whatever the limit.
    const char* lineAmount = nullptr;
};

class DiscountLimit : public QuoteItems, public testing::WithParamInterface<DiscountCase> {};

TEST_P(DiscountLimit, ADiscountAboveTheItemsLimitIsRefusedWithoutAPrompt)
{
    const DiscountCase& c = GetParam();
    addProduct("00000001", "Caneta", "10", "50,00", c.limit);
    addService("001", "Montagem", "100,00");
    auto& f = openWithHeader();
    mode(f, c.mode);
    act["FrmMostraPreco"] = [] { core::PricePickerResult = "50,00"; };
    d.type("1\n");
    // A product's price comes from the picker and the focus goes on to the quantity; a service
    // stops at its proposed price, which takes one more Enter.
    if (c.mode == FrmOrcamento::Service)
        d.press(ui::Key::Enter);
    // Quantity 2, then Enter on the empty surcharge, which leads to the discount box.
    d.type("2\n\n");
    // The discount starts in reais; Ctrl+Enter turns it into per cent before the figure is typed.
    if (c.percent)
        d.press(ui::Key::Enter, ui::Mod::Ctrl);
    d.type(std::string(c.discount) + "\n");
    if (c.refusedLimit) {
        // Two different refusals: the discount is worth more than the line itself, or it is above
        // the percentage allowed for the item. The first is expected where lineAmount is given.
        EXPECT_EQ(texts(), Lines{c.lineAmount ? "Atenção!!! O desconto não pode ser maior que o valor do item (R$ "
                                                    + std::string(c.lineAmount) + ")."
                                              : std::string("Atenção!!! O desconto permitido para este ")
                                                    + (c.mode == FrmOrcamento::Service ? "serviço" : "produto")
                                                    + " é de no máximo " + c.refusedLimit + "%."});
        EXPECT_EQ(d.lastMessage().style, 64);
        EXPECT_EQ(f.TxtDesconto.text(), "");
        EXPECT_EQ(d.focused(), &f.TxtDesconto);
    } else {
        EXPECT_TRUE(texts().empty());
        EXPECT_EQ(d.focused(), &f.TxtValorTotal);
    }
    EXPECT_EQ(f.TxtValorTotal.text(), c.total);
}

// An amount in reais is held to the limit as a share of the gross: 10,01 on 100,00 is 10,01 % and
// above 10, while 10,00 passes. An empty limit means 0 %, so a single cent is refused; a service
// may go to 100 %, so 200,00 on 200,00 passes and leaves 0,00. With a limit of 150 the line's own
// amount still stops 120 %, which would take off 120,00 from 100,00. The tests are named by index
// because the labels hold blanks and commas, which a test name may not.
INSTANTIATE_TEST_SUITE_P(
    Cases, DiscountLimit,
    testing::Values(DiscountCase{"ten per cent passes", 0, "10", "10", true, nullptr, "90,00"},
                    DiscountCase{"10,01 per cent", 0, "10", "10,01", true, "10,00", "100,00"},
                    DiscountCase{"an amount above a tenth", 0, "10", "10,01", false, "10,00", "100,00"},
                    DiscountCase{"an amount of a tenth", 0, "10", "10", false, nullptr, "90,00"},
                    DiscountCase{"no limit refuses a cent", 0, nullptr, "0,01", false, "0,00", "100,00"},
                    DiscountCase{"a service's whole gross", 1, nullptr, "200", false, nullptr, "0,00"},
                    DiscountCase{"above a service's gross", 1, nullptr, "200,01", false, "100,00", "200,00",
                                 "200,00"},
                    DiscountCase{"above the line within a limit past it", 0, "150", "120", true, "150,00", "100,00",
                                 "100,00"},
                    DiscountCase{"the line within a limit past it", 0, "150", "100", true, nullptr, "0,00"}),
    [](const testing::TestParamInfo<DiscountCase>& info) { return std::to_string(info.index); });

TEST_F(QuoteItems, AKitShowsTheWholeKitsItsComponentsAllowAndTheirSmallestLimit)
{
    addProduct("00000001", "Parafuso", "10", "1,00");
    addProduct("00000002", "Porca", "3", "1,00");
    addProduct("00000003", "Arruela", nullptr, "1,00");
    addProduct("00000004", "Bucha", "7", "1,00");
    // Each component is given with its quantity in the kit and its own discount limit. Parafuso
    // allows 10 / 2 = 5 kits and Porca 3 / 1 = 3, so 3 can be made.
    addKit("00000010", "Kit Fixacao", "9,00", {{"00000001", 2, 7.5}, {"00000002", 1, 8.5}});
    // Arruela has no stock entry and counts as 0, so no kit can be made, although Parafuso would
    // allow 5.
    addKit("00000011", "Kit Sem Estoque", "9,00", {{"00000001", 2, 5}, {"00000003", 1, 7.5}});
    // Bucha allows 7 / 2 = 3,5, cut down to 3 whole kits.
    addKit("00000012", "Kit Meio", "9,00", {{"00000004", 2, 6.5}, {"00000001", 2, 9}});
    auto& f = openWithHeader();
    mode(f, FrmOrcamento::Kit);
    // With the picker cancelled the kit stays loaded, so its stock and limit can be read, and the
    // focus is back on the code box for the next code.
    act["FrmMostraPreco"] = [] { core::PricePickerResult = "Cancel"; };

    struct Case {
        const char* code;
        const char* stock;
        float limit;
    };
    // The smallest component limit is rounded to a whole number, a half going to the even one: 7.5
    // gives 8 and 6.5 gives 6. Rounding halves up would give 7 for the third kit, cutting them off
    // 7 for the first.
    const Case cases[] = {{"10", "3", 8}, {"11", "0", 5}, {"12", "3", 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        f.TxtProduto.setText("");
        d.type(f.TxtProduto, std::string(c.code) + "\n");
        EXPECT_TRUE(texts().empty());
        EXPECT_EQ(f.LblEstoque.caption(), c.stock);
        EXPECT_TRUE(f.LblEstoque2.visible());
        EXPECT_EQ(f.maxDiscountPercent(), c.limit);
    }
}

TEST_F(QuoteItems, TheKitLookupListsOnlyPricedKitsAndHandsBackAKit)
{
    addProduct("00001234", "Caneta", "10", "1,00");
    addKit("00000010", "Kit Escolar", "9,00", {{"00001234", 2, {}}});
    addKit("00000011", "Kit Sem Preco", nullptr, {{"00001234", 2, {}}});
    core::SelectedKitCode.clear();
    std::vector<std::string> shown;
    d.onModal<products::PesquisaProdutoSistema>([&](products::PesquisaProdutoSistema& w) {
        for (int i = 0; i < w.CmbProduto.listCount(); ++i)
            shown.push_back(w.CmbProduto.list(i));
        d.chooseItem(w.CmbProduto, 0);
        d.press(ui::Key::Escape);
    });
    d.start<FrmBase>();
    ui::form<products::PesquisaProdutoSistema>().show(ui::Modal);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], products::PricedProductLookup::lineOf("Kit Escolar", "00000010", {}, {}));
    // The code starts after the 40-wide name and its " | ", at 43, and has 13 digits; the quote
    // screen brings it back to eight.
    EXPECT_EQ(shown[0].substr(43, 13), "0000000000010");
    EXPECT_EQ(core::SelectedKitCode, "0000000000010");

    // Through the quote screen: the kit is taken; a plain product handed back is not.
    addCustomer("000012", "JOAO DA SILVA");
    addSeller("007", "Marta Souza");
    auto& f = d.start<FrmOrcamento>();
    d.type("\n12\n7\n");
    act["FrmMostraPreco"] = [] { core::PricePickerResult = "Cancel"; };
    struct Case {
        const char* handedBack;
        const char* code;
    };
    // The second code belongs to a product that exists but is no kit: the box must stay empty. In
    // both cases the handed-back code is used up, so it cannot be taken again by a later lookup.
    for (const Case& c : {Case{"0000000000010", "00000010"}, Case{"0000000001234", ""}}) {
        SCOPED_TRACE(c.handedBack);
        act["PesquisaProdutoSistema"] = [&c] { core::SelectedKitCode = c.handedBack; };
        mode(f, FrmOrcamento::Kit);
        d.type(f.TxtProduto, "\n\n");
        EXPECT_EQ(f.TxtProduto.text(), c.code);
        EXPECT_TRUE(core::SelectedKitCode.empty());
        // Puts the row away, so that the next pass enters kit mode from the start.
        d.press(ui::Key::Escape);
    }
}

// --- Refusals of the item boxes ----------------------------------------------

enum class Road { CodeEnter, CodeLeave, NameEnter, NameLeave };

// One item that the row must refuse, and the road on which it is entered: the code or the name
// box, ended by Enter or left by Tab. The beeps are given case by case because leaving a box
// mostly refuses without one, though a service code left by Tab does beep.
struct RefusalCase {
    const char* label;
    std::int16_t mode;
    Road road;
    const char* typed;
    const char* message;
    int beeps;
    bool codeBoxFocused;   // else the name box
    const char* left = "";   // what the refused box holds afterwards
};

class ItemRefusal : public QuoteItems, public testing::WithParamInterface<RefusalCase> {};

TEST_P(ItemRefusal, IsSaidAndEmptiesTheBox)
{
    const RefusalCase& c = GetParam();
    // The items fail for one reason each: 2 has a price but no stock entry, 3 has stock but no
    // price, and kit 11 has no price. Product 1, kit 10 and the service are sound and serve as
    // items of the wrong kind.
    addProduct("00000001", "Caneta", "10", "1,00");
    addProduct("00000002", "Sem Estoque", nullptr, "1,00");
    addProduct("00000003", "Sem Preco", "5", nullptr);
    addKit("00000010", "Kit Escolar", "9,00", {{"00000001", 2, {}}});
    addKit("00000011", "Kit Sem Preco", nullptr, {{"00000001", 2, {}}});
    addService("001", "Montagem", "30,00");
    auto& f = openWithHeader();
    mode(f, c.mode);
    switch (c.road) {
    case Road::CodeEnter:
        d.type(std::string(c.typed) + "\n");
        break;
    case Road::CodeLeave:
        d.type(c.typed);
        d.press(ui::Key::Tab);
        break;
    case Road::NameEnter:
        // The leading Enter leaves the empty code box and puts the focus in the name box.
        d.type("\n" + std::string(c.typed) + "\n");
        break;
    case Road::NameLeave:
        d.type("\n" + std::string(c.typed));
        d.press(ui::Key::Tab);
        break;
    }
    // Exactly one message: when the refusal comes from Enter, the leave step of the same box must
    // not say it a second time.
    EXPECT_EQ(texts(), Lines{c.message});
    EXPECT_EQ(d.lastMessage().style, 16);
    EXPECT_EQ(d.beeps(), c.beeps);
    EXPECT_EQ(d.focused(), c.codeBoxFocused ? static_cast<ui::Control*>(&f.TxtProduto) : &f.TxtDescProduto);
    EXPECT_EQ(c.codeBoxFocused ? f.TxtProduto.text() : f.TxtDescProduto.text(), c.left);
    // The item is refused before any price is asked for.
    EXPECT_TRUE(opened.empty());   // no price picker
}

constexpr std::int16_t P = FrmOrcamento::Product;
constexpr std::int16_t S = FrmOrcamento::Service;
constexpr std::int16_t K = FrmOrcamento::Kit;

// An item of another kind counts as not registered: code 10 exists, but as a kit, so product mode
// refuses it, and code 1 is refused in kit mode. The same holds for names, as with Kit Escolar in
// product mode and Caneta in kit mode.
INSTANTIATE_TEST_SUITE_P(
    Table, ItemRefusal,
    testing::Values(
        RefusalCase{"C1 kit as product", P, Road::CodeEnter, "10", "Atenção!!! Este produto não está cadastrado.", 1, true},
        RefusalCase{"C1 product as kit", K, Road::CodeEnter, "1", "Atenção!!! Este sistema não está cadastrado.", 1, true},
        RefusalCase{"C2", S, Road::CodeEnter, "9", "Atenção!!! Este serviço não está cadastrado.", 1, true},
        RefusalCase{"C3", P, Road::CodeLeave, "99", "Atenção!!! Este produto não está cadastrado.", 0, true},
        RefusalCase{"C4", S, Road::CodeLeave, "9", "Atenção!!! Este serviço não está cadastrado.", 1, true},
        RefusalCase{"C5", P, Road::CodeEnter, "2", "Atenção!!! Não foi dado a entrada deste produto no estoque.", 1, true},
        RefusalCase{"C6 product", P, Road::CodeEnter, "3",
                    "Atenção!!! Não foi definido preço para este produto. Verifique.", 1, true},
        RefusalCase{"C6 kit", K, Road::CodeEnter, "11",
                    "Atenção!!! Não foi definido preço para este produto. Verifique.", 1, true},
        RefusalCase{"N1", P, Road::NameEnter, "Kit Escolar", "Atenção!!! Não existe produto cadastrado com este nome.",
                    1, false},
        // The code box is emptied; it held no code, so the typed name stays.
        RefusalCase{"N2", S, Road::NameEnter, "Lavagem", "Atenção!!! Não existe serviço cadastrado com este nome.", 1, false,
                    "Lavagem"},
        RefusalCase{"N3", K, Road::NameLeave, "Caneta", "Atenção!!! Não existe sistema cadastrado com este nome.", 0, false},
        RefusalCase{"N4", S, Road::NameLeave, "Lavagem", "Atenção!!! Não existe serviço cadastrado com este nome.", 0, false},
        RefusalCase{"N5", P, Road::NameEnter, "Sem Estoque",
                    "Atenção!!! Não foi dado a entrada deste produto no estoque.", 1, false},
        RefusalCase{"N6 product", P, Road::NameEnter, "Sem Preco",
                    "Atenção!!! Não foi definido preço para este produto. Verifique.", 1, false},
        RefusalCase{"N6 kit", K, Road::NameEnter, "Kit Sem Preco",
                    "Atenção!!! Não foi definido preço para este produto. Verifique.", 1, false}),
    [](const testing::TestParamInfo<RefusalCase>& info) { return std::to_string(info.index); });

// --- What the row never holds ----------------------------------------------------

// Esc puts the entry row away over an item that is none: no leave step of
// its boxes refuses it then, or sends the focus back to a box not shown.
TEST_F(QuoteItems, EscOverAnItemThatIsNoneLeavesTheRowQuietly)
{
    auto& f = openWithHeader();
    // The first text goes past the empty code box into the name box, the second stays in the code
    // box, so Esc is tried from both.
    for (const char* typed : {"\nNada Disso", "99"}) {
        SCOPED_TRACE(typed);
        mode(f, FrmOrcamento::Product);
        d.type(typed);
        // From here on only what Esc itself brings up is counted.
        d.clearMessages();
        d.press(ui::Key::Escape);
        EXPECT_TRUE(texts().empty());
        EXPECT_FALSE(f.entryRowVisible());
        EXPECT_EQ(d.focused(), &f.CmdIncluirProduto);
        EXPECT_EQ(f.TxtDescProduto.text(), "");
    }
}

// A called-back line whose price was emptied, then Yes to the closing's
// question: the line is never stored without its price.
TEST_F(QuoteItems, ALineIsNeverStoredWithoutItsPrice)
{
    addProduct("00000123", "Caneta", "5", "1,00");
    auto& f = openWithHeader();
    mode(f, FrmOrcamento::Product);
    enterLine("123", "1,00", "2");
    d.chooseItem(f.LstProduto, 0);
    d.click(f.TxtValorUnitario);
    // Empties the price of the called-back line; the check below makes sure of it, as the rest of
    // the test depends on an empty price.
    d.press(ui::Key::Back);
    ASSERT_EQ(f.TxtValorUnitario.text(), "");
    d.clearMessages();
    // Entering the line may already have opened windows; only those opened by the closing command
    // matter.
    opened.clear();
    d.answer(ui::mb::Yes);
    d.click(f.CmdFecharOrcamento);
    // Yes tries to store the pending change, which is then refused for its missing price. The
    // closing has to stop there and must not go on with the line half changed.
    EXPECT_EQ(texts(), (Lines{"Atenção!!! A alteração do produto 00000123 ainda não foi incluída no orçamento. "
                              "Deseja incluí-la?",
                              "Atenção!!! Informe o valor unitário deste produto."}));
    // The line in the list keeps its old price, since the change was refused before anything was
    // written to it.
    EXPECT_EQ(sales::SaleLine(lines(f)[0]).unitPrice(), "1,00");
    EXPECT_EQ(std::count(opened.begin(), opened.end(), "FrmFechaOrcamento"), 0) << "the closing did not open";
}

// A quote of nothing (a service priced 0,00) has no instalment to lay out:
// its closing is refused before it opens, as the sale's is.
TEST_F(QuoteItems, AQuoteOfNothingIsRefusedBeforeItsClosingOpens)
{
    addService("001", "Visita", "0,00");
    auto& f = openWithHeader();
    mode(f, FrmOrcamento::Service);
    // 1 x 0,00: the quote does have a line, so it gets past the check for missing items and is
    // refused for its total alone.
    enterLine("1", "", "1");
    ASSERT_EQ(f.TxtTotal.text(), "0,00");
    d.clearMessages();
    opened.clear();
    d.click(f.CmdFecharOrcamento);
    EXPECT_EQ(texts(), Lines{"Atenção!!! Este orçamento não pode ser finalizado, pois o valor total não pode ser "
                             "menor ou igual a zero."});
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(d.focused(), &f.TxtProduto);
}

// --- Codes, names and the listed line ------------------------------------------

TEST_F(QuoteItems, CodesArePaddedAndAServiceProposesItsPrice)
{
    addProduct("00000123", "Caneta", "12,5", "1,00", "10");
    addService("007", "Montagem", "12,50");
    auto& f = openWithHeader();
    mode(f, FrmOrcamento::Product);
    act["FrmMostraPreco"] = [] { core::PricePickerResult = "Cancel"; };
    d.type("123\n");
    EXPECT_EQ(f.TxtProduto.text(), "00000123");
    EXPECT_EQ(f.TxtDescProduto.text(), "Caneta");
    // A stock with a fraction is shown with two decimals; a whole one, as in the kit test, is
    // shown as a plain number.
    EXPECT_EQ(f.LblEstoque.caption(), "12,50");
    EXPECT_EQ(f.maxDiscountPercent(), 10.0f);

    // Puts away the product still loaded without a price before the row is used for a service.
    d.press(ui::Key::Escape);
    mode(f, FrmOrcamento::Service);
    d.type("7\n");
    EXPECT_EQ(f.TxtProduto.text(), "007");
    EXPECT_EQ(f.TxtDescProduto.text(), "Montagem");
    EXPECT_EQ(f.TxtValorUnitario.text(), "12,50");
    EXPECT_EQ(f.maxDiscountPercent(), 100.0f);
    // Unlike a product's, a service's price is only a proposal: no picker opens, and the focus
    // stops at the unlocked box so that it can be changed.
    EXPECT_EQ(d.focused(), &f.TxtValorUnitario);
    EXPECT_FALSE(f.TxtValorUnitario.locked());
}

TEST_F(QuoteItems, NamesCompleteLiterallyInEveryNameBox)
{
    addCustomer("000012", "JOAO DA SILVA");
    addCustomer("000013", "Sant'Ana 100% Certa_Ltda");
    addSeller("007", "Sant'Ana 100% Certa_Ltda");
    addProduct("00000001", "Sant'Ana 100% Certa_Ltda", "1", "1,00");
    // Shares the first four letters with the other product, so the typed apostrophe is what tells
    // them apart.
    addProduct("00000002", "Santos", "1", "1,00");
    auto& f = open();
    d.type("\n\n");
    // The apostrophe, % and _ each mean something in an SQL text or pattern. Here they must be
    // matched as the characters they are, in every name box alike.
    for (const char* typed : {"Sant'", "Sant'Ana 100%", "Sant'Ana 100% Certa_"}) {
        SCOPED_TRACE(typed);
        f.TxtDescCliente.setText("");
        d.type(f.TxtDescCliente, typed);
        // The completed name is shown in the screen's own capitals (Sant'ana, ltda), not as it is
        // stored; Enter still finds customer 000013 by it.
        EXPECT_EQ(f.TxtDescCliente.text(), "Sant'ana 100% Certa_ltda");
    }
    d.press(ui::Key::Enter);
    EXPECT_EQ(f.TxtCliente.text(), "000013");
    d.type("\n");   // the empty seller code box moves on to the name
    d.type("Sant'Ana 100");
    EXPECT_EQ(f.TxtDescVendedor.text(), "Sant'ana 100% Certa_ltda");
    d.press(ui::Key::Enter);
    EXPECT_EQ(f.TxtVendedor.text(), "007");
    mode(f, FrmOrcamento::Product);
    d.type("\nSant'Ana 100% C");
    EXPECT_EQ(f.TxtDescProduto.text(), "Sant'ana 100% Certa_ltda");
    f.TxtDescProduto.setText("");
    // Taken as a pattern, a lone % would match every product and complete to the first one; no
    // name begins with it, so the box keeps just what was typed.
    d.type(f.TxtDescProduto, "%");
    EXPECT_EQ(f.TxtDescProduto.text(), "%");
    EXPECT_TRUE(texts().empty());
}

TEST_F(QuoteItems, AListedLineComesBackByCodeAndByAClickThatSwitchesTheMode)
{
    addProduct("00000001", "Caneta", "10", "50,00");
    addKit("00000010", "Kit Escolar", "9,00", {{"00000001", 2, 10}});
    addService("001", "Montagem", "30,00");
    auto& f = openWithHeader();
    mode(f, FrmOrcamento::Kit);
    // 9,00 x 2 = 18,00, plus 1,00 in reais, less 5 % of 18,00 = 0,90, gives the 18,10 checked
    // below. The two kinds differ, so a line that came back with them swapped would show.
    enterLine("10", "9,00", "2", "1", false, "5", true);
    mode(f, FrmOrcamento::Service);
    enterLine("1", "", "1");
    ASSERT_EQ(lines(f).size(), 2u);

    // A click on the kit line switches the row to kit mode and loads it.
    d.chooseItem(f.LstProduto, 0);
    EXPECT_EQ(f.entryMode(), FrmOrcamento::Kit);
    EXPECT_EQ(f.TxtProduto.text(), "00000010");
    EXPECT_EQ(f.TxtValorUnitario.text(), "9,00");
    EXPECT_EQ(f.TxtQuantidade.text(), "2");
    EXPECT_EQ(f.TxtAcrescimo.text(), "1,00");
    EXPECT_EQ(f.LblPercA.caption(), "$");
    EXPECT_EQ(f.TxtDesconto.text(), "5,00");
    EXPECT_EQ(f.LblPercD.caption(), "%");
    EXPECT_EQ(f.TxtValorTotal.text(), "18,10");
    // The other way round: clicking the service line takes the row out of kit mode again.
    d.chooseItem(f.LstProduto, 1);
    EXPECT_EQ(f.entryMode(), FrmOrcamento::Service);
    EXPECT_EQ(f.TxtProduto.text(), "001");
    EXPECT_EQ(f.TxtValorUnitario.text(), "30,00");

    // A double click goes to the loaded price without the picker.
    d.doubleClickItem(f.LstProduto, 0);
    EXPECT_EQ(d.focused(), &f.TxtValorUnitario);
    EXPECT_TRUE(opened.empty() || opened.back() != "FrmMostraPreco" || opened.size() == 1);

    // With the row hidden a click does nothing.
    d.press(ui::Key::Escape);
    EXPECT_FALSE(f.entryRowVisible());
    // Choosing a line only loads it while the row is shown; otherwise the click would fill boxes
    // that nobody sees.
    d.chooseItem(f.LstProduto, 1);
    EXPECT_EQ(f.TxtProduto.text(), "");
}

TEST_F(QuoteItems, ThePriceComesFromThePickerAndTheKindsSwitchWithCtrlEnter)
{
    addProduct("00000001", "Caneta", "10", "50,00");
    auto& f = openWithHeader();
    mode(f, FrmOrcamento::Product);
    // Both answers mean that no price was chosen: the price box stays empty and the focus goes
    // back to the code. The answer is cleared each time, so it cannot pass for the reply to the
    // next opening.
    for (const char* answer : {"Cancel", "Zero"}) {
        SCOPED_TRACE(answer);
        act["FrmMostraPreco"] = [answer] { core::PricePickerResult = answer; };
        f.TxtProduto.setText("");
        d.type(f.TxtProduto, "1\n");
        EXPECT_EQ(d.focused(), &f.TxtProduto);
        EXPECT_EQ(f.TxtValorUnitario.text(), "");
        EXPECT_TRUE(core::PricePickerResult.empty());
    }
    act["FrmMostraPreco"] = [] { core::PricePickerResult = "3,5"; };
    f.TxtProduto.setText("");
    d.type(f.TxtProduto, "1\n");
    // The answer is written out with two decimals, and the focus passes the price by and goes to
    // the quantity.
    EXPECT_EQ(f.TxtValorUnitario.text(), "3,50");
    EXPECT_EQ(d.focused(), &f.TxtQuantidade);
    EXPECT_TRUE(core::PricePickerResult.empty());

    d.type("2,5\n");
    EXPECT_EQ(f.TxtQuantidade.text(), "2,50");
    // Ctrl+Enter only switches the kind, here from $ to % and back, and stays in the box; Enter
    // alone moves on and turns an empty surcharge into 0,00.
    d.press(ui::Key::Enter, ui::Mod::Ctrl);
    EXPECT_EQ(f.LblPercA.caption(), "%");
    EXPECT_EQ(d.focused(), &f.TxtAcrescimo);
    d.press(ui::Key::Enter, ui::Mod::Ctrl);
    EXPECT_EQ(f.LblPercA.caption(), "$");
    d.press(ui::Key::Enter);
    EXPECT_EQ(f.TxtAcrescimo.text(), "0,00");
    EXPECT_EQ(d.focused(), &f.TxtDesconto);
    d.press(ui::Key::Enter);
    EXPECT_EQ(f.TxtDesconto.text(), "0,00");
    // 3,50 x 2,5 with no surcharge and no discount.
    EXPECT_EQ(f.TxtValorTotal.text(), "8,75");

    // A quantity of 0 is refused.
    d.click(f.TxtQuantidade);
    f.TxtQuantidade.setText("");
    d.type(f.TxtQuantidade, "0\n");
    EXPECT_EQ(d.lastMessage().text, "Você deve informar uma quantidade maior que zero.");
    EXPECT_EQ(f.TxtQuantidade.text(), "");
}

TEST_F(QuoteItems, AValueTooWideForItsColumnIsNotAdded)
{
    addService("001", "Montagem", "30,00");
    auto& f = openWithHeader();
    mode(f, FrmOrcamento::Service);
    d.type("1\n");
    // Takes out the proposed 30,00 so that the typed price stands alone.
    f.TxtValorUnitario.setText("");
    d.type("9999999,99\n1000\n\n\n");   // a total of 13 characters and more
    d.press(ui::Key::Enter);
    EXPECT_EQ(lines(f).size(), 0u);
    // The refusal is a single beep, and the focus leaves the total, so one more Enter there cannot
    // try the same line again.
    EXPECT_EQ(d.beeps(), 1);
    EXPECT_NE(d.focused(), &f.TxtValorTotal);
}

// Amounts pasted into the entry row are held to the shared money rule; a
// price and a quantity whose product money cannot hold refuse the quantity
// rather than throw.
TEST_F(QuoteItems, PastedAmountsAreHeldToTheMoneyRule)
{
    addService("001", "Montagem", "30,00");
    auto& f = openWithHeader();
    // Shared by all the preparations below, which run again and again: Esc is pressed only when an
    // earlier run has left the row open, as the first run finds it closed.
    bool rowOpen = false;
    const auto service = [&] {
        if (rowOpen)
            d.press(ui::Key::Escape);   // closes the entry row
        rowOpen = true;
        mode(f, FrmOrcamento::Service);
        d.type("1\n");
    };
    const auto stored = [&] { return lines(f); };
    // The rule is tried on one box at a time. The preparation brings the focus to that box in a
    // fresh row, the second box is where the focus goes on leaving it, and `stored` lets the
    // helper look at the list of lines.
    testsupport::ExpectMoneyBoxRule(d, f.TxtValorUnitario, f.TxtQuantidade, service, stored, core::ZeroOrMore);
    const auto priced = [&] {
        service();
        // Price 30 and quantity 2, which ends in the surcharge box; the next preparation adds one
        // Enter to reach the discount.
        d.type("30\n2\n");
    };
    testsupport::ExpectMoneyBoxRule(d, f.TxtAcrescimo, f.TxtQuantidade, priced, stored, core::ZeroOrMore);
    const auto surcharged = [&] {
        priced();
        d.type("\n");   // no surcharge: 0,00
    };
    testsupport::ExpectMoneyBoxRule(d, f.TxtDesconto, f.TxtQuantidade, surcharged, stored, core::ZeroOrMore);

    service();
    d.type("99999999\n");
    ASSERT_EQ(d.focused(), &f.TxtQuantidade);
    d.clearMessages();
    EXPECT_NO_THROW({
        f.TxtQuantidade.setText("9999999999");
        d.click(f.TxtValorUnitario);
    });
    EXPECT_EQ(d.lastMessage().text, core::TooWideText());
    EXPECT_EQ(f.TxtQuantidade.text(), "");
    EXPECT_EQ(f.TxtValorTotal.text(), "");
    // The quantity is emptied and gets the focus back, although the click went to the price, and
    // no total is left from the product that could not be held.
    EXPECT_EQ(d.focused(), &f.TxtQuantidade);
    EXPECT_EQ(stored(), Lines{});
}

} // namespace
} // namespace salestest
