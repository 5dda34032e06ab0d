// A report page as the painter draws it (preview, printing and PDF share the
// routine): each text's ink stays inside its cell, no two texts of a line
// meet, and a text wider than its cell is cut at the cell's edge by the
// painter itself.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "desktop/ReportPainter.h"
#include "platform/print/FontMetrics.h"
#include "platform/report/DefinitionReader.h"
#include "platform/report/ReportFiles.h"
#include "platform/report/ReportJob.h"
#include "support/LongTextShop.h"
#include "support/PageCells.h"
#include "QtApplication.h"

namespace {

namespace fs = std::filesystem;

constexpr double PixelsPerMm = 6;   // about 150 dpi

// The pixel columns a page's only text run inks, painted alone, with the
// rows it inks; nothing when it inks none.
struct PaintedInk {
    int left, right, top, bottom;
};

std::optional<PaintedInk> Painted(const print::Page& paper, const print::TextRun& run,
                                  double pixelsPerMm = PixelsPerMm)
{
    print::Page page;
    page.width = paper.width;
    page.height = paper.height;
    page.items.emplace_back(run);
    QImage image(static_cast<int>(page.width * pixelsPerMm), static_cast<int>(page.height * pixelsPerMm),
                 QImage::Format_RGB32);
    QPainter painter(&image);
    desktop::ReportPainter::paintPage(painter, page, QRectF(0, 0, image.width(), image.height()));
    painter.end();
    std::optional<PaintedInk> ink;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(line[x]) > 160)
                continue;
            if (!ink)
                ink = PaintedInk{x, x, y, y};
            ink->left = std::min(ink->left, x);
            ink->right = std::max(ink->right, x);
            ink->top = std::min(ink->top, y);
            ink->bottom = std::max(ink->bottom, y);
        }
    }
    return ink;
}

int Px(double mm)
{
    return static_cast<int>(mm * PixelsPerMm);
}

} // namespace

// The first page of the payables by processing date over a shop whose names
// fill their columns: every text inks only its own cell, as far as the
// layout measured it (nothing of it cut away), and the texts of one line
// keep apart.
TEST(ReportCellsPainted, AReportPageInksEachTextInsideItsOwnCell)
{
    desktoptest::EnsureQApplication();
    const fs::path shipped = DOLVEX_SOURCE_DIR "/reportfiles";
    testsupport::LongTextShop shop(shipped);
    report::ReportFiles::installMissing(shop.folder().string(), shipped.string());
    report::ReportJob job;
    job.setFileName((shop.folder() / "RelCPPA.rpt").string());
    job.setDataFile(shop.path());
    job.setFormula(0, "DataFinal = Date(2100, 12, 31)");
    const print::PageDocument doc = job.run();
    ASSERT_FALSE(doc.empty());
    const print::Page& page = doc.pages[0];
    const report::Definition def = report::DefinitionReader::load((shipped / "RelCPPA.rpt").string());
    ASSERT_TRUE(testsupport::CellFaults(page, def.page.width() - def.page.marginRight).empty());

    struct Inked {
        const print::TextRun* run;
        PaintedInk ink;
    };
    std::vector<Inked> inked;
    bool longName = false;
    for (const print::Item& item : page.items) {
        const auto* run = std::get_if<print::TextRun>(&item);
        if (!run)
            continue;
        const testsupport::Ink measured = testsupport::InkOf(*run);
        if (measured.empty())
            continue;
        SCOPED_TRACE(testsupport::Describe(*run));
        longName = longName || run->text.view().find("ÃÃÃÃÃÃ") != std::string_view::npos;
        const auto ink = Painted(page, *run);
        ASSERT_TRUE(ink.has_value());
        const double cellLeft = run->x;
        const double cellRight = run->width > 0 ? run->x + run->width : measured.right;
        // A pixel of anti-aliasing either side; a glyph's ink lies within its
        // advance, so the text's first and last letters reach near its ends.
        EXPECT_GE(ink->left, Px(cellLeft) - 1);
        EXPECT_LE(ink->right, Px(cellRight) + 1);
        const double letter = print::FontMetrics::charWidth(run->font);
        EXPECT_LE(ink->left, Px(measured.left + letter));
        EXPECT_GE(ink->right, Px(measured.right - letter));
        inked.push_back({run, *ink});
    }
    EXPECT_TRUE(longName);   // the page shows the shop's names at their full length
    for (std::size_t i = 0; i < inked.size(); ++i)
        for (std::size_t k = i + 1; k < inked.size(); ++k) {
            const PaintedInk& a = inked[i].ink;
            const PaintedInk& b = inked[k].ink;
            if (a.bottom < b.top || b.bottom < a.top)
                continue;
            EXPECT_TRUE(a.right < b.left || b.right < a.left)
                << testsupport::Describe(*inked[i].run) << " meets " << testsupport::Describe(*inked[k].run);
        }
}

// Whatever a page document holds, the painter keeps a text inside its
// cell: one handed over wider than its cell (a page made elsewhere, a font
// wider than measured) is cut at the cell's sides, whatever its alignment.
TEST(ReportCellsPainted, ThePainterCutsATextWiderThanItsCell)
{
    desktoptest::EnsureQApplication();
    for (print::Align align : {print::Align::Left, print::Align::Right, print::Align::Center}) {
        print::Page page;
        page.width = 210;
        page.height = 297;
        print::TextRun run;
        run.x = 40;
        run.y = 20;
        run.width = 30;
        run.height = 4;
        run.align = align;
        run.text = "Mercadinho Boa Safra Comércio de Alimentos Ltda";
        run.font = print::Font{"Courier New", 9, false};
        const auto ink = Painted(page, run);
        ASSERT_TRUE(ink.has_value());
        EXPECT_GE(ink->left, Px(40) - 1);
        EXPECT_LE(ink->right, Px(70) + 1);
        EXPECT_GE(ink->right, Px(68));   // cut at the edge, not short of it
    }
}

// A text that fits its cell by the layout's measure is drawn whole at every
// scale the preview, the printer and the PDF use: the painter's cut takes
// nothing of it, whatever its alignment.
TEST(ReportCellsPainted, ATextThatFitsItsCellIsDrawnWhole)
{
    desktoptest::EnsureQApplication();
    const print::Font font{"Courier New", 9, false};
    const std::string text = "Mercadinho Boa Safra";
    const double width = print::FontMetrics::textWidth(text, font);
    for (double scale : {96 / 25.4, 150 / 25.4, 300 / 25.4})
        for (print::Align align : {print::Align::Left, print::Align::Right}) {
            SCOPED_TRACE(scale);
            print::Page page;
            print::TextRun run;
            run.x = 40;
            run.y = 20;
            run.width = width;
            run.height = print::FontMetrics::lineHeight(font);
            run.align = align;
            run.text = text;
            run.font = font;
            print::TextRun roomy = run;   // the same text with room to spare
            roomy.width = width + 50;
            roomy.align = print::Align::Left;
            const auto cut = Painted(page, run, scale);
            const auto whole = Painted(page, roomy, scale);
            ASSERT_TRUE(cut.has_value());
            ASSERT_TRUE(whole.has_value());
            EXPECT_GE(cut->right - cut->left, whole->right - whole->left - 1);
        }
}
