/*
 * Runs the whole program start against a folder of its own and checks what the clerk sees and what
 * is left on disk. Depending on the folder, core::StartDolvex asks for the first user and creates
 * the database, opens the one already there, or reports a failure and ends. Modal handlers and
 * answers must be set up before startProgram(), because the start shows its windows within that
 * call. Some tests stop or hold the creation in another process, and others make reads or writes
 * of the file fail. Cached connections are closed wherever a start has to open the file anew.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <fstream>

#include "core/FirstStart.h"
#include "core/FrmPrimeiroAcesso.h"
#include "core/FrmSenha.h"
#include "core/Globals.h"
#include "core/Password.h"
#include "core/StartDolvex.h"
#include "core/VisRelatorio.h"
#include "core/WorkstationDate.h"
#include "platform/report/ReportFiles.h"
#include "platform/runtime/Clock.h"
#include "platform/ui/Instance.h"
#include "platform/ui/MessageBox.h"
#include "sales/FrmImpressos.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/ui/Driver.h"
#include "platform/db/WriteFailure.h"
#include "support/FailingFile.h"
#include "support/OtherProcess.h"

namespace {

class Start : public testing::Test {
protected:
    ui::Driver d;
    std::filesystem::path folder;

    void SetUp() override
    {
        // The process id keeps test programs running side by side apart, and the serial does the
        // same for the tests within one program.
        static int serial = 0;
        folder = std::filesystem::temp_directory_path() /
                 ("dolvex-start-" + std::to_string(getpid()) + "-" + std::to_string(++serial));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        core::ResetGlobals();
    }
    void TearDown() override
    {
        core::ResetGlobals();
        db::Database::closeAll();
        // The start sets the error log to a file in this folder, so the log is reset before the
        // folder is removed.
        db::setErrorLog("");
        std::filesystem::remove_all(folder);
    }
    void startProgram()
    {
        ui::Application::instance().input([&] { core::StartDolvex(folder); });
    }
    // Fills the first-start window and presses Criar.
    void firstUser(const std::string& name, const std::string& password, const std::string& confirmation)
    {
        // The strings are captured by value because the handler runs later, inside startProgram(),
        // when this function's arguments are gone.
        d.onModal<core::FrmPrimeiroAcesso>([=, this](core::FrmPrimeiroAcesso& w) {
            d.type(w.txtNome, name + "\n");
            d.type(w.txtSenha, password + "\n");
            // No line end follows the confirmation; the click on Criar is what submits the window.
            d.type(w.txtConfSenha, confirmation);
            d.click(w.CmdCriar);
            // A refused entry leaves the window up, and Escape then closes it so that the start
            // can go on to its end. After a successful creation the window is gone, so loaded() is
            // asked before visible().
            if (w.loaded() && w.visible())
                d.press(ui::Key::Escape);
        });
    }
};

TEST_F(Start, AnEmptyFolderAsksForTheFirstUserThenShowsTheLogin)
{
    firstUser("maria da silva", "abc123", "abc123");
    startProgram();
    EXPECT_FALSE(d.ended());
    // The login window is missing from the modal log: it is shown as an ordinary window and is
    // still open when the start returns.
    EXPECT_EQ(d.modalLog(), std::vector<std::string>{"FrmPrimeiroAcesso"});
    EXPECT_EQ(d.openWindows(), std::vector<std::string>{"FrmSenha"});
    EXPECT_TRUE(d.messages().empty());
    ASSERT_TRUE(core::DatabaseExists(folder));
    db::Database database = db::Database::open(core::DatabasePath(folder).string());
    EXPECT_EQ(database.scalar("SELECT Count(*) FROM Usuario").toInt(), 1);
    // The name was typed in small letters and is stored with each word capitalised; the login
    // below uses the stored form.
    EXPECT_EQ(database.scalar("SELECT Nome FROM Usuario").toText(), "Maria Da Silva");
    EXPECT_EQ(database.scalar("SELECT Nivel FROM Usuario").toText(), "1");
    const std::string stored = database.scalar("SELECT Senha FROM Usuario").toText();
    // The password must not be readable inside the stored text, yet VerifyPassword must accept it
    // against that text.
    EXPECT_EQ(stored.find("abc123"), std::string::npos);
    EXPECT_TRUE(core::VerifyPassword("abc123", stored));

    // The new user logs in at once.
    d.advance(3000);
    d.type("Maria Da Silva\n");
    // Entering the name moves the focus on to the password box of the login window.
    EXPECT_EQ(d.focused(), &ui::form<core::FrmSenha>().txtSenha);
}

struct FirstUserCase {
    const char* name;
    const char* password;
    const char* confirmation;
    const char* message;
};

class FirstUserRefused : public Start, public testing::WithParamInterface<FirstUserCase> {};

TEST_P(FirstUserRefused, NothingIsCreated)
{
    const FirstUserCase& row = GetParam();
    firstUser(row.name, row.password, row.confirmation);
    startProgram();
    EXPECT_TRUE(d.ended());
    ASSERT_FALSE(d.messages().empty());
    // The first message is the one compared, as it answers the click on Criar; the handler's
    // Escape comes after it.
    EXPECT_EQ(d.messages().front().text, row.message);
    EXPECT_EQ(d.messages().front().style, 64);
    EXPECT_FALSE(core::DatabaseExists(folder));
}

// Each row breaks a single rule, so the message shows which check refused it. In the last row the
// two passwords differ in letter case alone, which is enough to refuse them.
INSTANTIATE_TEST_SUITE_P(
    Start, FirstUserRefused,
    testing::Values(FirstUserCase{"", "abc", "abc", "O campo referente ao nome do usuário não deve ser vazio."},
                    FirstUserCase{"Maria", "", "", "O campo referente a senha não deve ser vazio."},
                    FirstUserCase{"Maria", "abc", "abd", "A confirmação da senha não confere."},
                    FirstUserCase{"Maria", "abc", "ABC", "A confirmação da senha não confere."}));

TEST_F(Start, CancellingTheFirstStartEndsTheProgramWithoutADatabase)
{
    // The boxes are left empty, and still no message is awaited: cancelling just has to end the
    // program and leave no file behind.
    d.onModal<core::FrmPrimeiroAcesso>([&](core::FrmPrimeiroAcesso& w) { d.click(w.CmdCancelar); });
    startProgram();
    EXPECT_TRUE(d.ended());
    EXPECT_FALSE(core::DatabaseExists(folder));
}

TEST_F(Start, AFileThatIsNoDatabaseIsReportedAndTheProgramEnds)
{
    // The file has contents, so the start takes it for an existing database and tries to open it.
    // The empty modal log below shows that the first-user window was not offered, which could have
    // led to a new file over this one.
    std::ofstream(core::DatabasePath(folder)) << "isto não é um banco de dados, apenas texto qualquer\n";
    startProgram();
    EXPECT_TRUE(d.ended());
    EXPECT_TRUE(d.modalLog().empty());
    ASSERT_EQ(d.messages().size(), 1u);
    EXPECT_EQ(d.lastMessage().style, 16);
    // rfind with position 0 can match at the very start only, so this tests how the message
    // begins; the reason that follows the line break is left open.
    EXPECT_EQ(d.lastMessage().text.rfind("Atenção!!! Não foi possível abrir o banco de dados.\r", 0), 0u)
        << d.lastMessage().text;
    // Where the file lies on this computer is not the clerk's to read.
    EXPECT_EQ(d.lastMessage().text.find(folder.string()), std::string::npos) << d.lastMessage().text;
}

TEST_F(Start, AnEmptyFileIsNoDatabaseAndTheFirstStartAsksForTheFirstUser)
{
    // Opening and closing the stream leaves a file of zero bytes. Unlike the text file above it
    // holds nothing to lose, so the start treats the folder as if it had no database.
    std::ofstream(core::DatabasePath(folder)).close();
    firstUser("maria da silva", "abc123", "abc123");
    startProgram();
    EXPECT_FALSE(d.ended());
    EXPECT_EQ(d.modalLog(), std::vector<std::string>{"FrmPrimeiroAcesso"});
    db::Database database = db::Database::open(core::DatabasePath(folder).string());
    EXPECT_EQ(database.scalar("SELECT Nome FROM Usuario").toText(), "Maria Da Silva");
}

// The first start stopped half-way (the power went out while the shop's
// file was being made, at the first user's row): the next start finds no
// database, asks for the first user again and the file it makes logs in.
TEST_F(Start, ACreationStoppedHalfWayIsAskedForAgainAtTheNextStart)
{
    {
        // The creation runs in another process so that it can be cut off without ending the test.
        OtherProcess firstStart([&](const auto& ready, const auto& wait) {
            db::injectWriteFailures([&](const std::string& file, db::WriteStep step, bool) {
                const db::Database made = db::Database::open(file);
                // The hook is called at the steps of each write, and this condition picks the
                // moment wanted: the tables exist and Parametros already has its row, so the next
                // change is the user's. The table is looked for first because the count would fail
                // before the tables are made.
                if (step == db::WriteStep::Change && made.tableExists("Usuario")
                    && made.scalar("SELECT Count(*) FROM Parametros").toInt() > 0) {
                    ready();
                    wait();
                }
                // Returning 0 lets the write go ahead, so the steps before the chosen one run as
                // usual.
                return 0;
            });
            core::CreateDatabase(folder, "Maria Da Silva", "abc123");
        });
        ASSERT_TRUE(firstStart.waitReady());
        // SIGKILL cannot be caught, so the process gets no chance to roll back or tidy up, much as
        // in a power cut.
        firstStart.kill(SIGKILL);
    }
    firstUser("joana lima", "xyz789", "xyz789");
    startProgram();
    EXPECT_FALSE(d.ended());
    EXPECT_EQ(d.modalLog(), std::vector<std::string>{"FrmPrimeiroAcesso"});
    EXPECT_TRUE(d.messages().empty());
    db::Database database = db::Database::open(core::DatabasePath(folder).string());
    EXPECT_EQ(database.scalar("SELECT Count(*) FROM Parametros").toInt(), 1);
    // group_concat joins the names of all users, so a row left from the stopped creation would
    // show up beside Joana Lima. The count of Parametros checks the same for the settings row.
    EXPECT_EQ(database.scalar("SELECT group_concat(Nome) FROM Usuario").toText(), "Joana Lima");
    d.advance(3000);
    d.type("Joana Lima\n");
    EXPECT_EQ(d.focused(), &ui::form<core::FrmSenha>().txtSenha);
}

// Two workstations at the first start of one shared folder: the one whose
// creation must wait on the other's says so and leaves the other's file,
// which then stands with its own first user; asked again, it is refused.
TEST_F(Start, AnotherWorkstationsCreationUnderWayIsLeftWhole)
{
    OtherProcess other([&](const auto& ready, const auto& wait) {
        // Holds the creation once. After release() the same condition stays true for later
        // changes, and without the flag the process would stop again and join() would not return.
        bool paused = false;
        db::injectWriteFailures([&](const std::string& file, db::WriteStep step, bool) {
            const db::Database made = db::Database::open(file);
            if (!paused && step == db::WriteStep::Change && made.tableExists("Usuario")
                && made.scalar("SELECT Count(*) FROM Parametros").toInt() > 0) {
                paused = true;
                ready();
                wait();
            }
            return 0;
        });
        core::CreateDatabase(folder, "Maria Da Silva", "abc123");
    });
    ASSERT_TRUE(other.waitReady());
    d.onModal<core::FrmPrimeiroAcesso>([&](core::FrmPrimeiroAcesso& w) {
        d.type(w.txtNome, "joana lima\n");
        d.type(w.txtSenha, "xyz789\n");
        d.type(w.txtConfSenha, "xyz789");
        // The first click comes while the other process is held in the middle of its creation, and
        // gives the first message. Once that process has been released and has finished, the
        // second click meets a complete database and gives the second message. Escape then leaves
        // the window, which ends the program.
        d.click(w.CmdCriar);
        other.release();
        other.join();
        d.click(w.CmdCriar);
        d.press(ui::Key::Escape);
    });
    startProgram();
    EXPECT_TRUE(d.ended());
    ASSERT_EQ(d.messages().size(), 2u);
    EXPECT_EQ(d.messages()[0].text.rfind("Atenção!!! Não foi possível criar o banco de dados.\r", 0), 0u)
        << d.messages()[0].text;
    EXPECT_NE(d.messages()[1].text.find("Já existe um banco de dados"), std::string::npos) << d.messages()[1].text;
    db::Database database = db::Database::open(core::DatabasePath(folder).string());
    // Just the other workstation's user is stored: neither of the two clicks here added a row or
    // replaced the file.
    EXPECT_EQ(database.scalar("SELECT group_concat(Nome) FROM Usuario").toText(), "Maria Da Silva");
}

TEST_F(Start, AReadOnlyDatabaseOrFolderIsSaidAtTheStart)
{
    namespace fs = std::filesystem;
    core::CreateDatabase(folder, "Maria", "abc123");
    db::Database::closeAll();
    // Two rounds, first the file and then its folder. Both must give the same warning, since
    // SQLite also needs to create its journal beside the database in order to write.
    for (const fs::path& target : {core::DatabasePath(folder), folder}) {
        SCOPED_TRACE(target.string());
        const fs::perms before = fs::status(target).permissions();
        fs::permissions(target, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                        fs::perm_options::remove);
        d.clearMessages();
        startProgram();
        // The permissions are put back before the first ASSERT. A failed ASSERT leaves the test at
        // once, and a folder still without write permission could not be emptied by TearDown.
        fs::permissions(target, before);
        ASSERT_EQ(d.messages().size(), 1u);
        EXPECT_EQ(d.lastMessage().style, 48);
        EXPECT_EQ(d.lastMessage().text.rfind("Atenção!!! O banco de dados " + core::DatabasePath(folder).string() +
                                                 " ou a sua pasta está somente para leitura.",
                                             0),
                  0u)
            << d.lastMessage().text;
        // This is a warning and not a refusal: the program goes on to the login window. The
        // message also names the file's full path, which the failure to open does not.
        EXPECT_FALSE(d.ended());
        EXPECT_EQ(d.openWindows(), std::vector<std::string>{"FrmSenha"});
        // Closes the connection made under this round's permissions, so that the next round opens
        // the file under its own.
        db::Database::closeAll();
    }
}

// Lists the names of the .rpt files directly in a folder. They are sorted because a directory is
// read in no fixed order, and two folders can then be compared as lists. The extension is matched
// in small letters only.
std::vector<std::string> RptFiles(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == ".rpt")
            names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A fresh install previews the sale's documents with nothing copied by hand:
// the start itself puts the shipped report files beside the database.
TEST_F(Start, TheFirstStartPlacesTheReportFilesAndTheSaleDocumentsPreview)
{
    firstUser("maria da silva", "abc123", "abc123");
    startProgram();
    ASSERT_FALSE(d.ended());
    // Compared with the folder of shipped files, so a report added there is covered without a
    // change here.
    EXPECT_EQ(RptFiles(folder), RptFiles(DOLVEX_SOURCE_DIR "/reportfiles"));
    EXPECT_EQ(db::errorLog(), (folder / core::ErrorLogName).string());

    {
        db::Database shop = db::Database::open(core::DatabasePath(folder).string());
        // The sale and its single Nota are tied by the code 000007, and both stand at 220, so that
        // the documents have something to print. The block ends before the preview, which lets
        // this handle go first.
        shop.execute("INSERT INTO Venda (Codigo, Data, Cliente, Vendedor, Total, Dinheiro1, Nota1) "
                     "VALUES ('000007', '2026-03-02', '000001', '001', 220, 0, 1)");
        shop.execute("INSERT INTO Nota (Codigo, Cliente, Valor, Vencimento, CodigoVenda, NParcela, QParcela, Baixado) "
                     "VALUES ('000001', '000001', 220, '2026-04-01', '000007', 1, 1, 'N')");
    }
    std::vector<std::string> titles;
    d.onModal<core::VisRelatorio>([&](core::VisRelatorio& vis) {
        // The window may have closed itself while the clock moved on, so it is looked at only if
        // still loaded. Escape ends each preview; without it the click on CmdVideo would not
        // return.
        d.advance(1);
        if (vis.loaded()) {
            titles.push_back(vis.Title);
            EXPECT_FALSE(vis.CR.pageText().empty()) << vis.Title;
            d.press(ui::Key::Escape);
        }
    });
    // The documents window takes the sale from this global and not from a parameter, so it is set
    // before the window starts.
    core::SaleCodeToPrint = "000007";
    auto& documents = d.start<sales::FrmImpressos>();
    documents.ChkComp.setValue(1);
    documents.ChkCarne.setValue(1);
    documents.ChkDupl.setValue(1);
    d.click(documents.CmdVideo);
    EXPECT_TRUE(d.messages().empty()) << d.lastMessage().text;
    // One preview for each of the three boxes ticked.
    EXPECT_EQ(titles.size(), 3u);
}

// A later start on an older install adds what this build ships, puts this
// build's version over a file an earlier build shipped and the shop never
// edited, and leaves the shop's own edits, whatever their letter case.
TEST_F(Start, LaterStartsAddMissingReportFilesReplaceUneditedOnesAndKeepEditedOnes)
{
    core::CreateDatabase(folder, "Maria", "abc123");
    db::Database::closeAll();
    // Read as binary so that the comparison is byte for byte, line ends included.
    auto slurp = [](const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    const std::string edited = "{\"editado\": true}";
    // The shop's copy is named in small letters, while the shipped file is Relvenda.rpt. The start
    // must see them as the same report: the checks below want the edited text kept and no second
    // file under the shipped spelling.
    std::ofstream(folder / "relvenda.rpt") << edited;
    std::filesystem::copy_file(DOLVEX_SOURCE_DIR "/tests/reports/earlier/RNotaA.rpt", folder / "RNotaA.rpt");
    // Makes sure the earlier file really differs from the shipped one; if they were equal, the
    // last check would hold even if nothing had been replaced.
    ASSERT_NE(slurp(folder / "RNotaA.rpt"), slurp(DOLVEX_SOURCE_DIR "/reportfiles/RNotaA.rpt"));
    startProgram();
    ASSERT_FALSE(d.ended());
    EXPECT_TRUE(std::filesystem::exists(folder / "Carne.rpt"));
    EXPECT_FALSE(std::filesystem::exists(folder / "Relvenda.rpt"));
    EXPECT_EQ(slurp(folder / "relvenda.rpt"), edited);
    EXPECT_EQ(slurp(folder / "RNotaA.rpt"), slurp(DOLVEX_SOURCE_DIR "/reportfiles/RNotaA.rpt"));
}

} // namespace

namespace {

// A file of an earlier build (an older version, a table and a column this
// build adds missing) or one missing an index, opened at dates from a month
// to more after the shop's last working day or two days behind it: the
// start brings the file up to this build whatever the date (that stores no
// day and no money), the login window then asks the date question as any
// opening does, and the date typed (with a manager's yes where one is
// needed) opens the shop on that date.
TEST_F(Start, AFileUpgradedAtAnyDateReachesTheDateQuestionAndAManagersYesOpensTheShop)
{
    // Offsets count from this day: 31 gives 02/04/2026, 32 gives 03/04/2026, 40 gives 11/04/2026
    // and -2 gives 28/02/2026.
    const rt::Date last{2026, 3, 2};
    for (const bool earlierBuild : {true, false}) {
        for (const int days : {31, 32, 40, -2}) {
            SCOPED_TRACE(std::string(earlierBuild ? "earlier build, " : "missing index, ") + std::to_string(days));
            // SetUp runs once for the test, not once for each of the eight rounds, so its work is
            // repeated here, together with a reset of the application that drops the windows of
            // the round before.
            std::filesystem::remove_all(folder);
            std::filesystem::create_directories(folder);
            core::ResetGlobals();
            ui::Application::instance().reset();
            // The database is created with the clock on the last working day, which is how that
            // day comes to be the one named in the question later.
            d.clock().set(rt::DateTime(last, 9));
            core::CreateDatabase(folder, "Maria", "abc123");
            {
                const db::Database file = db::Database::open(core::DatabasePath(folder).string());
                if (earlierBuild) {
                    // Takes away what this build adds and lowers the version number, so that the
                    // start finds a file in need of upgrading. The other branch leaves the version
                    // alone and removes just an index.
                    file.execute("DROP TABLE EstacaoCorrigida");
                    file.execute("ALTER TABLE Parametros DROP COLUMN EstacaoAtualizacao");
                    file.execute("PRAGMA user_version = 1");
                } else {
                    file.execute("DROP INDEX Usuario2");
                }
            }
            db::Database::closeAll();
            const rt::Date today = last.addDays(days);
            d.clock().set(rt::DateTime(today, 9));
            d.clearMessages();
            // Answers the manager's login with the user created above, who is the only one in this
            // database.
            d.onModal("FrmSenhaGeral", [this](ui::Form&) {
                d.type("Maria\n");
                d.type("abc123\n");
            });
            d.onModal("FrmProgresso", [this](ui::Form&) { d.advance(1); });
            // Within a month the clerk's typed date opens the shop; beyond
            // it, or behind, a manager confirms it.
            const bool manager = days != core::DateLeadDays;
            // The record of inputs is not cleared with the messages, so the count before the start
            // is kept and exactly one more is expected.
            const std::size_t questions = d.inputs().size();
            d.answerInput(today.toBr());
            if (manager)
                d.answer(ui::mb::Yes);
            startProgram();
            d.advance(core::FrmSenha::UpkeepDelay);
            EXPECT_EQ(d.inputs().size(), questions + 1);
            // No answer may be left waiting, which shows that the manager's Yes was really asked
            // for and used.
            EXPECT_EQ(d.pendingAnswers(), 0);
            if (manager) {
                ASSERT_FALSE(d.messages().empty());
                const std::string& question = d.messages()[0].text;
                // The sentence is built from the offset: 32 reads as 32 days ahead, and -2 loses
                // its sign and reads as 2 days before.
                EXPECT_TRUE(question.starts_with("Atenção!!! A data deste computador (" + today.toBr() + ") está " +
                                                 std::to_string(days > 0 ? days : -days) +
                                                 (days > 0 ? " dias à frente do" : " dias antes do") +
                                                 " último dia de trabalho da loja (02/03/2026)."))
                    << question;
                EXPECT_TRUE(question.ends_with("\rUm gerente confirma que hoje é " + today.toBr() + "?")) << question;
            }
            for (const auto& m : d.messages())
                EXPECT_EQ(m.text.find("Não foi possível abrir"), std::string::npos) << m.text;
            EXPECT_FALSE(d.ended());
            EXPECT_EQ(d.openWindows(), std::vector<std::string>{"FrmSenha"});
            const db::Database file = db::Database::open(core::DatabasePath(folder).string());
            // The date typed has become the stored day, so the shop is open on it and no longer on
            // the day of creation.
            EXPECT_EQ(core::StoredDay(file.scalar("SELECT DataAtualizacao FROM Parametros")), today);
            db::Database::closeAll();
        }
    }
}

} // namespace

namespace {

// A disk that fails the file's reads or writes at the start is said as the
// disk's failure, in the system's words, never as a file of another kind.
struct DiskFailureCase {
    const char* name;
    bool existing;   // a database made before the start
    testsupport::FileFault fault;
    const char* said;   // the failure's sentence
};

class DiskFailureAtTheStart : public Start, public testing::WithParamInterface<DiskFailureCase> {};

TEST_P(DiskFailureAtTheStart, IsSaidAsOne)
{
    const DiskFailureCase& c = GetParam();
    // The database is made before the fault is set, so that the failure strikes the start and not
    // this preparation.
    if (c.existing)
        core::CreateDatabase(folder, "Maria", "abc");
    // With a cached connection the start might not read the file again, and the fault would have
    // nothing to strike.
    db::Database::closeAll();
    {
        testsupport::FailingFile failing(core::DatabasePath(folder).string(), c.fault, 0, true);
        if (!c.existing)
            firstUser("maria", "abc", "abc");
        startProgram();
        // Shows that at least one read or write did fail, so the message checked below has its
        // cause in the fault.
        EXPECT_GT(failing.failed(), 0);
    }
    db::Database::closeAll();
    EXPECT_TRUE(d.ended());
    ASSERT_FALSE(d.messages().empty());
    const std::string text = d.messages().front().text;
    // An existing file is reported as impossible to open, with an error number and the advice to
    // check it. A new one is reported as impossible to create, followed by the bare sentence.
    if (c.existing)
        EXPECT_EQ(text, "Atenção!!! Não foi possível abrir o banco de dados.\rErro 3044: " + std::string(c.said)
                            + ".\rVerifique o arquivo e entre novamente. O programa será encerrado.");
    else
        EXPECT_EQ(text, std::string("Atenção!!! Não foi possível criar o banco de dados.\r") + c.said);
}

// One sentence serves all three disk cases: a failed read, a short read and a failed write are
// told to the clerk in the same words.
constexpr const char* ReadOrWriteFailed = "Erro de leitura ou gravação no arquivo do banco de dados";

// Whichever read or write of the file fails at the start, of a file made
// before or of the first start's new one: what the clerk is told names no
// earlier version of the program (the file may well be of this one) and no
// place on this computer.
struct FailedStep {
    testsupport::FileFault fault;
    bool existing;
    int step;   // the read or write that fails, from the start on
};

class EachFailedStepAtTheStart : public Start, public testing::WithParamInterface<FailedStep> {};

// Where the failure falls decides whether the start ends, warns or carries on, so no outcome is
// fixed here. Just the wording of whatever was said is checked, and a start that says nothing
// passes.
TEST_P(EachFailedStepAtTheStart, IsNeverSaidAsAnEarlierVersionNorWithTheFilesPlace)
{
    const FailedStep& c = GetParam();
    if (c.existing)
        core::CreateDatabase(folder, "Maria", "abc");
    db::Database::closeAll();
    // Whether the date question comes at all depends on the step that fails, so a standing answer
    // is given in place of a single queued one, and it works out the date when asked.
    d.answerInputsAlways("Digite a data de hoje", [] { return rt::today().toBr(); });
    d.onModal("FrmProgresso", [this](ui::Form&) { d.advance(1); });
    {
        testsupport::FailingFile failing(core::DatabasePath(folder).string(), c.fault, c.step, true);
        if (!c.existing)
            firstUser("maria", "abc", "abc");
        startProgram();
        // Goes just past the login window's upkeep delay while the fault is still in place, so
        // that reads and writes made by then are covered too.
        d.advance(core::FrmSenha::UpkeepDelay + 1);
    }
    db::Database::closeAll();
    for (const auto& said : d.messages()) {
        EXPECT_EQ(said.text.find("versão anterior"), std::string::npos) << said.text;
        EXPECT_EQ(said.text.find(folder.string()), std::string::npos) << said.text;
    }
}

// Builds 3 faults x 2 kinds of file x 12 steps = 72 cases. Steps count from 1, so the first read
// or write is covered as well.
std::vector<FailedStep> FailedSteps()
{
    std::vector<FailedStep> steps;
    for (const auto fault : {testsupport::FileFault::ReadError, testsupport::FileFault::ShortRead,
                             testsupport::FileFault::WriteError})
        for (const bool existing : {true, false})
            for (int step = 1; step <= 12; ++step)
                steps.push_back({fault, existing, step});
    return steps;
}

// GoogleTest needs a unique name of letters, digits or underscores for each case. This one is put
// together from all three fields, as in ReadOfAFile1 or ShortReadOfTheFirstStart12, so a failure
// names its step.
INSTANTIATE_TEST_SUITE_P(Start, EachFailedStepAtTheStart, testing::ValuesIn(FailedSteps()),
                         [](const testing::TestParamInfo<FailedStep>& info) {
                             const char* fault = info.param.fault == testsupport::FileFault::ReadError   ? "Read"
                                                 : info.param.fault == testsupport::FileFault::ShortRead ? "ShortRead"
                                                                                                          : "Write";
                             return std::string(fault) + (info.param.existing ? "OfAFile" : "OfTheFirstStart") +
                                    std::to_string(info.param.step);
                         });

// Reads are made to fail on a file that already exists, and writes on the one the first start is
// creating. The case's own name becomes the test's name, so it must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Start, DiskFailureAtTheStart,
    testing::Values(DiskFailureCase{"TheReadsOfAnExistingFile", true, testsupport::FileFault::ReadError,
                                    ReadOrWriteFailed},
                    DiskFailureCase{"AShortReadOfAnExistingFile", true, testsupport::FileFault::ShortRead,
                                    ReadOrWriteFailed},
                    DiskFailureCase{"TheWritesOfTheFirstStartsNewFile", false, testsupport::FileFault::WriteError,
                                    ReadOrWriteFailed}),
    [](const testing::TestParamInfo<DiskFailureCase>& info) { return std::string(info.param.name); });

} // namespace
