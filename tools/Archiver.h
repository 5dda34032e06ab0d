#pragma once
// The outside archiver of the backups: Debian's zip and unzip, started
// with an argument vector (never a command line through a shell), so a path
// with blanks, quotes or ";" is always one argument.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/system/Process.h"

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
    // One entry of an archive as its directory records it.
    struct Entry {
        std::string name;     // as stored, with any folder part
        bool link = false;    // a symbolic link (stored by a Unix zip)
        bool folder = false;  // a folder entry (name ending in "/")
        std::uint64_t size = 0;   // unpacked size, as the directory declares it
        // Locked with a password (in the directory or in the entry's own
        // header): the archiver could only ask for it.
        bool encrypted = false;
    };
    // The entries of the archive, read from its central directory without
    // extracting anything. Throws std::runtime_error when the file is no zip
    // archive this program can read.
    static std::vector<Entry> List(const std::string& archive);

    // Extracts every entry of the archive into the folder and waits; throws
    // as Add does.
    static void Extract(const std::string& archive, const std::string& folder);

    // Unpacks every entry of the archive, one after the other, into `sink`
    // (which may stop it) and waits. Returns the archiver's exit code (0 when
    // every entry came out whole; -1 when the sink stopped it); throws as Add
    // does when the archiver cannot be started.
    static int Unpack(const std::string& archive, const sys::OutputSink& sink);
};

} // namespace tools
