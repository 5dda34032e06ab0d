// The cheque sheets of a period: their lines and sums, the window, and the
// paged printout with its header, continuation rule and refusals.
#include <gtest/gtest.h>

#include <algorithm>

#include "ChequeFixture.h"
#include "cheques/ChequeSheet.h"
#include "platform/print/PrintOutput.h"
#include "platform/print/Printer.h"
#include "platform/runtime/Text.h"
#include "platform/ui/Application.h"
#include "platform/ui/Input.h"

namespace {

using namespace cheques;

// Joins the shop data to a test case and catches what is printed. The printer is reached through a
// global function and shared between tests, so each test sets its output and takes it away again.
class Sheets : public chequetest::ChequeShop, public ::testing::Test {
protected:
    // The body runs after the members are initialised, so the capture declared further down
    // already exists when it is handed over.
    Sheets() { print::printer().setOutput(printed); }
    // Also drops an output that a test put in place of the capture, so the next test does not
    // inherit it.
    ~Sheets() override { print::printer().setOutput(nullptr); }
    std::shared_ptr<print::CaptureOutput> printed = std::make_shared<print::CaptureOutput>();
    const rt::Date march1{2024, 3, 1};
    const rt::Date march31{2024, 3, 31};
    // A cheque of its own account, so that each has its own key.
    void cheque(const std::string& number, const std::string& value, const std::string& due,
                const std::string& emitter, const std::string& settled = "N")
    {
        // The account is made from the number, so number "2" gets account "C2".
        store(number, value, due, settled, "C" + number);
        // Every cheque gets the same processing day, 5 March. The row is found by its number
        // alone, so a test must not use a number twice.
        shop.exec("UPDATE ChequeC SET Correntista = ?, Processamento = ? WHERE Cheque = ?",
                  {emitter, std::string("2024-03-05"), number});
    }
};

TEST_F(Sheets, OpenChequesByDueDate)
{
    // Amounts are given with a point here and with a comma below, and both must come out in the
    // one printed form, 1.234,50 and 0,10. Cheque 2 is stored before cheque 1 although the sheet
    // lists it second.
    cheque("2", "1234.5", "2024-03-05", "Zeca");
    cheque("1", "0,10", "2024-03-05", "Ana");
    cheque("3", "0,20", "2024-03-10", "Bia");
    cheque("4", "99", "2024-03-10", "Bia", "S");   // settled: not on the open sheet
    cheque("5", "99", "2024-04-01", "Bia");       // after the period
    // The first day sums to 0,10 + 1.234,50 = 1.234,60. With the 0,20 of the second day the whole
    // is 1.234,80 over three cheques, so neither 99 may slip in.
    const auto lines = SheetLines(OpenByDueDate(), ReadSheet(OpenByDueDate(), march1, march31));
    const std::vector<std::string> expected = {
        "******************************* Cheques com Vencimento no dia 05/03/2024 *******************************",
        "",
        "001       1234              C1        1 Ana                                         000012          0,10",
        "001       1234              C2        2 Zeca                                        000012      1.234,50",
        "",
        "Total da Data >> Cheques:          2                                                Valor:      1.234,60",
        std::string(104, '-'),
        "******************************* Cheques com Vencimento no dia 10/03/2024 *******************************",
        "",
        "001       1234              C3        3 Bia                                         000012          0,20",
        "",
        "Total da Data >> Cheques:          1                                                Valor:          0,20",
        std::string(104, '-'),
        "Total Geral >>>> Cheques:          3                                                Valor:      1.234,80",
        std::string(104, '-'),
    };
    EXPECT_EQ(lines, expected);
    for (const std::string& line : lines) {
        if (!line.empty()) {
            // Banners, details, totals and rules all fill the 104 columns; only the spacer lines
            // are empty.
            EXPECT_EQ(rt::Len(line), 104u) << line;
        }
    }
}

// The last day of a period is in it whatever the day, the last day dates
// can carry included.
TEST_F(Sheets, EverySheetTakesTheLastDayOfItsPeriod)
{
    // No date follows this one, so a period limit worked out as "before the next day" could not be
    // formed.
    cheque("1", "10", "9999-12-31", "Ana");
    cheque("2", "20", "9999-12-31", "Bia", "S");
    cheque("3", "30", "2024-02-29", "Caio");   // before the period
    // Puts all three dates of a cheque on the same day, so the expected rows are the same
    // whichever date a sheet selects by.
    shop.exec("UPDATE ChequeC SET Processamento = Vencimento, Pagamento = Vencimento");
    // Adds a time of day to a due date on the last day, which a plain comparison with that day's
    // date could miss. It runs after the copy above, so the processing and settlement dates stay
    // without a time.
    shop.exec("UPDATE ChequeC SET Vencimento = '9999-12-31 10:30:00' WHERE Cheque = '2'");
    struct Case {
        const char* sheet;
        SheetSpec spec;
    };
    // The name only labels a failure through SCOPED_TRACE; the spec is what gets tested.
    const Case cases[] = {
        {"RelChequeAV", OpenByDueDate()},          {"RelChequeBV", SettledByDueDate()},
        {"RelChequePAV", OpenByProcessingDate()},  {"RelChequePBV", SettledBySettlementDate()},
        {"RelChequeCAV", OpenByCustomer()},        {"RelChequeCBV", SettledByCustomer()},
        {"RelChequeDBV", SettledByDestination()},
    };
    const rt::Date last{9999, 12, 31};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sheet);
        // One long period and one of a single day, where both ends are equal. Cheque 3 of 29
        // February lies before either.
        for (const rt::Date first : {march1, last}) {
            EXPECT_TRUE(SheetHasRows(c.spec, first, last));
            const auto rows = ReadSheet(c.spec, first, last);
            ASSERT_EQ(rows.size(), 1u);
            // Sheets of settled cheques must find only cheque 2 and sheets of open ones only
            // cheque 1.
            EXPECT_EQ(rows[0].cheque.toText(), c.spec.settled == "S" ? "2" : "1");
        }
        // With the period ending one day earlier nothing is left, so the last day is not reached
        // by too wide a limit.
        EXPECT_FALSE(SheetHasRows(c.spec, march1, rt::Date(9999, 12, 30)));
    }
}

