#include "core/Station.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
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

// Takes the lock of a run file on `fd` without waiting: false when another
// program holds it.
bool takeLock(int fd)
{
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    return ::fcntl(fd, F_OFD_SETLK, &lock) == 0;
}

// Whether `fd` is still the file named `path` (not removed or replaced
// since it was opened).
bool stillNamed(int fd, const std::filesystem::path& path)
{
    struct stat open {}, named {};
    return ::fstat(fd, &open) == 0 && ::stat(path.c_str(), &named) == 0 && open.st_dev == named.st_dev &&
           open.st_ino == named.st_ino;
}

// Removes the run files of programs that ended without removing their own
// (killed, crashed). Each is removed while its lock is held here, so a
// program that has just made its file and takes the lock after us finds its
// file gone and makes another (StartRun checks the name after locking).
void removeEndedRuns(const std::filesystem::path& folder)
{
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::filesystem::path file = it->path();
        if (!isRandomPart(file.filename().string()))
            continue;
        const int fd = ::open(file.c_str(), O_RDWR | O_CLOEXEC);
        if (fd < 0)
            continue;
        if (takeLock(fd) && stillNamed(fd, file))
            ::unlink(file.c_str());
        ::close(fd);
    }
}

// The runs this process holds, by run part, with the descriptor that holds
// each one's lock; the lock goes with the descriptor, so a crash lets go of it.
struct Runs {
    std::filesystem::path folder;
    std::map<std::string, std::pair<int, std::filesystem::path>> held;
    ~Runs()
    {
        for (auto& [part, run] : held) {
            std::error_code ec;
            std::filesystem::remove(run.second, ec);
            ::close(run.first);
        }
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

std::filesystem::path StationIdFile()
{
    if (const char* state = std::getenv("XDG_STATE_HOME"); state && *state)
        return std::filesystem::path(state) / "dolvex" / "station-id";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "state" / "dolvex" / "station-id";
    return {};
}

std::string MachineMark()
{
    // The machine id alone is copied with a disk image; the physical cards'
    // addresses are the machine's own. Virtual interfaces (no device behind
    // them) change from one start to the next and are left out.
    std::vector<std::string> parts{firstLine("/etc/machine-id")};
    std::vector<std::string> cards;
    std::error_code ec;
    for (std::filesystem::directory_iterator it("/sys/class/net", ec), end; !ec && it != end; it.increment(ec)) {
        if (std::filesystem::exists(it->path() / "device"))
            cards.push_back(firstLine(it->path() / "address"));
    }
    std::sort(cards.begin(), cards.end());
    parts.insert(parts.end(), cards.begin(), cards.end());
    std::string text;
    for (const std::string& p : parts)
        text += p + '\n';
    if (sodium_init() < 0)
        throw std::runtime_error("libsodium could not be initialised");
    unsigned char digest[8];
    crypto_generichash(digest, sizeof digest, reinterpret_cast<const unsigned char*>(text.data()), text.size(),
                       nullptr, 0);
    char hex[2 * sizeof digest + 1];
    sodium_bin2hex(hex, sizeof hex, digest, sizeof digest);
    return hex;
}

std::string DeriveStationId(const std::filesystem::path& idFile)
{
    return DeriveStationId(idFile, MachineMark());
}

std::string DeriveStationId(const std::filesystem::path& idFile, const std::string& machine)
{
    std::string part;
    std::string madeOn;
    if (!idFile.empty()) {
        std::istringstream line(firstLine(idFile));
        line >> part >> madeOn;
    }
    const bool kept = isRandomPart(part) && (madeOn.empty() || madeOn == machine);
    if (!kept)
        part = randomPart();
    if (!idFile.empty() && (!kept || madeOn.empty())) {
        std::error_code ec;
        std::filesystem::create_directories(idFile.parent_path(), ec);
        std::ofstream(idFile) << part << ' ' << machine << '\n';
    }
    return hostName() + "-" + part;
}

std::string StartRun(const std::filesystem::path& idFile)
{
    const std::string station = DeriveStationId(idFile);
    std::string part = randomPart();
    Runs& r = runs();
    if (!idFile.empty()) {
        const std::filesystem::path folder = idFile.parent_path() / "runs";
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        removeEndedRuns(folder);
        // A file removed by another start's clean-up between our making and
        // locking it is made again under a new part.
        for (int attempt = 0; attempt < 8; ++attempt, part = randomPart()) {
            const std::filesystem::path file = folder / part;
            const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
            if (fd < 0)
                break;
            if (takeLock(fd) && stillNamed(fd, file)) {
                r.folder = folder;
                r.held[part] = {fd, file};
                break;
            }
            ::close(fd);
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
    std::error_code ec;
    std::filesystem::remove(it->second.second, ec);
    ::close(it->second.first);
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
    if (r.folder.empty() || !isRandomPart(part))
        return true;
    const int fd = ::open((r.folder / part).c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return errno != ENOENT;
    const bool held = lockHeld(fd);
    ::close(fd);
    return held;
}

bool OwnedHere(const std::string& id)
{
    return id == StationId() || !StationRunning(id);
}

} // namespace core
