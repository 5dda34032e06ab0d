// Two workstations a day apart around midnight: one whose day has turned
// already ran the day's upkeep and settled part of a note; the other, a few
// minutes behind, then moves a due date of the same customer. The rerun of
// the customer's interest there counts to the later day: the part payment
// gives back no interest, and the card holds what the notes hold.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "NotesFixture.h"
#include "core/FrmProgresso.h"
#include "core/ShopDay.h"
#include "core/Station.h"
#include "core/SystemDatabase.h"
#include "core/WorkstationDate.h"
#include "customers/FrmManutencaoNota.h"
#include "platform/runtime/Format.h"
#include "platform/ui/MessageBox.h"

namespace {

using customers::FrmManutencaoNota;

class MidnightInterest : public customers_test::NotesFixture {
protected:
    MidnightInterest() { aClerkWhoTypesTodaysDate(); }
};

TEST_F(MidnightInterest, ARerunADayBehindCountsToTheLaterDayAndNeverBelowNothing)
{
    const rt::Date later(2026, 3, 3);
    shop.exec("UPDATE Parametros SET DataAtualizacao = ?", {later});
    // The other station's clerk typed the later day there at 00:01.
    {
        const std::string here = core::StationId();
        core::SetStationId("CAIXA-OUTRA#1");
        d.clock().set(rt::DateTime(later, 0, 1));
        core::OpenSystemDatabase();
        core::SetStationId(here);
        core::ForgetWorkstationDate();
    }
    // Due 10/02, 40,00 of it paid two minutes after midnight at the other station.
    note("000001", "000012", "100,00", rt::Date(2026, 2, 10), "0", "40,00");
    shop.exec("INSERT INTO NotaBaixa (Codigo, Cliente, Valor, Processamento) VALUES ('000001', '000012', 40, ?)",
              {rt::DateTime(later, 0, 2)});
    shop.exec("INSERT INTO NotaBaixaItens (Codigo, Nota, Valor) VALUES ('000001', '000001', 40)");
    // Due 20/02, nothing paid: charged up to the later day by its upkeep.
    note("000002", "000012", "50,00", rt::Date(2026, 2, 20), "0,55");
    note("000003", "000012", "80,00", rt::Date(2026, 4, 20));
    d.clock().set(rt::DateTime(rt::Date(2026, 3, 2), 23, 58));

    auto& f = d.start<FrmManutencaoNota>();
    d.type(f.TxtCliente, "12\n");
    d.type(f.TxtNota, "3\n");
    ASSERT_EQ(d.focused(), &f.TxtData);
    d.type("30042026");
    d.press(ui::Key::Tab);
    d.answer(ui::mb::Yes);
    d.click(f.CmdAlterar);

    EXPECT_EQ(shop.rows("SELECT Codigo, Vencimento, IIF(Juros IS NULL, '', printf('%.2f', Juros)) FROM Nota "
                        "ORDER BY Codigo"),
              (std::vector<std::string>{"000001|10/02/2026|0.00", "000002|20/02/2026|0.55",
                                        "000003|30/04/2026|"}));
    EXPECT_EQ(shop.rows("SELECT printf('%.2f', Valor), Processamento FROM LancCliente WHERE Historico = '004'"),
              std::vector<std::string>{"0.55|03/03/2026"});
}

// A week with one station's clock a day ahead: each day it opens first, a
// whole day after the shop's last write, so its clerk is asked and types the
// real day; its upkeep never runs. The station on time then takes a part
// payment of 10,00 of the note on its own day (its clerk, asked where the
// shop was silent for a day, types the day too). Each payment settles the
// interest counted to its own day, from the one before: the interest
// collected over the week is the interest of the days lived, as worked out
// here from the payments' days, and what the note holds afterwards is one
// day's.
TEST_F(MidnightInterest, AWeekOfPartPaymentsBesideAStationADayAheadCollectsEachDayOnce)
{
    note("000001", "000012", "100,00", rt::Date(2026, 2, 10));
    d.onModal<core::FrmProgresso>([this](core::FrmProgresso&) { d.advance(1); });
    core::UserLevel = "5";
    d.start<FrmManutencaoNota>();   // a window open, as the program keeps one
    // The shop's day is 01/03: the first morning's 02/03 is the next day,
    // whose upkeep counts the note's interest.
    {
        const core::UndatedWrite asTheOpeningStoredIt;
        shop.exec("UPDATE Parametros SET DataAtualizacao = ?", {rt::Date(2026, 3, 1)});
    }
    const std::string before = core::StationId();
    for (int day = 0; day < 7; ++day) {
        const rt::Date onTime = rt::Date(2026, 3, 2).addDays(day);
        core::SetStationId("CAIXA-A#1");
        d.clock().set(rt::DateTime(onTime.addDays(1), 12));
        d.answerInput(onTime.toBr());
        core::OpenSystemDatabase();
        EXPECT_FALSE(*core::ReadShopDay(shop.database()).known > onTime);
        // The settlement window opens at the station on time.
        core::SetStationId("CAIXA-B#1");
        d.clock().set(rt::DateTime(onTime, 10));
        core::OpenSystemDatabase();
        customers::SettlementEntries e;
        e.customerCode = "000012";
        e.customerName = "Maria Da Silva";
        e.authoriserCode = "001";
        e.authoriserName = "Gerente Paulo";
        e.noteLines = {line("000001")};
        const customers::NoteLine shown = [&] {
            db::Recordset rs = shop.database().openQuery("SELECT * FROM Nota WHERE Codigo = '000001'");
            return customers::NoteLine::FromRecord(rs);
        }();
        e.selectedTotal = rt::Format(rt::Value(shown.total()), "##,##0.00");
        e.interestShown = shown.interest() > rt::Currency();
        e.totalInterest = shown.interest();
        e.cash = "10,00";
        ASSERT_TRUE(customers::SettlementRun(e).RunSettlement()) << onTime.toIso();
    }
    core::SetStationId(before);
    EXPECT_EQ(d.pendingAnswers(), 0);
    // The interest of the days lived: from the due date to each payment's
    // day, then from one payment to the next, on what was still open, each
    // to the cent (half up), at 3 % a month.
    const std::string interest = "((s.Aberto * CAST(julianday(date(p.Dia)) - julianday(date(s.Dia)) AS INTEGER) * 3 "
                                 "+ 1500) / 3000)";
    const std::vector<std::string> lived = shop.rows(
        "WITH RECURSIVE Pago(n, Dia) AS (SELECT ROW_NUMBER() OVER (ORDER BY Codigo), Processamento FROM NotaBaixa), "
        "Passo(n, Dia, Aberto, Juros) AS (SELECT 0, '2026-02-10', 10000, 0 UNION ALL "
        "SELECT p.n, p.Dia, s.Aberto - 1000 + " + interest + ", " + interest + " FROM Passo s JOIN Pago p "
        "ON p.n = s.n + 1) "
        "SELECT printf('%.2f', SUM(Juros) / 100.0), (SELECT COUNT(*) FROM Pago) FROM Passo");
    const std::vector<std::string> collected = shop.rows(
        "SELECT printf('%.2f', SUM(Valor)), (SELECT COUNT(DISTINCT Processamento) FROM NotaBaixa) FROM LancCliente "
        "WHERE Historico = '008'");
    EXPECT_EQ(collected, lived);
    EXPECT_EQ(lived[0].substr(lived[0].find('|')), "|7");
    // What is open earns nothing past the last payment's day: the station
    // ahead counted no day of its own.
    EXPECT_EQ(shop.rows("SELECT printf('%.2f', Juros) FROM Nota WHERE Codigo = '000001'"),
              std::vector<std::string>{"0.00"});
}

} // namespace