TEST_F(Sheets, DateColumnsAndWideAmounts)
{
    // Both the name and the amount are long, to see which of them gives way on the line.
    cheque("1", "123456789", "2024-03-05", "Emitente De Nome Muito Comprido Que Nao Cabe Na Coluna", "S");
    shop.exec("UPDATE ChequeC SET Pagamento = '2024-03-20'");
    const auto lines = SheetLines(SettledByDueDate(), ReadSheet(SettledByDueDate(), march1, march31));
    // One cheque makes a banner, a blank, the detail, a blank, the day's total, a rule, the grand
    // total and a rule. That puts the detail at index 2 and the grand total at index 6.
    ASSERT_EQ(lines.size(), 8u);
    // The name is cut after "Comprido" while the settlement date and the amount are printed whole.
    EXPECT_EQ(lines[2], "001       1234              C1        1 Emitente De Nome Muito Comprido  000012 20/03/2024 "
                        "123.456.789,00");
    EXPECT_EQ(lines[6].substr(lines[6].size() - 14), "123.456.789,00");
    const auto byPayment = SheetLines(SettledBySettlementDate(), ReadSheet(SettledBySettlementDate(), march1, march31));
    // This sheet groups by settlement day, not by due day. The text with its spaces is 36
    // characters, so 34 stars on either side make 34 + 36 + 34 = 104.
    EXPECT_EQ(byPayment[0], std::string(34, '*') + " Cheques Baixados no dia 20/03/2024 " + std::string(34, '*'));
    EXPECT_NE(byPayment[2].find("05/03/2024"), std::string::npos);   // the due date in the date column
    const auto processed = SheetLines(OpenByProcessingDate(), ReadSheet(OpenByProcessingDate(), march1, march31));
    // A sheet without rows still has its grand total and the rule below it, hence two lines.
    EXPECT_EQ(processed.size(), 2u);   // settled: not on the open sheet
    EXPECT_EQ(SheetLines(OpenByDueDate(), {}).front().substr(0, 36), "Total Geral >>>> Cheques:          0");
}

