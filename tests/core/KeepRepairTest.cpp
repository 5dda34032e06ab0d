// A manager's word that keeps an earlier day than a station ahead had set
// repairs what that station stored on the days the shop has not lived, and
// nothing the shop lived: the station ahead's sale (its notes' processing
// and due dates, its card entries), settlements, cash-book entries and the
// closing it made under its day land on the kept day; what the till on time
// stored keeps its day, a cash-book entry it dated ahead on purpose too. The
// manager's question says what the keep will move, and every row written
// names its station, whatever wrote it.
#include "UserWindowsFixture.h"

#include <algorithm>
#include <map>

#include "core/CodeSeries.h"
#include "core/FrmProgresso.h"
#include "core/RowStation.h"
#include "core/ShopDay.h"
#include "core/Station.h"
#include "core/SystemDatabase.h"
#include "core/WorkstationDate.h"
#include "customers/NoteLine.h"
#include "customers/SettlementRun.h"
#include "finance/CashBookEntry.h"
#include "finance/CashSheet.h"
#include "platform/ui/MessageBox.h"
#include "sales/SaleClosing.h"
#include "sales/SaleLine.h"
#include "support/SqliteShell.h"
#include "support/VouchedOpening.h"

namespace {

const rt::Date Known{2026, 3, 2};   // the first start's upkeep day, the driver's date

rt::Currency Money(const char* text)
{
    return *rt::Currency::parse(text);
}

class KeepRepair : public coretest::UserWindows {
protected:
    void SetUp() override
    {
        UserWindows::SetUp();
        before = core::StationId();
        d.start<coretest::FrmBase>();
        database.execute("UPDATE Parametros SET Titulo = 'Loja', Juros = '3', DiasJuros = 0, DataCaixa = ?, "
                         "SaldoCaixa = '100,00'",
                         {Known.addDays(-1).toIso()});
        database.execute("INSERT INTO Clientes (Codigo, Nome, Cidade) VALUES ('000001', 'Maria', 'Santos'), "
                         "('000002', 'José', 'Campinas')");
        // Notes due after every day here: settled in part, they earn nothing.
        database.execute("INSERT INTO Nota (Codigo, Cliente, Valor, Processamento, Vencimento, Baixado) VALUES "
                         "('100001', '000001', 100, '2026-02-01', '2026-04-20', 'N'), "
                         "('100002', '000002', 100, '2026-02-01', '2026-04-20', 'N')");
        database.execute("INSERT INTO Vendedor (Codigo, Nome) VALUES ('001', 'Carlos')");
        database.execute("INSERT INTO Pagamento (Codigo, Tipo, Parcela) VALUES ('03', 'Entrada + 1', 2)");
        database.execute("INSERT INTO Produto (Codigo, Produto, Sistema) VALUES ('00000001', 'Camisa', 0)");
        database.execute("INSERT INTO EstoqueAtual (Codigo, Produto, Atual) VALUES ('00000001', 'Camisa', 100)");
        database.execute("INSERT INTO Historico (Codigo, Descricao, Tipo) VALUES ('082', 'Suprimento', 'C'), "
                         "('090', 'Aluguel', 'D')");
        d.onModal<core::FrmProgresso>([this](core::FrmProgresso&) { d.advance(1); });
        d.onModal("FrmSenhaGeral", [this](ui::Form&) {
            d.type("Ana Souza\n");
            d.type("abc123\n");
        });
        core::UserLevel = "5";   // the clerk logged on
    }
    void TearDown() override
    {
        core::ForgetWorkstationDate();
        core::SetStationId(before);
        UserWindows::TearDown();
    }

    // The station at the keyboard and its clock.
    void at(const char* station, rt::DateTime when)
    {
        core::SetStationId(std::string(station) + "#1");
        d.clock().set(when);
        core::ForgetWorkstationDate();
    }
    // Its opening: asked, its clerk types the date the computer shows, and
    // where the shop wants a manager one says yes.
    void open(const char* station, rt::DateTime when)
    {
        at(station, when);
        testsupport::OpenVouched(d, when);
    }

