/*
 * Gives a test a throwaway database: the constructor builds folder, file and tables; the
 * destructor closes connections, then deletes.
 */
#include "support/NewProgramDatabase.h"

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <system_error>

#include "platform/db/Database.h"
#include "platform/db/Schema.h"

namespace testsupport {

NewProgramDatabase::NewProgramDatabase(const std::string& label)
{
    static std::atomic<int> serial{0};
    namespace fs = std::filesystem;
    // The process id separates concurrent runs, the serial objects within one: dolvex-x-812-0,
    // then dolvex-x-812-1.
    fs::path folder = fs::temp_directory_path()
                      / ("dolvex-" + label + "-" + std::to_string(::getpid()) + "-"
                         + std::to_string(serial++));
    // Process ids recur, so a killed run may have left this folder behind.
    fs::remove_all(folder);
    fs::create_directories(folder);
    folder_ = folder.string();
    path_ = (folder / "ArqTS.db").string();
    db::Database database = db::Database::open(path_, true);
    db::ensureSchema(database, db::programSchema());
}

NewProgramDatabase::~NewProgramDatabase()
{
    db::Database::closeAll();
    // Taking an error code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

} // namespace testsupport
