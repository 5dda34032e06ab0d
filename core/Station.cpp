#include "core/Station.h"

#include <fcntl.h>
#include <unistd.h>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <stdexcept>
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

std::string DeriveStationId(const std::filesystem::path& idFile)
{
    std::string part;
    if (!idFile.empty()) {
        std::ifstream in(idFile);
        std::getline(in, part);
        part = rt::Trim(part);
    }
    if (!isRandomPart(part)) {
        part = randomPart();
        if (!idFile.empty()) {
            std::error_code ec;
            std::filesystem::create_directories(idFile.parent_path(), ec);
            std::ofstream(idFile) << part << '\n';
        }
    }
    return hostName() + "-" + part;
}

std::string StartRun(const std::filesystem::path& idFile)
{
    const std::string station = DeriveStationId(idFile);
    const std::string part = randomPart();
    Runs& r = runs();
    if (!idFile.empty()) {
        const std::filesystem::path folder = idFile.parent_path() / "runs";
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        const std::filesystem::path file = folder / part;
        const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd >= 0) {
            struct flock lock {};
            lock.l_type = F_WRLCK;
            lock.l_whence = SEEK_SET;
            if (::fcntl(fd, F_OFD_SETLK, &lock) == 0) {
                r.folder = folder;
                r.held[part] = {fd, file};
            } else {
                ::close(fd);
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
