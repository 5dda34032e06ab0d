#include "platform/db/FileUse.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <utility>

namespace db {

namespace {

// SQLite's lock bytes start at 1 GiB and span 512 bytes; this one lies well
// beyond them and is never read or written (a lock needs no data there).
constexpr off_t UseByte = 0x40000000LL + 0x10000;

bool lockUseByte(int fd, short type)
{
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = UseByte;
    lock.l_len = 1;
    return ::fcntl(fd, F_OFD_SETLK, &lock) == 0;
}

using FileKey = std::pair<dev_t, ino_t>;

// Never destroyed: a connection still open when the program exits (a
// global database handle, the connection cache) lets go of its mark after
// the other statics are gone, and must still find this.
std::map<FileKey, std::weak_ptr<FileUse>>& marks()
{
    static auto* all = new std::map<FileKey, std::weak_ptr<FileUse>>;
    return *all;
}

} // namespace

class FileUse {
public:
    FileUse(int fd, FileKey key) : fd_(fd), key_(key) {}
    ~FileUse()
    {
        ::close(fd_);
        auto it = marks().find(key_);
        if (it != marks().end() && it->second.expired())
            marks().erase(it);
    }
    FileUse(const FileUse&) = delete;
    FileUse& operator=(const FileUse&) = delete;
    int fd() const { return fd_; }

private:
    int fd_;
    FileKey key_;
};

std::shared_ptr<FileUse> MarkFileInUse(const std::string& path)
{
    // The file is found by its identity first, without opening it: closing a
    // descriptor of a file drops every record lock the process holds on it,
    // SQLite's included, so a descriptor is opened (and may be closed again)
    // only while the process has no mark, and so no connection, on the file.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return nullptr;
    if (auto it = marks().find({st.st_dev, st.st_ino}); it != marks().end())
        if (auto existing = it->second.lock())
            return existing;
    const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    if (::fstat(fd, &st) != 0) {
        ::close(fd);
        return nullptr;
    }
    // A file another process holds alone (a restore under way) is opened
    // without a mark; SQLite's own locks decide what may be done with it.
    if (!lockUseByte(fd, F_RDLCK)) {
        ::close(fd);
        return nullptr;
    }
    const FileKey key{st.st_dev, st.st_ino};
    auto mark = std::make_shared<FileUse>(fd, key);
    marks()[key] = mark;
    return mark;
}

SoleUse::SoleUse(const std::string& path) : mark_(MarkFileInUse(path))
{
    taken_ = mark_ && lockUseByte(mark_->fd(), F_WRLCK);
}

SoleUse::~SoleUse()
{
    if (taken_)
        lockUseByte(mark_->fd(), F_RDLCK);
}

} // namespace db