TEST_F(Sheets, OpenChequesByCustomerThenDay)
{
    // Stored with the later day first, so the order of days within the customer has to come from
    // the sheet.
    cheque("2", "20", "2024-03-06", "Ana");
    cheque("1", "10", "2024-03-05", "Ana");
    cheque("3", "30", "2024-03-05", "Bia");
    // Moves cheque 3 to a second customer; the other two keep the one the fixture gives them.
    shop.exec("UPDATE ChequeC SET CodigoCliente = '000020', Cliente = 'Padaria Estrela' WHERE Cheque = '3'");
    const SheetSpec spec = OpenByCustomer();
    const auto lines = SheetLines(spec, ReadSheet(spec, march1, march31));
    // Each line by its start: banners, details (bank), blanks, totals and rules.
    std::vector<std::string> shape;
    // Fourteen characters are enough to tell the kinds of line apart, and for a detail they end
    // right after the branch, as in "001       1234".
    for (const std::string& line : lines)
        shape.push_back(line.substr(0, 14));
    const std::vector<std::string> expected = {
        "Cliente >>> 00", "--------------", "**************", "", "001       1234", "", "Total da Data ",
        "--------------", "**************", "", "001       1234", "", "Total da Data ", "--------------",
        "Total Cliente ", "--------------", "Cliente >>> 00", "--------------", "**************", "",
        "001       1234", "", "Total da Data ", "--------------", "Total Cliente ", "==============",
        "Total Geral >>", "=============="};
    EXPECT_EQ(shape, expected);
    EXPECT_EQ(lines[0], "Cliente >>> 000012 - Marmoraria Central");
    EXPECT_EQ(lines[16], "Cliente >>> 000020 - Padaria Estrela");
    EXPECT_EQ(rt::Len(lines[4]), 104u);
    // Limited to the second customer: 2 lines of heading, 6 for its day, 2 for its total and 2 for
    // the grand total make 12.
    EXPECT_EQ(SheetLines(spec, ReadSheet(spec, march1, march31, "000020")).size(), 12u);
}

// Settled cheques by destination, then by settlement day: one destination
// over two days, and destinations that differ only in capitals kept apart.
TEST_F(Sheets, SettledChequesByDestinationThenDay)
{
    struct Settled {
        const char *number, *value, *due, *emitter, *paid, *destination;
    };
    // Storing a cheque through the fixture helper sets neither settlement day nor destination
    // here, so both are written afterwards, by cheque number.
    auto settle = [&](const Settled& c) {
        cheque(c.number, c.value, c.due, c.emitter, "S");
        shop.exec("UPDATE ChequeC SET Pagamento = ?, Destino = ? WHERE Cheque = ?",
                  {std::string(c.paid), std::string(c.destination), std::string(c.number)});
    };
    // Cheque 5 was settled after the period and cheque 6 went elsewhere, so both must stay out of
    // the first sheet. The days are stored out of order to test the sorting.
    for (const Settled& c : {Settled{"1", "10", "2024-03-09", "Ana", "2024-03-12", "Banco Central"},
                             Settled{"2", "20", "2024-03-08", "Bia", "2024-03-11", "Banco Central"},
                             Settled{"3", "30", "2024-03-07", "Caio", "2024-03-11", "Banco Central"},
                             Settled{"5", "50", "2024-03-07", "Eva", "2024-04-01", "Banco Central"},
                             Settled{"6", "60", "2024-03-07", "Fabio", "2024-03-11", "Outro Lugar"}})
        settle(c);
    const SheetSpec spec = SettledByDestination();
    const auto lines = SheetLines(spec, ReadSheet(spec, march1, march31, "Banco Central"));
    std::vector<std::string> shape;
    for (const std::string& line : lines)
        shape.push_back(line.substr(0, 14));
    // Each of the two days, then the destination, then the whole.
    const std::vector<std::string> expected = {
        "Local de Desti", "--------------", "**************", "", "001       1234", "001       1234", "",
        "Total da Data ", "--------------", "**************", "", "001       1234", "", "Total da Data ",
        "--------------", "Total Local >>", "==============", "Total Geral >>", "=============="};
    EXPECT_EQ(shape, expected);
    EXPECT_EQ(lines[0], "Local de Destino >>> Banco Central");
    EXPECT_EQ(lines[2], std::string(34, '*') + " Cheques Baixados no dia 11/03/2024 " + std::string(34, '*'));
    // Within a day by due date: cheque 3 (07/03) before cheque 2 (08/03).
    EXPECT_NE(lines[4].find(" C3 "), std::string::npos);
    EXPECT_NE(lines[15].find("Cheques:          3"), std::string::npos);
    EXPECT_NE(lines[15].find("60,00"), std::string::npos);
    for (const std::string& line : lines) {
        if (line.starts_with("001")) {
            EXPECT_EQ(rt::Len(line), 104u) << line;
        }
    }

    // The same text in other capitals is a destination of its own, never
    // interleaved with the first.
    settle({"4", "40", "2024-03-07", "Davi", "2024-03-12", "BANCO CENTRAL"});
    // Without a destination to limit it, the sheet takes in every cheque settled in the period.
    const auto all = SheetLines(spec, ReadSheet(spec, march1, march31));
    const auto banners = std::count_if(all.begin(), all.end(),
                                       [](const std::string& l) { return l.starts_with("Local de Destino >>> "); });
    // The three are "Banco Central", "BANCO CENTRAL" and "Outro Lugar". Rows of the first two
    // mixed together would start new groups and raise the count.
    EXPECT_EQ(banners, 3);
    // The grand total stands just above the closing rule. It counts cheques 1, 2, 3, 4 and 6,
    // since cheque 5 was settled in April.
    EXPECT_NE(all[all.size() - 2].find("Cheques:          5"), std::string::npos);
    // On paper the destination banner is shorter; nothing else differs.
    const auto paper = SheetLines(spec, ReadSheet(spec, march1, march31), true);
    ASSERT_EQ(paper.size(), all.size());
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (all[i].starts_with("Local de Destino >>> "))
            EXPECT_EQ(paper[i], "Local Destino >>> " + all[i].substr(21));
        else
            EXPECT_EQ(paper[i], all[i]);
    }
}

