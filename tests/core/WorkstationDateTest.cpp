// One workstation whose clock runs ahead never moves the shop: a date more
// than a month after the shop's last upkeep day is told to the clerk, and
// until a manager confirms it the opening runs no upkeep (no interest up to
// that date, no upkeep day stored) and no blocking (no boundary, no block).
#include "UserWindowsFixture.h"

#include "core/FrmProgresso.h"
#include "core/SystemDatabase.h"
#include "core/WorkstationDate.h"
#include "platform/ui/MessageBox.h"

namespace {

const rt::Date Known{2026, 3, 2};   // the first start's upkeep day, the driver's date

class WorkstationDate : public coretest::UserWindows {
protected:
    void SetUp() override
    {
        UserWindows::SetUp();
        d.start<coretest::FrmBase>();
        addUser("Dora Melo", "d4", "4");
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
        "Atenção!!! A data deste computador (02/03/2027) está 365 dias à frente do último dia de trabalho da loja "
        "(02/03/2026). Com uma data errada, o reajuste de débitos e o bloqueio de clientes não serão feitos por "
        "este computador até que um gerente confirme a data. Confira a data do computador.\r"
        "Um gerente confirma que hoje é 02/03/2027?";
    const char* const onlyAManager = "Atenção!!! Somente um gerente (nível 1 a 3) pode confirmar a data. O reajuste "
                                     "de débitos e o bloqueio de clientes não serão feitos por este computador.";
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
    for (const int days : {core::DateLeadDays, -1}) {
        SCOPED_TRACE(days);
        database.execute("UPDATE Parametros SET DataAtualizacao = ?", {Known});
        d.clearMessages();
        d.clock().set(rt::DateTime(Known.addDays(days), 9));
        core::OpenSystemDatabase();
        for (const auto& m : d.messages())
            EXPECT_EQ(m.text.find("data deste computador"), std::string::npos) << m.text;
        EXPECT_EQ(rows("SELECT DataAtualizacao FROM Parametros"),
                  std::vector<std::string>{(days > 0 ? Known.addDays(days) : Known).toBr()});
    }
}

} // namespace
