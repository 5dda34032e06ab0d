#include "platform/report/ReportFiles.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <unistd.h>
#include "platform/report/Names.h"

namespace fs = std::filesystem;

namespace report {

std::optional<std::string> ReportFiles::find(const std::string& path)
{
    if (path.empty())
        return std::nullopt;
    std::error_code ec;
    const fs::path p(path);
    if (fs::is_regular_file(p, ec))
        return p.string();
    const fs::path folder = p.has_parent_path() ? p.parent_path() : fs::path(".");
    const std::string wanted = Names::fold(p.filename().string());
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec) && Names::fold(it->path().filename().string()) == wanted)
            return (p.has_parent_path() ? folder / it->path().filename() : it->path().filename()).string();
    return std::nullopt;
}

std::string ReportFiles::shippedFolder()
{
    if (const char* env = std::getenv("DOLVEX_REPORTFILES"); env && *env)
        return env;
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const fs::path beside = exe.parent_path() / "reportfiles";
        if (fs::is_directory(beside, ec))
            return beside.string();
    }
#ifdef DOLVEX_REPORTFILES_DIR
    return DOLVEX_REPORTFILES_DIR;
#else
    return "reportfiles";
#endif
}

std::vector<std::string> ReportFiles::installMissing(const std::string& databaseFolder, const std::string& from)
{
    std::vector<std::string> copied;
    std::error_code ec;
    for (fs::directory_iterator it(from, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path source = it->path();
        if (!it->is_regular_file(ec) || Names::fold(source.extension().string()) != ".rpt")
            continue;
        const fs::path target = fs::path(databaseFolder) / source.filename();
        if (find(target.string()))
            continue;
        std::error_code copyError;
        // copy_file refuses to replace a file that appeared meanwhile.
        if (fs::copy_file(source, target, fs::copy_options::none, copyError))
            copied.push_back(source.filename().string());
    }
    return copied;
}

} // namespace report
