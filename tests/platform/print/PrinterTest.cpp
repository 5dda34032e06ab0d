/*
 * Drives a printer object through whole printouts and checks the documents it hands over, so no
 * real device is involved. Text, positions and paper settings build up pages inside the printer;
 * endDoc passes the finished document to the output it was built with, here one that keeps
 * documents in a list. The tests read that list afterwards, either as a text dump or page by page.
 * Most share a fixture with fixed paper and font, while those about a missing output or a queue's
 * own paper build their printers themselves.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <utility>
#include "platform/print/FontMetrics.h"
#include "platform/print/Printer.h"

namespace {

// The output must stay declared before the printer, since members are initialised in that order
// and the printer takes its pointer. Both hold the same object, which is how a test sees what
// endDoc delivered.
struct PrinterFixture : ::testing::Test {
    std::shared_ptr<print::CaptureOutput> capture = std::make_shared<print::CaptureOutput>();
    print::Printer printer{capture};

    // Every expected position and line count below rests on these three settings: Letter paper,
    // 120 twips per character and 230 per line.
    void SetUp() override
    {
        printer.setPaperSize(print::Printer::PaperLetter);
        printer.setFontName("Courier New");
        printer.setFontSize(10);
    }
};

} // namespace

// Courier New's advance is 0.6 em: 10 pt gives 120 twips per character.
TEST_F(PrinterFixture, MeasuresInTwips)
{
    EXPECT_DOUBLE_EQ(printer.textWidth("ABC"), 360);
    EXPECT_DOUBLE_EQ(printer.textHeight(), 230);
    EXPECT_NEAR(printer.scaleHeight(), 15120, 0.01);   // Letter less two 6,35 mm edges
    printer.setScaleMode(print::ScaleMode::Millimeters);
    EXPECT_NEAR(printer.scaleWidth(), 215.9 - 12.7, 1e-9);
    // The widths above come from this substitute family, so the test needs it installed on the
    // machine that runs it.
    EXPECT_EQ(print::FontMetrics::installedFamily("Courier New"), "Liberation Mono");
}

// Two pages with text where it was put, as a card printout does it.
TEST_F(PrinterFixture, TwoPagesWithTextAtKnownPositions)
{
    printer.print();
    printer.setFontBold(true);
    // Columns count from 1: column 5 starts after four characters, 480 twips or 8.47 mm, and the
    // 6.35 mm edge makes that the 14.8 in the dump.
    printer.tab(5);
    printer.printInline("Ficha");
    printer.setFontBold(false);
    printer.printInline(" de teste");
    printer.print();
    // Positions are in twips from the printable corner, about 56.7 to the millimetre, while the
    // dump measures from the paper's edge: 126 mm in becomes 132.4.
    printer.setCurrentX(126 * 56.7);
    printer.setCurrentY(140 * 56.7);
    printer.print("(1.234,56)");
    EXPECT_EQ(printer.page(), 1);
    printer.newPage();
    EXPECT_EQ(printer.page(), 2);
    printer.print("Folha 2");
    printer.endDoc();

    ASSERT_EQ(capture->documents.size(), 1u);
    EXPECT_EQ(capture->documents[0].dump(),
              "page 1 215.9x279.4\n"
              "T 14.8 10.4 \"Ficha\" Courier New 10 b\n"
              "T 25.4 10.4 \" de teste\" Courier New 10\n"
              "T 132.4 146.4 \"(1.234,56)\" Courier New 10\n"
              "page 2 215.9x279.4\n"
              "T 6.3 6.3 \"Folha 2\" Courier New 10\n");
    EXPECT_EQ(printer.page(), 1);
    EXPECT_FALSE(printer.printing());
}

// A position set before anything is printed holds for the first text.
TEST_F(PrinterFixture, PositionBeforeTheFirstTextHolds)
{
    printer.setScaleMode(print::ScaleMode::Millimeters);
    printer.setCurrentX(100.15);
    printer.setCurrentY(40.65);
    printer.print("Centro");
    printer.endDoc();
    EXPECT_EQ(capture->documents.at(0).dump(), "page 1 215.9x279.4\nT 106.5 47.0 \"Centro\" Courier New 10\n");
}

// A line that does not fit below starts the next page by itself.
TEST_F(PrinterFixture, FullPageBreaksByItself)
{
    // The printable height of 15120 twips holds 65 lines of 230 (14950); a 66th would reach 15180,
    // so it opens page 2.
    for (int i = 1; i <= 66; ++i)
        printer.print("linha " + std::to_string(i));
    EXPECT_EQ(printer.page(), 2);
    printer.endDoc();
    const auto& pages = capture->documents.at(0).pages;
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0].items.size(), 65u);
    EXPECT_EQ(std::get<print::TextRun>(pages[1].items[0]).text, "linha 66");
}

// Ending with nothing begun delivers no document, not an empty one, and killDoc discards the begun
// page so that the endDoc after it finds nothing either.
TEST_F(PrinterFixture, KillDocAndEmptyDocumentsPrintNothing)
{
    printer.endDoc();
    printer.print("rascunho");
    printer.killDoc();
    printer.endDoc();
    EXPECT_TRUE(capture->documents.empty());
}

// The empty print has already begun the page and moved down a line, but with no text on it yet the
// page still takes the new orientation.
TEST_F(PrinterFixture, LandscapeAppliesToTheBlankPage)
{
    printer.print();
    printer.setOrientation(print::Printer::Landscape);
    printer.print("cheque");
    printer.endDoc();
    const auto& page = capture->documents.at(0).pages.at(0);
    EXPECT_DOUBLE_EQ(page.width, 279.4);
}

TEST(Printer, MissingOutputIsAPrinterError)
{
    print::Printer printer;
    // Printing without an output succeeds; the error comes only when endDoc has to deliver.
    printer.print("x");
    try {
        printer.endDoc();
        ADD_FAILURE() << "no error";
    } catch (const print::PrinterError& e) {
        EXPECT_EQ(e.number(), print::PrinterError::Unavailable);
    }
    // The failed document is not left open, so the printer is idle again after the error.
    EXPECT_FALSE(printer.printing());
    EXPECT_EQ(print::PrinterError("recusado").number(), print::PrinterError::Refused);
}

// A paper of the printout's own size lies as it was given in either
// orientation, and a standard paper code brings the standard size back.
TEST_F(PrinterFixture, AUserPaperKeepsItsSizeInEitherOrientation)
{
    for (int orientation : {print::Printer::Portrait, print::Printer::Landscape}) {
        printer.setOrientation(orientation);
        // Wider than tall on purpose: a portrait setting that turned the paper upright would swap
        // these two numbers.
        printer.setPaperSize(190.0, 160.0);
        EXPECT_EQ(printer.paperSize(), print::Printer::PaperUser);
        printer.print("voucher");
        printer.endDoc();
        const auto& page = capture->documents.back().pages.at(0);
        EXPECT_DOUBLE_EQ(page.width, 190);
        EXPECT_DOUBLE_EQ(page.height, 160);
    }
    printer.setOrientation(print::Printer::Portrait);
    printer.setPaperSize(print::Printer::PaperA4);
    printer.print("folha");
    printer.endDoc();
    EXPECT_DOUBLE_EQ(capture->documents.back().pages.at(0).height, 297);
}

// 200 lines overflow the first page at either scale, so its item count is the page's capacity.
// Halving the 230 twip line to 115 fits 131 lines against 65, one more than double because the
// leftover strip now holds a line; hence the range of 2 to 2n + 1.
TEST_F(PrinterFixture, APageScaleDrawsSmallerAndHoldsMoreLines)
{
    auto linesOnFirstPage = [&](double scale) {
        printer.setPageScale(scale);
        for (int i = 0; i < 200; ++i)
            printer.print("linha");
        printer.endDoc();
        const print::PageDocument& doc = capture->documents.back();
        return doc.pages.front().items.size();
    };
    const std::size_t whole = linesOnFirstPage(1.0);
    const std::size_t half = linesOnFirstPage(0.5);
    EXPECT_GE(half, 2 * whole);
    EXPECT_LE(half, 2 * whole + 1);
    const auto& run = std::get<print::TextRun>(capture->documents.back().pages.front().items[1]);
    EXPECT_DOUBLE_EQ(run.font->size, 5.0);
    // The scale lasts for one document, which is why the helper sets it before each.
    EXPECT_EQ(printer.pageScale(), 1.0);   // the next document is drawn whole again
}

// A printout that names no paper takes the one its queue loads (A4 when the
// output cannot tell), upright or turned; one that names its paper keeps it.
TEST(Printer, APrintoutNamingNoPaperTakesTheQueues)
{
    // Stands in for a queue with a known paper; an empty value means it cannot tell.
    struct Queue : print::CaptureOutput {
        std::optional<std::pair<double, double>> paper;
        std::optional<std::pair<double, double>> defaultPaper() const override { return paper; }
    };
    const struct {
        std::optional<std::pair<double, double>> queue;
        int paper;
        int orientation;
        // Width and height expected after turning. A queue reporting 279.4 x 215.9 still gives an
        // upright 215.9 x 279.4 in portrait, so the orientation decides, not the order the queue
        // reports.
        double width, height;
    } cases[] = {
        {std::nullopt, print::Printer::PaperDefault, print::Printer::Portrait, 210, 297},
        {std::make_pair(215.9, 279.4), print::Printer::PaperDefault, print::Printer::Portrait, 215.9, 279.4},
        {std::make_pair(279.4, 215.9), print::Printer::PaperDefault, print::Printer::Portrait, 215.9, 279.4},
        {std::make_pair(215.9, 279.4), print::Printer::PaperDefault, print::Printer::Landscape, 279.4, 215.9},
        {std::make_pair(215.9, 279.4), print::Printer::PaperA4, print::Printer::Portrait, 210, 297},
        {std::make_pair(210.0, 297.0), print::Printer::PaperLetter, print::Printer::Portrait, 215.9, 279.4},
    };
    for (const auto& c : cases) {
        auto queue = std::make_shared<Queue>();
        queue->paper = c.queue;
        print::Printer printer(queue);
        EXPECT_EQ(printer.paperSize(), print::Printer::PaperDefault);
        printer.setPaperSize(c.paper);
        printer.setOrientation(c.orientation);
        printer.print("folha 1");
        // A second page shows that the chosen paper holds beyond the first.
        printer.newPage();
        printer.print("folha 2");
        printer.endDoc();
        ASSERT_EQ(queue->documents.size(), 1u);
        for (const print::Page& page : queue->documents[0].pages) {
            EXPECT_DOUBLE_EQ(page.width, c.width);
            EXPECT_DOUBLE_EQ(page.height, c.height);
        }
    }
}
