// Backup and restore of the database file through the real zip and unzip,
// in a scratch database folder.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <thread>
#include <functional>
#include <iterator>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/FirstStart.h"
#include "core/Globals.h"
#include "core/ScratchFolder.h"
#include "support/EarlierBuildFile.h"
#include "support/SqliteShell.h"
#include "support/FailingFile.h"
#include "support/OtherProcess.h"
#include "core/SystemDatabase.h"
#include "platform/db/Database.h"
#include "platform/db/Schema.h"
#include "platform/system/Process.h"
#include "platform/ui/Driver.h"
#include "platform/ui/MessageBox.h"
#include "tools/Archiver.h"
#include "tools/BackupFiles.h"
#include "tools/FrmBackUp.h"
#include "tools/FrmBackUp2.h"

namespace fs = std::filesystem;

namespace {

using tools::FrmBackUp;
using tools::FrmBackUp2;

// The menu under the backup windows.
class FrmMenuTeste : public ui::Form {
public:
    FrmMenuTeste() : ui::Form("FrmMenuTeste") {}
};

// PATH pointed at an empty folder for as long as it lives.
class NoArchiver {
public:
    explicit NoArchiver(const fs::path& emptyFolder)
    {
        if (const char* path = std::getenv("PATH"))
            saved_ = path;
        fs::create_directories(emptyFolder);
        ::setenv("PATH", emptyFolder.c_str(), 1);
    }
    ~NoArchiver()
    {
        if (saved_)
            ::setenv("PATH", saved_->c_str(), 1);
        else
            ::unsetenv("PATH");
    }

private:
    std::optional<std::string> saved_;
};

struct Backup : testing::Test {
    static constexpr std::uintmax_t Roomy = std::uintmax_t{1} << 40;
    ScratchFolder scratch;
    fs::path folder;
    fs::path database;
    ui::Driver d{rt::DateTime(rt::Date(2024, 3, 5), 10)};

    void SetUp() override
    {
        core::ResetGlobals();
        folder = scratch.path() / "Loja Modelo";   // a blank in the path
        fs::create_directories(folder);
        database = folder / "ArqTS.Mdb";
        {
            db::Database file = db::Database::open(database.string(), true);
            db::ensureSchema(file, db::programSchema());
            file.execute("CREATE TABLE Marcador (Texto TEXT)");
            file.execute("INSERT INTO Marcador VALUES ('copiado')");
        }
        core::DatabaseDirectory = folder.string();
        core::OpenSystemDatabase();
        tools::SetDisketteFolder((scratch.path() / "sem disquete").string());
        // The restore's room check judged on a roomy disk, whatever this
        // machine has free while other tests write beside it; the test of
        // the check sets its own.
        tools::SetFreeSpaceHook([](const fs::path&) { return Roomy; });
        d.start<FrmMenuTeste>();
    }
    void TearDown() override
    {
        tools::SetFreeSpaceHook(nullptr);
        tools::SetDisketteFolder("/media/floppy/");
        core::ResetGlobals();
    }

    fs::path backupFolder() const { return folder / "BackUp"; }

    // The marker row of the database file as it is on disk now.
    std::string marker() const
    {
        db::Database::closeAll();
        db::Database file = db::Database::open(database.string());
        std::string text = file.scalar("SELECT Texto FROM Marcador").toText();
        db::Database::closeAll();
        return text;
    }
    void changeMarker(const std::string& text)
    {
        core::AppDatabase.execute("UPDATE Marcador SET Texto = ?", {rt::Value(text)});
    }
    static void touch(const fs::path& file, const std::string& content = "x")
    {
        std::ofstream(file) << content;
    }
    bool leftoverExtraction() const
    {
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.path().filename().string().rfind(".restauracao-", 0) == 0)
                return true;
        return false;
    }
};

TEST_F(Backup, ArchivesTheDatabaseUnderTheDaysNameAndEndsTheProgram)
{
    auto& f = d.start<FrmBackUp>();
    EXPECT_TRUE(d.messages().empty());
    EXPECT_EQ(f.TxtNome.text(), "ArqTS.Mdb");
    EXPECT_EQ(f.TxtOrigem.text(), folder.string() + "/");
    EXPECT_EQ(f.TxtDestino.text(), backupFolder().string() + "/");
    EXPECT_FALSE(fs::exists(backupFolder()));

    d.click(f.TxtNomeBck);
    d.press(ui::Key::Enter);
    EXPECT_EQ(f.TxtNomeBck.text(), "05-03-2024");
    EXPECT_EQ(d.focused(), &f.CmdIniciar);

    d.answer(ui::mb::Yes);
    d.press(ui::Key::Enter);
    EXPECT_EQ(d.lastMessage().text, tools::TerminalsQuestion);
    EXPECT_EQ(d.lastMessage().style, 52);
    EXPECT_TRUE(d.ended());

    const fs::path archive = backupFolder() / "05-03-2024.zip";
    ASSERT_TRUE(fs::exists(archive));
    const fs::path out = scratch.path() / "conferencia";
    tools::Archiver::Extract(archive.string(), out.string());
    EXPECT_TRUE(fs::exists(out / "ArqTS.Mdb"));
}

TEST_F(Backup, ProposesTheFirstFreeNameOfTheDay)
{
    fs::create_directories(backupFolder());
    touch(backupFolder() / "05-03-2024.zip");
    touch(backupFolder() / "05-03-2024-2.zip");
    auto& f = d.start<FrmBackUp>();
    d.click(f.TxtNomeBck);
    d.press(ui::Key::Enter);
    EXPECT_EQ(f.TxtNomeBck.text(), "05-03-2024-3");

    // A box that already holds text (even blanks) proposes nothing.
    f.TxtNomeBck.setText("  ");
    d.click(f.TxtNomeBck);
    d.press(ui::Key::Enter);
    EXPECT_EQ(f.TxtNomeBck.text(), "  ");
}

TEST_F(Backup, WithEveryNameTakenProposesTheLastAndAsksBeforeUpdatingIt)
{
    fs::create_directories(backupFolder());
    touch(backupFolder() / "05-03-2024.zip");
    for (int i = 2; i <= 100; ++i)
        touch(backupFolder() / ("05-03-2024-" + std::to_string(i) + ".zip"));
    auto& f = d.start<FrmBackUp>();
    d.click(f.TxtNomeBck);
    d.press(ui::Key::Enter);
    EXPECT_EQ(f.TxtNomeBck.text(), "05-03-2024-100");

    d.answer(ui::mb::No);
    d.click(f.CmdIniciar);
    EXPECT_EQ(d.lastMessage().text,
              "Já existe um BackUp com mesmo nome e local. Deseja atualizar o BackUp existente?\n"
              "( Recomendável <<Não>> atualizar )");
    EXPECT_EQ(d.lastMessage().style, 308);
    EXPECT_EQ(f.MessageAnswer, ui::mb::No);
    EXPECT_EQ(d.focused(), &f.TxtNomeBck);
    EXPECT_FALSE(d.ended());
}

