// The note reports over the largest shop the benchmarks make (bench/shop's
// LargeShop: a million notes, of which some two hundred thousand open, the
// settled ones each paid by a settlement): every total prints whole, never
// as '#', and keeps to its cell.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <variant>
#include <vector>

#include "bench/shop/GeneratedShop.h"
#include "support/ShopDayClock.h"
#include "core/FirstStart.h"
#include "core/ScratchFolder.h"
#include "platform/db/Database.h"
#include "platform/print/FontMetrics.h"
#include "platform/report/DefinitionReader.h"
#include "platform/report/ReportFiles.h"
#include "platform/runtime/Format.h"
#include "support/WholeHistoryReport.h"
#include "support/PageCells.h"

namespace {

namespace fs = std::filesystem;

const fs::path Shipped = DOLVEX_SOURCE_DIR "/reportfiles";

const char* const NoteReports[] = {"RNotaA.rpt", "RNotaAC.rpt", "RNotaG.rpt", "RNotaB.rpt", "RNotaBC.rpt"};

// The generator's shop with a few hundred notes, each amount multiplied by
// the large shop's notes over these, so that every sum of the reports comes
// to what it is at the large shop (its notes drawn the same way, a thousand
// times as many of each) without laying out a million lines. The overdue open
// notes carry the interest the upkeep charges them (3 % a month), and the
// settled ones what their settlement paid, every third with interest: each
// by a settlement of its own, in cash, by cheque, by card or otherwise in
// turn, every fifth with a discount.
class LargeShopTotals : public ::testing::Test {
protected:
    static constexpr int Notes = 400;

    static void SetUpTestSuite()
    {
        const testsupport::ShopDayClock shopDay;
        folder = new ScratchFolder;
        bench::FillShop(folder->path(), bench::ShopSize{40, 10, Notes, 40});
        report::ReportFiles::installMissing(folder->path().string(), Shipped.string());
        const db::Database database = Open();
        db::Transaction transaction(database);
        database.execute("UPDATE Nota SET Valor = Valor * ?, ValorPago = ValorPago * ?",
                         {bench::LargeShop.notes / Notes, bench::LargeShop.notes / Notes});
        database.execute("UPDATE Nota SET Juros = CASE WHEN rowid % 3 = 0 THEN round(Valor * 0.02, 2) END, "
                         "ValorPago = Valor + CASE WHEN rowid % 3 = 0 THEN round(Valor * 0.02, 2) ELSE 0 END "
                         "WHERE Baixado = 'S'");
        database.execute("UPDATE Nota SET Juros = round((Valor - IFNULL(ValorPago, 0)) * 0.03 * "
                         "(julianday(?) - julianday(substr(Vencimento, 1, 10))) / 30, 2) "
                         "WHERE Baixado = 'N' AND substr(Vencimento, 1, 10) < ?",
                         {bench::ShopToday().toIso(), bench::ShopToday().toIso()});
        database.execute(
            "INSERT INTO NotaBaixa (Codigo, Cliente, Responsavel, Valor, Processamento, Desconto, Dinheiro, Cheque, "
            "Cartao, Outros) SELECT printf('%06d', rowid), Cliente, '001', ValorPago, Vencimento, Desconto, "
            "IIF(rowid % 4 = 0, ValorPago - Desconto, NULL), IIF(rowid % 4 = 1, ValorPago - Desconto, NULL), "
            "IIF(rowid % 4 = 2, ValorPago - Desconto, NULL), IIF(rowid % 4 = 3, ValorPago - Desconto, NULL) "
            "FROM (SELECT rowid, *, IIF(rowid % 5 = 0, round(ValorPago * 0.05, 2), 0) AS Desconto FROM Nota "
            "WHERE Baixado = 'S')");
        database.execute("INSERT INTO NotaBaixaItens (Codigo, Nota, Valor) SELECT printf('%06d', rowid), Codigo, "
                         "ValorPago FROM Nota WHERE Baixado = 'S'");
        transaction.commit();
    }
    static void TearDownTestSuite()
    {
        delete folder;
        folder = nullptr;
    }

    static db::Database Open() { return db::Database::open((folder->path() / core::DatabaseFileName).string()); }

    static std::string Sum(const std::string& sql)
    {
        return rt::Format(Open().scalar(sql), "##,##0.00");
    }

