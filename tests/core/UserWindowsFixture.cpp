/*
 * Builds a throwaway shop database for each test of the user windows and clears it away
 * afterwards, with helpers to add users, query rows and start the program's state afresh on the
 * same data.
 */
#include "UserWindowsFixture.h"

#include <unistd.h>

#include "core/FirstStart.h"
#include "core/Password.h"
#include "support/RegisterTestDatabase.h"

namespace coretest {

void UserWindows::SetUp()
{
    static int serial = 0;
    // The process id and the serial keep folders apart between parallel runs and between the tests
    // of one run.
    folder = std::filesystem::temp_directory_path() /
             ("dolvex-users-" + std::to_string(getpid()) + "-" + std::to_string(++serial));
    std::filesystem::remove_all(folder);
    core::ResetGlobals();
    database = core::CreateDatabase(folder, "Ana Souza", "abc123");
    core::DatabaseDirectory = folder.string();
}

void UserWindows::TearDown()
{
    core::ResetGlobals();
    // The handle is dropped and the databases are closed before the folder holding their files is
    // deleted.
    database = db::Database();
    db::Database::closeAll();
    std::filesystem::remove_all(folder);
}

void UserWindows::restartProgram()
{
    ui::Application::instance().reset();
    core::ResetGlobals();
    core::DatabaseDirectory = folder.string();
}

void UserWindows::addUser(const std::string& name, const std::string& password, const std::string& level)
{
    database.execute("INSERT INTO Usuario (Nome, Senha, Nivel) VALUES (?, ?, ?)",
                     {name, core::HashPassword(password), level});
}

std::vector<std::string> UserWindows::rows(const std::string& sql, const db::Params& params) const
{
    return testsupport::QueryRows(database, sql, params);
}

std::string UserWindows::hashOf(const std::string& name) const
{
    return database.scalar("SELECT Senha FROM Usuario WHERE Nome = ?", {name}).toText();
}

} // namespace coretest