TEST_F(Backup, RefusesEmptyNamesAndSeparators)
{
    struct NameCase {
        const char* name;
        const char* message;   // "" when the name passes to the last question
    };
    const NameCase cases[] = {
        {"", "Você deve digitar o nome do BackUp."},
        {"   ", "Você deve digitar o nome do BackUp."},
        {"ab/c", "Você digitou alguns caracteres inválidos."},
        {"a\\b", "Você digitou alguns caracteres inválidos."},
        {"x|y", "Você digitou alguns caracteres inválidos."},
        {"a:b", ""},
    };
    for (const NameCase& c : cases) {
        auto& f = d.start<FrmBackUp>();
        f.TxtNomeBck.setText(c.name);
        d.clearMessages();
        if (*c.message == 0)
            d.answer(ui::mb::No);
        d.click(f.CmdIniciar);
        if (*c.message) {
            EXPECT_EQ(d.lastMessage().text, c.message) << c.name;
            EXPECT_EQ(d.lastMessage().style, 16);
            EXPECT_EQ(d.lastMessage().title, "Atenção!!!");
            EXPECT_EQ(d.focused(), &f.TxtNomeBck);
            d.press(ui::Key::Escape);
        } else {
            // No at the last question closes the window; the backup folder,
            // made before the question, stays.
            EXPECT_EQ(d.lastMessage().text, tools::TerminalsQuestion);
            EXPECT_FALSE(d.isOpen("FrmBackUp"));
            EXPECT_TRUE(fs::is_directory(backupFolder()));
            EXPECT_FALSE(fs::exists(backupFolder() / "a:b.zip"));
        }
        EXPECT_FALSE(d.ended());
    }
}

TEST_F(Backup, MissingDisketteAsksToRetryOrGoesBackToTheSystemFolder)
{
    auto& f = d.start<FrmBackUp>();
    d.click(f.OptA);
    EXPECT_EQ(f.TxtDestino.text(), tools::DisketteFolder());
    f.TxtNomeBck.setText("copia");
    d.answer(ui::mb::Cancel);
    d.click(f.CmdIniciar);
    EXPECT_EQ(d.lastMessage().text, "O disco '" + tools::DisketteFolder() + "' não pode ser lido.");
    EXPECT_EQ(d.lastMessage().style, 21);
    EXPECT_EQ(d.focused(), &f.OptSis);
    EXPECT_TRUE(f.OptSis.value());
    EXPECT_EQ(f.TxtDestino.text(), backupFolder().string() + "/");

    // With the medium in place the backup goes on to the last question.
    fs::create_directories(tools::DisketteFolder());
    d.click(f.OptA);
    d.answer(ui::mb::No);
    d.clearMessages();
    d.click(f.CmdIniciar);
    ASSERT_EQ(d.messages().size(), 1u);
    EXPECT_EQ(d.lastMessage().text, tools::TerminalsQuestion);
    EXPECT_FALSE(d.isOpen("FrmBackUp"));
}

TEST_F(Backup, WithoutArchiverOrDatabaseTheStartButtonStaysOff)
{
    {
        NoArchiver none(scratch.path() / "vazio");
        auto& f = d.start<FrmBackUp>();
        EXPECT_EQ(d.lastMessage().text, "O executável 'zip' não foi encontrado.");
        EXPECT_EQ(d.lastMessage().title, "Kesmor Softwares");
        EXPECT_FALSE(f.CmdIniciar.enabled());
        d.press(ui::Key::Escape);
    }
    core::AppDatabase = db::Database();
    core::DatabaseDirectory = (scratch.path() / "vazio").string();
    d.clearMessages();
    auto& f = d.start<FrmBackUp>();
    ASSERT_EQ(d.messages().size(), 1u);
    EXPECT_EQ(d.lastMessage().text, "Não foi encontrado nenhum banco de dados no diretório do sistema.");
    EXPECT_EQ(d.lastMessage().style, 48);
    EXPECT_FALSE(f.CmdIniciar.enabled());
    EXPECT_EQ(f.TxtNome.text(), "");
    EXPECT_EQ(f.TxtDestino.text(), "/");
}

struct Restore : Backup {
    // An archive of the database as it is now, then a change to it.
    void backUpThenChange()
    {
        fs::create_directories(backupFolder());
        tools::Archiver::Add((backupFolder() / "05-03-2024.zip").string(), database.string());
        changeMarker("alterado");
    }
    void restoreFirstArchive(FrmBackUp2& f)
    {
        ASSERT_FALSE(f.LstBackUp.files().empty());
        d.chooseItem(f.LstBackUp, 0);
        d.answer({ui::mb::Yes, ui::mb::Yes});
        d.click(f.CmdIniciar);
    }
};

TEST_F(Restore, BringsBackTheArchivedDatabaseAndEndsTheProgram)
{
    backUpThenChange();
    touch(backupFolder() / "leiame.txt");
    auto& f = d.start<FrmBackUp2>();
    EXPECT_EQ(f.TxtNome.text(), "ArqTS.Mdb");
    EXPECT_EQ(f.TxtOrigem.text(), backupFolder().string() + "/");
    EXPECT_EQ(f.TxtDestino.text(), folder.string() + "/");
    EXPECT_EQ(f.LstBackUp.files(), std::vector<std::string>{"05-03-2024.zip"});
    restoreFirstArchive(f);
    EXPECT_TRUE(d.ended());
    EXPECT_EQ(marker(), "copiado");
    EXPECT_FALSE(leftoverExtraction());
}

TEST_F(Restore, AFailedRestoreLeavesTheDatabaseAsItWas)
{
    struct BadArchive {
        const char* what;
        std::function<void(const fs::path& archive, const fs::path& work)> make;
        const char* reason;
    };
    const std::vector<BadArchive> cases = {
        {"not a zip", [](const fs::path& archive, const fs::path&) { touch(archive, "PK? nada disso"); },
         "O BackUp selecionado não é um arquivo compactado válido."},
        {"no database in it",
         [](const fs::path& archive, const fs::path& work) {
             touch(work / "leiame.txt");
             tools::Archiver::Add(archive.string(), (work / "leiame.txt").string());
         },
         "O BackUp selecionado não contém o banco de dados do sistema."},
        {"a text file under the database's name",
         [](const fs::path& archive, const fs::path& work) {
             touch(work / "ArqTS.Mdb", "não sou um banco de dados");
             tools::Archiver::Add(archive.string(), (work / "ArqTS.Mdb").string());
         },
         "O BackUp selecionado não contém um banco de dados válido."},
    };
    int n = 0;
    for (const BadArchive& c : cases) {
        const fs::path work = scratch.path() / ("caso" + std::to_string(++n));
        fs::create_directories(work);
        fs::create_directories(backupFolder());
        for (const auto& entry : fs::directory_iterator(backupFolder()))
            fs::remove(entry.path());
        c.make(backupFolder() / "05-03-2024.zip", work);
        changeMarker(c.what);

        auto& f = d.start<FrmBackUp2>();
        d.clearMessages();
        restoreFirstArchive(f);
        EXPECT_FALSE(d.ended()) << c.what;
        ASSERT_EQ(d.messages().size(), 3u) << c.what;
        EXPECT_EQ(d.lastMessage().style, 48);
        EXPECT_EQ(d.lastMessage().text.rfind(std::string(tools::UnexpectedFailureText) + "\n" + c.reason, 0), 0u)
            << d.lastMessage().text;
        EXPECT_TRUE(d.isOpen("FrmBackUp2"));
        EXPECT_TRUE(core::AppDatabase.isOpen()) << c.what;
        EXPECT_FALSE(leftoverExtraction());
        EXPECT_EQ(marker(), c.what);
        core::OpenSystemDatabase();
        d.press(ui::Key::Escape);
    }
}

TEST_F(Restore, MakesTheBackupFolderAndAsksForAChoice)
{
    auto& f = d.start<FrmBackUp2>();
    EXPECT_TRUE(fs::is_directory(backupFolder()));
    EXPECT_TRUE(f.LstBackUp.files().empty());
    d.click(f.CmdIniciar);
    EXPECT_EQ(d.lastMessage().text, "Você deve selecionar algum BackUp na lista ao lado.");
    EXPECT_EQ(d.lastMessage().style, 16);
    EXPECT_EQ(d.focused(), &f.LstBackUp);
}

