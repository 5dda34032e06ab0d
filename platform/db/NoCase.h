#pragma once
// Letter-case folding for the database's text comparisons. Text columns are
// declared with our own collation (CollationName) and our connection's LIKE
// uses these too: accented capitals fold as well ("JOÃO" = "João") while the
// accents still count ("Jose" is not "José"). Texts are ordered by their
// letters without accents first, the accents only breaking ties, so "Água"
// comes before "Arroz" as people read. SQLite's own NOCASE stays as SQLite
// defines it: every other program orders by it, so a file whose indexes were
// built in our order under that name looks damaged to them.
#include <string_view>

namespace db {

class NoCase {
public:
    // The small letter for a capital (Latin-1 and Latin Extended-A); any
    // other code point is returned unchanged.
    static char32_t fold(char32_t c);
    // The small letter without its accent ('á' and 'Á' -> 'a'); letters with
    // no plain letter under them are only folded.
    static char32_t base(char32_t c);
    // <0, 0, >0: by the base letters first, then by the folded letters; a
    // prefix orders first. 0 only for texts equal but for letter case.
    static int compare(std::string_view a, std::string_view b);
    // SQL LIKE: % any run, _ one character, `escape` (0 for none) makes the
    // next pattern character literal; letters compare folded.
    static bool like(std::string_view pattern, std::string_view text, char32_t escape = 0);
    // Reads one UTF-8 character at `pos` and moves past it; an invalid byte
    // reads as itself so that every text still compares consistently.
    static char32_t next(std::string_view s, std::size_t& pos);
};

// The name text columns are declared with. A program without our collation
// (a plain sqlite3 shell) then refuses, with "no such collation sequence",
// every statement that would compare or index such a column, instead of
// putting rows where our lookups do not look; build/libdolvex_sqlite.so lends
// it ours.
inline constexpr char CollationName[] = "DOLVEX_NOCASE";

// Kept in the file's application_id: raised whenever the order above or the
// file's declaration of it changes, so that the schema upgrade rebuilds what
// an older build wrote (see ensureSchema). 2 and below: our order declared
// under SQLite's name NOCASE.
inline constexpr int NoCaseGeneration = 3;

} // namespace db
