#pragma once
// Which processes have a database file open.
//
// SQLite takes no lock while a connection sits idle, so nothing in the file
// tells that another workstation still has it open. Every connection of this
// layer therefore marks its file as in use: a shared lock on one byte far
// past the bytes SQLite locks, held on one open file description per file
// and process for as long as the process keeps a connection to it. Another
// process that wants the file alone (the restore that replaces it) asks for
// that byte exclusively and is refused while any other process holds it.
//
// The locks belong to the mark's open file description, not to the process,
// so SQLite closing descriptors of its own never drops them. The other way
// round, closing any descriptor of a file drops the process's record locks,
// SQLite's among them: the mark's descriptor is therefore opened only while
// the process has no connection to the file and closed only after the last
// one has gone.
#include <memory>
#include <string>

namespace db {

class FileUse;

// What another process's opening says when it could not wait for a restore
// to finish.
inline constexpr const char* RestoringText =
    "O banco de dados está sendo restaurado em outro terminal. Aguarde o fim da restauração e tente novamente.";

// The process's mark on `path` (made on first use, shared afterwards; one
// per file, whatever name reaches it). Null when the file cannot be opened
// or the file system keeps no such locks. While another process holds the
// file alone (a restore replacing it) the call waits, and then marks the
// file found under the name by then, the restored one; after a few seconds
// it gives up with db::Error (RestoringText).
std::shared_ptr<FileUse> MarkFileInUse(const std::string& path);

// The first 100 bytes of the marked file (SQLite's header) as the file holds
// them at each read, through a shared mapping: reading them costs no system
// call. Null while the file is shorter than that or cannot be mapped.
const volatile unsigned char* MappedHeader(FileUse& use);

// The file taken for this process alone, until the object dies: no other
// process may hold a mark meanwhile, and none can take one (their opening
// waits, see MarkFileInUse). `taken()` is false when another process has the
// file open.
class SoleUse {
public:
    explicit SoleUse(const std::string& path);
    ~SoleUse();
    SoleUse(const SoleUse&) = delete;
    SoleUse& operator=(const SoleUse&) = delete;
    bool taken() const { return taken_; }

private:
    std::shared_ptr<FileUse> mark_;
    bool taken_ = false;
};

} // namespace db
