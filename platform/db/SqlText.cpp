/*
 * Decides from the words of a SELECT whether its rows belong to a single table, and if so builds
 * the same statement with a leading rowid column. tokenize turns the text into tokens carrying
 * offsets and parenthesis depth; editable scans the outermost ones and uses the offsets to splice
 * the original text. A statement that does not fit the accepted shape gives no result. No state is
 * kept between calls.
 */
#include "platform/db/SqlText.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace db {

namespace {

// The offsets matter because text is altered (upper-cased or unquoted); the caller's own spelling
// can be had only by slicing the statement.
struct Token {
    enum class Kind { Word, Name, String, Symbol } kind;
    std::string text;        // upper-cased for words; unquoted for names
    std::size_t begin = 0;   // offset in the statement
    std::size_t end = 0;
    int depth = 0;           // parentheses around the token
};

std::vector<Token> tokenize(std::string_view s)
{
    std::vector<Token> out;
    int depth = 0;
    std::size_t i = 0;
    while (i < s.size()) {
        const char c = s[i];
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
        } else if (c == '-' && i + 1 < s.size() && s[i + 1] == '-') {
            while (i < s.size() && s[i] != '\n')
                ++i;
        } else if (c == '/' && i + 1 < s.size() && s[i + 1] == '*') {
            const auto e = s.find("*/", i + 2);
            i = e == std::string_view::npos ? s.size() : e + 2;
        } else if (c == '\'' || c == '"' || c == '`' || c == '[') {
            const char close = c == '[' ? ']' : c;
            std::string text;
            std::size_t j = i + 1;
            while (j < s.size()) {
                if (s[j] == close) {
                    // A doubled quote stands for one quote character, so 'O''Brien' gives O'Brien.
                    // Square brackets have no such escape and end at the first closing one.
                    if (close != ']' && j + 1 < s.size() && s[j + 1] == close) {
                        text += close;
                        j += 2;
                        continue;
                    }
                    break;
                }
                text += s[j++];
            }
            const auto kind = c == '\'' ? Token::Kind::String : Token::Kind::Name;
            // With no closing quote, j already equals the size, and min keeps the end offset
            // inside the statement.
            out.push_back({kind, text, i, std::min(j + 1, s.size()), depth});
            i = std::min(j + 1, s.size());
        } else if (std::isalnum(static_cast<unsigned char>(c)) || c == '_' || static_cast<unsigned char>(c) >= 0x80) {
            // Bytes from 0x80 up count as word characters, which keeps UTF-8 names in one piece.
            // Digits do too, so the 10 in LIMIT 10 is a Word.
            std::size_t j = i;
            while (j < s.size()
                   && (std::isalnum(static_cast<unsigned char>(s[j])) || s[j] == '_' || s[j] == '$'
                       || static_cast<unsigned char>(s[j]) >= 0x80))
                ++j;
            std::string text(s.substr(i, j - i));
            std::transform(text.begin(), text.end(), text.begin(),
                           [](unsigned char ch) { return static_cast<char>(std::toupper(ch)); });
            out.push_back({Token::Kind::Word, text, i, j, depth});
            i = j;
        } else {
            // The depth drops before a closing parenthesis is stored and rises after an opening
            // one, so both carry the outer depth: in COUNT(x) they have depth 0 and x has 1.
            if (c == ')')
                --depth;
            out.push_back({Token::Kind::Symbol, std::string(1, c), i, i + 1, depth});
            if (c == '(')
                ++depth;
            ++i;
        }
    }
    return out;
}

// The kind is checked as well, so a quoted name such as "FROM" is not taken for the keyword.
bool isWord(const Token& t, std::string_view w)
{
    return t.kind == Token::Kind::Word && t.text == w;
}

} // namespace

std::string SqlText::quote(std::string_view name)
{
    std::string out = "\"";
    for (char c : name) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
    return out;
}

std::optional<SqlText::Editable> SqlText::editable(std::string_view sql)
{
    static const char* const refused[] = {"GROUP", "HAVING", "UNION", "INTERSECT", "EXCEPT", "JOIN", "WINDOW",
                                           "OVER", "VALUES", "DISTINCT", "NATURAL"};
    // These refuse a query only when a parenthesis follows, so a column named Total passes. MIN
    // and MAX are refused with several arguments too.
    static const char* const aggregates[] = {"COUNT", "SUM", "AVG", "MIN", "MAX", "TOTAL", "GROUP_CONCAT"};

    const std::vector<Token> t = tokenize(sql);
    // A statement starting with WITH ends here as well.
    if (t.empty() || !isWord(t[0], "SELECT"))
        return std::nullopt;
    std::size_t insertAt = t[0].end;
    if (t.size() > 1 && isWord(t[1], "ALL"))
        insertAt = t[1].end;

    std::optional<std::string> table;
    for (std::size_t i = 1; i < t.size(); ++i) {
        const Token& k = t[i];
        // Words inside parentheses are skipped, so a subquery in WHERE may group, join or have its
        // own FROM.
        if (k.depth != 0 || k.kind != Token::Kind::Word)
            continue;
        for (const char* w : refused) {
            if (k.text == w)
                return std::nullopt;
        }
        const bool call = i + 1 < t.size() && t[i + 1].text == "(";
        for (const char* w : aggregates) {
            if (call && k.text == w)
                return std::nullopt;
        }
        if (k.text == "FROM") {
            if (table || i + 1 >= t.size())
                return std::nullopt;
            const Token& name = t[i + 1];
            // A symbol here is typically the parenthesis of a subquery, which has no table to
            // write to.
            if (name.kind == Token::Kind::String || name.kind == Token::Kind::Symbol)
                return std::nullopt;
            if (i + 2 < t.size() && t[i + 2].text == ".")
                return std::nullopt;   // another schema: not ours to write
            // A bare word is cut from the statement because its token is upper-cased; a quoted
            // name uses the token, which has lost its quotes.
            table = name.kind == Token::Kind::Word ? std::string(sql.substr(name.begin, name.end - name.begin)) : name.text;
            // After the table only an alias may come before WHERE/ORDER/LIMIT.
            std::size_t j = i + 2;
            if (j < t.size() && isWord(t[j], "AS"))
                ++j;
            // One token that is not a symbol or a clause word is taken as the alias. In "FROM a,
            // b" the comma is a symbol, so it is not skipped and the next test refuses the query.
            if (j < t.size() && t[j].kind != Token::Kind::Symbol && !isWord(t[j], "WHERE") && !isWord(t[j], "ORDER")
                && !isWord(t[j], "LIMIT"))
                ++j;
            if (j < t.size() && !isWord(t[j], "WHERE") && !isWord(t[j], "ORDER") && !isWord(t[j], "LIMIT")
                && t[j].text != ";")
                return std::nullopt;
        }
    }
    if (!table)
        return std::nullopt;
    Editable e;
    e.table = *table;
    // "SELECT Nome FROM Clientes" is cut after SELECT, and the rowid column with its comma goes in
    // before Nome. With ALL present the cut falls after it, since ALL must directly follow SELECT.
    e.sql = std::string(sql.substr(0, insertAt)) + " rowid AS " + RowidColumn + "," + std::string(sql.substr(insertAt));
    return e;
}

} // namespace db
