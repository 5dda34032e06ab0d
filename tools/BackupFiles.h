#pragma once
// What the backup and restore windows share: folder texts with their
// trailing separator, the place standing in for the diskette drive, their
// fixed messages, and the safe replacement of the database file by the one
// held in a backup archive.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Date.h"
#include "platform/ui/DirList.h"

namespace tools {

inline constexpr const char* AttentionTitle = "Atenção!!!";
inline constexpr const char* CompanyTitle = "Kesmor Softwares";
inline constexpr const char* UnexpectedFailureText = "Ocorreu um erro inesperado neste proccedimento.";
inline constexpr const char* TerminalsQuestion =
    "Atenção!!! Este processo requer que todos os terminais do sistema não estejam processando.\nDeseja continuar?";

// A folder text with its trailing "/": unchanged when it has one, "/"
// appended otherwise (so "" gives "/").
std::string WithTrailingSlash(const std::string& folder);
// "O disco '<folder/>' não pode ser lido."
std::string DiskMessage(const std::string& folder);
// "O executável '<program>' não foi encontrado."
std::string ArchiverMissingMessage(const std::string& program);

// The folder of the removable medium offered as "drive A:", with its
// trailing "/"; /media/floppy/ unless set (tests point it elsewhere).
std::string DisketteFolder();
void SetDisketteFolder(const std::string& folder);

// Space in a backup window's folder list, on the highlighted entry. A
// sub-folder is opened and its position remembered at the current depth,
// which grows by one. An entry of the open path is opened as well: the
// drive's root sets the depth to 0; a folder above the open one lowers the
// depth by as many levels and highlights the sub-folder remembered there, the
// one the person came up from.
void OpenFolderEntry(ui::DirList& list, const std::string& driveRoot, std::int16_t& depth,
                     std::vector<std::int16_t>& remembered);

// The path of the database the program has open (the one it would open
// when none is open yet).
std::string OpenDatabasePath();

// Archives the database file `database` into `archive` under the file's own
// name, so that nothing half-written goes into it: a copy of the last
// committed state is taken through the database itself (a write under way on
// another workstation is waited for), checked whole, and zipped beside the
// archive; only a good result replaces or becomes the archive. Throws
// std::runtime_error with a description for the person; the archive is then
// as it was (or absent). The scratch folder (".backup-<host>-<pid>-...",
// marked as below) is removed at the end; marked ones left beside the archive
// by a backup that was killed are removed at the next one's start.
void BackUpDatabaseFile(const std::string& database, const std::string& archive);

// Replaces the database file `target` with the database held in `archive`
// so that nothing is lost when any step fails. The archive must hold exactly
// one entry, a plain file named as a database and locked with no password
// (the archiver is never left asking for one), whose declared size fits the
// folder's free space (with the dated copy) and which unpacks to exactly that
// size, passes a full integrity check, holds Parametros and is of a schema
// version this program knows. No other workstation may have the target open:
// the program's own connections are closed and the file is taken for this
// process alone (another process opening it meanwhile waits for the restored
// file) while the current file is kept beside it as a dated copy
// ("ArqTS-2024-03-05-101500.Mdb", copied through SQLite under a write lock
// and given that name only once whole) and the restored one is renamed over
// it in one step. The entry is unpacked into a scratch folder
// (".restauracao-<host>-<pid>-...", marked as below) no further than its
// database header accounts for; marked ones left in the folder by a restore
// that was killed are removed at the next one's start. Returns
// the dated copy's path. Throws std::runtime_error with a description for the
// person; the target is then unchanged byte for byte (the program's
// connections may have been closed: the caller reopens them).
std::string RestoreDatabaseFile(const std::string& archive, const std::string& target);

// The mark a backup or restore writes into its scratch folder as soon as it
// has made it, before anything else goes in: the file ScratchMarkName holding
// ScratchMarkText of this machine and process. A folder is removed as a
// killed run's scratch only when it holds exactly such a mark (and its
// process on this machine has ended, or the mark is a day old); a person's
// folder of a like name is never touched. The mark's name ends in neither
// ".zip" nor ".mdb", so no file a backup or restore writes there takes it.
inline constexpr const char* ScratchMarkName = ".pasta-temporaria-dolvex";
inline constexpr const char* ScratchMarkHeading =
    "Pasta temporária do BackUp ou da restauração do Dolvex; o sistema a apaga sozinho.";
// "<heading>\n<host>\n<pid>\n".
std::string ScratchMarkText(const std::string& host, long pid);

// Run by the restore with the file taken and its dated copy made, just
// before the swap (tests hold a restore there); empty for none.
void SetRestoreHook(std::function<void()> hook);
// Run at each named step of a backup ("backup:copied", "backup:archived")
// and of a restore ("restore:unpacking" after each piece written,
// "restore:unpacked", "restore:dated-copy-written"), for tests that cut one
// short there; empty for none.
void SetStepHook(std::function<void(std::string_view step)> hook);
// Tells the restore how many bytes are free in a folder in place of the file
// system, so tests judge the room check on a disk of a known size whatever
// the machine's own holds; empty for the file system's own figure.
void SetFreeSpaceHook(std::function<std::uintmax_t(const std::filesystem::path& folder)> hook);

// The name of the dated copy kept of `database` at `when`:
// "<stem>-yyyy-mm-dd-hhmmss<extension>", in the same folder.
std::string DatedCopyPath(const std::string& database, const rt::DateTime& when);

} // namespace tools
