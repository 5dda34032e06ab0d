// A report laid out a few pages at a time, as the preview takes it: the
// first pages come before the rest exist, the pages handed out with their
// page counts written afterwards make the document a whole run makes, the
// fields read row by row are let go and read again without changing a
// figure, and no read holds the file between one call and the next.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <regex>
#include <string>
#include <vector>

#include "platform/report/DbDataSource.h"
#include "platform/report/DefinitionReader.h"
#include "platform/report/Engine.h"
#include "platform/report/TextRenderer.h"
#include "support/RegisterTestDatabase.h"
#include "platform/db/SqlFunctions.h"

namespace {

// Only whole tables: the engine joins, selects and sorts in memory.
class WholeTables : public report::DbDataSource {
public:
    std::optional<report::TableShape> shape(const report::TableRef&, const std::string&, const report::Logon&) override
    {
        return std::nullopt;
    }
};

class ReportPages : public ::testing::Test {
protected:
    ReportPages()
    {
        // 6.000 open notes of 700 customers (every seventh code has no
        // customer row), due over March, amounts with cents: more rows than
        // the engine keeps read at once, over a few hundred pages.
        shop.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 700) "
                  "INSERT INTO Clientes (codigo, nome) SELECT printf('%06d', i), 'Cliente ' || i FROM n WHERE i % 7 <> 0");
        shop.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 6000) "
                  "INSERT INTO Nota (codigo, cliente, valor, vencimento, baixado, valorpago, juros, nparcela, qparcela) "
                  "SELECT printf('%06d', i), printf('%06d', 1 + (i * 37) % 700), (i % 977) + 0.35, "
                  "printf('2009-03-%02d', 1 + i % 28), 'N', CASE WHEN i % 5 = 0 THEN 1.5 END, "
                  "CASE WHEN i % 3 = 0 THEN 0.25 END, 1, 1 FROM n");
    }

    report::EngineInput input(bool keepSnapshot = true) const
    {
        report::EngineInput in;
        const std::string folder = DOLVEX_SOURCE_DIR "/reportfiles";
        in.definition = report::DefinitionReader::load(folder + "/RNotaA.rpt");
        in.definition.findFormula("DataInicial")->expression = "Date(2009, 03, 01)";
        in.definition.findFormula("DataFinal")->expression = "Date(2009, 03, 31)";
        in.reportName = "RNotaA.rpt";
        in.reportFolder = folder;
        for (std::size_t i = 0; i < in.definition.tables.size(); ++i) {
            in.databaseFiles.push_back(shop.path());
            in.logons.emplace_back();
        }
        in.printTime = rt::DateTime(rt::Date(2009, 4, 15), 10, 0, 0);
        in.keepSnapshot = keepSnapshot;
        return in;
    }

    static std::string text(const print::PageDocument& doc) { return report::TextRenderer(doc).render(); }

    // The pages as a preview takes them, `step` pages at a time, with the
    // page counts written in at the end.
    static print::PageDocument inSteps(report::EngineRun& run, std::size_t step, std::size_t& firstTake)
    {
        print::PageDocument doc;
        bool ended = false;
        firstTake = 0;
        while (!ended) {
            ended = run.advance(step);
            auto pages = run.takePages();
            if (doc.pages.empty())
                firstTake = pages.size();
            doc.pages.insert(doc.pages.end(), std::make_move_iterator(pages.begin()), std::make_move_iterator(pages.end()));
        }
        for (const report::PageCountPatch& p : run.pageCountPatches())
            std::get<print::TextRun>(doc.pages[p.page].items[p.item]).text = p.text;
        return doc;
    }

    testsupport::RegisterTestDatabase shop;
};

TEST_F(ReportPages, PagesHandedOutAsTheyAreMadeMakeTheWholeDocument)
{
    report::DbDataSource whole;
    const report::EngineInput all = input();
    const report::EngineResult once = report::Engine::run(all, whole);
    ASSERT_GT(once.document.pageCount(), 20);

    const report::EngineInput in = input(false);
    report::DbDataSource source;
    const auto run = report::Engine::start(in, source);
    std::size_t first = 0;
    const print::PageDocument stepped = inSteps(*run, 1, first);
    EXPECT_EQ(first, 1u);   // the first page came alone, before the others existed
    EXPECT_EQ(run->detailCount(), once.detailCount);
    EXPECT_EQ(stepped.pageCount(), once.document.pageCount());
    EXPECT_EQ(text(stepped), text(once.document));
    const std::string last = "Página " + std::to_string(once.document.pageCount()) + " de " +
                             std::to_string(once.document.pageCount());
    EXPECT_NE(text(stepped).find("Página 1 de " + std::to_string(once.document.pageCount())), std::string::npos);
    EXPECT_NE(text(stepped).find(last), std::string::npos);

    // What finish() hands over after a few pages were taken: the rest.
    report::DbDataSource again;
    const auto part = report::Engine::start(in, again);
    part->advance(3);
    const std::size_t taken = part->takePages().size();
    const report::EngineResult rest = part->finish();
    EXPECT_EQ(taken + rest.document.pages.size(), once.document.pages.size());
}

// The rows read for the pages are let go as the report goes on and read
// again when printed again; the figures are those of the tables read whole.
TEST_F(ReportPages, FieldsLetGoAndReadAgainPrintWhatTheWholeTablesPrint)
{
    WholeTables tables;
    const report::EngineResult inMemory = report::Engine::run(input(), tables);
    report::DbDataSource source;
    const report::EngineInput in = input(false);
    const report::EngineResult stepped = report::Engine::run(in, source);
    EXPECT_EQ(stepped.detailCount, 6000);
    EXPECT_EQ(text(stepped.document), text(inMemory.document));
    EXPECT_TRUE(stepped.snapshot.tables.empty());   // nothing kept for a save
}

// Between two calls the file is free: another workstation saves at once.
TEST_F(ReportPages, NoReadHoldsTheFileBetweenCalls)
{
    const report::EngineInput in = input(false);
    report::DbDataSource source;
    const auto run = report::Engine::start(in, source);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open_v2(shop.path().c_str(), &other, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    db::SqlFunctions::registerOn(other);
    sqlite3_busy_timeout(other, 0);
    auto save = [&] {
        return sqlite3_exec(other, "BEGIN IMMEDIATE; UPDATE Parametros SET rowid = rowid; COMMIT;", nullptr, nullptr,
                            nullptr);
    };
    EXPECT_EQ(save(), SQLITE_OK);
    run->advance(2);
    EXPECT_EQ(save(), SQLITE_OK);
    run->takePages();
    // Customers deleted meanwhile print without a name on the pages made
    // after (those read ahead before print as they were read); nothing fails.
    EXPECT_EQ(sqlite3_exec(other, "DELETE FROM Clientes", nullptr, nullptr, nullptr), SQLITE_OK);
    std::size_t first = 0;
    const print::PageDocument rest = inSteps(*run, 50, first);
    sqlite3_close(other);
    EXPECT_TRUE(run->finished());
    ASSERT_GT(rest.pageCount(), 10);
    const report::TextRenderer pages(rest);
    const std::regex name("Cliente [0-9]");
    EXPECT_TRUE(std::regex_search(text(rest), name));   // read ahead before
    for (int p = 8; p < rest.pageCount(); ++p)
        for (const std::string& line : pages.pageLines(p))
            EXPECT_FALSE(std::regex_search(line, name)) << line;
}

} // namespace
