#include "CoreDatabaseFixture.h"

#include "core/CodeSeries.h"
#include "core/FrmProgresso.h"
#include "core/Readjustment.h"

namespace {

using coretest::DaysAgo;
using coretest::Today;

class Readjustment : public coretest::CoreDatabase {
protected:
    void SetUp() override
    {
        CoreDatabase::SetUp();
        core::AppDatabase = database;
        core::MessageTitle = "Loja Modelo";
    }
    // Shows the progress window as its callers do and lets its timer start
    // the work.
    void run()
    {
        d.onModal<core::FrmProgresso>([this](core::FrmProgresso& w) {
            caption.clear();
            d.advance(1);
            caption = w.caption();
        });
        auto& window = ui::form<core::FrmProgresso>();
        window.Acao = "ReajustarDebitos";
        window.show(ui::Modal);
    }
    std::string caption;
};

TEST_F(Readjustment, InterestOfEachNoteToTheCent)
{
    struct Row {
        const char* amount;
        rt::Value paid;
        int daysOverdue;
        const char* rate;
        int graceDays;
        rt::Value before;
        const char* interest;
    };
    const Row table[] = {
        {"1.000,00", rt::Null{}, 15, "6,00", 5, rt::Null{}, "30,00"},
        {"1.000,00", "400,00", 15, "6,00", 5, rt::Null{}, "18,00"},
        {"1.000,00", "abc", 15, "6,00", 5, rt::Null{}, "30,00"},        // a paid amount that is no number counts 0
        {"1.000,00", rt::Null{}, 3, "6,00", 5, "7,77", "7,77"},         // within the grace days: kept
        {"1.000,00", rt::Null{}, 5, "6,00", 5, "1,11", "1,11"},         // due + grace = today: kept
        {"1.000,00", rt::Null{}, 6, "6,00", 5, rt::Null{}, "12,00"},    // charged from the due date
        {"1.234,56", rt::Null{}, 31, "2,5", 0, rt::Null{}, "31,89"},
        {"10,00", rt::Null{}, 3, "0,5", 0, rt::Null{}, "0,01"},         // 0,005: half a cent goes up
        {"300,00", rt::Null{}, 1, "3,00", 0, rt::Null{}, "0,30"},
        {"100,00", "100,00", 40, "6,00", 0, "9,99", "0,00"},
        {"2.500,00", rt::Null{}, 365, "12,75", 30, rt::Null{}, "3.878,13"},
        {"1.000,00", rt::Null{}, 15, "", 0, rt::Null{}, "0,00"},        // no rate: no interest
    };
    addParameters(DaysAgo(1));
    for (const Row& row : table) {
        database.execute("DELETE FROM Nota");
        database.execute("UPDATE Parametros SET Juros = ?, DiasJuros = ?", {row.rate, row.graceDays});
        addNote("100001", "000001", row.amount, DaysAgo(row.daysOverdue), "N", row.paid, row.before);
        run();
        EXPECT_EQ(rows("SELECT Juros FROM Nota"), std::vector<std::string>{row.interest})
            << row.amount << " paid " << row.paid.toText() << ", " << row.daysOverdue << " days, rate " << row.rate;
    }
}

TEST_F(Readjustment, OneEntryPerOverdueCustomerWithTheSumOfItsInterest)
{
    addParameters(DaysAgo(1));
    addCustomer("000001", "Maria Sant'Ana", "Três Lagoas");
    addCustomer("000002", "João D'Ávila", "São Paulo");
    addCustomer("000003", "Pedro Alves", "Campinas");
    addNote("100001", "000001", "1.000,00", DaysAgo(15));   // 30,00
    addNote("100002", "000001", "500,00", DaysAgo(30));     // 30,00
    addNote("100003", "000002", "200,00", DaysAgo(10));     // 4,00
    addNote("100004", "000002", "900,00", DaysAgo(50), "S");
    addNote("100005", "000003", "100,00", DaysAgo(3));      // in the grace days, no interest yet
    addEntry("500009", "000001", "004", "99,00");           // last run's readjustment: replaced
    addEntry("500010", "000001", "002", "1.500,00");        // a sale: kept

    run();

    EXPECT_EQ(rows("SELECT Codigo2, Cliente, DescCliente, Valor, Processamento, Historico, DescHistorico, Cidade "
                   "FROM LancCliente ORDER BY Codigo2"),
              (std::vector<std::string>{
                  "500010|000001||1.500,00|" + DaysAgo(40).toBr() + "|002||",
                  "500011|000001|Maria Sant'Ana|60,00|" + Today().toBr() + "|004|Reajuste de Débitos Vencidos|Três Lagoas",
                  "500012|000002|João D'Ávila|4,00|" + Today().toBr() + "|004|Reajuste de Débitos Vencidos|São Paulo",
              }));
    ASSERT_EQ(d.messages().size(), 1u);
    // Customer 000003 is counted though nothing was posted for it.
    EXPECT_EQ(d.lastMessage().text, "Foram reajustadas 3 fichas financeiras com um total de R$ 64,00.");
    EXPECT_EQ(d.lastMessage().style, 64);
    EXPECT_EQ(d.lastMessage().title, "Loja Modelo");
    EXPECT_EQ(rows("SELECT DataAtualizacao FROM Parametros"), std::vector<std::string>{Today().toBr()});
    EXPECT_EQ(caption, "100% concluído");
    EXPECT_FALSE(ui::Instance<core::FrmProgresso>::loaded());
}

TEST_F(Readjustment, EmptyGraceDaysRecomputeNoNote)
{
    addParameters(DaysAgo(1));
    database.execute("UPDATE Parametros SET DiasJuros = NULL");
    addCustomer("000001", "Maria");
    addNote("100001", "000001", "1.000,00", DaysAgo(15), "N", rt::Null{}, "2,00");
    run();
    EXPECT_EQ(rows("SELECT Juros FROM Nota"), std::vector<std::string>{"2,00"});
    EXPECT_EQ(rows("SELECT Valor FROM LancCliente WHERE Historico = '004'"), std::vector<std::string>{"2,00"});
    EXPECT_EQ(core::IssuedMark(database, "LancCliente.Codigo2"), 500001);
}

TEST_F(Readjustment, NothingOverdue)
{
    addParameters(DaysAgo(3));
    addNote("100001", "000001", "100,00", Today());
    addEntry("500001", "000001", "004", "5,00");
    run();
    EXPECT_TRUE(rows("SELECT Codigo2 FROM LancCliente").empty());
    EXPECT_EQ(d.lastMessage().text, "Nenhuma ficha foi reajustada.");
    EXPECT_EQ(caption, "100% concluído");
    EXPECT_EQ(rows("SELECT DataAtualizacao FROM Parametros"), std::vector<std::string>{Today().toBr()});
}

TEST_F(Readjustment, NextCustomerEntryNumber)
{
    EXPECT_EQ(core::NextCustomerEntryNumber(), 500001);
    addEntry("500041", "000001", "002", "1,00");
    addEntry("500007", "000001", "002", "1,00");
    EXPECT_EQ(core::NextCustomerEntryNumber(), 500042);
    addEntry("999999", "000001", "002", "1,00");
    addEntry("1000000", "000001", "002", "1,00");
    EXPECT_EQ(core::NextCustomerEntryNumber(), 1000001);
    // A number issued once is not issued again after its entry is deleted.
    core::MarkCodeIssued(database, "LancCliente.Codigo2", 1000500);
    EXPECT_EQ(core::NextCustomerEntryNumber(), 1000501);
}

TEST_F(Readjustment, AFailingStatementRollsBackAndReports)
{
    addParameters(DaysAgo(1));
    addNote("100001", "000001", "1.000,00", DaysAgo(15));
    database.execute("DROP TABLE LancCliente");
    run();
    EXPECT_FALSE(database.inTransaction());
    EXPECT_EQ(rows("SELECT Juros FROM Nota"), std::vector<std::string>{""});
    EXPECT_EQ(rows("SELECT DataAtualizacao FROM Parametros"), std::vector<std::string>{DaysAgo(1).toBr()});
    ASSERT_EQ(d.messages().size(), 1u);
    EXPECT_EQ(d.lastMessage().text, "Atenção!!! Este banco de dados está desatualizado para esta versão do programa.");
}

TEST(NoteInterest, DueDateWithATimeOfDayLosesThePartDay)
{
    const rt::Date today(2024, 3, 15);
    const rt::Currency rate = rt::Currency::fromUnits(3);
    // 10 whole days: 1000 x 10 x 3 / 3000 = 10,00; at 18:00 ten days ago only 9 whole days have passed.
    EXPECT_EQ(core::NoteInterest("1.000,00", rt::Null{}, rt::DateTime(today.addDays(-10)), today, rate),
              rt::Currency::fromUnits(10));
    EXPECT_EQ(core::NoteInterest("1.000,00", rt::Null{}, rt::DateTime(today.addDays(-10), 18), today, rate),
              rt::Currency::fromUnits(9));
}

} // namespace