TEST_F(Sheets, PrintsWithAHeaderOnEveryPage)
{
    // Two days of 40 cheques each, enough detail lines to run past the first page.
    for (int i = 1; i <= 80; ++i)
        cheque(std::to_string(i), "10", i <= 40 ? "2024-03-05" : "2024-03-06", "Ana");
    // Prints straight from the form without opening its window.
    ASSERT_TRUE(ui::form<RelChequeAV>().Imprime(march1, march31));
    ASSERT_EQ(printed->documents.size(), 1u);
    const print::PageDocument& doc = printed->documents[0];
    ASSERT_GE(doc.pageCount(), 2);
    const std::string dump = doc.dump();
    EXPECT_NE(dump.find("Relatório de Cheques em Aberto por Vencimento."), std::string::npos);
    EXPECT_NE(dump.find("Período de 01/03/2024 a 31/03/2024"), std::string::npos);
    EXPECT_NE(dump.find("\"Folha: 2\""), std::string::npos);
    // The continuation rule gives up its last three dashes for the arrows, so 101 + 3 keeps it at
    // 104 columns.
    EXPECT_NE(dump.find(std::string(101, '-') + ">>>"), std::string::npos);
    EXPECT_NE(dump.find("Total Geral >>>> Cheques:         80"), std::string::npos);
    // The last column stays inside the printable width.
    print::Printer& p = print::printer();
    // Measures a full line of 104 digits with the printer's present settings, after the sheet has
    // been printed.
    EXPECT_LE(p.textWidth(std::string(104, '0')), p.scaleWidth());
}

// Fails at the moment the finished document is handed over, with a text that the message to the
// user has to repeat.
class RefusingPrinter : public print::PrintOutput {
public:
    void submit(const print::PageDocument&) override { throw print::PrinterError("sem papel"); }
};

TEST_F(Sheets, ARefusedPrinterIsReported)
{
    cheque("1", "10", "2024-03-05", "Ana");
    // Replaces the capture that the fixture's constructor set.
    print::printer().setOutput(std::make_shared<RefusingPrinter>());
    EXPECT_FALSE(ui::form<RelChequeAV>().Imprime(march1, march31));
    // The printer's own text follows the fixed sentence on a second line. The error must not
    // escape from Imprime, which answers false instead.
    EXPECT_EQ(d.lastMessage().text, "Atenção!!! Não foi possível imprimir o relatório.\r\nsem papel");
    EXPECT_EQ(d.lastMessage().style, 16);
    // A refused job must not leave the printer in the middle of a document.
    EXPECT_FALSE(print::printer().printing());
}

TEST_F(Sheets, TheWindowShowsTheLinesAndPrintsThemAgain)
{
    cheque("1", "10", "2024-03-05", "Ana");
    // The handler has to be in place before the window opens, because it acts on the window while
    // Abre is still showing it.
    d.onModal<RelChequeAV>([&](RelChequeAV& w) {
        EXPECT_EQ(w.caption(), "Relatório de Cheques em Aberto por Vencimento. Período de 01/03/2024 à 31/03/2024.");
        // One cheque gives the same eight lines as on any sheet with a single day.
        EXPECT_EQ(w.LstDescricao.listCount(), 8);
        d.click(w.CmdImpressora);
        d.click(w.CmdImpressora);
        // Printing twice must leave the list as it was, without adding the lines again.
        EXPECT_EQ(w.LstDescricao.listCount(), 8);
        w.CmdFechar.setFocus();
        d.press(ui::Key::Space);   // the keyboard does not close it
        EXPECT_TRUE(d.isOpen("RelChequeAV"));
        // Releasing the right button on it closes the window, as the check after the handler
        // shows.
        d.mouseUp(w.CmdFechar, ui::Mouse::Right);
    });
    ui::Application::instance().input([&] { ui::form<RelChequeAV>().Abre(march1, march31); });
    // One document for each click on the print button, so opening the window prints nothing by
    // itself.
    EXPECT_EQ(printed->documents.size(), 2u);
    EXPECT_FALSE(d.isOpen("RelChequeAV"));
}

}  // namespace
