#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <sstream>
#include "desktop/ReportPdf.h"
#include "platform/print/Printer.h"

namespace {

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
