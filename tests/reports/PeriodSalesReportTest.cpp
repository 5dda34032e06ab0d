// The period sales report dialogs: the period boxes, the checks of the run,
// what each dialog hands the report host, and the reports previewed on a few
// sales.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "core/Globals.h"
#include "core/SystemDatabase.h"
#include "core/VisRelatorio.h"
#include "core/WindowRegistry.h"
#include "platform/print/Printer.h"
#include "platform/print/PrintOutput.h"
#include "platform/report/ReportFiles.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Format.h"
#include "platform/ui/Driver.h"
#include "platform/ui/Input.h"
#include "platform/ui/Instance.h"
#include "platform/ui/Services.h"
#include "reports/PeriodSalesReport.h"
#include "support/RegisterTestDatabase.h"

namespace {

using namespace reports;
// Text of a box with no digits typed. LeaveChecks::check also reads it as the mark of an entry
// that must be refused.
constexpr const char* Empty = "__/__/____";

class PeriodSalesReports : public ::testing::Test {
protected:
    // The four sales surround March 2009: 000101 falls on the day before it, 000102 and 000103 on
    // its first and last days, 000104 on the day after. A bound that is off by one day therefore
    // shows or loses a sale the tests look for. Moving any of these dates breaks the period tests.
    PeriodSalesReports()
    {
        report::ReportFiles::installMissing(core::DatabaseDirectory, DOLVEX_SOURCE_DIR "/reportfiles");
        shop.exec("INSERT INTO Clientes (codigo, nome) VALUES ('000012', 'Zilda Prado')");
        shop.exec("INSERT INTO Vendedor (codigo, nome) VALUES ('001', 'Rui Alves')");
        shop.exec("INSERT INTO Venda (codigo, data, hora, cliente, vendedor, subtotal, total) VALUES "
                  "('000101', '2009-02-28', '09:00', '000012', '001', 5, 5), "
                  "('000102', '2009-03-01', '10:00', '000012', '001', 10, 10), "
                  "('000103', '2009-03-31', '17:30', '000012', '001', 20, 20), "
                  "('000104', '2009-04-01', '08:15', '000012', '001', 40, 40)");
        // Only the two March sales get item rows, and their values add up to the totals above: 1 x
        // 10 and 2 x 10.
        shop.exec("INSERT INTO VendaItens (codigo, item, valorunitario, quantidade, valortotal) VALUES "
                  "('000102', '00000001', 10, 1, 10), ('000103', '00000001', 10, 2, 20)");
    }
    // Today as the boxes write it.
    static std::string today(const char* format = "dd/mm/yyyy") { return rt::Format(rt::Value(rt::today()), format); }

    // Copy of what the preview window held, kept because the window is closed before the test
    // makes its checks.
    struct Request {
        std::string title, file, selection;
        std::map<int, std::string> formulas;
        std::vector<std::string> page;
    };
    // Has to be called before the click that opens the preview, since the handler runs while that
    // window is modal. The handler keeps a reference to `into`, so the request must outlive the
    // click.
    void expectPreview(Request& into)
    {
        d.onModal<core::VisRelatorio>([this, &into](core::VisRelatorio& vis) {
            // The page starts empty and is read only after the clock moves on. If the window is no
            // longer loaded by then, it stays empty and shows() finds nothing in it.
            into = {vis.Title, vis.FileName, vis.SelectionFormula, vis.Formulas, {}};
            d.advance(1);
            if (!vis.loaded())
                return;
            into.page = vis.CR.pageText();
            d.press(ui::Key::Escape);
        });
    }
    // Looks for the text inside a single line, so a text broken over two lines is not found. An
    // empty page also gives false, so an EXPECT_FALSE on it means something only beside an
    // EXPECT_TRUE on the same page.
    static bool shows(const std::vector<std::string>& page, const std::string& text)
    {
        return std::any_of(page.begin(), page.end(),
                           [&](const std::string& l) { return l.find(text) != std::string::npos; });
    }
    // Types a period into the boxes; each Enter moves on.
    void period(SalesReportDialog& f, const std::string& first, const std::string& last)
    {
        f.TxtDataInicial.setFocus();
        d.type(first + "\n");
        d.type(last + "\n");
    }

