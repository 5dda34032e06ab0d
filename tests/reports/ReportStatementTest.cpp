// The statement the report engine reads a shipped report's rows with: its SQL
// text and bound values, the plan SQLite makes of it, and that what it prints
// (rows and totals) is what the engine prints from the tables read whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/report/DbDataSource.h"
#include "platform/report/DefinitionReader.h"
#include "platform/report/Engine.h"
#include "platform/report/SnapshotDataSource.h"
#include "platform/report/TextRenderer.h"
#include "support/RegisterTestDatabase.h"

namespace {

// The shop's file, with the statements the engine sends kept: the one its
// records come from, and the row by row reads of what the pages print.
class Recorded : public report::DbDataSource {
public:
    std::vector<report::SqlQuery> queries;
    std::map<std::string, int> fetched;   // statement -> times run
    void stream(const std::string& file, const report::SqlQuery& query,
                const std::function<void(std::vector<rt::Value>&)>& row) override
    {
        queries.push_back(query);
        DbDataSource::stream(file, query, row);
    }
    void fetch(const std::string& file, const report::SqlQuery& query,
               const std::function<void(std::vector<rt::Value>&)>& row) override
    {
        ++fetched[query.sql];
        DbDataSource::fetch(file, query, row);
    }
};

// The same file handed out as whole tables only: the engine joins, selects
// and sorts in memory, as it does for a saved instance.
class WholeTables : public report::DbDataSource {
public:
    std::optional<report::TableShape> shape(const report::TableRef&, const std::string&, const report::Logon&) override
    {
        return std::nullopt;
    }
};

struct Case {
    const char* file;
    std::map<std::string, std::string> formulas;
    std::string selection;
    std::vector<std::string> sql;      // fragments of the statement
    std::vector<std::string> values;   // the bound values, as text
    std::vector<std::string> plan;     // fragments of EXPLAIN QUERY PLAN
    std::vector<std::string> notInPlan;
    long records;
    std::vector<report::SortField> sort = {};   // the caller's sort, when given
};

class ReportStatement : public ::testing::Test {
protected:
    ReportStatement()
    {
        // Codes that differ only in letter case, a sale stored with its time
        // of day, a sale whose customer and one whose seller are missing, and
        // names that order differently with and without letter case.
        // The period reports' index (declared with the sales tables once the
        // shop grows; made here when this build has it not).
        shop.exec("CREATE INDEX IF NOT EXISTS VendaData ON Venda (Data)");
        shop.exec("INSERT INTO Clientes (codigo, nome) VALUES ('000012', 'Zilda Prado'), ('000013', 'álvaro Bento'), "
                  "('000014', 'bruno Lima')");
        shop.exec("INSERT INTO Vendedor (codigo, nome) VALUES ('001', 'Rui Alves')");
        shop.exec("INSERT INTO Venda (codigo, data, hora, cliente, vendedor, subtotal, total) VALUES "
                  "('000101', '2009-02-28', '09:00', '000012', '001', 5, 5), "
                  "('000102', '2009-03-01', '10:00', '000012', '001', 10, 10), "
                  "('000103', '2009-03-31 17:30:00', '17:30', '000013', '001', 20, 20), "
                  "('000104', '2009-04-01', '08:15', '000099', '001', 40, 40), "
                  "('A00105', '2009-03-15', '11:00', '000014', '002', 7, 7.5)");
        shop.exec("INSERT INTO VendaItens (codigo, item, valorunitario, quantidade, valortotal) VALUES "
                  "('000102', '00000002', 10, 1, 10), ('000103', '00000001', 10, 2, 20), ('000103', '00000003', 1, 1, 1), "
                  "('000101', '00000001', 5, 1, 5), ('a00105', '00000001', 7, 1, 7), "
                  "('A00105', '00000002', 7.5, 1, 7.5), ('000104', '00000003', 40, 1, 40)");
        shop.exec("INSERT INTO Produto (codigo, produto, sistema) VALUES ('00000001', 'Arroz', 0), "
                  "('00000002', 'Feijão', 1), ('00000003', 'Açúcar', NULL)");
        shop.exec("INSERT INTO Nota (codigo, cliente, valor, vencimento, baixado, valorpago, juros) VALUES "
                  "('000201', '000012', 100, '2009-03-01', 'N', NULL, NULL), "
                  "('000202', '000013', 250.5, '2009-03-31 12:00:00', 'N', 50, 2.25), "
                  "('000203', '000012', 80, '2009-03-10', 'S', 80, NULL), "
                  "('000204', '000099', 40, '2009-04-02', 'N', NULL, NULL), "
                  "('000205', '000014', 12.34, '2009-03-10', 'n', NULL, NULL), "
                  "('000206', '000014', 60, '2009-03-10 09:00:00', 'N', NULL, NULL), "
                  "('000207', '000013', 30, '2009-03-10 18:00:00', 'N', NULL, NULL)");
        // Two settlements of March, with the notes each settled (a subreport
        // linked by the settlement's code).
        shop.exec("INSERT INTO NotaBaixa (codigo, cliente, valor, processamento) VALUES "
                  "('000301', '000012', 80, '2009-03-10 15:00:00'), ('000302', '000013', 52.25, '2009-03-31')");
        shop.exec("INSERT INTO NotaBaixaItens (codigo, nota, valor) VALUES ('000301', '000203', 80), "
                  "('000302', '000202', 50), ('000302', '000209', 2.25)");
        shop.exec("INSERT INTO EstoqueAtual (codigo, produto, atual) VALUES ('00000001', 'Arroz', 3), "
                  "('00000002', 'Feijão', 5), ('00000003', 'Açúcar', 0), ('00000009', 'Sal', 2)");
    }

