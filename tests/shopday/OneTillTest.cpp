// One till alone whose clock ran ahead for a day (by one, two or three days,
// or by three hours), its clerk typing the date the computer showed when
// asked, the cash closed that night or not; the clock put right the next
// morning, where the clerk types the real date and a manager, where the
// shop asks for one, vouches for it. On each of the three real days after,
// the cash closing at night is stored under that day and the overdue note
// carries that day's interest.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Clerks.h"
#include "core/Globals.h"
#include "core/Password.h"
#include "core/Station.h"
#include "core/SystemDatabase.h"
#include "core/WorkstationDate.h"
#include "finance/CashSheet.h"
#include "finance/FrmFechaCaixa.h"
#include "finance/FrmLancCaixa.h"
#include "platform/runtime/Format.h"
#include "platform/ui/Instance.h"
#include "support/RegisterTestDatabase.h"

namespace {

using shopday_test::Answer;

const rt::Date Wrong{2026, 3, 3};   // the day the clock ran ahead
const rt::Date Due{2026, 2, 10};    // the overdue note's

// Stays open under the windows, as the menu does.
class Menu : public ui::Form {
public:
    Menu() : ui::Form("FrmMenu") {}
};

struct Row {
    int leadMinutes;
    bool closedAtNight;
};

std::string Name(const ::testing::TestParamInfo<Row>& info)
{
    const int lead = info.param.leadMinutes;
    return (lead % (24 * 60) ? std::to_string(lead / 60) + "Hours" : std::to_string(lead / (24 * 60)) + "Days") +
           (info.param.closedAtNight ? "ClosedAtNight" : "NotClosed");
}

class OneTill : public ::testing::TestWithParam<Row> {
protected:
    OneTill() : d(rt::DateTime(Wrong.addDays(-1), 20))
    {
        before_ = core::StationId();
        core::SetStationId("CAIXA-1#1");
        core::ForgetWorkstationDate();
        shop.exec("INSERT INTO Parametros (Titulo, Juros, DiasJuros, DataAtualizacao, EstacaoAtualizacao, DataCaixa, "
                  "SaldoCaixa) VALUES ('Dolvex', '3', 0, ?, 'CAIXA-1', ?, '100,00')",
                  {Wrong.addDays(-1), Wrong.addDays(-1)});
        core::EnsureStandardHistories();
        shop.exec("INSERT INTO Historico (Codigo, Descricao, Tipo) VALUES ('041', 'Suprimento', 'C')");
        shop.exec("INSERT INTO Autorizacao (Codigo, Nome) VALUES ('001', 'Gerente Paulo')");
        shop.exec("INSERT INTO Usuario (Nome, Senha, Nivel) VALUES ('Gerente Paulo', ?, '1')",
                  {core::HashPassword("paulo1")});
        shop.exec("INSERT INTO Clientes (Codigo, Nome, Cidade) VALUES ('000021', 'CLIENTE 000021', 'Campinas')");
        shop.exec("INSERT INTO Nota (Codigo, Cliente, Valor, Processamento, Vencimento, NParcela, QParcela, Baixado) "
                  "VALUES ('000001', '000021', 100, ?, ?, 1, 1, 'N')",
                  {rt::Date(2025, 12, 1), Due});
        d.onModal("FrmProgresso", [this](ui::Form&) { d.advance(1); });
        core::CurrentUserName = "Caixa";
        d.start<Menu>();
    }
    ~OneTill() override
    {
        core::SetStationId(before_);
        core::ForgetWorkstationDate();
    }

    // The clerk at the till at `real`, its clock `lead` minutes ahead.
    void at(rt::DateTime real, int lead, Answer answer)
    {
        core::ForgetWorkstationDate();
        d.clock().set(real.addSeconds(static_cast<std::int64_t>(lead) * 60));
        d.at = {0, real.date(), d.clock().now().date(), answer, true};
        d.askedInStep = 0;
    }
    // A supply of cash into the drawer, typed in the cash book's window.
    void cashEntry()
    {
        try {
            core::OpenSystemDatabase();
        } catch (const std::exception&) {
        }
        auto& f = d.start<finance::FrmLancCaixa>();
        d.click(f.TxtControle);
        d.type("\n1\n41\n25,00\n\nsuprimento\n");
        d.click(f.CmdGravar);
        if (ui::Instance<finance::FrmLancCaixa>::loaded())
            f.unload();
    }
    void closing()
    {
        try {
            core::OpenSystemDatabase();
        } catch (const std::exception&) {
        }
        auto& f = d.start<finance::FrmFechaCaixa>();
        if (f.loaded() && f.visible())
            d.click(f.CmdFecharCaixa);
        if (ui::Instance<finance::FrmFechaCaixa>::loaded())
            f.unload();
    }
    std::string lastClosing() const
    {
        const auto last = finance::CashClosing::LastClosingDate(shop.database());
        return last ? last->toBr() : "";
    }
    // The note's interest, and what `real` owes: 3 % a month of 100,00 a
    // day at a time, to the cent.
    std::string interest() const
    {
        return shop.rows("SELECT IFNULL(printf('%.2f', Juros), '') FROM Nota WHERE Codigo = '000001'").at(0);
    }
    static std::string owed(rt::Date real)
    {
        const long long cents = (10000LL * Due.daysUntil(real) * 3 * 2 + 3000) / 6000;
        return std::to_string(cents / 100) + "." + (cents % 100 < 10 ? "0" : "") + std::to_string(cents % 100);
    }

    testsupport::RegisterTestDatabase shop;
    shopday_test::ClerkDriver d;
    std::string before_;
};

TEST_P(OneTill, EveryRealDayIsClosedAtItsOwnInterest)
{
    const Row row = GetParam();
    at(rt::DateTime(Wrong, 9), row.leadMinutes, Answer::Shown);
    cashEntry();
    if (row.closedAtNight) {
        at(rt::DateTime(Wrong, 22), row.leadMinutes, Answer::Shown);
        closing();
    }
    for (int day = 1; day <= 3; ++day) {
        const rt::Date real = Wrong.addDays(day);
        SCOPED_TRACE(real.toBr());
        at(rt::DateTime(real, 9), 0, Answer::Real);
        cashEntry();
        EXPECT_EQ(interest(), owed(real));
        at(rt::DateTime(real, 22), 0, Answer::Real);
        closing();
        EXPECT_EQ(lastClosing(), real.toBr());
        EXPECT_EQ(d.met[0].closingRefused, 0);
        EXPECT_EQ(d.met[0].refusals, 0);
    }
    EXPECT_TRUE(d.unexpected.empty()) << d.unexpected.front();
}

INSTANTIATE_TEST_SUITE_P(Leads, OneTill,
                         ::testing::Values(Row{24 * 60, false}, Row{2 * 24 * 60, true}, Row{2 * 24 * 60, false},
                                           Row{3 * 24 * 60, true}, Row{3 * 24 * 60, false}, Row{3 * 60, false}),
                         Name);

}   // namespace