TEST_F(Restore, NoToTheFirstQuestionKeepsTheWindowNoToTheSecondClosesIt)
{
    backUpThenChange();
    auto& f = d.start<FrmBackUp2>();
    d.chooseItem(f.LstBackUp, 0);
    d.answer(ui::mb::No);
    d.click(f.CmdIniciar);
    EXPECT_EQ(d.lastMessage().text, "Você tem certeza que deseja fazer a RESTAURAÇÃO DO BACKUP?");
    EXPECT_TRUE(d.isOpen("FrmBackUp2"));
    EXPECT_EQ(f.LstBackUp.listIndex(), 0);

    d.answer({ui::mb::Yes, ui::mb::No});
    d.click(f.CmdIniciar);
    EXPECT_EQ(d.lastMessage().text, tools::TerminalsQuestion);
    EXPECT_FALSE(d.isOpen("FrmBackUp2"));
    EXPECT_FALSE(d.ended());
    EXPECT_EQ(marker(), "alterado");
}

TEST_F(Restore, ListsOnlyZipArchivesOfThePickedSource)
{
    backUpThenChange();
    auto& f = d.start<FrmBackUp2>();
    // No medium: the disk message; Cancel goes back to the system folder.
    d.answer(ui::mb::Cancel);
    d.click(f.OptA);
    EXPECT_EQ(d.lastMessage().text, "O disco '" + tools::DisketteFolder() + "' não pode ser lido.");
    EXPECT_EQ(d.focused(), &f.OptSis);
    EXPECT_EQ(f.LstBackUp.files(), std::vector<std::string>{"05-03-2024.zip"});

    // With the medium in place its archives are listed.
    fs::create_directories(tools::DisketteFolder());
    touch(fs::path(tools::DisketteFolder()) / "Antigo.ZIP");
    touch(fs::path(tools::DisketteFolder()) / "notas.txt");
    d.click(f.OptA);
    EXPECT_EQ(f.TxtOrigem.text(), tools::DisketteFolder());
    EXPECT_EQ(f.LstBackUp.files(), std::vector<std::string>{"Antigo.ZIP"});
    EXPECT_FALSE(f.Drive.visible());
    d.click(f.OptE);
    EXPECT_TRUE(f.Drive.visible());
    EXPECT_TRUE(f.DirList.visible());
}

TEST_F(Restore, WithoutUnzipTheStartButtonStaysOff)
{
    NoArchiver none(scratch.path() / "vazio");
    auto& f = d.start<FrmBackUp2>();
    EXPECT_EQ(d.lastMessage().text, "O executável 'unzip' não foi encontrado.");
    EXPECT_FALSE(f.CmdIniciar.enabled());
}

// The program's connections let go, so that a forked process can take the
// file for itself.
void closeProgramDatabase()
{
    core::ParametersTable = db::Recordset();
    core::AppDatabase = db::Database();
    db::Database::closeAll();
}

