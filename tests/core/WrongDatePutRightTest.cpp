// A station whose date ran ahead for a while, put right: the real date's
// opening, once a manager confirms it, leaves the books as if the wrong
// opening had never been. Two stations a day apart around midnight are no
// wrong date: the later day stays the shop's.
#include "UserWindowsFixture.h"

#include "core/FrmProgresso.h"
#include "core/Globals.h"
#include "core/Station.h"
#include "core/SystemDatabase.h"
#include "core/WorkstationDate.h"
#include "customers/NoteLine.h"
#include "customers/SettlementRun.h"
#include "finance/CashSheet.h"
#include "platform/ui/MessageBox.h"
#include "support/VouchedOpening.h"

namespace {

const rt::Date Known{2026, 3, 2};   // the first start's upkeep day, the driver's date

class WrongDate : public coretest::UserWindows {
protected:
    void SetUp() override
    {
        UserWindows::SetUp();
        d.start<coretest::FrmBase>();
        database.execute("UPDATE Parametros SET Titulo = 'Loja', Juros = '3', DiasJuros = 0");
        database.execute("INSERT INTO Clientes (Codigo, Nome) VALUES ('000001', 'Maria')");
        database.execute("INSERT INTO Nota (Codigo, Cliente, Valor, Vencimento, Baixado) "
                         "VALUES ('100001', '000001', 100, '2026-03-20', 'N')");
        d.onModal<core::FrmProgresso>([this](core::FrmProgresso&) { d.advance(1); });
        core::UserLevel = "5";   // the clerk logged on
        core::ForgetWorkstationDate();
    }
};

// A station opened once with its date 20 days ahead and its clerk vouched
// for it when asked: its upkeep charged interest up to that day, stored it as the
// shop's day and blocked a customer whose note was not due yet. At the real
// date the next morning every station is more than a day behind that day and
// is told so; until a manager confirms the real date nothing moves, and the
// confirmed opening leaves the books as an opening on the real date would
// have left them.
TEST_F(WrongDate, PutRightLeavesNothingBehind)
{
    database.execute("INSERT INTO Clientes (Codigo, Nome, Cidade) VALUES ('000002', 'José', 'Campinas')");
    database.execute("INSERT INTO Nota (Codigo, Cliente, Valor, Vencimento, Baixado) "
                     "VALUES ('100002', '000002', 100, '2026-02-10', 'N')");
    const auto books = [this] {
        return rows("SELECT 'nota', Codigo, IIF(Juros IS NULL, '', printf('%.2f', Juros)) FROM Nota UNION ALL "
                    "SELECT 'bloqueio', Codigo, Data FROM Bloqueio UNION ALL "
                    "SELECT 'ficha', Cliente, printf('%.2f', Valor) || ' ' || Processamento FROM LancCliente "
                    "WHERE Historico = '004' UNION ALL "
                    "SELECT 'dia', DataAtualizacao, '' FROM Parametros ORDER BY 1, 2");
    };
    const rt::Date wrong = Known.addDays(20), real = Known.addDays(1);

    // Its clerk vouched for the date when asked, typing the one the clock showed.
    d.clock().set(rt::DateTime(wrong, 9));
    d.answerInput(wrong.toBr());
    core::OpenSystemDatabase();
    ASSERT_EQ(d.inputs().size(), 1u);
    ASSERT_EQ(books(), (std::vector<std::string>{"bloqueio|000001|2026-03-22", "bloqueio|000002|2026-03-22",
                                                  "dia|2026-03-22|", "ficha|000001|0.20 2026-03-22",
                                                  "ficha|000002|4.00 2026-03-22", "nota|100001|0.20",
                                                  "nota|100002|4.00"}));
    const std::vector<std::string> wrongBooks = books();

    // The clerk of the real date types it and is told a manager must
    // confirm it; No moves nothing, and the next opening asks again (a No
    // spares no question), where Esc says nothing more.
    core::ForgetWorkstationDate();
    d.clearMessages();
    d.clock().set(rt::DateTime(real, 8));
    d.answerInput(real.toBr());
    d.answer(ui::mb::No);
    core::OpenSystemDatabase();
    ASSERT_EQ(d.messages().size(), 1u);
    const std::string& question = d.messages()[0].text;
    for (const char* part : {"A data deste computador (03/03/2026) está 19 dias", "da loja (22/03/2026)"})
        EXPECT_NE(question.find(part), std::string::npos) << question;
    EXPECT_TRUE(question.ends_with("\rUm gerente confirma que hoje é 03/03/2026?")) << question;
    EXPECT_EQ(d.messages()[0].style, 4 + 48);
    d.cancelInput();
    core::OpenSystemDatabase();
    EXPECT_EQ(d.inputs().size(), 3u);
    EXPECT_EQ(d.messages().size(), 1u);
    EXPECT_EQ(books(), wrongBooks);

    // A manager confirms at the next start: interest as of the real date, no
    // one blocked who owes nothing overdue then, the real date the shop's.
    core::ForgetWorkstationDate();
    d.onModal("FrmSenhaGeral", [this](ui::Form&) {
        d.type("Ana Souza\n");
        d.type("abc123\n");
    });
    d.answerInput(real.toBr());
    d.answer(ui::mb::Yes);
    core::OpenSystemDatabase();
    EXPECT_EQ(d.pendingAnswers(), 0);
    const std::vector<std::string> repaired = {"bloqueio|000002|2026-03-03", "dia|2026-03-03|",
                                               "ficha|000002|2.10 2026-03-03", "nota|100001|",
                                               "nota|100002|2.10"};
    EXPECT_EQ(books(), repaired);
    EXPECT_EQ(rows("SELECT Limite FROM BloqueioEstado"), std::vector<std::string>{"03/03/2026"});
    // The same books as a shop whose wrong opening never was: the day's
    // upkeep run on the real date over the same notes.
    database.execute("UPDATE Nota SET Juros = NULL");
    database.execute("DELETE FROM LancCliente");
    database.execute("DELETE FROM Bloqueio");
    database.execute("DELETE FROM BloqueioEstado");
    database.execute("UPDATE Parametros SET DataAtualizacao = ?", {Known});
    core::OpenSystemDatabase();
    EXPECT_EQ(books(), repaired);
}

// A station whose date ran 20 days ahead took a part payment in cash and
// closed the cash under its day. The opening at the real date that a manager
// confirms puts that money on the real day: the settlement and its card
// entries dated then, the note earning interest from then, the closing put
// back to the day before with the payment taken out of it, so the real day
// closes with the payment once.
TEST_F(WrongDate, TheMoneyOfTheDayNotLivedLandsOnTheRealDay)
{
    database.execute("INSERT INTO Clientes (Codigo, Nome, Cidade) VALUES ('000002', 'José', 'Campinas')");
    database.execute("INSERT INTO Nota (Codigo, Cliente, Valor, Vencimento, Baixado) "
                     "VALUES ('100002', '000002', 100, '2026-02-10', 'N')");
    d.onModal("FrmSenhaGeral", [this](ui::Form&) {
        d.type("Ana Souza\n");
        d.type("abc123\n");
    });
    // Whatever the shop asks of a date it does not trust is answered yes.
    const auto opening = [this](rt::DateTime at) { testsupport::OpenVouched(d, at); };
    const rt::Date wrong = Known.addDays(20), real = Known.addDays(1);
    opening(rt::DateTime(wrong, 9));
    customers::SettlementEntries e;
    db::Recordset held = database.openQuery("SELECT * FROM Nota WHERE Codigo = '100002'");
    const customers::NoteLine line = customers::NoteLine::FromRecord(held);
    held.close();
    ASSERT_EQ(line.interest(), rt::Currency::fromUnits(4));
    e.customerCode = "000002";
    e.customerName = "José";
    e.noteLines = {line.text()};
    e.selectedTotal = "104,00";
    e.interestShown = true;
    e.totalInterest = line.interest();
    e.cash = "50,00";
    ASSERT_TRUE(customers::SettlementRun(e).RunSettlement());
    finance::CashSheet sheet{wrong, {}, {}, {}};
    ASSERT_EQ(finance::CashClosing::Close(core::AppDatabase, sheet), finance::CashClosing::Closing::Stored);
    ASSERT_EQ(finance::CashClosing::StoredBalance(core::AppDatabase), rt::Currency::fromUnits(50));

    opening(rt::DateTime(real, 8));
    EXPECT_EQ(rows("SELECT Processamento FROM NotaBaixa UNION ALL SELECT DISTINCT Processamento FROM LancCliente "
                   "WHERE Historico <> '004'"),
              (std::vector<std::string>{"03/03/2026", "03/03/2026"}));
    EXPECT_EQ(rows("SELECT printf('%.2f', Juros) FROM Nota WHERE Codigo = '100002'"), std::vector<std::string>{"0.00"});
    EXPECT_EQ(rows("SELECT DataCaixa, SaldoCaixa FROM Parametros"), std::vector<std::string>{"02/03/2026|0,00"});
    EXPECT_EQ(finance::CashClosing::Build(core::AppDatabase, real).closingBalance, rt::Currency::fromUnits(50));
    EXPECT_EQ(d.pendingAnswers(), 0);
}

// Two stations a few minutes apart around midnight: the one past it types
// the new day at its first opening; the one whose day has not turned yet is
// not asked nor told and repairs nothing; the later day stays the shop's.
TEST_F(WrongDate, AStationADayBehindAtMidnightKeepsTheLaterDay)
{
    const std::string station = core::StationId();
    core::SetStationId("CAIXA-A#1");
    d.clock().set(rt::DateTime(Known.addDays(1), 0, 5));
    d.answerInput(Known.addDays(1).toBr());
    core::OpenSystemDatabase();
    ASSERT_EQ(d.inputs().size(), 1u);
    const std::vector<std::string> later = rows("SELECT DataAtualizacao, (SELECT Limite FROM BloqueioEstado) "
                                                "FROM Parametros");
    ASSERT_EQ(later, std::vector<std::string>{"03/03/2026|03/03/2026"});
    d.clearMessages();
    core::SetStationId("CAIXA-B#1");
    d.clock().set(rt::DateTime(Known, 23, 58));
    core::OpenSystemDatabase();
    core::SetStationId(station);
    EXPECT_TRUE(d.messages().empty()) << d.lastMessage().text;
    EXPECT_EQ(d.inputs().size(), 1u);
    EXPECT_EQ(rows("SELECT DataAtualizacao, (SELECT Limite FROM BloqueioEstado) FROM Parametros"), later);
}

} // namespace
