/*
 * Drives the page painter and the PDF writer with page documents built in memory and judges them
 * by what comes out. The PDF tests write to a temporary folder, read the file back as raw bytes
 * and search them with regular expressions for page objects and paper sizes. The preview test
 * paints a report view into an image and samples single pixels. The cheque test captures what the
 * shared printer produces, so that printer's output has to be set before printing and released
 * afterwards. The last test compares page layouts alone and draws nothing.
 */
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>
#include "desktop/ReportPainter.h"
#include "desktop/ReportPdf.h"
#include "finance/ChequePrint.h"
#include "platform/report/ReportView.h"
#include "platform/ui/Driver.h"
#include "platform/ui/Form.h"
#include "platform/print/Printer.h"
#include "QtApplication.h"

namespace {

// A form with one report view of 9000 by 6000 units. Painted at a scale of 1/15 that is 600 by 400
// pixels, the size of the image the preview test paints on, so the two have to change together.
class FrmPreviewPainted : public ui::Form {
public:
    FrmPreviewPainted() : ui::Form("FrmPreviewPainted") { CRView.move(0, 0, 9000, 6000); }
    report::ReportView CRView{this, "CRView"};
};

// Prints through a real Printer into a capture and returns the captured document. The count must
// be at least 1, because the first page is indexed below.
print::PageDocument pages(int count)
{
    auto capture = std::make_shared<print::CaptureOutput>();
    print::Printer p(capture);
    p.setFontName("Courier New");
    p.setFontSize(10);
    for (int i = 1; i <= count; ++i) {
        // Breaks come only between pages, so a count of 3 asks for two of them and leaves no blank
        // page to upset the page count.
        if (i > 1)
            p.newPage();
        if (i == 2)
            p.setOrientation(print::Printer::Landscape);
        p.setFontBold(i == 1);
        p.print("Folha " + std::to_string(i) + " - Relatório de Notas em Aberto");
    }
    // The document is ended before the capture is read; at(0) throws if nothing arrived.
    p.endDoc();
    print::PageDocument doc = capture->documents.at(0);
    doc.pages[0].items.emplace_back(print::Line{10, 30, 200, 30, 0.3});
    doc.pages[0].items.emplace_back(print::Box{10, 40, 50, 20, 0.2});
    return doc;
}

// Binary mode keeps the PDF's bytes as written. A file that cannot be opened gives an empty
// string, which the callers' size checks then catch.
std::string slurp(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace

TEST(ReportPdf, WritesAValidPdfWithOnePagePerPage)
{
    desktoptest::EnsureQApplication();
    QTemporaryDir dir;
    for (int count : {1, 3}) {
        const QString path = dir.filePath(QString("relatorio-%1.pdf").arg(count));
        ASSERT_TRUE(desktop::ReportPdf::write(pages(count), path));
        const std::string pdf = slurp(path.toStdString());
        ASSERT_GT(pdf.size(), 500u);
        EXPECT_EQ(pdf.substr(0, 5), "%PDF-");
        EXPECT_NE(pdf.find("%%EOF"), std::string::npos);
        // The trailing [^s] keeps the /Pages tree node from being counted as a page.
        const QRegularExpression page(R"(/Type\s*/Page[^s])");
        int found = 0;
        for (auto it = page.globalMatch(QString::fromLatin1(pdf.data(), static_cast<qsizetype>(pdf.size())));
             it.hasNext(); it.next())
            ++found;
        EXPECT_EQ(found, count);
    }
}

TEST(ReportPdf, UnwritablePathFails)
{
    desktoptest::EnsureQApplication();
    EXPECT_FALSE(desktop::ReportPdf::write(pages(1), "/nonexistent-folder/x.pdf"));
}

// The preview paints its current page where its scroll offsets put it.
TEST(ReportPainter, PaintsThePreviewsCurrentPage)
{
    desktoptest::EnsureQApplication();
    print::PageDocument doc;
    doc.pages.emplace_back();
    doc.pages.emplace_back();
    // Only the second page has a frame, so painting the first one by mistake would leave the
    // corner pixel without black.
    doc.pages[1].items.emplace_back(print::Box{0, 0, 210, 297, 2.0});
    QImage shot(600, 400, QImage::Format_RGB32);
    ui::Driver d;
    auto& f = d.start<FrmPreviewPainted>();
    f.CRView.setDocument(doc);
    f.CRView.nextPage();
    QPainter painter(&shot);
    desktop::ReportPainter::paintView(painter, f.CRView, 1.0 / 15);
    painter.end();
    // 100 %: the page's black frame starts at the control's corner.
    EXPECT_EQ(shot.pixelColor(1, 1), QColor(Qt::black));
    EXPECT_EQ(shot.pixelColor(300, 200), QColor(Qt::white));
    // A 210 x 297 page fitted into 600 x 400 pixels is bound by its height: 400 / 297 * 210 is
    // about 283 pixels wide, so x = 590 lies beside it.
    f.CRView.zoomToFit();
    QPainter again(&shot);
    desktop::ReportPainter::paintView(again, f.CRView, 1.0 / 15);
    again.end();
    EXPECT_EQ(shot.pixelColor(590, 200), QColor(128, 128, 128));   // the desk beside the fitted page
}

// The cheque and its copy voucher as the desktop writes their page models:
// one landscape page for the cheque, one 190 x 160 mm page for the voucher,
// and the check that a printer took a page's paper before anything is drawn.
namespace {

// The paper of every page of a PDF file, in points, as its MediaBox says.
std::vector<QSizeF> MediaBoxes(const QString& path)
{
    const std::string pdf = slurp(path.toStdString());
    // The captures are left, bottom, right and top, so a size is the third minus the first by the
    // fourth minus the second.
    const QRegularExpression box(R"(/MediaBox\s*\[\s*([-\d.]+)\s+([-\d.]+)\s+([-\d.]+)\s+([-\d.]+)\s*\])");
    std::vector<QSizeF> sizes;
    for (auto it = box.globalMatch(QString::fromLatin1(pdf.data(), static_cast<qsizetype>(pdf.size()))); it.hasNext();) {
        const auto m = it.next();
        sizes.emplace_back(m.captured(3).toDouble() - m.captured(1).toDouble(),
                           m.captured(4).toDouble() - m.captured(2).toDouble());
    }
    return sizes;
}

// PDF units are 72 to the inch: 210 mm gives about 595.3 points and 297 mm about 841.9.
double Points(double mm)
{
    return mm * 72.0 / 25.4;
}

} // namespace

TEST(ChequePdf, TheChequeIsOneLandscapePageAndTheVoucherOnePageOf190By160)
{
    desktoptest::EnsureQApplication();
    ui::Driver d;
    auto capture = std::make_shared<print::CaptureOutput>();
    print::printer().setOutput(capture);
    print::printer().setPaperSize(print::Printer::PaperA4);
    finance::ChequePrintLayout layout;
    layout.BankCode = "104";
    layout.Amount.Text = "1.234,56";
    layout.Payee.Text = "Fornecedora Alfa Ltda";
    layout.Place.Text = "Campinas";
    layout.Day.Text = "05";
    layout.Month.Text = "Março";
    layout.Year.Text = "26";
    finance::BuildChequeLayout(layout);
    finance::ChequePrintValues cheque;
    cheque.BranchCity = "Campinas";
    cheque.BankName = "Caixa Econômica Federal";
    cheque.ChequeNumber = "900001";
    finance::PrintCheque(layout);
    finance::PrintChequeCopy(layout, cheque);
    // The printer is shared by the whole process, so it must not keep this test's capture.
    print::printer().setOutput(nullptr);
    ASSERT_EQ(capture->documents.size(), 2u);

    QTemporaryDir dir;
    // In the order printed above, since the index also picks the captured document.
    const struct {
        const char* file;
        double width, height;   // mm
    } cases[] = {{"cheque.pdf", 297, 210}, {"copia.pdf", 190, 160}};
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].file);
        const QString path = dir.filePath(cases[i].file);
        ASSERT_TRUE(desktop::ReportPdf::write(capture->documents[i], path));
        const auto boxes = MediaBoxes(path);
        ASSERT_EQ(boxes.size(), 1u);
        // One point is about 0.35 mm: room for rounding, while a turned A4 page would be some 247
        // points off.
        EXPECT_NEAR(boxes[0].width(), Points(cases[i].width), 1.0);
        EXPECT_NEAR(boxes[0].height(), Points(cases[i].height), 1.0);
    }
}

