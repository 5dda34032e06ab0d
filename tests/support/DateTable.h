#pragma once
// The shop-day table. Its rows are the race table's (tests/support/
// RaceTable.h): every writing (window, command) pair of the program. A
// station whose date the shop does not trust (core/ShopDay.h) writes
// nothing by any of them and says why; the shop-day sweep
// (dolvex_failsweep --dates, ctest DateSweep.<program>) proves it for every
// pair a test program makes write, once at a station a year ahead whose
// clerk answered No at the opening and once at one two years behind. The
// only pairs that write there are listed below, each with the reason its
// write stores no date and no money (or, the first start's creation, that
// a new file has no day to be off from); a pair listed here and not in the
// race table fails DateTable.EveryUndatedWriteIsAWritingPair.
#include <string>
#include <string_view>
#include <vector>

namespace testsupport {

struct UndatedWrite {
    std::string window;
    std::string command;
    std::string why;
};

const std::vector<UndatedWrite>& UndatedWrites();

// The row of a pair; null when the pair is refused at such a station.
const UndatedWrite* FindUndatedWrite(std::string_view window, std::string_view command);

// The sweep's run inside a test program (tests/support/FailSweep.cpp):
// DOLVEX_DATE_AT="window command action days" (fields apart by
// FailSweepSeparator) with DOLVEX_FAIL_VERDICT=<file>. Before the first
// write step of that action the shop's last known day becomes the real
// date and the station's clock moves `days` off it (no manager confirmed
// it); the verdict says whether a box told the refusal (ShopDayRefusalWords)
// and what the action stored, and the program ends.

// Words every shop-day refusal holds (core/ShopDay.cpp).
inline constexpr const char* ShopDayRefusalWords = "não foi confirmada por um gerente";

// Days off the shop's last known day of the sweep's two stations.
inline constexpr int DateSweepAhead = 365;
inline constexpr int DateSweepBehind = -730;

}  // namespace testsupport
