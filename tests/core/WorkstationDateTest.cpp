// One workstation whose clock is wrong never moves the shop: a date more
// than a month after the shop's last upkeep day, or more than a day before
// it, is told to the clerk, and until a manager (level 1 or 2) confirms it
// the opening runs no upkeep (no interest up to that date, no upkeep day
// stored) and no blocking (no boundary, no block), and every write of the
// station is refused with words (the shop-day sweep proves it window by
// window).
#include "UserWindowsFixture.h"

#include "core/FrmProgresso.h"
#include "core/SystemDatabase.h"
#include "core/ShopDay.h"
#include "core/WorkstationDate.h"
#include "platform/db/Error.h"
#include "platform/db/WriteGate.h"
#include "platform/ui/MessageBox.h"

namespace {

const rt::Date Known{2026, 3, 2};   // the first start's upkeep day, the driver's date

// What a station whose date is not confirmed leaves undone.
const char* const NotDone =
    "o reajuste de débitos e o bloqueio de clientes não serão feitos por este computador, e nada que leve a data "
    "do dia será gravado (vendas, orçamentos, condicionais, baixas e estornos, lançamentos de clientes, manutenção "
    "de notas, fechamento e livro caixa, contas a pagar, lançamentos bancários, cheques, transferências e "
    "estoque)";

const char* const Refusal =
    "Atenção!!! A data deste computador (02/03/2027) não foi confirmada por um gerente: o último dia de trabalho "
    "da loja é 02/03/2026. Enquanto a data não for confirmada, este computador não grava nada que leve a data do "
    "dia. Nada foi gravado. Confira a data do computador e abra o programa novamente.";

class WorkstationDate : public coretest::UserWindows {
protected:
    void SetUp() override
    {
        UserWindows::SetUp();
        d.start<coretest::FrmBase>();
        addUser("Dora Melo", "d4", "4");
        addUser("Caio Lima", "c3", "3");
        database.execute("UPDATE Parametros SET Titulo = 'Loja', Juros = '3', DiasJuros = 0");
        database.execute("INSERT INTO Clientes (Codigo, Nome) VALUES ('000001', 'Maria')");
        // Due after the real date: never overdue, whatever a wrong clock says.
        database.execute("INSERT INTO Nota (Codigo, Cliente, Valor, Vencimento, Baixado) "
                         "VALUES ('100001', '000001', 100, '2026-03-20', 'N')");
        d.onModal<core::FrmProgresso>([this](core::FrmProgresso&) { d.advance(1); });
        core::UserLevel = "5";   // the clerk logged on
    }

