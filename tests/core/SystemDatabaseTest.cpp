/*
 * Opens a small shop database as the program does at start-up and checks what that leaves behind:
 * the shared title and interest text, the standard histories, the readjusted interest, the blocked
 * customers and the date of the last upkeep. Tests seed rows through the base fixture, call the
 * opening and read the tables back. Where upkeep is due, a handler for the progress window is
 * registered first, because that window is modal and the upkeep runs while it is up. The last test
 * drives the retry loop for tables with a callback that fails a set number of times.
 */
#include "CoreDatabaseFixture.h"

#include "core/DatabaseErrors.h"
#include "core/FrmProgresso.h"
#include "core/SystemDatabase.h"
#include "core/WorkstationDate.h"
#include "platform/db/Error.h"
#include "platform/ui/MessageBox.h"

namespace {

using coretest::DaysAgo;
using coretest::Today;

// Query results come back as column texts joined by "|", so expected values are written as the
// database formats them, for example "000001|Notas vencidas".
class Opening : public coretest::CoreDatabase {
protected:
    // The progress window runs its work 1 ms after it appears.
    void letProgressRun()
    {
        d.onModal<core::FrmProgresso>([this](core::FrmProgresso&) { d.advance(1); });
    }
    // Ordered by code, so that comparing the whole vector does not depend on the order in which
    // the blocks were written.
    std::vector<std::string> blocks() const { return rows("SELECT Codigo, Observacao FROM Bloqueio ORDER BY Codigo"); }
    // at(0) throws when Parametros is empty, so this is only for tests that have called
    // addParameters.
    std::string lastUpkeep() const { return rows("SELECT DataAtualizacao FROM Parametros").at(0); }
    int progressShown() const
    {
        // The log grows over a test's openings, so a test with several of them compares with an
        // earlier count or expects the running total.
        return static_cast<int>(std::count(d.modalLog().begin(), d.modalLog().end(), "FrmProgresso"));
    }
};

TEST_F(Opening, WithoutParametersRowOnlyTheTitleIsSet)
{
    // A note 30 days late is what a readjustment and a blocking act on, so the empty results below
    // show that both were skipped, not that they had nothing to do.
    addCustomer("000001", "Maria");
    addNote("100001", "000001", "100,00", DaysAgo(30));
    core::OpenSystemDatabase();
    EXPECT_EQ(core::MessageTitle, "KESMOR SOFTWARES");
    EXPECT_EQ(core::InterestRateText, "0");
    EXPECT_TRUE(d.modalLog().empty());
    EXPECT_TRUE(rows("SELECT Codigo FROM Historico").empty());
    EXPECT_TRUE(blocks().empty());
    EXPECT_TRUE(rows("SELECT Juros FROM Nota WHERE Juros IS NOT NULL").empty());
    EXPECT_TRUE(core::AppDatabase.isOpen());
    EXPECT_EQ(d.pointer(), ui::MousePointer::Default);
}

TEST_F(Opening, UpkeepDueRunsHistoriesReadjustmentAndBlocking)
{
    struct Row {
        // Empty means a parameters row without an upkeep date, which counts as due but brings no
        // question about the date.
        std::optional<rt::Date> lastUpkeep;
        bool due;
    };
    // The longest gap a date may have without a manager's word (a shop
    // closed for a month: the clerk is asked first, and types the date); a
    // longer one is WorkstationDateTest's.
    const Row table[] = {
        {DaysAgo(1), true}, {std::nullopt, true}, {DaysAgo(core::DateLeadDays), true}, {Today(), false}};
    // Each pass starts from emptied tables, since the histories, interest and block left by the
    // pass before could satisfy this one's checks by themselves.
    for (const Row& row : table) {
        database.execute("DELETE FROM Parametros");
        database.execute("DELETE FROM Historico");
        database.execute("DELETE FROM Nota");
        database.execute("DELETE FROM Bloqueio");
        database.execute("DELETE FROM LancCliente");
        database.execute("DELETE FROM Clientes");
        database.execute("DELETE FROM EstacaoData");
        d.clearMessages();
        // Taken before the opening, so that only the date questions of this pass are counted.
        const std::size_t questions = d.inputs().size();
        addCustomer("000001", "Maria Sant'Ana");
        addNote("100001", "000001", "1.000,00", DaysAgo(15));
        // Last: a day the station doubts refuses the writes that follow it.
        addParameters(row.lastUpkeep);
        letProgressRun();
        const int shownBefore = progressShown();
        // Only a date older than yesterday makes the clerk confirm the day. The optional is tested
        // first because an empty one cannot be read.
        const bool asked = row.lastUpkeep && *row.lastUpkeep < DaysAgo(1);
        if (asked)
            d.answerInput(Today().toBr());

        core::OpenSystemDatabase();

        const std::string when = row.lastUpkeep ? row.lastUpkeep->toBr() : "empty";
        EXPECT_EQ(core::MessageTitle, "Loja Modelo") << when;
        EXPECT_EQ(core::InterestRateText, "6") << when;
        // Expected of all four rows, also the one whose upkeep was already done today: the
        // blocking runs at each opening and does not depend on the upkeep being due.
        EXPECT_EQ(blocks(), std::vector<std::string>{"000001|Notas vencidas"}) << when;
        EXPECT_EQ(lastUpkeep(), Today().toBr()) << when;
        if (row.due) {
            EXPECT_EQ(progressShown(), shownBefore + 1) << when;
            // The 13 are codes 002 to 013 and 019. Code 001 is not written by the upkeep, which is
            // why StandardHistoriesAreRestored inserts it itself.
            EXPECT_EQ(rows("SELECT COUNT(*) FROM Historico"), std::vector<std::string>{"13"}) << when;
            // The amount fits 6% a month counted by the day: 1.000,00 gives 60,00 for 30 days, and
            // 15 days late give 60,00 x 15 / 30 = 30,00.
            EXPECT_EQ(rows("SELECT Juros FROM Nota"), std::vector<std::string>{"30,00"}) << when;
            EXPECT_EQ(d.inputs().size() - questions, asked ? 1u : 0u) << when;
            ASSERT_EQ(d.messages().size(), 1u) << when;
            EXPECT_EQ(d.lastMessage().text, "Foram reajustadas 1 fichas financeiras com um total de R$ 30,00.");
        } else {
            EXPECT_EQ(progressShown(), shownBefore) << when;
            EXPECT_TRUE(rows("SELECT Codigo FROM Historico").empty()) << when;
            EXPECT_TRUE(d.messages().empty()) << when;
        }
    }
}

TEST_F(Opening, StandardHistoriesAreRestored)
{
    addParameters(DaysAgo(1));
    // Code 005 starts with another description and type, to show that an existing row is
    // overwritten with the standard one and neither skipped nor duplicated.
    database.execute("INSERT INTO Historico (Codigo, Descricao, Tipo) VALUES ('005', 'Recebimento', 'D')");
    database.execute("INSERT INTO Historico (Codigo, Descricao, Tipo) VALUES ('001', 'Saldo Anterior', 'C')");
    letProgressRun();
    core::OpenSystemDatabase();
    EXPECT_EQ(rows("SELECT Codigo, Descricao, Tipo FROM Historico ORDER BY Codigo"),
              (std::vector<std::string>{
                  "001|Saldo Anterior|C",
                  "002|Venda|D",
                  "003|Pgto em Dinheiro|C",
                  "004|Reajuste de Débitos Vencidos|D",
                  "005|Baixa de Notas|C",
                  "006|Crédito de Pagamento|C",
                  "007|Desconto|C",
                  "008|Juros|D",
                  "009|Extorno de Baixa de Notas|D",
                  "010|Cheque Devolvido|D",
                  "011|Pgto. Cheque Devolvido|C",
                  "012|Reajuste Pgto Cheque Devolvido|D",
                  "013|Desconto Pgto Cheque Devolvido|D",
                  "019|Baixa de Contas a Pagar|D",
              }));
}

TEST_F(Opening, CancelUndoesTheReadjustmentAndItRunsAgainNextTime)
{
    addParameters(DaysAgo(1));
    addCustomer("000001", "Maria");
    addCustomer("000002", "João");
    // Both notes already carry 5,00 of interest, each with a matching 004 entry. A finished
    // readjustment would raise them to 30,00, so a write that outlived a cancel would show.
    addNote("100001", "000001", "1.000,00", DaysAgo(15), "N", rt::Null{}, "5,00");
    addNote("100002", "000002", "1.000,00", DaysAgo(15), "N", rt::Null{}, "5,00");
    addEntry("500001", "000001", "004", "5,00");
    addEntry("500002", "000002", "004", "5,00");
    const auto entriesBefore = rows("SELECT Codigo2, Cliente, Valor FROM LancCliente ORDER BY Codigo2");

    // Cancel clicked before the work starts.
    d.onModal<core::FrmProgresso>([this](core::FrmProgresso& w) {
        // Clicked before the clock moves. The work starts 1 ms after the window appears, so it
        // finds the cancel already made.
        d.click(w.CmdCancelar);
        EXPECT_EQ(w.LblProgresso.caption(), "Cancelando...");
        d.advance(1);
    });
    core::OpenSystemDatabase();
    EXPECT_EQ(rows("SELECT Codigo2, Cliente, Valor FROM LancCliente ORDER BY Codigo2"), entriesBefore);
    EXPECT_EQ(rows("SELECT Juros FROM Nota"), (std::vector<std::string>{"5,00", "5,00"}));
    // The old date has to survive a cancel, as it is what makes the next opening find the upkeep
    // due again.
    EXPECT_EQ(lastUpkeep(), DaysAgo(1).toBr());
    EXPECT_TRUE(d.messages().empty());
    EXPECT_FALSE(database.inTransaction());
    // The histories were written outside the readjustment and stay; the blocking ran.
    EXPECT_EQ(rows("SELECT COUNT(*) FROM Historico"), std::vector<std::string>{"13"});
    EXPECT_EQ(blocks().size(), 2u);

    // Cancel clicked while the entries are being written: the first entry is undone too.
    d.onModal<core::FrmProgresso>([this](core::FrmProgresso& w) {
        // Runs while the work is going on. Waiting for a progress of 1 lets something be written
        // that must then be undone, and testing Cancelado keeps later calls from pressing the
        // button again.
        d.duringWork = [&w] {
            if (w.Progresso() >= 1 && !w.Cancelado)
                w.CmdCancelar.press();
        };
        d.advance(1);
        // The hook holds a reference to this window, so it is removed before the handler returns.
        d.duringWork = nullptr;
    });
    core::OpenSystemDatabase();
    EXPECT_EQ(progressShown(), 2);
    EXPECT_EQ(rows("SELECT Codigo2, Cliente, Valor FROM LancCliente ORDER BY Codigo2"), entriesBefore);
    EXPECT_EQ(lastUpkeep(), DaysAgo(1).toBr());

    // Left alone, the next opening completes it.
    letProgressRun();
    core::OpenSystemDatabase();
    EXPECT_EQ(progressShown(), 3);
    EXPECT_EQ(lastUpkeep(), Today().toBr());
    // The entries keep their codes and go from 5,00 to 30,00: the interest is worked out afresh
    // and replaces the old amount, instead of adding up to 35,00 or making a second entry.
    EXPECT_EQ(rows("SELECT Codigo2, Cliente, Valor FROM LancCliente ORDER BY Codigo2"),
              (std::vector<std::string>{"500001|000001|30,00", "500002|000002|30,00"}));
}

TEST_F(Opening, BlockingFollowsTheNotesAndTheBlockingDays)
{
    // Today's date means no upkeep is due, so only the blocking acts here.
    addParameters(Today(), "6,00", 5, 3);
    addCustomer("000001", "Maria");
    addCustomer("000002", "João");
    // Four days late is more than 3, so this customer is blocked. The next note, exactly 3 days
    // late, is still free, which fixes the limit.
    addNote("100001", "000001", "100,00", DaysAgo(4));
    addNote("100002", "000002", "100,00", DaysAgo(3));   // within the 3 blocking days
    addBlock("000009", "Pedro", "Pedido do gerente", DaysAgo(10));
    core::OpenSystemDatabase();
    EXPECT_EQ(core::BlockGraceDays, 3);
    EXPECT_EQ(blocks(), (std::vector<std::string>{"000001|Notas vencidas", "000009|Pedido do gerente"}));

    // The note is paid: the block goes at the next opening; the manual one stays.
    database.execute("UPDATE Nota SET Baixado = 'S' WHERE Codigo = '100001'");
    core::OpenSystemDatabase();
    EXPECT_EQ(blocks(), std::vector<std::string>{"000009|Pedido do gerente"});
}

TEST_F(Opening, AMissingFileReachesTheCaller)
{
    core::DatabaseDirectory = (folder / "nenhuma").string();
    EXPECT_THROW(core::OpenSystemDatabase(), db::Error);
    // The pointer must be put back on the way out of an exception too.
    EXPECT_EQ(d.pointer(), ui::MousePointer::Default);
}

TEST_F(Opening, DatabaseFolderEndsWithASlash)
{
    core::OpenSystemDatabase();
    // A missing slash is added and one already there is not doubled, so the file name can be
    // appended directly.
    EXPECT_EQ(core::DatabaseFolder(), folder.string() + "/");
    core::DatabaseDirectory = folder.string() + "/";
    EXPECT_EQ(core::DatabasePath(), folder.string() + "/ArqTS.Mdb");
}

// A table opening that fails is said once a try, in the database's words
// (its warning, or the failure's own sentence), and asks whether to try
// again; No ends the tries, and the tries end by themselves, the last box
// saying the window will be closed.
TEST_F(Opening, TableOpeningAsksOnceATryAndEnds)
{
    struct Row {
        // How many of the first calls throw. 50 stands for a failure that outlasts the tries.
        int failures;
        int error;
        // One fewer than the boxes when the tries run out, because the last box asks nothing:
        // three failures take two answers.
        std::vector<int> answers;
        bool opened;
        int calls;
        std::size_t boxes;
    };
    const Row table[] = {
        {0, 3262, {}, true, 1, 0},
        {1, 3262, {ui::mb::Yes}, true, 2, 1},
        {2, 3260, {ui::mb::Yes, ui::mb::Yes}, true, 3, 2},
        {1, 3262, {ui::mb::No}, false, 1, 1},
        {3, 3262, {ui::mb::Yes, ui::mb::Yes}, false, 3, 3},
        {3, 3000, {ui::mb::Yes, ui::mb::Yes}, false, 3, 3},   // a failure with no warning is said too
        {50, 3262, {ui::mb::Yes, ui::mb::Yes}, false, 3, 3},
        {1, 3078, {}, false, 1, 1},   // a missing table: no try finds it
    };
    for (const Row& row : table) {
        SCOPED_TRACE(std::to_string(row.failures) + " failures, error " + std::to_string(row.error));
        d.clearMessages();
        for (int answer : row.answers)
            d.answer(answer);
        int calls = 0;
        const bool opened = core::OpenTablesWithRetry([&] {
            // With failures = 2, calls 1 and 2 throw and call 3 returns: 3 calls, 2 boxes, opened.
            if (++calls <= row.failures)
                throw db::Error(row.error, "ocupada");
        });
        EXPECT_EQ(opened, row.opened);
        EXPECT_EQ(calls, row.calls);
        ASSERT_EQ(d.messages().size(), row.boxes);
        EXPECT_EQ(d.pendingAnswers(), 0);
        for (std::size_t i = 0; i < d.messages().size(); ++i) {
            const ui::Driver::Message& m = d.messages()[i];
            const std::string start =
                "Atenção!!! Não foi possível abrir as tabelas desta janela (erro " + std::to_string(row.error) + ").";
            EXPECT_EQ(m.text.rfind(start, 0), 0u) << m.text;
            // True for the third box, or at once for the missing table. A box answered No is not a
            // last try here: it did ask the question.
            const bool lastTry = static_cast<int>(i) + 1 == core::TableOpeningTries || row.error == 3078;
            EXPECT_EQ(m.style, lastTry ? 16 : 52) << m.text;
            const std::string ending = lastTry ? "A janela será fechada." : "Deseja tentar novamente?";
            EXPECT_EQ(m.text.substr(m.text.size() - ending.size()), ending);
            const std::string why = row.error == 3000 ? "ocupada" : core::DatabaseErrorText(row.error);
            EXPECT_NE(m.text.find("'" + why + "'"), std::string::npos) << m.text;
        }
    }
}

} // namespace
