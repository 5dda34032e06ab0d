#include "platform/db/FileUse.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <chrono>
#include <map>
#include <thread>
#include <utility>

#include "platform/db/Error.h"

namespace db {

namespace {

// SQLite's lock bytes start at 1 GiB and span 512 bytes; this one lies well
// beyond them and is never read or written (a lock needs no data there).
constexpr off_t UseByte = 0x40000000LL + 0x10000;

// How long an opening waits for a restore under way in another process.
constexpr std::chrono::seconds RestoreWait{15};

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
        if (header_ != nullptr)
            ::munmap(const_cast<unsigned char*>(header_), HeaderBytes);
        ::close(fd_);
        auto it = marks().find(key_);
        if (it != marks().end() && it->second.expired())
            marks().erase(it);
    }
    FileUse(const FileUse&) = delete;
    FileUse& operator=(const FileUse&) = delete;
    int fd() const { return fd_; }

    const volatile unsigned char* header()
    {
        if (header_ != nullptr || mapFailed_)
            return header_;
        // Mapped only once the header is in the file: a mapped byte past the
        // file's end would kill the process when read. SQLite never shrinks a
        // database below its first page, and a restore puts its file in place
        // under the name (a new file): the mapped one stays whole.
        struct stat st {};
        if (::fstat(fd_, &st) != 0 || st.st_size < static_cast<off_t>(HeaderBytes))
            return nullptr;
        void* mapped = ::mmap(nullptr, HeaderBytes, PROT_READ, MAP_SHARED, fd_, 0);
        if (mapped == MAP_FAILED) {
            mapFailed_ = true;
            return nullptr;
        }
        header_ = static_cast<const volatile unsigned char*>(mapped);
        return header_;
    }

private:
    static constexpr std::size_t HeaderBytes = 100;
    int fd_;
    FileKey key_;
    const volatile unsigned char* header_ = nullptr;
    bool mapFailed_ = false;
};

const volatile unsigned char* MappedHeader(FileUse& use)
{
    return use.header();
}

std::shared_ptr<FileUse> MarkFileInUse(const std::string& path)
{
    // A file another process holds alone is being replaced by a restore: its
    // opening waits for the new file rather than working on the one that is
    // going away, and gives up with a sentence for the clerk.
    const auto giveUp = std::chrono::steady_clock::now() + RestoreWait;
    for (;;) {
        // The file is found by its identity first, without opening it:
        // closing a descriptor of a file drops every record lock the process
        // holds on it, SQLite's included, so a descriptor is opened (and may
        // be closed again) only while the process has no mark, and so no
        // connection, on the file.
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
        if (lockUseByte(fd, F_RDLCK)) {
            // The restore renames the new file over the old one before it
            // lets go: a mark taken on the old one protects nothing.
            struct stat now {};
            if (::stat(path.c_str(), &now) == 0 && (now.st_dev != st.st_dev || now.st_ino != st.st_ino)) {
                ::close(fd);
                continue;
            }
            const FileKey key{st.st_dev, st.st_ino};
            auto mark = std::make_shared<FileUse>(fd, key);
            marks()[key] = mark;
            return mark;
        }
        const int why = errno;
        ::close(fd);
        // A file system that keeps no such locks: SQLite's own locks are all
        // there is.
        if (why != EAGAIN && why != EACCES)
            return nullptr;
        if (std::chrono::steady_clock::now() >= giveUp)
            throw Error(err::CannotOpenFile, RestoringText,
                        "The file '" + path + "' is held by a restore in another process.");
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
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