    // What the shop shares that an opening may move.
    std::vector<std::string> shared() const
    {
        return rows("SELECT p.DataAtualizacao, (SELECT COUNT(*) FROM Bloqueio), (SELECT COUNT(*) FROM BloqueioEstado), "
                    "(SELECT IFNULL(SUM(Juros), 0) FROM Nota) FROM Parametros AS p");
    }
};

TEST_F(WorkstationDate, ADateTooFarAheadMovesNothingUntilAManagerConfirmsIt)
{
    const std::vector<std::string> untouched = shared();
    ASSERT_EQ(untouched, std::vector<std::string>{"02/03/2026|0|0|0"});
    const std::string question =
        std::string("Atenção!!! A data deste computador (02/03/2027) está 365 dias à frente do último dia de trabalho "
                    "da loja (02/03/2026). Com uma data errada, ") + NotDone +
        " até que um gerente confirme a data. Confira a data do computador.\r"
        "Um gerente confirma que hoje é 02/03/2027?";
    const std::string onlyAManager =
        std::string("Atenção!!! Somente um gerente (nível 1 ou 2) pode confirmar a data. Sem a confirmação, ") +
        NotDone + ".";
    struct Case {
        const char* what;
        int answer;
        const char* name;       // typed into the prompt (nullptr: no prompt)
        const char* password;
        bool confirmed;
    };
    const Case cases[] = {
        {"the clerk answers No", ui::mb::No, nullptr, nullptr, false},
        {"a clerk's password", ui::mb::Yes, "Dora Melo", "d4", false},
        // The sale's consent to another day refuses level 3 too: one rule.
        {"the sales counter's password", ui::mb::Yes, "Caio Lima", "c3", false},
        {"a wrong password", ui::mb::Yes, "Ana Souza", "errada", false},
        {"a manager confirms", ui::mb::Yes, "Ana Souza", "abc123", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        core::ForgetWorkstationDate();
        d.clearMessages();
        d.clock().set(rt::DateTime(Known.addDays(365), 9));
        if (c.name)
            d.onModal("FrmSenhaGeral", [this, &c](ui::Form&) {
                d.type(std::string(c.name) + "\n");
                d.type(std::string(c.password) + "\n");
            });
        d.answer(c.answer);
        core::OpenSystemDatabase();
        ASSERT_GE(d.messages().size(), 1u);
        EXPECT_EQ(d.messages()[0].text, question);
        EXPECT_EQ(d.messages()[0].style, 4 + 48);
        EXPECT_EQ(core::UserLevel, "5");
        if (!c.confirmed) {
            if (c.name) {
                EXPECT_EQ(d.lastMessage().text, onlyAManager);
            }
            EXPECT_EQ(shared(), untouched);
            // Every later opening of the day goes on without a word, moving nothing.
            const std::size_t told = d.messages().size();
            core::OpenSystemDatabase();
            EXPECT_EQ(d.messages().size(), told);
            EXPECT_EQ(shared(), untouched);
            // And every write of the station is refused with words, nothing written.
            try {
                core::EnsureStandardHistories();
                ADD_FAILURE() << "a write at a station whose date is not confirmed was not refused";
            } catch (const db::Error& e) {
                EXPECT_EQ(e.number(), db::err::WriteRefused);
                EXPECT_EQ(std::string(e.what()), Refusal);
            }
            EXPECT_EQ(shared(), untouched);
            continue;
        }
        // Confirmed: the upkeep and the blocking run on the date, which is
        // the shop's last known date from then on.
        EXPECT_EQ(rows("SELECT DataAtualizacao FROM Parametros"), std::vector<std::string>{"02/03/2027"});
        EXPECT_EQ(rows("SELECT Codigo FROM Bloqueio"), std::vector<std::string>{"000001"});
        EXPECT_NE(rows("SELECT Juros FROM Nota"), std::vector<std::string>{""});
    }
}

// A month's holiday is a date the shop can mean: no question, the upkeep
// runs; so is a day behind (two workstations a day apart around midnight).
TEST_F(WorkstationDate, UpToAMonthAheadOrADayBehindAsksNothing)
{
    for (const int days : {core::DateLeadDays, -core::DateBehindDays}) {
        SCOPED_TRACE(days);
        database.execute("UPDATE Parametros SET DataAtualizacao = ?", {Known});
        d.clearMessages();
        d.clock().set(rt::DateTime(Known.addDays(days), 9));
        core::OpenSystemDatabase();
        for (const auto& m : d.messages())
            EXPECT_EQ(m.text.find("data deste computador"), std::string::npos) << m.text;
        EXPECT_EQ(rows("SELECT DataAtualizacao FROM Parametros"),
                  std::vector<std::string>{(days > 0 ? Known.addDays(days) : Known).toBr()});
        EXPECT_EQ(core::ShopDayRefusal(), std::nullopt);
    }
}

// A station more than a day behind the shop's last known day is told as one
// ahead is, and writes nothing until a manager confirms; interest is never
// counted past the shop's last known day at a station ahead that is not
// confirmed.
TEST_F(WorkstationDate, AStationBehindIsToldAndInterestStopsAtTheShopsDay)
{
    const std::vector<std::string> untouched = shared();
    d.clock().set(rt::DateTime(Known.addDays(-10), 9));
    d.answer(ui::mb::No);
    core::OpenSystemDatabase();
    ASSERT_GE(d.messages().size(), 1u);
    EXPECT_EQ(d.messages()[0].text,
              std::string("Atenção!!! A data deste computador (20/02/2026) está 10 dias antes do último dia de "
                          "trabalho da loja (02/03/2026). Com uma data errada, ") + NotDone +
                  " até que um gerente confirme a data. Confira a data do computador.\r"
                  "Um gerente confirma que hoje é 20/02/2026?");
    EXPECT_EQ(shared(), untouched);
    ASSERT_TRUE(core::ShopDayRefusal().has_value());
    EXPECT_NE(core::ShopDayRefusal()->find("(20/02/2026) não foi confirmada"), std::string::npos);
    // Interest counts to the station's own day when that is earlier, never
    // past the shop's day when the station runs ahead unconfirmed.
    EXPECT_EQ(core::InterestDay(), Known.addDays(-10));
    d.clock().set(rt::DateTime(Known.addDays(365), 9));
    EXPECT_EQ(core::InterestDay(), Known);
    // A manager's confirmation lets the station write.
    core::ForgetWorkstationDate();
    d.onModal("FrmSenhaGeral", [this](ui::Form&) {
        d.type("Ana Souza\n");
        d.type("abc123\n");
    });
    d.answer(ui::mb::Yes);
    core::OpenSystemDatabase();
    EXPECT_EQ(core::ShopDayRefusal(), std::nullopt);
    EXPECT_EQ(core::InterestDay(), Known.addDays(365));
}

} // namespace
