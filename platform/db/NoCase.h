#pragma once
// Letter-case folding for the database's text comparisons. Our connection
// replaces SQLite's NOCASE collation and LIKE with these, which fold accented
// capitals as well ("JOÃO" = "João") while the accents still count ("Jose" is
// not "José"). Texts are ordered by their letters without accents first, the
// accents only breaking ties, so "Água" comes before "Arroz" as people read.
// ASCII text folds and orders exactly as SQLite's own NOCASE does, so a file
// written by us stays in index order for a standard sqlite3 shell unless it
// holds accented letters.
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

// Raised whenever the order above changes, so that the schema upgrade rebuilds
// the indexes an older build sorted (see ensureSchema).
inline constexpr int NoCaseGeneration = 2;

} // namespace db