    // Declared before the driver, so the database is built first and destroyed last.
    testsupport::RegisterTestDatabase shop;
    ui::Driver d;
};

TEST_F(PeriodSalesReports, OpensByNameWithItsTitleAndEmptyPeriod)
{
    EXPECT_TRUE(core::IsWindowAvailable("RelVendaA"));
    EXPECT_TRUE(core::IsWindowAvailable("RelVendaS"));
    auto& f = d.start<RelVendaS>();
    EXPECT_EQ(f.caption(), "Relatório de Vendas");
    EXPECT_EQ(f.LblTitulo.caption(), "Vendas por Período - Sintético");
    EXPECT_EQ(f.TxtDataInicial.text(), Empty);
    EXPECT_EQ(f.TxtDataFinal.text(), Empty);
    EXPECT_EQ(d.focused(), &f.TxtDataInicial);
    d.press(ui::Key::Escape);
    EXPECT_FALSE(f.loaded());
}

TEST_F(PeriodSalesReports, EnterFillsTodayAndMovesOn)
{
    auto& f = d.start<RelVendaS>();
    d.type("\n");
    EXPECT_EQ(f.TxtDataInicial.text(), today());
    EXPECT_EQ(d.focused(), &f.TxtDataFinal);
    d.type("\n");
    EXPECT_EQ(f.TxtDataFinal.text(), today());
    EXPECT_EQ(d.focused(), &f.CmdVideo);
}

TEST_F(PeriodSalesReports, FinalBoxWaitsForTheInitialOne)
{
    auto& f = d.start<RelVendaS>();
    d.click(f.CmdVideo);   // leaves the initial box empty
    f.TxtDataFinal.setFocus();
    EXPECT_EQ(d.focused(), &f.TxtDataInicial);
    // The button beside the final box is held to the same rule as the box itself.
    d.click(f.CmdDataFinal);
    EXPECT_EQ(d.focused(), &f.TxtDataInicial);
}

// What a box left with a partly typed date becomes, under each leave check.
struct LeaveCase {
    std::string typed, expected;
};

class LeaveChecks : public PeriodSalesReports {
protected:
    // Types each case into the initial box and moves the focus away, which is what sets off the
    // leave check. An expected Empty stands for a refusal: one new message, a cleared box and the
    // focus back on it. Any other expected text must come without a message.
    void check(SalesReportDialog& f, const std::vector<LeaveCase>& cases)
    {
        for (const LeaveCase& c : cases) {
            SCOPED_TRACE(c.typed);
            // Messages pile up over the cases, so each case is measured against the count it
            // started with.
            const std::size_t before = d.messages().size();
            f.TxtDataInicial.setFocus();
            d.type(c.typed);
            f.CmdVideo.setFocus();
            EXPECT_EQ(f.TxtDataInicial.text(), c.expected);
            if (c.expected == Empty) {
                // A failure here leaves check() at once, so lastMessage() is read only when this
                // case brought a message; the remaining cases are then skipped.
                ASSERT_EQ(d.messages().size(), before + 1);
                EXPECT_EQ(d.lastMessage().text, "Data inválida. Digite a data no formato 'dd/mm/aaaa'.");
                EXPECT_EQ(d.focused(), &f.TxtDataInicial);
            } else {
                EXPECT_EQ(d.messages().size(), before);
            }
            // Without this, the next case would type over the date the previous one left.
            f.ClearDates();
        }
    }
};

TEST_F(LeaveChecks, ShortCheckWidensOnlyATwoDigitYear)
{
    // Day, month and a two-digit year are enough: 050309 becomes 05/03/2009. 1205 has no year and
    // 12 no month, so both are refused. 31022009 is complete but February has no 31st, while
    // 29022008 passes because 2008 is a leap year.
    check(d.start<RelVendaS>(), {{"050309", "05/03/2009"},
                                 {"050320", "05/03/2020"},
                                 {"1205", Empty},
                                 {"12", Empty},
                                 {"31022009", Empty},
                                 {"29022008", "29/02/2008"}});
}

TEST_F(LeaveChecks, FullCheckAlsoCompletesMonthAndYearFromToday)
{
    // The missing parts come from today, so the expected text is built at run time: 12 typed in a
    // July gives 12/07 and the current year. Day 12 exists in every month, so the case holds
    // whenever the test runs.
    check(d.start<RelVendaA>(), {{"050309", "05/03/2009"},
                                 {"1205", "12/05/" + today("yyyy")},
                                 {"12", "12/" + today("mm/yyyy")},
                                 {"31022009", Empty}});
}

TEST_F(PeriodSalesReports, F2PastesTheCalendarDateEachTime)
{
    auto& f = d.start<RelVendaS>();
    d.press(ui::Key::F2, ui::Mod::Shift);   // nothing picked yet: nothing happens
    EXPECT_EQ(f.TxtDataInicial.text(), Empty);
    core::SelectedCalendarDate = "02/03/2009";
    d.press(ui::Key::F2, ui::Mod::Shift);
    EXPECT_EQ(f.TxtDataInicial.text(), "02/03/2009");
    EXPECT_EQ(d.focused(), &f.TxtDataFinal);
    // Shift+F2 served the initial box; the final one takes Ctrl+F2. The picked date is not used up
    // by the first paste, so both boxes can receive it.
    d.press(ui::Key::F2, ui::Mod::Ctrl);
    EXPECT_EQ(f.TxtDataFinal.text(), "02/03/2009");
    EXPECT_EQ(core::SelectedCalendarDate, "02/03/2009");
}

// The checks of the run, in their order; each stops before the database.
TEST_F(PeriodSalesReports, TheRunRefusesAnIncompleteOrReversedPeriod)
{
    struct Case {
        std::string first, last, message, firstAfter, lastAfter;
        bool focusFinal;
    };
    // The reversed period, 10 January to 2 January, loses only its final date; the initial one
    // stays and the focus goes to the box to be retyped.
    const Case cases[] = {
        {"", "", "Atenção!!! Você deve preencher a data inicial de processamento.", Empty, Empty, false},
        {"01032009", "", "Atenção!!! Você deve preencher a data final de processamento.", "01/03/2009", Empty, true},
        {"10012009", "02012009", "A data final não deve ser menor que a data inicial.", "10/01/2009", Empty, true},
    };
    auto& f = d.start<RelVendaS>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // The second case leaves 01/03/2009 in the initial box, so every case starts from cleared
        // boxes.
        f.ClearDates();
        if (!c.first.empty())
            f.TxtDataInicial.setText(c.first);
        if (!c.last.empty())
            f.TxtDataFinal.setText(c.last);
        d.click(f.CmdVideo);
        EXPECT_EQ(d.lastMessage().text, c.message);
        EXPECT_EQ(d.lastMessage().style, 16);
        EXPECT_EQ(f.TxtDataInicial.text(), c.firstAfter);
        EXPECT_EQ(f.TxtDataFinal.text(), c.lastAfter);
        EXPECT_EQ(d.focused(), c.focusFinal ? &f.TxtDataFinal : &f.TxtDataInicial);
    }
}

