#include "tools/BackupFiles.h"

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <vector>

#include "core/Globals.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/runtime/Text.h"
#include "platform/system/FileSystem.h"
#include "tools/Archiver.h"

namespace fs = std::filesystem;

namespace tools {

namespace {

std::string& disketteFolder()
{
    static std::string folder = "/media/floppy/";
    return folder;
}

// A fresh folder beside the database, removed with whatever it holds.
class ExtractionFolder {
public:
    explicit ExtractionFolder(const fs::path& beside)
    {
        std::string name = (beside / ".restauracao-XXXXXX").string();
        if (!::mkdtemp(name.data()))
            throw std::runtime_error("Não foi possível criar uma pasta temporária em '" + beside.string() + "'.");
        path_ = name;
    }
    ~ExtractionFolder()
    {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    ExtractionFolder(const ExtractionFolder&) = delete;
    ExtractionFolder& operator=(const ExtractionFolder&) = delete;
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// The entry named as the database file, or else the archive's only
// database file.
fs::path DatabaseIn(const fs::path& folder, const std::string& wanted)
{
    std::vector<fs::path> databases;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file())
            continue;
        const std::string name = entry.path().filename().string();
        if (rt::FoldCase(name) == rt::FoldCase(wanted))
            return entry.path();
        if (rt::FoldCase(entry.path().extension().string()) == rt::FoldCase(".mdb"))
            databases.push_back(entry.path());
    }
    return databases.size() == 1 ? databases.front() : fs::path();
}

void CloseProgramConnections()
{
    core::ParametersTable = db::Recordset();
    core::AppDatabase = db::Database();
    db::Database::closeAll();
}

} // namespace

std::string WithTrailingSlash(const std::string& folder)
{
    return !folder.empty() && folder.back() == '/' ? folder : folder + "/";
}

std::string DiskMessage(const std::string& folder)
{
    return "O disco '" + WithTrailingSlash(folder) + "' não pode ser lido.";
}

std::string ArchiverMissingMessage(const std::string& program)
{
    return "O executável '" + program + "' não foi encontrado.";
}

std::string DisketteFolder()
{
    return disketteFolder();
}

void SetDisketteFolder(const std::string& folder)
{
    disketteFolder() = WithTrailingSlash(folder);
}

std::string FirstDatabaseFile(const std::string& folder)
{
    const sys::DirectoryListing listing = sys::listDirectory(folder, "*.mdb");
    return listing.files.empty() ? std::string() : listing.files.front();
}

void RestoreDatabaseFile(const std::string& archive, const std::string& target)
{
    const fs::path targetPath = fs::absolute(target);
    std::error_code ec;
    if (!fs::is_regular_file(archive, ec))
        throw std::runtime_error("O arquivo '" + archive + "' não foi encontrado.");

    // The program lets go of the file first; from here on a failure leaves
    // the old file in place and the caller opens it again.
    CloseProgramConnections();
    try {
        ExtractionFolder scratch(targetPath.parent_path());
        Archiver::Extract(archive, scratch.path().string());
        const fs::path restored = DatabaseIn(scratch.path(), targetPath.filename().string());
        if (restored.empty())
            throw std::runtime_error("O BackUp selecionado não contém o banco de dados do sistema.");
        bool valid = false;
        try {
            db::Database candidate = db::Database::open(restored.string());
            valid = candidate.scalar("PRAGMA quick_check").toText() == "ok" && candidate.tableExists("Parametros");
        } catch (const db::Error&) {
            valid = false;
        }
        db::Database::closeAll();
        if (!valid)
            throw std::runtime_error("O BackUp selecionado não contém um banco de dados válido.");
        // A journal left beside the file belongs to a write still under way
        // (another workstation); it would be played back into the new file.
        if (fs::exists(targetPath.string() + "-journal", ec))
            throw std::runtime_error("O banco de dados está sendo atualizado por outro terminal.");
        fs::rename(restored, targetPath, ec);
        if (ec)
            throw std::runtime_error("Não foi possível substituir o banco de dados: " + ec.message());
    } catch (...) {
        db::Database::closeAll();
        throw;
    }
}

} // namespace tools
