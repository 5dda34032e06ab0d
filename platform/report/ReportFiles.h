#pragma once
// Report files on disk. Names are found without regard to letter case
// ("Relvenda.rpt" and "RelVenda.rpt" are one file), and the report files the
// program ships are copied beside the shop's database when they are missing
// there, never over a copy the shop has edited.
#include <optional>
#include <string>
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

    // Copies every *.rpt of `from` into `databaseFolder` unless a file of that
    // name (in any letter case) is already there. Returns the names copied.
    static std::vector<std::string> installMissing(const std::string& databaseFolder,
                                                   const std::string& from = shippedFolder());
};

} // namespace report
