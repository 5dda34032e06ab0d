#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <sstream>
#include "desktop/ReportPainter.h"
#include "desktop/ReportPdf.h"
#include "platform/report/ReportView.h"
#include "platform/ui/Driver.h"
#include "platform/ui/Form.h"
#include "platform/print/Printer.h"

namespace {

class FrmPreviewPainted : public ui::Form {
public:
    FrmPreviewPainted() : ui::Form("FrmPreviewPainted") { CRView.move(0, 0, 9000, 6000); }
    report::ReportView CRView{this, "CRView"};
};

void ensureApplication()
{
    if (!QCoreApplication::instance()) {
        static int argc = 1;
        static char name[] = "test_desktop";
        static char* argv[] = {name, nullptr};
        new QGuiApplication(argc, argv);
    }
}

print::PageDocument pages(int count)
{
    auto capture = std::make_shared<print::CaptureOutput>();
    print::Printer p(capture);
    p.setFontName("Courier New");
    p.setFontSize(10);
    for (int i = 1; i <= count; ++i) {
        if (i > 1)
            p.newPage();
        if (i == 2)
            p.setOrientation(print::Printer::Landscape);
        p.setFontBold(i == 1);
        p.print("Folha " + std::to_string(i) + " - Relatório de Notas em Aberto");
    }
    p.endDoc();
    print::PageDocument doc = capture->documents.at(0);
    doc.pages[0].items.emplace_back(print::Line{10, 30, 200, 30, 0.3});
    doc.pages[0].items.emplace_back(print::Box{10, 40, 50, 20, 0.2});
    return doc;
}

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
    ensureApplication();
    QTemporaryDir dir;
    for (int count : {1, 3}) {
        const QString path = dir.filePath(QString("relatorio-%1.pdf").arg(count));
        ASSERT_TRUE(desktop::ReportPdf::write(pages(count), path));
        const std::string pdf = slurp(path.toStdString());
        ASSERT_GT(pdf.size(), 500u);
        EXPECT_EQ(pdf.substr(0, 5), "%PDF-");
        EXPECT_NE(pdf.find("%%EOF"), std::string::npos);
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
    ensureApplication();
    EXPECT_FALSE(desktop::ReportPdf::write(pages(1), "/nonexistent-folder/x.pdf"));
}

// The preview paints its current page where its scroll offsets put it.
TEST(ReportPainter, PaintsThePreviewsCurrentPage)
{
    ensureApplication();
    print::PageDocument doc;
    doc.pages.emplace_back();
    doc.pages.emplace_back();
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
    f.CRView.zoomToFit();
    QPainter again(&shot);
    desktop::ReportPainter::paintView(again, f.CRView, 1.0 / 15);
    again.end();
    EXPECT_EQ(shot.pixelColor(590, 200), QColor(128, 128, 128));   // the desk beside the fitted page
}
