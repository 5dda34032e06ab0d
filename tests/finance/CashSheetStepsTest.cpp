// The cash sheet and the closing read only the rows they count, whatever the
// tables' history: counted in SQLite's own steps (virtual-machine steps and
// steps of full scans), never timed. A shop whose settlement series is past
// a million (20 001 settlements the last closing counted, with sales and
// cash-book entries) and a shop with the same uncounted movements and almost
// no history take the same steps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CodeSeries.h"
#include "core/Globals.h"
#include "finance/CashSheet.h"
#include "platform/runtime/Format.h"
#include "support/RegisterTestDatabase.h"
#include "support/StatementSteps.h"

namespace {

using finance::CashClosing;

rt::Currency money(const char* text)
{
    return *rt::Currency::parse(text);
}

// A shop whose last closing (01/03/2026, 100,00) counted `history`
// settlements coded from 1000000 on and as many sales and cash-book entries
// (at least one of each), dated over the two months before it. After it came
// a settlement and a sale of 01/03, and a settlement and a cash-book entry of
// 02/03, 10,00 each in cash.
class PastAMillion {
public:
    explicit PastAMillion(int history)
    {
        shop.exec("INSERT INTO Parametros (Titulo, DataCaixa, SaldoCaixa) VALUES ('Loja', '2026-03-01', '100,00')");
        shop.exec("INSERT INTO Historico (Codigo, Descricao, Tipo) VALUES ('082', 'Suprimento', 'C')");
        db::Transaction t(shop.database());
        const std::string rows = "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < "
                                 + std::to_string(history - 1) + ") ";
        const std::string day = "date('2026-01-01', '+' || (i % 60) || ' days')";
        shop.exec("INSERT INTO NotaBaixa (Codigo, Processamento, Valor, Dinheiro) " + rows
                  + "SELECT CAST(1000000 + i AS TEXT), " + day + ", 10, 10 FROM n");
        shop.exec("INSERT INTO Venda (Codigo, Data, Total, Dinheiro1, Valor1) " + rows
                  + "SELECT printf('%06d', i + 1), " + day + ", 10, 1, 10 FROM n");
        shop.exec("INSERT INTO LancCaixa (Codigo, Processamento, Historico, Valor) " + rows
                  + "SELECT printf('%06d', i + 1), " + day + ", '082', 10 FROM n");
        const long long settlements = 1000000 + history - 1;
        for (const auto& [series, mark] : {std::pair<std::string, long long>{"NotaBaixa", settlements},
                                           {"Venda", history},
                                           {"LancCaixa", history}}) {
            core::MarkCodeIssued(shop.database(), series, mark);
            core::MarkCodeIssued(shop.database(), "FechamentoCaixa." + series, mark);
        }
        core::MarkCodeIssued(shop.database(), "FechamentoCaixa", 20260301);
        settlement(settlements + 1, "2026-03-01");
        settlement(settlements + 2, "2026-03-02");
        shop.exec("INSERT INTO Venda (Codigo, Data, Total, Dinheiro1, Valor1) VALUES (?, '2026-03-01', 10, 1, 10)",
                  {rt::PadCode(rt::Value(history + 1), 6)});
        shop.exec("INSERT INTO LancCaixa (Codigo, Processamento, Historico, Valor) VALUES (?, '2026-03-02', '082', 10)",
                  {rt::PadCode(rt::Value(history + 1), 6)});
        t.commit();
    }

    void settlement(long long code, const char* day)
    {
        shop.exec("INSERT INTO NotaBaixa (Codigo, Processamento, Valor, Dinheiro) VALUES (?, ?, 10, 10)",
                  {rt::Value(std::to_string(code)), rt::Value(std::string(day))});
        core::MarkCodeIssued(shop.database(), "NotaBaixa", code);
    }

    testsupport::RegisterTestDatabase shop;
};

struct Steps {
    long long sheet = 0, closing = 0;
    std::vector<std::string> sheetScans, closingScans;
};

// The day's sheet of 02/03, then its closing.
Steps StepsOf(PastAMillion& shop)
{
    Steps taken;
    const rt::Date day{2026, 3, 2};
    {
        const testsupport::StatementSteps steps(shop.shop.database());
        const finance::CashSheet sheet = CashClosing::Build(shop.shop.database(), day);
        taken.sheet = steps.total();
        taken.sheetScans = steps.scans();
        EXPECT_EQ(sheet.openingBalance, money("120"));
        EXPECT_EQ(sheet.closingBalance, money("140"));
    }
    {
        finance::CashSheet sheet{day, {}, {}, {}};
        const testsupport::StatementSteps steps(shop.shop.database());
        EXPECT_EQ(CashClosing::Close(shop.shop.database(), sheet), CashClosing::Closing::Stored);
        taken.closing = steps.total();
        taken.closingScans = steps.scans();
        EXPECT_EQ(CashClosing::StoredBalance(shop.shop.database()), money("140"));
    }
    return taken;
}

TEST(CashSheetSteps, TheSheetAndTheClosingReadOnlyTheRowsTheyCount)
{
    PastAMillion large(20001);
    ASSERT_EQ(large.shop.rows("SELECT MAX(CAST(Codigo AS INTEGER)) FROM NotaBaixa"),
              std::vector<std::string>{"1020002"});
    const Steps withHistory = StepsOf(large);
    PastAMillion small(1);
    const Steps withoutHistory = StepsOf(small);

    // No table is read whole; only the file's catalogue, which the database
    // layer reads to know the tables.
    for (const auto& scans : {withHistory.sheetScans, withHistory.closingScans})
        for (const std::string& scan : scans)
            EXPECT_NE(scan.find("FROM sqlite_master"), std::string::npos) << scan;
    EXPECT_EQ(withHistory.sheet, withoutHistory.sheet);
    EXPECT_EQ(withHistory.closing, withoutHistory.closing);
    EXPECT_LT(withHistory.sheet, 20001);
    EXPECT_LT(withHistory.closing, 20001);
}

}  // namespace
