// Every shipped report file over a shop whose daily series have all passed
// 999 999 (each of their codes given a seventh digit in front, wherever it
// is stored or named) and whose texts fill their columns: no code is cut,
// every page still keeps its texts to their cells, and the reports that show
// such a code print it whole.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "platform/db/Database.h"
#include "platform/report/DefinitionReader.h"
#include "platform/report/ReportFiles.h"
#include "platform/report/ReportJob.h"
#include "support/LongTextShop.h"
#include "support/PageCells.h"

namespace {

namespace fs = std::filesystem;

const fs::path Shipped = DOLVEX_SOURCE_DIR "/reportfiles";

// Where the codes of the series that grow with the daily work are stored or
// named: sales, notes, settlements, card entries, cash-book and employee
// card entries, quotes, conditional sales, stock transfers.
const std::pair<const char*, const char*> SeriesFields[] = {
    {"Venda", "Codigo"},          {"VendaItens", "Codigo"},         {"Nota", "CodigoVenda"},
    {"LancCliente", "CodigoVenda"}, {"Nota", "Codigo"},             {"NotaBaixaItens", "Nota"},
    {"NotaBaixa", "Codigo"},      {"NotaBaixaItens", "Codigo"},     {"LancCliente", "Codigo"},
    {"LancCliente", "Codigo2"},   {"Nota", "CodigoL"},              {"NotaBaixa", "CodigoL1"},
    {"NotaBaixa", "CodigoL2"},    {"NotaBaixa", "CodigoL3"},        {"NotaBaixa", "CodigoL4"},
    {"NotaBaixa", "CodigoL5"},    {"LancCaixa", "Codigo"},          {"LancFuncionario", "Codigo"},
    {"Orcamento", "Codigo"},      {"OrcamentoItens", "Codigo"},     {"Condicional", "Codigo"},
    {"CondicionalItens", "Codigo"}, {"Transferencia", "Codigo"},    {"TransferenciaItens", "Codigo"},
};

// The report files that print one of those codes, and the table it comes from.
const std::pair<const char*, const char*> ShowingACode[] = {
    {"Carne.rpt", "Nota"},         {"Condicional.rpt", "Condicional"}, {"Duplicata.rpt", "Venda"},
    {"RNotaA.rpt", "Nota"},        {"RVendaA.rpt", "Venda"},           {"RVendaS.rpt", "Venda"},
    {"RelLancCaixa.rpt", "LancCaixa"}, {"RelLancFunc.rpt", "LancFuncionario"}, {"Relvenda.rpt", "Venda"},
};

class LongCodes : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        shop = new testsupport::LongTextShop(Shipped);
        report::ReportFiles::installMissing(shop->folder().string(), Shipped.string());
        const db::Database database = db::Database::open(shop->path());
        db::Transaction transaction(database);
        for (const auto& [table, field] : SeriesFields)
            database.execute(std::string("UPDATE ") + table + " SET " + field + " = '1' || " + field + " WHERE " +
                             field + " GLOB '[0-9][0-9][0-9][0-9][0-9][0-9]'");
        transaction.commit();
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

    // The seven-digit codes of `table` (its Codigo).
    static std::set<std::string> CodesOf(const std::string& table)
    {
        const db::Database database = db::Database::open(shop->path());
        std::set<std::string> codes;
        db::Recordset rows = database.openQuery("SELECT Codigo FROM " + table + " WHERE Length(Codigo) = 7");
        for (; !rows.eof(); rows.moveNext())
            codes.insert(rows.field("Codigo").toText());
        return codes;
    }

    static testsupport::LongTextShop* shop;
};

testsupport::LongTextShop* LongCodes::shop = nullptr;

const std::regex SevenDigits("(^|[^0-9])(1[0-9]{6})([^0-9]|$)");

TEST_F(LongCodes, NoReportCutsACodeAndEveryPageKeepsItsTextsToTheirCells)
{
    ASSERT_FALSE(CodesOf("Venda").empty());
    for (const auto& entry : fs::directory_iterator(Shipped)) {
        if (entry.path().extension() != ".rpt")
            continue;
        const std::string file = entry.path().filename().string();
        SCOPED_TRACE(file);
        const report::Definition def = report::DefinitionReader::load(entry.path().string());
        const report::ReportJob::Output out = Run(file);
        const double rightEdge = def.page.width() - def.page.marginRight;
        for (std::size_t p = 0; p < out.document.pages.size(); ++p) {
            const print::Page& page = out.document.pages[p];
            for (const std::string& fault : testsupport::CellFaults(page, rightEdge))
                ADD_FAILURE() << file << " page " << p + 1 << ": " << fault;
            for (const print::Item& item : page.items)
                if (const auto* run = std::get_if<print::TextRun>(&item); run && run->whole != 0) {
                    const std::string value(page.value(*run));
                    std::smatch code;
                    if (std::regex_search(value, code, SevenDigits)
                        && run->text.view().find(code[2].str()) == std::string_view::npos)
                        ADD_FAILURE() << file << " page " << p + 1 << " cuts " << code[2] << " in '" << value
                                      << "' to '" << run->text.view() << "'";
                }
        }
    }
}

TEST_F(LongCodes, TheReportsThatShowACodePrintItWhole)
{
    for (const auto& [file, table] : ShowingACode) {
        SCOPED_TRACE(file);
        const std::set<std::string> codes = CodesOf(table);
        ASSERT_FALSE(codes.empty()) << table;
        const report::ReportJob::Output out = Run(file);
        std::set<std::string> printed;
        for (const print::Page& page : out.document.pages)
            for (const print::Item& item : page.items)
                if (const auto* run = std::get_if<print::TextRun>(&item)) {
                    const std::string text(run->text.view());
                    for (std::sregex_iterator m(text.begin(), text.end(), SevenDigits), end; m != end; ++m)
                        if (codes.count((*m)[2].str()))
                            printed.insert((*m)[2].str());
                }
        EXPECT_FALSE(printed.empty()) << "no code of " << table << " printed whole";
    }
}

} // namespace
