#pragma once
// Starting outside programs (the zip archiver for backups) without a shell:
// the arguments go to the program exactly as given, so a file name with
// blanks, quotes or ";" is one argument and never a command.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace sys {

// Runs argv[0] (looked up on PATH when it has no "/") with the arguments
// argv[1..], in `workingFolder` (the current folder when empty), and waits for
// it. Standard input is /dev/null and the program runs in a session of its
// own, without a controlling terminal, so a program that asks a question
// (unzip's "replace?", or its password on /dev/tty) gets no answer and cannot
// hang the caller. Returns the exit
// code, or 128 + the signal number when the program was killed.
// Throws std::system_error when the program cannot be started (not found,
// not executable, no such working folder) and std::invalid_argument for an
// empty argv.
int runProgram(const std::vector<std::string>& argv, const std::filesystem::path& workingFolder = {});

// Receives the program's standard output piece by piece; answering false
// stops the program at once (it is killed), so a caller that has read all it
// will take never waits for the rest.
using OutputSink = std::function<bool(std::string_view)>;

// As runProgram, with the program's standard output going to `sink` instead
// of the caller's. Returns -1 when the sink stopped the program.
int runProgramReading(const std::vector<std::string>& argv, const OutputSink& sink);

} // namespace sys
