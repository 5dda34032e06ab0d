#include "tools/Archiver.h"

#include <unistd.h>

#include <cstdlib>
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

void Archiver::Extract(const std::string& archive, const std::string& folder)
{
    // -o replaces without asking (the folder is a fresh one of our own).
    run({UnzipProgram, "-q", "-o", fs::absolute(archive).string(), "-d", fs::absolute(folder).string()});
}

} // namespace tools
