#include "tools/Archiver.h"

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/system/Process.h"

namespace fs = std::filesystem;

namespace tools {

namespace {

void run(const std::vector<std::string>& argv)
{
    const std::string program = Archiver::Find(argv[0]);
    if (program.empty())
        throw std::runtime_error("O executável '" + argv[0] + "' não foi encontrado.");
    std::vector<std::string> args = argv;
    args[0] = program;
    int status = 0;
    try {
        status = sys::runProgram(args);
    } catch (const std::system_error& e) {
        throw std::runtime_error("Não foi possível iniciar '" + argv[0] + "': " + e.code().message());
    }
    if (status != 0)
        throw std::runtime_error("O compactador '" + argv[0] + "' terminou com o código " + std::to_string(status) +
                                 ".");
}

} // namespace

std::string Archiver::Find(const std::string& program)
{
    const char* path = std::getenv("PATH");
    if (!path)
        return {};
    const std::string folders = path;
    std::size_t start = 0;
    while (start <= folders.size()) {
        std::size_t end = folders.find(':', start);
        if (end == std::string::npos)
            end = folders.size();
        const std::string folder = folders.substr(start, end - start);
        if (!folder.empty()) {
            const fs::path candidate = fs::path(folder) / program;
            std::error_code ec;
            if (fs::is_regular_file(candidate, ec) && ::access(candidate.c_str(), X_OK) == 0)
                return candidate.string();
        }
        start = end + 1;
    }
    return {};
}

void Archiver::Add(const std::string& archive, const std::string& file)
{
    // Absolute paths, so that no name can be read as an option. -j keeps the bare file name, as a backup restored into another folder
    // needs; -q keeps the archiver's chatter off the program's output.
    run({ZipProgram, "-q", "-j", fs::absolute(archive).string(), fs::absolute(file).string()});
}

std::vector<Archiver::Entry> Archiver::List(const std::string& archive)
{
    const std::runtime_error unreadable("O BackUp selecionado não é um arquivo compactado válido.");
    std::ifstream in(archive, std::ios::binary);
    if (!in)
        throw unreadable;
    const std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto u16 = [&data](std::size_t at) {
        return static_cast<std::uint32_t>(static_cast<unsigned char>(data[at])) |
               static_cast<std::uint32_t>(static_cast<unsigned char>(data[at + 1])) << 8;
    };
    auto u32 = [&u16](std::size_t at) { return u16(at) | u16(at + 2) << 16; };

    // The end record lies in the last 22 bytes plus at most a 64 KiB comment.
    constexpr std::size_t EndSize = 22;
    if (data.size() < EndSize)
        throw unreadable;
    std::size_t end = std::string::npos;
    const std::size_t lowest = data.size() > EndSize + 0xFFFF ? data.size() - EndSize - 0xFFFF : 0;
    for (std::size_t at = data.size() - EndSize + 1; at-- > lowest;) {
        if (u32(at) == 0x06054b50) {
            end = at;
            break;
        }
    }
    if (end == std::string::npos)
        throw unreadable;
    const std::uint32_t count = u16(end + 10);
    std::size_t at = u32(end + 16);
    std::vector<Entry> entries;
    for (std::uint32_t i = 0; i < count; ++i) {
        constexpr std::size_t HeaderSize = 46;
        if (at + HeaderSize > end || u32(at) != 0x02014b50)
            throw unreadable;
        const std::size_t nameLength = u16(at + 28);
        const std::size_t next = at + HeaderSize + nameLength + u16(at + 30) + u16(at + 32);
        if (next > end)
            throw unreadable;
        Entry e;
        e.name = data.substr(at + HeaderSize, nameLength);
        const bool unixMade = (u16(at + 4) >> 8) == 3;
        const std::uint32_t mode = u32(at + 38) >> 16;
        e.link = unixMade && (mode & 0170000) == 0120000;
        e.folder = (!e.name.empty() && e.name.back() == '/') || (unixMade && (mode & 0170000) == 0040000);
        // Bit 0 of the general-purpose flags marks an encrypted entry; the
        // entry's own header is read too, as the archiver may go by it.
        e.encrypted = (u16(at + 8) & 1) != 0;
        const std::size_t local = u32(at + 42);
        if (local + 30 <= data.size() && u32(local) == 0x04034b50 && (u16(local + 6) & 1) != 0)
            e.encrypted = true;
        e.size = u32(at + 24);
        if (e.size == 0xFFFFFFFF) {
            // A large entry keeps its sizes in the Zip64 extra field: the
            // unpacked size comes first there.
            std::size_t field = at + HeaderSize + nameLength;
            const std::size_t fieldsEnd = field + u16(at + 30);
            while (field + 4 <= fieldsEnd) {
                const std::size_t length = u16(field + 2);
                if (u16(field) == 0x0001 && length >= 8 && field + 4 + 8 <= fieldsEnd) {
                    e.size = static_cast<std::uint64_t>(u32(field + 4)) |
                             static_cast<std::uint64_t>(u32(field + 8)) << 32;
                    break;
                }
                field += 4 + length;
            }
        }
        entries.push_back(std::move(e));
        at = next;
    }
    return entries;
}

void Archiver::Extract(const std::string& archive, const std::string& folder)
{
    // -o replaces without asking (the folder is a fresh one of our own).
    run({UnzipProgram, "-q", "-o", fs::absolute(archive).string(), "-d", fs::absolute(folder).string()});
}

int Archiver::Unpack(const std::string& archive, const sys::OutputSink& sink)
{
    const std::string program = Find(UnzipProgram);
    if (program.empty())
        throw std::runtime_error(std::string("O executável '") + UnzipProgram + "' não foi encontrado.");
    try {
        // -p writes the entries' contents to standard output and nothing else.
        return sys::runProgramReading({program, "-p", fs::absolute(archive).string()}, sink);
    } catch (const std::system_error& e) {
        throw std::runtime_error(std::string("Não foi possível iniciar '") + UnzipProgram + "': " + e.code().message());
    }
}

} // namespace tools
