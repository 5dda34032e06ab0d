// The closing run: what one closed sale leaves in the sale, stock, card and
// note tables, the refusals before the transaction, and failures that must
// leave nothing of the sale behind.
#include "SaleClosingShop.h"

#include <optional>

#include "core/CodeSeries.h"
#include "core/CustomerAccount.h"
#include "platform/runtime/Format.h"
#include "platform/ui/MessageBox.h"
#include "sales/SaleClosing.h"

namespace {

using sales::ClosingField;
using sales::SaleClosing;
using sales::SaleToClose;
using salestest::ItemLine;

// Builds sales that close without complaint on the freshly filled shop; each test then spoils one
// thing, in the sale or in the database, and checks what the tables hold afterwards.
class Closing : public salestest::Shop {
protected:
    // Two shirts at 50,00 and one pair of jeans at 120,00: 220,00.
    SaleToClose sale(std::vector<sales::InstalmentText> instalments, bool firstInCash)
    {
        // The number 000007 is free because the shop starts without sales. Customer, seller and
        // payment form are codes that SetUp has inserted, and the quantities fit the stock of 10
        // and 3.
        SaleToClose s;
        s.code = "000007";
        s.customer = "000001";
        s.seller = "001";
        s.paymentCode = s.rowsPaymentCode = "02";
        s.paymentDescription = "30/60/90 dias";
        // The count has to be taken before the next statement moves the vector away.
        s.instalmentCount = static_cast<int>(instalments.size());
        s.instalments = std::move(instalments);
        s.firstInCash = firstInCash;
        s.remarks = "Entregar à tarde";
        s.subTotal = "220,00";
        s.surcharges = "";
        s.discounts = "0,00";
        s.total = "220,00";
        // The second line carries a 5 % discount but still says 120,00 as its total. The stored
        // item is expected to show 120 too, so the closing takes over the line's own total and
        // does not work out 114,00.
        s.lines = {ItemLine("00000001", "Camisa Polo Algodão", "50,00", "2,00", "100,00"),
                   ItemLine("00000002", "Calça Jeans", "120,00", "1,00", "120,00", "", '$', "5,00", '%')};
        s.user = "Maria";
        return s;
    }
    // One instalment for the whole total, due on the fixture's date and paid in cash, so no note
    // arises from it.
    SaleToClose cashSale() { return sale({{"220,00", "02/03/2026"}}, true); }
    SaleToClose threeInstalments(bool firstInCash)
    {
        // The odd cent sits on the last row, 73,33 + 73,33 + 73,34 = 220,00, and the dates lie 30
        // days apart.
        return sale({{"73,33", "02/03/2026"}, {"73,33", "01/04/2026"}, {"73,34", "01/05/2026"}}, firstInCash);
    }
    // Holds only for a test that has put no sale, entry or note of its own in the tables and whose
    // stock still stands at the values from SetUp. The number series is not looked at.
    void expectNothingStored()
    {
        EXPECT_EQ(count("Venda"), 0);
        EXPECT_EQ(count("VendaItens"), 0);
        EXPECT_EQ(count("LancCliente"), 0);
        EXPECT_EQ(count("Nota"), 0);
        EXPECT_EQ(stock("00000001"), "10");
        EXPECT_EQ(stock("00000002"), "3");
    }
};

TEST_F(Closing, ACashSaleStoresHeaderLinesStockAndBothCardEntries)
{
    // Moved away from the fixture's 9:30, so that the 23:58 expected in Hora can only come from
    // the clock at the time of closing.
    d.clock().set(rt::DateTime(rt::Date(2026, 3, 2), 23, 58, 0));
    const auto outcome = SaleClosing(cashSale()).FinalizeSale();

    EXPECT_TRUE(outcome.finished);
    EXPECT_EQ(outcome.code, "000007");
    EXPECT_TRUE(d.messages().empty());
    // Blank and zero texts are kept apart: the empty surcharges come back blank, the discounts of
    // "0,00" come back as 0. Instalment columns beyond the first stay blank, up to the twelfth.
    EXPECT_EQ(
        rows("SELECT Codigo, Data, Hora, Cliente, Vendedor, Parcelas, DescParcelas, SubTotal, AcrescimoReal, "
             "Acrescimo, Acrescimos, Descontos, Total, Dinheiro1, Nota1, Valor1, Vencimento1, Valor2, Vencimento2, "
             "Valor12, Vencimento12, Observacao, Usuario FROM Venda"),
        std::vector<std::string>{"000007|02/03/2026|23:58|000001|001|02|30/60/90 "
                                 "dias|220|Falso|0||0|220|Verdadeiro|Falso|220|02/03/2026|||||Entregar à tarde|Maria"});
    // The mark behind a figure becomes the flag: '$' gives Verdadeiro and '%' gives Falso, even
    // where the figure itself is blank, as with both surcharges.
    EXPECT_EQ(rows("SELECT Codigo, Item, ValorUnitario, Quantidade, AcrescimoReal, Acrescimo, DescontoReal, Desconto, "
                   "ValorTotal FROM VendaItens ORDER BY Item"),
              (std::vector<std::string>{"000007|00000001|50|2|Verdadeiro||Falso||100",
                                        "000007|00000002|120|1|Verdadeiro||Falso|5|120"}));
    EXPECT_EQ(stock("00000001"), "8");
    EXPECT_EQ(stock("00000002"), "2");
    // A cash sale writes two entries of the same amount, 002 for the sale and 003 for the cash
    // received. Both are positive, so the Historico code is what tells them apart. In an empty
    // table the numbers start at 500001.
    EXPECT_EQ(
        rows("SELECT Codigo2, Cliente, DescCliente, Valor, Processamento, Responsavel, DescResponsavel, Historico, "
             "DescHistorico, CodigoVenda, Cidade, Codigo FROM LancCliente ORDER BY Codigo2"),
        (std::vector<std::string>{
            "500001|000001|João da Silva|220|02/03/2026|001|Carlos Souza|002|Venda|000007|Campinas|",
            "500002|000001|João da Silva|220|02/03/2026|001|Carlos Souza|003|Pgto em Dinheiro|000007|Campinas|"}));
    EXPECT_EQ(count("Nota"), 0);
}

TEST_F(Closing, NotesFollowTheInstalmentsNotPaidInCash)
{
    struct Case {
        const char* label;
        bool firstInCash;
        std::vector<std::string> entries;
        std::vector<std::string> notes;
    };
    // Entry 002 always has the full 220; entry 003 appears only for a first instalment paid in
    // cash. Notes are numbered without gaps from 000001 while NParcela keeps the instalment's own
    // number, so with the first in cash note 000001 belongs to instalment 2 of 3.
    const Case cases[] = {
        {"first in cash",
         true,
         {"002|220", "003|73,33"},
         {"000001|000001|73,33|02/03/2026|01/04/2026|000007|2|3||N|",
          "000002|000001|73,34|02/03/2026|01/05/2026|000007|3|3||N|"}},
        {"all notes",
         false,
         {"002|220"},
         {"000001|000001|73,33|02/03/2026|02/03/2026|000007|1|3||N|",
          "000002|000001|73,33|02/03/2026|01/04/2026|000007|2|3||N|",
          "000003|000001|73,34|02/03/2026|01/05/2026|000007|3|3||N|"}},
    };
    // The stock is not reset between cases. Each closing sells one of the three pairs of jeans, so
    // a fourth case added here would run out of stock.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        shop.exec("DELETE FROM Venda");
        shop.exec("DELETE FROM VendaItens");
        shop.exec("DELETE FROM LancCliente");
        shop.exec("DELETE FROM Nota");
        // Without this the series would remember 000007 from the case before, and the second sale
        // would be moved to another number.
        shop.exec("DELETE FROM SerieCodigo");
        ASSERT_TRUE(SaleClosing(threeInstalments(c.firstInCash)).FinalizeSale().finished);
        EXPECT_EQ(rows("SELECT Historico, Valor FROM LancCliente ORDER BY Codigo2"), c.entries);
        EXPECT_EQ(rows("SELECT Codigo, Cliente, Valor, Processamento, Vencimento, CodigoVenda, NParcela, QParcela, "
                       "Juros, Baixado, ValorPago FROM Nota ORDER BY Codigo"),
                  c.notes);
        // The two flags are opposites and describe the first instalment only. Valor4 is read to
        // show that the columns after the last instalment stay blank.
        EXPECT_EQ(rows("SELECT Dinheiro1, Nota1, Valor3, Vencimento3, Valor4 FROM Venda"),
                  std::vector<std::string>{(c.firstInCash ? "Verdadeiro|Falso" : "Falso|Verdadeiro") +
                                           std::string("|73,34|01/05/2026|")});
    }
}

