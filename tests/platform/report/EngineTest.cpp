/*
 * Runs whole reports through report::Engine on small hand-made tables and checks the laid-out
 * result. A JSON definition goes through DefinitionReader into an EngineInput, the engine asks a
 * FakeSource for its rows by table location, and the finished PageDocument is read back as page
 * text, CSV, single items or a full dump. Each test builds its own source, so nothing carries over
 * between them. The print time is fixed in input(), which keeps selections on the current date
 * stable. A few tests also use the disk: an expected dump, a subreport file and a scratch
 * database.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>
#include <fstream>
#include <map>
#include <sstream>
#include "../db/ScratchDatabase.h"
#include "platform/print/FontMetrics.h"
#include "platform/report/CsvRenderer.h"
#include "platform/report/DefinitionReader.h"
#include "platform/ui/ItemList.h"
#include "platform/report/DefinitionWriter.h"
#include "platform/report/Engine.h"
#include "platform/report/Error.h"
#include "platform/report/Names.h"
#include "platform/report/SnapshotDataSource.h"
#include "platform/report/TextRenderer.h"

using report::TableData;

namespace {

// The text must be a well-formed amount such as "1.200,00", with dots for thousands and a comma
// for decimals, because the parse result is dereferenced unchecked.
rt::Value money(const char* text)
{
    return rt::Value(*rt::Currency::parse(text));
}

rt::Value day(int y, int m, int d)
{
    return rt::Value(rt::Date(y, m, d));
}

// Tables by name, as a database would give them.
class FakeSource : public report::DataSource {
public:
    std::map<std::string, TableData> tables;
    std::vector<std::string> files;
    // Walks the map instead of using find, so that Names::equal decides what counts as the same
    // table name. A location with no table throws the engine's own error type, as the tests expect
    // of a failed read.
    TableData read(const report::TableRef& table, const std::string& file, const report::Logon&) override
    {
        files.push_back(file);
        for (const auto& [name, data] : tables)
            if (report::Names::equal(name, table.location))
                return data;
        throw report::Error(report::err::UnknownField, "no table " + table.location);
    }
};

FakeSource shopData()
{
    FakeSource s;
    // The report's own selection keeps four of these six notes: 000004 is marked 'S', and 000005
    // falls due on 2 April, after the print date of 31 March 2024. Note 000006 belongs to customer
    // 000009, who has no row in Clientes, so the left join leaves that name Null. Many counts
    // below rest on these rows; a change here shifts them.
    s.tables["Nota"] = {{"Codigo", "Cliente", "Valor", "Vencimento", "Baixado"},
                        {
                            {"000001", "000002", money("100,00"), day(2024, 3, 1), "N"},
                            {"000002", "000001", money("250,50"), day(2024, 3, 5), "N"},
                            {"000003", "000002", money("1.200,00"), day(2024, 2, 20), "N"},
                            {"000004", "000001", money("80,25"), day(2024, 3, 20), "S"},
                            {"000005", "000003", money("40,00"), day(2024, 4, 2), "N"},
                            {"000006", "000009", money("10,00"), day(2024, 1, 2), "N"},
                        }};
    s.tables["Clientes"] = {{"Codigo", "Nome"},
                            {
                                {"000001", "Ana Souza"},
                                {"000002", "Bruno D'Ávila"},
                                {"000003", "Carla Lima"},
                            }};
    s.tables["Parametros"] = {{"Titulo"}, {{"Loja Modelo"}}};
    return s;
}

// Grouped by customer, with the notes of a group sorted by due date. Amounts and totals share x 90
// and width 30, so they line up on the same right edge at 120 mm. Several tests run this
// definition with a caller's selection added, so a change to its formulas or selection alters
// their counts as well.
const char* groupedReport = R"J({
  "format": 1,
  "title": "Notas por Cliente",
  "page": { "size": "A4", "margins": { "left": 10, "top": 10, "right": 10, "bottom": 10 },
            "font": { "name": "Courier New", "size": 10 } },
  "tables": [ { "alias": "Nota", "location": "Nota" },
              { "alias": "Clientes", "location": "Clientes" },
              { "alias": "Parametros", "location": "Parametros" } ],
  "joins": [ { "table": "Clientes", "type": "left", "on": [["Nota.Cliente", "Clientes.Codigo"]] },
             { "table": "Parametros", "type": "one" } ],
  "formulas": { "DataInicial": "Date(1900, 01, 01)", "DataFinal": "CurrentDate" },
  "selection": "{Nota.Baixado} = 'N' and {Nota.Vencimento} >= {@DataInicial} and {Nota.Vencimento} <= {@DataFinal}",
  "sort": [ "{Nota.Vencimento}" ],
  "groups": [ { "by": "{Nota.Cliente}",
                "header": [ [ { "x": 0, "expr": "'Cliente: ' & {Nota.Cliente} & ' - ' & {Clientes.Nome}", "bold": true } ] ],
                "footer": [ [ { "x": 40, "text": "Total do cliente" },
                              { "x": 90, "width": 30, "total": "sum", "of": "{Nota.Valor}", "format": "##,##0.00", "align": "right" } ] ] } ],
  "bands": {
    "pageHeader": { "lines": [ [ { "x": 0, "expr": "{Parametros.Titulo}" },
                                 { "x": 100, "width": 90, "special": "pageNofM", "align": "right" } ],
                               [ { "x": 0, "special": "title" } ] ],
                    "rules": [ [0, 9, 190, 9] ] },
    "detail": [ [ { "x": 4, "expr": "{Nota.Codigo}" },
                  { "x": 20, "expr": "{Nota.Vencimento}", "format": "dd/mm/yyyy" },
                  { "x": 90, "width": 30, "expr": "{Nota.Valor}", "format": "##,##0.00", "align": "right" } ] ],
    "reportFooter": [ [ { "x": 40, "text": "Total geral" },
                        { "x": 90, "width": 30, "total": "sum", "of": "{Nota.Valor}", "format": "##,##0.00", "align": "right" } ],
                      [ { "x": 40, "text": "Notas" },
                        { "x": 90, "width": 30, "total": "count", "of": "{Nota.Codigo}", "align": "right" } ] ]
  }
})J";

// Builds the input the tests share. The fixed print time stands for "now": CurrentDate in a
// formula gives 31 March 2024 whatever day the test runs. Each table gets one database file entry,
// in the order of the definition's tables; the path is never opened, since FakeSource only notes
// it.
report::EngineInput input(const std::string& json)
{
    report::EngineInput in;
    in.definition = report::DefinitionReader::parse(json, "Teste.rpt");
    in.reportName = "Teste.rpt";
    in.printTime = rt::DateTime(rt::Date(2024, 3, 31), 9, 30, 0);
    for (std::size_t i = 0; i < in.definition.tables.size(); ++i)
        in.databaseFiles.push_back("/dados/ArqTS.Mdb");
    return in;
}

// Pages count from 0 here, while the printed page numbers start at 1.
std::vector<std::string> pageText(const print::PageDocument& doc, int page)
{
    return report::TextRenderer(doc).pageLines(page);
}

// The expected dump of a case lives in expected/<name>; with
// DOLVEX_UPDATE_EXPECTED=1 in the environment the test writes it instead, to
// be read over before it is committed.
std::string expectedFile(const std::string& name, const std::string& actual)
{
    const std::string path = std::string(DOLVEX_SOURCE_DIR) + "/tests/platform/report/expected/" + name;
    // Only the exact value 1 switches to writing. The function then returns the actual dump, so
    // the comparison in the calling test passes in that run. Without the switch, a missing
    // expected file reads as an empty string and the comparison fails.
    if (const char* update = std::getenv("DOLVEX_UPDATE_EXPECTED"); update && std::string(update) == "1") {
        std::ofstream(path, std::ios::binary) << actual;
        return actual;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace

// Groups, their totals and the grand total, read back as page text.
TEST(Engine, GroupedReportWithTotals)
{
    FakeSource data = shopData();
    const auto result = report::Engine::run(input(groupedReport), data);
    // An assertion, not an expectation: page 0 is read below and must exist first.
    ASSERT_EQ(result.document.pageCount(), 1);
    EXPECT_EQ(result.detailCount, 4);
    // In the group of 000002 the note of 20/02 comes before that of 01/03, although its code is
    // higher, because the sort is on the due date. Customer 000009 has a Null name, which adds
    // nothing to the header; the blank after the dash is dropped from the page text. The grand
    // total is 250,50 + 1.300,00 + 10,00 = 1.560,50.
    const std::vector<std::string> expected = {
        "Loja Modelo                                                                  Página 1 de 1",
        "Notas por Cliente",
        "Cliente: 000001 - Ana Souza",
        "  000002 05/03/2024                                250,50",
        "                   Total do cliente                250,50",
        "Cliente: 000002 - Bruno D'Ávila",
        "  000003 20/02/2024                              1.200,00",
        "  000001 01/03/2024                                100,00",
        "                   Total do cliente              1.300,00",
        "Cliente: 000009 -",
        "  000006 02/01/2024                                 10,00",
        "                   Total do cliente                 10,00",
        "                   Total geral                   1.560,50",
        "                   Notas                                4",
    };
    EXPECT_EQ(pageText(result.document, 0), expected);
    EXPECT_EQ(result.document.dump(), expectedFile("grouped.txt", result.document.dump()));
}

// Page numbers and the page count, filled in once every page exists.
TEST(Engine, MultiPageNumbersAndCount)
{
    FakeSource data;
    TableData rows{{"Codigo"}, {}};
    // With 66 detail lines to a page, 140 rows give pages of 66, 66 and 8 rows. The last page
    // therefore starts at row 2 * 66 + 1 = 133 and is only partly filled, yet still carries its
    // footer.
    for (int i = 1; i <= 140; ++i)
        rows.rows.push_back({rt::Value(static_cast<long long>(i))});
    data.tables["Linhas"] = rows;
    const std::string json = R"J({
      "title": "Linhas",
      "page": { "size": "A4", "font": { "name": "Courier New", "size": 10 } },
      "tables": [ { "alias": "Linhas" } ],
      "bands": {
        "pageHeader": [ [ { "x": 0, "special": "title" }, { "x": 150, "special": "pageNofM" } ] ],
        "detail": [ [ { "x": 0, "expr": "'Linha ' & ToText({Linhas.Codigo}, 0)" } ] ],
        "pageFooter": [ [ { "x": 0, "text": "Folha" }, { "x": 20, "special": "pageNumber" },
                          { "x": 30, "text": "de" }, { "x": 40, "special": "pageCount" } ] ]
      }
    })J";
    const auto result = report::Engine::run(input(json), data);
    ASSERT_EQ(result.document.pageCount(), 3);
    // A4 less 20 mm of margins, one header and one footer line: 66 lines of 4,06 mm.
    const auto first = pageText(result.document, 0);
    EXPECT_EQ(first.front(), "Linhas                                                                 Página 1 de 3");
    // Index 0 is the page header, so on the first page the index of a detail line equals its row
    // number.
    EXPECT_EQ(first[1], "Linha 1");
    EXPECT_EQ(first[66], "Linha 66");
    EXPECT_EQ(first.back(), "Folha    1    de   3");
    const auto last = pageText(result.document, 2);
    EXPECT_EQ(last.front(), "Linhas                                                                 Página 3 de 3");
    EXPECT_EQ(last[1], "Linha 133");
    EXPECT_EQ(last.back(), "Folha    3    de   3");
}

// The caller's selection narrows the report's own; an empty one adds nothing.
TEST(Engine, SelectionMerging)
{
    // One caller's selection, the number of detail records it should leave, and the merged text,
    // or nullptr where only the count matters.
    struct Case {
        const char* caller;
        long count;
        const char* merged;
    };
    // The merged text needs brackets around both halves. In the case with "or", Bruno's two notes
    // pass, while note 000005 of customer 000003 is held back by its due date, which gives 2.
    // Without brackets "and" would bind tighter than "or", and that note would slip in as a third.
    // The doubled quote in D''Ávila stands for one quote inside a formula string.
    const Case cases[] = {
        {"", 4, "{Nota.Baixado} = 'N' and {Nota.Vencimento} >= {@DataInicial} and {Nota.Vencimento} <= {@DataFinal}"},
        {"   ", 4, nullptr},
        {"{Nota.Cliente} = '000002'", 2,
         "({Nota.Baixado} = 'N' and {Nota.Vencimento} >= {@DataInicial} and {Nota.Vencimento} <= {@DataFinal}) and "
         "({Nota.Cliente} = '000002')"},
        {"{Clientes.Nome} = 'Bruno D''Ávila' or {Nota.Cliente} = '000003'", 2, nullptr},
        {"{Nota.Baixado} = 'S'", 0, nullptr},
        {"{Clientes.Nome} = 'Ana Souza'", 1, nullptr},
    };
    for (const Case& c : cases) {
        FakeSource data = shopData();
        auto in = input(groupedReport);
        in.callerSelection = c.caller;
        const auto result = report::Engine::run(in, data);
        EXPECT_EQ(result.detailCount, c.count) << c.caller;
        if (c.merged) {
            EXPECT_EQ(result.selection, c.merged) << c.caller;
        }
        // This holds for the case with no records too: the page is laid out all the same.
        EXPECT_EQ(result.document.pageCount(), 1);
    }
}

TEST(Engine, NullFieldsFailTheSelection)
{
    // Customer 000009 has no Clientes row: its Nome is Null, so neither
    // "=" nor "<>" lets the record through.
    for (const char* caller : {"{Clientes.Nome} <> 'Ana Souza'", "not ({Clientes.Nome} = 'Ana Souza')"}) {
        FakeSource data = shopData();
        auto in = input(groupedReport);
        in.callerSelection = caller;
        // Four notes pass the report's own selection: two of Bruno's, one of Ana's and the one
        // without a customer row. Both selections must leave Bruno's two. A count of 3 would mean
        // that Null was taken as different from 'Ana Souza', or that "not" had turned an unknown
        // result into true.
        EXPECT_EQ(report::Engine::run(in, data).detailCount, 2) << caller;
    }
}

TEST(Engine, EmptyReportStillHasAPage)
{
    FakeSource data = shopData();
    auto in = input(groupedReport);
    // A constant is a complete selection by itself and turns away every record, whatever the
    // tables hold.
    in.callerSelection = "False";
    const auto result = report::Engine::run(in, data);
    ASSERT_EQ(result.document.pageCount(), 1);
    const auto text = pageText(result.document, 0);
    // The report footer is printed even with no records, and its count shows 0 instead of staying
    // blank.
    EXPECT_EQ(text.back(), "                   Notas                                0");
}

TEST(Engine, ErrorsNameTheReportAndTheExpression)
{
    // A selection that must fail, the error number expected, and a piece of the message that
    // points to the cause.
    struct Case {
        const char* caller;
        int number;
        const char* fragment;
    };
    // The first two name a field or a table the report does not have. The others fail as formulas:
    // a figure compared with text, an expression that breaks off, a result that is not a yes/no
    // value, and a formula that is not defined.
    const Case cases[] = {
        {"{Nota.Inexistente} = 1", report::err::UnknownField, "{Nota.Inexistente}"},
        {"{Vendas.Cliente} = '1'", report::err::UnknownField, "{Vendas.Cliente}"},
        {"{Nota.Valor} = 'cem'", report::err::FormulaError, "{Nota.Valor} = 'cem'"},
        {"{Nota.Valor} = ", report::err::FormulaError, "record selection"},
        {"{Nota.Valor}", report::err::FormulaError, "yes/no"},
        {"{@Nada} = 1", report::err::FormulaError, "@Nada"},
    };
    for (const Case& c : cases) {
        FakeSource data = shopData();
        auto in = input(groupedReport);
        in.callerSelection = c.caller;
        try {
            report::Engine::run(in, data);
            // Reached only when the run did not throw. An exception of another type is not caught
            // here and fails the test by itself.
            ADD_FAILURE() << "no error for " << c.caller;
        } catch (const report::Error& e) {
            EXPECT_EQ(e.number(), c.number) << c.caller << ": " << e.what();
            EXPECT_NE(e.text().find(c.fragment), std::string::npos) << e.what();
            EXPECT_NE(e.text().find("Teste.rpt"), std::string::npos) << e.what();
        }
    }
}

// Amounts beyond the money type, formulas nested past the limit (as a damaged
// report file may hold) and impossible years are formula errors through the
// usual error path: no wrapped amount, no crash, no other exception.
TEST(Engine, OverflowNestingAndYearsAreFormulaErrors)
{
    // Four ways to reach 5000 levels or terms. Brackets, minus signs and "not" nest in the text
    // itself; the chain of additions has no brackets, but each "+" takes the whole sum before it
    // as its left side. Each would be a valid yes/no expression if it were short, so the length is
    // what must cause the error.
    const std::string deep = std::string(5000, '(') + "1" + std::string(5000, ')') + " = 1";
    std::string chain = "0";
    for (int i = 0; i < 5000; ++i)
        chain += " + 1";
    chain += " > 0";
    const std::string minuses = std::string(5000, '-') + "1 = 1";
    const std::string notted = [] {
        std::string s;
        for (int i = 0; i < 5000; ++i)
            s += "not ";
        return s + "True";
    }();
    // The sums and the product come to 1.8 quadrillion either way from zero. The years 10000, 99
    // and 0 lie on both sides of the accepted range.
    const std::string cases[] = {
        "900000000000000 + 900000000000000 > 0",
        "-900000000000000 - 900000000000000 < 0",
        "900000000000000 * 2 > 0",
        deep,
        chain,
        minuses,
        notted,
        "Date(10000, 01, 01) > CurrentDate",
        "Date(99, 12, 31) < CurrentDate",
        "Date(0, 01, 01) < CurrentDate",
    };
    for (const std::string& caller : cases) {
        FakeSource data = shopData();
        auto in = input(groupedReport);
        in.callerSelection = caller;
        try {
            report::Engine::run(in, data);
            // Cut to 60 characters, since some of these expressions run to 10000 or more.
            ADD_FAILURE() << "no error for " << caller.substr(0, 60);
        } catch (const report::Error& e) {
            EXPECT_EQ(e.number(), report::err::FormulaError) << caller.substr(0, 60) << ": " << e.what();
        }
    }

    // Two notes of 500 trillion each: their sum is beyond the money type.
    FakeSource data;
    // Each amount is accepted by money() and printed by the detail band; only adding them up to
    // one quadrillion goes too far. The error thus comes from a total and not from a formula's
    // text, and its message must name the sum.
    data.tables["Nota"] = {{"Valor"}, {{money("500.000.000.000.000,00")}, {money("500.000.000.000.000,00")}}};
    const std::string json = R"J({
      "page": { "font": { "name": "Courier New", "size": 10 } },
      "tables": [ { "alias": "Nota" } ],
      "bands": { "detail": [ [ { "x": 0, "expr": "{Nota.Valor}" } ] ],
                 "reportFooter": [ [ { "x": 0, "total": "sum", "of": "{Nota.Valor}" } ] ] }
    })J";
    try {
        report::Engine::run(input(json), data);
        ADD_FAILURE() << "no error for the sum";
    } catch (const report::Error& e) {
        EXPECT_EQ(e.number(), report::err::FormulaError) << e.what();
        EXPECT_NE(e.text().find("sum"), std::string::npos) << e.what();
    }
}

TEST(Engine, FormulaThatRefersToItselfIsAnError)
{
    FakeSource data = shopData();
    auto in = input(groupedReport);
    // Added to the parsed definition, so the formula is in place when the selection asks for it.
    // Its value needs its own value first, so the engine has to notice the circle and stop instead
    // of recursing without end.
    in.definition.formulas.push_back({"Ciclo", "{@Ciclo} + 1"});
    in.callerSelection = "{@Ciclo} > 0";
    EXPECT_THROW(report::Engine::run(in, data), report::Error);
}

TEST(Engine, WrappedCellsGrowTheirLine)
{
    FakeSource data;
    data.tables["Obs"] = {{"Texto"}, {{"um texto comprido que quebra"}, {"curto"}}};
    // Courier New 10 sets 12 characters in 25.4 mm. "um texto comprido" has 17 and breaks after
    // "texto"; "comprido que" fills the 12 exactly and stays whole; "quebra" takes a third line.
    // The bar at x 30 stays on the record's first line, and the next record starts below the last
    // wrapped line.
    const std::string json = R"J({
      "page": { "font": { "name": "Courier New", "size": 10 }, "margins": { "left": 0, "top": 0, "right": 0, "bottom": 0 } },
      "tables": [ { "alias": "Obs" } ],
      "bands": { "detail": [ [ { "x": 0, "width": 25.4, "expr": "{Obs.Texto}", "wrap": true },
                               { "x": 30, "text": "|" } ] ] }
    })J";
    const auto result = report::Engine::run(input(json), data);
    const std::vector<std::string> expected = {"um texto      |", "comprido que", "quebra", "curto         |"};
    EXPECT_EQ(pageText(result.document, 0), expected);
}

// A cell that may not grow keeps to its width, or a cell of natural width to
// the room up to the next cell of its line: a text is cut at the edge, a
// figure or a date too wide shows as '#' (never a cut amount), and a rule
// below a cell that grew downward moves down with it. The plain text keeps
// the cut, as it is a layout; the CSV export carries every value whole.
TEST(Engine, CellsKeepToTheirWidthAndRulesMoveBelowGrownCells)
{
    FakeSource data;
    data.tables["Obs"] = {{"Texto", "Valor", "Dia"},
                          {{"um texto comprido que quebra", money("1.234.567,89"), day(2024, 3, 5)}}};
    // Courier New 10: 12 characters in 25,4 mm.
    const std::string json = R"J({
      "page": { "font": { "name": "Courier New", "size": 10 }, "margins": { "left": 0, "top": 0, "right": 0, "bottom": 0 } },
      "tables": [ { "alias": "Obs" } ],
      "bands": { "detail": { "lines": [ [ { "x": 0, "expr": "{Obs.Texto}" },
                                          { "x": 25.4, "width": 12.7, "expr": "{Obs.Valor}", "format": "##,##0.00", "align": "right" },
                                          { "x": 40, "width": 12.7, "expr": "{Obs.Dia}", "format": "dd/mm/yyyy" },
                                          { "x": 60, "width": 21.2, "expr": "{Obs.Dia}", "format": "dd/mm/yyyy" },
                                          { "x": 90, "width": 25.4, "expr": "{Obs.Texto}", "wrap": true },
                                          { "x": 120, "width": 38.1, "expr": "{Obs.Texto}", "align": "right" } ] ],
                             "rules": [ [0, 4.2, 190, 4.2] ],
                             "boxes": [ [88, 0, 30, 4.2] ] } }
    })J";
    const auto result = report::Engine::run(input(json), data);
    std::vector<std::string> texts;
    const print::Line* rule = nullptr;
    const print::Box* frame = nullptr;
    for (const print::Item& item : result.document.pages.at(0).items) {
        if (const auto* t = std::get_if<print::TextRun>(&item))
            texts.emplace_back(t->text.view());
        // Keeps the first rule and the first box met and passes over later ones. Both pointers
        // look into result.document, so result must outlive the checks below.
        rule = rule ? rule : std::get_if<print::Line>(&item);
        frame = frame ? frame : std::get_if<print::Box>(&item);
    }
    // The first cell has no width and gets the 25.4 mm up to the next one, which is 12 characters.
    // At 12.7 mm there is room for 6, too few for the amount or for a date of 10, so both become
    // six '#'. The same date fits in 21.2 mm, just over 10 characters. The last cell holds 18
    // characters; the cut falls after a blank, which is dropped.
    const std::vector<std::string> expected = {"um texto com", "######", "######", "05/03/2024", "um texto",
                                               "comprido que", "quebra", "um texto comprido"};
    EXPECT_EQ(texts, expected);
    EXPECT_EQ(pageText(result.document, 0).at(0).substr(0, 12), "um texto com");
    EXPECT_EQ(report::CsvRenderer::render(result.document),
              "um texto comprido que quebra;1.234.567,89;05/03/2024;05/03/2024;um texto comprido que quebra;"
              "um texto comprido que quebra\r\n");
    // Two lines more than the file laid out: the rule under the line and the
    // frame's foot move down by them, its top stays.
    const double line = print::FontMetrics::lineHeight(print::Font{"Courier New", 10, false});
    // Both pointers are checked before use, since a missing rule or box leaves them null.
    ASSERT_NE(rule, nullptr);
    EXPECT_NEAR(rule->y1, 4.2 + 2 * line, 1e-9);
    EXPECT_NEAR(rule->y2, 4.2 + 2 * line, 1e-9);
    ASSERT_NE(frame, nullptr);
    EXPECT_NEAR(frame->y, 0, 1e-9);
    EXPECT_NEAR(frame->height, 4.2 + 2 * line, 1e-9);
}

// A text cell a spreadsheet would run as a formula (a customer's name typed
// as one) goes out of the CSV export behind an apostrophe; the figures the
// report formats, negative ones included, stay figures.
TEST(Engine, TheCsvExportNeverHandsASpreadsheetAFormula)
{
    // A customer's name, an amount, and the CSV line the two should give, without its line end.
    struct Case {
        const char* name;
        const char* amount;
        const char* line;
    };
    // The apostrophe depends on the first character of the text: "Ana - Souza" has its dash
    // further in and stays as it is, while a lone "-" gets one. Name and amount may both start
    // with a minus, as in "-2+3" and "-1.234,56", and only the name is marked. Quoting is a
    // separate step around the result: quotes, semicolons and a carriage return call for it, a tab
    // does not, and inner quotes are doubled.
    const Case cases[] = {
        {"=HYPERLINK(\"http://x\";\"Ana\")", "-3,10", "\"'=HYPERLINK(\"\"http://x\"\";\"\"Ana\"\")\";-3,10"},
        {"+55 41 3333", "1.234,56", "'+55 41 3333;1.234,56"},
        {"-2+3", "-1.234,56", "'-2+3;-1.234,56"},
        {"@SUM(A1)", "0,00", "'@SUM(A1);0,00"},
        {"\tcmd", "5,00", "'\tcmd;5,00"},
        {"\rcmd", "5,00", "\"'\rcmd\";5,00"},
        {"-", "5,00", "'-;5,00"},
        {"Ana - Souza", "5,00", "Ana - Souza;5,00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeSource data;
        // The name is wrapped as a text value and the amount as money, so the two columns differ
        // in type even where their characters look alike.
        data.tables["Cli"] = {{"Nome", "Valor"}, {{rt::Value(std::string(c.name)), money(c.amount)}}};
        const std::string json = R"J({
          "tables": [ { "alias": "Cli" } ],
          "bands": { "detail": [ [ { "x": 0, "width": 80, "expr": "{Cli.Nome}" },
                                   { "x": 90, "width": 30, "expr": "{Cli.Valor}", "format": "##,##0.00" } ] ] }
        })J";
        EXPECT_EQ(report::CsvRenderer::render(report::Engine::run(input(json), data).document),
                  std::string(c.line) + "\r\n");
    }
}

TEST(Engine, TotalsOverOtherLevelsAndKinds)
{
    FakeSource data = shopData();
    // With no selection, all six notes count. Group N averages (100,00 + 250,50 + 1.200,00 + 40,00
    // + 10,00) / 5 = 320,10. The total "over" the report is 1.680,75 in both footers, so the first
    // one already includes the S note that is laid out after it. The bands are empty, which leaves
    // just the group footers on the page.
    const std::string json = R"J({
      "tables": [ { "alias": "Nota" } ],
      "groups": [ { "by": "{Nota.Baixado}",
                    "footer": [ [ { "x": 0, "expr": "{Nota.Baixado}" },
                                  { "x": 10, "total": "min", "of": "{Nota.Vencimento}", "format": "dd/mm/yyyy" },
                                  { "x": 40, "total": "max", "of": "{Nota.Valor}" },
                                  { "x": 60, "total": "average", "of": "{Nota.Valor}" },
                                  { "x": 80, "total": "sum", "of": "{Nota.Valor}", "over": "report" } ] ] } ],
      "bands": { }
    })J";
    const auto result = report::Engine::run(input(json), data);
    const std::vector<std::string> expected = {
        "N    02/01/2024      1.200,00  320,10     1.680,75",
        "S    20/03/2024      80,25     80,25      1.680,75",
    };
    EXPECT_EQ(pageText(result.document, 0), expected);
}

// A subreport lays out the rows that match the current record's link fields,
// inside the main report's flow, and travels inside an instance copy.
TEST(Engine, SubreportWithLinkFields)
{
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("subreport-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before the engine looks for it. The main report asks for "itens.RPT", which must find this
    // file despite the different letter case.
    std::ofstream(dir / "Itens.rpt") << R"J({
      "tables": [ { "alias": "VendaItens" } ],
      "sort": [ "{VendaItens.Produto}" ],
      "bands": {
        "detail": [ [ { "x": 8, "expr": "{VendaItens.Produto}" },
                      { "x": 40, "width": 20, "expr": "{VendaItens.Valor}", "format": "##,##0.00", "align": "right" } ] ],
        "reportFooter": [ [ { "x": 8, "text": "Itens:" },
                            { "x": 40, "width": 20, "total": "sum", "of": "{VendaItens.Valor}", "format": "##,##0.00", "align": "right" } ] ]
      }
    })J";
    FakeSource data;
    data.tables["Venda"] = {{"Codigo", "Cliente"}, {{"000001", "Ana"}, {"000002", "Bruno"}, {"000003", "Carla"}}};
    data.tables["VendaItens"] = {{"Venda", "Produto", "Valor"},
                                 {{"000002", "Saia", money("80,00")},
                                  {"000001", "Calça", money("120,00")},
                                  {"000002", "Blusa", money("45,50")}}};
    auto in = input(R"J({
      "page": { "font": { "name": "Courier New", "size": 10 } },
      "tables": [ { "alias": "Venda" } ],
      "bands": { "detail": { "lines": [ [ { "x": 0, "expr": "'Venda ' & {Venda.Codigo} & ' ' & {Venda.Cliente}" } ] ],
                             "subreports": [ { "file": "itens.RPT", "links": [["Venda.Codigo", "VendaItens.Venda"]] } ] } }
    })J");
    in.reportFolder = dir.string();
    const auto result = report::Engine::run(in, data);
    // Each sale takes only the items whose Venda equals its Codigo. The subreport applies its own
    // sort, so Blusa comes before Saia although it was entered later, and its sum starts afresh
    // each time: 45,50 + 80,00 = 125,50. Sale 000003 has no items but still gets the subreport's
    // footer, with 0,00.
    const std::vector<std::string> expected = {
        "Venda 000001 Ana",
        "    Calça                120,00",
        "    Itens:               120,00",
        "Venda 000002 Bruno",
        "    Blusa                 45,50",
        "    Saia                  80,00",
        "    Itens:               125,50",
        "Venda 000003 Carla",
        "    Itens:                 0,00",
    };
    EXPECT_EQ(pageText(result.document, 0), expected);

    // The copy carries the subreport's definition and rows: no file, no database.
    std::filesystem::remove_all(dir);
    // Starts from the same input and adds what the first run handed back: the rows it read and the
    // subreport definitions it loaded. The folder is gone by now, so a second look for Itens.rpt
    // could not succeed.
    report::EngineInput again = in;
    again.definition.snapshot = result.snapshot;
    for (const auto& [file, sub] : result.subreports)
        again.definition.subreports.emplace_back(file, std::make_shared<report::Definition>(sub));
    // Writing to JSON and parsing again proves that rows and subreports survive being stored. The
    // source below is made after this step, so it serves the rows that came back from the text.
    again.definition = report::DefinitionReader::parse(report::DefinitionWriter::toJson(again.definition), "Copia.rpt");
    report::SnapshotDataSource saved(*again.definition.snapshot);
    EXPECT_EQ(report::Engine::run(again, saved).document.dump(), result.document.dump());
}

// A subreport's table is read with the logon the caller gave that table; a
// table given none takes the main report's first, as before.
TEST(Engine, SubreportTablesTakeTheirOwnLogons)
{
    // Notes the logon that arrives with each read and then lets FakeSource supply the rows. A
    // table read twice would keep only its latest logon.
    class LogonSource : public FakeSource {
    public:
        std::map<std::string, std::string> users;   // table location -> user it was read with
        TableData read(const report::TableRef& table, const std::string& file, const report::Logon& logon) override
        {
            users[table.location] = logon.user + "/" + logon.password;
            return FakeSource::read(table, file, logon);
        }
    } data;
    data.tables["Venda"] = {{"Codigo"}, {{"000001"}}};
    data.tables["VendaItens"] = {{"Venda", "Produto"}, {{"000001", "Saia"}}};
    data.tables["Estoque"] = {{"Produto"}, {{"Saia"}}};
    report::EngineInput in = input(R"J({
      "tables": [ { "alias": "Venda" } ],
      "bands": { "detail": { "lines": [ [ { "x": 0, "expr": "{Venda.Codigo}" } ] ],
                             "subreports": [ { "file": "Itens.rpt", "links": [["Venda.Codigo", "VendaItens.Venda"]] } ] } }
    })J");
    // The subreport is attached to the definition already parsed, so this test needs no report
    // folder and no file.
    in.definition.subreports.emplace_back(
        "Itens.rpt", std::make_shared<report::Definition>(report::DefinitionReader::parse(R"J({
          "tables": [ { "alias": "VendaItens" }, { "alias": "Estoque" } ],
          "joins": [ { "table": "Estoque", "type": "one" } ],
          "bands": { "detail": [ [ { "x": 8, "expr": "{VendaItens.Produto}" } ] ] }
        })J", "Itens.rpt")));
    in.logons = {report::Logon{"loja", "ArqTS", "gerente", "s3gr3do"}};
    // The key is in lower case while the report says "Itens.rpt"; the entry must be found all the
    // same. Index 0 is the subreport's first table, VendaItens. Estoque, at index 1, has no entry
    // and so falls back to the first logon of the main report, the one Venda is read with.
    in.subreportLogons["itens.rpt"][0] = report::Logon{"filial", "Vendas", "caixa", "0utr4"};
    report::Engine::run(in, data);
    const std::map<std::string, std::string> expected = {
        {"Venda", "gerente/s3gr3do"}, {"VendaItens", "caixa/0utr4"}, {"Estoque", "gerente/s3gr3do"}};
    EXPECT_EQ(data.users, expected);
}

// One order for accented names everywhere a clerk sees them: an ordered
// query on a text column, a sorted list box and a report.
TEST(Engine, AccentedNamesShareOneOrderWithTheDatabaseAndTheLists)
{
    // A comparison by bytes would put both accented names after "Zinco". With accents set aside,
    // "A Vista" comes before "Agua" because a blank sorts before a letter. The typed order differs
    // from this one, so a path that does not sort at all fails too.
    const std::vector<std::string> portuguese = {"À Vista", "Água", "Arroz", "Suco", "Zinco"};
    const std::vector<std::string> typed = {"Zinco", "Suco", "Água", "Arroz", "À Vista"};

    ScratchDatabase scratch;
    db::Schema schema;
    schema.add({"Produto", {{"Nome", db::FieldType::Text, 30}}, {{"Produto1", {"Nome"}}}});
    db::Database database = scratch.create(schema);
    for (const std::string& name : typed)
        database.execute("INSERT INTO Produto (Nome) VALUES (?)", {name});
    std::vector<std::string> queried;
    for (auto q = database.openQuery("SELECT Nome FROM Produto ORDER BY Nome"); !q.eof(); q.moveNext())
        queried.push_back(q["Nome"].toText());

    // Filled in the typed order and read back by index, so the positions show the order the list
    // itself settled on.
    ui::ItemList sorted;
    for (const std::string& name : typed)
        sorted.add(name, -1, true);
    std::vector<std::string> listed;
    for (int i = 0; i < sorted.count(); ++i)
        listed.push_back(sorted.text(i));

    FakeSource data;
    data.tables["Produto"] = {{"Nome"}, {}};
    for (const std::string& name : typed)
        data.tables["Produto"].rows.push_back({rt::Value(name)});
    const auto result = report::Engine::run(input(R"J({
      "tables": [ { "alias": "Produto" } ],
      "sort": [ "{Produto.Nome}" ],
      "bands": { "detail": [ [ { "x": 0, "expr": "{Produto.Nome}" } ] ] }
    })J"), data);

    EXPECT_EQ(queried, portuguese);
    EXPECT_EQ(listed, portuguese);
    EXPECT_EQ(pageText(result.document, 0), portuguese);
    // Sorting may treat "Á" like "A", but equality may not: the table holds "Água", and asking for
    // the plain spelling must find nothing.
    EXPECT_EQ(database.scalar("SELECT count(*) FROM Produto WHERE Nome = 'Agua'").toInt(), 0)
        << "accents still tell names apart";
}

// Names sort as people read them: accents and letter case do not push
// "Álvaro" and "bruna" after "Carla".
TEST(Engine, TextSortsAsPeopleExpect)
{
    FakeSource data;
    // "bruna" is entered before "Bruna" but expected after it, so names that differ only in case
    // have a fixed order and do not simply keep the order of entry. "Álvaro" follows "Alberto"
    // because the accent is ignored and the third letters decide, b before v.
    data.tables["Clientes"] = {{"Nome"}, {{"Carla"}, {"bruna"}, {"Álvaro"}, {"Bruna"}, {"Alberto"}}};
    const auto result = report::Engine::run(input(R"J({
      "tables": [ { "alias": "Clientes" } ],
      "sort": [ "{Clientes.Nome}" ],
      "bands": { "detail": [ [ { "x": 0, "expr": "{Clientes.Nome}" } ] ] }
    })J"), data);
    const std::vector<std::string> expected = {"Alberto", "Álvaro", "Bruna", "bruna", "Carla"};
    EXPECT_EQ(pageText(result.document, 0), expected);
}