    static ScratchFolder* folder;
};

ScratchFolder* LargeShopTotals::folder = nullptr;

TEST_F(LargeShopTotals, EveryTotalOfTheNoteReportsPrintsWhole)
{
    struct Case {
        const char* file;
        std::string grandTotal;   // the sum of Valor the last page shows
    };
    const Case cases[] = {
        {"RNotaA.rpt", Sum("SELECT SUM(Valor) FROM Nota WHERE Baixado = 'N'")},
        {"RNotaAC.rpt", Sum("SELECT SUM(Valor) FROM Nota WHERE Baixado = 'N'")},
        {"RNotaG.rpt", Sum("SELECT SUM(Valor) FROM Nota")},
        {"RNotaB.rpt", Sum("SELECT SUM(Valor) FROM NotaBaixa")},
        {"RNotaBC.rpt", Sum("SELECT SUM(Valor) FROM NotaBaixa")},
    };
    // The shop is at the large shop's size: the open notes come to some
    // hundred million (13 or 14 characters, where the earlier cells held 12),
    // all notes to several hundred million.
    ASSERT_GE(cases[0].grandTotal.size(), std::string("10.000.000,00").size()) << cases[0].grandTotal;
    ASSERT_EQ(cases[2].grandTotal.size(), std::string("100.000.000,00").size()) << cases[2].grandTotal;
    ASSERT_GE(cases[3].grandTotal.size(), std::string("10.000.000,00").size()) << cases[3].grandTotal;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const report::Definition def = report::DefinitionReader::load((Shipped / c.file).string());
        const report::ReportJob::Output out = testsupport::RunOverWholeHistory(Shipped, c.file, folder->path());
        ASSERT_FALSE(out.document.pages.empty());
        const double rightEdge = def.page.width() - def.page.marginRight;
        bool grandTotal = false;
        for (std::size_t p = 0; p < out.document.pages.size(); ++p) {
            const print::Page& page = out.document.pages[p];
            for (const std::string& fault : testsupport::CellFaults(page, rightEdge))
                ADD_FAILURE() << "page " << p + 1 << ": " << fault;
            for (const print::Item& item : page.items)
                if (const auto* run = std::get_if<print::TextRun>(&item)) {
                    const std::string_view text = run->text.view();
                    if (!text.empty() && text.find_first_not_of('#') == std::string_view::npos)
                        ADD_FAILURE() << "page " << p + 1 << ": " << testsupport::Describe(*run);
                    grandTotal = grandTotal || text == c.grandTotal;
                }
        }
        EXPECT_TRUE(grandTotal) << "no total reads " << c.grandTotal;
    }
}

// The note counts of the footers hold the large shop's million notes (a
// count needs the notes themselves, too many to lay out here): the count as
// its cell writes it fits the cell, and clears the label before it.
TEST_F(LargeShopTotals, TheNoteCountsHoldAMillionNotes)
{
    for (const char* file : NoteReports) {
        SCOPED_TRACE(file);
        const report::Definition def = report::DefinitionReader::load((Shipped / file).string());
        std::vector<const report::Band*> footers = {&def.reportFooter};
        for (const report::Group& g : def.groups)
            footers.push_back(&g.footer);
        int counts = 0;
        for (const report::Band* band : footers)
            for (const report::BandLine& line : band->lines)
                for (const report::Cell& cell : line.cells) {
                    // A count, or a sum of ones (the open or the settled notes).
                    const bool wholeNumber = !cell.format.empty() && cell.format.find('.') == std::string::npos;
                    const bool count = cell.total && (cell.total->kind == report::TotalKind::Count || wholeNumber);
                    if (!count)
                        continue;
                    ++counts;
                    print::Font font = def.page.font;
                    font.bold = cell.bold.value_or(font.bold);
                    font.size = cell.size.value_or(font.size);
                    const std::string text =
                        rt::Format(rt::Value(bench::LargeShop.notes), cell.format.empty() ? "#,##0" : cell.format);
                    const double width = print::FontMetrics::textWidth(text, font);
                    EXPECT_LE(width, cell.width) << text << " at " << cell.x;
                    for (const report::Cell& label : line.cells)
                        if (label.x < cell.x && !label.text.empty()) {
                            print::Font labelFont = def.page.font;
                            labelFont.bold = label.bold.value_or(labelFont.bold);
                            const double end = label.x + print::FontMetrics::textWidth(label.text, labelFont);
                            EXPECT_GE(cell.x + cell.width - width - end, testsupport::LeastGap(font, labelFont))
                                << label.text << " and " << text;
                        }
                }
        EXPECT_GT(counts, 0);
    }
}

} // namespace
