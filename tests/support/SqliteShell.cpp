/*
 * Builds shell command lines, runs them through popen and gathers their output and exit status.
 */
#include "support/SqliteShell.h"

#include <sys/wait.h>
#include <cstdio>

namespace testsupport {

ShellRun RunShellLine(const std::string& commandLine)
{
    ShellRun run;
    // The parentheses make the redirection cover the whole line; without them, in "a; b" only b's
    // errors would be caught.
    FILE* pipe = ::popen(("(" + commandLine + ") 2>&1").c_str(), "r");
    if (pipe == nullptr)
        return run;
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        run.output.append(buffer, n);
    const int status = ::pclose(pipe);
    run.status = status != -1 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

std::string ShellWord(std::string_view text)
{
    std::string out = "'";
    // A single quote closes the word, adds an escaped quote and reopens it: it's becomes
    // 'it'\''s'.
    for (char c : text)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

ShellRun RunSqlite3(const std::string& file, const std::string& sql, const std::string& extension)
{
    std::string line = "sqlite3 -batch";
    if (!extension.empty())
        line += " -cmd " + ShellWord(".load " + extension);
    return RunShellLine(line + " " + ShellWord(file) + " " + ShellWord(sql));
}

} // namespace testsupport
