// Two stations on one file: B on time (03/03), A whose clock runs 2, 3, 20
// or 31 days ahead. Asked for today's date, A's clerk types either the real
// day (A's clock is caught and nothing moves) or the date A's clock shows,
// copied from the computer (A is trusted and moves the shop's day, unless
// only a manager may vouch for it there, and nobody at A is one). Whichever
// opens first, B's settlement (in a window opened before A's opening, or
// after it) and its cash closing are stored with one press: once the shop's
// day moved ahead of B, B is asked before the write, its clerk types the
// real day and a manager keeps it (one manager at most). The interest is
// the real day's (100,00 due 10/02 at 3 % a month: 2,10), no one who owes
// nothing overdue that day is blocked, and once the manager has spoken A's
// openings move no interest and no block.
//
// Below the table, the cases the rule once got wrong, each as the clerks
// meet it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "NotesFixture.h"
#include "core/Password.h"
#include "core/ShopDay.h"
#include "core/Station.h"
#include "core/WorkstationDate.h"
#include "customers/FrmBaixaNota.h"
#include "customers/PesquisaNota.h"
#include "finance/FrmFechaCaixa.h"
#include "platform/ui/Instance.h"
#include "platform/ui/MessageBox.h"

namespace {

const rt::Date Real{2026, 3, 3};

// Stays open under the windows tested, as the menu does.
class Menu : public ui::Form {
public:
    Menu() : ui::Form("FrmMenu") {}
};

class Stations : public customers_test::NotesFixture {
protected:
    Stations()
    {
        before_ = core::StationId();
        core::ForgetWorkstationDate();
        d.start<Menu>();
        // The shop's last writes of the day before, at 18:00.
        d.clock().set(rt::DateTime(Real.addDays(-1), 18));
        saleNote("000001", "000012", "100,00", rt::Date(2026, 2, 10));
        // Due the day after the real one: never overdue that day.
        saleNote("000005", "000013", "80,00", rt::Date(2026, 3, 4));
        d.onModal("FrmProgresso", [this](ui::Form&) { d.advance(1); });
        d.onModal("FrmSenhaGeral", [this](ui::Form&) {
            ++managers_;
            d.type("Gerente Paulo\n");
            d.type("paulo1\n");
        });
        shop.exec("INSERT INTO Usuario (Nome, Senha, Nivel) VALUES ('Gerente Paulo', ?, '1')",
                  {core::HashPassword("paulo1")});
    }
    ~Stations() override
    {
        core::SetStationId(before_);
        core::ForgetWorkstationDate();
    }

    void at(const char* station, rt::DateTime clock)
    {
        core::SetStationId(std::string(station) + "#1");
        d.clock().set(clock);
    }
    // The shop's last upkeep day, as the opening that ran it left it, and
    // its last writes that evening.
    void shopDayIs(rt::Date day)
    {
        const core::UndatedWrite asTheOpeningStoresIt;
        shop.exec("UPDATE Parametros SET DataAtualizacao = ?", {day});
        shop.exec(std::string("UPDATE ") + core::StationDatesTable + " SET Hora = ?", {rt::DateTime(day, 18)});
    }
    // A clerk asked for today's date types `typed`.
    void types(rt::Date typed)
    {
        d.answerInput(typed.toBr());
        ++questions_;
    }
    // A clerk asked types the real day, and a manager confirms it.
    void typesTheRealDayAndAManagerKeepsIt()
    {
        types(Real);
        d.answer(ui::mb::Yes);
    }
    // A clerk asked types the clock's date; only a manager may vouch for it
    // there, and nobody there is one.
    void typesTheClockAndNoManagerComes(rt::Date clock)
    {
        types(clock);
        d.answer(ui::mb::No);
    }
    rt::Date shopDay() const { return *core::ReadShopDay(shop.database()).known; }
    std::vector<std::string> sharedBooks() const
    {
        return shop.rows("SELECT 'nota', Codigo, IIF(Juros IS NULL, '', printf('%.2f', Juros)) FROM Nota UNION ALL "
                         "SELECT 'bloqueio', Codigo, Data FROM Bloqueio UNION ALL "
                         "SELECT 'dia', DataAtualizacao, '' FROM Parametros ORDER BY 1, 2");
    }
    std::vector<std::string> marks() const
    {
        return shop.rows("SELECT Estacao FROM EstacaoCorrigida ORDER BY Estacao");
    }
    std::vector<std::string> settlements() const
    {
        return shop.rows("SELECT Cliente, printf('%.2f', Valor), Processamento FROM NotaBaixa ORDER BY Codigo");
    }
    // What the customers' cards and the settlements hold dated on `day`.
    std::vector<std::string> storedOn(rt::Date day) const
    {
        return shop.rows("SELECT Codigo FROM NotaBaixa WHERE Processamento >= ?1 AND Processamento < ?2 UNION ALL "
                         "SELECT Codigo2 FROM LancCliente WHERE Processamento >= ?1 AND Processamento < ?2",
                         {day, day.addDays(1)});
    }
    // Lists every note of `customer`, pays `total` in cash with the
    // authoriser's code, and leaves "Baixar" to press.
    void listAndPay(customers::FrmBaixaNota& f, const std::string& customer, const std::string& total)
    {
        d.type(f.TxtCliente, customer + "\n");
        d.onModal<customers::PesquisaNota>([this](customers::PesquisaNota&) {
            d.press(ui::Key::End, ui::Mod::Shift);
            d.press(ui::Key::Enter);
        });
        d.answer(ui::mb::No);
        d.click(f.CmdSelecionaNota);
        ASSERT_EQ(f.LblValor.caption(), total);
        d.click(f.CmdEfetuarBaixa);
        d.click(f.ChkDinheiro);
        d.click(f.TxtDinheiro);
        std::string typed = total;
        std::erase(typed, '.');
        d.type(typed + "\n\n1\n");
    }
    // Every question the test meant was asked, and every answer was taken.
    void expectAnsweredAsQueued() const
    {
        EXPECT_EQ(d.inputs().size(), static_cast<std::size_t>(questions_));
        EXPECT_EQ(d.pendingAnswers(), 0);
    }

