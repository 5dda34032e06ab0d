// Two stations on one file: B on time (03/03), A whose clock runs 2, 3, 20
// or 31 days ahead. Whichever opens first, whatever A's clerk answers, B's
// settlement (in a window opened before A's opening, or after it) and its
// cash closing are stored, B asks a manager at most once and goes on with
// the window it has open, the interest is the real day's (100,00 due 10/02 at
// 3 % a month: 2,10), and no one who owes nothing overdue that day is
// blocked; once a manager has spoken, A's openings move no interest and no
// block.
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

enum class Action { SettlementOpenedBefore, SettlementOpenedAfter, CashClosing };

struct Row {
    int lead;
    bool aheadFirst;
    Action action;
    int aheadAnswers;   // A's clerk at the plain question
};

std::string Name(const Row& row)
{
    const char* actions[] = {"SettlementOpenedBefore", "SettlementOpenedAfter", "CashClosing"};
    return std::to_string(row.lead) + "DaysAhead" + (row.aheadFirst ? "AheadFirst" : "OnTimeFirst") +
           actions[static_cast<int>(row.action)] + (row.aheadAnswers == ui::mb::Yes ? "AheadSaysYes" : "AheadSaysNo");
}

std::vector<Row> Rows()
{
    std::vector<Row> rows;
    for (const int lead : {2, 3, 20, 31})
        for (const bool aheadFirst : {false, true})
            for (const Action action : {Action::SettlementOpenedBefore, Action::SettlementOpenedAfter,
                                        Action::CashClosing})
                for (const int answer : {ui::mb::No, ui::mb::Yes})
                    rows.push_back({lead, aheadFirst, action, answer});
    return rows;
}

class ShopDayStations : public customers_test::NotesFixture, public ::testing::WithParamInterface<Row> {
protected:
    ShopDayStations()
    {
        before_ = core::StationId();
        core::ForgetWorkstationDate();
        d.start<Menu>();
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
    ~ShopDayStations() override
    {
        core::SetStationId(before_);
        core::ForgetWorkstationDate();
    }

    void at(const char* station, rt::Date day)
    {
        core::SetStationId(std::string(station) + "#1");
        d.clock().set(rt::DateTime(day, 10));
    }
    // A opens a window: its clerk answers the plain question; nobody at A
    // can answer for a manager. True when it moved the shop's day.
    bool aheadOpens(int answer)
    {
        at("CAIXA-A", Real.addDays(GetParam().lead));
        const core::ShopDayRecord record = core::ReadShopDay(shop.database());
        const core::DateStanding standing = core::Standing(rt::today(), record);
        // Asked at its first opening of the day only.
        if (standing != core::DateStanding::Trusted && !aheadAsked_) {
            d.answer(standing == core::DateStanding::ClerkQuestion ? answer : ui::mb::No);
            aheadAsked_ = true;
        }
        core::OpenSystemDatabase();
        return core::ReadShopDay(shop.database()).known != record.known;
    }
    std::vector<std::string> sharedBooks() const
    {
        return shop.rows("SELECT 'nota', Codigo, IIF(Juros IS NULL, '', printf('%.2f', Juros)) FROM Nota UNION ALL "
                         "SELECT 'bloqueio', Codigo, Data FROM Bloqueio UNION ALL "
                         "SELECT 'dia', DataAtualizacao, '' FROM Parametros ORDER BY 1, 2");
    }
    void listAndPay(customers::FrmBaixaNota& f, const std::string& total)
    {
        d.type(f.TxtCliente, "12\n");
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

    int managers_ = 0;
    bool aheadAsked_ = false;
    std::string before_;
};

TEST_P(ShopDayStations, TheStationOnTimeIsStoredAndTheKeptDayStands)
{
    const Row& row = GetParam();
    bool moved = false;
    if (row.aheadFirst)
        moved = aheadOpens(row.aheadAnswers);
    // B's program opens: a day moved ahead of it is a manager's to keep.
    at("CAIXA-B", Real);
    if (moved)
        d.answer(ui::mb::Yes);
    core::OpenSystemDatabase();
    customers::FrmBaixaNota* f = nullptr;
    if (row.action == Action::SettlementOpenedBefore) {
        f = &d.start<customers::FrmBaixaNota>();
        listAndPay(*f, "102,10");
    }
    const bool movedLater = aheadOpens(row.aheadAnswers);
    at("CAIXA-B", Real);
    if (row.action == Action::SettlementOpenedBefore) {
        // Refused once in the window open, where a manager keeps the day.
        if (movedLater)
            d.answer(ui::mb::Yes);
        d.click(f->CmdBaixar);
        if (movedLater)
            d.click(f->CmdBaixar);
    } else if (row.action == Action::SettlementOpenedAfter) {
        // B's next opening (the menu's, before the window's load) finds the
        // day moved ahead of it: a manager keeps the real one.
        if (movedLater) {
            d.answer(ui::mb::Yes);
            core::OpenSystemDatabase();
        }
        f = &d.start<customers::FrmBaixaNota>();
        listAndPay(*f, "102,10");
        d.click(f->CmdBaixar);
    } else {
        auto& w = d.start<finance::FrmFechaCaixa>();
        d.answer(ui::mb::Yes);
        // Refused once in the window open, where a manager keeps the day.
        if (movedLater) {
            d.answer(ui::mb::Yes);
            d.click(w.CmdFecharCaixa);
            d.answer(ui::mb::Yes);
        }
        d.click(w.CmdFecharCaixa);
        EXPECT_EQ(d.lastMessage().text, "O fechamento de caixa foi efetuado com sucesso.");
        EXPECT_EQ(shop.rows("SELECT DataCaixa FROM Parametros"), std::vector<std::string>{"03/03/2026"});
    }
    EXPECT_LE(managers_, 1);
    EXPECT_EQ(managers_, moved || movedLater ? 1 : 0);
    if (row.action != Action::CashClosing) {
        EXPECT_EQ(shop.rows("SELECT printf('%.2f', Valor) FROM NotaBaixa"), std::vector<std::string>{"102.10"});
        EXPECT_EQ(shop.rows("SELECT Baixado FROM Nota WHERE Codigo = '000001'"), std::vector<std::string>{"S"});
    }
    // No one blocked who owes nothing overdue on the real day; the real day the shop's.
    EXPECT_EQ(shop.rows("SELECT Codigo FROM Bloqueio WHERE Codigo = '000013'"), std::vector<std::string>{});
    EXPECT_EQ(core::ReadShopDay(shop.database()).known, Real);

    // A, still ahead: once a manager has spoken, its openings move nothing.
    const std::vector<std::string> kept = sharedBooks();
    for (int opening = 0; opening < 2; ++opening) {
        core::SetStationId("CAIXA-A#1");
        core::ForgetWorkstationDate();
        aheadAsked_ = false;
        aheadOpens(ui::mb::No);
        if (moved || movedLater) {
            EXPECT_EQ(sharedBooks(), kept);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Leads, ShopDayStations, ::testing::ValuesIn(Rows()),
                         [](const ::testing::TestParamInfo<Row>& info) { return Name(info.param); });

}  // namespace
