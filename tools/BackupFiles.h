#pragma once
// What the backup and restore windows share: folder texts with their
// trailing separator, the place standing in for the diskette drive, their
// fixed messages, and the safe replacement of the database file by the one
// held in a backup archive.
#include <string>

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

// The first file matching "*.mdb" (letter case ignored) in the folder, by
// name order; "" when there is none. Throws std::filesystem::filesystem_error
// when the folder cannot be read.
std::string FirstDatabaseFile(const std::string& folder);

// Replaces the database file `target` with the database held in `archive`
// so that nothing is lost when any step fails: the archive is extracted into
// a fresh folder beside the target, the file found there (the entry named as
// the target, or the archive's only database file) must open as a database
// of this program, the program's own connections are closed, and only then
// is it renamed over the target in one step. Throws std::runtime_error with
// a description for the person; the target is then unchanged (the program's
// connections may have been closed: the caller reopens them).
void RestoreDatabaseFile(const std::string& archive, const std::string& target);

} // namespace tools
