/*
 * Puts a thin SQLite file layer over the default one, passing calls down while it counts disk
 * failures and tells a failed read from a read past the end. FileLayerName() registers the layer
 * once; from then on SQLite opens files through layerOpen, which opens the real file beneath and
 * keeps it in a LayerFile. Later calls on that file reach the real one through real() and
 * methodsOf(). Reads, writes, truncations and syncs pass their result through counted(), which
 * feeds the one counter that FileFailures() reports for the whole process.
 */
#include "platform/db/FileLayer.h"

#include <atomic>
#include <cstring>
#include <sqlite3.h>

namespace db {

namespace {

constexpr const char* LayerName = "dolvex";

// Whichever thread a connection runs on, each failure counts once.
std::atomic<std::uint64_t> failures{0};

int counted(int rc)
{
    // The low byte is the primary code: SQLITE_IOERR_READ is 266, and 266 & 0xFF is 10,
    // SQLITE_IOERR. A short read has the same low byte, so it must be excluded by name.
    if ((rc & 0xFF) == SQLITE_IOERR && rc != SQLITE_IOERR_SHORT_READ)
        ++failures;
    return rc;
}

// The layer beneath: whatever is SQLite's default when a file is opened
// (the system's own, or one a test puts in its place).
sqlite3_vfs* below()
{
    // Looked up at each call, so a new default serves later openings, while files already open
    // keep the methods they were opened with.
    return sqlite3_vfs_find(nullptr);
}

// A file of ours: the file the layer beneath opened, kept apart so that its
// size need not be known when this layer is made known.
struct LayerFile {
    // Must stay the first member: SQLite hands back a sqlite3_file pointer, which real() casts to
    // LayerFile.
    sqlite3_file base;
    sqlite3_file* real;
};

sqlite3_file* real(sqlite3_file* file)
{
    return reinterpret_cast<LayerFile*>(file)->real;
}

const sqlite3_io_methods& methodsOf(sqlite3_file* file)
{
    return *real(file)->pMethods;
}

int layerClose(sqlite3_file* file)
{
    sqlite3_file* inner = real(file);
    const int rc = inner->pMethods != nullptr ? inner->pMethods->xClose(inner) : SQLITE_OK;
    sqlite3_free(inner);
    return rc;
}

int layerRead(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset)
{
    const int rc = methodsOf(file).xRead(real(file), buffer, amount, offset);
    if (rc != SQLITE_IOERR_SHORT_READ)
        return counted(rc);
    // Past the end of the file a short read is what SQLite expects; within
    // it, the bytes are there and were not read.
    sqlite3_int64 size = 0;
    // In a file of 8192 bytes, 4096 bytes at offset 4096 end at 8192 and must be there, so this is
    // a read error. At offset 8192 they would end at 12288, and the short read stands, as it does
    // when the size cannot be had.
    if (methodsOf(file).xFileSize(real(file), &size) == SQLITE_OK && offset + amount <= size)
        return counted(SQLITE_IOERR_READ);
    return rc;
}

int layerWrite(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset)
{
    return counted(methodsOf(file).xWrite(real(file), data, amount, offset));
}

int layerTruncate(sqlite3_file* file, sqlite3_int64 size)
{
    return counted(methodsOf(file).xTruncate(real(file), size));
}

int layerSync(sqlite3_file* file, int flags)
{
    return counted(methodsOf(file).xSync(real(file), flags));
}

int layerFileSize(sqlite3_file* file, sqlite3_int64* size)
{
    return methodsOf(file).xFileSize(real(file), size);
}

int layerLock(sqlite3_file* file, int level)
{
    // Lock results go back uncounted: a busy lock is ordinary contention between connections, not
    // a disk failure.
    return methodsOf(file).xLock(real(file), level);
}

int layerUnlock(sqlite3_file* file, int level)
{
    return methodsOf(file).xUnlock(real(file), level);
}

int layerCheckReservedLock(sqlite3_file* file, int* reserved)
{
    return methodsOf(file).xCheckReservedLock(real(file), reserved);
}

int layerFileControl(sqlite3_file* file, int op, void* argument)
{
    return methodsOf(file).xFileControl(real(file), op, argument);
}

int layerSectorSize(sqlite3_file* file)
{
    return methodsOf(file).xSectorSize(real(file));
}

int layerDeviceCharacteristics(sqlite3_file* file)
{
    return methodsOf(file).xDeviceCharacteristics(real(file));
}

int layerShmMap(sqlite3_file* file, int region, int size, int extend, void volatile** mapped)
{
    const sqlite3_io_methods& m = methodsOf(file);
    // The shared memory entries exist only from version 2 of the methods table, so the version is
    // checked before the pointer is read.
    return m.iVersion >= 2 && m.xShmMap ? m.xShmMap(real(file), region, size, extend, mapped) : SQLITE_IOERR_SHMMAP;
}

int layerShmLock(sqlite3_file* file, int offset, int n, int flags)
{
    const sqlite3_io_methods& m = methodsOf(file);
    return m.iVersion >= 2 && m.xShmLock ? m.xShmLock(real(file), offset, n, flags) : SQLITE_IOERR_SHMLOCK;
}

void layerShmBarrier(sqlite3_file* file)
{
    const sqlite3_io_methods& m = methodsOf(file);
    if (m.iVersion >= 2 && m.xShmBarrier)
        m.xShmBarrier(real(file));
}

int layerShmUnmap(sqlite3_file* file, int remove)
{
    const sqlite3_io_methods& m = methodsOf(file);
    return m.iVersion >= 2 && m.xShmUnmap ? m.xShmUnmap(real(file), remove) : SQLITE_OK;
}

int layerFetch(sqlite3_file* file, sqlite3_int64 offset, int amount, void** page)
{
    const sqlite3_io_methods& m = methodsOf(file);
    // When the layer beneath has no xFetch, a null page with SQLITE_OK tells SQLite to use xRead
    // instead.
    if (m.iVersion >= 3 && m.xFetch)
        return m.xFetch(real(file), offset, amount, page);
    *page = nullptr;
    return SQLITE_OK;
}

int layerUnfetch(sqlite3_file* file, sqlite3_int64 offset, void* page)
{
    const sqlite3_io_methods& m = methodsOf(file);
    return m.iVersion >= 3 && m.xUnfetch ? m.xUnfetch(real(file), offset, page) : SQLITE_OK;
}

// Version 3 is claimed whatever lies beneath, which is why the shared memory and fetch functions
// check the lower table themselves.
const sqlite3_io_methods LayerMethods = {
    3,
    layerClose,
    layerRead,
    layerWrite,
    layerTruncate,
    layerSync,
    layerFileSize,
    layerLock,
    layerUnlock,
    layerCheckReservedLock,
    layerFileControl,
    layerSectorSize,
    layerDeviceCharacteristics,
    layerShmMap,
    layerShmLock,
    layerShmBarrier,
    layerShmUnmap,
    layerFetch,
    layerUnfetch,
};

int layerOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags)
{
    LayerFile* mine = reinterpret_cast<LayerFile*>(file);
    // Cleared before anything can fail: SQLite calls xClose whenever pMethods is set, even after a
    // failed open.
    mine->base.pMethods = nullptr;
    sqlite3_vfs* inner = below();
    mine->real = static_cast<sqlite3_file*>(sqlite3_malloc(inner->szOsFile));
    if (mine->real == nullptr)
        return SQLITE_NOMEM;
    // Zeroed so that an xOpen which leaves pMethods untouched is seen below as having opened
    // nothing.
    std::memset(mine->real, 0, static_cast<std::size_t>(inner->szOsFile));
    const int rc = inner->xOpen(inner, name, mine->real, flags, outFlags);
    if (mine->real->pMethods == nullptr) {
        // Nothing to close: SQLite calls no close on a file without methods.
        sqlite3_free(mine->real);
        mine->real = nullptr;
        return rc != SQLITE_OK ? rc : SQLITE_CANTOPEN;
    }
    // Reached with an error in rc too, if the lower open left methods behind: SQLite then calls
    // layerClose, which closes the inner file and frees its block.
    mine->base.pMethods = &LayerMethods;
    return rc;
}

int layerDelete(sqlite3_vfs*, const char* name, int syncDir)
{
    // The lower layer is passed its own sqlite3_vfs, not ours, since its functions may rely on
    // what that structure holds.
    return below()->xDelete(below(), name, syncDir);
}

int layerAccess(sqlite3_vfs*, const char* name, int flags, int* result)
{
    return below()->xAccess(below(), name, flags, result);
}

int layerFullPathname(sqlite3_vfs*, const char* name, int size, char* out)
{
    return below()->xFullPathname(below(), name, size, out);
}

void* layerDlOpen(sqlite3_vfs*, const char* name)
{
    return below()->xDlOpen(below(), name);
}

void layerDlError(sqlite3_vfs*, int size, char* out)
{
    below()->xDlError(below(), size, out);
}

void (*layerDlSym(sqlite3_vfs*, void* library, const char* symbol))(void)
{
    return below()->xDlSym(below(), library, symbol);
}

void layerDlClose(sqlite3_vfs*, void* library)
{
    below()->xDlClose(below(), library);
}

int layerRandomness(sqlite3_vfs*, int size, char* out)
{
    return below()->xRandomness(below(), size, out);
}

int layerSleep(sqlite3_vfs*, int microseconds)
{
    return below()->xSleep(below(), microseconds);
}

int layerCurrentTime(sqlite3_vfs*, double* now)
{
    return below()->xCurrentTime(below(), now);
}

int layerGetLastError(sqlite3_vfs*, int size, char* out)
{
    return below()->xGetLastError ? below()->xGetLastError(below(), size, out) : 0;
}

int layerCurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* now)
{
    sqlite3_vfs* inner = below();
    if (inner->iVersion >= 2 && inner->xCurrentTimeInt64)
        return inner->xCurrentTimeInt64(inner, now);
    // The older call gives a Julian day as a fraction, and SQLite wants milliseconds: 2440587.5
    // days times 86400000 is 210866760000000, the start of 1970.
    double days = 0;
    const int rc = inner->xCurrentTime(inner, &days);
    *now = static_cast<sqlite3_int64>(days * 86400000.0);
    return rc;
}