    // A part payment of 30,00 in cash of the customer's note.
    void settle(const char* customer, const char* note)
    {
        customers::SettlementEntries e;
        db::Recordset held = database.openQuery("SELECT * FROM Nota WHERE Codigo = ?", {std::string(note)});
        e.noteLines = {customers::NoteLine::FromRecord(held).text()};
        held.close();
        e.customerCode = customer;
        e.customerName = "Cliente";
        e.selectedTotal = "100,00";
        e.cash = "30,00";
        ASSERT_TRUE(customers::SettlementRun(e).RunSettlement());
    }
    // A sale of 100,00: 40,00 in cash, a note of 60,00 due 30 days on.
    void sell(rt::Date today)
    {
        sales::SaleToClose s;
        s.code = sales::SaleClosing::NextSaleCode();
        s.customer = "000001";
        s.seller = "001";
        s.paymentCode = s.rowsPaymentCode = "03";
        s.paymentDescription = "Entrada + 1";
        s.instalmentCount = 2;
        s.instalments = {{"40,00", today.toBr()}, {"60,00", today.addDays(30).toBr()}};
        s.firstInCash = true;
        s.subTotal = s.total = "100,00";
        s.discounts = "0,00";
        s.lines = {sales::SaleLine::Compose({"00000001", "Camisa", "100,00", "1", "", "$", "", "%", "100,00"})};
        s.user = "Maria";
        ASSERT_TRUE(sales::SaleClosing(s).FinalizeSale().finished);
    }
    // A cash-book entry of `amount` dated `day`, as the cash book stores it.
    void cashBook(rt::Date day, const char* history, const char* amount)
    {
        db::Transaction write(database);
        ASSERT_EQ(finance::PostCashEntry(database, {core::NextCashBookCode(database), Money(amount), day, "", "",
                                                    history, history == std::string("090") ? "Aluguel" : "Suprimento",
                                                    ""}),
                  finance::CashPosting::Posted);
        write.commit();
    }
    finance::CashClosing::Closing close(rt::Date day)
    {
        finance::CashSheet sheet{day, {}, {}, {}};
        return finance::CashClosing::Close(database, sheet);
    }

    // Every dated row with its station, as "table|station|date".
    std::map<std::string, std::string> datedRows() const
    {
        std::map<std::string, std::string> out;
        for (const core::StampedTable& t : core::StampedTables()) {
            const std::string table = t.table;
            for (const std::string& row :
                 rows("SELECT rowid, IFNULL(EstacaoOrigem, '-'), " + std::string(t.dateField) + " FROM " + table +
                      (table == "LancCliente" ? " WHERE Historico <> '004'" : "")))
                out[table + "#" + row.substr(0, row.find('|'))] = row.substr(row.find('|') + 1);
        }
        return out;
    }
    // The cash the books hold since the stored balance of 100,00 on 01/03:
    // every cash sale's first instalment, every settlement's cash, every
    // cash-book entry by its history's sign, dated up to `day`.
    rt::Currency cashUpTo(rt::Date day) const
    {
        const std::vector<std::string> sum = rows(
            "SELECT printf('%.2f', 100 + IFNULL((SELECT SUM(Valor1) FROM Venda WHERE Dinheiro1 = 1 AND Data < ?1), 0) "
            "+ IFNULL((SELECT SUM(Dinheiro) FROM NotaBaixa WHERE Processamento < ?1), 0) "
            "+ IFNULL((SELECT SUM(IIF(h.Tipo = 'D', -c.Valor, c.Valor)) FROM LancCaixa c JOIN Historico h "
            "ON h.Codigo = c.Historico WHERE c.Processamento < ?1), 0))",
            {day.addDays(1).toIso()});
        return *rt::Currency::parse(sum.at(0));
    }