    report::EngineInput input(const Case& c) const
    {
        report::EngineInput in;
        const std::string folder = DOLVEX_SOURCE_DIR "/reportfiles";
        in.definition = report::DefinitionReader::load(folder + "/" + c.file);
        for (const auto& [name, expression] : c.formulas) {
            report::FormulaDef* f = in.definition.findFormula(name);
            EXPECT_NE(f, nullptr) << c.file << " " << name;
            if (f)
                f->expression = expression;
        }
        in.reportName = c.file;
        in.reportFolder = folder;
        for (std::size_t i = 0; i < in.definition.tables.size(); ++i) {
            in.databaseFiles.push_back(shop.path());
            in.logons.emplace_back();
        }
        in.callerSelection = c.selection;
        in.sortOverride = c.sort;
        in.printTime = rt::DateTime(rt::Date(2009, 4, 15), 10, 0, 0);
        return in;
    }

    std::string plan(const report::SqlQuery& q) const
    {
        db::Recordset rs = shop.database().openQuery("EXPLAIN QUERY PLAN " + q.sql, q.params);
        std::string out;
        for (; !rs.eof(); rs.moveNext())
            out += rs.field("detail").toText() + "\n";
        return out;
    }

    testsupport::RegisterTestDatabase shop;
};

std::string text(const print::PageDocument& doc)
{
    return report::TextRenderer(doc).render();
}

const std::string Period = "Date(2009, 03, 01)";
const std::string PeriodEnd = "Date(2009, 03, 31)";
const std::map<std::string, std::string> March = {{"DataInicial", Period}, {"DataFinal", PeriodEnd}};

TEST_F(ReportStatement, SelectionJoinsAndOrderGoToSqlAndPrintWhatTheWholeTablesPrint)
{
    const std::vector<Case> cases = {
        // The period sales report: the period is a range on the sale's day
        // (a sale at 17:30 on the last day is in it); the item whose sale
        // code differs in letter case joins no sale. The records need only
        // the item's codes and the sale's day, which the indexes hold; the
        // product, customer, seller and parameters join at most one row
        // each and are found as the pages print them.
        {"RVendaA.rpt", March, "",
         {"SELECT t0.rowid, t0.\"Codigo\", t0.\"Item\", t1.rowid, t1.\"Data\" FROM \"VendaItens\" AS t0 JOIN \"Venda\" AS "
          "t1 ON (t1.\"Codigo\" = t0.\"Codigo\" AND t1.\"Codigo\" = t0.\"Codigo\" COLLATE BINARY) WHERE t1.\"Data\" >= ?1 "
          "AND t1.\"Data\" < ?2 ORDER BY t0.rowid, t1.rowid"},
         {"2009-03-01", "2009-04-01"},
         {"SEARCH t1 USING INDEX", "(Data>? AND Data<?)", "SEARCH t0 USING COVERING INDEX VendaItens2 (Codigo=?)"},
         {"SCAN t0", "SCAN t1"},
         4},
        // The sales by customer with a customer code from the dialog: the
        // code is compared exactly, as the formula does.
        {"RVendaC.rpt", {{"DataInicial", "Date(1900, 01, 01)"}, {"DataFinal", "Date(2999, 12, 31)"}},
         "{Venda.Cliente} = '000012'",
         {"WHERE t0.\"Data\" >= ?1 AND t0.\"Data\" < ?2 AND (t0.\"Cliente\" = ?3 AND t0.\"Cliente\" = ?3 COLLATE BINARY)"},
         {"1900-01-01", "3000-01-01", "000012"},
         {"USING INDEX"},
         {},
         2},
        // Open notes up to a day: "Baixado" is compared exactly ('n' is not
        // 'N'); grouped by due day in SQL, the sort on a text code in memory.
        {"RNotaA.rpt", {{"DataInicial", "Date(1900, 01, 01)"}, {"DataFinal", "Date(2009, 03, 31)"}}, "",
         {"WHERE (t0.\"Baixado\" = ?1 AND t0.\"Baixado\" = ?1 COLLATE BINARY) AND t0.\"Vencimento\" >= ?2 AND "
          "t0.\"Vencimento\" < ?3 ORDER BY t0.rowid"},
         {"N", "1900-01-01", "2009-04-01"},
         {"SEARCH t0 USING INDEX NotaAberta (Baixado=?)"},
         {"SCAN t0"},
         4},
        // Grouped by due day and sorted by amount: both orders are SQL's,
        // the day without its time (the 18:00 note of the 10th comes first
        // for its smaller amount), ties in stored order.
        {"RNotaA.rpt", {{"DataInicial", "Date(1900, 01, 01)"}, {"DataFinal", "Date(2009, 03, 31)"}}, "",
         {"ORDER BY substr(t0.\"Vencimento\", 1, 10), t0.\"Valor\", t0.rowid"},
         {"N", "1900-01-01", "2009-04-01"},
         {},
         {},
         4,
         {{"{Nota.Valor}", false}}},
        // The stock by quantity, largest first.
        {"REst.rpt", {}, "", {"ORDER BY t0.\"Atual\" DESC, t0.rowid, t1.rowid"}, {"0"}, {}, {}, 2, {{"{EstoqueAtual.Atual}", true}}},
        // The reduced menu's preview: open notes due up to today (the print
        // day), today read once as a bound value.
        {"RNotaA.rpt", {}, "",
         {"t0.\"Vencimento\" >= ?2 AND t0.\"Vencimento\" < ?3 ORDER BY"},
         {"N", "1900-01-01", "2009-04-16"},
         {"SEARCH t0 USING INDEX"},
         {"SCAN t0"},
         5},
        // Stock: a yes/no field and IsNull inside an "or".
        {"REst.rpt", {}, "",
         {"WHERE t0.\"Atual\" > ?1 AND (t1.\"Sistema\" IS NULL OR t1.\"Sistema\" = 0)"},
         {"0"},
         {},
         {},
         2},
        // An "or" with a part SQL cannot judge stays whole with the engine;
        // an "and" splits.
        {"RVendaC.rpt", {{"DataInicial", Period}, {"DataFinal", PeriodEnd}},
         "(UpperCase({Clientes.Nome}) = 'ZILDA PRADO' or {Venda.Total} > 15) and Length({Venda.Hora}) = 5 and "
         "{Venda.Total} >= 10",
         {"WHERE t0.\"Data\" >= ?1 AND t0.\"Data\" < ?2 AND t0.\"Total\" >= ?3 ORDER BY"},
         {"2009-03-01", "2009-04-01", "10"},
         {"SEARCH t0 USING INDEX", "(Data>? AND Data<?)"},
         {"SCAN t0"},
         2},
        // Null under "not": a comparison with Null is neither true nor false,
        // but an "and" with a Null part is false, so its "not" is true.
        {"RVendaC.rpt", March, "not ({Venda.Acrescimos} > 0 and {Venda.Total} > 0) and not ({Venda.Descontos} > 0)",
         {"NOT COALESCE((t0.\"Acrescimos\" > ?3 AND t0.\"Total\" > ?4), 0) AND t0.\"Descontos\" <= ?5"},
         {"2009-03-01", "2009-04-01", "0", "0", "0"},
         {},
         {},
         0},
        // Texts compare by their exact characters: capitals before small
        // letters, accented letters after both.
        {"RVendaC.rpt", March, "{Clientes.Nome} < 'a' or {Venda.Data} = Date(2009, 03, 15) or {Venda.Total} = 7.5",
         {"((t1.\"nome\" < ?3 COLLATE BINARY OR (t0.\"Data\" >= ?4 AND t0.\"Data\" < ?5)) OR t0.\"Total\" = ?6)"},
         {"2009-03-01", "2009-04-01", "a", "2009-03-15", "2009-03-16", "7,5"},
         {},
         {},
         2},
        // A parameter-free constant selection needs no WHERE at all.
        {"LClieA.rpt", {}, "1 = 1", {"FROM \"Clientes\" AS t0 ORDER BY t0.rowid"}, {}, {}, {}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + c.selection);
        Recorded planned;
        const report::EngineResult viaSql = report::Engine::run(input(c), planned);
        WholeTables whole;
        const report::EngineResult inMemory = report::Engine::run(input(c), whole);

        ASSERT_EQ(planned.queries.size(), 1u);
        const report::SqlQuery& q = planned.queries[0];
        for (const std::string& f : c.sql)
            EXPECT_NE(q.sql.find(f), std::string::npos) << f << "\nin\n" << q.sql;
        std::vector<std::string> values;
        for (const rt::Value& v : q.params)
            values.push_back(v.toText());
        EXPECT_EQ(values, c.values);
        const std::string p = plan(q);
        for (const std::string& f : c.plan)
            EXPECT_NE(p.find(f), std::string::npos) << f << "\nin\n" << p;
        for (const std::string& f : c.notInPlan)
            EXPECT_EQ(p.find(f), std::string::npos) << f << "\nin\n" << p;

        EXPECT_EQ(viaSql.detailCount, c.records);
        EXPECT_EQ(viaSql.detailCount, inMemory.detailCount);
        EXPECT_EQ(text(viaSql.document), text(inMemory.document));

        // A saved instance prints again from the rows it keeps.
        report::SnapshotDataSource saved(viaSql.snapshot);
        const report::EngineResult again = report::Engine::run(input(c), saved);
        EXPECT_EQ(text(again.document), text(viaSql.document));
    }
}

// The records come with only what selects, sorts, groups and totals them;
// what the pages print is read row by row, through the row's rowid or the
// unique index a join finds it by, and only the fields the report uses.
TEST_F(ReportStatement, ThePrintedFieldsAreReadRowByRowThroughAnIndex)
{
    const Case c{"RVendaA.rpt", March, "", {}, {}, {}, {}, 4};
    Recorded planned;
    const report::EngineResult r = report::Engine::run(input(c), planned);
    ASSERT_EQ(planned.queries.size(), 1u);
    const std::string& records = planned.queries[0].sql;
    EXPECT_EQ(records.find("\"Total\""), std::string::npos) << records;

    std::string all = records;
    for (const auto& [sql, times] : planned.fetched) {
        SCOPED_TRACE(sql);
        all += "\n" + sql;
        report::SqlQuery q{sql, {}, {}};
        for (std::size_t at = sql.find('?'); at != std::string::npos; at = sql.find('?', at + 1))
            q.params.emplace_back(1);
        const std::string p = plan(q);
        if (sql.find(" LIMIT 1") == std::string::npos || sql.find("WHERE") != std::string::npos) {
            EXPECT_EQ(p.find("SCAN"), std::string::npos) << p;
        }
        if (sql.find("JOIN \"Produto\"") != std::string::npos) {
            EXPECT_NE(p.find("SEARCH t2 USING INDEX"), std::string::npos) << p;
        }
    }
    EXPECT_EQ(all.find("\"Observacao\""), std::string::npos) << all;
    EXPECT_EQ(all.find("\"Usuario\""), std::string::npos) << all;
    // The sales' printed fields are read in one statement for the pages
    // ahead, and so are the products found from the items.
    const auto sale = std::find_if(planned.fetched.begin(), planned.fetched.end(), [](const auto& f) {
        return f.first.find("FROM \"Venda\" WHERE rowid IN (?1, ?2") != std::string::npos;
    });
    ASSERT_NE(sale, planned.fetched.end()) << all;
    EXPECT_NE(sale->first.find("\"Total\""), std::string::npos);
    EXPECT_EQ(sale->second, 1);
    const auto products = std::find_if(planned.fetched.begin(), planned.fetched.end(), [](const auto& f) {
        return f.first.find("JOIN \"Produto\" AS t2") != std::string::npos;
    });
    ASSERT_NE(products, planned.fetched.end()) << all;
    EXPECT_EQ(products->second, 1);

    for (const report::Snapshot::Table& t : r.snapshot.tables)
        if (t.alias == "Venda") {
            EXPECT_EQ(t.rows.size(), 3u);   // 000102, 000103 (two items) and A00105
            EXPECT_EQ(std::count(t.columns.begin(), t.columns.end(), "Observacao"), 0);
        }
}

// Every shipped report reads through one statement and prints what the
// tables read whole print.
TEST_F(ReportStatement, EveryShippedReportPrintsTheSameThroughItsStatement)
{
    namespace fs = std::filesystem;
    int reports = 0;
    for (const auto& entry : fs::directory_iterator(DOLVEX_SOURCE_DIR "/reportfiles")) {
        if (entry.path().extension() != ".rpt")
            continue;
        Case c{"", {}, "", {}, {}, {}, {}, 0};
        const std::string file = entry.path().filename().string();
        c.file = file.c_str();
        SCOPED_TRACE(file);
        report::EngineInput in = input(c);
        for (const char* name : {"DataInicial", "DataFinal"})
            if (report::FormulaDef* f = in.definition.findFormula(name))
                f->expression = name == std::string("DataInicial") ? Period : PeriodEnd;
        Recorded planned;
        WholeTables whole;
        const report::EngineResult viaSql = report::Engine::run(in, planned);
        const report::EngineResult inMemory = report::Engine::run(in, whole);
        EXPECT_GE(planned.queries.size(), 1u);
        EXPECT_EQ(viaSql.detailCount, inMemory.detailCount);
        EXPECT_EQ(text(viaSql.document), text(inMemory.document));
        report::SnapshotDataSource saved(viaSql.snapshot);
        EXPECT_EQ(text(report::Engine::run(in, saved).document), text(viaSql.document));
        if (file == "RNotaB.rpt") {
            EXPECT_EQ(viaSql.detailCount, 2);
            EXPECT_NE(text(viaSql.document).find("000209"), std::string::npos);
            // The settled notes are read for each settlement printed, by its
            // code, through the index on it.
            ASSERT_EQ(planned.queries.size(), 3u);
            for (std::size_t q = 1; q < 3; ++q) {
                const report::SqlQuery& sub = planned.queries[q];
                EXPECT_NE(sub.sql.find("(t0.\"Codigo\" IS ?1 AND t0.\"Codigo\" IS ?1 COLLATE BINARY)"), std::string::npos)
                    << sub.sql;
                EXPECT_EQ(sub.params.front().toText(), q == 1 ? "000301" : "000302");
                EXPECT_NE(plan(sub).find("SEARCH t0 USING INDEX NotaBaixaItens1 (Codigo=?)"), std::string::npos)
                    << plan(sub);
            }
        }
        ++reports;
    }
    EXPECT_GT(reports, 50);
}

} // namespace
