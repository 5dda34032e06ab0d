// The paid-payables reports at a large shop's sums: a period whose payables
// come to a hundred million paid, with ten million of interest and of
// discount. Every total prints whole, never as '#', and keeps to its cell.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <variant>

#include "core/FirstStart.h"
#include "core/ScratchFolder.h"
#include "platform/db/Database.h"
#include "platform/report/DefinitionReader.h"
#include "platform/report/ReportFiles.h"
#include "platform/runtime/Format.h"
#include "support/PageCells.h"
#include "support/WholeHistoryReport.h"

namespace {

namespace fs = std::filesystem;

const fs::path Shipped = DOLVEX_SOURCE_DIR "/reportfiles";

// Twelve paid payables of three suppliers, two companies and three accounts
// over two payment days, each of 9.876.543,21 with 876.543,21 of interest and
// 1.234.567,89 of discount.
class PaidPayablesTotals : public ::testing::Test {
protected:
    // Runs once before the suite's first test. The connection opened here is local to this
    // function, so what the tests share is the folder on disk, and Sum opens the database file
    // again by its path.
    static void SetUpTestSuite()
    {
        folder = new ScratchFolder;
        const db::Database database = core::CreateDatabase(folder->path(), "ADMIN", "123");
        report::ReportFiles::installMissing(folder->path().string(), Shipped.string());
        database.execute("INSERT INTO PlanoConta (Codigo, Descricao, Contabil) VALUES ('0001', 'Despesas', '01'), "
                         "('0002', 'Aluguel', '01.02'), ('0003', 'Impostos', '2.03')");
        for (int n = 1; n <= 12; ++n) {
            const std::string code = std::to_string(n);
            // Controle comes out six wide, "000001" to "000012". Odd n gives company 001 paid on
            // 12 March, even n company 002 paid on the 13th, and n % 3 gives each supplier and
            // account four payables. ValorPago follows from the other sums: 9.876.543,21 +
            // 876.543,21 - 1.234.567,89 = 9.518.518,53.
            database.execute(
                "INSERT INTO ContaPagar (Controle, Empresa, DescEmpresa, Documento, TipoDoc, Fornecedor, "
                "DescFornecedor, Grupo, Emissao, Processamento, Data, Valor, ValorAtual, Baixado, Juros, Desconto, "
                "ValorPago, DataPagamento) VALUES (?, ?, 'Matriz', ?, '001', ?, 'Pedreira Sul', ?, '2024-02-01', "
                "'2024-02-02', '2024-03-10', 9876543.21, 0, 'S', 876543.21, 1234567.89, 9518518.53, ?)",
                {"0000" + std::string(n < 10 ? "0" : "") + code, n % 2 ? "001" : "002", "NF" + code,
                 "0000" + std::to_string(1 + n % 3), "000" + std::to_string(1 + n % 3),
                 n % 2 ? "2024-03-12" : "2024-03-13"});
        }
    }
    static void TearDownTestSuite()
    {
        delete folder;
        folder = nullptr;
    }

    // The column name is joined into the SQL text because a bound parameter can stand for a value
    // but not for a column.
    static std::string Sum(const std::string& column)
    {
        const db::Database database = db::Database::open((folder->path() / core::DatabaseFileName).string());
        return rt::Format(database.scalar("SELECT SUM(" + column + ") FROM ContaPagar"), "##,##0.00");
    }

    // Static because SetUpTestSuite runs before any fixture object exists.
    static ScratchFolder* folder;
};

ScratchFolder* PaidPayablesTotals::folder = nullptr;

TEST_F(PaidPayablesTotals, EveryTotalPrintsWhole)
{
    // Twelve times each stored sum, for example 12 x 9.876.543,21 = 118.518.518,52. The paid total
    // works out as 118.518.518,52 + 10.518.518,52 - 14.814.814,68 = 114.222.222,36.
    const std::string totals[] = {Sum("Valor"), Sum("Juros"), Sum("Desconto"), Sum("ValorPago")};
    ASSERT_EQ(totals[0], "118.518.518,52");
    ASSERT_EQ(totals[1], "10.518.518,52");
    ASSERT_EQ(totals[2], "14.814.814,68");
    for (const char* file : {"RelCPPB.rpt", "RelCPFB.rpt", "RelCPEB.rpt", "RelCPPCB.rpt"}) {
        SCOPED_TRACE(file);
        const report::Definition def = report::DefinitionReader::load((Shipped / file).string());
        const report::ReportJob::Output out = testsupport::RunOverWholeHistory(Shipped, file, folder->path());
        ASSERT_FALSE(out.document.pages.empty());
        const double rightEdge = def.page.width() - def.page.marginRight;
        // Starts with all four totals and loses each one that is found on a page. It is declared
        // outside the page loop, so a total may stand on any page.
        std::vector<std::string> missing(std::begin(totals), std::end(totals));
        for (std::size_t p = 0; p < out.document.pages.size(); ++p) {
            const print::Page& page = out.document.pages[p];
            for (const std::string& fault : testsupport::CellFaults(page, rightEdge))
                ADD_FAILURE() << "page " << p + 1 << ": " << fault;
            for (const print::Item& item : page.items)
                if (const auto* run = std::get_if<print::TextRun>(&item)) {
                    const std::string_view text = run->text.view();
                    // Looks for the sign anywhere in the run. The failure is not fatal, so one
                    // pass reports every such run.
                    if (text.find('#') != std::string_view::npos)
                        ADD_FAILURE() << "page " << p + 1 << ": " << testsupport::Describe(*run);
                    // Compares the whole run, so a total that is cut short or joined to other text
                    // in its run stays in the list.
                    std::erase(missing, std::string(text));
                }
        }
        EXPECT_EQ(missing, std::vector<std::string>{}) << "the grand totals not printed whole";
    }
}

}  // namespace
