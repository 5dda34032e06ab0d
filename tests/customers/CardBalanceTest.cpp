// The customer's card against the notes: after every settlement, reversal,
// deletion, interest rerun, due date moved, sale reversed and card entry
// altered or deleted, the card balance equals minus what the open notes owe
// (open amount plus interest once due), plus the entries that carry no note.
// Each case checks that after every step; a rerun that fails takes its
// command back whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "NotesFixture.h"
#include "core/Blocking.h"
#include "core/WorkstationDate.h"
#include "customers/FrmBaixaNota.h"
#include "customers/FrmLancCliente.h"
#include "customers/FrmManutencaoNota.h"
#include "customers/FrmParcelasCliente.h"
#include "customers/PesquisaNota.h"
#include "customers/SettlementRun.h"
#include "customers/SettlementTotals.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Text.h"
#include "platform/ui/Instance.h"
#include "platform/ui/MessageBox.h"
#include "sales/FrmExtornoVenda.h"
#include "sales/SaleClosing.h"

namespace {

using customers::SettlementEntries;
using customers::SettlementRun;
using customers::SettlementTotals;
using rt::Currency;

Currency Money(const std::string& text)
{
    return Currency::parse(text).value();
}

std::string Shown(Currency amount)
{
    return rt::Format(rt::Value(amount), "##,##0.00");
}

class CardBalanceTest : public customers_test::NotesFixture {
protected:
    CardBalanceTest() { aClerkWhoTypesTodaysDate(); }

    // Three overdue notes of 100,00: due 10/01, 20/01 and 10/02, whose
    // interest at 3 % a month comes to 5,10, 4,10 and 2,00 on 02/03/2026.
    void threeOverdueNotes()
    {
        saleNote("000001", "000012", "100,00", rt::Date(2026, 1, 10));
        saleNote("000002", "000012", "100,00", rt::Date(2026, 1, 20));
        saleNote("000003", "000012", "100,00", rt::Date(2026, 2, 10));
        rerun();
        expectCardMatchesNotes();
    }

    // A settlement as the screen hands it over: the selected notes with
    // their interest unless waived, the discount, and the cash received.
    // "all" pays exactly what the notes owe at the time.
    bool settle(const std::vector<std::string>& codes, std::string cash, const std::string& discount = "",
                bool inReais = true, bool waived = false)
    {
        Currency open, interest;
        SettlementEntries e;
        for (const std::string& code : codes) {
            const auto row = shop.rows("SELECT printf('%.4f', Valor - IFNULL(ValorPago, 0)), "
                                       "printf('%.4f', IFNULL(Juros, 0)) FROM Nota WHERE Codigo = ?",
                                       {code});
            open += Currency::parse(row[0].substr(0, row[0].find('|'))).value();
            interest += Currency::parse(row[0].substr(row[0].find('|') + 1)).value();
            e.noteLines.push_back(line(code));
        }
        e.customerCode = "000012";
        e.customerName = "Maria Da Silva";
        e.authoriserCode = "001";
        e.authoriserName = "Gerente Paulo";
        e.interestShown = interest > Currency();
        e.interestWaived = waived;
        e.totalInterest = interest;
        const Currency base = waived ? open : open + interest;
        if (cash == "all")
            cash = Shown(base);
        e.selectedTotal = Shown(base);
        e.discountText = discount;
        e.discountInReais = inReais;
        e.cash = cash;
        return SettlementRun(e).RunSettlement();
    }

    std::string interestCharged() const
    {
        const auto rows = shop.rows("SELECT CASE WHEN COUNT(*) = 0 THEN '' ELSE printf('%.2f', SUM(Valor)) END FROM LancCliente "
                                    "WHERE Historico = '008'");
        return rows.empty() ? "" : rows[0];
    }

