/*
 * Puts a thin layer between SQLite and the system's "unix" file access, so that a chosen page read
 * or write of a chosen database file goes wrong. Constructing a FailingFile sets the shared fault
 * state and makes the layer the default, so a database must be opened after that to be affected.
 * Opening wraps the system's file in one that remembers whether its path matched; reads and writes
 * then ask strikes() whether to fail, and the other calls pass straight through. The state is one
 * per process, so a second FailingFile replaces the first one's settings and counts.
 */
#include "FailingFile.h"

#include <sqlite3.h>

#include <cstring>
#include <string>

namespace testsupport {

namespace {

struct Faults {
    bool armed = false;
    std::string pathPart;
    FileFault fault = FileFault::ShortRead;
    // Which eligible step fails, counted from 1 across the watched files together; 0 fails each of
    // them.
    int k = 1;
    bool firstPage = false;
    int seen = 0;
    int failed = 0;
};

Faults& faults()
{
    static Faults f;
    return f;
}

sqlite3_vfs* system()
{
    // Looked up by name, not as the default, since the layer itself becomes the default and would
    // otherwise wrap itself.
    static sqlite3_vfs* const vfs = sqlite3_vfs_find("unix");
    return vfs;
}

// SQLite allocates this and sees only `base`, which must stay first for the casts from
// sqlite3_file* to hold.
struct File {
    sqlite3_file base;
    sqlite3_file* real;
    bool watched;
};

sqlite3_file* real(sqlite3_file* f)
{
    return reinterpret_cast<File*>(f)->real;
}

// Whether this step of a watched file is the one to fail.
bool strikes(sqlite3_file* f, bool write, int amount, sqlite3_int64 offset)
{
    Faults& x = faults();
    if (!x.armed || !reinterpret_cast<File*>(f)->watched || write != (x.fault == FileFault::WriteError))
        return false;
    // A page read, not the header's change counter.
    if (!write && (amount < 512 || (offset < amount && !x.firstPage)))
        return false;
    // With k = 3 the first two eligible steps pass, the third fails and the fourth passes again,
    // because `seen` keeps counting.
    ++x.seen;
    if (x.k != 0 && x.seen != x.k)
        return false;
    ++x.failed;
    return true;
}

int fileRead(sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset)
{
    const int rc = real(f)->pMethods->xRead(real(f), buffer, amount, offset);
    // The real read comes first, so a genuine error is returned as it is and doesn't use up a
    // count.
    if (rc != SQLITE_OK || !strikes(f, false, amount, offset))
        return rc;
    switch (faults().fault) {
    case FileFault::ShortRead:
        // Keeps the first half and zeroes the rest: of 4096 bytes, the last 2048. An odd amount
        // zeroes the extra byte too.
        std::memset(static_cast<char*>(buffer) + amount / 2, 0, static_cast<std::size_t>(amount - amount / 2));
        return SQLITE_IOERR_SHORT_READ;
    case FileFault::ZeroedRead:
        std::memset(buffer, 0, static_cast<std::size_t>(amount));
        // Reported as success, so the engine takes the zeros for the page's content.
        return SQLITE_OK;
    default:
        return SQLITE_IOERR_READ;
    }
}

int fileWrite(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset)
{
    // Asked before writing, so a failed write leaves the file's bytes untouched.
    if (strikes(f, true, amount, offset))
        return SQLITE_IOERR_WRITE;
    return real(f)->pMethods->xWrite(real(f), data, amount, offset);
}

int fileClose(sqlite3_file* f)
{
    const int rc = real(f)->pMethods->xClose(real(f));
    sqlite3_free(real(f));
    return rc;
}

#define FORWARD(name, params, args)                                                                                    \
    int name params                                                                                                    \
    {                                                                                                                  \
        return real(f)->pMethods->name args;                                                                           \
    }
FORWARD(xTruncate, (sqlite3_file * f, sqlite3_int64 size), (real(f), size))
FORWARD(xSync, (sqlite3_file * f, int flags), (real(f), flags))
FORWARD(xFileSize, (sqlite3_file * f, sqlite3_int64* size), (real(f), size))
FORWARD(xLock, (sqlite3_file * f, int level), (real(f), level))
FORWARD(xUnlock, (sqlite3_file * f, int level), (real(f), level))
FORWARD(xCheckReservedLock, (sqlite3_file * f, int* out), (real(f), out))
FORWARD(xFileControl, (sqlite3_file * f, int op, void* arg), (real(f), op, arg))
FORWARD(xSectorSize, (sqlite3_file * f), (real(f)))
FORWARD(xDeviceCharacteristics, (sqlite3_file * f), (real(f)))
#undef FORWARD

// Version 1: the program's files use no shared memory and no mapping.
const sqlite3_io_methods Methods = {1,
                                    fileClose,
                                    fileRead,
                                    fileWrite,
                                    xTruncate,
                                    xSync,
                                    xFileSize,
                                    xLock,
                                    xUnlock,
                                    xCheckReservedLock,
                                    xFileControl,
                                    xSectorSize,
                                    xDeviceCharacteristics,
                                    nullptr,
                                    nullptr,
                                    nullptr,
                                    nullptr,
                                    nullptr,
                                    nullptr};

int open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags)
{
    File* file = reinterpret_cast<File*>(f);
    // SQLite calls xClose after a failed open unless pMethods is null, so it stays null until
    // there is a real file to close.
    file->base.pMethods = nullptr;
    file->real = static_cast<sqlite3_file*>(sqlite3_malloc(system()->szOsFile));
    std::memset(file->real, 0, static_cast<std::size_t>(system()->szOsFile));
    const int rc = system()->xOpen(system(), name, file->real, flags, outFlags);
    if (file->real->pMethods == nullptr) {
        sqlite3_free(file->real);
        return rc != SQLITE_OK ? rc : SQLITE_CANTOPEN;
    }
    // Journals are not watched, only main databases whose path contains pathPart; an empty
    // pathPart matches any named one.
    file->watched = (flags & SQLITE_OPEN_MAIN_DB) != 0 && name != nullptr
                    && std::string(name).find(faults().pathPart) != std::string::npos;
    file->base.pMethods = &Methods;
    return rc;
}

sqlite3_vfs* layer()
{
    static sqlite3_vfs vfs = [] {
        sqlite3_vfs v = *system();
        v.zName = "dolvex-test-failing-file";
        // Tells SQLite how much room to allocate for each wrapper; the system's own file object is
        // allocated separately in open().
        v.szOsFile = sizeof(File);
        v.xOpen = open;
        v.pNext = nullptr;
        // Version 1 calls: the system's own beyond it take their own layer.
        v.iVersion = 2;
        v.xSetSystemCall = nullptr;
        v.xGetSystemCall = nullptr;
        v.xNextSystemCall = nullptr;
        return v;
    }();
    return &vfs;
}

} // namespace

FailingFile::FailingFile(std::string pathPart, FileFault fault, int k, bool firstPage)
{
    faults() = Faults{true, std::move(pathPart), fault, k, firstPage, 0, 0};
    sqlite3_vfs_register(layer(), 1);
}

FailingFile::~FailingFile()
{
    faults().armed = false;
    // Files opened meanwhile keep these methods, which then only pass on.
    sqlite3_vfs_unregister(layer());
}

int FailingFile::failed() const
{
    // With a nonzero k this is at most 1, and 0 means the k-th step was never reached.
    return faults().failed;
}

} // namespace testsupport
