#include "core/FirstStart.h"

#include <stdexcept>
#include <string>
#include "core/CodeSeries.h"
#include "core/Password.h"
#include "core/ShopDay.h"
#include "core/SystemDatabase.h"
#include "core/Tables.h"
#include "platform/db/Schema.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Text.h"

namespace core {

namespace {

// Keeps the core's table declarations linked in (see core/Tables.h): a
// pointer the compiler must emit holds a reference the linker must resolve.
[[gnu::used]] const int* const keepCoreTables = &TablesLinked;

void writeStandardHistories(const db::Database& database)
{
    for (const StandardHistory& h : StandardHistories()) {
        if (database.execute("UPDATE Historico SET Descricao = ?, Tipo = ? WHERE Codigo = ?",
                             {h.description, h.type, h.code})
            == 0)
            database.execute("INSERT INTO Historico (Codigo, Descricao, Tipo) VALUES (?, ?, ?)",
                             {h.code, h.description, h.type});
    }
}

void writeParameters(const db::Database& database)
{
    // "Default" selected: the system's own title. No interest rate and no
    // blocking days until the shop sets them; the upkeep counts as done today,
    // since a new file has no notes to readjust.
    database.execute("INSERT INTO Parametros (Titulo, Padrao, \"Default\", DiasJuros, DataAtualizacao) "
                     "VALUES (?, ?, ?, ?, ?)",
                     {"KESMOR SOFTWARES", false, true, 0, rt::today()});
}

} // namespace

std::filesystem::path DatabasePath(const std::filesystem::path& folder)
{
    return folder / DatabaseFileName;
}

bool DatabaseExists(const std::filesystem::path& folder)
{
    // An empty file (a copy cut short, a file made by hand) holds no tables
    // and no user: it is treated as no database, so the first start asks
    // for the first user instead of making a file nobody can log into.
    std::error_code ec;
    const auto path = DatabasePath(folder);
    if (!std::filesystem::exists(path, ec))
        return false;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec)
        return true;
    if (size == 0)
        return false;
    // A file that holds no table is a creation that never finished (stopped
    // half-way: its journal is played back at this opening), no database
    // either. One that cannot be read as a database counts as one, so that
    // the start reports it and nothing overwrites it.
    try {
        return !db::Database::open(path.string()).tableNames().empty();
    } catch (const std::exception&) {
        return true;
    }
}

std::filesystem::path DatabaseFolderFor(int argc, const char* const* argv, const char* dolvexHome)
{
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--dir" && i + 1 < argc)
            return std::filesystem::absolute(argv[i + 1]);
        if (arg.starts_with("--dir="))
            return std::filesystem::absolute(arg.substr(6));
    }
    if (dolvexHome && *dolvexHome)
        return std::filesystem::absolute(dolvexHome);
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec)
        return exe.parent_path();
    return std::filesystem::absolute(argc > 0 ? argv[0] : ".").parent_path();
}

db::Database CreateDatabase(const std::filesystem::path& folder, std::string_view userName,
                            std::string_view password, const std::function<void(const db::Database&)>& fill)
{
    const std::string name = rt::Trim(userName);
    if (name.empty() || rt::Len(name) > 30)
        throw std::invalid_argument("O nome do usuário deve ter de 1 a 30 caracteres.");
    if (password.empty() || rt::Len(password) > 6)
        throw std::invalid_argument("A senha deve ter de 1 a 6 caracteres.");
    const auto path = DatabasePath(folder);
    if (DatabaseExists(folder))
        throw std::runtime_error("Já existe um banco de dados nesta pasta.");
    std::error_code made;
    std::filesystem::create_directories(folder, made);
    if (made)
        throw std::runtime_error("Não foi possível criar a pasta do banco de dados.");

    // The whole file is one transaction: a failure, or the program stopped
    // half-way, leaves a file that holds no table, which the next start
    // takes for no database and offers to create again. Such a file is
    // never removed: another workstation may be creating it at this moment.
    db::Database database = db::Database::open(path.string(), true);
    db::Transaction transaction(database);
    // Another workstation may have made it since it was looked for.
    if (!database.tableNames().empty())
        throw std::runtime_error("Já existe um banco de dados nesta pasta.");
    db::ensureSchema(database, db::programSchema());
    writeStandardHistories(database);
    writeParameters(database);
    database.execute("INSERT INTO Usuario (Nome, Senha, Nivel) VALUES (?, ?, ?)", {name, HashPassword(password), "1"});
    if (fill)
        fill(database);
    transaction.commit();
    return database;
}

db::Database OpenDatabaseFile(const std::filesystem::path& folder)
{
    db::Database database = db::Database::open(DatabasePath(folder).string(), false);
    db::ensureSchema(database, db::programSchema());
    // Before any sale, settlement or cash-book entry takes a code. A file that
    // cannot be written now (read-only, another workstation holding the lock)
    // still opens: the failure is in the error log, and every writer of these
    // series checks its code against the stored rows in its own transaction.
    // The marks store no day and no money: the date question comes at the
    // login window's opening, as at any opening, never before it.
    try {
        const UndatedWrite marksOnly;
        LevelCashMovementSeries(database);
    } catch (const db::Error&) {
    }
    return database;
}

} // namespace core
