#pragma once
// A stored conditional sale as a screen showed it, and its removal.
//
// A conditional is found by its number, but a number alone does not say it
// is the one the screen showed: another workstation may have completed it,
// changed its items, or sold or deleted it since. So every screen that acts
// on one keeps what it read (ReadConditional) and, inside its write, decides
// on that (ConditionalAsShown) before it writes anything.
#include <string>

#include "core/ShownState.h"

namespace sales {

// Reads conditional `number`, its header and its items (one row per item,
// in the order they were entered; one row without an item when it has
// none), into `shown`.
// `shown` is left empty when no conditional has this number.
void ReadConditional(core::ShownState& shown, const std::string& number);

// What is stored now of a conditional a screen showed.
enum class ConditionalNow {
    AsShown,
    Gone,    // removed, or completed or reopened (its goods moved) since shown
    Changed, // same state, but its customer, seller, dates or items changed
};
// To be called inside the caller's write transaction. Nothing shown counts as gone.
ConditionalNow ConditionalAsShown(const core::ShownState& shown);

// Removes the conditional `shown` holds, when it is still stored as shown:
// its header and items go, and when it had been completed its goods come
// back to stock, all in one transaction (nested in the caller's when one is
// open, as the sale's closing does). Anything else is written nowhere and
// returned. Database failures are thrown.
ConditionalNow RemoveConditionalSale(const core::ShownState& shown);

// The number of the conditional `shown` holds ("" when empty).
std::string ShownConditionalNumber(const core::ShownState& shown);

// An unfinished conditional that another running program entered, on this
// computer or another: its clerk is still adding to it, so only that program
// finishes, cancels or sells it. One left by a program of this station that
// is no longer running (a crash) is this program's to reopen; one stored by
// a build that did not record the station counts as nobody's.
bool EnteredElsewhere(const core::ShownState& shown);
// Makes an unfinished conditional that a program of this station left when
// it ended this program's own, so that no other program reopens it too.
// False when another program took it over first (it is then theirs).
// Database failures are thrown.
bool TakeOverConditional(const core::ShownState& shown);
// Whether the conditional `shown` holds (as just read) is this program's to
// show and act on. One another running program is still entering is not
// (false). One a program of this station left when it ended is claimed
// first, before any window or check, by one write naming the program that
// left it (TakeOverConditional), and `shown` is read again as it now stands
// (empty when it is gone, or when that read failed: said once as a stored
// write's screen not read): of two programs taking it over, the second finds
// it claimed and gets false. Completed ones, and ones no program entered,
// are everyone's. Database failures are thrown.
bool ClaimShownConditional(core::ShownState& shown);
// A command refused because the conditional shown (its customer, seller,
// date or items) was changed on another workstation since it was shown.
inline constexpr const char* ConditionalChangedElsewhereText =
    "Atenção!!! Esta condicional foi alterada por outro usuário. Consulte-a novamente.";
inline constexpr const char* EnteredElsewhereText =
    "Atenção!!! Esta condicional está sendo digitada em outra estação.";

} // namespace sales