sqlite3_vfs described()
{
    sqlite3_vfs v{};
    v.iVersion = 2;
    v.szOsFile = sizeof(LayerFile);
    v.mxPathname = below()->mxPathname;
    v.zName = LayerName;
    v.xOpen = layerOpen;
    v.xDelete = layerDelete;
    v.xAccess = layerAccess;
    v.xFullPathname = layerFullPathname;
    v.xDlOpen = layerDlOpen;
    v.xDlError = layerDlError;
    v.xDlSym = layerDlSym;
    v.xDlClose = layerDlClose;
    v.xRandomness = layerRandomness;
    v.xSleep = layerSleep;
    v.xCurrentTime = layerCurrentTime;
    v.xGetLastError = layerGetLastError;
    v.xCurrentTimeInt64 = layerCurrentTimeInt64;
    return v;
}

} // namespace

std::uint64_t FileFailures()
{
    return failures;
}

const char* FileLayerName()
{
    // SQLite keeps the pointer it is given: the layer lives as long as the
    // program.
    static sqlite3_vfs layer = described();
    // The 0 keeps this layer from becoming the default; otherwise below() would find the layer
    // itself and its calls would never end. The static runs this once even with several threads
    // calling, and a failed registration is not tried again: each later call returns null.
    static const bool registered = sqlite3_vfs_register(&layer, 0) == SQLITE_OK;
    return registered ? layer.zName : nullptr;
}

} // namespace db
