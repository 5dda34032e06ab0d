#pragma once
// The command-line actions of `dolvex` that run without the front end:
//
//   dolvex --init DIR   creates the database of DIR for a scripted install,
//                       reading the first user's name and password from
//                       standard input (one line each);
//   dolvex --demo DIR   the same, then fills the new database with a small
//                       made-up shop to try the program on.
//
// Both refuse a folder that already holds a database and leave it untouched.
#include <iosfwd>

namespace core {

// Runs the action named on the command line, if any. `handled` tells whether
// there was one; the result is then the program's exit code: 0 done, 1
// refused or failed (the reason written to `err`), 2 a wrong command line.
int RunCommandLine(int argc, char** argv, bool& handled);
int RunCommandLine(int argc, char** argv, bool& handled, std::istream& in, std::ostream& out, std::ostream& err);

} // namespace core