TEST_F(PeriodSalesReports, APeriodWithoutSalesSaysSoAndClearsThePeriod)
{
    auto& f = d.start<RelVendaA>();
    // January ends before the earliest sale, 28 February, so the query finds nothing.
    period(f, "01012009", "31012009");
    d.click(f.CmdVideo);
    EXPECT_EQ(d.lastMessage().text, "Não existe registros para este intervalo de datas.");
    EXPECT_EQ(f.TxtDataInicial.text(), Empty);
    EXPECT_EQ(f.TxtDataFinal.text(), Empty);
    EXPECT_EQ(d.focused(), &f.TxtDataInicial);
    EXPECT_EQ(ui::mousePointer(), ui::MousePointer::Default);
}

TEST_F(PeriodSalesReports, DatesCompareAsDatesAcrossTheYear)
{
    auto& f = d.start<RelVendaS>();
    // Compared as text, 31/12/2008 would come after 01/01/2009 and the period would be refused as
    // reversed. The message about missing sales shows that the order check let it through.
    period(f, "31122008", "01012009");
    d.click(f.CmdVideo);
    EXPECT_EQ(d.lastMessage().text, "Não existe registros para este intervalo de datas.");
}

TEST_F(PeriodSalesReports, OneDayPeriodOnTheLastSaleRuns)
{
    auto& f = d.start<RelVendaS>();
    Request r;
    expectPreview(r);
    // Equal bounds are a valid period. Sale 000103 was made at 17:30, so the final day has to
    // count beyond its first moment.
    period(f, "31032009", "31032009");
    d.click(f.CmdVideo);
    EXPECT_EQ(r.formulas[0], "DataInicial = Date(2009, 03, 31)");
    EXPECT_TRUE(shows(r.page, "000103"));
    EXPECT_FALSE(shows(r.page, "000102"));
}