// A printer that keeps another paper (or turns it) did not take the page.
TEST(ChequePdf, APrinterTookThePaperOnlyWhenItsSizeIsTheOneAskedFor)
{
    const auto layout = [](QPageSize size, QPageLayout::Orientation o, QMarginsF margins = {}) {
        return QPageLayout(size, o, margins, QPageLayout::Millimeter);
    };
    const QPageSize a4(QPageSize::A4);
    const QPageSize letter(QPageSize::Letter);
    // Given upright; the landscape orientation in the cases turns it into 190 x 160.
    const QPageSize voucher(QSizeF(160, 190), QPageSize::Millimeter);
    const struct {
        QPageLayout wanted, taken;
        bool took;
    } cases[] = {
        {layout(a4, QPageLayout::Portrait), layout(a4, QPageLayout::Portrait), true},
        {layout(a4, QPageLayout::Landscape), layout(a4, QPageLayout::Landscape, {5, 5, 5, 5}), true},
        {layout(a4, QPageLayout::Landscape), layout(a4, QPageLayout::Portrait), false},
        {layout(a4, QPageLayout::Portrait), layout(letter, QPageLayout::Portrait), false},
        {layout(voucher, QPageLayout::Landscape), layout(voucher, QPageLayout::Landscape), true},
        {layout(voucher, QPageLayout::Landscape), layout(a4, QPageLayout::Landscape), false},
    };
    // The second case differs only in its margins and still counts as taken: paper size and
    // orientation decide.
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(desktop::ReportPainter::tookPageSize(cases[i].wanted, cases[i].taken), cases[i].took) << i;
}
