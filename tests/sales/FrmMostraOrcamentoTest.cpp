// The quote list, reopening a stored quote on the quote screen, handing the
// quote to the closing, and the priced-product lookup.
#include "QuoteScreenFixture.h"

#include "core/CodeSeries.h"
#include "core/Globals.h"
#include "platform/runtime/Text.h"
#include "platform/ui/Instance.h"
#include "platform/ui/MessageBox.h"
#include "products/PricedProductLookup.h"
#include "sales/FrmMostraOrcamento.h"
#include "sales/SaleLine.h"
#include "support/SecondWorkstation.h"

namespace salestest {
namespace {

using Lines = std::vector<std::string>;
using sales::FrmMostraOrcamento;
using sales::FrmOrcamento;

// Stores two quotes with their items and drives the quote screen `f`, with the real list opened
// over it as a modal window. A test first says through listWith what is to be done in the list,
// then presses F9 or the button that opens it; the work runs while that key press is still under
// way, and the checks on the quote screen follow once the list has closed. Quote 000004 is
// complete, while 000006 has a customer without a row and NULL in its date, total and instalment.
class QuoteList : public QuoteScreen {
protected:
    void SetUp() override
    {
        QuoteScreen::SetUp();
        addCustomer("000012", "JOAO DA SILVA");
        addSeller("007", "Marta Souza");
        addProduct("00000001", "Caneta", "10", "50,00");
        addService("003", "Montagem", "30,00");
        // The stored total of 1234,5 is not the sum of the items (152,5 + 74), so a list line
        // reading 1.234,50 proves that the quote's own total is shown.
        shop.exec("INSERT INTO Orcamento (Codigo, Data, Cliente, Vendedor, Parcelas, Observacao, Total, Valor1, "
                  "Vencimento1) VALUES ('000004', '2005-03-10', '000012', '007', '1', 'Urgente', 1234.5, 1234.5, "
                  "'2005-04-09'), ('000006', NULL, '000099', '007', '01', NULL, NULL, NULL, NULL)");
        // AcrescimoReal and DescontoReal tell reais (1) from per cent (0). The first line is 50 x
        // 3 = 150, plus 10 reais, less 5 % of 150 = 7,50, so 152,50; the second is 30 x 2,5 = 75
        // less 1 real, so 74.
        shop.exec("INSERT INTO OrcamentoItens (Codigo, Item, ValorUnitario, Quantidade, Acrescimo, AcrescimoReal, "
                  "Desconto, DescontoReal, ValorTotal) VALUES "
                  "('000004', '00000001', 50, 3, 10, 1, 5, 0, 152.5), ('000004', '003', 30, 2.5, 0, 0, 1, 1, 74),"
                  "('000006', '003', 30, 1, 0, 1, 0, 1, 30)");
        // The rows went in by plain SQL, so the number series is told that 6 is used; the next new
        // quote is then 000007 even after 000006 is deleted.
        core::MarkCodeIssued(core::AppDatabase, "Orcamento", 6);
    }
    // The real list over the quote screen, worked by `work`.
    void listWith(std::function<void(FrmMostraOrcamento&)> work)
    {
        // The work must end by closing the list, by Esc, a pick or a double click, because show
        // returns only then.
        act["FrmMostraOrcamento"] = [] { ui::form<FrmMostraOrcamento>().show(ui::Modal); };
        d.onModal<FrmMostraOrcamento>(std::move(work));
    }
    // A template, because it needs no more than listCount and list(i) and also reads the product
    // lookup's CmbProduto.
    template <class List>
    static Lines linesOf(const List& list)
    {
        Lines out;
        for (int i = 0; i < list.listCount(); ++i)
            out.push_back(list.list(i));
        return out;
    }
};

// A quote changed elsewhere after the list was filled shows itself as stored
// once selected, and that is the quote its deletion decides on.
TEST_F(QuoteList, ASelectedQuoteShowsItselfAsStoredNow)
{
    open();
    listWith([&](FrmMostraOrcamento& w) {
        // Written past the screen after the list was filled: the line still reads 1.234,50 until
        // the selection below reads the quote again.
        testsupport::RunElsewhere(shop.path(), "UPDATE Orcamento SET Total = 99 WHERE Codigo = '000004'");
        d.chooseItem(w.LstDados, 0);
        EXPECT_EQ(rt::Right(w.LstDados.list(0), 15), rt::PadLeft("99,00", 15));
        // Answers are queued before the click, since the question is asked and answered inside it.
        d.answer(ui::mb::Yes);
        d.click(w.CmdExcluir);
        EXPECT_EQ(linesOf(w.LstDados).size(), 1u);
        d.press(ui::Key::Escape);
    });
    d.press(ui::Key::F9);
    EXPECT_EQ(shop.rows("SELECT Codigo FROM Orcamento"), Lines{"000006"});
}

TEST_F(QuoteList, LinesInFixedColumnsAndTheItemsOfTheSelectedQuote)
{
    auto& f = open();
    listWith([&](FrmMostraOrcamento& w) {
        EXPECT_EQ(w.caption(), "Listagem dos Orçamentos Elaborados");
        const Lines quotes = linesOf(w.LstDados);
        ASSERT_EQ(quotes.size(), 2u);
        for (const std::string& l : quotes)
            EXPECT_EQ(l.size(), 89u) << l;
        EXPECT_EQ(quotes[0], "000004 - 10/03/2005 - 000012 - " + rt::PadRight("JOAO DA SILVA", 40) + " - "
                                 + rt::PadLeft("1.234,50", 15));
        // A NULL date, a missing customer and a NULL total become blanks of the full column width
        // (10, 40 and 15), so the line still measures 89.
        EXPECT_EQ(quotes[1], "000006 - " + std::string(10, ' ') + " - 000099 - " + std::string(40, ' ') + " - "
                                 + std::string(15, ' '));
        EXPECT_TRUE(w.LstDados2.listCount() == 0);
        d.chooseItem(w.LstDados, 0);
        EXPECT_EQ(core::SelectedDocumentCode, "000004");
        // The service's three-digit code is filled up to the eight places of a product code, and
        // the last column is the unit price, not the line's total of 152,50 or 74,00.
        EXPECT_EQ(linesOf(w.LstDados2),
                  (Lines{"00000001 - " + rt::PadRight("Caneta", 40) + " - " + rt::PadLeft("3,00", 10) + " - "
                             + rt::PadLeft("50,00", 15),
                         "003      - " + rt::PadRight("Montagem", 40) + " - " + rt::PadLeft("2,50", 10) + " - "
                             + rt::PadLeft("30,00", 15)}));
        d.press(ui::Key::Escape);
    });
    d.press(ui::Key::F9);
    EXPECT_EQ(opened, Lines{"FrmMostraOrcamento"});
    // Esc kept the selection: the quote is reopened.
    EXPECT_TRUE(f.OrcamSelecionado);
}

TEST_F(QuoteList, TheDeleteButtonFollowsTheUsersLevel)
{
    open();
    for (const char* level : {"", "1", "3", "4"}) {
        SCOPED_TRACE(level);
        core::UserLevel = level;
        // Starts as false, so the levels that show the button also prove that the list really
        // opened and the work ran.
        bool shown = false;
        listWith([&](FrmMostraOrcamento& w) {
            shown = w.CmdExcluir.visible();
            d.press(ui::Key::Escape);
        });
        d.press(ui::Key::F9);
        EXPECT_EQ(shown, std::string(level) != "4");
    }
}

// One list goes through four attempts: nothing selected, answered No, answered Yes while another
// workstation is in the way, and Yes again once it has gone. Only the last may change the
// database.
TEST_F(QuoteList, DeletingRemovesTheQuoteWithItsItemsOrNothing)
{
    open();
    listWith([&](FrmMostraOrcamento& w) {
        d.click(w.CmdExcluir);
        EXPECT_EQ(d.lastMessage().text, "Por favor, selecione um orçamento.");
        d.chooseItem(w.LstDados, 1);
        d.answer(ui::mb::No);
        d.click(w.CmdExcluir);
        EXPECT_EQ(d.lastMessage().text, "Atenção!!! Deseja excluir este Orçamento.");
        EXPECT_EQ(w.LstDados.listCount(), 2);
        {
            // The block sets how long the other workstation is there: the deletion fails while it
            // lives, and the same click succeeds after the closing brace.
            testsupport::OtherWorkstation other(shop.path());
            d.answer(ui::mb::Yes);
            d.click(w.CmdExcluir);
        }
        EXPECT_EQ(w.LstDados.listCount(), 2);   // reported, kept
        // All three item rows, two of 000004 and one of 000006, are still there: a failed deletion
        // must not take the items and leave the quote.
        EXPECT_EQ(shop.rows("SELECT COUNT(*) FROM OrcamentoItens"), Lines{"3"});
        d.answer(ui::mb::Yes);
        d.click(w.CmdExcluir);
        EXPECT_EQ(linesOf(w.LstDados).size(), 1u);
        EXPECT_EQ(w.LstDados2.listCount(), 0);
        EXPECT_EQ(d.focused(), &w.LstDados);
        d.press(ui::Key::Escape);
    });
    d.press(ui::Key::F9);
    EXPECT_EQ(shop.rows("SELECT Codigo FROM Orcamento"), Lines{"000004"});
    EXPECT_EQ(shop.rows("SELECT DISTINCT Codigo FROM OrcamentoItens"), Lines{"000004"});
    // The highest number, deleted, is not proposed again.
    EXPECT_EQ(ui::form<FrmOrcamento>().LblCodigo.caption(), "000007");
}

// Follows every stored field onto the screen, then drops the quote again. Customer and date are
// disabled while a stored quote is open, and since nothing was changed, OrcamAlterado stays false
// and clearing asks no question.
TEST_F(QuoteList, APickedQuoteComesBackLockedAndUnchanged)
{
    auto& f = open();
    listWith([&](FrmMostraOrcamento& w) {
        d.chooseItem(w.LstDados, 0);
        d.type("x");   // a typed key picks
    });
    d.press(ui::Key::F9);
    EXPECT_FALSE(ui::Instance<FrmMostraOrcamento>::ifLoaded());
    EXPECT_EQ(f.LblCodigo.caption(), "000004");
    EXPECT_EQ(f.TxtData.text(), "10/03/2005");
    EXPECT_EQ(f.TxtCliente.text(), "000012");
    EXPECT_EQ(f.TxtVendedor.text(), "007");
    EXPECT_EQ(f.TxtDescVendedor.text(), "Marta Souza");
    EXPECT_FALSE(f.TxtCliente.enabled());
    EXPECT_FALSE(f.TxtData.enabled());
    // The row holds Parcelas '1', without the leading zero that the screen's value has.
    EXPECT_EQ(f.FormaPagamento, "01");
    EXPECT_EQ(f.Observacao, "Urgente");
    EXPECT_EQ(f.Valor(1), *rt::Currency::parse("1234,5"));
    EXPECT_EQ(f.Vencimento(1), rt::Date(2005, 4, 9));
    EXPECT_EQ(lines(f).size(), 2u);
    EXPECT_EQ(sales::SaleLine(lines(f)[0]).surchargeKind(), "$");
    EXPECT_TRUE(f.OrcamSelecionado);
    EXPECT_FALSE(f.OrcamAlterado);
    EXPECT_EQ(d.focused(), &f.CmdIncluirProduto);

    // Dropped unchanged: a new quote at once.
    d.click(f.CmdLimpar);
    EXPECT_TRUE(texts().empty());
    EXPECT_FALSE(f.OrcamSelecionado);
    // A new number, neither the dropped quote's 000004 nor the unused 000005.
    EXPECT_EQ(f.LblCodigo.caption(), "000007");
    EXPECT_TRUE(f.TxtCliente.enabled());
}

TEST_F(QuoteList, APickDeletedMeanwhileStartsANewQuoteSilently)
{
    auto& f = open();
    listWith([&](FrmMostraOrcamento& w) {
        d.chooseItem(w.LstDados, 0);
        // The quote goes between its selection and the double click, so the list still hands back
        // a number that no longer has a row.
        shop.exec("DELETE FROM Orcamento WHERE Codigo = '000004'");
        d.doubleClickItem(w.LstDados, 0);
    });
    d.click(f.CmdAlterarOrcam);
    EXPECT_TRUE(texts().empty());
    EXPECT_FALSE(f.OrcamSelecionado);
    EXPECT_EQ(f.LblCodigo.caption(), "000007");
}

TEST_F(QuoteList, TheClosingIsRefusedUntilTheQuoteIsCompleteAndItsAnswerIsTaken)
{
    auto& f = open();
    d.press(ui::Key::Tab);   // out of the date box, which fills an empty date on leaving
    struct Case {
        std::function<void()> setUp;
        const char* message;
        ui::Control* focus;
    };
    // The cases build on each other: each fills in what the one before was refused for, so the
    // next missing piece is reported. Their order is the order in which the screen checks date,
    // customer, seller and items, and it cannot be shuffled.
    const Case cases[] = {
        {[&] { f.TxtData.setText(""); }, "Por favor, selecione um data.", &f.TxtData},
        {[&] { f.TxtData.setText("10/03/2005"); }, "Por favor, selecione um cliente.", &f.TxtCliente},
        {[&] { f.TxtCliente.setText("000012"); }, "Por favor, selecione um vendedor.", &f.TxtVendedor},
        {[&] { f.TxtVendedor.setText("007"); }, "Você não incluíu item algum.", &f.CmdIncluirProduto},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        d.clearMessages();
        c.setUp();
        d.click(f.CmdFecharOrcamento);
        EXPECT_EQ(texts(), Lines{c.message});
        EXPECT_EQ(d.focused(), c.focus);
    }
    EXPECT_TRUE(opened.empty());

    // The fields are code, name, unit price, quantity, surcharge and its kind, discount and its
    // kind, and total. The line goes straight into the list past the entry row, so the totals have
    // to be brought up to date by hand.
    f.LstProduto.addItem(sales::SaleLine::Compose({"003", "Montagem", "30,00", "1", "0,00", "$", "0,00", "$", "30,00"}));
    f.UpdateQuoteTotals();
    // A number the series would not propose, so that the return to 000007 at the end shows that a
    // new quote was begun.
    f.LblCodigo.setCaption("000010");
    act["FrmFechaOrcamento"] = [&f] {
        f.FormaPagamento = "01";
        f.Retorno = "Cancelado";
    };
    d.click(f.CmdFecharOrcamento);
    EXPECT_EQ(lines(f).size(), 1u);
    EXPECT_EQ(f.FormaPagamento, "01");
    EXPECT_EQ(f.Retorno, "");
    // A closing that gives no answer at all counts like a cancelled one: the lines stay.
    act["FrmFechaOrcamento"] = [] {};
    d.click(f.CmdFecharOrcamento);
    EXPECT_EQ(lines(f).size(), 1u);
    act["FrmFechaOrcamento"] = [&f] { f.Retorno = "Finalizado"; };
    d.click(f.CmdFecharOrcamento);
    EXPECT_TRUE(lines(f).empty());
    EXPECT_EQ(f.LblCodigo.caption(), "000007");
    EXPECT_EQ(f.Retorno, "");
}

TEST_F(QuoteList, ThePricedProductLookupListsPlainPricedProducts)
{
    addProduct("00001234", std::string(45, 'N'), "1", "2,00");
    addProduct("00000050", "Sem Preco", "1", nullptr);
    shop.exec("UPDATE Produto SET DescMarca = ?, DescEmbalagem = 'Caixa' WHERE Codigo = '00001234'",
              {std::string(20, 'M')});
    // A kit (Sistema 1) with a price, so it can only be left out for being a kit.
    shop.exec("INSERT INTO Produto (Codigo, Produto, Sistema) VALUES ('00000010', 'Kit', 1)");
    shop.exec("INSERT INTO TabelaPreco (Codigo, ValorUnitario) VALUES ('00000010', 5)");
    Lines shown;
    d.onModal<products::PesquisaProdutoSaida>([&](products::PesquisaProdutoSaida& w) {
        shown = linesOf(w.CmbProduto);
        for (int i = 0; i < w.CmbProduto.listCount(); ++i)
            if (w.CmbProduto.list(i).find("0000000001234") != std::string::npos)
                d.chooseItem(w.CmbProduto, i);
        d.press(ui::Key::Escape);
    });
    d.start<FrmBase>();
    core::SelectedProductCode.clear();
    ui::form<products::PesquisaProdutoSaida>().show(ui::Modal);
    EXPECT_EQ(core::SelectedProductCode, "0000000001234");
    ASSERT_EQ(shown.size(), 2u);   // Caneta and the long name; no kit, no unpriced product
    const std::string& line = shown[1];
    // Name and brand are cut to 40 and 15, the packaging is filled up to 15, and the code is
    // written with 13 digits.
    EXPECT_EQ(line, std::string(40, 'N') + " | 0000000001234 | " + std::string(15, 'M') + " | "
                        + rt::PadRight("Caixa", 15));

    // The quote screen finds it under its eight-digit code.
    act["PesquisaProdutoSaida"] = [] { core::SelectedProductCode = "0000000001234"; };
    // The price is not wanted here; cancelling the picker leaves the product loaded in the row.
    act["FrmMostraPreco"] = [] { core::PricePickerResult = "Cancel"; };
    auto& f = d.start<FrmOrcamento>();
    d.type("\n12\n7\n");
    d.press(ui::Key::Enter);   // the product command
    // Enter on the empty code box goes to the name box, and Enter on the empty name box opens the
    // lookup.
    d.type("\n\n");
    EXPECT_EQ(f.TxtProduto.text(), "00001234");
    EXPECT_TRUE(core::SelectedProductCode.empty());
}

} // namespace
} // namespace salestest
