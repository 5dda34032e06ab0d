#pragma once
// A shop database made as the first start makes it (first user "Ana Souza",
// password "abc123", level 1; the parameters row titled "KESMOR SOFTWARES"
// with today's upkeep done), the headless front end at 02/03/2026 09:00, and
// the shared variables reset around each test. Further users are added with
// their passwords hashed as the register stores them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/Globals.h"
#include "platform/db/Database.h"
#include "platform/ui/Driver.h"
#include "platform/ui/Form.h"

namespace coretest {

// A window that stays open under the window being tested, so that closing
// the tested one does not end the program.
class FrmBase : public ui::Form {
public:
    FrmBase() : ui::Form("FrmBase") {}
};

class UserWindows : public testing::Test {
protected:
    ui::Driver d;
    std::filesystem::path folder;
    db::Database database;

    void SetUp() override;
    void TearDown() override;

    // As if the program were started again on the same database: no window,
    // the shared variables as at start-up.
    void restartProgram();
    void addUser(const std::string& name, const std::string& password, const std::string& level);
    // The rows of a query, each as its columns' texts joined by "|".
    std::vector<std::string> rows(const std::string& sql, const db::Params& params = {}) const;
    // The stored hash of the user's password ("" when there is no such user).
    std::string hashOf(const std::string& name) const;
};

} // namespace coretest
