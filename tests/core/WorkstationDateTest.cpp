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
#include "core/DatabaseErrors.h"
#include "core/Station.h"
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
    "dia. Nada foi gravado. Confira a data do computador; se ela estiver certa, um gerente pode confirmá-la ao abrir a "
    "próxima janela.";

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

// A day either way is no question (the next working day; two stations a
// day apart around midnight). Up to a month ahead (a weekend, a holiday, or
// a clock typed a few days on) is asked once, plainly, of whoever is at the
// station: Yes runs the upkeep on the date, No moves nothing, is said once
// in words, and every write of the station is refused with words.
TEST_F(WorkstationDate, ADayEitherWayAsksNothingAndUpToAMonthAheadAsksAnyClerkOnce)
{
    const std::string wrongDate =
        std::string("Atenção!!! A data deste computador (07/03/2026) não é a de hoje: ") + NotDone +
        " até que a data do computador seja corrigida ou que um gerente a confirme. Confira a data do computador.";
    struct Case {
        int days;
        int answer;   // 0: no question
        const char* question;
        bool runs;
    };
    const Case cases[] = {
        {1, 0, nullptr, true},
        {-1, 0, nullptr, false},
        {2, ui::mb::Yes, "Hoje é 04/03/2026? A loja trabalhou pela última vez em 02/03/2026.", true},
        {core::DateLeadDays, ui::mb::Yes, "Hoje é 02/04/2026? A loja trabalhou pela última vez em 02/03/2026.", true},
        {5, ui::mb::No, "Hoje é 07/03/2026? A loja trabalhou pela última vez em 02/03/2026.", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.days);
        core::ForgetWorkstationDate();
        database.execute("UPDATE Parametros SET DataAtualizacao = ?", {Known});
        d.clearMessages();
        d.clock().set(rt::DateTime(Known.addDays(c.days), 9));
        if (c.answer)
            d.answer(c.answer);
        core::OpenSystemDatabase();
        if (c.question) {
            ASSERT_GE(d.messages().size(), 1u);
            EXPECT_EQ(d.messages()[0].text, c.question);
            EXPECT_EQ(d.messages()[0].style, 4 + 32);
        }
        for (std::size_t i = c.question ? 1 : 0; i < d.messages().size(); ++i)
            EXPECT_TRUE(d.messages()[i].text.starts_with("Foram reajustadas") ||
                        d.messages()[i].text.starts_with("Nenhuma ficha") ||
                        (c.answer == ui::mb::No && d.messages()[i].text == wrongDate))
                << d.messages()[i].text;
        EXPECT_EQ(rows("SELECT DataAtualizacao FROM Parametros"),
                  std::vector<std::string>{(c.runs ? Known.addDays(c.days) : Known).toBr()});
        EXPECT_EQ(core::ShopDayRefusal().has_value(), c.answer == ui::mb::No);
        if (c.answer != ui::mb::No)
            continue;
        EXPECT_EQ(d.messages().size(), 2u);
        EXPECT_EQ(d.lastMessage().text, wrongDate);
        // Asked once: later openings of the day say nothing and move nothing.
        core::OpenSystemDatabase();
        EXPECT_EQ(d.messages().size(), 2u);
        EXPECT_EQ(rows("SELECT DataAtualizacao FROM Parametros"), std::vector<std::string>{Known.toBr()});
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

// Two stations on one file: B on time, A whose clock runs `lead` days ahead
// and whose clerk vouched for it. B is refused once, in the window it has
// open, and goes on with one manager's word; the day kept stands: A is told
// its date is wrong at its next write and opening, asks for a manager, not
// the clerk, and while none confirms moves no interest and no block, until
// its clock is put right.
class TwoStations : public WorkstationDate {
protected:
    void SetUp() override
    {
        WorkstationDate::SetUp();
        before = core::StationId();
        // Overdue since 10/02: charged interest by every upkeep.
        database.execute("INSERT INTO Clientes (Codigo, Nome) VALUES ('000002', 'José')");
        database.execute("INSERT INTO Nota (Codigo, Cliente, Valor, Vencimento, Baixado) "
                         "VALUES ('100002', '000002', 100, '2026-02-10', 'N')");
    }
    void TearDown() override
    {
        core::SetStationId(before);
        WorkstationDate::TearDown();
    }
    void at(const char* station, rt::Date day)
    {
        core::SetStationId(std::string(station) + "#1");
        d.clock().set(rt::DateTime(day, 10));
    }
    // A write as a window makes one: refused, it is said after the rollback.
    bool write()
    {
        try {
            core::EnsureStandardHistories();
            return true;
        } catch (const db::Error& e) {
            core::ShowDatabaseError(e);
            return false;
        }
    }
    void managerAnswers()
    {
        d.onModal("FrmSenhaGeral", [this](ui::Form&) {
            d.type("Ana Souza\n");
            d.type("abc123\n");
        });
        d.answer(ui::mb::Yes);
    }
    std::vector<std::string> books() const
    {
        return rows("SELECT 'nota', Codigo, IIF(Juros IS NULL, '', printf('%.2f', Juros)) FROM Nota UNION ALL "
                    "SELECT 'bloqueio', Codigo, Data FROM Bloqueio UNION ALL "
                    "SELECT 'dia', DataAtualizacao, EstacaoAtualizacao FROM Parametros ORDER BY 1, 2");
    }
    std::string before;
};

TEST_F(TwoStations, TheStationOnTimeGoesOnAfterOneManagersWordAndTheKeptDayStands)
{
    const rt::Date real = Known.addDays(1);
    for (const int lead : {2, 3, 20, 31}) {
        for (const bool aheadFirst : {false, true}) {
            SCOPED_TRACE(std::to_string(lead) + (aheadFirst ? " days, ahead first" : " days, on time first"));
            core::ForgetWorkstationDate();
            database.execute("UPDATE Parametros SET DataAtualizacao = ?, EstacaoAtualizacao = NULL", {Known});
            database.execute("UPDATE Nota SET Juros = NULL");
            database.execute("DELETE FROM Bloqueio");
            database.execute("DELETE FROM BloqueioEstado");
            database.execute("DELETE FROM EstacaoCorrigida");
            const auto openAhead = [&] {
                at("CAIXA-A", real.addDays(lead));
                const std::optional<rt::Date> known = core::ReadShopDay(database).known;
                // Its clerk vouches for the date; beyond a month no clerk can.
                if (known && real.addDays(lead) > known->addDays(core::DateLeadDays)) {
                    d.answer(ui::mb::No);
                    core::OpenSystemDatabase();
                    return false;
                }
                d.answer(ui::mb::Yes);
                core::OpenSystemDatabase();
                return true;
            };
            d.clearMessages();
            bool moved = false;
            if (aheadFirst)
                moved = openAhead();
            at("CAIXA-B", real);
            std::size_t told = d.messages().size();
            if (moved)
                managerAnswers();   // B's opening finds the day ahead: a manager keeps the real one
            core::OpenSystemDatabase();
            EXPECT_EQ(core::ReadShopDay(database).known, real);
            if (!aheadFirst)
                moved = openAhead();
            at("CAIXA-B", real);
            told = d.messages().size();
            if (!aheadFirst && moved) {
                // In the window already open: refused once, a manager there, and it works.
                managerAnswers();
                EXPECT_FALSE(write());
                ASSERT_GT(d.messages().size(), told);
                EXPECT_EQ(d.messages()[told].text,
                          "Atenção!!! A data deste computador (03/03/2026) não foi confirmada por um gerente: outro "
                          "computador gravou " + real.addDays(lead).toBr() +
                              " como o último dia de trabalho da loja. Nada foi gravado.\rUm gerente confirma que "
                              "hoje é 03/03/2026?");
                told = d.messages().size();
            }
            EXPECT_TRUE(write());
            EXPECT_EQ(d.messages().size(), told) << d.lastMessage().text;
            // The books are the real day's, whatever A stored.
            const std::vector<std::string> kept = {"bloqueio|000002|2026-03-03", "dia|2026-03-03|CAIXA-B",
                                                   "nota|100001|", "nota|100002|2.10"};
            EXPECT_EQ(books(), kept);
            if (moved) {
                EXPECT_EQ(rows("SELECT Estacao, Dia, DiaMantido, Gerente FROM EstacaoCorrigida"),
                          std::vector<std::string>{"CAIXA-A|" + real.addDays(lead).toBr() + "|03/03/2026|Ana Souza"});
            }

            // A, still ahead: its writes and openings move nothing; it asks
            // for a manager, never its clerk.
            at("CAIXA-A", real.addDays(lead));
            told = d.messages().size();
            EXPECT_FALSE(write());
            ASSERT_EQ(d.messages().size(), told + 1);
            EXPECT_NE(d.lastMessage().text.find("não foi confirmada por um gerente"), std::string::npos);
            for (int opening = 0; opening < 2; ++opening) {
                core::ForgetWorkstationDate();
                d.answer(ui::mb::No);
                core::OpenSystemDatabase();
                if (moved) {
                    EXPECT_NE(d.lastMessage().text.find("Um gerente confirma que hoje é"), std::string::npos)
                        << d.lastMessage().text;
                }
                EXPECT_EQ(books(), kept);
                EXPECT_FALSE(write());
            }
            // B goes on with no further word.
            at("CAIXA-B", real);
            told = d.messages().size();
            core::OpenSystemDatabase();
            EXPECT_TRUE(write());
            EXPECT_EQ(d.messages().size(), told) << d.lastMessage().text;
            // A's clock put right: the mark is gone and it works.
            at("CAIXA-A", real);
            core::OpenSystemDatabase();
            EXPECT_TRUE(write());
            EXPECT_EQ(rows("SELECT COUNT(*) FROM EstacaoCorrigida"), std::vector<std::string>{"0"});
            EXPECT_EQ(books(), kept);
        }
    }
}

} // namespace
