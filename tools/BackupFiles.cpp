#include "tools/BackupFiles.h"

#include <signal.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "core/Globals.h"
#include "core/SystemDatabase.h"
#include "platform/db/Database.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/FileLayer.h"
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

std::function<void(std::string_view)>& stepHook()
{
    static std::function<void(std::string_view)> hook;
    return hook;
}

std::function<std::uintmax_t(const fs::path&)>& freeSpaceHook()
{
    static std::function<std::uintmax_t(const fs::path&)> hook;
    return hook;
}

void Step(std::string_view step)
{
    if (stepHook())
        stepHook()(step);
}

// This machine's name as it goes into a scratch folder's name: over a shared
// folder the process named there may be another workstation's.
std::string HostName()
{
    char name[256] = {};
    if (::gethostname(name, sizeof name - 1) != 0 || name[0] == '\0')
        return "local";
    std::string host = name;
    std::replace(host.begin(), host.end(), '/', '_');
    return host;
}

bool ProcessAlive(long pid)
{
    if (pid <= 0 || pid != static_cast<pid_t>(pid))
        return false;
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

bool AllOf(std::string_view text, int (*test)(int))
{
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [test](char c) { return test(static_cast<unsigned char>(c)) != 0; });
}

// A marked scratch folder a day old cannot belong to a backup or restore
// still running, whichever machine made it.
constexpr auto ScratchAge = std::chrono::hours(24);
// A mark is a few short lines; anything longer is no mark of ours.
constexpr std::uintmax_t LargestMark = 1024;

struct ScratchOwner {
    std::string host;
    long pid = 0;
};

// The owner named by the mark in `folder`, when it holds one exactly as a
// backup or restore writes it: a plain file (no link) of the mark's name
// whose text is the mark's text for some machine and process.
std::optional<ScratchOwner> ReadMark(const fs::path& folder)
{
    const fs::path mark = folder / ScratchMarkName;
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(mark, ec);
    if (ec || !fs::is_regular_file(status))
        return std::nullopt;
    const std::uintmax_t size = fs::file_size(mark, ec);
    if (ec || size > LargestMark)
        return std::nullopt;
    std::ifstream in(mark, std::ios::binary);
    std::string text(static_cast<std::size_t>(size), '\0');
    if (!in.read(text.data(), static_cast<std::streamsize>(text.size())))
        return std::nullopt;
    // "<heading>\n<host>\n<pid>\n", nothing before or after.
    std::vector<std::string_view> lines;
    std::string_view rest = text;
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        if (end == std::string_view::npos)
            return std::nullopt;
        lines.push_back(rest.substr(0, end));
        rest.remove_prefix(end + 1);
    }
    if (lines.size() != 3 || lines[2].size() > 9 || !AllOf(lines[2], std::isdigit))
        return std::nullopt;
    ScratchOwner owner{std::string(lines[1]), std::stol(std::string(lines[2]))};
    if (text != ScratchMarkText(owner.host, owner.pid))
        return std::nullopt;
    return owner;
}

// Removes the scratch folders `prefix` left in `folder` by a backup or
// restore that was killed: marked ones whose process on this machine has
// ended, and marked ones a day old. A folder is known as scratch by its mark
// alone, never by its name, which a person's own folder may share: one
// without the mark is never touched (that includes the empty folder of a run
// killed between making it and marking it, left as it is). Another
// machine's, or one whose process still runs, stays until a day old.
void RemoveStaleScratch(const fs::path& folder, std::string_view prefix)
{
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    if (ec)
        return;
    const std::string host = HostName();
    for (const fs::directory_entry& entry : it) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with(prefix) || entry.is_symlink(ec) || !entry.is_directory(ec))
            continue;
        const std::optional<ScratchOwner> owner = ReadMark(entry.path());
        if (!owner)
            continue;
        bool stale = owner->host == host && !ProcessAlive(owner->pid);
        if (!stale) {
            const auto marked = fs::last_write_time(entry.path() / ScratchMarkName, ec);
            stale = !ec && fs::file_time_type::clock::now() - marked > ScratchAge;
        }
        if (stale)
            fs::remove_all(entry.path(), ec);
    }
}

