#include "core/Station.h"

#include <unistd.h>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <sodium.h>
#include "platform/runtime/Text.h"

namespace core {

namespace {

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

const std::string& StationId()
{
    if (!overridden)
        overridden = DeriveStationId(StationIdFile());
    return *overridden;
}

void SetStationId(std::string id)
{
    overridden = std::move(id);
}

} // namespace core
