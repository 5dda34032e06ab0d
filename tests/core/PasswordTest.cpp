// Passwords are stored as salted hashes and still match without regard to
// letter case.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <string>

#include "core/Password.h"

namespace {

TEST(Password, MatchesWithoutRegardToLetterCase)
{
    struct Case {
        const char* stored;
        const char* typed;
        bool matches;
    };
    const Case cases[] = {
        {"abc123", "abc123", true},  {"abc123", "ABC123", true}, {"Senha", "sENHA", true},
        {"ação", "AÇÃO", true},      {"abc123", "abc124", false}, {"abc123", "abc12", false},
        {"abc123", "", false},       {"ação", "acao", false},
    };
    // Hashing is slow on purpose: one hash per stored password.
    std::map<std::string, std::string> hashes;
    for (const Case& c : cases) {
        auto [it, added] = hashes.try_emplace(c.stored);
        if (added)
            it->second = core::HashPassword(c.stored);
        EXPECT_EQ(core::VerifyPassword(c.typed, it->second), c.matches) << c.stored << " / " << c.typed;
    }
}

TEST(Password, TheStoredTextIsASaltedHashThatFitsTheField)
{
    const std::string first = core::HashPassword("abc123");
    const std::string second = core::HashPassword("abc123");
    EXPECT_NE(first, second);
    EXPECT_EQ(first.find("abc123"), std::string::npos);
    EXPECT_EQ(first.find("ABC123"), std::string::npos);
    EXPECT_LE(first.size(), 128u);
}

TEST(Password, AStoredValueThatIsNotAHashNeverMatches)
{
    for (const char* stored : {"", "abc123", "ABC123", "$argon2id$v=19$m=65536,t=2,p=1$quebrado"})
        EXPECT_FALSE(core::VerifyPassword("abc123", stored)) << stored;
}

// A stored hash whose cost was raised in the file is refused at once: its
// check would run for minutes (or take gigabytes) on every try of that
// user's password. A cost within what the program writes is still checked.
TEST(Password, AHashAskingForMoreThanWeWriteIsRefusedAtOnce)
{
    const std::string ours = core::HashPassword("abc123");
    ASSERT_NE(ours.find("$m=65536,t=2,p=1$"), std::string::npos) << ours;
    const auto withCost = [&](const std::string& cost) {
        std::string raised = ours;
        raised.replace(raised.find("m=65536,t=2,p=1"), 15, cost);
        return raised;
    };
    struct Case {
        const char* cost;
        bool matches;
    };
    const Case cases[] = {
        {"m=65536,t=2,p=1", true},
        {"m=65536,t=3000,p=1", false},        // minutes of passes
        {"m=4194304,t=2,p=1", false},         // 4 GiB
        {"m=65536,t=2,p=4", false},
        {"m=65536,t=18446744073709551615,p=1", false},
        {"m=65536,t=99999999999999999999999,p=1", false},
        {"m=,t=2,p=1", false},
    };
    for (const Case& c : cases) {
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(core::VerifyPassword("abc123", withCost(c.cost)), c.matches) << c.cost;
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5)) << c.cost;
    }
}

} // namespace
