#pragma once
// The two-workstation race table: a row for every (window, command) that
// writes to the shop's file (the desktop's menu sweep fails on a writing
// pair that has none). A row says how the command stands against another
// workstation that changes the row its screen showed between the display
// and the command, and names the tests that prove it: such a change, in a
// field the command writes and in one it leaves alone, ends refused with
// nothing written or with both changes kept, and a change elsewhere never
// refuses it. A command that writes with no shown row to race over says why.
#include <string>
#include <string_view>
#include <vector>

namespace testsupport {

enum class RaceKind {
    // Decides on the row(s) its screen showed; `proofs` name the tests.
    ShownRow,
    // Writes only new rows under a fresh key (or refuses a key stored
    // meanwhile): nothing shown that another workstation could change.
    NewRowOnly,
    // Writes with no shown row: a log, the day's upkeep, a backup, a
    // report's or this workstation's own scratch rows.
    NoShownRow,
    // Decides on a shown row; no two-workstation test proves it yet.
    Unproven,
};

struct RaceRow {
    std::string window;
    // The command as ui::RunningCommand names it; "*" stands for every
    // command of the window.
    std::string command;
    RaceKind kind;
    // "folder:Full.Test/Name", GoogleTest's full name in that folder's test
    // program; a trailing "*" takes every test whose name begins so.
    std::vector<std::string> proofs;
    // What it writes and why it stands as it does.
    std::string why;
};

const std::vector<RaceRow>& RaceTable();

// The rows kept in files of their own, by the part of the shop they belong
// to (RaceRows*.cpp); RaceTable() holds them all.
std::vector<RaceRow> SalesAndStockRaceRows();
std::vector<RaceRow> MoneyRaceRows();
std::vector<RaceRow> RegisterRaceRows();

// The row of a pair: its own, else its window's "*" row; null when none.
const RaceRow* FindRaceRow(std::string_view window, std::string_view command);

// Fails the running test for every row naming a test of `folder` that this
// test program does not hold, and for a ShownRow row that names none.
void ExpectRaceProofsExist(std::string_view folder);

}  // namespace testsupport
