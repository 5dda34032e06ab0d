#include "CoreDatabaseFixture.h"

#include "core/CodeSeries.h"
#include "core/FrmParametros.h"
#include "core/FrmProgresso.h"
#include "core/Readjustment.h"
#include "core/ShopDay.h"
#include "core/WorkstationDate.h"
#include "platform/db/Error.h"
#include "platform/db/WriteGate.h"
#include "platform/ui/MessageBox.h"

#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include "platform/runtime/Format.h"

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
        // As the opening that shows it: the station's date is asked first.
        core::WorkstationDateTrusted();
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
        std::vector<int> paymentsDaysAgo{};   // the settlements that reached the note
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
        // Paid in part: the open 600,00 earns interest from the last payment.
        {"1.000,00", "400,00", 15, "6,00", 5, "18,00", "12,00", {10}},
        {"1.000,00", "400,00", 15, "6,00", 5, "18,00", "4,80", {12, 4}},
        {"1.000,00", "400,00", 15, "6,00", 5, "18,00", "0,00", {0}},     // paid today: none yet
        {"1.000,00", "400,00", 15, "6,00", 5, rt::Null{}, "18,00", {20}},   // paid before it fell due
        {"1.000,00", "400,00", 15, "6,00", 20, "5,55", "5,55", {10}},   // the grace days still hold the note
        {"1.000,00", "-25,00", 15, "6,00", 5, "30,00", "20,50", {10}},  // unpaid interest left with the principal
        // Paid tomorrow at a station whose day turned first: no day to charge, none given back.
        {"1.000,00", "400,00", 15, "6,00", 5, "18,00", "0,00", {-1}},
    };
    addParameters(DaysAgo(1));
    for (const Row& row : table) {
        for (const char* name : {"Nota", "NotaBaixa", "NotaBaixaItens"})
            database.execute(std::string("DELETE FROM ") + name);
        database.execute("UPDATE Parametros SET Juros = ?, DiasJuros = ?", {row.rate, row.graceDays});
        addNote("100001", "000001", row.amount, DaysAgo(row.daysOverdue), "N", row.paid, row.before);
        // Another note's settlement, later than this one's, counts for nothing.
        addNote("100002", "000001", "50,00", DaysAgo(40), "S", "50,00");
        int settlement = 0;
        for (int daysAgo : row.paymentsDaysAgo) {
            const std::string code = rt::PadCode(rt::Value(++settlement), 6);
            database.execute("INSERT INTO NotaBaixa (Codigo, Cliente, Processamento) VALUES (?, '000001', ?)",
                             {code, DaysAgo(daysAgo)});
            database.execute("INSERT INTO NotaBaixaItens (Codigo, Nota, Valor) VALUES (?, '100001', 10)", {code});
        }
        database.execute("INSERT INTO NotaBaixa (Codigo, Cliente, Processamento) VALUES ('000099', '000001', ?)",
                         {Today()});
        database.execute("INSERT INTO NotaBaixaItens (Codigo, Nota, Valor) VALUES ('000099', '100002', 50)");
        run();
        EXPECT_EQ(rows("SELECT Juros FROM Nota WHERE Codigo = '100001'"), std::vector<std::string>{row.interest})
            << row.amount << " paid " << row.paid.toText() << ", " << row.daysOverdue << " days, rate " << row.rate
            << ", " << row.paymentsDaysAgo.size() << " payments";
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

// The parameters deleted on their window and saved again with the same rate:
// the grace days no window shows, the last upkeep and the cash closing's
// figures are still there, and the interest is what it was.
TEST_F(Readjustment, ParametersDeletedAndSavedAgainChargeAsBefore)
{
    addParameters(Today());
    database.execute("UPDATE Parametros SET DataCaixa = ?, SaldoCaixa = '1.234,56'", {rt::Date(2024, 3, 14)});
    addCustomer("000001", "Maria");
    addNote("100001", "000001", "1.000,00", DaysAgo(15));
    auto& f = d.start<core::FrmParametros>();
    d.answer(ui::mb::Yes);
    d.click(f.CmdExcluir);
    EXPECT_TRUE(f.CmdGravar.enabled());
    f.TxtJuros.setText("6,00");
    d.click(f.CmdGravar);
    f.unload();
    EXPECT_EQ(rows("SELECT Juros, DiasJuros, DataCaixa, SaldoCaixa, DataAtualizacao FROM Parametros"),
              std::vector<std::string>{"6,00|5|14/03/2024|1.234,56|15/03/2024"});
    database.execute("UPDATE Parametros SET DataAtualizacao = ?", {DaysAgo(1)});
    run();
    EXPECT_EQ(d.lastMessage().text, "Foram reajustadas 1 fichas financeiras com um total de R$ 30,00.");
}

TEST_F(Readjustment, NothingOverdue)
{
    addParameters(DaysAgo(1));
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

// A shop of a few dozen customers and a few hundred notes, made from a fixed
// seed, and what the day's upkeep must make of it, worked out note by note
// from the rules themselves: open notes due before today less the grace days
// are charged amount less paid x whole days x rate / 30 / 100, to the cent,
// half away from zero; every customer with an open note due before today
// gets one entry with the sum of those notes' interest, numbered in code
// order. The notes go in in no customer order, as a shop's do.
class SeededShop : public Readjustment {
protected:
    struct Note {
        std::string code;
        std::string customer;
        std::int64_t amountCents = 0;
        std::optional<std::int64_t> paidCents;
        rt::DateTime due;
        bool settled = false;
        rt::Value interestBefore;
    };
    static constexpr int Grace = 5;
    static constexpr std::int64_t RateHundredths = 300;   // 3,00 % a month

    std::uint32_t seed = 20240315;
    std::uint32_t next(std::uint32_t below)
    {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % below;
    }
    static rt::Currency Cents(std::int64_t cents) { return rt::Currency::fromRaw(cents * (rt::Currency::Scale / 100)); }

    std::vector<Note> notes;
    std::map<std::string, std::pair<std::string, std::string>> customers;   // code -> name, city

    void seedShop()
    {
        db::Transaction transaction(database);
        addParameters(DaysAgo(1), "3,00", Grace);
        const char* names[] = {"Maria Sant'Ana", "João D'Ávila", "Conceição Araújo", "Pedro Alves", "Zé Müller"};
        const char* cities[] = {"Três Lagoas", "São Paulo", "Maringá", ""};
        for (int c = 1; c <= 30; ++c) {
            const std::string code = rt::PadCode(rt::Value(c), 6);
            if (c % 7 == 0)
                continue;   // notes of a customer no longer in the register
            customers[code] = {names[c % 5] + std::string(" ") + std::to_string(c), cities[c % 4]};
            addCustomer(code, customers[code].first, customers[code].second);
        }
        for (int n = 0; n < 400; ++n) {
            Note note;
            note.code = std::to_string(100001 + n);
            // Now and then a note whose customer is missing altogether ("").
            note.customer = n % 97 == 5 ? std::string() : rt::PadCode(rt::Value(static_cast<int>(1 + next(30))), 6);
            note.amountCents = 100 + next(500000);
            if (next(4) == 0)
                note.paidCents = next(5) == 0 ? note.amountCents + 1000 : static_cast<std::int64_t>(next(
                                                                              static_cast<std::uint32_t>(note.amountCents)));
            const int daysAgo = static_cast<int>(next(220)) - 20;
            note.due = next(8) == 0 ? rt::DateTime(DaysAgo(daysAgo), 18) : rt::DateTime(DaysAgo(daysAgo));
            note.settled = next(4) == 0;
            if (next(3) == 0)   // last run's interest, or a figure typed with four decimals
                note.interestBefore = next(2) == 0 ? rt::Value(Cents(next(9999)))
                                                   : rt::Value(rt::Currency::fromRaw(next(99999999)));
            database.execute("INSERT INTO Nota (Codigo, Cliente, Valor, Vencimento, Baixado, ValorPago, Juros) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?)",
                             {note.code, note.customer.empty() ? rt::Value() : rt::Value(note.customer),
                              Cents(note.amountCents), note.due, note.settled ? "S" : "N",
                              note.paidCents ? rt::Value(Cents(*note.paidCents)) : rt::Value(), note.interestBefore});
            notes.push_back(note);
        }
        addEntry("500001", "000003", "004", "12,34");   // the last run's readjustment
        addEntry("500002", "000011", "004", "1,00");
        addEntry("500003", "000011", "002", "700,00");  // a sale: kept
        transaction.commit();
    }

    // The interest the rules give a charged note; nothing for a note the
    // upkeep leaves as it is.
    static std::optional<rt::Currency> ExpectedInterest(const Note& note)
    {
        if (note.settled || !(note.due.date() < DaysAgo(Grace)))
            return std::nullopt;
        std::int64_t days = note.due.date().daysUntil(Today());
        if (note.due.secondsOfDay() > 0)
            days -= 1;
        const std::int64_t numerator = (note.amountCents - note.paidCents.value_or(0)) * days * RateHundredths;
        const std::int64_t denominator = 30 * 100 * 100;
        // An open note paid beyond its amount owes no interest, and is owed none.
        const std::int64_t cents = numerator >= 0 ? (numerator + denominator / 2) / denominator : 0;
        return Cents(cents);
    }

    // Each note's interest as the rules give it, checked to the stored
    // value's storage class and bits, and the day's entries as text.
    void expectTheRulesResult(long long firstNumber)
    {
        database.execute("CREATE TEMP TABLE IF NOT EXISTS Expected (Codigo TEXT, Juros CURRENCY)");
        database.execute("DELETE FROM temp.Expected");
        std::map<std::string, std::optional<rt::Currency>> sums;   // customer -> sum of its interest
        for (const Note& note : notes) {
            const std::optional<rt::Currency> interest = ExpectedInterest(note);
            const rt::Value stored = interest ? rt::Value(*interest) : note.interestBefore;
            database.execute("INSERT INTO temp.Expected (Codigo, Juros) VALUES (?, ?)", {note.code, stored});
            if (note.settled || !(note.due.date() < Today()))
                continue;
            std::optional<rt::Currency>& sum = sums[note.customer];
            if (!stored.isNull())
                sum = sum.value_or(rt::Currency()) + stored.toCurrency();
        }
        EXPECT_EQ(rows("SELECT n.Codigo FROM Nota n JOIN temp.Expected e ON e.Codigo = n.Codigo "
                       "WHERE typeof(n.Juros) <> typeof(e.Juros) OR n.Juros IS NOT e.Juros"),
                  std::vector<std::string>{});
        EXPECT_EQ(rows("SELECT COUNT(*) FROM Nota"), std::vector<std::string>{"400"});

        std::vector<std::string> entries;
        long long number = firstNumber;
        rt::Currency total;
        for (const auto& [customer, sum] : sums) {
            if (!sum)
                continue;
            const auto known = customers.find(customer);
            const rt::Currency amount = sum->rounded(2);
            total = total + amount;
            const std::string code = customer.empty() ? rt::PadCode(rt::Value(), 6) : customer;
            entries.push_back(std::to_string(number++) + "|" + code + "|" +
                              (known != customers.end() ? known->second.first : "") + "|" + amount.toText(2) + "|" +
                              Today().toBr() + "|004|Reajuste de Débitos Vencidos|" +
                              (known != customers.end() ? known->second.second : ""));
        }
        EXPECT_EQ(rows("SELECT Codigo2, Cliente, DescCliente, Valor, Processamento, Historico, DescHistorico, Cidade "
                       "FROM LancCliente WHERE Historico = '004' ORDER BY Codigo2"),
                  entries);
        EXPECT_EQ(rows("SELECT Codigo2, Valor FROM LancCliente WHERE Historico <> '004'"),
                  std::vector<std::string>{"500003|700,00"});
        EXPECT_EQ(core::IssuedMark(database, "LancCliente.Codigo2"), number - 1);
        ASSERT_FALSE(d.messages().empty());
        EXPECT_EQ(d.lastMessage().text, "Foram reajustadas " + std::to_string(sums.size()) +
                                             " fichas financeiras com um total de R$ " +
                                             rt::Format(total, "##,##0.00") + ".");
    }

    // Every column of every note, the storage class with it, in table order.
    std::vector<std::string> wholeNotes() const
    {
        return rows("SELECT rowid, Codigo, Cliente, typeof(Valor), Valor, Vencimento, Baixado, typeof(ValorPago), "
                    "ValorPago, typeof(Juros), Juros, quote(Juros) FROM Nota ORDER BY rowid");
    }
};

TEST_F(SeededShop, UpkeepGivesWhatTheRulesGiveNoteByNote)
{
    seedShop();
    run();
    expectTheRulesResult(500004);
}

TEST_F(SeededShop, UpkeepRunTwiceOnOneDayChangesNothingTheSecondTime)
{
    seedShop();
    run();
    const std::vector<std::string> notesAfterFirst = wholeNotes();
    const std::vector<std::string> entriesAfterFirst =
        rows("SELECT Cliente, DescCliente, typeof(Valor), Valor, Processamento, Historico, DescHistorico, Cidade "
             "FROM LancCliente ORDER BY Historico, Cliente");
    const long long written = rows("SELECT Codigo2 FROM LancCliente WHERE Historico = '004'").size();
    const std::string firstMessage = d.lastMessage().text;

    run();

    EXPECT_EQ(wholeNotes(), notesAfterFirst);
    // The same entries; only their numbers are new, as a number once issued
    // is never issued again.
    EXPECT_EQ(rows("SELECT Cliente, DescCliente, typeof(Valor), Valor, Processamento, Historico, DescHistorico, Cidade "
                   "FROM LancCliente ORDER BY Historico, Cliente"),
              entriesAfterFirst);
    EXPECT_EQ(rows("SELECT MIN(Codigo2) FROM LancCliente WHERE Historico = '004'"),
              std::vector<std::string>{std::to_string(500004 + written)});
    EXPECT_EQ(d.lastMessage().text, firstMessage);
    expectTheRulesResult(500004 + written);
}

// A customer's rerun, the write that follows a settlement, a reversal or a
// changed note, reads the grace days as the upkeep does: run for every
// customer, it leaves each customer's notes and interest entry as the day's
// upkeep leaves them, with the grace days set, none, or empty (no note
// charged).
TEST_F(SeededShop, EachCustomersRerunGivesWhatTheUpkeepGivesIt)
{
    seedShop();
    // The customers of the notes and entries (a rerun is always for one);
    // notes with no customer are the upkeep's alone.
    const std::vector<std::string> shopCustomers =
        rows("SELECT Cliente FROM Nota WHERE Cliente IS NOT NULL UNION SELECT Cliente FROM LancCliente ORDER BY 1");
    database.execute("CREATE TEMP TABLE Rerun (Cliente TEXT)");
    for (const std::string& customer : shopCustomers)
        database.execute("INSERT INTO temp.Rerun (Cliente) VALUES (?)", {customer});
    const std::string customerNotes = "SELECT Codigo, Cliente, typeof(Juros), Juros FROM Nota "
                                      "WHERE Cliente IN (SELECT Cliente FROM temp.Rerun) ORDER BY Codigo";
    const std::string customerEntries =
        "SELECT Cliente, DescCliente, Valor, Processamento, Historico, DescHistorico, Cidade FROM LancCliente "
        "WHERE Cliente IN (SELECT Cliente FROM temp.Rerun) ORDER BY Cliente, Historico";
    // Each upkeep charges more notes than the one before, so each case meets
    // notes still holding their interest from before.
    for (const rt::Value& graceDays : {rt::Value(), rt::Value(Grace), rt::Value(0)}) {
        SCOPED_TRACE(graceDays.isNull() ? std::string("empty") : graceDays.toText());
        database.execute("UPDATE Parametros SET DiasJuros = ?", {graceDays});
        std::vector<std::string> rerunNotes, rerunEntries;
        {
            // Rolled back once read, so that the upkeep starts from the same shop.
            db::Transaction transaction(database);
            for (const std::string& customer : shopCustomers) {
                const auto known = customers.find(customer);
                core::ReadjustCustomerInterest(customer, known != customers.end() ? known->second.first : "");
            }
            rerunNotes = rows(customerNotes);
            rerunEntries = rows(customerEntries);
        }
        const std::vector<std::string> notesBefore = rows(customerNotes);
        run();
        EXPECT_EQ(rerunNotes, rows(customerNotes));
        EXPECT_EQ(rerunEntries, rows(customerEntries));
        if (graceDays.isNull()) {
            EXPECT_EQ(rows(customerNotes), notesBefore) << "empty grace days charge no note";
        } else {
            EXPECT_NE(rows(customerNotes), notesBefore);
        }
    }
}

TEST_F(Readjustment, ACustomersRerunRunsOnlyInsideItsCallersWrite)
{
    addParameters(DaysAgo(1));
    addNote("100001", "000001", "1.000,00", DaysAgo(15));
    EXPECT_THROW(core::ReadjustCustomerInterest("000001", "Maria"), std::logic_error);
    EXPECT_EQ(rows("SELECT Juros FROM Nota"), std::vector<std::string>{""});
    EXPECT_TRUE(rows("SELECT * FROM LancCliente").empty());
    EXPECT_FALSE(database.inTransaction());
}

// A customer's rerun inside a command at a station behind the stored upkeep
// day. A day behind (the other station's day turned at midnight): the notes
// are counted to that later day, a payment made after midnight gives back no
// interest. Far behind (a clock reset): the notes keep what they hold, and so
// does the card.
TEST_F(Readjustment, ACustomersRerunBehindTheUpkeepDayTakesNoInterestAway)
{
    struct Case {
        const char* what;
        rt::DateTime clock;
        std::vector<std::string> notes;   // Codigo|Juros after the rerun
        std::vector<std::string> card;    // the 004 entry: Valor|Processamento (none: as it was)
        bool refused;                     // by the shop-day gate
    };
    const rt::Date tomorrow = Today().addDays(1);
    const Case cases[] = {
        {"a minute before midnight", rt::DateTime(Today(), 23, 59),
         {"100001|0,00", "100002|22,00"}, {"22,00|" + tomorrow.toBr()}, false},
        // Far behind the shop's day and unconfirmed: the station writes
        // nothing, so the notes and the card keep their interest.
        {"a clock reset to 2020", rt::DateTime(rt::Date(2020, 1, 1), 9),
         {"100001|5,80", "100002|20,00"}, {}, true},
    };
    core::GuardShopDay();   // as the opening puts it on the shop's file
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The shop as the case finds it, beneath the gate.
        std::optional<core::UndatedWrite> settingUp(std::in_place);
        for (const char* table : {"Parametros", "Clientes", "Nota", "NotaBaixa", "NotaBaixaItens", "LancCliente", "EstacaoData"})
            database.execute(std::string("DELETE FROM ") + table);
        addParameters(tomorrow, "6,00", 0);
        addCustomer("000001", "Maria");
        // Paid in part after midnight, by the settlement that stored the later day.
        addNote("100001", "000001", "1.000,00", DaysAgo(15), "N", "400,00", "5,80");
        database.execute("INSERT INTO NotaBaixa (Codigo, Cliente, Processamento) VALUES ('000001', '000001', ?)",
                         {rt::DateTime(tomorrow, 0, 2)});
        database.execute("INSERT INTO NotaBaixaItens (Codigo, Nota, Valor) VALUES ('000001', '100001', 400)");
        addNote("100002", "000001", "1.000,00", DaysAgo(10), "N", rt::Null{}, "20,00");
        addEntry("500001", "000001", "004", "25,80");
        // The station whose clerk typed tomorrow's date after its midnight,
        // and settled at 00:02: this one's clock is minutes behind it.
        database.execute("INSERT INTO EstacaoData (Estacao, Confirmado, Gerente, Hora) VALUES ('CAIXA2', ?, '', ?)",
                         {tomorrow, rt::DateTime(tomorrow, 0, 2)});
        settingUp.reset();
        const auto cardBefore = rows("SELECT Valor, Processamento FROM LancCliente WHERE Historico = '004'");
        d.clock().set(c.clock);
        // Asked for today's date before the write, the clerk gives none.
        if (c.refused)
            d.cancelInput();
        bool refused = false;
        try {
            db::Transaction transaction(database);
            core::ReadjustCustomerInterest("000001", "Maria");
            transaction.commit();
        } catch (const db::Error& e) {
            refused = e.number() == db::err::WriteRefused;
        }
        EXPECT_EQ(refused, c.refused);
        EXPECT_EQ(rows("SELECT Codigo, Juros FROM Nota ORDER BY Codigo"), c.notes);
        EXPECT_EQ(rows("SELECT Valor, Processamento FROM LancCliente WHERE Historico = '004'"),
                  c.card.empty() ? cardBefore : c.card);
    }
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
