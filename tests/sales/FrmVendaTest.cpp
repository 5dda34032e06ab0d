// The sale screen's state, item lines and totals, as a clerk meets them.
#include "SaleScreenFixture.h"

#include "core/DatabaseErrors.h"
#include "core/Globals.h"
#include "platform/ui/Instance.h"
#include "sales/FrmFechaVenda.h"
#include "sales/SaleLine.h"
#include "support/FirstReadFailure.h"
#include "support/InjectedFailure.h"

namespace salestest {
namespace {

using Lines = std::vector<std::string>;

// The tests work the sale screen as a clerk would: opening it, entering and editing lines, closing
// a sale, and reading the hints. Most data is put in the shop before open() or openWithHeader(),
// since the screen reads its next number and parameters as it opens. Windows the screen calls are
// handled through act, keyed by window name, and results such as a picked date come back through
// globals in core. The list holds each item as one text line, and the totals are checked against
// those lines.
TEST_F(SaleScreen, OpensOnAnEmptySaleWithTheNextNumberAndToday)
{
    auto& f = open();
    EXPECT_EQ(f.caption(), "Montagem de Vendas");
    EXPECT_EQ(f.LblCodigo.caption(), "000001");
    EXPECT_EQ(f.TxtData.text(), "02/03/2026");
    EXPECT_EQ(f.LblItens.caption(), "Nenhum item incluído.");
    // The surcharge and discount buttons stay off until a line is in the list; the test that
    // enters a line sees the surcharge button come on.
    EXPECT_FALSE(f.CmdAcrescimo.enabled());
    EXPECT_FALSE(f.CmdDesconto.enabled());
    EXPECT_EQ(f.TxtTotal.text(), "");
    EXPECT_EQ(d.focused(), &f.TxtCliente);
    EXPECT_TRUE(d.messages().empty());
}

TEST_F(SaleScreen, ProposesTheNumberAfterTheLastStoredSale)
{
    // The highest code stands in the middle on purpose of the check: counting on from the last row
    // inserted would give 000010 instead of 000042.
    shop.exec("INSERT INTO Venda (Codigo) VALUES ('000040'), ('000041'), ('000009')");
    auto& f = open();
    EXPECT_EQ(f.LblCodigo.caption(), "000042");
    EXPECT_EQ(f.gCodigo(), 42);
}

// The next number cannot be read (another workstation holds the file):
// said once, and no number shown rather than a made-up one; the closing
// stores the sale under the next free number without a word.
TEST_F(SaleScreen, ANextNumberNotReadIsSaidAndTheClosingTakesTheNextFree)
{
    shop.exec("INSERT INTO Venda (Codigo) VALUES ('000040')");
    shop.exec("INSERT INTO Pagamento (Codigo, Tipo, Parcela, Dias1, Dias2) VALUES ('01', 'À Vista', '1', '0', '')");
    addProduct("00000123", "CANETA AZUL", "10", "10,00");
    addCustomer("000012", "JOAO DA SILVA");
    addSeller("007", "Marta Souza");
    // A pointer, because the screen is opened inside the block below and used after it.
    sales::FrmVenda* f = nullptr;
    {
        // Reads of SerieCodigo fail as long as this object lives. The block ends before the sale
        // is entered, so the closing can read the series again.
        const testsupport::FailingReads held("SerieCodigo");
        f = &open();
    }
    EXPECT_EQ(f->LblCodigo.caption(), "");
    EXPECT_EQ(texts(), Lines{core::DatabaseErrorText(db::err::LockedByOtherUser)});

    d.type("12\n7\n");
    enterLine("123", "10,00", "1");
    // The real closing window is shown, modal, when the sale screen asks for it. The handler below
    // must be registered before the click on CmdFecharVenda, since it works the window while that
    // click is still being handled.
    act["FrmFechaVenda"] = [] { ui::form<sales::FrmFechaVenda>().show(ui::Modal); };
    d.onModal<sales::FrmFechaVenda>([this](sales::FrmFechaVenda& w) {
        d.type("1\n");
        d.click(w.CmdFinalizar);
    });
    // Drops what was said at the opening and while the line was entered, so that the loop below
    // looks at the closing's messages.
    d.clearMessages();
    d.click(f->CmdFecharVenda);
    // Stored sale 40 is the highest, so the closing takes 41 by itself and the screen then
    // proposes 42.
    EXPECT_EQ(shop.rows("SELECT Codigo FROM Venda ORDER BY Codigo"), (Lines{"000040", "000041"}));
    for (const std::string& said : texts())
        EXPECT_EQ(said.find("000041"), std::string::npos) << said;
    EXPECT_EQ(f->LblCodigo.caption(), "000042");
}

// The file held by another workstation as the sale screen opens (its first
// read, of the shop's parameters): said once in the database's words, never
// as an unexpected error, and the screen does not open; opened again once
// the file is free, it opens as always.
TEST_F(SaleScreen, AFailedReadAtTheOpeningIsSaidAndTheScreenStaysShut)
{
    d.start<FrmBase>();
    // The entry names the step, does it, and gives the check that must hold after the failed read:
    // no FrmVenda is left loaded.
    testsupport::ExpectFirstReadFailuresSaid(
        d, shop,
        {{"sale screen opened", [this] { d.start<sales::FrmVenda>(); },
          [] { return !ui::Instance<sales::FrmVenda>::loaded(); }, {}, "Parametros"}});
    // The same start now succeeds, and 000001 shows that the failed opening used up no number.
    auto& f = d.start<sales::FrmVenda>();
    EXPECT_EQ(f.LblCodigo.caption(), "000001");
    EXPECT_EQ(d.focused(), &f.TxtCliente);
}

TEST_F(SaleScreen, AClerkEntersALineAndTheTotalsFollow)
{
    addProduct("00000123", "CANETA AZUL", "10", "10,00", "20");
    auto& f = openWithHeader();
    EXPECT_EQ(f.TxtDescCliente.text(), "Joao Da Silva");
    EXPECT_EQ(f.TxtDescVendedor.text(), "Marta Souza");
    EXPECT_EQ(d.focused(), &f.TxtProduto);

    // Three at 10,00 make 30,00; the 10 % surcharge adds 3,00 and the discount of 5,00 in money
    // comes off, which leaves 28,00.
    enterLine("123", "10,00", "3", "10", true, "5");
    EXPECT_EQ(texts(), Lines{"Deseja incluir este produto?"});
    EXPECT_EQ(d.lastMessage().style, 36);
    ASSERT_EQ(lines(f).size(), 1u);
    // The spaces count as well: the line is text in fixed columns, and SaleLine reads its fields
    // back out of it.
    EXPECT_EQ(lines(f)[0], "00000123 Caneta Azul                                   10,00          3    10,00%  "
                           "   5,00$         28,00");
    EXPECT_EQ(f.TxtSubTotal.text(), "30,00");
    EXPECT_EQ(f.TxtAcrescimos.text(), "3,00");
    EXPECT_EQ(f.TxtDescontos.text(), "5,00");
    EXPECT_EQ(f.TxtTotal.text(), "28,00");
    EXPECT_EQ(f.LblItens.caption(), "1 produto incluído.");
    EXPECT_TRUE(f.CmdAcrescimo.enabled());
    // The row is empty again, ready for the next product.
    EXPECT_EQ(f.TxtProduto.text(), "");
    EXPECT_EQ(f.TxtValorTotal.text(), "");
    EXPECT_FALSE(f.LblEstoque.visible());
    EXPECT_EQ(d.focused(), &f.TxtProduto);
    EXPECT_EQ(opened, Lines{"FrmMostraPreco"});
}

TEST_F(SaleScreen, EnteringAProductAlreadyListedEditsItsLine)
{
    addProduct("00000123", "Caneta Azul", "10", "10,00");
    addProduct("00000124", "Lapis", "10", "2,00");
    auto& f = openWithHeader();
    enterLine("123", "10,00", "3");
    enterLine("124", "2,00", "1");
    EXPECT_EQ(f.LblItens.caption(), "2 produtos incluídos.");

    d.type("123\n");   // the line comes back into the row, price and all
    EXPECT_EQ(f.TxtValorUnitario.text(), "10,00");
    EXPECT_EQ(f.TxtQuantidade.text(), "3");
    EXPECT_EQ(d.focused(), &f.TxtValorUnitario);
    d.type("\n");
    // The box already holds "3" from the line being edited; selecting it makes the 5 replace it
    // rather than join it.
    f.TxtQuantidade.selectAll();
    // The three Enters carry the focus on from the quantity; the next one, pressed once the answer
    // is ready, raises the question.
    d.type("5\n\n\n");
    d.answer(ui::mb::Yes);
    d.press(ui::Key::Enter);
    EXPECT_EQ(d.lastMessage().text, "Deseja alterar este produto?");
    ASSERT_EQ(lines(f).size(), 2u);
    EXPECT_EQ(sales::SaleLine(lines(f)[0]).quantity(), "5");
    // 5 x 10,00 + 2,00 = 52,00. Had the edited line been added beside the old one, the total would
    // be 82,00 with three lines.
    EXPECT_EQ(f.TxtTotal.text(), "52,00");
}


TEST_F(SaleScreen, AMissingTableIsReportedAndTheWindowCloses)
{
    shop.exec("DROP TABLE Condicional");
    d.start<FrmBase>();
    d.start<sales::FrmVenda>();
    // No try can find it: said once, with no question, and the window shuts.
    ASSERT_EQ(d.messages().size(), 1u);
    EXPECT_EQ(d.lastMessage().style, 16);
    // The database's words are looked for inside the message, which may carry other text around
    // them.
    EXPECT_NE(d.lastMessage().text.find(core::DatabaseErrorText(db::err::ObjectNotFound)), std::string::npos);
    EXPECT_FALSE(d.isOpen("FrmVenda"));
}

TEST_F(SaleScreen, TheCalendarButtonFillsTheDate)
{
    auto& f = open();
    act["FrmCalen"] = [] { core::SelectedCalendarDate = "02/03/2026"; };
    f.TxtData.setText("");
    d.click(f.CmdData);
    EXPECT_EQ(f.TxtData.text(), "02/03/2026");
    EXPECT_EQ(d.focused(), &f.TxtCliente);
    act["FrmCalen"] = nullptr;
    // The box still holds the date picked before, yet closing the calendar without a pick sends
    // the focus to the date and not on to the customer.
    d.click(f.CmdData);
    EXPECT_EQ(d.focused(), &f.TxtData);
}

TEST_F(SaleScreen, ALineChosenInTheListIsEditedFromItsPrice)
{
    addProduct("00000123", "Caneta", "10", "10,00", "0");
    auto& f = openWithHeader();
    enterLine("123", "10,00", "2");
    d.doubleClickItem(f.LstProduto, 0);
    EXPECT_EQ(f.TxtProduto.text(), "00000123");
    EXPECT_EQ(f.TxtValorTotal.text(), "20,00");
    EXPECT_EQ(d.focused(), &f.TxtValorUnitario);
    // The keyboard way to the same result: the click puts the focus on the list, and Enter brings
    // the line back to be edited from its price.
    d.click(f.LstProduto);
    d.press(ui::Key::Enter);
    EXPECT_EQ(d.focused(), &f.TxtValorUnitario);
}

TEST_F(SaleScreen, TheTotalBoxesPassTheFocusOnAndTheHintsExplainTheScreen)
{
    auto& f = openWithHeader();
    // The total is worked out by the screen, so a click there hands the focus on to the product
    // box.
    d.click(f.TxtTotal);
    EXPECT_EQ(d.focused(), &f.TxtProduto);

    const std::vector<std::pair<ui::Control*, std::string>> hints = {
        {&f.LblCodigo, "Código de venda gerado automaticamente pelo sistema."},
        {&f.MovData, "Dia, mês e ano atuais."},
        {&f.TxtDescontos, "informa o valor total em descontos."},
        {&f.CmdFecharVenda, "Vai para tela de fechamento de Venda."},
        {&f.TxtDescVendedor, "Digite aqui o nome do vendedor ou pressione <Enter> p/ consultar."},
        {&f.LstProduto, "Listagem dos produtos e serviços selecionados para venda."},
    };
    for (const auto& [control, hint] : hints) {
        d.moveMouse(*control);
        EXPECT_EQ(f.Mensagem.caption(), hint) << control->name();
    }
    // Over the form itself, outside its controls, the general hint must replace that of the last
    // control.
    d.moveMouse(f);
    EXPECT_EQ(f.Mensagem.caption(), "Tela de Montagem de Venda.");
}

} // namespace
} // namespace salestest
