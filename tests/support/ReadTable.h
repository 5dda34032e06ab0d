#pragma once
// The read column's table. Its rows are the race table's (tests/support/
// RaceTable.h): every writing (window, command) pair of the program. The
// failed-write sweep (tests/failsweep, ctest FailSweep.<program>) fails, in
// the clerk's action that makes the pair write, each read statement the
// action runs before the pair's first row change (a read inside the write's
// own transaction counts) and the first read after its COMMIT. A pair whose
// action reads neither has no read row and fails the sweep, unless it is
// listed below with the reason no read of its own stands around its write;
// a pair listed here and not in the race table fails
// ReadTable.EveryExemptionIsAWritingPair, and one listed whose action reads
// after all fails the sweep, so that the list never outlives its reasons.
#include <string>
#include <string_view>
#include <vector>

namespace testsupport {

struct UnreadWrite {
    std::string window;
    std::string command;
    std::string why;
};

const std::vector<UnreadWrite>& UnreadWrites();

// The row of a pair; null when the pair must have a read row.
const UnreadWrite* FindUnreadWrite(std::string_view window, std::string_view command);

// The program's own upkeep, run beneath a window's opening or a timer,
// never a write the clerk asked for: the read after its COMMIT is the
// opening's (the window's tables, the next screen), and a failure there is
// said as the opening's failure, whose retry opens the window again and
// finds the upkeep done. Its read after the commit is judged on the write
// standing as committed and the failure said, not on the words of a stored
// write (the clerk stored nothing he could store twice).
const std::vector<UnreadWrite>& UpkeepWrites();
const UnreadWrite* FindUpkeepWrite(std::string_view window, std::string_view command);

}  // namespace testsupport
