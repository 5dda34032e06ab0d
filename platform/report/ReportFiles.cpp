/*
 * Finds report files whatever the letter case of their names, and brings the copies beside a
 * shop's database up to what the program ships. An install first copies the files that are
 * missing, then compares digests of the rest against the list of shipped versions to tell an old
 * copy from an edited one. The functions keep no state between calls. A file that cannot be read,
 * copied or replaced is left out of the result rather than reported, so a caller learns of it only
 * by its name being absent.
 */
#include "platform/report/ReportFiles.h"

#include <sodium.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>
#include "platform/report/Names.h"

namespace fs = std::filesystem;

namespace report {

namespace {

// Reads in binary, so the bytes come back as they are on disk. An empty file gives an empty
// string; nothing means that the file could not be opened.
std::optional<std::string> readWhole(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        return std::nullopt;
    return content;
}

// The extension is folded, so "RNOTAA.RPT" counts too, while a folder named "old.rpt" does not. An
// entry whose type cannot be read counts as no report file.
bool isReportFile(const fs::directory_entry& entry)
{
    std::error_code ec;
    return entry.is_regular_file(ec) && Names::fold(entry.path().extension().string()) == ".rpt";
}

// Writes `content` over `target` through a file beside it and one rename.
bool replaceWith(const fs::path& target, const std::string& content)
{
    // The random number below needs the library set up. Repeated calls are harmless: sodium_init
    // gives 1 when it has already run, and only a negative result is a failure.
    if (sodium_init() < 0)
        return false;
    // Workstations of one shop share its folder: a random name, not only the
    // process number, keeps two starting at once out of each other's file.
    const fs::path temporary = target.parent_path() /
                               (target.filename().string() + ".novo-" + std::to_string(::getpid()) + "-" +
                                std::to_string(randombytes_random()));
    {
        // A name such as "RNotaA.rpt.novo-412-77" does not end in ".rpt", so isReportFile passes
        // over a file left behind by a crash.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(content.data(), static_cast<std::streamsize>(content.size()));
        // Closing writes out what is still buffered, so a full disk shows in the state tested
        // next, before the target is touched.
        out.close();
        if (!out) {
            std::error_code ignored;
            fs::remove(temporary, ignored);
            return false;
        }
    }
    std::error_code ec;
    // The temporary file lies in the target's own folder, hence on the same file system, where a
    // rename replaces the target in one step.
    fs::rename(temporary, target, ec);
    if (ec) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
        return false;
    }
    return true;
}

} // namespace

std::optional<std::string> ReportFiles::find(const std::string& path)
{
    if (path.empty())
        return std::nullopt;
    std::error_code ec;
    const fs::path p(path);
    // An exact match wins without a scan; otherwise the first match in directory order is taken,
    // which is no fixed order if two names differ only in case.
    if (fs::is_regular_file(p, ec))
        return p.string();
    const fs::path folder = p.has_parent_path() ? p.parent_path() : fs::path(".");
    const std::string wanted = Names::fold(p.filename().string());
    // The result carries the spelling on disk: "db/relvenda.rpt" may give "db/RelVenda.rpt". A
    // folder that cannot be opened sets ec, and the loop is not entered.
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
    // The link names the running binary, so the result does not depend on the current directory.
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

std::string ReportFiles::digest(std::string_view content)
{
    std::string text;
    text.reserve(content.size());
    std::copy_if(content.begin(), content.end(), std::back_inserter(text), [](char c) { return c != '\r'; });
    // An empty digest stands for failure; install() then finds two equal digests and leaves the
    // file alone.
    if (sodium_init() < 0)
        return {};
    unsigned char hash[crypto_hash_sha256_BYTES];
    crypto_hash_sha256(hash, reinterpret_cast<const unsigned char*>(text.data()), text.size());
    static constexpr char Hex[] = "0123456789abcdef";
    std::string out;
    for (unsigned char b : hash) {
        // High half first: byte 0x4f gives "4f". The 32 bytes make the 64 characters that
        // shippedVersions() expects before the space.
        out += Hex[b >> 4];
        out += Hex[b & 15];
    }
    return out;
}

std::set<std::pair<std::string, std::string>> ReportFiles::shippedVersions(const std::string& from)
{
    std::set<std::pair<std::string, std::string>> versions;
    const std::optional<std::string> list = readWhole(fs::path(from) / VersionsFileName);
    if (!list)
        return versions;
    std::istringstream lines(*list);
    std::string line;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line.front() == '#')
            continue;
        // "digest  name", or "digest *name" as sha256sum writes a binary read.
        const std::size_t space = line.find(' ');
        // The digest fills positions 0 to 63, the space is at 64, a second space or '*' at 65, and
        // the name starts at 66, so the shortest valid line has 67 characters.
        if (space != 64 || line.size() < space + 3)
            continue;
        std::string name = line.substr(space + 2);
        versions.emplace(Names::fold(name), line.substr(0, space));
    }
    return versions;
}

std::vector<std::string> ReportFiles::installMissing(const std::string& databaseFolder, const std::string& from)
{
    std::vector<std::string> copied;
    std::error_code ec;
    for (fs::directory_iterator it(from, ec), end; !ec && it != end; it.increment(ec)) {
        if (!isReportFile(*it))
            continue;
        const fs::path source = it->path();
        const fs::path target = fs::path(databaseFolder) / source.filename();
        // Looked up without regard to case, so "RELVENDA.RPT" in the folder keeps a second
        // "RelVenda.rpt" from appearing beside it.
        if (find(target.string()))
            continue;
        std::error_code copyError;
        // copy_file refuses to replace a file that appeared meanwhile.
        if (fs::copy_file(source, target, fs::copy_options::none, copyError))
            copied.push_back(source.filename().string());
    }
    return copied;
}

ReportFiles::Installed ReportFiles::install(const std::string& databaseFolder, const std::string& from)
{
    Installed done;
    done.copied = installMissing(databaseFolder, from);
    const auto versions = shippedVersions(from);
    // Without a list no old copy can be told from an edited one, so nothing is replaced.
    if (versions.empty())
        return done;
    std::error_code ec;
    for (fs::directory_iterator it(from, ec), end; !ec && it != end; it.increment(ec)) {
        if (!isReportFile(*it))
            continue;
        const std::string name = it->path().filename().string();
        if (std::find(done.copied.begin(), done.copied.end(), name) != done.copied.end())
            continue;
        const std::optional<std::string> target = find((fs::path(databaseFolder) / name).string());
        if (!target)
            continue;
        const std::optional<std::string> ours = readWhole(it->path());
        const std::optional<std::string> theirs = readWhole(*target);
        if (!ours || !theirs)
            continue;
        const std::string theirDigest = digest(*theirs);
        // Equal digests mean the copy is already current, perhaps with other line ends. A digest
        // not listed under this very name marks the shop's edit, which stays.
        if (theirDigest == digest(*ours) || !versions.contains({Names::fold(name), theirDigest}))
            continue;
        if (replaceWith(*target, *ours))
            done.replaced.push_back(fs::path(*target).filename().string());
    }
    return done;
}

} // namespace report
