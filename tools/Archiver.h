#pragma once
// The outside archiver of the backups: Debian's zip and unzip, started
// with an argument vector (never a command line through a shell), so a path
// with blanks, quotes or ";" is always one argument.
#include <stdexcept>
#include <string>

namespace tools {

class Archiver {
public:
    static constexpr const char* ZipProgram = "zip";
    static constexpr const char* UnzipProgram = "unzip";

    // The full path of the program on PATH; "" when it is not installed.
    static std::string Find(const std::string& program);

    // Adds the file to the archive under its bare name (the archive is made
    // when missing; an existing entry of that name is replaced) and waits.
    // Throws std::runtime_error, with a description for the person, when the
    // archiver cannot be started or reports a failure.
    static void Add(const std::string& archive, const std::string& file);
    // Extracts every entry of the archive into the folder and waits; throws
    // as Add does.
    static void Extract(const std::string& archive, const std::string& folder);
};

} // namespace tools