// The bytes of a file, to tell that a refused restore left it untouched.
std::string bytesOf(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The marker of a database file, read without the program's connections.
std::string markerIn(const fs::path& file)
{
    sqlite3* h = nullptr;
    std::string text;
    if (sqlite3_open_v2(file.c_str(), &h, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(h, "SELECT Texto FROM Marcador", -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            text = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        sqlite3_finalize(st);
    }
    sqlite3_close_v2(h);
    return text;
}

// The archive's entries extracted into a fresh folder.
std::vector<fs::path> extracted(const fs::path& archive, const fs::path& into)
{
    tools::Archiver::Extract(archive.string(), into.string());
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(into))
        files.push_back(e.path().filename());
    return files;
}

TEST_F(Backup, ArchivesTheOpenDatabaseNotAnOlderCopyBesideIt)
{
    fs::copy_file(database, folder / "ArqTS-antigo.mdb");
    changeMarker("atual");
    auto& f = d.start<FrmBackUp>();
    EXPECT_EQ(f.TxtNome.text(), "ArqTS.Mdb");
    f.TxtNomeBck.setText("copia");
    d.answer(ui::mb::Yes);
    d.click(f.CmdIniciar);
    ASSERT_TRUE(d.ended());
    const fs::path out = scratch.path() / "conferencia";
    EXPECT_EQ(extracted(backupFolder() / "copia.zip", out), std::vector<fs::path>{"ArqTS.Mdb"});
    EXPECT_EQ(markerIn(out / "ArqTS.Mdb"), "atual");
    EXPECT_TRUE(db::checkFile((out / "ArqTS.Mdb").string()).whole);
}

TEST_F(Backup, AWriteUnderWayElsewhereIsNeverArchived)
{
    // Another workstation holds a large uncommitted write, spilled into the
    // file itself: the backup waits for it, then says so and leaves no
    // archive; once the write is gone the archive holds the committed state.
    const std::string path = database.string();
    OtherProcess other([&](auto ready, auto wait) {
        sqlite3* h = nullptr;
        sqlite3_open_v2(path.c_str(), &h, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_exec(h, "PRAGMA cache_size = 10; BEGIN; CREATE TABLE Carga (Texto TEXT);", nullptr, nullptr, nullptr);
        for (int i = 0; i < 2507; ++i)
            sqlite3_exec(h, "INSERT INTO Carga VALUES (hex(randomblob(200)))", nullptr, nullptr, nullptr);
        sqlite3_exec(h, "UPDATE Marcador SET Texto = 'por gravar'", nullptr, nullptr, nullptr);
        ready();
        wait();
        sqlite3_exec(h, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close_v2(h);
    });
    ASSERT_TRUE(other.waitReady());
    core::AppDatabase.setLockTimeoutMs(200);

    auto& f = d.start<FrmBackUp>();
    f.TxtNomeBck.setText("copia");
    d.answer(ui::mb::Yes);
    d.click(f.CmdIniciar);
    EXPECT_FALSE(d.ended());
    EXPECT_NE(d.lastMessage().text.find("O banco de dados está sendo atualizado por outro terminal."),
              std::string::npos)
        << d.lastMessage().text;
    EXPECT_FALSE(fs::exists(backupFolder() / "copia.zip"));

    other.release();
    other.join();
    d.answer(ui::mb::Yes);
    d.click(f.CmdIniciar);
    ASSERT_TRUE(d.ended());
    const fs::path out = scratch.path() / "conferencia";
    EXPECT_EQ(extracted(backupFolder() / "copia.zip", out), std::vector<fs::path>{"ArqTS.Mdb"});
    const db::FileCheck check = db::checkFile((out / "ArqTS.Mdb").string());
    EXPECT_TRUE(check.whole);
    EXPECT_FALSE(check.hasTable("Carga"));
    EXPECT_EQ(markerIn(out / "ArqTS.Mdb"), "copiado");
}

TEST_F(Backup, SpaceOnAnEntryOfTheOpenPathOpensItAndHighlightsTheFolderLeft)
{
    fs::create_directories(folder / "A" / "B");
    fs::create_directories(folder / "Z");
    auto& f = d.start<FrmBackUp>();
    d.click(f.OptOutro);
    f.DirList.setPath(folder.string());
    const std::vector<std::string> subfolders = f.DirList.folders();
    const int a = static_cast<int>(std::find(subfolders.begin(), subfolders.end(), "A") - subfolders.begin());

    // Down into A, then B, by Space on the highlighted sub-folder.
    d.click(f.DirList);
    f.DirList.setListIndex(a);
    d.press(ui::Key::Space);
    EXPECT_EQ(f.DirList.path(), (folder / "A").string());
    f.DirList.setListIndex(0);
    d.press(ui::Key::Space);
    EXPECT_EQ(f.TxtDestino.text(), (folder / "A" / "B").string() + "/");
    EXPECT_EQ(f.DirList.pathEntries().back(), "B");

    // The open path is listed above: -1 the open folder, -2 its parent, ...
    f.DirList.setListIndex(-3);
    d.press(ui::Key::Space);
    EXPECT_EQ(f.DirList.path(), folder.string());
    EXPECT_EQ(f.DirList.listIndex(), a);   // the folder the person came up from
    EXPECT_EQ(f.TxtDestino.text(), folder.string() + "/");

    // The drive's root opens the root.
    f.DirList.setListIndex(-static_cast<int>(f.DirList.pathEntries().size()));
    d.press(ui::Key::Space);
    EXPECT_EQ(f.DirList.path(), "/");
}

// The folder list takes the keys a folder list takes: a letter and the
// arrows move its highlight, Space opens the folder highlighted (down or up
// the open path), Enter goes on to the name with the folder open as the
// destination.
TEST_F(Backup, TheFolderListIsWorkedByTheKeys)
{
    fs::create_directories(folder / "Arquivo" / "Notas");
    fs::create_directories(folder / "Arquivo" / "Recibos");
    auto& f = d.start<FrmBackUp>();
    d.click(f.OptOutro);
    f.DirList.setPath(folder.string());
    d.click(f.DirList);
    d.type("a");
    EXPECT_EQ(f.DirList.folders()[static_cast<std::size_t>(f.DirList.listIndex())], "Arquivo");
    d.press(ui::Key::Space);
    EXPECT_EQ(f.DirList.path(), (folder / "Arquivo").string());
    d.press(ui::Key::Down);
    d.press(ui::Key::Down);
    d.press(ui::Key::Space);
    EXPECT_EQ(f.DirList.path(), (folder / "Arquivo" / "Recibos").string());
    d.press(ui::Key::Up);   // the open path's entry above the open folder
    d.press(ui::Key::Space);
    EXPECT_EQ(f.DirList.path(), (folder / "Arquivo").string());
    EXPECT_EQ(f.DirList.listIndex(), 1) << "the folder come up from";
    d.press(ui::Key::Home);
    EXPECT_EQ(f.DirList.listIndex(), -static_cast<int>(f.DirList.pathEntries().size()));
    d.press(ui::Key::End);
    d.press(ui::Key::Enter);
    EXPECT_EQ(d.focused(), &f.TxtNomeBck);
    EXPECT_EQ(f.TxtDestino.text(), (folder / "Arquivo").string() + "/");
}

TEST_F(Backup, AFolderReachedThroughALinkIsShownAsTyped)
{
    fs::create_directories(folder / "real");
    fs::create_directory_symlink(folder / "real", folder / "atalho");
    auto& f = d.start<FrmBackUp>();
    d.click(f.OptOutro);
    f.DirList.setPath((folder / "atalho").string());
    EXPECT_EQ(f.DirList.path(), (folder / "atalho").string());
    EXPECT_EQ(f.TxtDestino.text(), (folder / "atalho").string() + "/");
}

struct RestoreRefusal : Restore {
    fs::path work() const { return scratch.path() / "preparo"; }

    // `head` followed by zeros up to `size` bytes, the zeros left as a hole
    // in the file: a bomb of any size takes no room on the test machine's
    // disk, and zip reads it as the zeros it stands for.
    static void zerosOf(const fs::path& file, const std::string& head, std::uintmax_t size)
    {
        std::ofstream(file, std::ios::binary | std::ios::trunc) << head;
        fs::resize_file(file, size);
    }

    // A database file of this program in the work folder, changed by `sql`.
    fs::path databaseCopy(const std::string& name, const std::string& sql = "")
    {
        fs::create_directories(work());
        const fs::path copy = work() / name;
        core::AppDatabase.backupTo(copy.string());
        if (!sql.empty()) {
            sqlite3* h = nullptr;
            sqlite3_open_v2(copy.c_str(), &h, SQLITE_OPEN_READWRITE, nullptr);
            sqlite3_exec(h, sql.c_str(), nullptr, nullptr, nullptr);
            sqlite3_close_v2(h);
        }
        return copy;
    }
    // zip run in the work folder over the names given, as a person would.
    void zipIn(const std::vector<std::string>& arguments)
    {
        std::vector<std::string> argv{"zip", "-q"};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        ASSERT_EQ(sys::runProgram(argv, work()), 0);
    }
    fs::path archive() const { return backupFolder() / "05-03-2024.zip"; }

    // The archive's one entry declared `delta` bytes longer (or shorter)
    // than it is, in the directory and in the entry's own header.
    void declareSize(std::int64_t delta)
    {
        std::string bytes = bytesOf(archive());
        auto patch = [&bytes, delta](const char* signature, std::size_t offset) {
            const std::size_t at = bytes.find(signature);
            ASSERT_NE(at, std::string::npos);
            std::uint32_t size = 0;
            for (int i = 3; i >= 0; --i)
                size = size << 8 | static_cast<unsigned char>(bytes[at + offset + static_cast<std::size_t>(i)]);
            size = static_cast<std::uint32_t>(static_cast<std::int64_t>(size) + delta);
            for (std::size_t i = 0; i < 4; ++i)
                bytes[at + offset + i] = static_cast<char>(size >> (8 * i) & 0xFF);
        };
        patch("PK\x01\x02", 24);
        patch("PK\x03\x04", 22);
        std::ofstream(archive(), std::ios::binary | std::ios::trunc) << bytes;
    }
};

TEST_F(RestoreRefusal, AnythingButOneSoundDatabaseLeavesTheLiveFileByteForByte)
{
    const int newer = db::programSchema().version() + 1;
    struct Case {
        const char* what;
        std::function<void(RestoreRefusal&)> make;
        std::function<std::unique_ptr<OtherProcess>(const std::string& live)> meanwhile;
    };
    const std::vector<Case> cases = {
        {"a symbolic-link entry",
         [](RestoreRefusal& t) {
             fs::create_directories(t.work());
             fs::create_symlink(t.scratch.path() / "fora.Mdb", t.work() / "ArqTS.Mdb");
             t.zipIn({"-y", t.archive().string(), "ArqTS.Mdb"});
         },
         nullptr},
        {"two database entries",
         [](RestoreRefusal& t) {
             t.databaseCopy("ArqTS.Mdb");
             t.databaseCopy("Outro.mdb");
             t.zipIn({t.archive().string(), "ArqTS.Mdb", "Outro.mdb"});
         },
         nullptr},
        {"an entry reaching out of the folder",
         [](RestoreRefusal& t) {
             t.databaseCopy("ArqTS.Mdb");
             fs::create_directories(t.work() / "sub");
             std::vector<std::string> argv{"zip", "-q", t.archive().string(), "../ArqTS.Mdb"};
             ASSERT_EQ(sys::runProgram(argv, t.work() / "sub"), 0);
         },
         nullptr},
        {"a damaged index",
         [](RestoreRefusal& t) {
             t.databaseCopy("ArqTS.Mdb", "CREATE INDEX MarcadorTexto ON Marcador(Texto); PRAGMA writable_schema = ON; "
                                         "UPDATE sqlite_master SET sql = 'CREATE INDEX MarcadorTexto ON "
                                         "Marcador(Texto || ''x'')' WHERE name = 'MarcadorTexto';");
             t.zipIn({t.archive().string(), "ArqTS.Mdb"});
         },
         nullptr},
        {"an archive that unpacks to far more than a database (zip bomb)",
         [](RestoreRefusal& t) {
             fs::create_directories(t.work());
             zerosOf(t.work() / "ArqTS.Mdb", "", 64u << 20);
             t.zipIn({t.archive().string(), "ArqTS.Mdb"});
         },
         nullptr},
        {"an entry shorter than its declared size (truncated)",
         [](RestoreRefusal& t) {
             t.databaseCopy("ArqTS.Mdb");
             t.zipIn({t.archive().string(), "ArqTS.Mdb"});
             t.declareSize(4096);
         },
         nullptr},
        {"an entry longer than its declared size",
         [](RestoreRefusal& t) {
             t.databaseCopy("ArqTS.Mdb");
             t.zipIn({t.archive().string(), "ArqTS.Mdb"});
             t.declareSize(-4096);
         },
         nullptr},
        {"a declared size beyond the folder's free space",
         [](RestoreRefusal& t) {
             // One stored entry whose large-file field declares a petabyte.
             auto le = [](std::uint64_t n, int width) {
                 std::string out;
                 for (int i = 0; i < width; ++i)
                     out += static_cast<char>(n >> (8 * i) & 0xFF);
                 return out;
             };
             const std::string name = "ArqTS.Mdb";
             const std::string local = "PK\x03\x04" + le(45, 2) + le(0, 2) + le(0, 2) + le(0, 4) + le(0, 4) +
                                       le(1, 4) + le(1, 4) + le(name.size(), 2) + le(0, 2) + name + "x";
             const std::string central = "PK\x01\x02" + le(45, 2) + le(45, 2) + le(0, 2) + le(0, 2) + le(0, 4) +
                                         le(0, 4) + le(1, 4) + le(0xFFFFFFFF, 4) + le(name.size(), 2) + le(12, 2) +
                                         le(0, 2) + le(0, 2) + le(0, 2) + le(0, 4) + le(0, 4) + name + le(1, 2) +
                                         le(8, 2) + le(1ULL << 50, 8);
             const std::string end = "PK\x05\x06" + le(0, 2) + le(0, 2) + le(1, 2) + le(1, 2) +
                                     le(central.size(), 4) + le(local.size(), 4) + le(0, 2);
             std::ofstream(t.archive(), std::ios::binary) << local << central << end;
         },
         nullptr},
        {"damaged compressed data",
         [](RestoreRefusal& t) {
             t.databaseCopy("ArqTS.Mdb");
             t.zipIn({t.archive().string(), "ArqTS.Mdb"});
             std::string bytes = bytesOf(t.archive());
             const std::size_t data = bytes.find("ArqTS.Mdb") + 9 + 64;
             for (std::size_t i = 0; i < 32; ++i)
                 bytes[data + i] = static_cast<char>(bytes[data + i] ^ 0x5A);
             std::ofstream(t.archive(), std::ios::binary | std::ios::trunc) << bytes;
         },
         nullptr},
        {"a password-protected entry",
         [](RestoreRefusal& t) {
             t.databaseCopy("ArqTS.Mdb");
             t.zipIn({"-P", "segredo", t.archive().string(), "ArqTS.Mdb"});
         },
         nullptr},
        {"a newer schema version",
         [newer](RestoreRefusal& t) {
             t.databaseCopy("ArqTS.Mdb", "PRAGMA user_version = " + std::to_string(newer));
             t.zipIn({t.archive().string(), "ArqTS.Mdb"});
         },
         nullptr},
        {"another workstation with the file open",
         [](RestoreRefusal& t) {
             t.databaseCopy("ArqTS.Mdb");
             t.zipIn({t.archive().string(), "ArqTS.Mdb"});
         },
         [](const std::string& live) {
             auto other = std::make_unique<OtherProcess>([live](auto ready, auto wait) {
                 closeProgramDatabase();
                 db::Database mine = db::Database::open(live);
                 mine.scalar("SELECT count(*) FROM Marcador");
                 ready();
                 wait();
             });
             return other;
         }},
    };
    for (const Case& c : cases) {
        fs::remove_all(work());
        fs::remove_all(backupFolder());
        fs::create_directories(backupFolder());
        c.make(*this);
        changeMarker(c.what);
        std::unique_ptr<OtherProcess> other;
        if (c.meanwhile) {
            other = c.meanwhile(database.string());
            ASSERT_TRUE(other->waitReady()) << c.what;
        }
        const std::string before = bytesOf(database);

        auto& f = d.start<FrmBackUp2>();
        d.clearMessages();
        restoreFirstArchive(f);
        EXPECT_FALSE(d.ended()) << c.what;
        EXPECT_EQ(d.lastMessage().style, 48) << c.what;
        EXPECT_EQ(d.lastMessage().text.rfind(tools::UnexpectedFailureText, 0), 0u) << d.lastMessage().text;
        if (other) {
            EXPECT_NE(d.lastMessage().text.find("Feche o sistema nos outros terminais"), std::string::npos)
                << d.lastMessage().text;
            other->release();
            other->join();
        }
        EXPECT_TRUE(bytesOf(database) == before) << c.what;
        EXPECT_FALSE(fs::exists(folder / "ArqTS-2024-03-05-100000.Mdb")) << c.what;
        EXPECT_FALSE(leftoverExtraction());
        core::OpenSystemDatabase();
        d.press(ui::Key::Escape);
    }
}

// An earlier build's backup holds accented names indexed in our order under
// SQLite's NOCASE, and the ledger entries that build posted for a payable
// under one of the shop's own accounts: its check takes it as its opening
// will upgrade it, and the opening does, leaving the supplier's payable its
// entry; the stock shell reads the file after.
TEST_F(Restore, BringsBackABackupAnEarlierBuildMadeAndItsOpeningUpgradesIt)
{
    core::AppDatabase.execute("INSERT INTO Produto (Codigo, Produto) VALUES ('00000001', 'Zinco'), "
                              "('00000002', 'Água'), ('00000003', 'ágata'), ('00000004', 'Arroz')");
    core::AppDatabase.execute("INSERT INTO ContaPagar (Controle, Fornecedor, Grupo, Valor) VALUES "
                              "('00001', '00012', '0011', 40), ('00002', '00012', '0100', 100)");
    core::AppDatabase.execute("INSERT INTO LancFornecedor (Codigo2, Cliente, Valor, Historico, CodigoVenda) VALUES "
                              "('000001', '00012', 100, '020', '00002'), ('000002', '00012', 40, '020', '00001'), "
                              "('000003', '00012', 40, '021', '00001')");
    const fs::path work = scratch.path() / "preparo";
    fs::create_directories(work);
    const fs::path earlier = work / "ArqTS.Mdb";
    core::AppDatabase.backupTo(earlier.string());
    std::string error;
    ASSERT_TRUE(testsupport::MakeEarlierBuildsFile(earlier.string(), error)) << error;
    fs::create_directories(backupFolder());
    tools::Archiver::Add((backupFolder() / "05-03-2024.zip").string(), earlier.string());
    changeMarker("alterado");

    auto& f = d.start<FrmBackUp2>();
    restoreFirstArchive(f);
    ASSERT_TRUE(d.ended()) << d.lastMessage().text;
    EXPECT_EQ(marker(), "copiado");

    db::Database::closeAll();
    const db::Database opened = core::OpenDatabaseFile(folder);
    EXPECT_EQ(opened.scalar("PRAGMA integrity_check"), rt::Value("ok"));
    auto product = opened.openTable("Produto");
    product.setIndex("Produto2");
    product.seek("=", {"ÁGUA"});
    ASSERT_FALSE(product.noMatch());
    EXPECT_EQ(product.field("Codigo"), rt::Value("00000002"));
    EXPECT_EQ(opened.scalar("PRAGMA user_version"), rt::Value(db::programSchema().version()));
    db::Database::closeAll();
    EXPECT_TRUE(db::checkFile(database.string()).whole);
    const auto ledger = testsupport::RunSqlite3(database.string(),
                                                "SELECT Codigo2, Historico, CodigoVenda FROM LancFornecedor ORDER BY rowid");
    EXPECT_EQ(ledger.output, "000001|020|00002\n");
    EXPECT_EQ(ledger.status, 0);
}

TEST_F(Restore, KeepsTheReplacedFileAsADatedCopyAndNamesIt)
{
    backUpThenChange();
    auto& f = d.start<FrmBackUp2>();
    restoreFirstArchive(f);
    ASSERT_TRUE(d.ended());
    const fs::path kept = folder / "ArqTS-2024-03-05-100000.Mdb";
    EXPECT_EQ(d.lastMessage().style, 64);
    EXPECT_NE(d.lastMessage().text.find(kept.string()), std::string::npos) << d.lastMessage().text;
    EXPECT_EQ(marker(), "copiado");
    EXPECT_EQ(markerIn(kept), "alterado");
    EXPECT_TRUE(db::checkFile(kept.string()).whole);
}

// A workstation that starts while the restore holds the file waits for it
// and then works on the restored file; what it commits is kept, and the
// dated copy holds what was committed before the swap.
TEST_F(Restore, AWorkstationOpeningMidwayWaitsForTheRestoredFile)
{
    backUpThenChange();
    const std::string live = database.string();
    OtherProcess other([live](auto ready, auto wait) {
        closeProgramDatabase();
        wait();
        db::Database mine = db::Database::open(live);
        if (mine.scalar("SELECT Texto FROM Marcador WHERE rowid = 1").toText() != "copiado")
            throw std::runtime_error("worked on the replaced file");
        mine.execute("INSERT INTO Marcador VALUES ('depois')");
        ready();
    });
    bool held = false;
    tools::SetRestoreHook([&] {
        held = true;
        other.release();
        // Long enough for the other process to reach the file and wait on it.
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
    });
    auto& f = d.start<FrmBackUp2>();
    restoreFirstArchive(f);
    tools::SetRestoreHook(nullptr);
    ASSERT_TRUE(held);
    ASSERT_TRUE(d.ended()) << d.lastMessage().text;
    ASSERT_TRUE(other.waitReady());
    other.join();

    db::Database::closeAll();
    db::Database file = db::Database::open(live);
    EXPECT_EQ(file.scalar("SELECT group_concat(Texto, ',') FROM (SELECT Texto FROM Marcador ORDER BY rowid)").toText(),
              "copiado,depois");
    db::Database::closeAll();
    const fs::path kept = folder / "ArqTS-2024-03-05-100000.Mdb";
    EXPECT_EQ(markerIn(kept), "alterado");
    EXPECT_TRUE(db::checkFile(kept.string()).whole);
}

// An existing archive is updated by replacing its database; one holding
// anything else is refused before it changes, naming what it holds.
TEST_F(Backup, UpdatingAnArchiveReplacesItsDatabaseAndRefusesForeignEntries)
{
    fs::create_directories(backupFolder());
    const fs::path foreign = backupFolder() / "outro.zip";
    touch(scratch.path() / "leiame.txt");
    tools::Archiver::Add(foreign.string(), (scratch.path() / "leiame.txt").string());
    const std::string before = bytesOf(foreign);
    try {
        tools::BackUpDatabaseFile(database.string(), foreign.string());
        ADD_FAILURE() << "an archive holding another file was updated";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("'leiame.txt'"), std::string::npos) << e.what();
    }
    EXPECT_EQ(bytesOf(foreign), before);

    const fs::path own = backupFolder() / "proprio.zip";
    tools::BackUpDatabaseFile(database.string(), own.string());
    changeMarker("segundo");
    tools::BackUpDatabaseFile(database.string(), own.string());
    const std::vector<tools::Archiver::Entry> entries = tools::Archiver::List(own.string());
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries.front().name, "ArqTS.Mdb");
    changeMarker("terceiro");
    tools::RestoreDatabaseFile(own.string(), database.string());
    EXPECT_EQ(marker(), "segundo");
}

// In a forked process: restores `zip` over `live` and calls ready() only
// when the restore refuses the archive as holding no sound database.
void readyIfRefusedAsDamaged(const std::string& zip, const std::string& live, const std::function<void()>& ready)
{
    try {
        tools::RestoreDatabaseFile(zip, live);
    } catch (const std::runtime_error& e) {
        if (std::string(e.what()) == "O BackUp selecionado não contém um banco de dados válido.")
            ready();
    }
}

// A password-protected archive is refused before anything is unpacked, and
// the archiver never waits on a terminal: run where a terminal is the
// process's own (a pseudo-terminal nobody types into), an archiver that read
// it would wait for ever.
TEST_F(RestoreRefusal, APasswordProtectedArchiveIsRefusedWithATerminalAttached)
{
    databaseCopy("ArqTS.Mdb");
    fs::create_directories(backupFolder());
    zipIn({"-P", "segredo", archive().string(), "ArqTS.Mdb"});
    ASSERT_TRUE(tools::Archiver::List(archive().string()).front().encrypted);
    closeProgramDatabase();
    const std::string before = bytesOf(database);
    const std::string zip = archive().string(), live = database.string();
    OtherProcess restore([zip, live](auto ready, auto) {
        db::Database::closeAll();
        const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
        if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0 || ::setsid() < 0)
            return;
        // The first terminal a session leader opens becomes its own.
        if (::open(::ptsname(master), O_RDWR) < 0 || ::open("/dev/tty", O_RDWR) < 0)
            return;
        std::uint64_t unpacked = 0;
        const int status = tools::Archiver::Unpack(zip, [&unpacked](std::string_view piece) {
            unpacked += piece.size();
            return true;
        });
        if (status == 0 || unpacked != 0)
            return;
        readyIfRefusedAsDamaged(zip, live, ready);
    });
    EXPECT_TRUE(restore.waitReady());   // waits 20 s at most
    restore.kill(SIGKILL);   // and with it the terminal an archiver may be waiting on
    EXPECT_TRUE(bytesOf(database) == before);
    EXPECT_FALSE(leftoverExtraction());
}

// An archive built to fill the disk is stopped by the database header it
// starts with: the header must give the file exactly its declared size with
// a current page count, judged before anything is written. The restore runs
// with a cap on the size of any file it writes, a few times a real
// database's: a process that writes past it is killed.
TEST_F(RestoreRefusal, AnArchiveThatUnpacksBeyondItsHeaderIsStoppedBeforeItIsWritten)
{
    constexpr std::uint64_t BombSize = 64u << 20;
    struct Case {
        const char* what;
        bool staleCounter;
        bool pagesForTheWholeBomb;
    };
    const Case cases[] = {
        {"a change counter not current, its page count claiming the whole entry", true, true},
        {"a current header claiming the pages of a real database", false, false},
        {"a change counter not current, its page count a real database's", true, false},
    };
    for (const Case& c : cases) {
        fs::remove_all(work());
        fs::remove_all(backupFolder());
        fs::create_directories(backupFolder());
        std::string bytes = bytesOf(databaseCopy("ArqTS.Mdb"));
        const std::uint64_t realSize = bytes.size();
        const std::uint32_t pageSize = static_cast<unsigned char>(bytes[16]) << 8 | static_cast<unsigned char>(bytes[17]);
        ASSERT_GT(pageSize, 0u);
        auto put32 = [&bytes](std::size_t at, std::uint32_t n) {
            for (std::size_t i = 0; i < 4; ++i)
                bytes[at + i] = static_cast<char>(n >> (8 * (3 - i)) & 0xFF);
        };
        if (c.pagesForTheWholeBomb)
            put32(28, static_cast<std::uint32_t>(BombSize / pageSize));
        if (c.staleCounter) {
            std::uint32_t counter = 0;
            for (std::size_t i = 24; i < 28; ++i)
                counter = counter << 8 | static_cast<unsigned char>(bytes[i]);
            put32(92, counter + 1);
        }
        zerosOf(work() / "ArqTS.Mdb", bytes, BombSize);
        bytes.clear();
        zipIn({archive().string(), "ArqTS.Mdb"});
        changeMarker(c.what);
        closeProgramDatabase();
        const std::string before = bytesOf(database);

        const std::string zip = archive().string(), live = database.string();
        OtherProcess restore([zip, live, realSize](auto ready, auto) {
            db::Database::closeAll();
            // Writing past the cap kills the process (SIGXFSZ), so it is
            // never ready.
            const rlimit cap{4 * realSize, 4 * realSize};
            const rlimit noCore{0, 0};
            if (::setrlimit(RLIMIT_FSIZE, &cap) != 0 || ::setrlimit(RLIMIT_CORE, &noCore) != 0)
                return;
            readyIfRefusedAsDamaged(zip, live, ready);
        });
        EXPECT_TRUE(restore.waitReady()) << c.what;
        restore.kill(SIGKILL);
        EXPECT_TRUE(bytesOf(database) == before) << c.what;
        EXPECT_FALSE(leftoverExtraction()) << c.what;
        core::OpenSystemDatabase();
    }
}

// The folders whose names start as `prefix` in `folder`.
std::vector<std::string> scratchIn(const fs::path& folder, const std::string& prefix)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().rfind(prefix, 0) == 0)
            names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::string hostName()
{
    char name[256] = {};
    ::gethostname(name, sizeof name - 1);
    return name;
}

