#pragma once
// A command's write is stored, and the read that shows the next screen fails
// as it does while another workstation holds the file: what the clerk is
// told, for the tables of commands that check it window by window.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "core/DatabaseErrors.h"
#include "platform/ui/Driver.h"
#include "support/InjectedFailure.h"

namespace testsupport {

// One command of a window's table: `prepare` brings the window to the
// clerk's last click and returns that click; `query` reads the rows the
// command writes, which hold `stored` once it is stored.
template <class Fixture>
struct AfterStoreCase {
    const char* name;
    std::function<std::function<void()>(Fixture&)> prepare;
    const char* query;
    std::vector<std::string> stored;

    friend void PrintTo(const AfterStoreCase& c, std::ostream* out) { *out << c.name; }
};

// The test's name: the case's.
template <class Fixture>
std::string AfterStoreCaseName(const ::testing::TestParamInfo<AfterStoreCase<Fixture>>& info)
{
    return info.param.name;
}

// Runs the clerk's last click with the first read after its commit failing:
// the read is reached, the screen's failure is said once, and nothing said
// sends the clerk to repeat the stored command.
inline void ExpectStoredButNotShown(ui::Driver& d, const std::function<void()>& click)
{
    d.clearMessages();
    {
        FailingReadAfterCommit failing;
        click();
        EXPECT_TRUE(failing.reached()) << "no read followed the write; last said: "
                                       << (d.messages().empty() ? "" : d.lastMessage().text);
    }
    std::vector<std::string> said;
    for (const auto& m : d.messages())
        said.push_back(m.text);
    EXPECT_EQ(std::count(said.begin(), said.end(), core::StoredButNotShownText), 1);
    for (const std::string& text : said)
        EXPECT_EQ(text.find("tente executar esta operação novamente"), std::string::npos) << text;
}

}  // namespace testsupport
