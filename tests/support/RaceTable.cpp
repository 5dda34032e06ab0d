#include "support/RaceTable.h"

#include <gtest/gtest.h>

#include <set>

namespace testsupport {

namespace {

using K = RaceKind;

// The test programs a proof may lie in; each checks its own rows.
const std::set<std::string> Folders = {"core",  "registries", "customers", "products", "sales",  "cheques",
                                       "finance", "staff",     "tools",     "reports",  "desktop"};

}  // namespace

const std::vector<RaceRow>& RaceTable()
{
    static const std::vector<RaceRow> rows = {
    };
    return rows;
}

const RaceRow* FindRaceRow(std::string_view window, std::string_view command)
{
    const RaceRow* any = nullptr;
    for (const RaceRow& r : RaceTable()) {
        if (r.window != window)
            continue;
        if (r.command == command)
            return &r;
        if (r.command == "*")
            any = &r;
    }
    return any;
}

void ExpectRaceProofsExist(std::string_view folder)
{
    const ::testing::UnitTest& unit = *::testing::UnitTest::GetInstance();
    const auto exists = [&](const std::string& name) {
        const bool prefix = !name.empty() && name.back() == '*';
        const std::string stem = prefix ? name.substr(0, name.size() - 1) : name;
        for (int i = 0; i < unit.total_test_suite_count(); ++i) {
            const ::testing::TestSuite& suite = *unit.GetTestSuite(i);
            for (int j = 0; j < suite.total_test_count(); ++j) {
                const std::string full = std::string(suite.name()) + "." + suite.GetTestInfo(j)->name();
                if (prefix ? full.rfind(stem, 0) == 0 : full == stem)
                    return true;
            }
        }
        return false;
    };
    const std::string mine = std::string(folder) + ":";
    for (const RaceRow& r : RaceTable()) {
        if (r.kind == RaceKind::ShownRow && r.proofs.empty())
            ADD_FAILURE() << r.window << " " << r.command << ": a shown row with no test named";
        for (const std::string& p : r.proofs) {
            if (!Folders.count(p.substr(0, p.find(':'))))
                ADD_FAILURE() << r.window << " " << r.command << ": \"" << p << "\" names no test folder";
            else if (p.rfind(mine, 0) == 0 && !exists(p.substr(mine.size())))
                ADD_FAILURE() << r.window << " " << r.command << ": no test " << p;
        }
    }
}

}  // namespace testsupport
