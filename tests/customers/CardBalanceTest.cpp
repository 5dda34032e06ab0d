// The customer's card against the notes: after every settlement, reversal,
// deletion, interest rerun and card entry altered or deleted, the card balance equals minus what the open
// notes owe (open amount plus interest once due), plus the entries that carry
// no note. Each case checks that after every step.
#include <gtest/gtest.h>

#include <algorithm>

#include "NotesFixture.h"
#include "core/Blocking.h"
#include "customers/FrmLancCliente.h"
#include "customers/FrmManutencaoNota.h"
#include "customers/FrmParcelasCliente.h"
#include "customers/SettlementRun.h"
#include "customers/SettlementTotals.h"
#include "platform/runtime/Format.h"
#include "platform/ui/MessageBox.h"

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
        const SettlementTotals totals = SettlementTotals::Compute(base, discount, inReais, cash, "", "", "");
        e.selectedTotal = Shown(base);
        e.discountText = discount;
        e.discountInReais = inReais;
        e.cash = cash;
        e.received = Shown(totals.received);
        e.balance = Shown(totals.balance);
        return SettlementRun(e).RunSettlement();
    }

    std::string interestCharged() const
    {
        const auto rows = shop.rows("SELECT CASE WHEN COUNT(*) = 0 THEN '' ELSE printf('%.2f', SUM(Valor)) END FROM LancCliente "
                                    "WHERE Historico = '008'");
        return rows.empty() ? "" : rows[0];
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
            d.clock().set(paymentDay);
            for (const char* table : {"Nota", "LancCliente", "NotaBaixa", "NotaBaixaItens", "LancCaixa"})
                shop.exec(std::string("DELETE FROM ") + table);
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

            d.clock().set(rt::DateTime(rt::Date(2026, 4, 1)));
            rerun();
            // Reversed: 81 days from the due date, as if never paid.
            const std::string interest = shop.rows("SELECT IFNULL(printf('%.2f', Juros), '') FROM Nota")[0];
            EXPECT_EQ(interest, reversed ? "8.10" : c.monthLater);
            expectCardMatchesNotes(credit);
        }
    }
    d.clock().set(paymentDay);
}

// The rerun after a settlement keeps the upkeep's grace days: a note still
// within them is not charged by it, so the customer owes what was owed less
// the money. Empty grace days are none, as the rerun always had it.
TEST_F(CardBalanceTest, TheRerunAfterASettlementChargesNoNoteTheUpkeepLeftInItsGraceDays)
{
    struct Case {
        rt::Value graceDays;
        const char* owedAfter;
    };
    const Case cases[] = {
        {5, "155,10"},            // 100,00 due 2 days ago, within 5 days: not charged
        {rt::Null{}, "155,30"},   // no grace days: 2 days of interest (0,20) on it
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
            // The sale's debit and the interest stay on the card and now
            // carry no note.
            expectCardMatchesNotes(-Money("105,10"));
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
