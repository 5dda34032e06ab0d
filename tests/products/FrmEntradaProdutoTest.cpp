// The purchase invoice screen: the header, an invoice left open found again,
// the lines read back and summed by the invoice's whole identity, the close
// guard, and the closing, which posts every line's units and the credit row
// in one transaction or nothing at all.
#include <gtest/gtest.h>

#include "core/WindowRegistry.h"
#include "platform/ui/Input.h"
#include "platform/ui/MessageBox.h"
#include "products/FrmEntradaProduto.h"
#include "products/FrmExcluiProduto.h"
#include "PurchaseInvoiceFixture.h"
#include "support/MoneyBoxCases.h"

namespace {

using products::FrmEntradaProduto;
using purchasetest::Line;

class InvoiceScreen : public ::testing::Test, public purchasetest::PurchaseShop {
protected:
    void SetUp() override { d.start<purchasetest::Desk>(); }
    FrmEntradaProduto& open()
    {
        f = &d.start<FrmEntradaProduto>();
        return *f;
    }
    // Supplier, number and today's date by the keyboard.
    void header(const std::string& supplier = "7", const std::string& number = "nf100")
    {
        d.type(supplier + "\n" + number + "\n");
        d.press(ui::Key::Enter);
    }
    // Freight, ICMS-ST, expenses and the products total, each with Enter.
    void amounts(const std::string& freight = "10", const std::string& sub = "0", const std::string& expenses = "0",
                 const std::string& total = "334,5")
    {
        d.type(freight + "\n" + sub + "\n" + expenses + "\n" + total + "\n");
    }
    // The two stored lines taken up with expenses of 5,50 and 12 % of ICMS
    // accumulated, the closing area opened.
    void openClosingAtTwelvePercent()
    {
        twoLines();
        d.answer(ui::mb::Yes);
        open();
        header();
        amounts("10", "0", "5,5");
        f->setAccumulatedIcms("12");
        d.click(f->CmdFecharNota);
    }
    // Opens the closing area and confirms base and value with Enter.
    void closing()
    {
        d.click(f->CmdFecharNota);
        d.press(ui::Key::Enter);
        d.press(ui::Key::Enter);
    }
    std::vector<std::string> listed() const
    {
        std::vector<std::string> out;
        for (int i = 0; i < f->LstProduto.listCount(); ++i)
            out.push_back(f->LstProduto.list(i));
        return out;
    }
    std::vector<std::string> credits() const
    {
        return rows("SELECT codigo, descfornecedor, nota, dataentrada, valornota, valoricmssub, totalcredito, despesas,"
                    " base FROM CreditoIcms");
    }