// A fresh folder beside `beside`, removed with whatever it holds. The mark
// naming this machine and process goes in before anything else, so that the
// next run can tell a folder left by a killed run from one still in use, and
// both from a person's; those left are removed first.
class ScratchFolder {
public:
    ScratchFolder(const fs::path& beside, const char* prefix)
    {
        RemoveStaleScratch(beside, prefix);
        const std::string failed = "Não foi possível criar uma pasta temporária em '" + beside.string() + "'.";
        const std::string host = HostName();
        const long pid = static_cast<long>(::getpid());
        std::string name = (beside / (std::string(prefix) + host + "-" + std::to_string(pid) + "-XXXXXX")).string();
        if (!::mkdtemp(name.data()))
            throw std::runtime_error(failed);
        path_ = name;
        const std::string mark = ScratchMarkText(host, pid);
        std::ofstream out(path_ / ScratchMarkName, std::ios::binary | std::ios::trunc);
        out.write(mark.data(), static_cast<std::streamsize>(mark.size()));
        out.close();
        if (!out) {
            std::error_code ec;
            fs::remove_all(path_, ec);
            throw std::runtime_error(failed);
        }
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
// A disk's failure, in the words the database's own failures are said in.
const char* const ReadOrWriteFailed = "erro de leitura ou gravação no disco";

bool HasDatabaseExtension(const fs::path& file)
{
    return rt::FoldCase(file.extension().string()) == rt::FoldCase(".mdb");
}

// Kept free beyond what a restore writes, so the shop's disk is never filled
// to the last byte.
constexpr std::uintmax_t SpaceMargin = 32u << 20;

std::function<void()>& restoreHook()
{
    static std::function<void()> hook;
    return hook;
}

std::uint64_t BigEndian(std::string_view bytes, std::size_t at, std::size_t width)
{
    std::uint64_t n = 0;
    for (std::size_t i = 0; i < width; ++i)
        n = n << 8 | static_cast<unsigned char>(bytes[at + i]);
    return n;
}

// Whether a database header (its first 100 bytes) accounts for a file of
// exactly `size` bytes. Every file SQLite writes today keeps its page count
// current (the change counter at 92 equals the one at 24); a count that is
// not current accounts for nothing.
bool HeaderAccountsFor(std::string_view header, std::uint64_t size)
{
    static constexpr std::string_view Magic("SQLite format 3\0", 16);
    if (header.size() < 100 || header.substr(0, Magic.size()) != Magic)
        return false;
    const std::uint64_t sizeField = BigEndian(header, 16, 2);
    const std::uint64_t pageSize = sizeField == 1 ? 65536 : sizeField;
    const std::uint64_t pages = BigEndian(header, 28, 4);
    const bool validPageSize = pageSize >= 512 && pageSize <= 65536 && (pageSize & (pageSize - 1)) == 0;
    return validPageSize && pages != 0 && BigEndian(header, 92, 4) == BigEndian(header, 24, 4) &&
           pageSize * pages == size;
}

// Unpacks the archive's single entry into `file`, refusing as soon as what
// comes out is not what the archive declared: no database header, a header
// that does not give the file exactly the declared size (its page count not
// current, a page size SQLite never writes, or pages that add up to another
// size), more bytes than declared (a lying directory or an archive built to
// fill the disk), fewer, or an archiver failure (a damaged entry). The
// header is judged before anything is written, so no more is ever written
// than it accounts for. Nothing is left of `file` after a refusal.
void UnpackDatabase(const std::string& archive, std::uint64_t declared, const fs::path& file)
{
    constexpr std::size_t HeaderSize = 100;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out)
        throw std::runtime_error("Não foi possível criar o arquivo '" + file.string() + "'.");
    std::string pending;   // what came before the header could be judged
    bool judged = false;
    std::uint64_t written = 0;
    bool refused = false;
    const int status = Archiver::Unpack(archive, [&](std::string_view piece) {
        if (written + pending.size() + piece.size() > declared) {
            refused = true;
            return false;
        }
        if (!judged) {
            pending.append(piece);
            if (pending.size() < HeaderSize && pending.size() < declared)
                return true;
            if (!HeaderAccountsFor(pending, declared)) {
                refused = true;
                return false;
            }
            judged = true;
            piece = pending;
        }
        out.write(piece.data(), static_cast<std::streamsize>(piece.size()));
        written += piece.size();
        pending.clear();
        Step("restore:unpacking");
        return static_cast<bool>(out);
    });
    out.close();
    if (refused || status != 0 || written != declared || !out) {
        std::error_code ec;
        fs::remove(file, ec);
        throw std::runtime_error(refused || status > 0 || written != declared ? DamagedText
                                                                               : "Não foi possível gravar o arquivo '" +
                                                                                     file.string() + "'.");
    }
}

// SQLite's write lock on a file, held by a connection of its own (the copy
// is read through another: a connection writing cannot be the source of a
// copy), so no writer anywhere starts while the lock is held.
class WriteLock {
public:
    explicit WriteLock(const std::string& path)
    {
        if (sqlite3_open_v2(path.c_str(), &handle_, SQLITE_OPEN_READWRITE, db::FileLayerName()) != SQLITE_OK ||
            sqlite3_busy_timeout(handle_, LockWaitMs) != SQLITE_OK ||
            sqlite3_exec(handle_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
            // The engine's failure in the clerk's words; its own text goes to the log.
            const int code = handle_ ? sqlite3_extended_errcode(handle_) : SQLITE_NOMEM;
            const std::string engine = handle_ ? sqlite3_errmsg(handle_) : sqlite3_errstr(SQLITE_NOMEM);
            sqlite3_close_v2(handle_);
            const int number = db::errorNumberFor(code, engine);
            db::Error error(number, db::readableText(code, number), "Could not lock '" + path + "': " + engine);
            error.setEngineCode(code);
            db::logError(error);
            throw std::runtime_error(error.what());
        }
    }
    ~WriteLock()
    {
        sqlite3_exec(handle_, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close_v2(handle_);
    }
    WriteLock(const WriteLock&) = delete;
    WriteLock& operator=(const WriteLock&) = delete;

private:
    static constexpr int LockWaitMs = 3000;
    sqlite3* handle_ = nullptr;
};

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

void SetRestoreHook(std::function<void()> hook)
{
    restoreHook() = std::move(hook);
}

void SetStepHook(std::function<void(std::string_view step)> hook)
{
    stepHook() = std::move(hook);
}

void SetFreeSpaceHook(std::function<std::uintmax_t(const fs::path& folder)> hook)
{
    freeSpaceHook() = std::move(hook);
}

std::string ScratchMarkText(const std::string& host, long pid)
{
    return std::string(ScratchMarkHeading) + "\n" + host + "\n" + std::to_string(pid) + "\n";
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
    const std::uint64_t failuresBefore = db::FileFailures();
    if (!db::checkFile(copy.string()).whole) {
        if (db::FileFailures() != failuresBefore)
            throw std::runtime_error(std::string("Não foi possível ler a cópia do banco de dados: ") + ReadOrWriteFailed +
                                     ". O BackUp não foi feito.");
        throw std::runtime_error("A cópia do banco de dados não passou na verificação de integridade. "
                                 "O BackUp não foi feito.");
    }
    Step("backup:copied");

    // The archive is written under another name and put in place whole. An
    // archive being updated has its database entry replaced; one holding
    // anything else could never be restored, so it is refused before it
    // changes.
    const fs::path pending = scratch.path() / target.filename();
    if (fs::exists(target, ec)) {
        std::vector<Archiver::Entry> held;
        try {
            held = Archiver::List(target.string());
        } catch (const std::runtime_error&) {
            throw std::runtime_error("O arquivo '" + target.string() + "' já existe e não é um BackUp do sistema. " +
                                     "Escolha outro nome para o BackUp.");
        }
        for (const Archiver::Entry& entry : held)
            if (entry.name != source.filename().string() || entry.link || entry.folder)
                throw std::runtime_error("O BackUp '" + target.string() + "' contém o arquivo '" + entry.name +
                                         "', que não é o banco de dados do sistema. Escolha outro nome para o BackUp.");
        fs::copy_file(target, pending);
    }
    Archiver::Add(pending.string(), copy.string());
    Step("backup:archived");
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

    // Exactly one entry, a plain file under a bare database name: an entry
    // with a folder part or "..", a link or a second file is refused before
    // anything is extracted.
    const std::vector<Archiver::Entry> entries = Archiver::List(archive);
    if (entries.size() != 1 || entries.front().link || entries.front().folder ||
        entries.front().name.find_first_of("/\\") != std::string::npos || entries.front().name.rfind(".", 0) == 0 ||
        !HasDatabaseExtension(entries.front().name))
        throw std::runtime_error(NoDatabaseText);

    // The archiver could only ask for a password that nobody is there to
    // give: a locked entry is refused before anything is unpacked.
    if (entries.front().encrypted)
        throw std::runtime_error(DamagedText);

    // Room for the unpacked file and the dated copy of the current one,
    // checked before anything is written into the shop's folder.
    const Archiver::Entry& entry = entries.front();
    std::error_code spaceError;
    std::uintmax_t available = 0;
    if (freeSpaceHook())
        available = freeSpaceHook()(targetPath.parent_path());
    else
        available = fs::space(targetPath.parent_path(), spaceError).available;
    std::error_code sizeError;
    std::uintmax_t current = fs::file_size(targetPath, sizeError);
    if (sizeError)
        current = 0;
    if (!spaceError && (entry.size > available || available - entry.size < current + SpaceMargin))
        throw std::runtime_error("Não há espaço livre suficiente em '" + targetPath.parent_path().string() +
                                 "' para restaurar o BackUp selecionado.");

    // The program lets go of the file first; from here on a failure leaves
    // the old file in place and the caller opens it again.
    CloseProgramConnections();
    ScratchFolder scratch(targetPath.parent_path(), ".restauracao-");
    const fs::path restored = scratch.path() / entry.name;
    UnpackDatabase(archive, entry.size, restored);
    const std::uint64_t failuresBefore = db::FileFailures();
    const db::FileCheck check = db::checkFile(restored.string());
    // A disk that failed a read of the unpacked file says nothing of the
    // BackUp: it is not called damaged.
    if ((!check.readable || !check.whole) && db::FileFailures() != failuresBefore)
        throw std::runtime_error(std::string("Não foi possível ler o banco de dados do BackUp selecionado: ") +
                                 ReadOrWriteFailed + ". Nada foi alterado.");
    if (!check.readable || !check.whole || !check.hasTable("Parametros"))
        throw std::runtime_error(DamagedText);
    if (check.version > db::programSchema().version())
        throw std::runtime_error("O BackUp selecionado é de uma versão mais nova do sistema.");
    Step("restore:unpacked");

    // From here until the restored file is in place no other process can
    // open the file: their openings wait for the new one.
    std::optional<db::SoleUse> sole;
    try {
        sole.emplace(targetPath.string());
    } catch (const db::Error& e) {
        throw std::runtime_error(e.what());
    }
    if (!sole->taken())
        throw std::runtime_error("O banco de dados está aberto em outro terminal. "
                                 "Feche o sistema nos outros terminais e repita a restauração.");
    // A journal left beside the file belongs to a write still under way
    // (or cut short); it would be played back into the new file.
    if (fs::exists(targetPath.string() + "-journal", ec))
        throw std::runtime_error("O banco de dados está sendo atualizado por outro terminal.");

    // The file being replaced is kept under a dated name, copied through the
    // database itself while it is held against writers, so the copy is the
    // last committed state; it is written in the scratch folder and takes
    // its dated name only once whole, so a restore cut short never leaves a
    // dated copy that does not open. Only then is the restored one renamed
    // over the file in one step.
    const std::string kept = DatedCopyPath(targetPath.string(), rt::now());
    if (fs::exists(kept, ec))
        throw std::runtime_error("Já existe o arquivo '" + kept + "'. Tente novamente em instantes.");
    const fs::path keptWhileWritten = scratch.path() / fs::path(kept).filename();
    try {
        WriteLock held(targetPath.string());
        db::Database::open(targetPath.string()).backupTo(keptWhileWritten.string());
        Step("restore:dated-copy-written");
        fs::rename(keptWhileWritten, kept);
        if (restoreHook())
            restoreHook()();
        fs::rename(restored, targetPath, ec);
    } catch (const std::exception& e) {
        db::Database::closeAll();
        fs::remove(kept, ec);
        throw std::runtime_error(std::string("Não foi possível guardar uma cópia do banco de dados atual: ") +
                                 e.what());
    }
    // The connection used for the copy still reads the replaced file.
    db::Database::closeAll();
    if (ec) {
        const std::string why = ec.message();
        fs::remove(kept, ec);
        throw std::runtime_error("Não foi possível substituir o banco de dados: " + why);
    }
    return kept;
}

} // namespace tools
