// The sale date (today, or another day with a manager's consent) and the seller.
#include "SaleScreenFixture.h"

#include "core/Globals.h"

namespace salestest {
namespace {

using Lines = std::vector<std::string>;

// The tests drive the sale screen's date box and its two seller boxes through the keyboard, the
// mouse and the windows they open. The date tests start from typeDate, which leaves digits in the
// box still unchecked, so each test presses the key itself and reads what the screen made of them.
// A day other than the fixture's today, 02/03/2026, brings up this question, and OtherDay rows
// carry the answer and its outcome. The seller tests enter customer 12 first, since the seller
// boxes send the focus back while there is no customer.
const char* const OtherDayQuestion =
    "Atenção!!! Não é permitido uma data de processamento diferente de hoje.\r\rPara informar esta data de "
    "processamento, é necessário a senha gerencial.\rDeseja informar a senha?";

class SaleDate : public SaleScreen {
protected:
    sales::FrmVenda& typeDate(const std::string& digits)
    {
        // The screen opens with today in the box and the focus on the customer, so the box is
        // clicked and emptied before the digits go in.
        auto& f = open();
        d.click(f.TxtData);
        f.TxtData.setText("");
        d.type(digits);
        return f;
    }
};

TEST_F(SaleDate, EnterInTheEmptiedBoxPutsTodayBack)
{
    auto& f = typeDate("");
    // An emptied date box reads back as its mask, not as an empty text; the refusals below are
    // checked against the same mask.
    EXPECT_EQ(f.TxtData.text(), "__/__/____");
    d.press(ui::Key::Enter);
    EXPECT_EQ(f.TxtData.text(), "02/03/2026");
    EXPECT_EQ(d.focused(), &f.TxtCliente);
    EXPECT_TRUE(d.messages().empty());
}

TEST_F(SaleDate, ATwoDigitYearIsWrittenInFull)
{
    auto& f = typeDate("020326");
    d.press(ui::Key::Enter);
    EXPECT_EQ(f.TxtData.text(), "02/03/2026");
    EXPECT_TRUE(d.messages().empty());
}

TEST_F(SaleDate, TextThatIsNoDateIsRefused)
{
    // "0203" stops after the month, while "32032026" has all eight digits but a day 32; both must
    // end in the same refusal.
    for (const char* typed : {"0203", "32032026"}) {
        auto& f = typeDate(typed);
        d.press(ui::Key::Enter);
        EXPECT_EQ(d.lastMessage().text, "Data inválida. Digite a data no formato 'dd/mm/aaaa'.") << typed;
        EXPECT_EQ(d.lastMessage().style, 16);
        EXPECT_EQ(f.TxtData.text(), "__/__/____");
        EXPECT_EQ(d.focused(), &f.TxtData);
        // Without this, a second text accepted in silence would still find the first one's message
        // as the last.
        d.clearMessages();
    }
}

// One way of answering the question and what the screen shows afterwards. messagesAfterQuestion
// leaves the question itself out, and the password goes unused when the answer is "no".
struct OtherDay {
    const char* answer;          // "no", or the user consenting
    const char* password;
    const char* dateAfter;
    std::vector<std::string> messagesAfterQuestion;
};

class OtherDayConsent : public SaleDate, public testing::WithParamInterface<OtherDay> {};

TEST_P(OtherDayConsent, AnotherDayNeedsALevelOneOrTwoManager)
{
    const OtherDay& c = GetParam();
    addUser("Bruno Lima", "b2", "2");
    addUser("Caio Reis", "c3", "3");
    const std::string user = c.answer;
    // The answer and the consent are set up before Enter is pressed, because the question comes up
    // while that key is being handled.
    if (user == "no") {
        d.answer(ui::mb::No);
    } else {
        d.answer(ui::mb::Yes);
        consentBy(user, c.password);
    }
    auto& f = typeDate("01032026");
    d.press(ui::Key::Enter);
    // The list built below starts at begin() + 1, which is past the end when there is no message
    // at all, so the test must stop here in that case.
    ASSERT_FALSE(d.messages().empty());
    EXPECT_EQ(d.messages()[0].text, OtherDayQuestion);
    EXPECT_EQ(d.messages()[0].style, 276);
    const Lines all = texts();
    EXPECT_EQ(Lines(all.begin() + 1, all.end()), c.messagesAfterQuestion);
    EXPECT_EQ(f.TxtData.text(), c.dateAfter);
}

// The date typed is 01/03/2026, the day before today. Caio gives his right password but has level
// 3, and Bruno has level 2 but gives a wrong password: each refusal has its own message and puts
// the mask back.
INSTANTIATE_TEST_SUITE_P(
    Cases, OtherDayConsent,
    testing::Values(OtherDay{"no", "", "__/__/____", {}},
                    OtherDay{"Bruno Lima", "b2", "01/03/2026", {}},
                    OtherDay{"Caio Reis", "c3", "__/__/____", {"Atenção!!! Nível de usuário insuficiente."}},
                    OtherDay{"Bruno Lima", "errada", "__/__/____", {"Senha incorreta."}}));

TEST_F(SaleDate, F2TakesTheDatePickedInTheCalendarOnce)
{
    auto& f = open();
    d.click(f.TxtData);
    // This runs when the calendar window is opened and leaves the picked date in the global from
    // which the screen takes it.
    act["FrmCalen"] = [] { core::SelectedCalendarDate = "02/03/2026"; };
    f.TxtData.setText("");
    d.press(ui::Key::F2);
    EXPECT_EQ(f.TxtData.text(), "02/03/2026");
    // The screen must empty the global after taking the date; a pick left there would fill the box
    // at the second F2 below, where nothing is picked.
    EXPECT_TRUE(core::SelectedCalendarDate.empty());
    EXPECT_EQ(d.focused(), &f.TxtCliente);

    act["FrmCalen"] = nullptr;   // closed without a pick
    d.click(f.TxtData);
    f.TxtData.setText("");
    d.press(ui::Key::F2);
    EXPECT_EQ(f.TxtData.text(), "__/__/____");
    EXPECT_EQ(d.focused(), &f.TxtData);
}

TEST_F(SaleDate, TheCustomerWaitsForADate)
{
    auto& f = typeDate("");
    d.click(f.TxtCliente);
    EXPECT_EQ(d.focused(), &f.TxtData);
}

class Seller : public SaleScreen {
protected:
    // The base SetUp comes first, then the rows. "MARTA SOUZA" is stored in capitals on purpose of
    // the display check: the screen shows it as "Marta Souza".
    void SetUp() override
    {
        SaleScreen::SetUp();
        addCustomer("000012", "Joao Da Silva");
        addSeller("007", "MARTA SOUZA");
        addSeller("010", "Marcos Lima");
    }
};

TEST_F(Seller, TypedCodeIsPaddedAndANonNumberIsDropped)
{
    auto& f = open();
    d.type("12\n");
    d.type("7\n");
    EXPECT_EQ(f.TxtVendedor.text(), "007");
    EXPECT_EQ(f.TxtDescVendedor.text(), "Marta Souza");
    EXPECT_EQ(d.focused(), &f.TxtProduto);

    d.click(f.TxtVendedor);
    f.TxtVendedor.setText("");
    // A letter leaves the code box empty and raises no message: the list compared below holds just
    // the refusal of seller 8.
    d.type("x");
    EXPECT_EQ(f.TxtVendedor.text(), "");
    d.type("8\n");
    EXPECT_EQ(texts(), Lines{"Atenção!!! Este vendedor não está cadastrado."});
    EXPECT_EQ(f.TxtVendedor.text(), "");
    EXPECT_EQ(d.focused(), &f.TxtVendedor);
}

TEST_F(Seller, ByNameWithCompletionOrByLookup)
{
    auto& f = open();
    d.type("12\n\n");   // empty seller code: on to the name
    EXPECT_EQ(d.focused(), &f.TxtDescVendedor);
    // Three letters would fit both Marta and Marcos; the fourth settles on Marcos Lima, and Enter
    // then fills in his code.
    d.type("marc");
    EXPECT_EQ(f.TxtDescVendedor.text(), "Marcos Lima");
    d.press(ui::Key::Enter);
    EXPECT_EQ(f.TxtVendedor.text(), "010");
    EXPECT_EQ(d.focused(), &f.TxtProduto);

    act["PesquisaVendedor"] = [] { core::SelectedSellerCode = "007"; };
    d.click(f.CmdVendedor);
    EXPECT_EQ(f.TxtVendedor.text(), "007");
    EXPECT_EQ(f.TxtDescVendedor.text(), "Marta Souza");
    EXPECT_TRUE(core::SelectedSellerCode.empty());
}

TEST_F(Seller, AnUnknownNameIsRefusedWithoutAnOfferToRegister)
{
    auto& f = open();
    d.type("12\n\n");
    d.type("zeca\n");
    EXPECT_EQ(texts(), Lines{"Atenção!!! Não existe vendedor cadastrado com este nome."});
    EXPECT_EQ(d.lastMessage().style, 16);
    EXPECT_EQ(f.TxtDescVendedor.text(), "");
    // The whole list of opened windows is compared, so a seller register or lookup coming up would
    // fail here.
    EXPECT_EQ(opened, Lines{"FrmLimiteDisponivel"});
}

TEST_F(Seller, TheSellerWaitsForACustomer)
{
    auto& f = open();
    d.click(f.TxtDescVendedor);
    EXPECT_EQ(d.focused(), &f.TxtCliente);
    // The lookup button is held back in the same way as the name box: the focus goes to the
    // customer and no window opens.
    d.click(f.CmdVendedor);
    EXPECT_EQ(d.focused(), &f.TxtCliente);
    EXPECT_TRUE(opened.empty());
}

} // namespace
} // namespace salestest