TEST_F(Closing, NumbersContinueFromTheLastEntryAndNote)
{
    // The existing entry and note belong to no sale, so the queries below, which filter on
    // CodigoVenda, see just the new rows. Paying the first instalment in cash gives two entries
    // and two notes, enough to show that the numbers run on from 500041 and 000120.
    shop.exec("INSERT INTO LancCliente (Codigo2, Cliente, Historico) VALUES ('500041', '000001', '001')");
    shop.exec("INSERT INTO Nota (Codigo, Cliente, Baixado) VALUES ('000120', '000001', 'N')");
    ASSERT_TRUE(SaleClosing(threeInstalments(true)).FinalizeSale().finished);
    EXPECT_EQ(rows("SELECT Codigo2 FROM LancCliente WHERE CodigoVenda = '000007' ORDER BY Codigo2"),
              (std::vector<std::string>{"500042", "500043"}));
    EXPECT_EQ(rows("SELECT Codigo FROM Nota WHERE CodigoVenda = '000007' ORDER BY Codigo"),
              (std::vector<std::string>{"000121", "000122"}));
}

TEST_F(Closing, StockFailuresCancelTheWholeClosingAndNameTheLineToRemove)
{
    struct Case {
        const char* label;
        std::string lastLine;
        std::function<void()> prepare;
        std::string message;
    };
    // The three cases differ in what the stock lookup finds: no row, a row with NULL, and a row
    // with 3 where 4 are wanted. Each has its own message, and each message names the product.
    const Case cases[] = {
        {"no stock row", ItemLine("00000003", "Boné", "25,00", "1,00", "25,00"), [] {},
         "Atenção!!! O produto 'Boné' será excluído desta venda, pois não foi dado entrada dele no estoque."},
        {"stock not a number", ItemLine("00000002", "Calça Jeans", "120,00", "1,00", "120,00"),
         [this] { shop.exec("UPDATE EstoqueAtual SET Atual = NULL WHERE Codigo = '00000002'"); },
         "Atenção!!! O produto 'Calça Jeans' será excluído desta venda, pois não tem estoque definido corretamente."},
        {"one unit more than stored", ItemLine("00000002", "Calça Jeans", "120,00", "4,00", "480,00"), [] {},
         "Atenção!!! O produto 'Calça Jeans' será excluído desta venda, pois não tem estoque suficiente para tal."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        d.clearMessages();
        c.prepare();
        SaleToClose s = cashSale();
        // The shirts come first and are in stock, so their 2 units are already taken when the
        // second line fails. That is what gives the rollback something to undo.
        s.lines = {ItemLine("00000001", "Camisa Polo Algodão", "50,00", "2,00", "100,00"), c.lastLine};
        const auto outcome = SaleClosing(s).FinalizeSale();
        EXPECT_FALSE(outcome.finished);
        ASSERT_TRUE(outcome.removedLine.has_value());
        // The index counts from 0, so 1 is the second line, the one the message names.
        EXPECT_EQ(*outcome.removedLine, 1u);
        ASSERT_EQ(d.messages().size(), 1u);
        EXPECT_EQ(d.lastMessage().text, c.message);
        EXPECT_EQ(d.lastMessage().style, 16);
        EXPECT_EQ(count("Venda"), 0);
        EXPECT_EQ(count("VendaItens"), 0);
        EXPECT_EQ(stock("00000001"), "10") << "the earlier line's stock is given back by the rollback";
        EXPECT_EQ(count("LancCliente") + count("Nota"), 0);
        // The NULL case leaves the stock undefined. Without this reset the next case would fail
        // for that reason and not because 4 is more than 3.
        shop.exec("UPDATE EstoqueAtual SET Atual = 3 WHERE Codigo = '00000002'");
    }
}

TEST_F(Closing, AQuantityEqualToTheStockIsSold)
{
    // The refusal starts only above the stored quantity: 3 of 3 may be sold and leave 0.
    SaleToClose s = cashSale();
    s.lines = {ItemLine("00000002", "Calça Jeans", "120,00", "3,00", "360,00")};
    ASSERT_TRUE(SaleClosing(s).FinalizeSale().finished);
    EXPECT_EQ(stock("00000002"), "0");
}

TEST_F(Closing, ANumberTakenMeanwhileMovesTheWholeSaleToTheNextNumber)
{
    // Both numbers are taken by header rows alone, with no series mark set, so 000009 has to be
    // found from the stored sales. A plain step from 000007 to the next number would hit 000008.
    storedSale("000007", "2026-03-01", "000001", 10);
    storedSale("000008", "2026-03-01", "000001", 10);
    // All three instalments become notes, so that the lines, the card and the notes each have rows
    // in which an old number would show.
    SaleToClose s = threeInstalments(false);
    const auto outcome = SaleClosing(s).FinalizeSale();

    ASSERT_TRUE(outcome.finished);
    EXPECT_EQ(outcome.code, "000009");
    ASSERT_EQ(d.messages().size(), 1u);
    EXPECT_EQ(d.lastMessage().text,
              "Atenção!!! Já existe uma venda de número '000007'.\rEsta venda será finalizada com o número '000009'.");
    EXPECT_EQ(d.lastMessage().style, 64);
    EXPECT_EQ(rows("SELECT Total FROM Venda WHERE Codigo = '000009'"), std::vector<std::string>{"220"});
    EXPECT_EQ(rows("SELECT DISTINCT Codigo FROM VendaItens"), std::vector<std::string>{"000009"});
    EXPECT_EQ(rows("SELECT DISTINCT CodigoVenda FROM LancCliente"), std::vector<std::string>{"000009"});
    EXPECT_EQ(rows("SELECT DISTINCT CodigoVenda FROM Nota"), std::vector<std::string>{"000009"});
}

// The number is decided in the closing's transaction from the sale series:
// the proposed one stands while no sale has had it; a number stored, or
// stored and reversed, since it was proposed is never stored again (the cash
// closing would take the new sale's cash as counted).
TEST_F(Closing, TheProposedNumberStandsOnlyWhileNoSaleHasHadIt)
{
    struct Case {
        const char* label;
        const char* proposed;
        std::vector<const char*> stored;
        long long issued;   // the series' mark, 0 for none
        const char* code;
        const char* notice;   // nullptr: none
    };
    // A number that must give way becomes one more than the higher of the largest stored sale and
    // the series' mark: with 000006 stored and a mark of 12 it is 000013. A proposed number above
    // both stands, even if it leaves a gap, as 000015 after 7. An empty proposal takes the next
    // number without a notice, since no number the user saw is being changed.
    const Case cases[] = {
        {"free", "000007", {"000006"}, 6, "000007", nullptr},
        {"above the series, a gap left", "000015", {"000007"}, 7, "000015", nullptr},
        {"the number of a sale reversed since", "000007", {}, 7, "000008",
         "Atenção!!! O número de venda '000007' já foi usado por uma venda extornada.\rEsta venda será finalizada "
         "com o número '000008'."},
        {"below sales reversed since", "000007", {"000006"}, 12, "000013",
         "Atenção!!! O número de venda '000007' já foi usado por uma venda extornada.\rEsta venda será finalizada "
         "com o número '000013'."},
        {"stored under a higher mark", "000007", {"000007"}, 9, "000010",
         "Atenção!!! Já existe uma venda de número '000007'.\rEsta venda será finalizada com o número '000010'."},
        {"not a number", "", {"000003"}, 0, "000004", nullptr},
        {"past 999 999, free", "1000000", {"999999"}, 999999, "1000000", nullptr},
        {"past 999 999, stored meanwhile", "1000000", {"1000000"}, 1000000, "1000001",
         "Atenção!!! Já existe uma venda de número '1000000'.\rEsta venda será finalizada com o número '1000001'."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        for (const char* table : {"Venda", "VendaItens", "LancCliente", "Nota", "SerieCodigo"})
            shop.exec(std::string("DELETE FROM ") + table);
        // Eight cases each sell a pair of jeans, more than the 3 the shop starts with.
        shop.exec("UPDATE EstoqueAtual SET Atual = 10");
        for (const char* code : c.stored)
            storedSale(code, "2026-03-01", "000001", 10);
        // With 0 no mark is written at all, so the number has to come from the stored sales alone.
        if (c.issued)
            core::MarkCodeIssued(shop.database(), "Venda", c.issued);
        d.clearMessages();
        SaleToClose s = cashSale();
        s.code = c.proposed;
        const auto outcome = SaleClosing(s).FinalizeSale();
        ASSERT_TRUE(outcome.finished);
        EXPECT_EQ(outcome.code, c.code);
        // The texts are gathered and compared as a whole list, so an unexpected extra notice fails
        // the case just as a missing one does.
        std::vector<std::string> shown;
        for (const auto& message : d.messages())
            shown.push_back(message.text);
        EXPECT_EQ(shown, c.notice ? std::vector<std::string>{c.notice} : std::vector<std::string>{});
        EXPECT_EQ(rows("SELECT DISTINCT CodigoVenda FROM LancCliente"), std::vector<std::string>{c.code});
        // Whatever number the sale got is now the series' mark and the next proposal is one
        // higher: after 000015, the mark is 15 and the next code 000016. This also holds where the
        // proposed number skipped ahead.
        const auto number = static_cast<long long>(rt::Val(c.code));
        EXPECT_EQ(core::IssuedMark(shop.database(), "Venda"), number);
        EXPECT_EQ(SaleClosing::NextSaleCode(), rt::PadCode(rt::Value(number + 1), 6));
    }
}

// A line worth less than nothing, however it reached the sale (a line
// taken over from a conditional keeps its percentage under the kind "0"),
// stops the closing before anything is written, named with its figures.
TEST_F(Closing, ALineWorthLessThanNothingIsRefusedBeforeAnythingIsWritten)
{
    // The message compares the discount with the line's value including its surcharge. In the
    // second case the kind '0' is read as a percentage: 120 % of 120,00 is 144,00, set against
    // 120,00 + 10,00 = 130,00.
    const struct {
        std::string line;
        const char* message;
    } cases[] = {
        {ItemLine("00000002", "Calça Jeans", "120,00", "1,00", "-30,00", "", '$', "150,00", '$'),
         "Atenção!!! O desconto do item 00000002 - Calça Jeans (R$ 150,00) é maior que o valor do item (R$ "
         "120,00). Corrija o desconto deste item antes de fechar."},
        {ItemLine("00000002", "Calça Jeans", "120,00", "1,00", "-12,00", "10,00", '$', "120,00", '0'),
         "Atenção!!! O desconto do item 00000002 - Calça Jeans (R$ 144,00) é maior que o valor do item (R$ "
         "130,00). Corrija o desconto deste item antes de fechar."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        d.clearMessages();
        SaleToClose s = cashSale();
        // Only the second line is spoiled. The good line before it must leave no trace either,
        // which the unchanged shirt stock shows.
        s.lines[1] = c.line;
        const auto outcome = SaleClosing(s).FinalizeSale();
        EXPECT_FALSE(outcome.finished);
        ASSERT_EQ(d.messages().size(), 1u);
        EXPECT_EQ(d.lastMessage().text, c.message);
        EXPECT_EQ(d.lastMessage().style, 16);
        expectNothingStored();
    }
}

TEST_F(Closing, InstalmentsAreCheckedBeforeAnythingIsWritten)
{
    // On a refusal the outcome tells the window where to go: field names the box and row counts
    // instalments from 1, with 0 for the payment form, which has no row. emptied asks for the box
    // to be cleared, and of these cases only the zero value does so.
    struct Case {
        const char* label;
        std::vector<sales::InstalmentText> rows;
        std::string payment;
        std::string message;
        int style;
        ClosingField field;
        int row;
        bool emptied;
    };
    // A payment code without instalment rows is refused like a missing code. The blank date mask
    // and 31/02/2026 get the same message, so a date has to exist in the calendar and not just be
    // filled in.
    const Case cases[] = {
        {"no payment form",
         {{"220,00", "02/03/2026"}},
         "",
         "Por favor, selecione uma forma de pagamento.",
         64,
         ClosingField::PaymentForm,
         0,
         false},
        {"payment form without rows",
         {},
         "02",
         "Por favor, selecione uma forma de pagamento.",
         64,
         ClosingField::PaymentForm,
         0,
         false},
        {"value not a number",
         {{"220,00", "02/03/2026"}, {"", "02/04/2026"}},
         "02",
         "Atenção!!! Você deve digitar um valor válido para a 2ª parcela.",
         16,
         ClosingField::Value,
         2,
         false},
        {"value zero",
         {{"0,00", "02/03/2026"}},
         "02",
         "Atenção!!! Você deve digitar um valor maior que zero para a 1ª parcela.",
         16,
         ClosingField::Value,
         1,
         true},
        {"empty due date",
         {{"110,00", "02/03/2026"}, {"110,00", "__/__/____"}},
         "02",
         "Atenção!!! Você deve digitar uma data válida para a 2ª parcela.",
         16,
         ClosingField::DueDate,
         2,
         false},
        {"impossible due date",
         {{"220,00", "31/02/2026"}},
         "02",
         "Atenção!!! Você deve digitar uma data válida para a 1ª parcela.",
         16,
         ClosingField::DueDate,
         1,
         false},
    };
    // Nothing is reset between cases except the messages, because a refusal must leave the shop
    // untouched; a case that wrote something would fail its own check.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        d.clearMessages();
        SaleToClose s = sale(c.rows, true);
        // sale() always sets payment form 02, so the case's code has to be put in afterwards.
        s.paymentCode = c.payment;
        const auto outcome = SaleClosing(s).FinalizeSale();
        EXPECT_FALSE(outcome.finished);
        EXPECT_EQ(outcome.refusedField, c.field);
        EXPECT_EQ(outcome.refusedRow, c.row);
        EXPECT_EQ(outcome.emptyRefusedBox, c.emptied);
        ASSERT_EQ(d.messages().size(), 1u);
        EXPECT_EQ(d.lastMessage().text, c.message);
        EXPECT_EQ(d.lastMessage().style, c.style);
        expectNothingStored();
    }
}

// A statement the database refuses, as a locked or broken table would.
void Refuse(const testsupport::RegisterTestDatabase& shop, const std::string& table, const std::string& when = "1")
{
    // The trigger is named after the table, so a test can call this once per table. ABORT undoes
    // only the refused statement and leaves the transaction open; taking back the earlier writes
    // is left to the closing. With the default condition every insert is refused.
    shop.exec("CREATE TRIGGER Recusa" + table + " BEFORE INSERT ON " + table + " WHEN " + when +
              " BEGIN SELECT RAISE(ABORT, 'tabela " + table + " recusou a gravação'); END");
}

TEST_F(Closing, AFailureWhileWritingLinesRollsEverythingBack)
{
    // A failing line offers no retry, so no answer is prepared: one notice and the run is over.
    // Unlike a stock failure it names no line to remove.
    Refuse(shop, "VendaItens");
    const auto outcome = SaleClosing(threeInstalments(true)).FinalizeSale();
    EXPECT_FALSE(outcome.finished);
    EXPECT_FALSE(outcome.removedLine.has_value());
    ASSERT_EQ(d.messages().size(), 1u);
    EXPECT_EQ(d.lastMessage().style, 48);
    // Only the start and the end of the text are compared, because the database's own wording
    // stands between them.
    const std::string& text = d.lastMessage().text;
    EXPECT_EQ(
        text.rfind("Atenção!!!\r\rOcorreu um erro na finalização desta Venda.\r\r'"
                   "O registro não atende às regras do banco de dados",
                   0),
        0u);
    EXPECT_TRUE(text.ends_with("'\r\rPor favor, tente novamente."));
    expectNothingStored();
}

TEST_F(Closing, GivingUpOnAFailedNoteLeavesNoEntryAndNoNote)
{
    // With the first instalment in cash the notes are for 2 and 3. Refusing only the third lets
    // the sale, the card entries and one note be written first, so there is something to take
    // back.
    Refuse(shop, "Nota", "NEW.NParcela = 3");
    // The answer has to be set before the run, as the question comes up inside FinalizeSale. After
    // No there is no further notice, hence exactly one message.
    d.answer(ui::mb::No);
    const auto outcome = SaleClosing(threeInstalments(true)).FinalizeSale();
    EXPECT_FALSE(outcome.finished);
    ASSERT_EQ(d.messages().size(), 1u);
    EXPECT_EQ(d.lastMessage().style, 52);
    const std::string& text = d.lastMessage().text;
    EXPECT_EQ(
        text.rfind("Atenção!!!\r\rOcorreu um erro no gravação das duplicatas.\r\r'"
                   "O registro não atende às regras do banco de dados",
                   0),
        0u);
    EXPECT_TRUE(text.ends_with("'\r\rDeseja tentar novamente?"));
    expectNothingStored();
}

TEST_F(Closing, ARetryThatFailsAgainEndsTheRunWithTheRollback)
{
    // Historico 003 is the cash entry, so this trigger needs a sale whose first instalment is paid
    // in cash. It stays in place, so the retry fails in the same way.
    Refuse(shop, "LancCliente", "NEW.Historico = '003'");
    d.answer(ui::mb::Yes);
    EXPECT_FALSE(SaleClosing(threeInstalments(true)).FinalizeSale().finished);
    // The first message is the question answered with Yes, the second the closing notice. A second
    // failure is not asked about again, so one prepared answer is enough.
    ASSERT_EQ(d.messages().size(), 2u);
    // The position found must equal the length of the heading, which means that the sentence
    // follows directly after it.
    EXPECT_EQ(d.messages()[0].text.find("Ocorreu um erro no lançamento da pgto em dinheiro na ficha do cliente."),
              std::string("Atenção!!!\r\r").size());
    EXPECT_NE(d.messages()[1].text.find("Ocorreu um erro na finalização desta Venda."), std::string::npos);
    expectNothingStored();
}

TEST_F(Closing, ARetryThatSucceedsGoesOnWithoutWritingAnythingTwice)
{
    // The refusal happens once: the first try spends it, counted outside the
    // file so that the rollback before the question does not give it back.
    static int failures;
    // A static keeps its value between runs in one process, so it is set again here for a repeated
    // test.
    failures = 1;
    // The count is compared before it is lowered: the first call sees 1 and gives true, the next
    // sees 0 and gives false, and so does every later one.
    shop.database().defineFunction(
        {"FalhaUmaVez", {}, std::nullopt, [](const std::vector<rt::Value>&) { return rt::Value(failures-- > 0); }});
    shop.exec("CREATE TRIGGER RecusaUmaVez BEFORE INSERT ON Nota WHEN NEW.NParcela = 2 AND FalhaUmaVez() "
              "BEGIN SELECT RAISE(FAIL, 'nota bloqueada'); END");
    // The trigger hits the second note, so the first one has already been written when the
    // question comes.
    d.answer(ui::mb::Yes);
    ASSERT_TRUE(SaleClosing(threeInstalments(false)).FinalizeSale().finished);
    ASSERT_EQ(d.messages().size(), 1u);
    EXPECT_TRUE(d.lastMessage().text.ends_with("'\r\rDeseja tentar novamente?"));
    // Three notes numbered without a gap show that the failed try left neither a row nor a used-up
    // number behind.
    EXPECT_EQ(rows("SELECT Codigo, NParcela FROM Nota ORDER BY Codigo"),
              (std::vector<std::string>{"000001|1", "000002|2", "000003|3"}));
    // With no cash part the sale writes a single entry, so a retry that wrote it again would give
    // 2.
    EXPECT_EQ(count("LancCliente"), 1);
}

// A back-dated sale whose note is already overdue is charged its interest in
// the closing's own write, by the upkeep's rule, so that paid today the
// interest up to the payment is charged; a failing rerun takes the whole
// sale back. The card equals the notes at once.
TEST_F(Closing, ANoteAlreadyOverdueIsChargedItsInterestInTheClosing)
{
    shop.exec("INSERT INTO Parametros (Titulo, Juros, DiasJuros, DataAtualizacao) VALUES ('Dolvex', '3', ?, ?)",
              {0, rt::Date(2026, 3, 2)});
    const struct {
        const char* label;
        // Left empty for a sale made today; the last case leaves it so.
        std::optional<rt::Date> date;
        std::vector<sales::InstalmentText> rows;
        int grace;
        std::vector<std::string> interest;   // each note's
        // From 20 February to 2 March are ten days, so the interest is 110,00 x 0,001 x 10 = 1,10.
        // With 15 grace days the same note is charged nothing, and its Juros stays empty.
        std::vector<std::string> charged;    // the card's 004 entries
    } cases[] = {
        // 110,00 ten days overdue at 0,1 % a day.
        {"back-dated, first note overdue", rt::Date(2026, 2, 1), {{"110,00", "20/02/2026"}, {"110,00", "20/03/2026"}},
         0, {"1.10", ""}, {"004|1.1000"}},
        {"back-dated, overdue within the grace days", rt::Date(2026, 2, 1),
         {{"110,00", "20/02/2026"}, {"110,00", "20/03/2026"}}, 15, {"", ""}, {}},
        {"today, no note due yet", std::nullopt, {{"110,00", "02/04/2026"}, {"110,00", "02/05/2026"}}, 0, {"", ""},
         {}},
    };
    // Each case on the shop as it was.
    const auto afresh = [this](int grace) {
        for (const char* table : {"Venda", "VendaItens", "LancCliente", "Nota", "SerieCodigo"})
            shop.exec(std::string("DELETE FROM ") + table);
        // Back to the quantities from SetUp, which expectNothingStored compares with at the end of
        // the test.
        shop.exec("UPDATE EstoqueAtual SET Atual = IIF(Codigo = '00000001', '10', '3')");
        shop.exec("UPDATE Parametros SET DiasJuros = ?", {grace});
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        afresh(c.grace);
        // No cash part, so every instalment becomes a note that can fall overdue.
        SaleToClose s = sale(c.rows, false);
        s.date = c.date;
        ASSERT_TRUE(SaleClosing(s).FinalizeSale().finished);
        // SQL's printf writes a decimal point, so the expected texts say 1.10 here and not 1,10 as
        // amounts read elsewhere. A missing interest is turned into an empty text, to tell it from
        // a charged zero.
        EXPECT_EQ(rows("SELECT IIF(Juros IS NULL, '', printf('%.2f', Juros)) FROM Nota ORDER BY NParcela"),
                  c.interest);
        EXPECT_EQ(rows("SELECT Historico, printf('%.4f', Valor) FROM LancCliente WHERE Historico = '004'"), c.charged);
        // Interest counts only for open notes due before today. In the first case that is 110,00 +
        // 1,10 + 110,00 = 221,10, and the customer's balance must be -221,10, since a debt is
        // negative.
        const rt::Value owed = shop.database().scalar(
            "SELECT SUM(Valor + IIF(Vencimento < ?, IFNULL(Juros, 0), 0)) FROM Nota WHERE Baixado = 'N'",
            {rt::Date(2026, 3, 2)});
        EXPECT_EQ(core::CustomerBalance("000001"), -owed.toCurrency().rounded(2));
    }

    SCOPED_TRACE("the rerun fails");
    // The first case is used again without grace days because it is the one that writes an 004
    // entry; the others would never reach the trigger. The trigger is not removed, so this part
    // has to stay last.
    afresh(0);
    shop.exec("CREATE TRIGGER RecusaJuros BEFORE INSERT ON LancCliente WHEN NEW.Historico = '004' "
              "BEGIN SELECT RAISE(FAIL, 'disco cheio'); END");
    SaleToClose s = sale(cases[0].rows, false);
    s.date = cases[0].date;
    d.answer(ui::mb::No);
    EXPECT_FALSE(SaleClosing(s).FinalizeSale().finished);
    EXPECT_TRUE(d.lastMessage().text.ends_with("'\r\rDeseja tentar novamente?")) << d.lastMessage().text;
    // The interest is written after the sale, so answering No has to take back the header, the
    // lines, the stock, the entries and the notes together.
    expectNothingStored();
}

} // namespace
