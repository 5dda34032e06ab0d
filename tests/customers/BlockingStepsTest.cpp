// The settlement of one customer's note and the next window's opening, which
// refreshes the automatic blocking, take as many of SQLite's steps beside
// 20 000 other overdue customers as in a shop of that one customer: the
// blocking decides the customers whose notes changed, not the shop.
#include "NotesFixture.h"

#include "core/SystemDatabase.h"
#include "customers/NoteLine.h"
#include "customers/SettlementRun.h"
#include "platform/runtime/Format.h"
#include "support/SecondWorkstation.h"
#include "support/StatementSteps.h"

namespace {

class BlockingSteps : public customers_test::NotesFixture {
protected:
    // Note 000001 of customer 000012, two months overdue: the customer is
    // blocked. Settled once already, so that the series the settlement
    // numbers have their marks and the first count holds no first-time work.
    void SetUp() override
    {
        note("000001", "000012", "100,00", rt::Date(2026, 1, 2));
        core::OpenSystemDatabase();
        ASSERT_EQ(blocked(), std::vector<std::string>{"000012"});
        measure();
    }

    std::vector<std::string> blocked() const
    {
        return shop.rows("SELECT Codigo FROM Bloqueio WHERE Codigo = '000012'");
    }

    static std::string Shown(rt::Currency amount) { return rt::Format(rt::Value(amount), "##,##0.00"); }

    // The note paid whole in cash, as the settlement screen holds it.
    customers::SettlementEntries wholeInCash() const
    {
        db::Recordset rs = shop.database().openQuery("SELECT * FROM Nota WHERE Codigo = '000001'");
        const customers::NoteLine line = customers::NoteLine::FromRecord(rs);
        customers::SettlementEntries e;
        e.customerCode = "000012";
        e.customerName = "MARIA DA SILVA";
        e.authoriserCode = "001";
        e.authoriserName = "Gerente Paulo";
        e.interestShown = line.interest() > rt::Currency();
        e.totalInterest = line.interest();
        e.selectedTotal = e.cash = Shown(line.total());
        e.noteLines = {line.text()};
        return e;
    }

    struct Steps {
        long long settlement = 0;
        long long opening = 0;
        long long openingAfterOtherWorkstation = 0;
    };

    // The note settled here and the next window opened; reversed back by
    // another workstation; settled there again and a window opened here.
    Steps measure()
    {
        Steps s;
        {
            const testsupport::StatementSteps steps(shop.database());
            EXPECT_TRUE(customers::SettlementRun(wholeInCash()).RunSettlement());
            s.settlement = steps.total();
        }
        {
            const testsupport::StatementSteps steps(shop.database());
            core::OpenSystemDatabase();
            s.opening = steps.total();
        }
        EXPECT_TRUE(blocked().empty());
        testsupport::RunElsewhere(shop.path(),
                                  "UPDATE Nota SET Baixado = 'N', ValorPago = NULL WHERE Codigo = '000001'");
        core::OpenSystemDatabase();
        EXPECT_EQ(blocked(), std::vector<std::string>{"000012"});
        testsupport::RunElsewhere(shop.path(), "UPDATE Nota SET Baixado = 'S' WHERE Codigo = '000001'");
        {
            const testsupport::StatementSteps steps(shop.database());
            core::OpenSystemDatabase();
            s.openingAfterOtherWorkstation = steps.total();
        }
        EXPECT_TRUE(blocked().empty());
        testsupport::RunElsewhere(shop.path(), "DELETE FROM NotaBaixaItens; UPDATE Nota SET Baixado = 'N', "
                                               "ValorPago = NULL WHERE Codigo = '000001'");
        core::OpenSystemDatabase();
        return s;
    }
};

TEST_F(BlockingSteps, ASettlementAndTheNextOpeningTakeNoMoreStepsBesideOtherOverdueCustomers)
{
    const Steps alone = measure();
    ASSERT_GT(alone.opening, 0);

    // Another workstation registers 20 000 other customers, each with a note
    // overdue; a window's opening blocks them all.
    testsupport::RunElsewhere(
        shop.path(),
        "BEGIN IMMEDIATE;"
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000) "
        "INSERT INTO Clientes (codigo, nome, cidade) SELECT printf('%06d', 100000 + i), 'Cliente ' || i, 'Campinas' "
        "FROM n;"
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000) "
        "INSERT INTO Nota (Codigo, Cliente, Valor, Processamento, Vencimento, CodigoVenda, NParcela, QParcela, "
        "Baixado) SELECT printf('%06d', 100000 + i), printf('%06d', 100000 + i), 30, '2025-12-02', '2026-01-02', "
        "printf('%06d', 1000 + i), 1, 1, 'N' FROM n;"
        "COMMIT;");
    core::OpenSystemDatabase();
    ASSERT_EQ(shop.rows("SELECT COUNT(*) FROM Bloqueio"), std::vector<std::string>{"20001"});

    const Steps beside = measure();
    const auto withinTwice = [](const char* what, long long before, long long after) {
        EXPECT_LE(after, 2 * before) << what << ": " << after << " steps beside 20 000 overdue customers, " << before
                                     << " alone";
    };
    withinTwice("settlement", alone.settlement, beside.settlement);
    withinTwice("opening", alone.opening, beside.opening);
    withinTwice("opening after another workstation's settlement", alone.openingAfterOtherWorkstation,
                beside.openingAfterOtherWorkstation);
    withinTwice("settlement and opening", alone.settlement + alone.opening, beside.settlement + beside.opening);
}

} // namespace