// A folder marked as scratch of `host`'s process `pid`, holding a file, its
// mark written `age` ago.
void markedScratch(const fs::path& path, const std::string& host, long pid,
                   std::chrono::hours age = std::chrono::hours(0))
{
    fs::create_directories(path);
    std::ofstream(path / tools::ScratchMarkName, std::ios::binary) << tools::ScratchMarkText(host, pid);
    std::ofstream(path / "ArqTS.Mdb") << "x";
    const auto when = fs::file_time_type::clock::now() - age;
    for (const auto& entry : fs::directory_iterator(path))
        fs::last_write_time(entry.path(), when);
    fs::last_write_time(path, when);
}

// Every file and folder under `root` (paths relative to it) with the text of
// each file.
std::vector<std::string> contentsOf(const fs::path& root)
{
    std::vector<std::string> listing;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        std::string line = fs::relative(entry.path(), root).string();
        if (entry.is_regular_file()) {
            std::ifstream in(entry.path(), std::ios::binary);
            line += "=" + std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        }
        listing.push_back(line);
    }
    std::sort(listing.begin(), listing.end());
    return listing;
}

// A person's own hidden folders named like scratch folders, beside the
// archive and beside the database, two days old and holding files, survive a
// backup and a restore: a name alone never makes a folder the program's, not
// even its own form naming this machine and a process long gone, nor a file
// of the mark's name with other text. The empty folder of a run killed
// between making it and marking it stays as well.
TEST_F(Restore, APersonsFoldersNamedLikeScratchSurviveABackupAndARestore)
{
    enum class Holds { Files, OtherMarkText, Nothing };
    struct Case {
        std::string name;
        Holds holds;
    };
    const std::string gone = hostName() + "-999999999-";   // no process has that number
    const Case cases[] = {
        {".backup-photos", Holds::Files},
        {".backup-151226", Holds::Files},
        {".restauracao-antigo", Holds::Files},
        {".restauracao-Fotos1", Holds::Files},
        {".backup-" + gone + "Minhas", Holds::Files},
        {".restauracao-" + gone + "Minhas", Holds::Files},
        {".backup-marcada", Holds::OtherMarkText},
        {".restauracao-marcada", Holds::OtherMarkText},
        {".backup-" + gone + "Vazia1", Holds::Nothing},
        {".restauracao-" + gone + "Vazia1", Holds::Nothing},
    };
    backUpThenChange();
    const auto twoDaysAgo = fs::file_time_type::clock::now() - std::chrono::hours(48);
    std::vector<fs::path> made;
    for (const fs::path& beside : {folder, backupFolder()}) {
        for (const Case& c : cases) {
            const fs::path mine = beside / c.name;
            fs::create_directories(mine / "2025");
            switch (c.holds) {
            case Holds::Files:
                touch(mine / "foto.jpg", "imagem");
                touch(mine / "2025" / "férias.jpg", "praia");
                break;
            case Holds::OtherMarkText:
                touch(mine / tools::ScratchMarkName, "minhas anotações\n");
                touch(mine / "2025" / "lista.txt", "feira");
                break;
            case Holds::Nothing:
                fs::remove(mine / "2025");
                break;
            }
            for (const auto& entry : fs::recursive_directory_iterator(mine))
                fs::last_write_time(entry.path(), twoDaysAgo);
            fs::last_write_time(mine, twoDaysAgo);
            made.push_back(mine);
        }
    }
    std::vector<std::vector<std::string>> before;
    for (const fs::path& mine : made)
        before.push_back(contentsOf(mine));

    tools::BackUpDatabaseFile(database.string(), (backupFolder() / "novo.zip").string());
    tools::RestoreDatabaseFile((backupFolder() / "05-03-2024.zip").string(), database.string());
    EXPECT_EQ(marker(), "copiado");
    for (std::size_t i = 0; i < made.size(); ++i) {
        ASSERT_TRUE(fs::is_directory(made[i])) << made[i];
        EXPECT_EQ(contentsOf(made[i]), before[i]) << made[i];
    }
}

