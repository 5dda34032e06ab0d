#pragma once
#include <cstdint>
// The layer every database file of the program is opened through, over the
// system's own (SQLite's default file layer).
//
// SQLite takes a read that comes back short for a read past the end of the
// file: it fills the rest of the page with zeros and goes on with it. Where
// the file does hold those bytes (a shared folder or a disk handing back
// fewer bytes than asked), the page is no page of the file: SQLite would
// say the file is damaged, and keep the zeroed page in its cache. This
// layer says such a read failed (SQLITE_IOERR_READ), as any failed read: a
// read past the end of the file is still a short read.
namespace db {

// The name to open a file with (sqlite3_open_v2's last argument), the layer
// made known to SQLite at the first call. Beneath it lies the file layer
// that is SQLite's default at each opening.
const char* FileLayerName();

// How many reads, writes, syncs and truncations of a file opened through
// the layer have failed on the disk since the program started: a check that
// found a file unreadable tells by it a disk's failure from a file that is
// no database.
std::uint64_t FileFailures();

} // namespace db