    std::string before;
};

// Two tills: A on time, B whose clock ran `lead` days ahead for a day and
// whose clerk typed the date it showed. Both take money; A dated the rent of
// the 15th ahead on purpose; B, maybe, closed the cash at night under its
// day. The next morning A's clerk types the real date and a manager, told
// what the keep moves, says yes: B's rows lie on the real day (its note due
// 30 days from it), A's keep theirs, B's closing is undone, and the real
// day closes with every movement once, its balance the rows'.
struct Lead {
    int days;
    bool closedAtNight;
};

class KeepAgainstATillAhead : public KeepRepair, public ::testing::WithParamInterface<Lead> {};

TEST_P(KeepAgainstATillAhead, MovesWhatTheTillAheadStoredAndNothingElse)
{
    const rt::Date real = Known.addDays(1), rent{2026, 3, 15}, ahead = real.addDays(GetParam().days);
    const bool closedAtNight = GetParam().closedAtNight;
    open("CAIXA-A", rt::DateTime(real, 8));
    settle("000001", "100001");
    cashBook(rent, "090", "80,00");   // the rent, dated its day on purpose
    open("CAIXA-B", rt::DateTime(ahead, 9));
    ASSERT_EQ(core::ReadShopDay(database).known, ahead);
    settle("000002", "100002");
    sell(ahead);
    cashBook(ahead, "082", "20,00");
    if (closedAtNight) {
        ASSERT_EQ(close(ahead), finance::CashClosing::Closing::Stored);
    }
    const std::map<std::string, std::string> stored = datedRows();

    d.clearMessages();
    open("CAIXA-A", rt::DateTime(real, 10));
    ASSERT_FALSE(d.messages().empty());
    const std::string question = d.messages().front().text;
    EXPECT_NE(question.find("Passa para 03/03/2026 o que foi gravado depois dele pelo computador CAIXA-B (1 venda, 1 "
                            "baixa de notas, 3 lançamentos de clientes, 1 lançamento no livro caixa)."),
              std::string::npos)
        << question;
    EXPECT_EQ(question.find("O fechamento do caixa de " + ahead.toBr() + " será desfeito.") != std::string::npos,
              closedAtNight)
        << question;
    EXPECT_EQ(d.pendingAnswers(), 0);

    // B's rows on the real day, A's as they were.
    const std::map<std::string, std::string> after = datedRows();
    ASSERT_EQ(after.size(), stored.size());
    for (const auto& [row, was] : stored) {
        SCOPED_TRACE(row + " was " + was);
        EXPECT_EQ(after.at(row), was.starts_with("CAIXA-B|") ? "CAIXA-B|" + real.toBr() : was);
    }
    EXPECT_EQ(rows("SELECT Vencimento FROM Nota WHERE EstacaoOrigem = 'CAIXA-B'"),
              std::vector<std::string>{real.addDays(30).toBr()});
    EXPECT_EQ(rows("SELECT Processamento FROM LancCaixa WHERE Historico = '090'"), std::vector<std::string>{rent.toBr()});
    EXPECT_EQ(rows("SELECT DataCaixa FROM Parametros"),
              std::vector<std::string>{Known.addDays(closedAtNight ? 0 : -1).toBr()});

    // The real day closes, its balance what its rows hold; the rent waits
    // for its own day.
    ASSERT_EQ(close(real), finance::CashClosing::Closing::Stored);
    EXPECT_EQ(finance::CashClosing::StoredBalance(database), cashUpTo(real));
    EXPECT_EQ(finance::CashClosing::StoredBalance(database), Money("220"));
    ASSERT_EQ(close(rent), finance::CashClosing::Closing::Stored);
    EXPECT_EQ(finance::CashClosing::StoredBalance(database), Money("140"));
}

INSTANTIATE_TEST_SUITE_P(Leads, KeepAgainstATillAhead,
                         ::testing::Values(Lead{2, false}, Lead{2, true}, Lead{3, false}, Lead{3, true},
                                           Lead{20, false}, Lead{20, true}),
                         [](const ::testing::TestParamInfo<Lead>& info) {
                             return std::to_string(info.param.days) + "Days" +
                                    (info.param.closedAtNight ? "ClosedAtNight" : "");
                         });

// A till whose clock is three days behind, its clerk typing the date it
// shows, after the till on time worked and closed three real days. The file
// holds the mirror image of a till on time beside one that ran ahead: so
// the manager is told, before his word, what a keep of that day would move
// (the till on time's settlements and its closing), and his No moves none
// of it; the till on time goes on.
TEST_F(KeepRepair, TheManagerIsToldWhatAKeepBehindTheShopWouldMove)
{
    const rt::Date first = Known.addDays(1);
    const char* notes[] = {"100001", "100002", "100001"};
    for (int day = 0; day < 3; ++day) {
        open("CAIXA-A", rt::DateTime(first.addDays(day), 8));
        settle(day == 1 ? "000002" : "000001", notes[day]);
        ASSERT_EQ(close(first.addDays(day)), finance::CashClosing::Closing::Stored);
    }
    const auto lived = [this] {
        return rows("SELECT Processamento FROM NotaBaixa UNION ALL SELECT DataCaixa || ' ' || SaldoCaixa FROM "
                    "Parametros");
    };
    ASSERT_EQ(lived(), (std::vector<std::string>{"03/03/2026", "04/03/2026", "05/03/2026", "2026-03-05 190,00"}));

    d.clearMessages();
    at("CAIXA-B", rt::DateTime(Known, 9));
    d.answerInput(Known.toBr());
    d.answer(ui::mb::No);
    core::OpenSystemDatabase();
    ASSERT_FALSE(d.messages().empty());
    const std::string question = d.messages().front().text;
    EXPECT_NE(question.find("Passa para 02/03/2026 o que foi gravado depois dele pelo computador CAIXA-A (3 baixas de "
                            "notas, 3 lançamentos de clientes). O fechamento do caixa de 05/03/2026 será desfeito."),
              std::string::npos)
        << question;
    EXPECT_EQ(lived(), (std::vector<std::string>{"03/03/2026", "04/03/2026", "05/03/2026", "2026-03-05 190,00"}));
    open("CAIXA-A", rt::DateTime(first.addDays(3), 8));
    settle("000002", "100002");
    EXPECT_EQ(close(first.addDays(3)), finance::CashClosing::Closing::Stored);
    EXPECT_EQ(rows("SELECT DataCaixa || ' ' || SaldoCaixa FROM Parametros"),
              std::vector<std::string>{"2026-03-06 220,00"});
}

// Every row inserted names the station that wrote it, also one written by a
// statement of no window, and a connection that loads no station (a sqlite3
// shell with the shop's functions) inserts as before, naming none; a row
// that names its station keeps it.
TEST_F(KeepRepair, EveryRowInsertedNamesItsStation)
{
    database.execute("DELETE FROM Nota");
    at("CAIXA-7", rt::DateTime(Known, 9));
    for (const core::StampedTable& t : core::StampedTables())
        database.execute("INSERT INTO " + std::string(t.table) + " (" + t.dateField + ") VALUES (?)", {Known});
    database.execute("INSERT INTO LancCaixa (Processamento, EstacaoOrigem) VALUES (?, 'CAIXA-9')", {Known});
    // The stock shell with the shop's functions: no station of ours.
    const testsupport::ShellRun shell =
        testsupport::RunSqlite3(database.path(), "INSERT INTO Venda (Codigo, Data) VALUES ('999999', '2026-03-02');",
                                DOLVEX_BINARY_DIR "/libdolvex_sqlite");
    EXPECT_EQ(shell.status, 0) << shell.output;
    std::vector<std::string> expected;
    for (const core::StampedTable& t : core::StampedTables())
        expected.push_back(std::string(t.table) + "|CAIXA-7");
    expected.push_back("LancCaixa|CAIXA-9");
    expected.push_back("Venda|-");
    std::vector<std::string> stamped;
    for (const core::StampedTable& t : core::StampedTables())
        for (const std::string& row : rows("SELECT '" + std::string(t.table) + "', IFNULL(EstacaoOrigem, '-') FROM " +
                                           t.table))
            stamped.push_back(row);
    std::sort(stamped.begin(), stamped.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(stamped, expected);
}

} // namespace