    purchasetest::WatchingDriver d;
    FrmEntradaProduto* f = nullptr;
};

TEST_F(InvoiceScreen, TheHeaderIsTypedBoxByBox)
{
    open();
    EXPECT_EQ(f->caption(), "Entrada de Produtos");
    EXPECT_EQ(d.focused(), &f->TxtFornecedor);
    for (ui::Button3D* b : {&f->CmdIncluir, &f->CmdAlterar, &f->CmdExcluir, &f->CmdFecharNota, &f->CmdLimpar})
        EXPECT_FALSE(b->enabled()) << b->name();
    EXPECT_FALSE(f->CmdExtornar.enabled());
    EXPECT_FALSE(f->TxtFrete.enabled());
    d.type("x 7\n");
    EXPECT_EQ(f->TxtFornecedor.text(), "00007");
    EXPECT_EQ(f->LblDescFornecedor.caption(), "Tintas Sul");
    EXPECT_TRUE(f->CmdLimpar.enabled());
    EXPECT_EQ(d.focused(), &f->TxtNotaFiscal);
    d.type(" nf200\n");
    EXPECT_EQ(f->TxtNotaFiscal.text(), "NF200");
    EXPECT_EQ(d.focused(), &f->TxtData);
    d.press(ui::Key::Enter);
    EXPECT_EQ(f->TxtData.text(), "02/03/2026");
    EXPECT_EQ(d.focused(), &f->TxtFrete);
    for (ui::Control* c : std::initializer_list<ui::Control*>{&f->TxtFornecedor, &f->CmdPesquisa, &f->TxtNotaFiscal,
                                                              &f->TxtData, &f->CmdCalendario1})
        EXPECT_FALSE(c->enabled()) << c->name();
    d.type("1234.5");
    EXPECT_EQ(f->TxtFrete.text(), "1234,5");
    d.type("\n\n");
    EXPECT_EQ(f->TxtFrete.text(), "1.234,50");
    EXPECT_EQ(f->TxtIcmdSub.text(), "0,00");
    d.type("a\n");
    EXPECT_EQ(f->TxtDespesas.text(), "0,00");
    d.type("0\n");
    EXPECT_EQ(d.lastMessage().text, "Atenção!!! Você deve preencher este campo para avançar p/ o próximo passo.");
    EXPECT_EQ(d.lastMessage().style, 16);
    EXPECT_EQ(f->TxtValorTotal.text(), "");
    EXPECT_EQ(d.focused(), &f->TxtValorTotal);
    EXPECT_FALSE(f->CmdIncluir.enabled());
    d.type("1500\n");
    EXPECT_EQ(f->TxtValorTotal.text(), "1.500,00");
    EXPECT_TRUE(f->CmdIncluir.enabled());
    EXPECT_EQ(d.focused(), &f->CmdIncluir);
    for (ui::TextBox* box : {&f->TxtFrete, &f->TxtIcmdSub, &f->TxtDespesas, &f->TxtValorTotal})
        EXPECT_FALSE(box->enabled()) << box->name();
    EXPECT_FALSE(f->CmdFecharNota.enabled());
}

// Freight, ICMS-ST and expenses pasted into: the shared money rule.
TEST_F(InvoiceScreen, PastedAmountsAreHeldToTheMoneyRule)
{
    open();
    header();
    const auto stored = [&] { return credits(); };
    testsupport::ExpectMoneyBoxRule(d, f->TxtFrete, f->TxtIcmdSub, [] {}, stored, core::ZeroOrMore);
    f->TxtFrete.setText("10,00");
    testsupport::ExpectMoneyBoxRule(d, f->TxtIcmdSub, f->TxtFrete, [] {}, stored, core::ZeroOrMore);
    f->TxtIcmdSub.setText("0,00");
    testsupport::ExpectMoneyBoxRule(d, f->TxtDespesas, f->TxtFrete, [] {}, stored, core::ZeroOrMore);
}

TEST_F(InvoiceScreen, EachBoxWaitsForTheOneBefore)
{
    open();
    d.click(f->TxtNotaFiscal);
    EXPECT_EQ(d.focused(), &f->TxtFornecedor);
    d.type("7\n");
    d.click(f->TxtData);
    EXPECT_EQ(d.focused(), &f->TxtNotaFiscal);
    // The calendar button with no number only moves there.
    d.click(f->CmdCalendario1);
    EXPECT_TRUE(d.modalLog().empty());
    EXPECT_EQ(d.focused(), &f->TxtNotaFiscal);
}

TEST_F(InvoiceScreen, AnUnregisteredSupplierMayBeRegistered)
{
    struct Case {
        int answer;
        std::string registered;   // what the register hands back
        std::string code, name;
    };
    for (const Case& c : {Case{ui::mb::Yes, "00009", "00009", "Casa Norte"}, Case{ui::mb::Yes, "", "", ""},
                          Case{ui::mb::No, "", "", ""}}) {
        SCOPED_TRACE(c.answer);
        int opened = 0;
        core::WindowOverride standIn("FrmFornecedor", [&] {
            ++opened;
            core::SelectedSupplierCode = c.registered;
        });
        d.answer(c.answer);
        open();
        d.type("55\n");
        EXPECT_EQ(d.lastMessage().text, "Atenção!!! Este fornecedor não está cadastro. Deseja cadastrar?");
        EXPECT_EQ(d.lastMessage().style, 36);
        EXPECT_EQ(opened, c.answer == ui::mb::Yes ? 1 : 0);
        EXPECT_EQ(f->TxtFornecedor.text(), c.code);
        EXPECT_EQ(f->LblDescFornecedor.caption(), c.name);
        EXPECT_EQ(d.focused(), c.code.empty() ? static_cast<ui::Control*>(&f->TxtFornecedor) : &f->TxtNotaFiscal);
        d.press(ui::Key::Escape);
        ASSERT_FALSE(ui::Instance<FrmEntradaProduto>::loaded());
    }
}

TEST_F(InvoiceScreen, DatesAreCompletedOrRefused)
{
    struct Case {
        std::string typed, shown;
        bool refused;
    };
    for (const Case& c : {Case{"05/03/24", "05/03/2024", false}, {"05/03/2024", "05/03/2024", false},
                          {"31/02/2024", "31/02/2024", true}}) {
        SCOPED_TRACE(c.typed);
        open();
        header("7", "NF9");
        ASSERT_EQ(d.focused(), &f->TxtFrete);   // today's date was accepted; start again with a typed one
        d.press(ui::Key::Escape);
        open();
        d.type("7\nNF9\n" + c.typed + "\n");
        EXPECT_EQ(f->TxtData.text(), c.shown);
        if (c.refused) {
            EXPECT_EQ(d.lastMessage().text, "Data inválida. Digite a data no formato <Exemplo> <'01-01-2000'>");
            EXPECT_EQ(d.focused(), &f->TxtData);
            // Kept to be mended: erased by the clerk, the window closes.
            d.press(ui::Key::End);
            for (int i = 0; i < 10; ++i)
                d.press(ui::Key::Back);
        } else {
            EXPECT_EQ(d.focused(), &f->TxtFrete);
        }
        d.press(ui::Key::Escape);
    }
}

TEST_F(InvoiceScreen, AnInvoiceLeftOpenIsOfferedAgainAndAClosedOneIsRefused)
{
    struct Case {
        const char* title;
        bool lines, credit;
        int answer;   // 0: no question expected
        std::string message;
        bool accepted;   // the amounts are open for typing
    };
    const std::string started = "Atenção!!! Esta nota foi iniciada e não foi fechada. Deseja continuar a digitação?";
    const std::string closed = "Esta nota já consta como digitada. Verifique!!!";
    for (const Case& c : {Case{"new", false, false, 0, "", true}, {"left open, taken up", true, false, ui::mb::Yes, started, true},
                          {"left open, refused", true, false, ui::mb::No, started, false},
                          {"closed", true, true, 0, closed, false}, {"closed without lines", false, true, 0, closed, false}}) {
        SCOPED_TRACE(c.title);
        shop.exec("DELETE FROM Estoque");
        shop.exec("DELETE FROM CreditoIcms");
        if (c.lines)
            add({.code = "00000012", .name = "Tinta Acrílica", .date = rt::Date(2026, 2, 20)});
        if (c.credit)
            shop.exec("INSERT INTO CreditoIcms (codigo, nota) VALUES ('00007', 'NF100')");
        d.clearMessages();
        if (c.answer)
            d.answer(c.answer);
        open();
        header();
        EXPECT_EQ(d.messages().empty() ? std::string() : d.lastMessage().text, c.message);
        EXPECT_EQ(f->TxtFrete.enabled(), c.accepted);
        if (c.accepted) {
            EXPECT_EQ(d.focused(), &f->TxtFrete);
            EXPECT_FALSE(f->TxtFornecedor.enabled());
        } else {
            EXPECT_EQ(f->TxtFornecedor.text(), "");
            EXPECT_EQ(d.focused(), &f->TxtFornecedor);
        }
        if (c.answer == ui::mb::Yes) {
            // The lines' own date, their list and sums; the amounts are typed
            // again before the lines may be touched.
            EXPECT_EQ(f->TxtData.text(), "20/02/2026");
            EXPECT_EQ(listed(), std::vector<std::string>{"Tinta Acrílica"});
            EXPECT_EQ(f->LblValorNota.caption(), "100,00");
            EXPECT_FALSE(f->CmdFecharNota.enabled());
            amounts();
            for (ui::Button3D* b : {&f->CmdIncluir, &f->CmdAlterar, &f->CmdExcluir, &f->CmdFecharNota})
                EXPECT_TRUE(b->enabled()) << b->name();
            EXPECT_FALSE(f->TxtValor.visible());   // the closing area is hidden
        }
        ui::Instance<FrmEntradaProduto>::get().close(ui::UnloadMode::AppEnding);
    }
}

TEST_F(InvoiceScreen, AnotherSuppliersInvoiceOfTheSameNumberIsANewInvoice)
{
    add({.supplier = "00009", .code = "00000012", .name = "Tinta Acrílica"});
    shop.exec("INSERT INTO CreditoIcms (codigo, nota) VALUES ('00009', 'NF100')");
    open();
    header("7");
    EXPECT_TRUE(d.messages().empty());
    EXPECT_EQ(d.focused(), &f->TxtFrete);
}

TEST_F(InvoiceScreen, TheLinesOfTheInvoiceAreListedAndSummed)
{
    twoLines();
    // The same trade name, number and date under another supplier code, and
    // supplier 7's invoice of another number: neither belongs here.
    add({.supplier = "00008", .code = "00000014", .name = "Rolo De Lã", .total = "999,00"});
    add({.code = "00000014", .name = "Rolo De Lã", .number = "NF101", .total = "888,00"});
    d.answer(ui::mb::Yes);
    open();
    header();
    amounts();
    EXPECT_EQ(listed(), (std::vector<std::string>{"Pincel Largo", "Tinta Acrílica"}));
    EXPECT_EQ(f->LblValorNota.caption(), "334,50");
    EXPECT_EQ(f->LblValorIcms.caption(), "40,14");   // 12 % of 334,50
    EXPECT_EQ(f->LblValorIpi.caption(), "5,00");     // 5 % of 100,00
    d.chooseItem(f->LstProduto, 1);
    EXPECT_EQ(f->LblEmbalagem.caption(), "Galão");
    EXPECT_EQ(f->LblUnidade.caption(), "2");
    EXPECT_EQ(f->LblQuantidade.caption(), "12");
    EXPECT_EQ(f->LblValorUnitario.caption(), "50,00");
    EXPECT_EQ(f->LblValorTotal.caption(), "100,00");
}

TEST_F(InvoiceScreen, ZeroRatesStillMakeAnOpenInvoiceThatCannotBeLeft)
{
    add({.code = "00000012", .name = "Tinta Acrílica", .icms = "0", .ipi = ""});
    d.answer(ui::mb::Yes);
    open();
    header();
    amounts();
    EXPECT_EQ(f->LblValorIcms.caption(), "0,00");
    EXPECT_EQ(f->LblValorIpi.caption(), "0,00");
    const std::string mustFinish = "Atenção!!! Você deve excluir o produto que você deu entrada ou fechar a nota.";
    // Esc, the close box, Fechar by the mouse and Limpar are all refused.
    for (const std::function<void()>& attempt : std::vector<std::function<void()>>{
             [&] { d.press(ui::Key::Escape, ui::Mod::Shift); }, [&] { d.closeBox(*f); },
             [&] { d.click(f->CmdFechar); }, [&] { d.click(f->CmdLimpar); }}) {
        d.clearMessages();
        attempt();
        ASSERT_TRUE(ui::Instance<FrmEntradaProduto>::loaded());
        EXPECT_EQ(d.lastMessage().text, mustFinish);
        EXPECT_EQ(d.focused(), &f->CmdFecharNota);
    }
    EXPECT_EQ(f->TxtFornecedor.text(), "00007");
    // The last line removed, the screen may be left.
    d.onModal<products::FrmExcluiProduto>([&](products::FrmExcluiProduto& w) {
        d.type("12\n");
        d.answer(ui::mb::Yes);
        d.click(w.CmdExcluir);
        d.press(ui::Key::Escape);
    });
    d.click(f->CmdExcluir);
    EXPECT_TRUE(listed().empty());
    EXPECT_EQ(f->LblValorIcms.caption(), "");
    EXPECT_FALSE(f->CmdFecharNota.enabled());
    EXPECT_FALSE(f->CmdAlterar.enabled());
    EXPECT_TRUE(f->CmdIncluir.enabled());
    d.press(ui::Key::Escape);
    EXPECT_FALSE(ui::Instance<FrmEntradaProduto>::loaded());
}

TEST_F(InvoiceScreen, TheListIsReadAgainAfterALineWindow)
{
    open();
    header();
    amounts();
    // A line stored meanwhile, as the new-line window would store it.
    core::WindowOverride standIn("FrmCalculoProduto", [&] { twoLines(); });
    d.click(f->CmdIncluir);
    EXPECT_EQ(listed().size(), 2u);
    EXPECT_TRUE(f->CmdFecharNota.enabled());
    EXPECT_EQ(d.focused(), &f->CmdIncluir);
}

// --- Closing -------------------------------------------------------------------------

TEST_F(InvoiceScreen, AMatchingTotalPostsTheUnitsAndTheCreditOnce)
{
    openClosingAtTwelvePercent();
    EXPECT_TRUE(f->TxtValor.visible());
    EXPECT_EQ(f->TxtBaseCalculo.text(), "334,50");
    EXPECT_EQ(f->TxtValorIcms.text(), "40,14");
    EXPECT_EQ(d.focused(), &f->TxtBaseCalculo);
    d.type("1000\n");
    EXPECT_EQ(f->TxtBaseCalculo.text(), "1.000,00");
    EXPECT_EQ(f->TxtValorIcms.text(), "120,00");   // 12 % of 1.000,00
    d.type("\n");
    EXPECT_EQ(d.focused(), &f->TxtValor);
    // 334,50 + 10,00 + 0,00 + 5,50 = 350,00; a mismatch, then an empty box, write nothing.
    for (const char* wrong : {"350,01\n", "\n"}) {
        d.type(wrong);
        EXPECT_EQ(d.lastMessage().text, "Atenção!!! O valor informado não confere com o valor digitado. Verifique!!!");
        EXPECT_EQ(f->TxtValor.text(), "");
        EXPECT_EQ(stock("00000012"), "10");
        EXPECT_TRUE(credits().empty());
    }
    d.type("350\n");
    EXPECT_EQ(d.messages().back().text, "Atenção!!! Finalizando lançamentos desta nota.");
    EXPECT_EQ(stock("00000012"), "12");   // + 2 units, not 24 pieces
    EXPECT_EQ(stock("00000013"), "3");
    EXPECT_EQ(rows("SELECT QuantidadeUnidade FROM EstoqueAtual ORDER BY Codigo"),
              (std::vector<std::string>{"12", "1"}));
    EXPECT_EQ(credits(),
              std::vector<std::string>{"00007|Tintas Sul|NF100|02/03/2026|334,5||120|5,5|1000"});
    // Reset for the next invoice, which may not be this one again.
    EXPECT_EQ(f->TxtFornecedor.text(), "");
    EXPECT_EQ(f->TxtData.text(), "__/__/____");
    EXPECT_TRUE(listed().empty());
    EXPECT_EQ(f->LblIcmsAcumulado.caption(), "");
    EXPECT_FALSE(f->TxtValor.visible());
    EXPECT_EQ(d.focused(), &f->TxtFornecedor);
    header();
    EXPECT_EQ(d.lastMessage().text, "Esta nota já consta como digitada. Verifique!!!");
    d.press(ui::Key::Escape);
    EXPECT_FALSE(ui::Instance<FrmEntradaProduto>::loaded());
}

// The closing's base, ICMS and total keep to the money rule, left with the
// mouse or confirmed with Enter: a pasted negative never becomes the credit,
// and a base or ICMS too wide for money is said at once rather than turned
// into an ICMS of 0,00 or thrown after the closing message.
TEST_F(InvoiceScreen, TheClosingAmountsAreHeldToTheMoneyRule)
{
    openClosingAtTwelvePercent();
    const auto stored = [&] {
        std::vector<std::string> all = credits();
        all.push_back(stock("00000012"));
        return all;
    };
    testsupport::ExpectMoneyBoxRule(d, f->TxtBaseCalculo, f->TxtValorIcms, [] {}, stored, core::ZeroOrMore);
    testsupport::ExpectMoneyBoxRule(d, f->TxtValorIcms, f->TxtBaseCalculo, [] {}, stored, core::ZeroOrMore);
    testsupport::ExpectMoneyBoxRule(d, f->TxtValor, f->TxtBaseCalculo, [] {}, stored, core::ZeroOrMore);
    const auto enter = [&](const testsupport::MoneyBoxCase&) { d.press(ui::Key::Enter); };
    for (ui::TextBox* box : {&f->TxtBaseCalculo, &f->TxtValorIcms, &f->TxtValor})
        testsupport::ExpectBoxCases(
            d, *box, testsupport::Refusals(testsupport::MoneyBoxCases(box->maxLength(), core::ZeroOrMore)), enter,
            [] {}, stored);
    // The closing then goes on with what the clerk types.
    d.click(f->TxtBaseCalculo);
    d.type("1000\n\n350\n");
    EXPECT_EQ(credits(), std::vector<std::string>{"00007|Tintas Sul|NF100|02/03/2026|334,5||120|5,5|1000"});
    EXPECT_EQ(stock("00000012"), "12");
}

TEST_F(InvoiceScreen, AContinuedInvoiceClosesWithTheRateOfItsLineStoredLast)
{
    twoLines();
    add({.code = "00000014", .name = "Rolo De Lã", .units = "1", .total = "65,50", .icms = "7,00"});
    d.answer(ui::mb::Yes);
    open();
    header();
    amounts("10", "0", "0", "400");
    EXPECT_EQ(f->LblIcmsAcumulado.caption(), "7,00");
    closing();
    EXPECT_EQ(f->TxtValorIcms.text(), "28,00");   // 7 % of 400,00
    d.type("410\n");
    EXPECT_EQ(rows("SELECT valornota, totalcredito FROM CreditoIcms"), std::vector<std::string>{"400|28"});
}

TEST_F(InvoiceScreen, TheClosingTotalIsComparedToTheCent)
{
    struct Case {
        std::string freight, total;
        bool typed;   // key by key (a typed "." is a comma), or the box's text as it stands
        bool matches;
    };
    // Products 334,50; the stored lines carry 12 %, so the value is 40,14,
    // which the total does not include.
    for (const Case& c : {Case{"900", "1.234,5", false, true}, {"900", "1234.50", true, true},
                          {"900", "1234,49", true, false}, {"", "334,50", true, true}}) {
        SCOPED_TRACE(c.freight + " " + c.total);
        shop.exec("DELETE FROM CreditoIcms");
        shop.exec("DELETE FROM Estoque");
        twoLines();
        d.answer(ui::mb::Yes);
        open();
        header();
        // An emptied freight box reaches the check empty and counts as nothing.
        amounts(c.freight.empty() ? "0" : c.freight);
        if (c.freight.empty())
            f->TxtFrete.setText("");
        closing();
        EXPECT_EQ(f->TxtValorIcms.text(), "40,14");
        if (c.typed)
            d.type(c.total);
        else
            f->TxtValor.setText(c.total);
        d.press(ui::Key::Enter);
        EXPECT_EQ(credits().size(), c.matches ? 1u : 0u);
        ui::Instance<FrmEntradaProduto>::get().close(ui::UnloadMode::AppEnding);
    }
}

TEST_F(InvoiceScreen, ARenamedProductIsPostedAndOneWithoutStockIsNamed)
{
    twoLines();
    add({.code = "00000014", .name = "Rolo De Lã", .units = "4", .total = "0,00"});
    shop.exec("UPDATE EstoqueAtual SET Produto = 'Tinta Acrílica Fosca' WHERE Codigo = '00000012'");
    d.answer(ui::mb::Yes);
    open();
    header();
    amounts();
    closing();
    d.type("344,50\n");
    EXPECT_EQ(stock("00000012"), "12");
    EXPECT_EQ(d.lastMessage().text,
              "Atenção!!! Os produtos abaixo não têm entrada no estoque e sua quantidade não foi atualizada:\r\n"
              "Rolo De Lã");
    EXPECT_EQ(credits().size(), 1u);
}

TEST_F(InvoiceScreen, AClosingThatCannotWriteLeavesEverythingAsBefore)
{
    twoLines();
    d.answer(ui::mb::Yes);
    open();
    header();
    amounts();
    closing();
    d.answer(ui::mb::No);
    // The screen's question beeps, as its every message does.
    int beeps = d.beeps();
    d.onMessage = [&](const ui::MessageRequest&) {
        EXPECT_EQ(d.beeps(), beeps + 1);
        beeps = d.beeps();
    };
    {
        testsupport::OtherWorkstation other(shop.path());
        d.type("344,50\n");
    }
    EXPECT_EQ(d.lastMessage().style, 20);
    EXPECT_NE(d.lastMessage().text.find("Deseja tentar a gravação novamento?"), std::string::npos);
    EXPECT_EQ(stock("00000012"), "10");
    EXPECT_EQ(stock("00000013"), "0");
    EXPECT_TRUE(credits().empty());
    // The invoice stays open with its closing area.
    EXPECT_TRUE(f->TxtValor.visible());
    EXPECT_EQ(f->TxtFornecedor.text(), "00007");
}

TEST_F(InvoiceScreen, AFailureMidwayIsRolledBackBeforeTheQuestionAndYesPostsOnce)
{
    twoLines();
    shop.exec("CREATE TRIGGER refuse BEFORE INSERT ON CreditoIcms BEGIN SELECT RAISE(ABORT, 'disco cheio'); END");
    d.answer(ui::mb::Yes);
    open();
    header();
    amounts();
    closing();
    bool otherCouldWrite = false;
    d.onMessage = [&](const ui::MessageRequest& r) {
        if (r.style != 20)
            return;
        // The stock rows written before the failure are gone again and the
        // file is free for another workstation; then the cause is removed.
        EXPECT_EQ(stock("00000012"), "10");
        {
            testsupport::OtherWorkstation other(shop.path());
            otherCouldWrite = true;
        }
        shop.exec("DROP TRIGGER refuse");
    };
    d.answer(ui::mb::Yes);
    d.type("344,50");
    d.press(ui::Key::Enter);
    EXPECT_TRUE(otherCouldWrite);
    EXPECT_EQ(stock("00000012"), "12");
    EXPECT_EQ(stock("00000013"), "3");
    EXPECT_EQ(credits().size(), 1u);
}

TEST_F(InvoiceScreen, AnInvoiceClosedMeanwhileElsewhereIsNotPostedTwice)
{
    twoLines();
    d.answer(ui::mb::Yes);
    open();
    header();
    amounts();
    closing();
    // The other workstation, which took up the same invoice, closed it first.
    shop.exec("UPDATE EstoqueAtual SET Atual = Atual + 2 WHERE Codigo = '00000012'");
    shop.exec("INSERT INTO CreditoIcms (codigo, nota) VALUES ('00007', 'NF100')");
    d.type("344,50\n");
    EXPECT_EQ(d.lastMessage().text, "Esta nota já consta como digitada. Verifique!!!");
    EXPECT_EQ(stock("00000012"), "12");
    EXPECT_EQ(credits().size(), 1u);
    EXPECT_EQ(f->TxtFornecedor.text(), "");
}

}  // namespace
