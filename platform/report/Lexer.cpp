/*
 * Turns formula text into a flat list of tokens in one pass from left to right. The character at i
 * picks the branch, the branch moves i past all that it takes, and push records the token with the
 * position where it began. Blanks separate tokens and leave none. A character that fits no branch,
 * or a quote or brace left open, throws FormulaSyntaxError with that starting position, so the
 * caller gets either the whole list or none.
 */
#include "platform/report/Lexer.h"

#include <cctype>

namespace report {

namespace {

// Bytes from 0x80 up count as letters, which keeps a UTF-8 name such as Preço in one token. The
// parameter is unsigned because isalpha is undefined for negative values.
bool identStart(unsigned char c)
{
    return std::isalpha(c) || c == '_' || c >= 0x80;
}

bool identPart(unsigned char c)
{
    return identStart(c) || std::isdigit(c);
}

} // namespace

std::vector<Token> Lexer::tokenize(std::string_view s)
{
    std::vector<Token> out;
    std::size_t i = 0;
    auto push = [&](TokenKind k, std::string text, std::size_t at) { out.push_back(Token{k, std::move(text), at}); };
    while (i < s.size()) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        const std::size_t start = i;
        if (std::isspace(c)) {
            ++i;
        } else if (std::isdigit(c) || (c == '.' && i + 1 < s.size() && std::isdigit(static_cast<unsigned char>(s[i + 1])))) {
            // A dot belongs to the number only when a digit follows it. For ".5" this loop takes
            // nothing and the next step takes the dot and the 5; "12." gives the number 12, and
            // the dot left over is then refused as an unexpected character. A minus sign is never
            // part of the number but a token of its own.
            while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])))
                ++i;
            if (i < s.size() && s[i] == '.' && i + 1 < s.size() && std::isdigit(static_cast<unsigned char>(s[i + 1]))) {
                ++i;
                while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])))
                    ++i;
            }
            push(TokenKind::Number, std::string(s.substr(start, i - start)), start);
        } else if (c == '\'' || c == '"') {
            std::string text;
            ++i;
            for (;;) {
                if (i >= s.size())
                    throw FormulaSyntaxError("the text that starts here has no closing quote", start);
                // A quote of the other kind is plain text. Two of the opening kind stand for one:
                // in 'D''A' the pair adds a single quote and moves i by two, and the last quote,
                // with none after it, ends the text. So '' is empty text and '''' is one quote.
                if (static_cast<unsigned char>(s[i]) == c) {
                    if (i + 1 < s.size() && static_cast<unsigned char>(s[i + 1]) == c) {
                        text += static_cast<char>(c);
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                text += s[i++];
            }
            push(TokenKind::String, std::move(text), start);
        } else if (c == '{') {
            // The first closing brace ends the name, so a name cannot contain one.
            const std::size_t close = s.find('}', i);
            if (close == std::string_view::npos)
                throw FormulaSyntaxError("the field name that starts here has no closing }", start);
            std::string inner(s.substr(i + 1, close - i - 1));
            // Blanks around the name are not part of it.
            while (!inner.empty() && std::isspace(static_cast<unsigned char>(inner.back())))
                inner.pop_back();
            while (!inner.empty() && std::isspace(static_cast<unsigned char>(inner.front())))
                inner.erase(0, 1);
            i = close + 1;
            if (!inner.empty() && inner[0] == '@') {
                if (inner.size() < 2)
                    throw FormulaSyntaxError("a formula name is missing after {@", start);
                push(TokenKind::FormulaRef, inner.substr(1), start);
            } else if (!inner.empty() && inner[0] == '?') {
                if (inner.size() < 2)
                    throw FormulaSyntaxError("a parameter name is missing after {?", start);
                push(TokenKind::ParamRef, inner.substr(1), start);
            } else {
                // Both sides of the first dot need at least one character: {.Nome}, {Clientes.}
                // and {} are refused, while later dots stay in the text, as in {A.B.C}.
                const auto dot = inner.find('.');
                if (dot == std::string::npos || dot == 0 || dot + 1 == inner.size())
                    throw FormulaSyntaxError("a field is written {Table.Field}", start);
                push(TokenKind::Field, inner, start);
            }
        } else if (identStart(c)) {
            while (i < s.size() && identPart(static_cast<unsigned char>(s[i])))
                ++i;
            push(TokenKind::Identifier, std::string(s.substr(start, i - start)), start);
        } else {
            // The character is consumed before the switch, so s[i] below is the one after it. The
            // two-character operators are tried first; otherwise "<=" would come out as Less and
            // Equal.
            ++i;
            switch (c) {
            case '=': push(TokenKind::Equal, "=", start); break;
            case '<':
                if (i < s.size() && s[i] == '>') {
                    ++i;
                    push(TokenKind::NotEqual, "<>", start);
                } else if (i < s.size() && s[i] == '=') {
                    ++i;
                    push(TokenKind::LessEqual, "<=", start);
                } else {
                    push(TokenKind::Less, "<", start);
                }
                break;
            case '>':
                if (i < s.size() && s[i] == '=') {
                    ++i;
                    push(TokenKind::GreaterEqual, ">=", start);
                } else {
                    push(TokenKind::Greater, ">", start);
                }
                break;
            case '+': push(TokenKind::Plus, "+", start); break;
            case '-': push(TokenKind::Minus, "-", start); break;
            case '*': push(TokenKind::Star, "*", start); break;
            case '/': push(TokenKind::Slash, "/", start); break;
            case '&': push(TokenKind::Ampersand, "&", start); break;
            case '(': push(TokenKind::LParen, "(", start); break;
            case ')': push(TokenKind::RParen, ")", start); break;
            case '[': push(TokenKind::LBracket, "[", start); break;
            case ']': push(TokenKind::RBracket, "]", start); break;
            case ',': push(TokenKind::Comma, ",", start); break;
            default:
                throw FormulaSyntaxError(std::string("unexpected character '") + static_cast<char>(c) + "'", start);
            }
        }
    }
    // The list ends with End even for empty text, so a reader can stop on that token instead of
    // checking the size. Its position is one past the last character.
    push(TokenKind::End, "", s.size());
    return out;
}

} // namespace report
