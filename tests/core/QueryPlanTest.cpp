// The statements run at every opening and in the daily upkeep reach their
// rows through an index: a dropped or changed index fails here, before a
// large shop waits on a full table scan.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScratchFolder.h"
#include "core/FirstStart.h"
#include "core/Readjustment.h"
#include "core/SqlRules.h"
#include "platform/db/Recordset.h"

namespace {

std::string Plan(const db::Database& database, const std::string& sql, const db::Params& params)
{
    std::string plan;
    for (db::Recordset rows = database.openQuery("EXPLAIN QUERY PLAN " + sql, params); !rows.eof(); rows.moveNext())
        plan += rows.field("detail").toText() + "\n";
    return plan;
}

TEST(QueryPlan, HotStatementsUseTheirIndexes)
{
    const struct {
        const char* what;
        const char* sql;
        db::Params params;
        std::vector<const char*> mustNotShow;
    } statements[] = {
        {"blocking: overdue customers",
         "SELECT Cliente FROM Nota WHERE Vencimento < ? AND Baixado = 'N' GROUP BY Cliente",
         {rt::Value(rt::Date(2026, 3, 2))},
         {"SCAN Nota"}},
        {"upkeep: interest of overdue notes",
         "SELECT Valor, ValorPago, Vencimento, Juros FROM Nota WHERE Vencimento < ? AND Baixado = 'N'",
         {rt::Value(rt::Date(2026, 3, 2))},
         {"SCAN Nota"}},
        {"upkeep: readjustment per customer",
         "SELECT Cliente, SUM(Juros) AS Reajuste FROM Nota WHERE Vencimento < ? AND Baixado = 'N' "
         "GROUP BY Cliente ORDER BY Cliente",
         {rt::Value(rt::Date(2026, 3, 2))},
         {"SCAN Nota", "TEMP B-TREE"}},
        {"blocking: the overdue customers' codes",
         "SELECT DISTINCT PadCode(Cliente, 6) AS Code FROM (SELECT Cliente FROM Nota WHERE Vencimento < ?1 AND "
         "Baixado = 'N' GROUP BY Cliente)",
         {rt::Value(rt::Date(2026, 3, 2))},
         {"SCAN Nota"}},
        {"blocking: automatic blocks in",
         "INSERT INTO Bloqueio (Codigo, Nome, Observacao, Data) SELECT o.Code, IFNULL((SELECT c.Nome FROM Clientes c "
         "WHERE c.Codigo = o.Code LIMIT 1), ''), ?, ? FROM temp.BloqueioVencido o "
         "WHERE NOT EXISTS (SELECT 1 FROM Bloqueio b WHERE b.Codigo = o.Code)",
         {rt::Value("Notas vencidas"), rt::Value(rt::Date(2026, 3, 2))},
         {"SCAN c", "SCAN b"}},
        {"upkeep: interest of overdue notes, one statement",
         "UPDATE Nota SET Juros = NoteInterest(Valor, ValorPago, Vencimento, Juros, ?, ?) "
         "WHERE Vencimento < ? AND Baixado = 'N'",
         {rt::Value(rt::Date(2026, 3, 2)), rt::Value(3), rt::Value(rt::Date(2026, 3, 2))},
         {"SCAN Nota"}},
        {"upkeep: interest of overdue notes, rewritten in the table's order",
         "UPDATE Nota SET Juros = NoteInterest(Valor, ValorPago, Vencimento, Juros, ?, ?) "
         "WHERE rowid IN (SELECT rowid FROM Nota WHERE Vencimento < ? AND Baixado = 'N')",
         {rt::Value(rt::Date(2026, 3, 2)), rt::Value(3), rt::Value(rt::Date(2026, 3, 2))},
         {"SCAN Nota"}},
        {"upkeep: readjustment entries, one statement",
         "INSERT INTO LancCliente (Codigo2, Cliente, DescCliente, Valor, Processamento, Historico, DescHistorico, "
         "Cidade) SELECT PadCode(? + ROW_NUMBER() OVER (ORDER BY o.Cliente COLLATE NOCASE) - 1, 6), o.Code, "
         "IFNULL((SELECT c.Nome FROM Clientes c WHERE c.Codigo = o.Code LIMIT 1), ''), RoundCents(o.Reajuste), "
         "?, ?, ?, IFNULL((SELECT c.Cidade FROM Clientes c WHERE c.Codigo = o.Code LIMIT 1), '') "
         "FROM (SELECT Cliente, PadCode(Cliente, 6) AS Code, SUM(Juros) AS Reajuste FROM Nota "
         "WHERE Vencimento < ? AND Baixado = 'N' GROUP BY Cliente) o WHERE o.Reajuste IS NOT NULL",
         {rt::Value(500001), rt::Value(rt::Date(2026, 3, 2)), rt::Value("004"), rt::Value("x"),
          rt::Value(rt::Date(2026, 3, 2))},
         {"SCAN Nota", "SCAN c"}},
        {"upkeep: readjustment entries, sums read in the table's order",
         "INSERT INTO LancCliente (Codigo2, Cliente, DescCliente, Valor, Processamento, Historico, DescHistorico, "
         "Cidade) SELECT PadCode(?1 + ROW_NUMBER() OVER (ORDER BY o.Cliente COLLATE NOCASE) - 1, 6), o.Code, "
         "IFNULL(c.Nome, ''), RoundCents(s.Reajuste), ?2, ?3, ?4, IFNULL(c.Cidade, '') "
         "FROM (SELECT Cliente, PadCode(Cliente, 6) AS Code FROM Nota WHERE Vencimento < ?2 AND Baixado = 'N' "
         "GROUP BY Cliente) o JOIN (SELECT Cliente, SUM(Juros) AS Reajuste FROM Nota WHERE rowid IN "
         "(SELECT rowid FROM Nota WHERE Vencimento < ?2 AND Baixado = 'N') GROUP BY Cliente) s "
         "ON s.Cliente IS o.Cliente "
         "LEFT JOIN Clientes c ON c.rowid = (SELECT k.rowid FROM Clientes k WHERE k.Codigo = o.Code LIMIT 1) "
         "WHERE s.Reajuste IS NOT NULL",
         {rt::Value(500001), rt::Value(rt::Date(2026, 3, 2)), rt::Value("004"), rt::Value("x")},
         {"SCAN Nota", "SCAN c", "SCAN k"}},
        {"numbering: the last card entry number",
         "SELECT \"Codigo2\" FROM \"LancCliente\" WHERE \"Codigo2\" <> '' AND \"Codigo2\" >= '0' AND "
         "\"Codigo2\" < ':' AND \"Codigo2\" NOT GLOB '*[^0-9]*' ORDER BY \"Codigo2\" DESC LIMIT 1",
         {},
         {"SCAN LancCliente", "TEMP B-TREE"}},
        {"numbering: the last note number",
         "SELECT \"Codigo\" FROM \"Nota\" WHERE \"Codigo\" <> '' AND \"Codigo\" >= '0' AND "
         "\"Codigo\" < ':' AND \"Codigo\" NOT GLOB '*[^0-9]*' ORDER BY \"Codigo\" DESC LIMIT 1",
         {},
         {"SCAN Nota", "TEMP B-TREE"}},
        {"completion: a customer's name as it is typed",
         "SELECT \"Nome\" FROM \"Clientes\" WHERE \"Nome\" >= ? AND \"Nome\" LIKE ? ESCAPE '\\' AND \"Nome\" < ? "
         "ORDER BY \"Nome\" LIMIT 1",
         {rt::Value("Jo"), rt::Value("Jo%"), rt::Value("Jp")},
         {"SCAN Clientes", "TEMP B-TREE"}},
        {"completion: a product's name as it is typed",
         "SELECT \"Produto\" FROM \"Produto\" WHERE \"Produto\" >= ? AND \"Produto\" LIKE ? ESCAPE '\\' AND "
         "\"Produto\" < ? ORDER BY \"Produto\" LIMIT 1",
         {rt::Value("Ar"), rt::Value("Ar%"), rt::Value("As")},
         {"SCAN Produto", "TEMP B-TREE"}},
        {"upkeep: yesterday's readjustment entries out",
         "DELETE FROM LancCliente WHERE Historico = ?",
         {rt::Value("004")},
         {"SCAN LancCliente"}},
    };
    ScratchFolder folder;
    const db::Database database = core::CreateDatabase(folder.path(), "Gerente", "ab12");
    core::DefineCodeFunctions(database);
    core::DefineReadjustmentFunctions(database);
    database.execute("CREATE TEMP TABLE IF NOT EXISTS BloqueioVencido (Code TEXT PRIMARY KEY)");
    for (const auto& s : statements) {
        const std::string plan = Plan(database, s.sql, s.params);
        for (const char* fragment : s.mustNotShow)
            EXPECT_EQ(plan.find(fragment), std::string::npos) << s.what << ":\n" << plan;
    }
}

} // namespace
