#pragma once
// The stock sqlite3 program, run as a shop runs it from a terminal: a shell
// command line, its standard output and error read together.
#include <string>
#include <string_view>

namespace testsupport {

struct ShellRun {
    int status = -1;       // the command's exit status; -1 when it did not end normally
    std::string output;    // standard output and error, in the order written
};

// Runs `commandLine` with /bin/sh.
ShellRun RunShellLine(const std::string& commandLine);

// `text` as one word of a shell command line.
std::string ShellWord(std::string_view text);

// sqlite3 on `file` running `sql`, with the extension at `extension` loaded
// first when it is not empty.
ShellRun RunSqlite3(const std::string& file, const std::string& sql, const std::string& extension = {});

} // namespace testsupport