    // The settlement screen with customer 000012's note `code` chosen alone:
    // the line the open-notes lookup showed for it and the interest the
    // screen then charges. The screen is closed again.
    struct ScreenChoice {
        std::string line;
        Currency interest;
        bool interestBoxShown = false;
    };
    ScreenChoice chooseOnTheSettlementScreen(const std::string& code)
    {
        ScreenChoice choice;
        auto& f = d.start<customers::FrmBaixaNota>();
        d.type(f.TxtCliente, "12\n");
        d.onModal<customers::PesquisaNota>([&](customers::PesquisaNota& w) {
            for (int i = 0; i < w.LstDados.listCount(); ++i)
                if (w.LstDados.list(i).rfind(code, 0) == 0) {
                    d.chooseItem(w.LstDados, i);
                    choice.line = w.LstDados.list(i);
                }
            d.press(ui::Key::Enter);
        });
        d.answer(ui::mb::No);   // no more notes
        d.click(f.CmdSelecionaNota);
        choice.interest = f.TotalJuros;
        choice.interestBoxShown = f.ChkRetirarJuros.visible();
        f.unload();
        return choice;
    }

    // A sale of customer 000012 closed as the sale screen closes it, dated
    // 01/12/2025, every instalment a note.
    std::string closeSale(const std::vector<sales::InstalmentText>& instalments, const std::string& total)
    {
        shop.exec("INSERT OR IGNORE INTO Produto (Codigo, Produto, Sistema) VALUES ('00000001', 'Camisa Polo', 0)");
        shop.exec("INSERT OR IGNORE INTO EstoqueAtual (Codigo, Produto, Atual) VALUES ('00000001', 'Camisa Polo', 10)");
        shop.exec("INSERT OR IGNORE INTO Vendedor (Codigo, Nome) VALUES ('001', 'Carlos Souza')");
        shop.exec("INSERT OR IGNORE INTO Pagamento (Codigo, Tipo, Parcela) VALUES ('03', 'Duplicata', 3)");
        sales::SaleToClose sale;
        sale.code = "000042";
        sale.customer = "000012";
        sale.seller = "001";
        sale.paymentCode = sale.rowsPaymentCode = "03";
        sale.instalmentCount = static_cast<int>(instalments.size());
        sale.instalments = instalments;
        sale.firstInCash = false;
        sale.total = total;
        sale.date = rt::Date(2025, 12, 1);
        sale.lines = {rt::PadRight("00000001", 8) + " " + rt::PadRight("Camisa Polo", 40) + " " +
                      rt::PadLeft(total, 10) + " " + rt::PadLeft("1,00", 10) + " " + rt::PadLeft("", 8) + "$ " +
                      rt::PadLeft("", 8) + "% " + rt::PadLeft(total, 13)};
        const sales::ClosingOutcome outcome = sales::SaleClosing(sale).FinalizeSale();
        EXPECT_TRUE(outcome.finished);
        return outcome.code;
    }

    void reverseSale(const std::string& code)
    {
        core::UserLevel = "1";
        auto& f = ui::Instance<sales::FrmExtornoVenda>::loaded() ? ui::form<sales::FrmExtornoVenda>()
                                                                  : d.start<sales::FrmExtornoVenda>();
        f.TxtCodigo.setFocus();
        d.type(code);
        d.answer(ui::mb::Yes);
        d.click(f.CmdExtornar);
    }

