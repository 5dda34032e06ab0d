#pragma once
// Report files on disk. Names are found without regard to letter case
// ("Relvenda.rpt" and "RelVenda.rpt" are one file), and the report files the
// program ships are put beside the shop's database: copied when missing
// there, and put over a copy the shop never edited (one whose content some
// build shipped), never over a copy the shop has edited.
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace report {

class ReportFiles {
public:
    // The existing file that `path` names, its last component matched
    // without regard to case; nothing when there is none.
    static std::optional<std::string> find(const std::string& path);

    // The folder of report files shipped with the program: $DOLVEX_REPORTFILES
    // when set, else "reportfiles" beside the running program, else the
    // source tree's copy.
    static std::string shippedFolder();

    // The list, in the shipped folder, of every version of each report file
    // that a build shipped (the current ones among them): lines of a digest
    // and a file name, as sha256sum writes them. scripts/report-digests.sh
    // makes it from the repository's history.
    static constexpr const char* VersionsFileName = "shipped-versions.sha256";

    // The digest a report file's version is known by: SHA-256, in small hex
    // digits, of its bytes with every carriage return left out (a copy that
    // only went through an editor that ends lines the other way is the same
    // version).
    static std::string digest(std::string_view content);

    // The versions listed in `from`'s VersionsFileName: pairs of the file
    // name folded (Names::fold) and a digest. Empty when there is no list.
    static std::set<std::pair<std::string, std::string>> shippedVersions(const std::string& from);

    // Copies every *.rpt of `from` into `databaseFolder` unless a file of that
    // name (in any letter case) is already there. Returns the names copied.
    static std::vector<std::string> installMissing(const std::string& databaseFolder,
                                                   const std::string& from = shippedFolder());

    struct Installed {
        std::vector<std::string> copied;     // names missing from the folder
        std::vector<std::string> replaced;   // names of the folder's files given the new content
    };
    // installMissing, and then every report file of the folder whose content
    // is a version that `from`'s list names for it, but not the one `from`
    // holds now, gets `from`'s content under its own name (one rename, so a
    // report opened meanwhile reads the old file or the new one whole). A file
    // that is no listed version (the shop's edit) is never touched.
    static Installed install(const std::string& databaseFolder, const std::string& from = shippedFolder());
};

} // namespace report
