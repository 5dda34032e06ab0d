// The quote screen: its number, the header (date, customer, seller), the
// commands and keys around the entry row, closing it, and a stored quote's
// lines rebuilt on screen.
#include "QuoteScreenFixture.h"

#include "core/CodeSeries.h"
#include "core/Globals.h"
#include "platform/ui/Instance.h"
#include "sales/SaleLine.h"

namespace salestest {
namespace {

using Lines = std::vector<std::string>;
using sales::FrmOrcamento;

// Deriving an empty class gives these tests their own suite name, while the shop database, the
// driver d and helpers such as open() and lines() come from QuoteScreen. GoogleTest builds a new
// fixture object for each test, so members changed in one test do not reach the next.
class Quote : public QuoteScreen {};

TEST_F(Quote, TheNumberNeverGivesADeletedQuotesNumberBack)
{
    // The highest stored quote is 7, but codes up to 9 are marked as issued, as if 8 and 9 had
    // been deleted. The table alone would give 000008; the mark makes it 9 + 1, shown as 000010.
    shop.exec("INSERT INTO Orcamento (Codigo) VALUES ('000007')");
    core::MarkCodeIssued(core::AppDatabase, "Orcamento", 9);
    auto& f = open();
    EXPECT_EQ(f.caption(), "Elaboração de Orçamentos");
    EXPECT_EQ(f.LblCodigo.caption(), "000010");
    EXPECT_EQ(f.TxtData.text(), "02/03/2026");
    EXPECT_FALSE(f.entryRowVisible());
}

TEST_F(Quote, TheDateIsCompletedOrRefused)
{
    struct Case {
        const char* typed;   // digits into the emptied mask; "" leaves it empty
        bool enter;          // Enter, else leaving by Tab
        const char* shown;
        const char* message;
    };
    // A two-digit year is completed, so 050324 becomes 05/03/2024, and an empty box takes the
    // day's date. The 31st of February and the five-digit 05032 are refused, the latter still
    // showing the mask's unfilled places.
    const Case cases[] = {
        {"", true, "02/03/2026", nullptr},
        {"", false, "02/03/2026", nullptr},
        {"050324", false, "05/03/2024", nullptr},
        {"05032031", false, "05/03/2031", nullptr},
        // Refused in words, what was typed kept to be mended.
        {"31022024", false, "31/02/2024", "Data inválida. Digite a data no formato <Exemplo> <'01-01-2000'>"},
        {"05032", false, "05/03/2___", "Data inválida. Digite a data no formato <Exemplo> <'01-01-2000'>"},
    };
    auto& f = open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // One screen serves all the cases, so the messages and the box are emptied each time;
        // otherwise a refusal from one case would be counted in the next.
        d.clearMessages();
        d.click(f.TxtData);
        f.TxtData.setText("");
        d.type(f.TxtData, c.typed);
        // The beep count keeps running from case to case, so it is read just before the key and
        // compared as a difference.
        const int beeps = d.beeps();
        d.press(c.enter ? ui::Key::Enter : ui::Key::Tab);
        if (c.message) {
            EXPECT_EQ(texts(), Lines{c.message});
            EXPECT_EQ(d.lastMessage().style, 16);
            EXPECT_EQ(d.beeps(), beeps + 1);
            EXPECT_EQ(d.focused(), &f.TxtData);
        } else {
            EXPECT_TRUE(texts().empty());
            // Enter skips the calendar button and goes to the customer, while Tab stops at the
            // button. The cast gives both arms of the conditional one pointer type, without which
            // it would not compile.
            EXPECT_EQ(d.focused(), c.enter ? static_cast<ui::Control*>(&f.TxtCliente) : &f.CmdData);
        }
        EXPECT_EQ(f.TxtData.text(), c.shown);
    }
}

TEST_F(Quote, F2InTheDateBoxTakesTheDatePickedInTheCalendarOnce)
{
    // The handler stands in for the calendar window and leaves its answer in the global. The
    // screen must empty that global once it has read it, or a later F2 could pick up the old date.
    act["FrmCalen"] = [] { core::SelectedCalendarDate = "15/04/2026"; };
    auto& f = open();
    d.press(ui::Key::F2);
    EXPECT_EQ(f.TxtData.text(), "15/04/2026");
    EXPECT_TRUE(core::SelectedCalendarDate.empty());
    EXPECT_EQ(opened, Lines{"FrmCalen"});
    EXPECT_EQ(d.focused(), &f.TxtData);
}

TEST_F(Quote, CustomerAndSellerByCodeLeadToTheEntryCommands)
{
    addCustomer("000012", "JOAO DA SILVA");
    addSeller("007", "Marta Souza");
    auto& f = open();
    // The first Enter accepts the date already shown and moves to the customer box; 12 is then
    // padded to six digits, and the seller's 7 to three.
    d.type("\n12\n");
    EXPECT_EQ(f.TxtCliente.text(), "000012");
    EXPECT_EQ(f.TxtDescCliente.text(), "Joao Da Silva");
    EXPECT_EQ(d.focused(), &f.TxtVendedor);
    d.type("7\n");
    EXPECT_EQ(f.TxtVendedor.text(), "007");
    EXPECT_EQ(f.TxtDescVendedor.text(), "Marta Souza");
    EXPECT_EQ(d.focused(), &f.CmdIncluirProduto);
    EXPECT_TRUE(texts().empty());

    // The box still holds 007, so it is emptied before an unknown code is typed. The refusal
    // leaves it empty again rather than keeping the 8.
    f.TxtVendedor.setText("");
    d.click(f.TxtVendedor);
    d.type("8\n");
    EXPECT_EQ(texts(), Lines{"Atenção!!! Este vendedor não está cadastrado."});
    EXPECT_EQ(f.TxtVendedor.text(), "");
}

TEST_F(Quote, AnUnregisteredCustomerMayBeRegisteredFromTheCodeOrTheName)
{
    act["FrmCliente"] = [this] {
        addCustomer("000044", "MARIA NOVA");
        core::SelectedCustomerCode = "44";
    };
    auto& f = open();
    d.type("\n");
    // The answer is queued before the typing because the question comes up inside the type call,
    // on the last Enter.
    d.answer(ui::mb::Yes);
    d.type("12\n");
    EXPECT_EQ(d.lastMessage().text, "Atenção!!! Este cliente não está cadastrado. Deseja cadastrar?");
    EXPECT_EQ(d.lastMessage().style, 36);
    EXPECT_EQ(f.TxtCliente.text(), "000044");
    EXPECT_EQ(f.TxtDescCliente.text(), "Maria Nova");
    EXPECT_EQ(d.focused(), &f.TxtCliente);
    EXPECT_TRUE(core::SelectedCustomerCode.empty());

    f.TxtCliente.setText("");
    // With the table emptied, the name search finds nobody and the handler can add 000044 again.
    // Coming from the name, focus moves on to the seller; coming from the code, it stayed on the
    // customer.
    shop.exec("DELETE FROM Clientes");
    d.type(f.TxtCliente, "\n");
    d.answer(ui::mb::Yes);
    d.type("Pedro\n");
    EXPECT_EQ(d.lastMessage().text, "Atenção!!! Não existe cliente cadastrado com este nome. Deseja cadastrar?");
    EXPECT_EQ(f.TxtCliente.text(), "000044");
    EXPECT_EQ(d.focused(), &f.TxtVendedor);
    EXPECT_EQ(opened, (Lines{"FrmCliente", "FrmCliente"}));
}

TEST_F(Quote, AnIncompleteRecordIsAskedAboutInTheQuotesStyleUntilCompleted)
{
    addCustomer("000012", "JOAO DA SILVA", ".");
    int registerShown = 0;
    act["FrmCliente"] = [this, &registerShown] {
        // The first visit to the register changes nothing, so the question must come back; the
        // second fills in the city and ends the loop. That makes two visits and two messages for
        // the two queued answers.
        if (++registerShown == 2)
            shop.exec("UPDATE Clientes SET Cidade = 'Curitiba'");
    };
    auto& f = open();
    d.answer({ui::mb::Yes, ui::mb::Yes});
    d.type("\n12\n");
    EXPECT_EQ(registerShown, 2);
    ASSERT_EQ(d.messages().size(), 2u);
    for (const auto& m : d.messages()) {
        EXPECT_EQ(m.style, 20);
        EXPECT_NE(m.text.find("O cadastro deste cliente está incompleto."), std::string::npos);
    }
    EXPECT_EQ(f.TxtCliente.text(), "000012");

    // No leaves the customer out.
    shop.exec("UPDATE Clientes SET Cidade = '.'");
    // Emptying the box and typing the code again forces a new lookup, which meets the city put
    // back to a dot.
    f.TxtCliente.setText("");
    d.click(f.TxtCliente);
    d.answer(ui::mb::No);
    d.type("12\n");
    EXPECT_EQ(f.TxtCliente.text(), "");
    EXPECT_EQ(d.focused(), &f.TxtCliente);
}

TEST_F(Quote, TheHeaderIsFilledInOrder)
{
    addCustomer("000012", "JOAO DA SILVA");
    auto& f = open();
    d.click(f.TxtVendedor);
    EXPECT_EQ(d.focused(), &f.TxtCliente);
    d.click(f.CmdIncluirProduto);   // no item before the seller, no seller before the customer
    EXPECT_EQ(d.focused(), &f.TxtCliente);
    EXPECT_FALSE(f.entryRowVisible());
    // Date and customer are now both missing, and the date wins because it comes first in the
    // header.
    f.TxtData.setText("");
    d.click(f.TxtDescCliente);
    EXPECT_EQ(d.focused(), &f.TxtData);
}

// --- Entry row and commands ---------------------------------------------------

TEST_F(Quote, TheModeStaysWhileAnItemIsHalfEnteredAndEscHidesTheRowFirst)
{
    addProduct("00000001", "Caneta", "10", "50,00");
    auto& f = openWithHeader();
    // The product's price is taken from this picker, so the handler has to supply one before the
    // line can be completed.
    act["FrmMostraPreco"] = [] { core::PricePickerResult = "50,00"; };
    d.press(ui::Key::Enter);   // the focused product command
    EXPECT_TRUE(f.entryRowVisible());
    EXPECT_EQ(f.entryMode(), FrmOrcamento::Product);
    EXPECT_EQ(d.focused(), &f.TxtProduto);
    // Opening the entry row pushes the list down by 390; hiding it must bring the top back to
    // 2580.
    EXPECT_EQ(f.LstProduto.top(), 2580 + 390);
    // A single typed digit is enough to make the item half entered, so the click on the service
    // command must not change the mode.
    d.type("1");
    d.click(f.CmdIncluirServico);
    EXPECT_EQ(f.entryMode(), FrmOrcamento::Product);
    // The first Enter confirms the code 1, then 2 is the quantity and the other Enters pass the
    // remaining boxes. The question comes only with the Enter pressed after the answer is queued.
    d.type(f.TxtProduto, "\n2\n\n\n");
    d.answer(ui::mb::Yes);
    d.press(ui::Key::Enter);
    EXPECT_EQ(d.lastMessage().text, "Deseja incluir este produto?");
    ASSERT_EQ(lines(f).size(), 1u);

    d.press(ui::Key::Escape);
    EXPECT_FALSE(f.entryRowVisible());
    EXPECT_EQ(f.LstProduto.top(), 2580);
    EXPECT_EQ(lines(f).size(), 1u);
    EXPECT_EQ(d.focused(), &f.CmdIncluirProduto);

    d.answer(ui::mb::No);
    d.press(ui::Key::Escape);
    EXPECT_EQ(d.lastMessage().text, "Atenção!!! Deseja cancelar o orçamento iniciado?");
    EXPECT_EQ(d.lastMessage().style, 292);
    EXPECT_TRUE(f.loaded());
    d.answer(ui::mb::Yes);
    d.press(ui::Key::Escape);
    // The form is looked up by type here because f refers to a window that has just closed and
    // must not be used any more.
    EXPECT_FALSE(ui::Instance<FrmOrcamento>::ifLoaded());
}

TEST_F(Quote, ClearingGoesBackOneLevelAtATime)
{
    addProduct("00000001", "Caneta", "10", "50,00");
    auto& f = openWithHeader();
    // A number set by hand lets the later check tell a number that was kept from one worked out
    // afresh.
    f.LblCodigo.setCaption("000005");
    mode(f, FrmOrcamento::Product);
    // One finished line plus a code typed for the next gives the Clear button three levels to
    // undo: the code, the row, then the whole quote.
    enterLine("1", "50,00", "2");
    d.type("1");
    ASSERT_EQ(f.TxtProduto.text(), "1");

    d.click(f.CmdLimpar);   // the code
    EXPECT_EQ(f.TxtProduto.text(), "");
    EXPECT_TRUE(f.entryRowVisible());
    d.click(f.CmdLimpar);   // the row
    EXPECT_FALSE(f.entryRowVisible());
    EXPECT_EQ(d.focused(), &f.CmdIncluirProduto);
    d.answer(ui::mb::No);
    d.click(f.CmdLimpar);   // the quote, asked
    EXPECT_EQ(d.lastMessage().text, "Atenção!!! Deseja cancelar o orçamento iniciado?");
    EXPECT_EQ(lines(f).size(), 1u);
    EXPECT_EQ(d.focused(), &f.CmdIncluirProduto);
    d.answer(ui::mb::Yes);
    d.click(f.CmdLimpar);
    EXPECT_EQ(lines(f).size(), 0u);
    EXPECT_EQ(f.TxtCliente.text(), "");
    EXPECT_EQ(f.TxtVendedor.text(), "");
    EXPECT_EQ(f.LblCodigo.caption(), "000005");   // the number shown stays
    EXPECT_EQ(f.PrecoSelecionado, 0);
    EXPECT_EQ(d.focused(), &f.TxtCliente);
    d.clearMessages();
    d.click(f.CmdLimpar);   // nothing left: no question
    EXPECT_TRUE(texts().empty());
}

TEST_F(Quote, TheCloseButtonClosesOnlyOnTheMouse)
{
    auto& f = open();
    // Calling press() sets the button off without the mouse, which must only show the hint and
    // leave the form open.
    f.CmdFechar.press();
    EXPECT_EQ(f.Mensagem.caption(), "Por favor clique com o mouse ou pressione <Esc>.");
    EXPECT_TRUE(f.loaded());
    d.click(f.CmdFechar);
    EXPECT_FALSE(ui::Instance<FrmOrcamento>::ifLoaded());
}

TEST_F(Quote, RemovingALineAsksInTheEntryWord)
{
    addService("001", "Montagem", "30,00");
    auto& f = openWithHeader();
    // An empty list is reported before a missing selection, so the two refusals need different
    // set-ups: first no line at all, then a line that is not selected.
    d.click(f.CmdExcluir);
    EXPECT_EQ(d.lastMessage().text, "Nenhum item foi incluído neste orçamento.");
    EXPECT_EQ(d.focused(), &f.CmdIncluirProduto);
    mode(f, FrmOrcamento::Service);
    enterLine("1", "", "1");
    d.click(f.CmdExcluir);
    EXPECT_EQ(d.lastMessage().text, "Para excluir, você deve primeiramente selecionar um item na listagem acima.");
    d.chooseItem(f.LstProduto, 0);
    d.answer(ui::mb::No);
    d.click(f.CmdExcluir);
    EXPECT_EQ(d.lastMessage().text, "Deseja excluir o serviço selecionado?");
    EXPECT_EQ(lines(f).size(), 1u);
    EXPECT_EQ(d.focused(), &f.TxtProduto);
}

TEST_F(Quote, InstalmentsOutsideOneToTwelveReadZeroAndAreIgnored)
{
    auto& f = open();
    // Instalment 3 is the control: it must keep its values while the writes to 13 and 0, just
    // outside the range, are dropped without an error.
    f.setValor(3, *rt::Currency::parse("10,00"));
    f.setVencimento(3, rt::Date(2026, 4, 1));
    f.setValor(13, *rt::Currency::parse("5,00"));
    f.setVencimento(0, rt::Date(2026, 4, 1));
    EXPECT_EQ(f.Valor(3), *rt::Currency::parse("10,00"));
    EXPECT_EQ(f.Vencimento(3), rt::Date(2026, 4, 1));
    for (std::int16_t n : {0, 13}) {
        EXPECT_EQ(f.Valor(n), rt::Currency{});
        // An ignored date reads as 30/12/1899, the day zero of OLE Automation dates, and not as
        // the date written above.
        EXPECT_EQ(f.Vencimento(n), rt::Date(1899, 12, 30));
    }
}

TEST_F(Quote, AStoredQuotesLinesAreRebuiltWithTheirKindsWithoutMarkingItChanged)
{
    addProduct("00000001", "Caneta", "10", "50,00");
    addService("003", "Montagem", "30,00");
    // The Real columns choose the kind: 1 means an amount, 0 a percentage. For the first row, 50 x
    // 3 = 150, plus 10, less 5% of 150 (7,50), gives 152,50; for the second, 30 x 2,5 less 1 gives
    // 74.
    shop.exec("INSERT INTO OrcamentoItens (Codigo, Item, ValorUnitario, Quantidade, Acrescimo, AcrescimoReal, "
              "Desconto, DescontoReal, ValorTotal) VALUES "
              "('000004', '00000001', 50, 3, 10, 1, 5, 0, 152.5),"
              "('000004', '003', 30, 2.5, 0, 0, 1, 1, 74),"
              "('000004', '00000099', 1, 1, 0, 1, 0, 1, 1),"
              "('000005', '003', 30, 1, 0, 0, 0, 0, 30)");
    auto& f = open();
    // The caption carries the code of the quote to load, so it is set before the call. The row of
    // 000005 must stay out, which leaves three lines.
    f.LblCodigo.setCaption("000004");
    f.OrcamSelecionado = true;
    f.LoadQuoteItems();
    const Lines shown = lines(f);
    ASSERT_EQ(shown.size(), 3u);
    const sales::SaleLine product(shown[0]);
    EXPECT_EQ(product.description(), "Caneta");
    EXPECT_EQ(product.quantity(), "3");
    EXPECT_EQ(product.surcharge() + product.surchargeKind(), "10,00$");
    EXPECT_EQ(product.discount() + product.discountKind(), "5,00%");
    EXPECT_EQ(product.total(), "152,50");
    const sales::SaleLine service(shown[1]);
    EXPECT_EQ(service.code(), "003");
    EXPECT_EQ(service.quantity(), "2,50");
    EXPECT_EQ(service.surchargeKind(), "%");
    EXPECT_EQ(service.discountKind(), "$");
    EXPECT_EQ(sales::SaleLine(shown[2]).description(), "");   // no longer registered
    // The total is 152,50 + 74 + 1 = 227,50. The unregistered item still adds its value and is
    // counted as a product, hence two products and one service.
    EXPECT_EQ(f.TxtTotal.text(), "227,50");
    EXPECT_EQ(f.LblItens.caption(), "2 produtos e 1 serviço incluídos.");
    // Rebuilding the list and its total must not count as an edit by the user.
    EXPECT_FALSE(f.OrcamAlterado);
}

} // namespace
} // namespace salestest