    customers::FrmManutencaoNota& showNote(const std::string& code)
    {
        auto& f = ui::Instance<customers::FrmManutencaoNota>::loaded()
                      ? ui::form<customers::FrmManutencaoNota>()
                      : d.start<customers::FrmManutencaoNota>();
        d.click(f.TxtCliente);
        d.type("12\n");
        d.type(f.TxtNota, code + "\n");
        return f;
    }
};

TEST_F(CardBalanceTest, ASettlementChargesTheInterestOfTheNotesItReachesOnce)
{
    struct Case {
        const char* name;
        std::vector<std::string> notes;
        const char* cash;
        const char* discount;
        bool inReais;
        bool waived;
        const char* charged;   // the settlement's interest entry
        std::vector<std::string> settled;
    };
    const Case cases[] = {
        {"one of three reached", {"000001", "000002", "000003"}, "105,10", "", true, false, "5.10",
         {"S", "N", "N"}},
        {"the second reached in part", {"000001", "000002", "000003"}, "150,00", "", true, false, "9.20",
         {"S", "N", "N"}},
        {"interest waived", {"000001", "000002", "000003"}, "300,00", "", true, true, "", {"S", "S", "S"}},
        {"a discount as an amount", {"000001"}, "100,00", "5,10", true, false, "5.10", {"S", "N", "N"}},
        {"a discount as a percentage", {"000001", "000002"}, "188,28", "10", false, false, "9.20",
         {"S", "S", "N"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* table : {"Nota", "LancCliente", "NotaBaixa", "NotaBaixaItens"})
            shop.exec(std::string("DELETE FROM ") + table);
        threeOverdueNotes();
        ASSERT_TRUE(settle(c.notes, c.cash, c.discount, c.inReais, c.waived));
        EXPECT_EQ(interestCharged(), c.charged);
        EXPECT_EQ(shop.rows("SELECT Baixado FROM Nota ORDER BY Codigo"), c.settled);
        expectCardMatchesNotes();
        rerun();
        expectCardMatchesNotes();
    }
}

TEST_F(CardBalanceTest, APercentageDiscountPaidAsShownSettlesTheNoteAndLeavesTheCustomerUnblocked)
{
    saleNote("000001", "000012", "1.234,56", rt::Date(2026, 2, 20));
    rerun();
    // 10 % of 1.234,56 is 123,46 to the cent; the screen shows 1.111,10 to pay.
    const SettlementTotals shown = SettlementTotals::Compute(Money("1234,56"), "10", false, "", "", "", "");
    EXPECT_EQ(Shown(shown.toPay), "1.111,10");
    ASSERT_TRUE(settle({"000001"}, "1.111,10", "10", false, true));
    EXPECT_EQ(notes(), (std::vector<std::string>{"000001|S|1234.56|0.00"}));
    EXPECT_EQ(shop.rows("SELECT printf('%.4f', Valor) FROM LancCliente WHERE Historico = '007'"),
              (std::vector<std::string>{"123.4600"}));
    expectCardMatchesNotes();
    ASSERT_TRUE(core::BlockOverdueCustomers());
    EXPECT_TRUE(shop.rows("SELECT Codigo FROM Bloqueio").empty());
}

TEST_F(CardBalanceTest, AReversalGivesBackThePrincipalAndTheRerunChargesTheInterestOnce)
{
    struct Case {
        const char* name;
        std::vector<std::pair<std::vector<std::string>, std::string>> settlements;   // notes, cash
        std::vector<std::string> reversed;
        bool backToStart;   // every payment reversed
    };
    const Case cases[] = {
        {"settled with interest", {{{"000001"}, "105,10"}}, {"000001"}, true},
        {"partly paid with interest", {{{"000001"}, "50,00"}}, {"000001"}, true},
        {"a part then the rest, reversed once", {{{"000001"}, "50,00"}, {{"000001"}, "all"}}, {"000001"}, true},
        {"a part then the rest, reversed twice",
         {{{"000001"}, "50,00"}, {{"000001"}, "all"}},
         {"000001", "000001"},
         true},
        {"two notes, one reversed", {{{"000001", "000002"}, "209,20"}}, {"000002"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* table : {"Nota", "LancCliente", "NotaBaixa", "NotaBaixaItens", "LancCaixa"})
            shop.exec(std::string("DELETE FROM ") + table);
        threeOverdueNotes();
        const Currency beforeAnySettlement = core::CustomerBalance("000012");
        for (const auto& [codes, cash] : c.settlements) {
            ASSERT_TRUE(settle(codes, cash));
            expectCardMatchesNotes();
        }
        for (const std::string& code : c.reversed) {
            auto& f = showNote(code);
            if (f.CmdExtornar.visible()) {
                d.answer(ui::mb::Yes);
                d.click(f.CmdExtornar);
            } else {
                EXPECT_TRUE(f.ReverseNoteSettlements());   // nothing left to reverse
            }
            expectCardMatchesNotes();
        }
        // Settle, reverse and rerun on one day: as if only the rerun had run.
        if (c.backToStart) {
            EXPECT_EQ(core::CustomerBalance("000012"), beforeAnySettlement);
        }
    }
}

// One note of 100,00 fifty-one days late at 3 % a month (5,10 of interest),
// paid below its interest, between it and the debt, exactly the debt and
// above it (the surplus credited), with the interest charged or waived. On the
// payment's day the customer owes what the screen showed to pay less the
// money; a month later only what stayed open since the payment has earned
// interest. The same payment reversed on its day leaves every figure as
// before, and the month's interest as if it had never been made.
TEST_F(CardBalanceTest, APaymentChargesTheInterestToItsDayOnceAndTheRestEarnsFromThen)
{
    struct Case {
        bool waived;
        const char* cash;
        const char* owedAfter;    // on the payment's day: what the screen showed to pay less the money
        const char* monthLater;   // the note's interest after 30 more days (a settled note keeps its own)
    };
    const Case cases[] = {
        {false, "3,00", "102,10", "3.06"},     // below the interest: its rest stays owed
        {false, "50,00", "55,10", "1.65"},
        {false, "105,10", "0,00", "5.10"},
        {false, "120,00", "-14,90", "5.10"},   // the surplus credited
        {true, "3,00", "97,00", "2.91"},
        {true, "50,00", "50,00", "1.50"},
        {true, "100,00", "0,00", "0.00"},
        {true, "120,00", "-20,00", "0.00"},
    };
    const rt::DateTime paymentDay(rt::Date(2026, 3, 2));
    for (const Case& c : cases) {
        for (const bool reversed : {false, true}) {
            SCOPED_TRACE(std::string(c.waived ? "waived, " : "charged, ") + c.cash + (reversed ? ", reversed" : ""));
            dayMovesTo(paymentDay.date());
            {
                // A shop and a program afresh: the stations' times of the
                // last round and the program's last question go with it.
                core::ForgetWorkstationDate();
                const core::UndatedWrite anew;
                for (const char* table :
                     {"Nota", "LancCliente", "NotaBaixa", "NotaBaixaItens", "LancCaixa", core::StationDatesTable})
                    shop.exec(std::string("DELETE FROM ") + table);
            }
            saleNote("000001", "000012", "100,00", rt::Date(2026, 1, 10));
            rerun();
            const std::vector<std::string> noteBefore = notes();
            const Currency owedBefore = -core::CustomerBalance("000012");
            ASSERT_EQ(owedBefore, Money("105,10"));

            if (Money(c.owedAfter) < Currency())
                d.answer(ui::mb::Yes);   // the surplus goes to the customer's credit
            ASSERT_TRUE(settle({"000001"}, c.cash, "", true, c.waived));
            // A surplus credited is the customer's own money, kept apart
            // from the note: the reversal leaves it on the card.
            const Currency credit = std::max(Currency(), -Money(c.owedAfter));
            const Currency owed = reversed ? owedBefore - credit : Money(c.owedAfter);
            if (reversed) {
                auto& f = showNote("000001");
                d.answer(ui::mb::Yes);
                d.click(f.CmdExtornar);
                EXPECT_EQ(notes(), noteBefore);
                EXPECT_TRUE(items().empty());
            }
            EXPECT_EQ(-core::CustomerBalance("000012"), owed);
            expectCardMatchesNotes(credit);
            rerun();   // a second run on the day changes nothing
            EXPECT_EQ(-core::CustomerBalance("000012"), owed);

            dayMovesTo(rt::Date(2026, 4, 1));
            rerun();
            // Reversed: 81 days from the due date, as if never paid.
            const std::string interest = shop.rows("SELECT IFNULL(printf('%.2f', Juros), '') FROM Nota")[0];
            EXPECT_EQ(interest, reversed ? "8.10" : c.monthLater);
            expectCardMatchesNotes(credit);
        }
    }
    d.clock().set(paymentDay);
}

// The rerun after a settlement reads the grace days as the upkeep does: a
// note still within them is not charged by it, and empty grace days charge no
// note at all, so the customer owes what was owed less the money.
TEST_F(CardBalanceTest, TheRerunAfterASettlementChargesNoNoteTheUpkeepLeftInItsGraceDays)
{
    struct Case {
        rt::Value graceDays;
        const char* owedAfter;
    };
    const Case cases[] = {
        {5, "155,10"},            // 100,00 due 2 days ago, within 5 days: not charged
        {rt::Null{}, "155,10"},   // empty: the upkeep charges no note, nor does the rerun
        {0, "155,30"},            // no grace days: 2 days of interest (0,20) on it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.owedAfter);
        for (const char* table : {"Nota", "LancCliente", "NotaBaixa", "NotaBaixaItens"})
            shop.exec(std::string("DELETE FROM ") + table);
        shop.exec("UPDATE Parametros SET DiasJuros = ?", {c.graceDays});
        saleNote("000001", "000012", "100,00", rt::Date(2026, 1, 10));
        saleNote("000002", "000012", "100,00", rt::Date(2026, 2, 28));
        shop.exec("UPDATE Nota SET Juros = 5.10 WHERE Codigo = '000001'");   // the morning's upkeep
        shop.exec("INSERT INTO LancCliente (Codigo2, Cliente, Valor, Processamento, Historico) "
                  "VALUES ('500001', '000012', 5.10, '2026-03-02', '004')");
        ASSERT_EQ(-core::CustomerBalance("000012"), Money("205,10"));
        ASSERT_TRUE(settle({"000001"}, "50,00"));
        EXPECT_EQ(-core::CustomerBalance("000012"), Money(c.owedAfter));
        expectCardMatchesNotes();
    }
}

// A note's due date moved on the note maintenance: the interest it carried,
// counted from the old date, goes, and the customer's interest is charged
// again in the same write. Right after it the card equals the notes, and the
// settlement screen charges the moved note only what its new date gives:
// nothing while it is not overdue (or still within the grace days).
TEST_F(CardBalanceTest, ADueDateMovedOnTheNoteMaintenanceTakesItsInterestAlongAtOnce)
{
    struct Case {
        const char* name;
        rt::Value graceDays;
        const char* newDue;
        const char* interest;   // the moved note's afterwards, on the note ("" none) and on the screen
    };
    const Case cases[] = {
        {"moved past today", 0, "10/04/2026", ""},
        {"moved to today", 0, "02/03/2026", ""},
        {"moved within the grace days", 5, "27/02/2026", ""},
        {"moved to yesterday", 0, "01/03/2026", "0.10"},
        {"moved earlier", 0, "10/12/2025", "8.20"},   // 82 days
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* table : {"Nota", "LancCliente", "NotaBaixa", "NotaBaixaItens"})
            shop.exec(std::string("DELETE FROM ") + table);
        shop.exec("UPDATE Parametros SET DiasJuros = ?", {c.graceDays});
        threeOverdueNotes();   // 5,10, 4,10 and 2,00 of interest

        auto& f = showNote("000001");
        ASSERT_TRUE(f.CmdAlterar.visible());
        f.TxtData.setText(c.newDue);
        d.answer(ui::mb::Yes);
        d.click(f.CmdAlterar);
        EXPECT_EQ(shop.rows("SELECT Vencimento FROM Nota WHERE Codigo = '000001'"),
                  std::vector<std::string>{c.newDue});
        EXPECT_EQ(notes(), (std::vector<std::string>{"000001|N||" + std::string(c.interest), "000002|N||4.10",
                                                     "000003|N||2.00"}));
        expectCardMatchesNotes();

        const Currency interest = *c.interest ? Money(c.interest) : Currency();
        const ScreenChoice choice = chooseOnTheSettlementScreen("000001");
        EXPECT_EQ(rt::Trim(choice.line.substr(35, 10)), Shown(interest));
        EXPECT_EQ(Shown(choice.interest), Shown(interest));
        EXPECT_EQ(choice.interestBoxShown, interest > Currency());
        // Paid as the screen shows it: the card charges what the screen did.
        ASSERT_TRUE(settle({"000001"}, "all"));
        EXPECT_EQ(interestCharged(), *c.interest ? c.interest : "");
        expectCardMatchesNotes();
    }
}

// A sale of two instalment notes reversed after its notes were charged
// interest: right after the reversal the card equals the open notes, the
// interest of the sale's notes gone with them and the customer's other notes
// keeping theirs.
TEST_F(CardBalanceTest, ASaleReversedTakesTheInterestOfItsNotesAlongAtOnce)
{
    struct Case {
        const char* name;
        bool otherNote;                               // an overdue note of an earlier sale
        std::vector<sales::InstalmentText> instalments;
        std::vector<std::string> interestBefore;      // the 004 entry before the reversal
        std::vector<std::string> interestAfter;
    };
    const Case cases[] = {
        {"its note overdue, nothing else owed", false, {{"60,00", "20/01/2026"}, {"40,00", "10/04/2026"}},
         {"004|2.4600"}, {}},
        {"its note overdue, another note overdue", true, {{"60,00", "20/01/2026"}, {"40,00", "10/04/2026"}},
         {"004|7.5600"}, {"004|5.1000"}},
        {"its notes not due, another note overdue", true, {{"60,00", "10/04/2026"}, {"40,00", "10/05/2026"}},
         {"004|5.1000"}, {"004|5.1000"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* table : {"Nota", "LancCliente", "Venda", "VendaItens"})
            shop.exec(std::string("DELETE FROM ") + table);
        if (c.otherNote)
            saleNote("000001", "000012", "100,00", rt::Date(2026, 1, 10));
        const std::string sale = closeSale(c.instalments, "100,00");
        rerun();
        auto interest = [this] {
            return shop.rows("SELECT Historico, printf('%.4f', Valor) FROM LancCliente WHERE Historico = '004'");
        };
        EXPECT_EQ(interest(), c.interestBefore);
        expectCardMatchesNotes();

        reverseSale(sale);
        EXPECT_EQ(d.lastMessage().text.rfind("A operação de extorno foi realizada com sucesso.", 0), 0u);
        EXPECT_EQ(shop.rows("SELECT COUNT(*) FROM Nota WHERE CodigoVenda = ?", {sale}),
                  std::vector<std::string>{"0"});
        EXPECT_EQ(interest(), c.interestAfter);
        expectCardMatchesNotes();
    }
}

// Every command that changes what a customer owes reruns the customer's
// interest inside its own write. A rerun that fails midway (its old interest
// entry deleted and the notes' interest rewritten, its new entry refused)
// takes the whole command back with it: every table is as before the
// command, and the clerk is told once the write has ended.
TEST_F(CardBalanceTest, ARerunThatFailsMidwayLeavesEveryTableAsBeforeTheCommand)
{
    // Note 000001 to settle or move, 000002 settled in part, a card entry
    // with its note 000003, and a sale with an overdue note; all overdue and
    // charged interest.
    saleNote("000001", "000012", "100,00", rt::Date(2026, 1, 10));
    saleNote("000002", "000012", "100,00", rt::Date(2026, 1, 20));
    shop.exec("INSERT INTO LancCliente (Codigo, Cliente, DescCliente, Responsavel, DescResponsavel, Historico, "
              "DescHistorico, Processamento, Parcelas, Valor) VALUES ('000001', '000012', 'MARIA DA SILVA', '001', "
              "'Gerente Paulo', '008', 'Juros', '2025-12-01', 1, 90)");
    shop.exec("INSERT INTO Nota (Codigo, Cliente, Valor, Processamento, Vencimento, NParcela, QParcela, Baixado, "
              "CodigoL) VALUES ('000003', '000012', 90, '2025-12-01', '2026-02-10', 1, 1, 'N', '000001')");
    const std::string sale = closeSale({{"60,00", "20/01/2026"}, {"40,00", "10/04/2026"}}, "100,00");
    rerun();
    ASSERT_TRUE(settle({"000002"}, "50,00"));
    expectCardMatchesNotes();

    // Opening a window blocks the overdue customers, which is no part of a
    // command: done here first, it finds nothing more to do later.
    ASSERT_TRUE(core::BlockOverdueCustomers());

    auto showEntry = [this]() -> customers::FrmLancCliente& {
        auto& f = ui::Instance<customers::FrmLancCliente>::loaded() ? ui::form<customers::FrmLancCliente>()
                                                                     : d.start<customers::FrmLancCliente>();
        d.click(f.TxtControle);
        f.TxtControle.setText("");
        d.type("1");
        d.press(ui::Key::Tab);
        return f;
    };
    const struct {
        const char* name;
        std::function<void()> command;
    } commands[] = {
        {"a settlement",
         [&] {
             d.answer(ui::mb::No);   // not again
             EXPECT_FALSE(settle({"000001"}, "all"));
         }},
        {"a card entry altered",
         [&] {
             auto& f = showEntry();
             ASSERT_TRUE(f.CmdAlterar.enabled());
             d.click(f.TxtValor);
             f.TxtValor.setText("");
             d.type("120\n");
             d.answer(ui::mb::No);   // not again
             d.click(f.CmdAlterar);
         }},
        {"a card entry deleted",
         [&] {
             auto& f = showEntry();
             ASSERT_TRUE(f.CmdExcluir.enabled());
             d.answer(ui::mb::Yes);
             d.click(f.CmdExcluir);
         }},
        {"a due date moved",
         [&] {
             auto& f = showNote("000001");
             f.TxtData.setText("10/04/2026");
             d.answer(ui::mb::Yes);
             d.click(f.CmdAlterar);
         }},
        {"a note deleted",
         [&] {
             auto& f = showNote("000001");
             d.answer(ui::mb::Yes);
             d.click(f.CmdExcluir);
         }},
        {"a settlement reversed",
         [&] {
             auto& f = showNote("000002");
             ASSERT_TRUE(f.CmdExtornar.visible());
             d.answer(ui::mb::Yes);
             d.click(f.CmdExtornar);
         }},
        {"a sale reversed", [&] { reverseSale(sale); }},
    };
    // The blocking's state is left out: the windows' openings rewrite it
    // once the refusing trigger below has changed the file's schema.
    auto everyTable = [this] {
        std::vector<std::string> all;
        for (const std::string& table :
             shop.rows("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%' "
                       "AND name <> 'BloqueioEstado' ORDER BY name")) {
            std::vector<std::string> rows = shop.rows("SELECT * FROM \"" + table + "\"");
            std::sort(rows.begin(), rows.end());
            for (const std::string& row : rows)
                all.push_back(table + ": " + row);
        }
        return all;
    };
    // The new interest entry is refused, after everything else the rerun
    // does; counted outside the file, so that the rollback does not take the
    // count back.
    static int reached;
    shop.database().defineFunction(
        {"RerunReached", {}, std::nullopt, [](const std::vector<rt::Value>&) { return rt::Value(++reached > 0); }});
    for (const auto& c : commands) {
        SCOPED_TRACE(c.name);
        const std::vector<std::string> before = everyTable();
        reached = 0;
        d.clearMessages();
        shop.exec("CREATE TRIGGER RefuseInterest BEFORE INSERT ON LancCliente WHEN NEW.Historico = '004' "
                  "AND RerunReached() BEGIN SELECT RAISE(ABORT, 'disco cheio'); END");
        c.command();
        shop.exec("DROP TRIGGER RefuseInterest");
        EXPECT_GT(reached, 0) << "the command did not reach the rerun";
        EXPECT_FALSE(shop.database().inTransaction());
        EXPECT_FALSE(d.messages().empty()) << "the failure is told";
        EXPECT_EQ(everyTable(), before);
    }
}

TEST_F(CardBalanceTest, ANoteAnySettlementReachedCannotBeDeleted)
{
    struct Case {
        const char* name;
        const char* cash;   // paid on note 000001 before the deletion; empty: untouched
        bool deleted;
    };
    const Case cases[] = {
        {"settled", "105,10", false},
        {"partly paid", "60,00", false},
        {"paid only its interest, ValorPago left at 0", "5,10", false},
        {"untouched", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* table : {"Nota", "LancCliente", "NotaBaixa", "NotaBaixaItens"})
            shop.exec(std::string("DELETE FROM ") + table);
        saleNote("000001", "000012", "100,00", rt::Date(2026, 1, 10));
        rerun();   // 5,10 of interest
        if (*c.cash) {
            ASSERT_TRUE(settle({"000001"}, c.cash));
        }
        expectCardMatchesNotes();
        auto& f = showNote("000001");
        d.clearMessages();
        d.answer(ui::mb::Yes);
        d.click(f.CmdExcluir);
        EXPECT_EQ(shop.rows("SELECT Codigo FROM Nota").empty(), c.deleted);
        if (c.deleted) {
            // The sale's debit stays on the card and now carries no note;
            // the interest charged on the note goes with it at once.
            expectCardMatchesNotes(-Money("100,00"));
            EXPECT_TRUE(shop.rows("SELECT Codigo2 FROM LancCliente WHERE Historico = '004'").empty());
        } else {
            EXPECT_EQ(d.lastMessage().text, "Atenção!!! Esta nota já foi baixada. Não é possível excluir.");
            expectCardMatchesNotes();
        }
    }
}

// A manual debit entry of 90,00 with its notes, overdue and charged interest
// or not yet due, altered or deleted on the card entry screen: right after
// the command the card equals the notes, with no interest left behind for a
// note gone, moved or changed.
TEST_F(CardBalanceTest, ACardEntryAlteredOrDeletedLeavesTheCardEqualToItsNotesAtOnce)
{
    enum class Command { ToCredit, ToAnotherDebit, NewValue, NewDueDate, Deleted };
    const struct {
        const char* name;
        Command command;
        const char* noteless;   // what the card holds beyond the notes afterwards
        bool notesKept;
    } commands[] = {
        {"altered to a credit history", Command::ToCredit, "90", false},
        {"altered to another debit history", Command::ToAnotherDebit, "0", true},
        {"its value changed", Command::NewValue, "0", true},
        {"its due date moved", Command::NewDueDate, "0", true},
        {"deleted", Command::Deleted, "0", false},
    };
    for (const int count : {1, 3}) {
        for (const bool overdue : {true, false}) {
            for (const auto& c : commands) {
                SCOPED_TRACE(std::to_string(count)
                             + (overdue ? " overdue note(s) charged interest, " : " note(s) not due, ") + c.name);
                for (const char* table : {"Nota", "LancCliente", "SerieCodigo"})
                    shop.exec(std::string("DELETE FROM ") + table);
                shop.exec("INSERT INTO LancCliente (Codigo, Cliente, DescCliente, Responsavel, DescResponsavel, "
                          "Historico, DescHistorico, Processamento, Parcelas, Valor) VALUES ('000001', '000012', "
                          "'MARIA DA SILVA', '001', 'Gerente Paulo', '008', 'Juros', '2025-12-01', ?, 90)",
                          {count});
                for (int i = 1; i <= count; ++i) {
                    const rt::Date due = overdue ? rt::Date(2026, 1, 10).addDays(10 * (i - 1))
                                                 : rt::Date(2026, 4, 10).addDays(30 * (i - 1));
                    shop.exec("INSERT INTO Nota (Codigo, Cliente, Valor, Processamento, Vencimento, NParcela, "
                              "QParcela, Baixado, CodigoL) "
                              "VALUES (?, '000012', ?, '2025-12-01', ?, ?, ?, 'N', '000001')",
                              {"00000" + std::to_string(i), 90 / count, due, i, count});
                }
                rerun();
                ASSERT_EQ(card().size(), overdue ? 2u : 1u) << "the interest entry";
                expectCardMatchesNotes();

                auto& f = ui::Instance<customers::FrmLancCliente>::loaded()
                              ? ui::form<customers::FrmLancCliente>()
                              : d.start<customers::FrmLancCliente>();
                d.click(f.TxtControle);
                d.type("1");
                d.press(ui::Key::Tab);
                ASSERT_TRUE(f.CmdAlterar.enabled());
                d.onModal<customers::FrmParcelasCliente>(
                    [&](customers::FrmParcelasCliente& w) { d.click(w.CmdFinalizar); });
                auto retype = [&](ui::TextBox& box, const std::string& text) {
                    d.click(box);
                    box.setText("");
                    d.type(text + "\n");
                };
                switch (c.command) {
                case Command::ToCredit:
                    retype(f.TxtHistorico, "5");
                    break;
                case Command::ToAnotherDebit:
                    retype(f.TxtHistorico, "10");
                    break;
                case Command::NewValue:
                    retype(f.TxtValor, "120");
                    break;
                case Command::NewDueDate:
                    f.TxtVencimento.setText(overdue ? "10/05/2026" : "10/02/2026");
                    break;
                case Command::Deleted:
                    break;
                }
                if (c.command == Command::Deleted) {
                    d.answer(ui::mb::Yes);
                    d.click(f.CmdExcluir);
                } else {
                    d.click(f.CmdAlterar);
                }
                EXPECT_EQ(shop.rows("SELECT COUNT(*) FROM Nota"),
                          std::vector<std::string>{c.notesKept ? std::to_string(count) : "0"});
                EXPECT_EQ(shop.rows("SELECT COUNT(*) FROM LancCliente WHERE Codigo = '000001'"),
                          std::vector<std::string>{c.command == Command::Deleted ? "0" : "1"});
                expectCardMatchesNotes(Money(c.noteless));
            }
        }
    }
}

}  // namespace
