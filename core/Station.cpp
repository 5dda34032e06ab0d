#include "core/Station.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/ethtool.h>
#include <linux/sockios.h>
#include <net/if.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <utility>
#include <vector>
#include <sodium.h>
#include "platform/runtime/Text.h"

namespace core {

namespace {

constexpr char RunSeparator = '#';

std::optional<std::string> overridden;

std::string hostName()
{
    char buffer[256] = {};
    if (gethostname(buffer, sizeof buffer - 1) != 0 || buffer[0] == '\0')
        return "estacao";
    return buffer;
}

std::string randomPart()
{
    if (sodium_init() < 0)
        throw std::runtime_error("libsodium could not be initialised");
    unsigned char bytes[4];
    randombytes_buf(bytes, sizeof bytes);
    char hex[2 * sizeof bytes + 1];
    sodium_bin2hex(hex, sizeof hex, bytes, sizeof bytes);
    return hex;
}

bool isRandomPart(const std::string& s)
{
    return s.size() == 8 && s.find_first_not_of("0123456789abcdef") == std::string::npos;
}

std::string firstLine(const std::filesystem::path& file)
{
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    return rt::Trim(line);
}

std::string digest(const std::string& text, std::size_t bytes)
{
    if (sodium_init() < 0)
        throw std::runtime_error("libsodium could not be initialised");
    unsigned char out[16];
    crypto_generichash(out, bytes, reinterpret_cast<const unsigned char*>(text.data()), text.size(), nullptr, 0);
    char hex[2 * sizeof out + 1];
    sodium_bin2hex(hex, sizeof hex, out, bytes);
    return hex;
}

// A descriptor that closes itself.
struct Fd {
    int fd = -1;
    Fd() = default;
    explicit Fd(int f) : fd(f) {}
    Fd(Fd&& other) noexcept : fd(std::exchange(other.fd, -1)) {}
    Fd& operator=(Fd&& other) noexcept
    {
        std::swap(fd, other.fd);
        return *this;
    }
    ~Fd()
    {
        if (fd >= 0)
            ::close(fd);
    }
    explicit operator bool() const { return fd >= 0; }
};

StateFolderNotice& waitNotice()
{
    static StateFolderNotice notice = nullptr;
    return notice;
}

// The folder of `file`, made when missing (the account's own: 0700),
// opened so that the entries the station keeps in it are reached through it
// and never through a link. A link in the folder's place is never followed:
// it is removed and the folder made in its place, as for `runs`. A folder
// of another account is not used (none is given): its owner could read the
// station's id and hold its lock. One made readable by others by an earlier
// build is made the account's own.
Fd openFolderOf(const std::filesystem::path& file)
{
    const std::filesystem::path folder = file.parent_path().empty() ? "." : file.parent_path();
    std::error_code ec;
    if (folder.has_parent_path())
        std::filesystem::create_directories(folder.parent_path(), ec);
    for (int attempt = 0; attempt < 2; ++attempt) {
        ::mkdir(folder.c_str(), 0700);
        Fd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (!fd) {
            if (errno != ELOOP && errno != ENOTDIR)
                return {};
            struct stat entry {};
            if (::lstat(folder.c_str(), &entry) != 0 || !S_ISLNK(entry.st_mode))
                return {};
            ::unlink(folder.c_str());
            continue;
        }
        struct stat st {};
        if (::fstat(fd.fd, &st) != 0 || st.st_uid != ::geteuid())
            return {};
        if (file.has_parent_path() && (st.st_mode & 077) != 0 && ::fchmod(fd.fd, 0700) != 0)
            return {};
        return fd;
    }
    return {};
}

// `name` in `folder` opened for reading only when it is a regular file: a
// link is not followed, and a pipe or device is never waited on.
Fd openRegular(int folder, const std::string& name, int access)
{
    Fd fd(::openat(folder, name.c_str(), access | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat st {};
    if (!fd || ::fstat(fd.fd, &st) != 0 || !S_ISREG(st.st_mode))
        return {};
    return fd;
}

// The first line of the file `name` in `folder`; "" when it is missing,
// unreadable or no regular file.
std::string firstLineIn(int folder, const std::string& name)
{
    const Fd fd = openRegular(folder, name, O_RDONLY);
    if (!fd)
        return {};
    char buffer[512];
    const ssize_t n = ::read(fd.fd, buffer, sizeof buffer);
    if (n <= 0)
        return {};
    const std::string text(buffer, static_cast<std::size_t>(n));
    return rt::Trim(text.substr(0, text.find('\n')));
}

// Makes room for the file `name` in `folder` where a folder of that name
// stands (a rename cannot replace it): removed when empty, else moved aside
// with what it holds.
void clearFolderNamed(int folder, const std::string& name)
{
    struct stat st {};
    if (::fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISDIR(st.st_mode))
        return;
    if (::unlinkat(folder, name.c_str(), AT_REMOVEDIR) != 0)
        ::renameat(folder, name.c_str(), folder, (name + ".pasta-" + randomPart()).c_str());
}

// Takes the lock of the state folder on `fd`, waiting at most
// StateFolderWaitMs for another program holding it (reading or making the
// station's file), and saying why the start waits when it has to; false
// when the wait ran out.
bool lockFolder(int fd, const std::filesystem::path& folder)
{
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
        return true;
    if (errno != EWOULDBLOCK)
        return false;
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(StateFolderWaitMs);
    if (waitNotice() != nullptr)
        waitNotice()(StateFolderWaitText(folder.string()));
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
            return true;
        if (errno != EWOULDBLOCK || std::chrono::steady_clock::now() >= until)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

// Replaces the file `name` in `folder` by `text` whole: written beside it
// and renamed over it, so a link of that name is replaced, never written
// through, and no reader sees half a file.
void replaceIn(int folder, const std::string& name, const std::string& text)
{
    clearFolderNamed(folder, name);
    const std::string temporary = name + "." + randomPart();
    {
        const Fd fd(::openat(folder, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
        if (!fd)
            return;
        if (::write(fd.fd, text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
            ::unlinkat(folder, temporary.c_str(), 0);
            return;
        }
    }
    if (::renameat(folder, temporary.c_str(), folder, name.c_str()) != 0)
        ::unlinkat(folder, temporary.c_str(), 0);
}

// The permanent address of the card `name`, asked of the system: the one it
// was made with, whatever address it uses now.
std::string permanentAddress(const std::string& name)
{
    const Fd sock(::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0));
    if (!sock || name.size() >= IFNAMSIZ)
        return {};
    constexpr unsigned MaxAddress = 32;
    alignas(ethtool_perm_addr) unsigned char request[sizeof(ethtool_perm_addr) + MaxAddress] = {};
    auto* head = reinterpret_cast<ethtool_perm_addr*>(request);
    head->cmd = ETHTOOL_GPERMADDR;
    head->size = MaxAddress;
    ifreq ifr{};
    std::memcpy(ifr.ifr_name, name.c_str(), name.size());
    ifr.ifr_data = reinterpret_cast<char*>(request);
    if (::ioctl(sock.fd, SIOCETHTOOL, &ifr) != 0 || head->size == 0 || head->size > MaxAddress)
        return {};
    std::string text;
    char part[4];
    for (unsigned i = 0; i < head->size; ++i) {
        std::snprintf(part, sizeof part, i == 0 ? "%02x" : ":%02x", request[sizeof(ethtool_perm_addr) + i]);
        text += part;
    }
    return text.find_first_not_of("0:") == std::string::npos ? std::string() : text;
}

// What the id file remembers of the machine that made it, after the random
// part: "machine=<digest> cards=<digest>,<digest>". A build before it kept
// one digest of everything (Machine::earlierMark); one before that nothing.
struct Remembered {
    enum class Kind { Nothing, EarlierMark, Parts } kind = Kind::Nothing;
    std::string earlierMark;
    std::string machine;
    std::set<std::string> cards;
};

std::string machineDigest(const Machine& m)
{
    return m.id.empty() ? std::string() : digest("machine-id\n" + m.id, 8);
}

std::set<std::string> cardDigests(const Machine& m)
{
    std::set<std::string> cards;
    for (const std::string& card : m.cards)
        cards.insert(digest("card\n" + rt::LCase(card), 8));
    return cards;
}

std::string describe(const std::string& machine, const std::set<std::string>& cards)
{
    std::string list;
    for (const std::string& card : cards)
        list += (list.empty() ? "" : ",") + card;
    return "machine=" + machine + " cards=" + list;
}

Remembered remembered(std::istringstream& rest)
{
    Remembered r;
    std::string word;
    while (rest >> word) {
        if (word.rfind("machine=", 0) == 0) {
            r.kind = Remembered::Kind::Parts;
            r.machine = word.substr(8);
        } else if (word.rfind("cards=", 0) == 0) {
            r.kind = Remembered::Kind::Parts;
            std::istringstream list(word.substr(6));
            for (std::string card; std::getline(list, card, ',');)
                if (!card.empty())
                    r.cards.insert(card);
        } else if (r.kind == Remembered::Kind::Nothing) {
            r.kind = Remembered::Kind::EarlierMark;
            r.earlierMark = word;
        }
    }
    return r;
}

// Whether the file was made on `m`. The machine id is copied with a disk
// image, so it alone does not tell clones apart; the cards do, but one is
// plugged in or out (a dock, a USB adapter) on the same machine: the machine
// is the same while its id agrees and one remembered card is still there.
// Where either side has no card, or no id, the other part decides.
bool sameMachine(const Remembered& r, const Machine& m)
{
    switch (r.kind) {
    case Remembered::Kind::Nothing:
        return false;
    case Remembered::Kind::EarlierMark:
        return !m.earlierMark.empty() && r.earlierMark == m.earlierMark;
    case Remembered::Kind::Parts:
        break;
    }
    const std::string id = machineDigest(m);
    if (!r.machine.empty() && !id.empty() && r.machine != id)
        return false;
    const std::set<std::string> cards = cardDigests(m);
    if (r.cards.empty() || cards.empty())
        return !(r.machine.empty() || id.empty()) || (r.cards.empty() && cards.empty());
    return std::any_of(cards.begin(), cards.end(), [&](const std::string& c) { return r.cards.count(c) > 0; });
}

// Takes the lock of a run file on `fd` without waiting: false when another
// program holds it.
bool takeLock(int fd)
{
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    return ::fcntl(fd, F_OFD_SETLK, &lock) == 0;
}

// Whether `fd` is still the file `name` in `folder` (not removed or replaced
// since it was opened).
bool stillNamed(int fd, int folder, const std::string& name)
{
    struct stat open {}, named {};
    return ::fstat(fd, &open) == 0 && ::fstatat(folder, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
           open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

// The `runs` folder in the state folder, made when missing. Anything else of
// that name (a link, above all, whose target's files the clean-up would
// remove) is taken away first: the folder is the station's own.
Fd openRunsFolder(int state)
{
    for (int attempt = 0; attempt < 2; ++attempt) {
        ::mkdirat(state, "runs", 0700);
        Fd runs(::openat(state, "runs", O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (runs)
            return runs;
        if (errno != ELOOP && errno != ENOTDIR)
            break;
        ::unlinkat(state, "runs", 0);
    }
    return {};
}

// The machine's folder of runs, shared by every account and state folder of
// this machine, made when missing: open to every account and sticky, so that
// each marks its own runs and removes none of another's. Anything but a
// folder there (a link above all) is not used: the caller falls back on the
// state folder's own `runs`.
Fd openMachineRunsFolder(const std::filesystem::path& folder)
{
    if (folder.empty())
        return {};
    ::mkdir(folder.c_str(), 01777);
    Fd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    struct stat st {};
    if (!fd || ::fstat(fd.fd, &st) != 0 || !S_ISDIR(st.st_mode))
        return {};
    if (st.st_uid == ::geteuid() && (st.st_mode & 07777) != 01777)
        ::fchmod(fd.fd, 01777);
    return fd;
}

// Removes the run files of programs that ended without removing their own
// (killed, crashed). Each is removed while its lock is held here, so a
// program that has just made its file and takes the lock after us finds its
// file gone and makes another (StartRun checks the name after locking).
void removeEndedRuns(int folder)
{
    DIR* dir = ::fdopendir(::dup(folder));
    if (!dir)
        return;
    std::vector<std::string> names;
    while (const dirent* entry = ::readdir(dir))
        if (isRandomPart(entry->d_name))
            names.emplace_back(entry->d_name);
    ::closedir(dir);
    for (const std::string& name : names) {
        const Fd fd = openRegular(folder, name, O_RDWR);
        if (fd && takeLock(fd.fd) && stillNamed(fd.fd, folder, name))
            ::unlinkat(folder, name.c_str(), 0);
    }
}

// A run this process holds: the descriptor that holds its lock (the lock
// goes with it, so a crash lets go of it) and its folder.
struct Held {
    Fd lock;
    Fd folder;
    void remove(const std::string& part) const { ::unlinkat(folder.fd, part.c_str(), 0); }
};

// The runs this process holds, by run part, and the runs folder of the
// station last started, where other runs of it are looked up.
struct Runs {
    Fd folder;
    std::map<std::string, Held> held;
    ~Runs()
    {
        for (auto& [part, run] : held)
            run.remove(part);
    }
};

Runs& runs()
{
    static Runs r;
    return r;
}

std::string stationPart(const std::string& id)
{
    const auto at = id.find(RunSeparator);
    return at == std::string::npos ? id : id.substr(0, at);
}

std::string runPart(const std::string& id)
{
    const auto at = id.find(RunSeparator);
    return at == std::string::npos ? std::string() : id.substr(at + 1);
}

bool lockHeld(int fd)
{
    struct flock probe {};
    probe.l_type = F_WRLCK;
    probe.l_whence = SEEK_SET;
    probe.l_start = 0;
    probe.l_len = 0;
    if (::fcntl(fd, F_OFD_GETLK, &probe) != 0)
        return true;   // unknown: the work stays its program's
    return probe.l_type != F_UNLCK;
}

} // namespace

std::string StateFolderWaitText(const std::string& folder)
{
    return "Atenção!!! A pasta " + folder + " está sendo usada por outro programa deste usuário. O sistema aguardará "
           "até " + std::to_string(StateFolderWaitMs / 1000) + " segundos para continuar.";
}

void SetStateFolderWaitNotice(StateFolderNotice notice)
{
    waitNotice() = notice;
}

std::filesystem::path MachineRunsFolder()
{
    return "/tmp/dolvex-runs";
}

std::filesystem::path StationIdFile()
{
    if (const char* state = std::getenv("XDG_STATE_HOME"); state && *state)
        return std::filesystem::path(state) / "dolvex" / "station-id";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "state" / "dolvex" / "station-id";
    return {};
}

Machine ThisMachine(const std::filesystem::path& root)
{
    Machine m;
    m.id = firstLine(root / "etc" / "machine-id");
    // Virtual interfaces (no device behind them) come and go from one start
    // to the next and are left out. A card's address counts as the system
    // reads it only when it is the card's own: one the system randomises or
    // sets is replaced by the card's permanent address, asked of the system
    // (on this machine only: a root of a test has no such card).
    std::vector<std::string> current;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(root / "sys" / "class" / "net", ec), end; !ec && it != end;
         it.increment(ec)) {
        if (!std::filesystem::exists(it->path() / "device"))
            continue;
        const std::string address = firstLine(it->path() / "address");
        current.push_back(address);
        const std::string assigned = firstLine(it->path() / "addr_assign_type");
        std::string own = assigned.empty() || assigned == "0" ? address : std::string();
        if (own.empty() && root == "/")
            own = permanentAddress(it->path().filename().string());
        if (!own.empty())
            m.cards.push_back(own);
    }
    std::sort(m.cards.begin(), m.cards.end());
    std::sort(current.begin(), current.end());
    std::string earlier = m.id + '\n';
    for (const std::string& c : current)
        earlier += c + '\n';
    m.earlierMark = digest(earlier, 8);
    return m;
}

std::string DeriveStationId(const std::filesystem::path& idFile)
{
    return DeriveStationId(idFile, ThisMachine());
}

std::string DeriveStationId(const std::filesystem::path& idFile, const Machine& machine)
{
    const std::string name = idFile.filename().string();
    const Fd folder = idFile.empty() ? Fd() : openFolderOf(idFile);
    // Two programs started at once on one machine read and make the file in
    // turn, so they come to one station (the lock goes with the descriptor).
    // A program that holds the lock for longer (stopped, or another
    // account's) is waited for a bounded time; then the file is read as it
    // stands and never written, so nothing of the holder's is overwritten.
    const bool locked = folder && lockFolder(folder.fd, idFile.parent_path());
    std::istringstream line(folder ? firstLineIn(folder.fd, name) : std::string());
    std::string part;
    line >> part;
    const Remembered made = remembered(line);
    const bool kept = isRandomPart(part) && sameMachine(made, machine);
    if (!kept)
        part = randomPart();
    // Written when made and whenever the machine's parts changed (a card
    // plugged in or out), so the next start compares with the cards as they
    // now are.
    const std::string now = describe(machineDigest(machine), cardDigests(machine));
    if (locked && (!kept || made.kind != Remembered::Kind::Parts || describe(made.machine, made.cards) != now))
        replaceIn(folder.fd, name, part + ' ' + now + '\n');
    return hostName() + "-" + part;
}

std::string StartRun(const std::filesystem::path& idFile)
{
    return StartRun(idFile, ThisMachine());
}

std::string StartRun(const std::filesystem::path& idFile, const Machine& machine)
{
    return StartRun(idFile, machine, MachineRunsFolder());
}

std::string StartRun(const std::filesystem::path& idFile, const Machine& machine,
                     const std::filesystem::path& machineRuns)
{
    const std::string station = DeriveStationId(idFile, machine);
    std::string part = randomPart();
    Runs& r = runs();
    Fd folder = openMachineRunsFolder(machineRuns);
    if (!folder) {
        const Fd state = idFile.empty() ? Fd() : openFolderOf(idFile);
        folder = state ? openRunsFolder(state.fd) : Fd();
    }
    if (folder) {
        removeEndedRuns(folder.fd);
        // A file removed by another start's clean-up between our making and
        // locking it is made again under a new part.
        for (int attempt = 0; attempt < 8; ++attempt, part = randomPart()) {
            Fd fd(::openat(folder.fd, part.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644));
            if (!fd)
                break;
            // Another account's program of this station (its id file copied
            // there) reads the lock through a file it may only read.
            ::fchmod(fd.fd, 0644);
            if (takeLock(fd.fd) && stillNamed(fd.fd, folder.fd, part)) {
                r.held[part] = Held{std::move(fd), Fd(::dup(folder.fd))};
                r.folder = std::move(folder);
                break;
            }
        }
    }
    return station + RunSeparator + part;
}

void EndRun(const std::string& id)
{
    Runs& r = runs();
    const auto it = r.held.find(runPart(id));
    if (it == r.held.end())
        return;
    it->second.remove(it->first);
    r.held.erase(it);
}

const std::string& StationId()
{
    if (!overridden)
        overridden = StartRun(StationIdFile());
    return *overridden;
}

void SetStationId(std::string id)
{
    overridden = std::move(id);
}

bool StationRunning(const std::string& id)
{
    if (id == StationId() || stationPart(id) != stationPart(StationId()))
        return true;
    const std::string part = runPart(id);
    // Written by an earlier build of this station, which kept no run: left
    // by a program no longer running, as that build took it to be.
    if (part.empty())
        return false;
    Runs& r = runs();
    if (r.held.count(part) > 0)
        return true;
    if (!r.folder || !isRandomPart(part))
        return true;
    const Fd fd(::openat(r.folder.fd, part.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!fd)
        return errno != ENOENT;
    return lockHeld(fd.fd);
}

bool OwnedHere(const std::string& id)
{
    return id == StationId() || !StationRunning(id);
}

} // namespace core