    int managers_ = 0;
    int questions_ = 0;
    std::string before_;
};

enum class Action { SettlementOpenedBefore, SettlementOpenedAfter, CashClosing };
enum class Typed { TheRealDay, TheClock };

struct Row {
    int lead;
    bool aheadFirst;
    Action action;
    Typed aheadTypes;   // A's clerk, asked for today's date
};

std::string Name(const Row& row)
{
    const char* actions[] = {"SettlementOpenedBefore", "SettlementOpenedAfter", "CashClosing"};
    return std::to_string(row.lead) + "DaysAhead" + (row.aheadFirst ? "AheadFirst" : "OnTimeFirst") +
           actions[static_cast<int>(row.action)] +
           (row.aheadTypes == Typed::TheClock ? "AheadTypesItsClock" : "AheadTypesTheRealDay");
}

std::vector<Row> Rows()
{
    std::vector<Row> rows;
    for (const int lead : {2, 3, 20, 31})
        for (const bool aheadFirst : {false, true})
            for (const Action action : {Action::SettlementOpenedBefore, Action::SettlementOpenedAfter,
                                        Action::CashClosing})
                for (const Typed typed : {Typed::TheRealDay, Typed::TheClock})
                    rows.push_back({lead, aheadFirst, action, typed});
    return rows;
}

class ShopDayStations : public Stations, public ::testing::WithParamInterface<Row> {
protected:
    rt::Date ahead() const { return Real.addDays(GetParam().lead); }
    // Each step a quarter of an hour after the one before, from 10:00 on
    // the station's own day: a question answered spares none of them.
    void step(const char* station, rt::Date day)
    {
        at(station, rt::DateTime(day, 10 + minutes_ / 60, minutes_ % 60));
        minutes_ += 15;
    }
    // A's program opens. Unless A's date is trusted, its clerk is asked
    // and types the row's day; the clock's date typed goes to a manager
    // where a manager kept a day against A, or where A's clock lies more
    // than 31 days past the shop's day. True when A moved the shop's day.
    bool aheadOpens()
    {
        step("CAIXA-A", ahead());
        const bool clock = GetParam().aheadTypes == Typed::TheClock;
        const bool manager = clock && (aheadMarked_ || ahead() > shopDay_.addDays(core::DateLeadDays));
        if (!aheadTrusted_) {
            if (manager)
                typesTheClockAndNoManagerComes(ahead());
            else
                types(clock ? ahead() : Real);
        }
        const bool moved = clock && !aheadTrusted_ && !manager;
        core::OpenSystemDatabase();
        if (moved) {
            aheadTrusted_ = true;
            shopDay_ = ahead();
        }
        EXPECT_EQ(shopDay(), shopDay_);
        return moved;
    }
    // The real day is the shop's again, stored by B's upkeep: where A had
    // moved the shop's day, a manager kept the real one at B and A is
    // marked.
    void realDayKept()
    {
        shopDay_ = Real;
        aheadMarked_ = aheadMarked_ || aheadTrusted_;
        aheadTrusted_ = false;
    }

