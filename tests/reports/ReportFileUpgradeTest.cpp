// A newer build's report files reach a shop's folder: a copy the shop never
// edited (its content a version some build shipped) takes the new version,
// an edited one stays; and the list of shipped versions keeps up with the
// report files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/ScratchFolder.h"
#include "platform/report/Names.h"
#include "platform/report/ReportFiles.h"

namespace {

namespace fs = std::filesystem;
using report::ReportFiles;

const fs::path Shipped = DOLVEX_SOURCE_DIR "/reportfiles";

std::string Slurp(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void Write(const fs::path& file, const std::string& content)
{
    std::ofstream(file, std::ios::binary) << content;
}

std::vector<std::string> Names(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// What a command prints, or nothing when it cannot run or fails.
std::optional<std::string> Output(const std::string& command)
{
    FILE* pipe = ::popen((command + " 2>/dev/null").c_str(), "r");
    if (!pipe)
        return std::nullopt;
    std::string out;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        out.append(buffer, n);
    return ::pclose(pipe) == 0 ? std::optional<std::string>(out) : std::nullopt;
}

TEST(ReportFileUpgrade, AFileTheShopNeverEditedTakesTheNewVersionAndAnEditedOneStays)
{
    const std::string earlier = "{ \"title\": \"antes\" }\n";
    const std::string earliest = "{ \"title\": \"bem antes\" }\n";
    const std::string now = "{ \"title\": \"agora\" }\n";
    ScratchFolder from;
    for (const char* name : {"A.rpt", "B.rpt", "C.rpt", "D.rpt", "E.rpt", "F.rpt", "G.rpt"})
        Write(from.path() / name, now);
    std::string list = "# versions\n";
    for (const char* name : {"A.rpt", "B.rpt", "C.rpt", "D.rpt", "E.rpt", "G.rpt"})
        list += ReportFiles::digest(earlier) + "  " + name + "\n";
    list += ReportFiles::digest(earliest) + " *A.rpt\n";
    Write(from.path() / ReportFiles::VersionsFileName, list);

    struct Case {
        const char* what;
        const char* name;          // in the shop's folder; nullptr: none there
        std::string content;
        std::string afterwards;
    };
    const Case cases[] = {
        {"an earlier version", "B.rpt", earlier, now},
        {"the version before it", "A.rpt", earliest, now},
        {"an earlier version under other letters", "c.RPT", earlier, now},
        {"an earlier version with Windows line ends", "D.rpt", "{ \"title\": \"antes\" }\r\n", now},
        {"an edited copy", "E.rpt", "{ \"title\": \"antes, editado\" }\n", "{ \"title\": \"antes, editado\" }\n"},
        {"another report's version", "F.rpt", earlier, earlier},
        {"the version shipped now", "G.rpt", now, now},
    };
    ScratchFolder shop;
    for (const Case& c : cases)
        Write(shop.path() / c.name, c.content);
    const ReportFiles::Installed done = ReportFiles::install(shop.path().string(), from.path().string());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Slurp(shop.path() / c.name), c.afterwards);
    }
    EXPECT_TRUE(done.copied.empty());
    std::vector<std::string> replaced = done.replaced;
    std::sort(replaced.begin(), replaced.end());
    EXPECT_EQ(replaced, (std::vector<std::string>{"A.rpt", "B.rpt", "D.rpt", "c.RPT"}));
    // Nothing is left beside them, and no second copy under the shipped name.
    EXPECT_EQ(Names(shop.path()),
              (std::vector<std::string>{"A.rpt", "B.rpt", "D.rpt", "E.rpt", "F.rpt", "G.rpt", "c.RPT"}));

    // A missing file is copied; without a list nothing is replaced.
    fs::remove(shop.path() / "G.rpt");
    Write(shop.path() / "B.rpt", earlier);
    fs::remove(from.path() / ReportFiles::VersionsFileName);
    const ReportFiles::Installed again = ReportFiles::install(shop.path().string(), from.path().string());
    EXPECT_EQ(again.copied, std::vector<std::string>{"G.rpt"});
    EXPECT_TRUE(again.replaced.empty());
    EXPECT_EQ(Slurp(shop.path() / "B.rpt"), earlier);
}

// Each shipped report file is a listed version of itself: a change to one
// that was not recorded (scripts/report-digests.sh) fails here, before a build
// ships a version that a later build would take for the shop's edit.
TEST(ReportFileUpgrade, EveryShippedFileIsAListedVersion)
{
    const auto versions = ReportFiles::shippedVersions(Shipped.string());
    int files = 0;
    for (const auto& entry : fs::directory_iterator(Shipped)) {
        if (entry.path().extension() != ".rpt")
            continue;
        ++files;
        const std::string name = entry.path().filename().string();
        EXPECT_TRUE(versions.contains({report::Names::fold(name), ReportFiles::digest(Slurp(entry.path()))}))
            << name << " changed: run scripts/report-digests.sh";
    }
    EXPECT_GT(files, 60);
}

// Every version of a report file in this checkout's history is listed, so
// that a shop holding one gets the newer file. Skipped where there is no
// history to read (a source tree without git).
TEST(ReportFileUpgrade, EveryVersionInTheHistoryIsListed)
{
    const std::string git = std::string("git -C '") + DOLVEX_SOURCE_DIR + "' ";
    const auto changes = Output(git + "log --no-renames -m --raw --no-abbrev --format= HEAD -- 'reportfiles/*.rpt'");
    if (!changes || changes->empty())
        GTEST_SKIP() << "no git history of the report files";
    // Each blob a commit gave a report file, with the file's name:
    // ":100644 100644 <old> <new> M\treportfiles/X.rpt".
    std::map<std::string, std::set<std::string>> names;   // blob -> the names it was
    std::istringstream lines(*changes);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        std::string modeBefore, modeAfter, before, after, status, path;
        if ((fields >> modeBefore >> modeAfter >> before >> after >> status >> path) &&
            after.find_first_not_of('0') != std::string::npos && fs::path(path).extension() == ".rpt")
            names[after].insert(fs::path(path).filename().string());
    }
    ASSERT_FALSE(names.empty());
    std::string request;
    for (const auto& [blob, named] : names)
        request += blob + "\n";
    ScratchFolder scratch;
    Write(scratch.path() / "blobs", request);
    const auto contents = Output(git + "cat-file --batch < '" + (scratch.path() / "blobs").string() + "'");
    ASSERT_TRUE(contents);
    // "<blob> blob <size>\n<content>\n" for each, in the order asked.
    const auto versions = ReportFiles::shippedVersions(Shipped.string());
    std::size_t at = 0;
    for (const auto& [blob, named] : names) {
        const std::size_t header = contents->find('\n', at);
        ASSERT_NE(header, std::string::npos);
        std::istringstream head(contents->substr(at, header - at));
        std::string id, type;
        std::size_t size = 0;
        ASSERT_TRUE(head >> id >> type >> size) << contents->substr(at, header - at);
        ASSERT_EQ(id, blob);
        const std::string digest = ReportFiles::digest(std::string_view(*contents).substr(header + 1, size));
        at = header + 1 + size + 1;
        for (const std::string& name : named)
            EXPECT_TRUE(versions.contains({report::Names::fold(name), digest}))
                << name << " as of blob " << blob << " is not listed: run scripts/report-digests.sh";
    }
}

} // namespace
