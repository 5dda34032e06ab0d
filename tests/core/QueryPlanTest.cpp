// The statements run at every opening and in the daily upkeep reach their
// rows through an index: a dropped or changed index fails here, before a
// large shop waits on a full table scan.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScratchFolder.h"
#include "core/FirstStart.h"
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
        {"upkeep: yesterday's readjustment entries out",
         "DELETE FROM LancCliente WHERE Historico = ?",
         {rt::Value("004")},
         {"SCAN LancCliente"}},
    };
    ScratchFolder folder;
    const db::Database database = core::CreateDatabase(folder.path(), "Gerente", "ab12");
    for (const auto& s : statements) {
        const std::string plan = Plan(database, s.sql, s.params);
        for (const char* fragment : s.mustNotShow)
            EXPECT_EQ(plan.find(fragment), std::string::npos) << s.what << ":\n" << plan;
    }
}

} // namespace
