// The credit window's three figures and blinking balance, and the price
// picker's answers.
#include "SaleClosingShop.h"

#include "core/WindowRegistry.h"
#include "platform/ui/Instance.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/TextBox.h"
#include "sales/FrmLimiteDisponivel.h"
#include "sales/FrmMostraPreco.h"
#include "sales/SaleHandover.h"
#include "support/MoneyBoxCases.h"

namespace {

using sales::FrmLimiteDisponivel;
using sales::FrmMostraPreco;

// An item screen as the picker sees it.
class FrmItens : public ui::Form {
public:
    FrmItens() : ui::Form("FrmItens")
    {
        // The corner and the list's place and size feed the position check in
        // TheCashPriceIsTakenWithEnter, so a change here has to be carried there.
        move(1000, 2000, 12000, 8000);
        LstProduto.move(240, 1500, 11000, 4000);
    }
    ui::ListBox LstProduto{this, "LstProduto"};
    ui::TextBox TxtProduto{this, "TxtProduto"};
    ui::Label Mensagem{this, "Mensagem"};
};

// A window that stays open under the others.
class Desk : public ui::Form {
public:
    Desk() : ui::Form("FrmMesa") {}
};

class CreditWindow : public salestest::Shop {
protected:
    // Sets the two shared figures before the credit window starts, since the window gets its
    // numbers from them. Both texts must parse, because the result is dereferenced unchecked.
    FrmLimiteDisponivel& open(const char* limit, const char* balance)
    {
        sales::CreditWindowLimit = *rt::Currency::parse(limit);
        sales::CreditWindowBalance = *rt::Currency::parse(balance);
        // The item screen goes first, so the credit window opens with another window under it.
        d.start<FrmItens>();
        return d.start<FrmLimiteDisponivel>();
    }
};

TEST_F(CreditWindow, ShowsLimitBalanceAndAvailableInTheirColours)
{
    struct Case {
        const char* limit;
        const char* balance;
        const char* shown[3];
        bool balanceRed, availableRed;
    };
    // Available is limit plus balance: 1000 with -300 gives 700,00, and 0 with -50 gives -50,00,
    // the one row where both figures are red. The last row fixes zero as Positive, not Negative.
    const Case cases[] = {
        {"1000", "-300", {"1.000,00", "-300,00", "700,00"}, true, false},
        {"0", "-50", {"0,00", "-50,00", "-50,00"}, true, true},
        {"1000", "250", {"1.000,00", "250,00", "1.250,00"}, false, false},
        {"0", "0", {"0,00", "0,00", "0,00"}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.limit) + " / " + c.balance);
        auto& w = open(c.limit, c.balance);
        EXPECT_EQ(w.caption(), "Limite Disponível");
        EXPECT_EQ(w.LblLimite.caption(), c.shown[0]);
        EXPECT_EQ(w.LblSaldo.caption(), c.shown[1]);
        EXPECT_EQ(w.LblDisponivel.caption(), c.shown[2]);
        EXPECT_EQ(w.LblSaldo.foreColor(), c.balanceRed ? FrmLimiteDisponivel::Negative : FrmLimiteDisponivel::Positive);
        EXPECT_EQ(w.LblDisponivel.foreColor(),
                  c.availableRed ? FrmLimiteDisponivel::Negative : FrmLimiteDisponivel::Positive);
        // The blink timer runs only while the balance is below zero.
        EXPECT_EQ(w.TmrAviso.running(), c.balanceRed);
        // A negative balance is hidden after the first second and back after the next. A balance
        // of zero or more has no timer running and must stay visible at both looks.
        d.advance(1000);
        EXPECT_EQ(w.LblSaldo.visible(), !c.balanceRed);
        d.advance(1000);
        EXPECT_TRUE(w.LblSaldo.visible());
        // Closes the window so that the next row opens a new one on its own figures.
        d.press(ui::Key::Escape);
        EXPECT_FALSE(ui::Instance<FrmLimiteDisponivel>::loaded());
    }
}

TEST_F(CreditWindow, FechaClosesOneSecondLater)
{
    auto& w = open("10", "0");
    // The click alone must not unload the window. It is still loaded right after, and goes only
    // once the second has passed.
    d.click(w.CmdFechar);
    EXPECT_TRUE(ui::Instance<FrmLimiteDisponivel>::loaded());
    d.advance(1000);
    EXPECT_FALSE(ui::Instance<FrmLimiteDisponivel>::loaded());
}

class PricePicker : public salestest::Shop {
protected:
    void SetUp() override
    {
        Shop::SetUp();
        // Product 00000001 has a price and 00000002 a price of zero. 00000003 is left without a
        // row on purpose, for AProductWithoutPriceAnswersZero.
        shop.exec("INSERT INTO TabelaPreco (Codigo, ValorUnitario) VALUES ('00000001', 1234.5), ('00000002', 0)");
        caller = &d.start<FrmItens>();
        // OpenedAfterItsScreenClosedItReachesNoScreen relies on this naming, as it opens the
        // picker without going through pick().
        sales::NamePricePickerCaller(caller);
    }
    // The caller's name is kept outside the fixture, so it is cleared here to keep one test's
    // screen from reaching the next.
    void TearDown() override { sales::NamePricePickerCaller(nullptr); }
    // Shows the picker for a product from the item screen, as the screens do.
    void pick(const std::string& product, std::function<void(FrmMostraPreco&)> work)
    {
        caller->TxtProduto.setText(product);
        // Named again for each showing, because the picker drops its caller once it has answered.
        sales::NamePricePickerCaller(caller);
        // The work is registered before the window opens, as it has to run while the picker is up.
        // What the picker answered is checked after pick() returns.
        d.onModal<FrmMostraPreco>(std::move(work));
        ui::Application::instance().input([] { core::OpenWindow("FrmMostraPreco"); });
    }
    FrmItens* caller = nullptr;
};