// A backup or restore killed at any step leaves its marked scratch folder
// behind and never a dated copy that does not open; the next one removes what
// the killed one left, another machine's killed run's once a day old, and
// only those: a marked folder of a process still running, another machine's
// recent one, and the shop's own files stay.
TEST_F(Restore, ABackupOrRestoreKilledMidwayLeavesNothingAfterTheNextOne)
{
    backUpThenChange();
    const fs::path restoredArchive = backupFolder() / "05-03-2024.zip";
    const fs::path backupArchive = backupFolder() / "novo.zip";
    const std::string host = hostName();
    // Left alone by every run: this very process is still running, and
    // another machine's may be.
    const std::vector<fs::path> kept = {
        folder / (".restauracao-" + host + "-" + std::to_string(::getpid()) + "-Vivo01"),
        folder / ".restauracao-outramaquina-12345-Outra1",
        backupFolder() / (".backup-" + host + "-" + std::to_string(::getpid()) + "-Vivo02"),
    };
    markedScratch(kept[0], host, ::getpid(), std::chrono::hours(2));
    markedScratch(kept[1], "outramaquina", 12345, std::chrono::hours(2));
    markedScratch(kept[2], host, ::getpid(), std::chrono::hours(2));
    touch(folder / ".restauracao-notas.txt");
    // Another machine's run killed two days ago: gone after the first run.
    const std::vector<fs::path> old = {
        folder / ".restauracao-outramaquina-777-Velha1",
        backupFolder() / ".backup-outramaquina-777-Velha2",
    };
    for (const fs::path& p : old)
        markedScratch(p, "outramaquina", 777, std::chrono::hours(48));

    struct Case {
        const char* step;
        bool restore;
    };
    const Case cases[] = {
        {"backup:copied", false},          {"backup:archived", false},
        {"restore:unpacking", true},       {"restore:unpacked", true},
        {"restore:dated-copy-written", true},
    };
    for (const Case& c : cases) {
        d.advance(1000);   // a dated copy of its own second
        const fs::path dated = tools::DatedCopyPath(database.string(), rt::now());
        const std::string live = database.string();
        const fs::path archive = c.restore ? restoredArchive : backupArchive;
        const std::string step = c.step;
        const fs::path scratchFolder = c.restore ? folder : backupFolder();
        const std::string prefix = c.restore ? ".restauracao-" : ".backup-";
        const std::vector<std::string> before = scratchIn(scratchFolder, prefix);
        closeProgramDatabase();
        OtherProcess killed([&](auto, auto) {
            db::Database::closeAll();
            tools::SetStepHook([step](std::string_view at) {
                if (at == step)
                    ::raise(SIGKILL);
            });
            if (c.restore)
                tools::RestoreDatabaseFile(archive.string(), live);
            else
                tools::BackUpDatabaseFile(live, archive.string());
        });
        killed.join();
        const std::vector<std::string> after = scratchIn(scratchFolder, prefix);
        EXPECT_TRUE(std::any_of(after.begin(), after.end(),
                                [&before](const std::string& name) {
                                    return std::find(before.begin(), before.end(), name) == before.end();
                                }))
            << c.step << ": the kill left no scratch folder";
        EXPECT_FALSE(fs::exists(dated)) << c.step;

        d.advance(1000);
        if (c.restore)
            tools::RestoreDatabaseFile(archive.string(), live);
        else
            tools::BackUpDatabaseFile(live, archive.string());
        EXPECT_EQ(marker(), c.restore ? "copiado" : "alterado") << c.step;
        EXPECT_FALSE(fs::exists(old[c.restore ? 0 : 1])) << c.step;
        core::OpenSystemDatabase();
        changeMarker("alterado");
    }
    std::vector<std::string> stayed = {kept[0].filename().string(), kept[1].filename().string(),
                                       ".restauracao-notas.txt"};
    std::sort(stayed.begin(), stayed.end());
    EXPECT_EQ(scratchIn(folder, ".restauracao-"), stayed);
    EXPECT_EQ(scratchIn(backupFolder(), ".backup-"), std::vector<std::string>{kept[2].filename().string()});
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().filename().string().rfind("ArqTS-", 0) == 0) {
            EXPECT_TRUE(db::checkFile(entry.path().string()).whole) << entry.path();
        }
    }
    EXPECT_EQ(tools::Archiver::List(backupArchive.string()).size(), 1u);
}