// The preview of March 2009: what the dialog hands the host and what the
// report shows of the sales around the period.
class Previews : public PeriodSalesReports {
protected:
    // Runs the whole path for one dialog: period typed, video button clicked, preview captured,
    // boxes cleared. The dialogs differ here only in report file and title.
    void previewMarch(SalesReportDialog& f, const std::string& file, const std::string& title)
    {
        Request r;
        expectPreview(r);
        period(f, "01032009", "31032009");
        d.click(f.CmdVideo);
        EXPECT_EQ(r.file, core::DatabaseFolder() + file);
        EXPECT_EQ(r.title, title);
        EXPECT_EQ(r.formulas.at(0), "DataInicial = Date(2009, 03, 01)");
        EXPECT_EQ(r.formulas.at(1), "DataFinal = Date(2009, 03, 31)");
        // The period travels in the two formulas above, and the selection stays empty.
        EXPECT_EQ(r.selection, "");
        // Both bounds count; the days around the period do not.
        EXPECT_TRUE(shows(r.page, "000102"));
        EXPECT_TRUE(shows(r.page, "000103"));
        EXPECT_FALSE(shows(r.page, "000101"));
        EXPECT_FALSE(shows(r.page, "000104"));
        EXPECT_TRUE(shows(r.page, "Zilda Prado"));
        EXPECT_EQ(f.TxtDataInicial.text(), Empty);
        EXPECT_EQ(f.TxtDataFinal.text(), Empty);
        EXPECT_EQ(d.focused(), &f.TxtDataInicial);
    }
};

TEST_F(Previews, SummaryOfThePeriod)
{
    previewMarch(d.start<RelVendaS>(), "RVendaS.rpt",
                 "Relatório Sintético de Vendas por Período. Período de 01/03/2009 a 31/03/2009.");
}

TEST_F(Previews, DetailOfThePeriod)
{
    previewMarch(d.start<RelVendaA>(), "RVendaA.rpt",
                 "Relatório Analítico de Vendas por Período. Período de 01/03/2009 a 31/03/2009.");
}

TEST_F(PeriodSalesReports, PrintGivesNoTitleAndPrintsThePeriod)
{
    // Shared with the printer, so the captured documents are still readable after the printer lets
    // go of the output.
    auto printed = std::make_shared<print::CaptureOutput>();
    print::printer().setOutput(printed);
    auto& f = d.start<RelVendaS>();
    period(f, "01032009", "31032009");
    d.click(f.CmdImpressora);
    // Put back before the first ASSERT, because a failed one leaves the test and later tests would
    // keep printing into this capture.
    print::printer().setOutput(nullptr);
    ASSERT_EQ(printed->documents.size(), 1u);
    const std::string dump = printed->documents[0].dump();
    EXPECT_NE(dump.find("000102"), std::string::npos);
    EXPECT_EQ(dump.find("000104"), std::string::npos);
    // The previews carry these words in their title, so their absence shows that the printed
    // report got none.
    EXPECT_EQ(dump.find("Período de"), std::string::npos);
    EXPECT_EQ(f.TxtDataInicial.text(), Empty);
}

}  // namespace
