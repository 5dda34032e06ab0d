// The surcharge or discount on the whole sale, the checks before closing,
// the hand-off to the closing dialog and what the screen does with its answer.
#include "SaleScreenFixture.h"

#include "core/Globals.h"
#include "platform/runtime/Format.h"
#include "platform/ui/Instance.h"
#include "sales/SaleLine.h"
#include "support/MoneyBoxCases.h"

namespace salestest {
namespace {

using Lines = std::vector<std::string>;

// Each test starts from a sale whose header is filled in and which holds two lines, 1 x 100,00 and
// 1 x 50,00, so the gross is 150,00; the discounts, totals and ceilings expected below are worked
// out from that figure. The two users differ in level: Bruno Lima can consent to a discount, while
// Caio Reis, at level 3, is refused.
class HandOff : public SaleScreen {
protected:
    // Points at the screen opened in SetUp and does not own it. Tests that close the window ask
    // the driver whether it is open and do not go through this pointer afterwards.
    sales::FrmVenda* f = nullptr;
    void SetUp() override
    {
        SaleScreen::SetUp();
        addProduct("00000001", "Mesa", "10", "100,00", "0");
        addProduct("00000002", "Cadeira", "10", "50,00", "0");
        addUser("Bruno Lima", "b2", "2");
        addUser("Caio Reis", "c3", "3");
        f = &openWithHeader();
        enterLine("1", "100,00", "1");
        enterLine("2", "50,00", "1");
        // Opening the screen and entering the lines may leave messages and opened forms on record.
        // Both lists are emptied so that the exact comparisons in the tests see only what the test
        // itself caused.
        d.clearMessages();
        opened.clear();
    }
    // Opens the box with a button, types a value (Ctrl+Enter first when
    // `flip`), and leaves it with Enter.
    void adjust(ui::CommandButton& button, const std::string& value, bool flip = false)
    {
        // The order matters: the click shows the box, Ctrl+Enter changes between percentage and
        // money, and the line break after the value leaves the box, which is when the screen asks
        // its question.
        d.click(button);
        if (flip)
            d.press(ui::Key::Enter, ui::Mod::Ctrl);
        d.type(value + "\n");
    }
};

TEST_F(HandOff, APercentDiscountOnTheWholeSaleIsTakenOfTheGross)
{
    // The answer and the consent are arranged ahead, because the question comes up and is answered
    // inside the later driver calls.
    d.answer(ui::mb::Yes);
    consentBy("Bruno Lima", "b2");
    d.click(f->CmdDesconto);
    EXPECT_TRUE(f->TxtAjuste.visible());
    EXPECT_EQ(f->ShpAjuste.backColor(), 0xC00000u);
    EXPECT_EQ(f->LblAjuste.caption(), "Desconto de.............:");
    EXPECT_TRUE(f->LblPercJ.visible());
    EXPECT_EQ(f->TxtBase.text(), "150,00");
    d.type("10\n");
    EXPECT_EQ(texts(), Lines{"Deseja adicionar o desconto de 10,00% na venda total?"});
    // The field keeps the figure as typed, 10, and the flag below says it is a percentage. The
    // amount is derived from it: 10% of 150,00 is 15,00, leaving 135,00.
    EXPECT_EQ(f->gDesconto, rt::Currency::fromUnits(10));
    EXPECT_FALSE(f->gDescontoReal);
    EXPECT_EQ(f->TxtDescontos.text(), "15,00");
    EXPECT_EQ(f->TxtTotal.text(), "135,00");
    EXPECT_FALSE(f->TxtAjuste.visible());
    EXPECT_EQ(f->ShpAjuste.backColor(), ui::colors::ButtonFace);

    // The same value again closes the box without a question or a prompt.
    d.clearMessages();
    adjust(f->CmdDesconto, "10");
    EXPECT_TRUE(d.messages().empty());
    EXPECT_FALSE(f->TxtAjuste.visible());

    // A new line drops the sale's discount, after a warning.
    addProduct("00000003", "Banco", "10", "50,00", "0");
    d.click(f->TxtProduto);
    d.answer(ui::mb::Ok);
    enterLine("3", "50,00", "1");
    ASSERT_FALSE(d.messages().empty());
    EXPECT_EQ(d.messages().front().text, "Atenção!!! Para incluir ou alterar este produto, é necessário zerar os valores de "
                               "acréscimo e/ou desconto no total da venda.");
    EXPECT_EQ(d.messages().front().style, 33);
    EXPECT_TRUE(f->gDesconto.isZero());
    EXPECT_EQ(f->TxtDescontos.text(), "0,00");
    // The plain sum 100 + 50 + 50. Had the 10% survived the new line, the total would read 180,00.
    EXPECT_EQ(f->TxtTotal.text(), "200,00");
}

// A line called back and corrected after the sale's discount was consented
// to, taken by Yes at the closing: that line alone changes; the sale's
// discount stands, counted on the new gross.
TEST_F(HandOff, TakingAWaitingCorrectionKeepsTheSalesDiscount)
{
    d.answer(ui::mb::Yes);
    consentBy("Bruno Lima", "b2");
    adjust(f->CmdDesconto, "10");
    ASSERT_EQ(f->TxtTotal.text(), "135,00");

    d.chooseItem(f->LstProduto, 0);
    d.click(f->TxtQuantidade);
    // Selecting the old quantity first makes the typed 2 replace it instead of being added to its
    // digits. No Enter follows, so the correction is still waiting when the closing button is
    // clicked.
    d.press('A', ui::Mod::Ctrl);
    d.type("2");
    std::string closedTotal, closedDiscounts;
    // The totals are copied at the moment the closing dialog would open, which proves that the
    // correction was taken in before the hand-off and not after it.
    act["FrmFechaVenda"] = [&] {
        closedTotal = f->TxtTotal.text();
        closedDiscounts = f->TxtDescontos.text();
    };
    d.clearMessages();
    d.answer(ui::mb::Yes);
    d.click(f->CmdFecharVenda);
    EXPECT_EQ(texts(), Lines{"Atenção!!! A alteração do produto 00000001 ainda não foi incluída na venda. Deseja "
                             "incluí-la?"});
    EXPECT_EQ(sales::SaleLine(lines(*f)[0]).quantity(), "2");
    EXPECT_EQ(f->gDesconto, rt::Currency::fromUnits(10));
    // The gross is now 2 x 100,00 + 50,00 = 250,00, so the same 10% gives 25,00 and leaves 225,00.
    EXPECT_EQ(closedDiscounts, "25,00");
    EXPECT_EQ(closedTotal, "225,00");
}

TEST_F(HandOff, ASurchargeInMoneyNeedsNoConsent)
{
    // Only the answer to the question is arranged, with no consent, so this one question has to be
    // enough for the surcharge to be applied.
    d.answer(ui::mb::Yes);
    d.click(f->CmdAcrescimo);
    d.press(ui::Key::Enter, ui::Mod::Ctrl);
    EXPECT_EQ(f->LblAjuste.caption(), "Acréscimo de..........R$:");
    EXPECT_FALSE(f->LblPercJ.visible());
    d.type("5\n");
    EXPECT_EQ(texts(), Lines{"Deseja adicionar o acréscimo de R$ 5,00 na venda total?"});
    EXPECT_TRUE(f->gAcrescimoReal);
    EXPECT_EQ(f->TxtAcrescimos.text(), "5,00");
    EXPECT_EQ(f->TxtTotal.text(), "155,00");
}

// A surcharge in money keeps to the money rule's width, a negative is
// refused in the box's own words, and the sale's totals stay as they were.
TEST_F(HandOff, AnAmountAdjustmentIsHeldToTheMoneyRule)
{
    const auto totals = [&] { return Lines{f->TxtAcrescimos.text(), f->TxtDescontos.text(), f->TxtTotal.text()}; };
    // Can be called repeatedly: it clicks the button only when the box is hidden and presses
    // Ctrl+Enter only while the label is not "$", since another press would leave money mode.
    // Inside this test the name hides the fixture's list of opened forms.
    const auto opened = [&] {
        if (!f->TxtAjuste.visible())
            d.click(f->CmdAcrescimo);
        if (f->LblPercJ.caption() != "$")
            d.press(ui::Key::Enter, ui::Mod::Ctrl);
    };
    // A copy of the shared rule, with only the wording for negatives replaced by this screen's
    // own.
    core::MoneyBoxRule rule = core::ZeroOrMore;
    rule.notAboveZero = "Você tem que digitar um valor de Acréscimo maior que zero.";
    opened();
    testsupport::ExpectMoneyBoxRefusals(d, f->TxtAjuste, opened, totals, rule);
    EXPECT_TRUE(f->gAcrescimo.isZero());
    d.answer(ui::mb::Yes);
    // Typed without reopening the box, so this also needs the refusals above to have left it open
    // and ready for input.
    d.type("999999,99\n");   // as many keys as the box takes
    EXPECT_EQ(f->TxtAcrescimos.text(), "999.999,99");
}

TEST_F(HandOff, RemovingADiscountAsksAfterTheConsentAndALevelThreeIsRefused)
{
    // One Yes is for adding the 10%, the other for taking it off; typing 0 is how a discount is
    // removed.
    d.answer({ui::mb::Yes, ui::mb::Yes});
    consentBy("Bruno Lima", "b2");
    adjust(f->CmdDesconto, "10");
    adjust(f->CmdDesconto, "0");
    EXPECT_EQ(texts().back(), "Deseja retirar o desconto desta venda?");
    EXPECT_TRUE(f->gDesconto.isZero());

    consentBy("Caio Reis", "c3");
    adjust(f->CmdDesconto, "20");
    EXPECT_EQ(texts().back(), "Atenção!!! Não é permitido para este nível de usuário efetuar desconto.");
    EXPECT_TRUE(f->gDesconto.isZero());
    EXPECT_FALSE(f->TxtAjuste.visible());
}

TEST_F(HandOff, EscClosesOnlyTheBoxThenAsksBeforeClosingTheWindow)
{
    d.click(f->CmdAcrescimo);
    d.type("7");
    d.press(ui::Key::Escape);
    EXPECT_FALSE(f->TxtAjuste.visible());
    EXPECT_TRUE(f->gAcrescimo.isZero());
    EXPECT_TRUE(d.messages().empty());
    EXPECT_TRUE(d.isOpen("FrmVenda"));

    // With the box gone, the next Esc concerns the whole sale. No keeps the window and returns to
    // the product box; only the Yes further down closes it.
    d.answer(ui::mb::No);
    d.press(ui::Key::Escape);
    EXPECT_EQ(texts(), Lines{"Atenção!!! Deseja cancelar a venda iniciada?"});
    EXPECT_EQ(d.lastMessage().style, 292);
    EXPECT_TRUE(d.isOpen("FrmVenda"));
    EXPECT_EQ(d.focused(), &f->TxtProduto);
    d.answer(ui::mb::Yes);
    d.press(ui::Key::Escape);
    EXPECT_FALSE(d.isOpen("FrmVenda"));
}

TEST_F(HandOff, AFinishedSaleGoesToItsDocumentsAndANewSaleStarts)
{
    // Plays the closing dialog's part: it checks that the sale is still complete when handed over,
    // then leaves its answer in Retorno, which the screen reads once the dialog returns.
    act["FrmFechaVenda"] = [] {
        auto& sale = ui::form<sales::FrmVenda>();
        EXPECT_EQ(sale.TxtTotal.text(), "150,00");
        EXPECT_EQ(sale.LstProduto.listCount(), 2);
        sale.Retorno = "Finalizado";
    };
    std::string printed;
    // The number is captured while the documents form opens, so it must have been set by then, and
    // to the finished sale's number rather than the next one.
    act["FrmImpressos"] = [&printed] { printed = core::SaleCodeToPrint; };
    shop.exec("INSERT INTO Venda (Codigo) VALUES ('000001')");   // as the closing stored it
    d.click(f->CmdFecharVenda);
    EXPECT_EQ(opened, Lines({"FrmFechaVenda", "FrmImpressos"}));
    EXPECT_EQ(printed, "000001");
    EXPECT_EQ(f->LblCodigo.caption(), "000002");
    EXPECT_EQ(f->LstProduto.listCount(), 0);
    EXPECT_EQ(f->TxtCliente.text(), "");
    // The answer is emptied after use, so a later closing cannot mistake it for its own.
    EXPECT_EQ(f->Retorno, "");
    EXPECT_EQ(d.focused(), &f->TxtCliente);
}

TEST_F(HandOff, ACancelledClosingKeepsTheSaleAndItsClosingEntries)
{
    // Writes entries to the sale screen as the dialog would before going back. They live on the
    // screen, so they must outlast a cancelled closing for the next one to find them.
    act["FrmFechaVenda"] = [] {
        auto& sale = ui::form<sales::FrmVenda>();
        sale.FormaPagamento = "03";
        sale.Observacao = "Entregar sexta";
        sale.setValor(1, rt::Currency::fromUnits(50));
        sale.setVencimento(2, rt::Date(2026, 4, 2));
        sale.Retorno = "Cancelado";
    };
    d.click(f->CmdFecharVenda);
    EXPECT_EQ(f->LstProduto.listCount(), 2);
    EXPECT_EQ(f->FormaPagamento, "03");
    EXPECT_EQ(f->Observacao, "Entregar sexta");
    EXPECT_EQ(f->Valor(1), rt::Currency::fromUnits(50));
    EXPECT_EQ(f->Vencimento(2), rt::Date(2026, 4, 2));
    EXPECT_EQ(f->Retorno, "");
    EXPECT_EQ(d.focused(), &f->TxtProduto);
}

TEST_F(HandOff, InstalmentsOutsideOneToTwelveReadZeroAndAreNotWritten)
{
    // Indexes 1 to 12 are valid. Writing to 13 or 0 is ignored, so reading them gives a zero
    // amount and the default date, which formats as 30/12/1899, day zero of this date type.
    f->setValor(13, rt::Currency::fromUnits(9));
    f->setVencimento(0, rt::Date(2026, 1, 1));
    EXPECT_TRUE(f->Valor(0).isZero());
    EXPECT_TRUE(f->Valor(13).isZero());
    EXPECT_EQ(f->Vencimento(13), rt::Date());
    EXPECT_EQ(rt::Format(rt::Value(f->Vencimento(0)), "dd/mm/yyyy"), "30/12/1899");
}

// One way a sale can be unfit for closing: the word that selects the branch in the test, then the
// exact message and style expected.
struct Check {
    const char* what;
    const char* message;
    int style;
};

class HandOffCheck : public HandOff, public testing::WithParamInterface<Check> {};

TEST_P(HandOffCheck, AnIncompleteSaleIsNotHandedOver)
{
    const Check& c = GetParam();
    const std::string what = c.what;
    // The control that should hold the focus after the refusal. Cases without a field of their own
    // to correct return to the product box.
    ui::Control* focus = &f->TxtProduto;
    if (what == "date") {
        f->TxtData.setText("");
        focus = &f->TxtData;
    } else if (what == "customer") {
        f->TxtCliente.setText("");
        focus = &f->TxtCliente;
    } else if (what == "seller") {
        f->TxtVendedor.setText("");
        focus = &f->TxtVendedor;
    } else if (what == "lines") {
        // The list is emptied directly, so the totals have to be recalculated by hand to match it.
        f->LstProduto.clear();
        f->CalcularTotais();
    } else if (what == "zero") {
        d.answer(ui::mb::Yes);
        consentBy("Bruno Lima", "b2");
        // Entered as money, 150 equals the gross and brings the total to exactly zero, which is
        // already refused.
        adjust(f->CmdDesconto, "150", true);
        d.clearMessages();
    } else if (what == "ceiling") {
        // The ceiling is one cent below the total of 150,00. The customer is then typed again,
        // because the block was added after the header had been filled in.
        block("000012", true, "149,99");
        d.click(f->TxtCliente);
        f->TxtCliente.setText("");
        d.type("12\n");
        d.clearMessages();
    }
    d.click(f->CmdFecharVenda);
    EXPECT_EQ(texts(), Lines{c.message});
    EXPECT_EQ(d.lastMessage().style, c.style);
    // Typing the customer again can open other forms, so the list need not be empty; what matters
    // is that the closing dialog was not the last one opened.
    EXPECT_TRUE(opened.empty() || opened.back() != "FrmFechaVenda");
    EXPECT_EQ(d.focused(), focus);
}

INSTANTIATE_TEST_SUITE_P(
    Checks, HandOffCheck,
    testing::Values(
        Check{"date", "Por favor, selecione um data.", 64}, Check{"customer", "Por favor, selecione um cliente.", 64},
        Check{"seller", "Por favor, selecione um vendedor.", 64}, Check{"lines", "Você não incluíu item algum.", 64},
        Check{"zero",
              "Atenção!!! Esta venda não pode ser finalizada, pois o valor total não pode ser menor ou igual a zero.",
              64},
        Check{"ceiling",
              "Existe restrição de venda para este cliente.\rO valor da venda deve ser no máximo de R$ 149,99.", 16}));

TEST_F(HandOff, ATotalEqualToTheCeilingPasses)
{
    // Pairs with the 149,99 case above: 150,00 against a ceiling of 150 passes, so only a total
    // above the ceiling is refused.
    block("000012", true, "150");
    d.click(f->TxtCliente);
    f->TxtCliente.setText("");
    d.type("12\n");
    d.clearMessages();
    d.click(f->CmdFecharVenda);
    EXPECT_TRUE(d.messages().empty());
    EXPECT_EQ(opened.back(), "FrmFechaVenda");
}

TEST_F(HandOff, TheCeilingBelongsToTheCustomerOnTheScreen)
{
    // A ceiling of 100 would stop this sale of 150,00, so the closing succeeds only if choosing
    // the second customer drops it.
    block("000012", true, "100");
    addCustomer("000020", "Rita Alves");
    d.click(f->TxtCliente);
    f->TxtCliente.setText("");
    d.type("12\n");
    d.click(f->TxtCliente);
    f->TxtCliente.setText("");
    d.type("20\n");   // not blocked: no ceiling any more
    d.clearMessages();
    d.click(f->CmdFecharVenda);
    EXPECT_TRUE(d.messages().empty());
    EXPECT_EQ(opened.back(), "FrmFechaVenda");
}

TEST_F(HandOff, ClearingStepByStep)
{
    // Typed without Enter, this leaves a line in progress, and the first click discards just that.
    // With nothing left being edited, the next click is about the whole sale and therefore asks.
    d.type("1");
    d.click(f->CmdLimpar);   // only the line being edited goes
    EXPECT_EQ(f->TxtProduto.text(), "");
    EXPECT_EQ(f->LstProduto.listCount(), 2);
    EXPECT_TRUE(d.messages().empty());

    d.answer(ui::mb::No);
    d.click(f->CmdLimpar);
    EXPECT_EQ(texts(), Lines{"Atenção!!! Deseja cancelar a venda iniciada?"});
    EXPECT_EQ(f->LstProduto.listCount(), 2);

    d.answer(ui::mb::Yes);
    d.click(f->CmdLimpar);
    EXPECT_EQ(f->LstProduto.listCount(), 0);
    EXPECT_EQ(f->TxtCliente.text(), "");
    EXPECT_EQ(f->TxtVendedor.text(), "");
    EXPECT_EQ(f->TxtTotal.text(), "");
    EXPECT_EQ(f->LblItens.caption(), "Nenhum item incluído.");
    // No sale was stored, so the cleared screen offers the same number again.
    EXPECT_EQ(f->LblCodigo.caption(), "000001");
    EXPECT_EQ(d.focused(), &f->TxtCliente);
}

TEST_F(HandOff, FecharClosesOnlyUnderTheMouse)
{
    d.press(ui::Key::Tab);
    f->CmdFechar.setFocus();
    // Space on the focused button is a keyboard click: the screen answers with a hint and stays
    // open. The mouse click goes on to the question, answered here with Yes.
    d.press(ui::Key::Space);
    EXPECT_EQ(f->Mensagem.caption(), "Por favor clique com o mouse ou pressione <Esc>.");
    EXPECT_TRUE(d.isOpen("FrmVenda"));
    d.answer(ui::mb::Yes);
    d.click(f->CmdFechar);
    EXPECT_FALSE(d.isOpen("FrmVenda"));
}

} // namespace
} // namespace salestest