// A restore is refused before anything is written when the shop's folder has
// no room for the unpacked file beside the copy kept of the current one and a
// margin; the same archive restores once there is room.
TEST_F(Restore, WithoutRoomForTheFileAndItsCopyNothingIsWritten)
{
    backUpThenChange();
    const fs::path zip = backupFolder() / "05-03-2024.zip";
    const std::uintmax_t unpacked = tools::Archiver::List(zip.string()).front().size;
    const std::uintmax_t current = fs::file_size(database);
    const std::string refusal =
        "Não há espaço livre suficiente em '" + folder.string() + "' para restaurar o BackUp selecionado.";
    const std::vector<std::string> before = contentsOf(folder);
    for (const std::uintmax_t room : {std::uintmax_t{0}, unpacked - 1, unpacked + current}) {
        fs::path asked;
        tools::SetFreeSpaceHook([room, &asked](const fs::path& at) {
            asked = at;
            return room;
        });
        auto& f = d.start<FrmBackUp2>();
        d.clearMessages();
        restoreFirstArchive(f);
        EXPECT_FALSE(d.ended()) << room;
        EXPECT_EQ(asked, folder) << room;
        EXPECT_NE(d.lastMessage().text.find(refusal), std::string::npos) << d.lastMessage().text;
        EXPECT_EQ(marker(), "alterado") << room;
        EXPECT_EQ(contentsOf(folder), before) << room;
        core::OpenSystemDatabase();
        d.press(ui::Key::Escape);
    }
    tools::SetFreeSpaceHook([](const fs::path&) { return Roomy; });
    restoreFirstArchive(d.start<FrmBackUp2>());
    EXPECT_TRUE(d.ended());
    EXPECT_EQ(marker(), "copiado");
}

} // namespace

