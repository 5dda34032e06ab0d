// Every shipped report file run over a shop whose texts are as long as their
// columns allow: on every page each text keeps to its cell, no two texts of
// a line overprint or touch, no rule runs through a text and no text touches
// its frame.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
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

} // namespace
