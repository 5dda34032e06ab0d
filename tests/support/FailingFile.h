#pragma once
// A file that fails beneath the database engine, as a disk or a shared
// folder does: while one lives, it is SQLite's default file layer, under the
// program's own, and the chosen reads or writes of the database files whose
// path holds the given part fail. Only files opened while one lives are
// reached: make it before the file is opened (db::Database::closeAll, then
// open).
#include <string>

namespace testsupport {

enum class FileFault {
    ShortRead,  // fewer bytes come back than the file holds (the rest zeros)
    ZeroedRead, // the read succeeds with zeros in place of the page
    ReadError,  // the read fails
    WriteError, // the write fails
};

class FailingFile {
public:
    // The `k`-th read of a page (or write, for WriteError) from now fails
    // as `fault` says; `k` = 0: every one. Reads of the first page count
    // only when `firstPage` (it holds the tables' list, read at every
    // opening).
    FailingFile(std::string pathPart, FileFault fault, int k = 1, bool firstPage = false);
    ~FailingFile();
    FailingFile(const FailingFile&) = delete;
    FailingFile& operator=(const FailingFile&) = delete;

    // How many failed so far.
    int failed() const;
};

} // namespace testsupport