namespace {

// A disk that fails a read while the file is backed up or restored is said
// as the disk's failure, in the system's words: never as a damaged or
// foreign file, with no folder path or English engine text; and the live
// file is left as it was.
TEST_F(Restore, ADiskFailureIsSaidAsOneAtTheBackupAndTheRestore)
{
    using testsupport::FileFault;
    const std::string live = "/Loja Modelo/ArqTS.Mdb";
    const std::string readFailed = "Erro de leitura ou gravação no arquivo do banco de dados";
    const struct {
        const char* what;
        bool restore;
        std::string path;   // the file whose reads fail
        FileFault fault;
        bool firstPage;
        std::string said;
    } cases[] = {
        {"the live file's reads, at the backup", false, live, FileFault::ReadError, false,
         "Não foi possível copiar o banco de dados: " + readFailed},
        {"a short read of the live file, at the backup", false, live, FileFault::ShortRead, false,
         "Não foi possível copiar o banco de dados: " + readFailed},
        {"the reads of the backup's copy", false, "/.backup-", FileFault::ReadError, true,
         "Não foi possível ler a cópia do banco de dados: erro de leitura ou gravação no disco. O BackUp não foi "
         "feito."},
        {"the reads of the unpacked file, at the restore", true, "/.restauracao-", FileFault::ReadError, true,
         "Não foi possível ler o banco de dados do BackUp selecionado: erro de leitura ou gravação no disco. Nada "
         "foi alterado."},
        {"a short read of the unpacked file, at the restore", true, "/.restauracao-", FileFault::ShortRead, true,
         "Não foi possível ler o banco de dados do BackUp selecionado: erro de leitura ou gravação no disco. Nada "
         "foi alterado."},
        {"the live file's reads, at the restore's dated copy", true, live, FileFault::ReadError, false,
         "Não foi possível guardar uma cópia do banco de dados atual: " + readFailed},
    };
    backUpThenChange();
    const fs::path archive = backupFolder() / "05-03-2024.zip";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        core::AppDatabase = db::Database();
        core::ParametersTable = db::Recordset();
        db::Database::closeAll();
        std::string said;
        {
            testsupport::FailingFile failing(c.path, c.fault, 0, c.firstPage);
            try {
                if (c.restore)
                    tools::RestoreDatabaseFile(archive.string(), database.string());
                else
                    tools::BackUpDatabaseFile(database.string(), (backupFolder() / "novo.zip").string());
                ADD_FAILURE() << "nothing failed";
            } catch (const std::runtime_error& e) {
                said = e.what();
            }
            EXPECT_GT(failing.failed(), 0);
        }
        db::Database::closeAll();
        EXPECT_EQ(said, c.said);
        EXPECT_EQ(marker(), "alterado");
        EXPECT_FALSE(fs::exists(backupFolder() / "novo.zip"));
        EXPECT_FALSE(leftoverExtraction());
    }
}

} // namespace
