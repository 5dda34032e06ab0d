#include "tools/BackupFiles.h"

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include "core/Globals.h"
#include "core/SystemDatabase.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/FileUse.h"
#include "platform/db/Schema.h"
#include "platform/runtime/Clock.h"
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

// A fresh folder beside `beside`, removed with whatever it holds.
class ScratchFolder {
public:
    ScratchFolder(const fs::path& beside, const char* prefix)
    {
        std::string name = (beside / (std::string(prefix) + "XXXXXX")).string();
        if (!::mkdtemp(name.data()))
            throw std::runtime_error("Não foi possível criar uma pasta temporária em '" + beside.string() + "'.");
        path_ = name;
    }
    ~ScratchFolder()
    {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

const char* const NoDatabaseText = "O BackUp selecionado não contém o banco de dados do sistema.";
const char* const DamagedText = "O BackUp selecionado não contém um banco de dados válido.";

bool HasDatabaseExtension(const fs::path& file)
{
    return rt::FoldCase(file.extension().string()) == rt::FoldCase(".mdb");
}

// The archive's single entry: a plain file with a database's name at the top
// of the folder it was extracted into; empty when the archive holds anything
// else (a link, a folder, a second entry). The entry is looked at as stored,
// never followed.
fs::path SoleDatabaseIn(const fs::path& folder)
{
    fs::path found;
    int entries = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        ++entries;
        found = entry.path();
    }
    if (entries != 1)
        return {};
    std::error_code ec;
    if (!fs::is_regular_file(fs::symlink_status(found, ec)) || !HasDatabaseExtension(found))
        return {};
    return found;
}

void CloseProgramConnections()
{
    core::ParametersTable = db::Recordset();
    core::AppDatabase = db::Database();
    db::Database::closeAll();
}

std::string TwoDigits(int n)
{
    return (n < 10 ? "0" : "") + std::to_string(n);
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

void OpenFolderEntry(ui::DirList& list, const std::string& driveRoot, std::int16_t& depth,
                     std::vector<std::int16_t>& remembered)
{
    const int i = list.listIndex();
    const int slots = static_cast<int>(remembered.size());
    if (i >= 0) {
        if (depth < 0 || depth >= slots)
            return;
        remembered[static_cast<std::size_t>(depth)] = static_cast<std::int16_t>(i);
        ++depth;
        list.open(i);
        return;
    }
    if (i == -1)
        return;   // the open folder itself
    auto bare = [](std::string p) {
        while (p.size() > 1 && p.back() == '/')
            p.pop_back();
        return rt::FoldCase(p);
    };
    if (bare(list.entryPath(i)) == bare(driveRoot)) {
        list.open(i);
        depth = 0;
        return;
    }
    depth = static_cast<std::int16_t>(std::max(0, depth + i + 1));
    list.open(i);
    const int back = depth < slots ? remembered[static_cast<std::size_t>(depth)] : -1;
    if (back >= 0 && back < static_cast<int>(list.folders().size()))
        list.setListIndex(back);
}

std::string OpenDatabasePath()
{
    return core::AppDatabase.isOpen() ? core::AppDatabase.path() : core::DatabasePath();
}

std::string DatedCopyPath(const std::string& database, const rt::DateTime& when)
{
    const fs::path file(database);
    const rt::Date day = when.date();
    const std::string stamp = std::to_string(day.year()) + "-" + TwoDigits(day.month()) + "-" + TwoDigits(day.day()) +
                              "-" + TwoDigits(when.hour()) + TwoDigits(when.minute()) + TwoDigits(when.second());
    return (file.parent_path() / (file.stem().string() + "-" + stamp + file.extension().string())).string();
}

void BackUpDatabaseFile(const std::string& database, const std::string& archive)
{
    const fs::path source = fs::absolute(database);
    const fs::path target = fs::absolute(archive);
    std::error_code ec;
    if (!fs::is_regular_file(source, ec))
        throw std::runtime_error("O arquivo '" + source.string() + "' não foi encontrado.");

    ScratchFolder scratch(target.parent_path(), ".backup-");
    const fs::path copy = scratch.path() / source.filename();
    try {
        db::Database::open(source.string()).backupTo(copy.string());
    } catch (const db::Error& e) {
        if (e.number() == db::err::LockedByOtherUser || e.number() == db::err::TableLocked)
            throw std::runtime_error("O banco de dados está sendo atualizado por outro terminal. "
                                     "Tente novamente em instantes.");
        throw std::runtime_error(std::string("Não foi possível copiar o banco de dados: ") + e.what());
    }
    if (!db::checkFile(copy.string()).whole)
        throw std::runtime_error("A cópia do banco de dados não passou na verificação de integridade. "
                                 "O BackUp não foi feito.");

    // The archive is written under another name and put in place whole; an
    // archive that is being updated is first copied so that its other
    // entries stay.
    const fs::path pending = scratch.path() / target.filename();
    if (fs::exists(target, ec))
        fs::copy_file(target, pending);
    Archiver::Add(pending.string(), copy.string());
    fs::rename(pending, target, ec);
    if (ec) {
        // Another file system: copied, then the copy renamed into place.
        const fs::path beside = target.string() + ".novo";
        fs::copy_file(pending, beside, fs::copy_options::overwrite_existing);
        fs::rename(beside, target);
    }
}

std::string RestoreDatabaseFile(const std::string& archive, const std::string& target)
{
    const fs::path targetPath = fs::absolute(target);
    std::error_code ec;
    if (!fs::is_regular_file(archive, ec))
        throw std::runtime_error("O arquivo '" + archive + "' não foi encontrado.");

    // The program lets go of the file first; from here on a failure leaves
    // the old file in place and the caller opens it again.
    // Exactly one entry, a plain file under a bare database name: an entry
    // with a folder part or "..", a link or a second file is refused before
    // anything is extracted.
    const std::vector<Archiver::Entry> entries = Archiver::List(archive);
    if (entries.size() != 1 || entries.front().link || entries.front().folder ||
        entries.front().name.find_first_of("/\\") != std::string::npos || entries.front().name.rfind(".", 0) == 0 ||
        !HasDatabaseExtension(entries.front().name))
        throw std::runtime_error(NoDatabaseText);

    CloseProgramConnections();
    ScratchFolder scratch(targetPath.parent_path(), ".restauracao-");
    Archiver::Extract(archive, scratch.path().string());
    const fs::path restored = SoleDatabaseIn(scratch.path());
    if (restored.empty())
        throw std::runtime_error(NoDatabaseText);
    const db::FileCheck check = db::checkFile(restored.string());
    if (!check.readable || !check.whole || !check.hasTable("Parametros"))
        throw std::runtime_error(DamagedText);
    if (check.version > db::programSchema().version())
        throw std::runtime_error("O BackUp selecionado é de uma versão mais nova do sistema.");

    db::SoleUse sole(targetPath.string());
    if (!sole.taken())
        throw std::runtime_error("O banco de dados está aberto em outro terminal. "
                                 "Feche o sistema nos outros terminais e repita a restauração.");
    // A journal left beside the file belongs to a write still under way
    // (or cut short); it would be played back into the new file.
    if (fs::exists(targetPath.string() + "-journal", ec))
        throw std::runtime_error("O banco de dados está sendo atualizado por outro terminal.");

    // The file being replaced is kept, whole, under a dated name; only then
    // is the restored one renamed over it in one step.
    const std::string kept = DatedCopyPath(targetPath.string(), rt::now());
    if (fs::exists(kept, ec))
        throw std::runtime_error("Já existe o arquivo '" + kept + "'. Tente novamente em instantes.");
    fs::copy_file(targetPath, kept, ec);
    if (ec) {
        const std::string why = ec.message();
        fs::remove(kept, ec);
        throw std::runtime_error("Não foi possível guardar uma cópia do banco de dados atual: " + why);
    }
    fs::rename(restored, targetPath, ec);
    if (ec) {
        const std::string why = ec.message();
        fs::remove(kept, ec);
        throw std::runtime_error("Não foi possível substituir o banco de dados: " + why);
    }
    return kept;
}

} // namespace tools
