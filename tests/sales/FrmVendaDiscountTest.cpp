// The line surcharge and discount, and the product's discount limit with the
// manager's consent.
#include "SaleScreenFixture.h"

#include "core/Globals.h"
#include "core/MoneyBox.h"
#include "platform/ui/MessageBox.h"
#include "sales/SaleLine.h"

namespace salestest {
namespace {

using Lines = std::vector<std::string>;
using sales::SaleLine;

const char* const LimitQuestion =
    "Atenção!!! O desconto permitido para este produto é de no máximo 10,00%.\r\rPara efetuar um desconto maior "
    "que o permitido, é necessário a senha gerencial.\rDeseja efetuar o desconto excedente?";

class LineDiscount : public SaleScreen {
protected:
    sales::FrmVenda* f = nullptr;
    void SetUp() override
    {
        SaleScreen::SetUp();
        addProduct("00000123", "Caneta", "100", "20,00", "10");
        f = &openWithHeader();
        act["FrmMostraPreco"] = [] { core::PricePickerResult = "20,00"; };
        d.type("123\n10\n\n");   // price 20,00 x 10 = 200,00; no surcharge
        ASSERT_EQ(d.focused(), &f->TxtDesconto);
    }
};

struct Limit {
    const char* discount;
    bool percent;
    bool asks;
    const char* total;
};

class WithinLimit : public LineDiscount, public testing::WithParamInterface<Limit> {};

TEST_P(WithinLimit, ADiscountAboveTheProductsLimitAsksForConsent)
{
    const Limit& c = GetParam();
    if (c.percent)
        d.press(ui::Key::Enter, ui::Mod::Ctrl);
    EXPECT_EQ(f->LblPercD.caption(), c.percent ? "%" : "$");
    if (c.asks)
        d.answer(ui::mb::No);
    d.type(std::string(c.discount) + "\n");
    EXPECT_EQ(texts(), c.asks ? Lines{LimitQuestion} : Lines{});
    EXPECT_EQ(f->TxtValorTotal.text(), c.total);
    EXPECT_EQ(d.focused(), c.asks ? &f->TxtDesconto : &f->TxtValorTotal);
    if (c.asks) {
        EXPECT_EQ(d.lastMessage().style, 276);
        EXPECT_EQ(f->TxtDesconto.text(), "");
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, WithinLimit,
                         testing::Values(Limit{"20", false, false, "180,00"}, Limit{"20,01", false, true, "200,00"},
                                         Limit{"10", true, false, "180,00"}, Limit{"10,5", true, true, "200,00"}));

TEST_F(LineDiscount, ALevelTwoManagerLetsTheDiscountStandALevelThreeDoesNot)
{
    addUser("Bruno Lima", "b2", "2");
    addUser("Caio Reis", "c3", "3");
    d.answer(ui::mb::Yes);
    consentBy("Caio Reis", "c3");
    d.type("50\n");
    EXPECT_EQ(texts(), Lines({LimitQuestion, "Atenção!!! Não é permitido para este nível de usuário."}));
    EXPECT_EQ(f->TxtDesconto.text(), "");
    EXPECT_EQ(f->TxtValorTotal.text(), "200,00");

    d.clearMessages();
    // The prompt shows no earlier authoriser's name: another one gives consent now.
    d.answer(ui::mb::Yes);
    consentBy("Bruno Lima", "b2");
    d.type("50\n");
    EXPECT_EQ(texts(), Lines{LimitQuestion});
    EXPECT_EQ(f->TxtValorTotal.text(), "150,00");
    EXPECT_EQ(d.focused(), &f->TxtValorTotal);

    // The line is written with the consented discount.
    d.answer(ui::mb::Yes);
    d.press(ui::Key::Enter);
    ASSERT_EQ(lines(*f).size(), 1u);
    EXPECT_EQ(f->TxtTotal.text(), "150,00");
}

TEST_F(LineDiscount, ALoadedLineKeepsItsDiscountWithoutAskingAgain)
{
    addUser("Bruno Lima", "b2", "2");
    d.answer(ui::mb::Yes);
    consentBy("Bruno Lima", "b2");
    d.type("30\n");
    d.answer(ui::mb::Yes);
    d.press(ui::Key::Enter);
    d.clearMessages();

    d.type("123\n");   // the line comes back with its 30,00
    EXPECT_EQ(f->TxtDesconto.text(), "30,00");
    d.type("\n\n\n\n");   // price, quantity, surcharge, discount as they are
    EXPECT_TRUE(d.messages().empty());
    EXPECT_EQ(f->TxtValorTotal.text(), "170,00");
    d.click(f->TxtDesconto);
    d.answer(ui::mb::No);
    d.type("30,01\n");
    EXPECT_EQ(texts(), Lines{LimitQuestion});
}

// A discount above the line's 200,00, in R$ or %, is refused at its box in
// words, a manager standing by or not, and no consent is asked for it: the
// line would be worth less than nothing and its discount come off the other
// lines. The whole line given away (200,00 with consent) stands.
struct AboveTheLine {
    const char* discount;
    bool percent;
    bool managerConsents;
};

class DiscountAboveTheLine : public LineDiscount, public testing::WithParamInterface<AboveTheLine> {};

TEST_P(DiscountAboveTheLine, IsRefusedAtItsBoxWhateverTheConsent)
{
    const AboveTheLine& c = GetParam();
    if (c.percent)
        d.press(ui::Key::Enter, ui::Mod::Ctrl);
    if (c.managerConsents) {
        // A manager consented to three quarters of the line first.
        addUser("Bruno Lima", "b2", "2");
        d.answer(ui::mb::Yes);
        consentBy("Bruno Lima", "b2");
        d.type(c.percent ? "75\n" : "150\n");
        ASSERT_EQ(f->TxtValorTotal.text(), "50,00");
        d.click(f->TxtDesconto);
        d.clearMessages();
    }
    d.type(std::string(c.discount) + "\n");
    EXPECT_EQ(texts(), Lines{"Atenção!!! O desconto não pode ser maior que o valor do item (R$ 200,00)."});
    EXPECT_EQ(d.lastMessage().style, 64);
    EXPECT_EQ(f->TxtDesconto.text(), "");
    EXPECT_EQ(f->TxtValorTotal.text(), "200,00");
    EXPECT_EQ(d.focused(), &f->TxtDesconto);
    EXPECT_EQ(d.pendingAnswers(), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, DiscountAboveTheLine,
                         testing::Values(AboveTheLine{"200,01", false, false}, AboveTheLine{"250", false, true},
                                         AboveTheLine{"100,01", true, false}, AboveTheLine{"150", true, true}));

TEST_F(LineDiscount, TheWholeLineGivenAwayWithConsentStands)
{
    addUser("Bruno Lima", "b2", "2");
    d.answer(ui::mb::Yes);
    consentBy("Bruno Lima", "b2");
    d.type("200\n");
    EXPECT_EQ(texts(), Lines{LimitQuestion});
    EXPECT_EQ(f->TxtValorTotal.text(), "0,00");
    d.answer(ui::mb::Yes);
    d.press(ui::Key::Enter);
    ASSERT_EQ(lines(*f).size(), 1u);
    EXPECT_EQ(f->TxtTotal.text(), "0,00");
}

TEST_F(LineDiscount, GoingBackToTheQuantityAsksNothing)
{
    d.type("90");
    d.click(f->TxtQuantidade);
    EXPECT_TRUE(d.messages().empty());
    EXPECT_EQ(f->TxtValorTotal.text(), "110,00");
}

TEST_F(LineDiscount, AProductWithoutALimitAsksForAnyDiscount)
{
    addProduct("00000124", "Lapis", "10", "1,00");
    d.click(f->TxtProduto);
    d.type("124\n1\n\n");
    d.answer(ui::mb::No);
    d.type("0,01\n");
    EXPECT_EQ(d.lastMessage().text,
              "Atenção!!! O desconto permitido para este produto é de no máximo 0,00%.\r\rPara efetuar um desconto "
              "maior que o permitido, é necessário a senha gerencial.\rDeseja efetuar o desconto excedente?");
}

TEST_F(LineDiscount, EnterInAnEmptyBoxWritesZeroAndCtrlEnterFlipsTheKind)
{
    d.click(f->TxtAcrescimo);
    f->TxtAcrescimo.setText("");
    d.press(ui::Key::Enter, ui::Mod::Ctrl);
    EXPECT_EQ(f->LblPercA.caption(), "%");
    EXPECT_EQ(d.focused(), &f->TxtAcrescimo);
    d.press(ui::Key::Enter, ui::Mod::Ctrl);
    EXPECT_EQ(f->LblPercA.caption(), "$");
    d.press(ui::Key::Enter);
    EXPECT_EQ(f->TxtAcrescimo.text(), "0,00");
    EXPECT_EQ(d.focused(), &f->TxtDesconto);
    d.type("1.2.3");   // one comma only
    EXPECT_EQ(f->TxtDesconto.text(), "1,23");
}

// However the focus left the discount box, the line is stored with a
// discount above the limit only with the manager's consent.
TEST_F(LineDiscount, ADiscountLeftByAClickIsAskedAboutWhenTheLineIsStored)
{
    for (ui::TextBox* away : {&f->TxtCliente, &f->TxtVendedor, static_cast<ui::TextBox*>(&f->TxtData)}) {
        SCOPED_TRACE(away->name());
        d.click(f->TxtDesconto);
        f->TxtDesconto.setText("");
        d.type("90");
        d.click(*away);
        d.click(f->TxtValorTotal);
        d.clearMessages();
        d.answer(ui::mb::No);
        d.press(ui::Key::Enter);
        EXPECT_EQ(texts(), Lines{LimitQuestion});
        EXPECT_EQ(lines(*f).size(), 0u);
        EXPECT_EQ(f->TxtDesconto.text(), "");
        EXPECT_EQ(f->TxtValorTotal.text(), "200,00");
        EXPECT_EQ(d.focused(), &f->TxtDesconto);
    }
}

// A line loaded back keeps the rate it was allowed, not its amount: fewer
// units with the same 30,00 off is a larger discount.
TEST_F(LineDiscount, ALoadedLineWithFewerUnitsAsksAgain)
{
    addUser("Bruno Lima", "b2", "2");
    d.answer(ui::mb::Yes);
    consentBy("Bruno Lima", "b2");
    d.type("30\n");
    d.answer(ui::mb::Yes);
    d.press(ui::Key::Enter);
    ASSERT_EQ(lines(*f).size(), 1u);
    d.clearMessages();

    d.type("123\n\n");   // the line comes back with its 30,00; price as it is
    f->TxtQuantidade.setText("");
    d.answer(ui::mb::No);
    d.type("2\n\n\n");   // 40,00 with 30,00 off
    EXPECT_EQ(texts(), Lines{LimitQuestion});
    EXPECT_EQ(f->TxtValorTotal.text(), "40,00");
    EXPECT_EQ(d.focused(), &f->TxtDesconto);
    d.type("\n");
    d.answer(ui::mb::Yes);
    d.press(ui::Key::Enter);
    EXPECT_EQ(SaleLine(lines(*f).at(0)).discount(), "0,00");
    EXPECT_EQ(f->TxtTotal.text(), "40,00");
}

// The closing holds every line to its product's limit as it stands then: a
// limit lowered elsewhere since the line was stored asks again.
TEST_F(LineDiscount, TheClosingAsksForADiscountAboveTheLimitWithoutConsent)
{
    d.type("20\n");
    d.answer(ui::mb::Yes);
    d.press(ui::Key::Enter);
    ASSERT_EQ(lines(*f).size(), 1u);
    shop.exec("UPDATE Produto SET Desconto = 5 WHERE Codigo = '00000123'");
    d.clearMessages();
    bool closingShown = false;
    act["FrmFechaVenda"] = [&closingShown] { closingShown = true; };
    d.answer(ui::mb::No);
    d.click(f->CmdFecharVenda);
    EXPECT_EQ(d.lastMessage().text.rfind("Atenção!!! O desconto permitido para este produto é de no máximo 5,00%.", 0),
              0u);
    EXPECT_FALSE(closingShown);

    addUser("Bruno Lima", "b2", "2");
    d.answer(ui::mb::Yes);
    consentBy("Bruno Lima", "b2");
    d.click(f->CmdFecharVenda);
    EXPECT_TRUE(closingShown);
}

// Price x quantity too large for money is refused in the box just left.
TEST_F(LineDiscount, AFigureTooLargeForMoneyIsRefusedInItsBox)
{
    addProduct("00000125", "Areia", "2000000", "20,00", "10");
    d.click(f->TxtProduto);
    d.type("125\n");
    d.click(f->TxtValorUnitario);
    f->TxtValorUnitario.setText("");
    d.type("9999999999\n");
    ASSERT_EQ(d.focused(), &f->TxtQuantidade);
    f->TxtQuantidade.setText("");
    d.clearMessages();
    d.type("1000000\n");
    EXPECT_EQ(texts(), Lines{core::TooWideText()});
    EXPECT_EQ(f->TxtQuantidade.text(), "");
    EXPECT_EQ(d.focused(), &f->TxtQuantidade);
    EXPECT_EQ(f->TxtValorTotal.text(), "");
}

} // namespace
} // namespace salestest
