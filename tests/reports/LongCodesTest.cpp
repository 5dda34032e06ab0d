// Every shipped report file over a shop whose daily series have all passed
// 999 999 (each of their codes given a seventh digit in front, wherever it
// is stored or named) and whose texts fill their columns: no code is cut,
// every page still keeps its texts to their cells, and the reports that show
// such a code print it whole. And over a shop whose series cross from six
// digits to seven, the reports that order records by such a code list them
// by their numbers.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "bench/shop/GeneratedShop.h"
#include "support/ShopDayClock.h"
#include "core/ScratchFolder.h"
#include "platform/db/Database.h"
#include "platform/report/DefinitionReader.h"
#include "platform/report/ReportFiles.h"
#include "platform/report/ReportJob.h"
#include "platform/runtime/Text.h"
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
        const testsupport::ShopDayClock shopDay;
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

// The codes 999998, 999999, 1000000 and 1000001 of every daily series, each
// record stored out of that order, all alike but for their codes: same day,
// customer, seller, product, due date and instalment, so that nothing the
// reports group or sort by before the code tells them apart.
class CodesPastAMillion : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        const testsupport::ShopDayClock shopDay;
        folder = new ScratchFolder;
        bench::FillShop(folder->path(), bench::ShopSize{2, 2, 0, 0});
        report::ReportFiles::installMissing(folder->path().string(), Shipped.string());
        const db::Database database = db::Database::open((folder->path() / core::DatabaseFileName).string());
        db::Transaction transaction(database);
        const rt::Date day = bench::ShopToday();
        for (const char* code : {"1000000", "999998", "1000001", "999999"}) {
            database.execute("INSERT INTO Venda (Codigo, Data, Hora, Cliente, Vendedor, Parcelas, DescParcelas, "
                             "SubTotal, Acrescimos, Descontos, Total, Dinheiro1, Nota1, Usuario) VALUES (?, ?, '10:30', "
                             "'000001', '001', '01', 'À Vista', 10, 0, 0, 10, 1, 0, 'Gerente')",
                             {code, day});
            database.execute("INSERT INTO VendaItens (Codigo, Item, ValorUnitario, Quantidade, AcrescimoReal, "
                             "Acrescimo, DescontoReal, Desconto, ValorTotal) VALUES (?, '00000001', 10, 1, 1, 0, 1, 0, "
                             "10)",
                             {code});
            database.execute("INSERT INTO Nota (Codigo, Cliente, Valor, Processamento, Vencimento, CodigoVenda, "
                             "NParcela, QParcela, Baixado) VALUES (?, '000001', 10, ?, ?, '000001', 1, 1, 'N')",
                             {code, day, day});
            database.execute("INSERT INTO NotaBaixa (Codigo, Cliente, Valor, Processamento, Desconto, Dinheiro, "
                             "Cheque, Cartao, Outros) VALUES (?, '000001', 10, ?, 0, 10, 0, 0, 0)",
                             {code, day});
            database.execute("INSERT INTO NotaBaixaItens (Codigo, Nota, Valor) VALUES (?, ?, 10)", {code, code});
            database.execute("INSERT INTO LancFuncionario (Codigo, Funcionario, Valor, Processamento, Historico) "
                             "VALUES (?, '099', 10, ?, '002')",
                             {code, day});
            database.execute("INSERT INTO Condicional (Codigo, Data, Cliente, Vendedor, FormaPagamento) VALUES (?, ?, "
                             "'000001', '001', '01')",
                             {code, day});
            database.execute("INSERT INTO CondicionalItens (Codigo, Produto, Quantidade, ValorUnitario) VALUES (?, "
                             "'00000001', 1, 10)",
                             {code});
        }
        transaction.commit();
    }
    static void TearDownTestSuite()
    {
        delete folder;
        folder = nullptr;
    }

    // The four codes in the order the pages print them, each run of one
    // code told once (a settlement and the note it paid, a group's header
    // and its lines).
    static std::vector<std::string> PrintedOrder(const std::string& file)
    {
        const report::ReportJob::Output out = testsupport::RunOverWholeHistory(Shipped, file, folder->path());
        const std::regex code("(^|[^0-9])(999998|999999|1000000|1000001)([^0-9]|$)");
        std::vector<std::string> order;
        for (const print::Page& page : out.document.pages) {
            std::vector<const print::TextRun*> runs;
            for (const print::Item& item : page.items)
                if (const auto* run = std::get_if<print::TextRun>(&item))
                    runs.push_back(run);
            std::stable_sort(runs.begin(), runs.end(), [](const print::TextRun* a, const print::TextRun* b) {
                return a->y != b->y ? a->y < b->y : a->x < b->x;
            });
            for (const print::TextRun* run : runs) {
                const std::string text(run->text.view());
                for (std::sregex_iterator m(text.begin(), text.end(), code), end; m != end; ++m)
                    if (order.empty() || order.back() != (*m)[2].str())
                        order.push_back((*m)[2].str());
            }
        }
        return order;
    }

    static ScratchFolder* folder;
};

ScratchFolder* CodesPastAMillion::folder = nullptr;

// The report files that order records by a daily series' code, each over the
// series it orders.
const char* const OrderingByACode[] = {
    "Carne.rpt",   "Condicional.rpt", "Duplicata.rpt", "RNotaA.rpt",   "RNotaAC.rpt",  "RNotaB.rpt",
    "RNotaBC.rpt", "RNotaBItens.rpt", "RNotaG.rpt",    "RVendaA.rpt",  "RVendaC.rpt",  "RVendaCd.rpt",
    "RVendaE.rpt", "RVendaM.rpt",     "RVendaP.rpt",   "RVendaS.rpt",  "RVendaV.rpt",  "RVendaVM.rpt",
    "RVendaVP.rpt", "RelLancFunc.rpt", "Relvenda.rpt",
};

TEST_F(CodesPastAMillion, TheReportsListThemByTheirNumbers)
{
    const std::vector<std::string> numbers = {"999998", "999999", "1000000", "1000001"};
    for (const char* file : OrderingByACode) {
        SCOPED_TRACE(file);
        EXPECT_EQ(PrintedOrder(file), numbers);
    }
}

// No other shipped report sorts or groups by a daily series' code, so the
// table above misses none.
TEST_F(CodesPastAMillion, EveryReportOrderingByACodeIsInTheTable)
{
    const std::regex field(R"(\{([A-Za-z0-9_]+)\.([A-Za-z0-9_]+)\})");
    std::set<std::string> series;
    for (const auto& [table, name] : SeriesFields)
        series.insert(rt::LCase(std::string(table) + "." + name));
    std::set<std::string> ordering;
    for (const auto& entry : fs::directory_iterator(Shipped)) {
        if (entry.path().extension() != ".rpt")
            continue;
        const report::Definition def = report::DefinitionReader::load(entry.path().string());
        std::vector<std::string> keys;
        for (const report::SortField& s : def.sort)
            keys.push_back(s.expression);
        for (const report::Group& g : def.groups)
            keys.push_back(g.by);
        for (const std::string& key : keys)
            for (std::sregex_iterator m(key.begin(), key.end(), field), end; m != end; ++m) {
                const int table = def.findTable((*m)[1].str());
                const std::string location =
                    table < 0 ? (*m)[1].str() : def.tables[static_cast<std::size_t>(table)].location;
                if (series.count(rt::LCase(location + "." + (*m)[2].str())))
                    ordering.insert(entry.path().filename().string());
            }
    }
    EXPECT_EQ(ordering, std::set<std::string>(std::begin(OrderingByACode), std::end(OrderingByACode)));
}

} // namespace