// A screen that named itself and closed before the picker showed (a picker
// refused, or never shown) is gone when the picker opens next: the picker
// reaches no screen, has no product to price, and says so.
TEST_F(PricePicker, OpenedAfterItsScreenClosedItReachesNoScreen)
{
    // Keeps one window open once the item screen is closed.
    d.start<Desk>();
    d.closeBox(*caller);
    ui::Application::instance().input([] {}); // the closed screen is discarded
    // Everything below depends on the caller being gone, so the test stops here if it is still
    // named.
    ASSERT_EQ(sales::PricePickerCaller(), nullptr);
    // The handler does nothing: the message, the "Zero" answer and the closing must come without a
    // key pressed.
    d.onModal<FrmMostraPreco>([](FrmMostraPreco&) {});
    ui::Application::instance().input([] { core::OpenWindow("FrmMostraPreco"); });
    EXPECT_EQ(d.lastMessage().text, "Atenção!!! Todos os preços estão com valor zero.");
    EXPECT_EQ(core::PricePickerResult, "Zero");
    EXPECT_FALSE(ui::Instance<FrmMostraPreco>::loaded());
}

TEST_F(PricePicker, TheCashPriceIsTakenWithEnter)
{
    pick("00000001", [this](FrmMostraPreco& w) {
        EXPECT_EQ(w.TxtAVista.text(), "1.234,50");
        EXPECT_EQ(w.TxtOutro.text(), "");
        EXPECT_EQ(d.focused(), &w.TxtAVista);
        // The picker is centred on the caller's product list: form left, plus list left, plus half
        // the width left over. A picker 5000 wide would stand at 1000 + 240 + 3000 = 4240. The top
        // is found the same way, with a further 210 added.
        EXPECT_EQ(w.left(), 1000 + 240 + (11000 - w.width()) / 2);
        EXPECT_EQ(w.top(), 2000 + 1500 + 210 + (4000 - w.height()) / 2);
        // Moving over the picker's box writes the hint on the item screen's label, which shows
        // that the picker reaches its caller.
        d.moveMouse(w.TxtOutro);
        EXPECT_EQ(caller->Mensagem.caption(), "Clique aí para selecionar outro preço.");
        d.press(ui::Key::Enter);
    });
    // The answer is the formatted text, not a number, so whoever reads it gets the thousands point
    // and the decimal comma.
    EXPECT_EQ(core::PricePickerResult, "1.234,50");
    EXPECT_EQ(sales::PricePickerCaller(), nullptr);
}

TEST_F(PricePicker, AnotherPriceIsTypedWithOneDecimalComma)
{
    pick("00000001", [this](FrmMostraPreco& w) {
        d.press(ui::Key::Right);
        EXPECT_EQ(d.focused(), &w.TxtOutro);
        // The letter is dropped, the point becomes a comma, and the last comma is refused because
        // one is already there: "a12.5," leaves "12,5". Enter then completes it to "12,50".
        d.type("a12.5,");
        EXPECT_EQ(w.TxtOutro.text(), "12,5");
        d.press(ui::Key::Enter);
    });
    EXPECT_EQ(core::PricePickerResult, "12,50");
}

// Another price keeps to the money rule: a pasted negative or too wide
// price is said and never handed back.
TEST_F(PricePicker, AnotherPriceIsHeldToTheMoneyRule)
{
    pick("00000001", [this](FrmMostraPreco& w) {
        d.press(ui::Key::Right);
        // The shared cases get the picker's answer as their list of stored values, so a refused
        // price that was handed back would show up there.
        testsupport::ExpectMoneyBoxRefusals(
            d, w.TxtOutro, [] {}, [] { return std::vector<std::string>{core::PricePickerResult}; }, core::ZeroOrMore);
        EXPECT_TRUE(ui::Instance<FrmMostraPreco>::loaded());
        d.press(ui::Key::Escape);
    });
    EXPECT_EQ(core::PricePickerResult, "Cancel");
}

TEST_F(PricePicker, AZeroPriceSendsTheClerkToTheOtherBoxWhichMustBePositive)
{
    pick("00000002", [this](FrmMostraPreco& w) {
        EXPECT_EQ(w.TxtAVista.text(), "0,00");
        // With a cash price of zero there is nothing to take, so the focus starts in the other
        // box.
        EXPECT_EQ(d.focused(), &w.TxtOutro);
        // Zero passes the money rule but is no price: Enter keeps the picker open, formats the box
        // as "0,00" and selects its 4 characters, so the next key typed replaces them.
        d.type("0\n");
        EXPECT_TRUE(ui::Instance<FrmMostraPreco>::loaded());
        EXPECT_EQ(w.TxtOutro.text(), "0,00");
        EXPECT_EQ(w.TxtOutro.selLength(), 4);
        d.press(ui::Key::Escape);
    });
    EXPECT_EQ(core::PricePickerResult, "Cancel");
}

TEST_F(PricePicker, AProductWithoutPriceAnswersZero)
{
    // With no price row the picker ends as it does without a caller: the same message and the same
    // "Zero".
    pick("00000003", [](FrmMostraPreco&) {});
    EXPECT_EQ(d.lastMessage().text, "Atenção!!! Todos os preços estão com valor zero.");
    EXPECT_EQ(d.lastMessage().style, 16);
    EXPECT_EQ(core::PricePickerResult, "Zero");
}

} // namespace
