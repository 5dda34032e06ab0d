#pragma once
// A database file turned into what an earlier build wrote: that build gave
// SQLite's name NOCASE to our collation, so its text columns were declared
// COLLATE NOCASE over indexes in our order, its application_id was 2 and
// its schema version 1.
#include <string>

namespace testsupport {

// Rewrites the closed file `file` (made by this build, indexes in our order)
// in that form; false, with the reason in `error`, when SQLite refused.
bool MakeEarlierBuildsFile(const std::string& file, std::string& error);

} // namespace testsupport
