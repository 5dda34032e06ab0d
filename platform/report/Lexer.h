#pragma once
// Splits formula text into tokens. Keywords and function names are read
// without regard to letter case; strings take single or double quotes, a
// doubled quote inside standing for one; numbers may have leading zeros and a
// decimal point; {Table.Field}, {@Formula} and {?Parameter} are one token each.
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace report {

// A fault in the text of a formula, at a character position (from 0).
class FormulaSyntaxError : public std::runtime_error {
public:
    FormulaSyntaxError(const std::string& message, std::size_t position)
        : std::runtime_error(message), position_(position)
    {
    }
    std::size_t position() const { return position_; }

private:
    std::size_t position_;
};

enum class TokenKind {
    End,
    Number,      // text: the digits as written
    String,      // text: the content, quotes undoubled
    Field,       // {Table.Field}: text "Table.Field"
    FormulaRef,  // {@Name}: text "Name"
    ParamRef,    // {?Name}: text "Name"
    Identifier,  // names and keywords; text as written
    Equal, NotEqual, Less, Greater, LessEqual, GreaterEqual,
    Plus, Minus, Star, Slash, Ampersand,
    LParen, RParen, LBracket, RBracket, Comma,
};

struct Token {
    TokenKind kind = TokenKind::End;
    std::string text;
    std::size_t position = 0;
};

class Lexer {
public:
    static std::vector<Token> tokenize(std::string_view source);
};

} // namespace report
