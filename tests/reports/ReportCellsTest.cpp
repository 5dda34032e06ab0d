// Every shipped report file run over a shop whose texts are as long as their
// columns allow: on every page each text keeps to its cell, no two texts of
// a line overprint or touch, no rule runs through a text and no text touches
// its frame.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "platform/report/DefinitionReader.h"
#include "platform/report/ReportFiles.h"
#include "platform/report/ReportJob.h"
#include "platform/report/TextRenderer.h"
#include "support/LongTextShop.h"
#include "support/PageCells.h"

namespace {

namespace fs = std::filesystem;

const fs::path Shipped = DOLVEX_SOURCE_DIR "/reportfiles";

class ReportCells : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        shop = new testsupport::LongTextShop(Shipped);
        report::ReportFiles::installMissing(shop->folder().string(), Shipped.string());
    }
    static void TearDownTestSuite()
    {
        delete shop;
        shop = nullptr;
    }

    static report::ReportJob::Output Run(const std::string& file)
    {
        return shop->runOverWholeHistory(Shipped, file);
    }

    static testsupport::LongTextShop* shop;
};

testsupport::LongTextShop* ReportCells::shop = nullptr;

TEST_F(ReportCells, EveryReportFileKeepsItsLongestTextsInsideTheirCells)
{
    int files = 0;
    for (const auto& entry : fs::directory_iterator(Shipped)) {
        if (entry.path().extension() != ".rpt")
            continue;
        const std::string file = entry.path().filename().string();
        SCOPED_TRACE(file);
        ++files;
        const report::Definition def = report::DefinitionReader::load(entry.path().string());
        const report::ReportJob::Output out = Run(file);
        // A report whose records are another's (the subreport of the
        // settlements) has none of its own to print here.
        if (file != "RNotaBItens.rpt") {
            EXPECT_GT(out.detailCount, 0) << file;
        }
        const double rightEdge = def.page.width() - def.page.marginRight;
        for (std::size_t p = 0; p < out.document.pages.size(); ++p) {
            for (const std::string& fault : testsupport::CellFaults(out.document.pages[p], rightEdge)) {
                ADD_FAILURE() << file << " page " << p + 1 << ": " << fault;
            }
        }
    }
    EXPECT_EQ(files, 65);
}

// A heading is a text the report file itself writes: it prints whole on
// every page, never cut to its cell ("Estoque Anterio").
TEST_F(ReportCells, EveryHeadingPrintsWhole)
{
    for (const auto& entry : fs::directory_iterator(Shipped)) {
        if (entry.path().extension() != ".rpt")
            continue;
        const std::string file = entry.path().filename().string();
        SCOPED_TRACE(file);
        const report::Definition def = report::DefinitionReader::load(entry.path().string());
        std::set<std::string> headings;
        const auto collect = [&headings](const report::Band& band) {
            for (const report::BandLine& line : band.lines)
                for (const report::Cell& cell : line.cells)
                    if (!cell.text.empty())
                        headings.insert(cell.text);
        };
        for (const report::Band* band :
             {&def.reportHeader, &def.pageHeader, &def.detail, &def.pageFooter, &def.reportFooter})
            collect(*band);
        for (const report::Group& group : def.groups) {
            collect(group.header);
            collect(group.footer);
        }
        const report::ReportJob::Output out = Run(file);
        for (std::size_t p = 0; p < out.document.pages.size(); ++p)
            for (const print::Item& item : out.document.pages[p].items)
                if (const auto* run = std::get_if<print::TextRun>(&item); run && run->whole != 0) {
                    const std::string whole(out.document.pages[p].value(*run));
                    if (headings.count(whole))
                        ADD_FAILURE() << file << " page " << p + 1 << ": \"" << whole << "\" printed as \""
                                      << run->text.view() << "\"";
                }
    }
}

} // namespace