    int minutes_ = 0;
    rt::Date shopDay_{2026, 3, 2};
    bool aheadTrusted_ = false;
    bool aheadMarked_ = false;
};

TEST_P(ShopDayStations, TheStationOnTimeIsStoredWithOnePressAndTheKeptDayStands)
{
    const Row& row = GetParam();
    const bool moved = row.aheadFirst && aheadOpens();
    // B's program opens, the real day's first opening: its clerk types the
    // day, and where the shop's day moved ahead of it a manager keeps it.
    step("CAIXA-B", Real);
    if (moved)
        typesTheRealDayAndAManagerKeepsIt();
    else
        types(Real);
    core::OpenSystemDatabase();
    realDayKept();
    customers::FrmBaixaNota* f = nullptr;
    if (row.action == Action::SettlementOpenedBefore) {
        f = &d.start<customers::FrmBaixaNota>();
        listAndPay(*f, "12", "102,10");
    }
    const bool movedLater = aheadOpens();
    step("CAIXA-B", Real);
    finance::FrmFechaCaixa* closing = nullptr;
    if (row.action == Action::SettlementOpenedAfter) {
        // The settlement window opens the shop's file as it loads: asked
        // there, the interest it lists is the kept day's.
        if (movedLater)
            typesTheRealDayAndAManagerKeepsIt();
        f = &d.start<customers::FrmBaixaNota>();
        listAndPay(*f, "12", "102,10");
    } else {
        if (row.action == Action::CashClosing) {
            closing = &d.start<finance::FrmFechaCaixa>();
            d.answer(ui::mb::Yes);
        }
        // In a window open since: the question comes before the write.
        if (movedLater)
            typesTheRealDayAndAManagerKeepsIt();
    }
    // One press stores it.
    if (closing) {
        d.click(closing->CmdFecharCaixa);
        EXPECT_EQ(d.lastMessage().text, "O fechamento de caixa foi efetuado com sucesso.");
        EXPECT_EQ(shop.rows("SELECT DataCaixa FROM Parametros"), std::vector<std::string>{"03/03/2026"});
    } else {
        d.click(f->CmdBaixar);
        EXPECT_EQ(settlements(), std::vector<std::string>{"000012|102.10|03/03/2026"});
        EXPECT_EQ(shop.rows("SELECT Baixado FROM Nota WHERE Codigo = '000001'"), std::vector<std::string>{"S"});
    }
    if (movedLater)
        realDayKept();
    EXPECT_EQ(managers_, moved || movedLater ? 1 : 0);
    EXPECT_EQ(marks(), moved || movedLater ? std::vector<std::string>{"CAIXA-A"} : std::vector<std::string>{});
    expectAnsweredAsQueued();
    // No one blocked who owes nothing overdue on the real day; the real day the shop's.
    EXPECT_EQ(shop.rows("SELECT Codigo FROM Bloqueio WHERE Codigo = '000013'"), std::vector<std::string>{});
    EXPECT_EQ(shopDay(), Real);

    // A, still ahead: its openings move nothing.
    const std::vector<std::string> kept = sharedBooks();
    for (int opening = 0; opening < 2; ++opening) {
        aheadOpens();
        EXPECT_EQ(sharedBooks(), kept);
    }
    EXPECT_EQ(managers_, moved || movedLater ? 1 : 0);
    expectAnsweredAsQueued();
}

INSTANTIATE_TEST_SUITE_P(Leads, ShopDayStations, ::testing::ValuesIn(Rows()),
                         [](const ::testing::TestParamInfo<Row>& info) { return Name(info.param); });

class ShopDayRegressions : public Stations {};

// The first day after a 40-day closing, a manager confirmed the real day at
// B (the shop's day lay far behind it). A till 2 days ahead whose clerk
// copies its clock then moves the shop's day: that word of B's no longer
// vouches for it. B's closing, in a window opened before, asks; a manager
// keeps the real day, A is marked, and the interest and the blocks stay the
// real day's at every later window of either till.
TEST_F(ShopDayRegressions, AManagersWordGivenBehindTheShopDoesNotHoldOnceATillMovesItAhead)
{
    shopDayIs(Real.addDays(-40));
    at("CAIXA-B", rt::DateTime(Real, 9));
    typesTheRealDayAndAManagerKeepsIt();
    core::OpenSystemDatabase();
    ASSERT_EQ(managers_, 1);
    const std::vector<std::string> realBooks = sharedBooks();
    auto& closing = d.start<finance::FrmFechaCaixa>();

    at("CAIXA-A", rt::DateTime(Real.addDays(2), 9, 15));
    types(Real.addDays(2));
    core::OpenSystemDatabase();
    ASSERT_EQ(shopDay(), Real.addDays(2));

    at("CAIXA-B", rt::DateTime(Real, 9, 30));
    d.answer(ui::mb::Yes);
    typesTheRealDayAndAManagerKeepsIt();
    d.click(closing.CmdFecharCaixa);
    EXPECT_EQ(d.lastMessage().text, "O fechamento de caixa foi efetuado com sucesso.");
    EXPECT_EQ(shop.rows("SELECT DataCaixa FROM Parametros"), std::vector<std::string>{"03/03/2026"});
    EXPECT_EQ(managers_, 2);
    EXPECT_EQ(marks(), std::vector<std::string>{"CAIXA-A"});
    EXPECT_EQ(sharedBooks(), realBooks);
    expectAnsweredAsQueued();

    // Later windows: B's (trusted, by the manager's word of today), A's
    // (asked: only a manager may vouch for its clock, and none comes).
    at("CAIXA-B", rt::DateTime(Real, 11));
    core::OpenSystemDatabase();
    EXPECT_EQ(sharedBooks(), realBooks);
    at("CAIXA-A", rt::DateTime(Real.addDays(2), 11, 15));
    typesTheClockAndNoManagerComes(Real.addDays(2));
    core::OpenSystemDatabase();
    EXPECT_EQ(sharedBooks(), realBooks);
    at("CAIXA-B", rt::DateTime(Real, 11, 30));
    core::OpenSystemDatabase();
    EXPECT_EQ(sharedBooks(), realBooks);
    EXPECT_EQ(managers_, 2);
    expectAnsweredAsQueued();
}

// Two tills ahead, A (+3) and then C (+5), each clerk copying the clock's
// date: each moves the shop's day. A manager keeps the real day at B's next
// opening: both A and C are marked, and neither's next opening runs the
// upkeep again.
TEST_F(ShopDayRegressions, AManagersKeptDayMarksEveryTillThatMovedTheShopAhead)
{
    at("CAIXA-B", rt::DateTime(Real, 9));
    types(Real);
    core::OpenSystemDatabase();
    const std::vector<std::string> realBooks = sharedBooks();
    at("CAIXA-A", rt::DateTime(Real.addDays(3), 9, 15));
    types(Real.addDays(3));
    core::OpenSystemDatabase();
    ASSERT_EQ(shopDay(), Real.addDays(3));
    at("CAIXA-C", rt::DateTime(Real.addDays(5), 9, 30));
    types(Real.addDays(5));
    core::OpenSystemDatabase();
    ASSERT_EQ(shopDay(), Real.addDays(5));

    at("CAIXA-B", rt::DateTime(Real, 9, 45));
    typesTheRealDayAndAManagerKeepsIt();
    core::OpenSystemDatabase();
    EXPECT_EQ(marks(), (std::vector<std::string>{"CAIXA-A", "CAIXA-C"}));
    EXPECT_EQ(sharedBooks(), realBooks);

    at("CAIXA-A", rt::DateTime(Real.addDays(3), 10));
    typesTheClockAndNoManagerComes(Real.addDays(3));
    core::OpenSystemDatabase();
    EXPECT_EQ(sharedBooks(), realBooks);
    at("CAIXA-C", rt::DateTime(Real.addDays(5), 10, 15));
    typesTheClockAndNoManagerComes(Real.addDays(5));
    core::OpenSystemDatabase();
    EXPECT_EQ(sharedBooks(), realBooks);
    EXPECT_EQ(managers_, 1);
    expectAnsweredAsQueued();
}

// A till one day ahead opens at night, more than a day after the till on
// time last wrote: asked, its clerk types the real day, and its cash
// closing (of the day its clock shows) is refused with nothing stored. The
// till on time then closes the real day.
TEST_F(ShopDayRegressions, ATillADayAheadAtNightIsAskedAndTheTillOnTimeClosesTheRealDay)
{
    at("CAIXA-B", rt::DateTime(Real, 8));
    types(Real);
    core::OpenSystemDatabase();
    at("CAIXA-B", rt::DateTime(Real, 18));
    auto& f = d.start<customers::FrmBaixaNota>();
    listAndPay(f, "12", "102,10");
    d.click(f.CmdBaixar);
    ASSERT_EQ(settlements(), std::vector<std::string>{"000012|102.10|03/03/2026"});

    at("CAIXA-A", rt::DateTime(Real.addDays(1), 20));
    types(Real);
    core::OpenSystemDatabase();
    EXPECT_EQ(shopDay(), Real);
    at("CAIXA-A", rt::DateTime(Real.addDays(1), 20, 5));
    auto& ahead = d.start<finance::FrmFechaCaixa>();
    d.answer(ui::mb::Yes);
    d.clearMessages();
    d.click(ahead.CmdFecharCaixa);
    EXPECT_NE(d.lastMessage().text.find("Nada foi gravado."), std::string::npos) << d.lastMessage().text;
    EXPECT_EQ(shop.rows("SELECT IFNULL(DataCaixa, '') FROM Parametros"), std::vector<std::string>{""});
    d.click(ahead.CmdFechar);

    at("CAIXA-B", rt::DateTime(Real, 20, 10));
    auto& onTime = d.start<finance::FrmFechaCaixa>();
    d.answer(ui::mb::Yes);
    d.click(onTime.CmdFecharCaixa);
    EXPECT_EQ(d.lastMessage().text, "O fechamento de caixa foi efetuado com sucesso.");
    EXPECT_EQ(shop.rows("SELECT DataCaixa FROM Parametros"), std::vector<std::string>{"03/03/2026"});
    EXPECT_EQ(shopDay(), Real);
    expectAnsweredAsQueued();
}

// A settlement typed at B on Friday evening and left open over the weekend
// (its note due after Monday: the weekend adds no interest to it). Monday's
// press asks the date before the write, and stores the settlement on
// Monday.
TEST_F(ShopDayRegressions, ASettlementLeftOpenOverTheWeekendAsksBeforeTheWriteAndStoresWithOnePress)
{
    const rt::Date friday(2026, 3, 6), monday(2026, 3, 9);
    customer("000014", "JOÃO PEREIRA", "Campinas");
    saleNote("000007", "000014", "50,00", rt::Date(2026, 3, 20));
    shopDayIs(friday.addDays(-1));
    at("CAIXA-B", rt::DateTime(friday, 8));
    types(friday);
    core::OpenSystemDatabase();
    at("CAIXA-B", rt::DateTime(friday, 17, 50));
    auto& f = d.start<customers::FrmBaixaNota>();
    listAndPay(f, "14", "50,00");

    at("CAIXA-B", rt::DateTime(monday, 8, 30));
    types(monday);
    d.click(f.CmdBaixar);
    EXPECT_EQ(settlements(), std::vector<std::string>{"000014|50.00|09/03/2026"});
    EXPECT_EQ(shopDay(), monday);
    EXPECT_EQ(shop.rows("SELECT DataAtualizacao FROM Parametros"), std::vector<std::string>{"09/03/2026"});
    expectAnsweredAsQueued();
}

// A clock two days behind opens first in the morning, the night after the
// shop's last write (its date lies a day before the shop's, but not its
// time): asked, its clerk types the real day, and its settlement is
// refused: nothing is stored on the day its clock shows.
TEST_F(ShopDayRegressions, AClockTwoDaysBehindOpeningFirstInTheMorningStoresNothing)
{
    const rt::Date yesterday = Real.addDays(-1);
    shopDayIs(yesterday.addDays(-1));
    at("CAIXA-B", rt::DateTime(yesterday, 17, 30));
    types(yesterday);
    core::OpenSystemDatabase();
    auto& f = d.start<customers::FrmBaixaNota>();
    listAndPay(f, "12", "102,00");
    d.click(f.CmdBaixar);
    ASSERT_EQ(settlements(), std::vector<std::string>{"000012|102.00|02/03/2026"});
    d.click(f.CmdFechar);

    at("CAIXA-A", rt::DateTime(Real.addDays(-2), 8));
    types(Real);
    core::OpenSystemDatabase();
    auto& behind = d.start<customers::FrmBaixaNota>();
    listAndPay(behind, "13", "80,00");
    d.clearMessages();
    d.click(behind.CmdBaixar);
    EXPECT_NE(d.lastMessage().text.find("Nada foi gravado."), std::string::npos) << d.lastMessage().text;
    EXPECT_EQ(settlements(), std::vector<std::string>{"000012|102.00|02/03/2026"});
    EXPECT_EQ(storedOn(Real.addDays(-2)), std::vector<std::string>{});
    EXPECT_EQ(shopDay(), yesterday);
    expectAnsweredAsQueued();
}

}  // namespace
