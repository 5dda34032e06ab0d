#pragma once
// Letter-case folding for the database's text comparisons. Our connection
// replaces SQLite's NOCASE collation and LIKE with these, which fold accented
// capitals as well ("JOÃO" = "João") while the accents still count ("Jose" is
// not "José"). ASCII text folds and orders exactly as SQLite's own NOCASE does,
// so a file written by us stays in index order for a standard sqlite3 shell
// unless it holds accented capitals.
#include <string_view>

namespace db {

class NoCase {
public:
    // The small letter for a capital (Latin-1 and Latin Extended-A); any
    // other code point is returned unchanged.
    static char32_t fold(char32_t c);
    // <0, 0, >0 comparing folded code points; a prefix orders first.
    static int compare(std::string_view a, std::string_view b);
    // SQL LIKE: % any run, _ one character, `escape` (0 for none) makes the
    // next pattern character literal; letters compare folded.
    static bool like(std::string_view pattern, std::string_view text, char32_t escape = 0);
    // Reads one UTF-8 character at `pos` and moves past it; an invalid byte
    // reads as itself so that every text still compares consistently.
    static char32_t next(std::string_view s, std::size_t& pos);
};

} // namespace db
