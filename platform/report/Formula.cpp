/*
 * Turns formula text into an expression tree by recursive descent. Each precedence level has its
 * own parser method that calls the next tighter one: if, or, and, not, comparison, "&", sums,
 * products, minus, subscripts, then single values. Two limits are enforced while parsing, one on
 * the parser's own recursion and one on the height of the finished tree, because either could
 * exhaust the stack. Formula::parse runs the parser, while parseSlot only splits a "Name =
 * expression" text and leaves the expression unparsed; escape and quote prepare text for use as a
 * literal.
 */
#include "platform/report/Formula.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include "platform/report/Names.h"

namespace report {

namespace {

// One callable function, with the fewest and most arguments it takes.
struct FunctionInfo {
    const char* name;   // folded
    Function id;
    int minArgs;
    int maxArgs;
};

// The evaluator indexes arguments on the strength of these counts, so a new row, or a wider range,
// needs a matching case there. Names must be in folded form, since the lookup folds only the
// formula's spelling.
constexpr FunctionInfo functions[] = {
    {"date", Function::Date, 3, 3},          {"currentdate", Function::CurrentDate, 0, 0},
    {"year", Function::Year, 1, 1},          {"month", Function::Month, 1, 1},
    {"day", Function::Day, 1, 1},            {"totext", Function::ToText, 1, 2},
    {"tonumber", Function::ToNumber, 1, 1},  {"uppercase", Function::UpperCase, 1, 1},
    {"length", Function::Length, 1, 1},      {"isnull", Function::IsNull, 1, 1},
};

// Keywords arrive from the lexer as ordinary identifiers and are recognised here. The word passed
// in must already be folded.
bool isWord(const Token& t, const char* word)
{
    return t.kind == TokenKind::Identifier && Names::fold(t.text) == word;
}

// Words that can name neither a function nor, written bare, a formula slot.
bool reserved(const std::string& folded)
{
    return folded == "and" || folded == "or" || folded == "not" || folded == "if" || folded == "then" ||
           folded == "else" || folded == "to" || folded == "true" || folded == "false";
}

// Deepest formula accepted: nesting (parentheses, arguments, "not", "-",
// "if") and the levels of the parsed tree. Deeper text, as a damaged report
// file may hold, is a syntax error rather than a stack overflow.
constexpr int MaxDepth = 256;

// Reads one token list once. The list must not be empty and must end with an End token: that is
// what stops every loop and keeps peek within bounds.
class Parser {
public:
    explicit Parser(std::vector<Token> tokens) : t_(std::move(tokens)) {}

    std::unique_ptr<Expr> whole()
    {
        // A complete expression may still leave tokens behind, as in "1 2", where the 2 is
        // reported here.
        auto e = expr();
        if (peek().kind != TokenKind::End)
            fail("unexpected \"" + peek().text + "\"");
        return e;
    }

private:
    const Token& peek() const { return t_[i_]; }
    // Stays on the last token instead of running past it, so peek is valid at any time. The list
    // itself never changes, so a returned reference stays good after further calls.
    const Token& next() { return t_[i_ < t_.size() - 1 ? i_++ : i_]; }
    // Reports the token the parser stands on, so it must be called before the offending token is
    // consumed.
    [[noreturn]] void fail(const std::string& message) const
    {
        throw FormulaSyntaxError(peek().kind == TokenKind::End ? message + " at the end of the formula" : message,
                                 peek().position);
    }
    void expect(TokenKind kind, const char* what)
    {
        if (peek().kind != kind)
            fail(std::string("\"") + what + "\" was expected");
        next();
    }
    void expectWord(const char* word)
    {
        if (!isWord(peek(), word))
            fail(std::string("\"") + word + "\" was expected");
        next();
    }

    // Counts the parser's own nesting while a nested part is read.
    class Nest {
    public:
        // Held by expr, notExpr and unary, the methods through which the grammar re-enters itself.
        // If this throws, the destructor does not run and the count stays raised, which does no
        // harm because the whole parse is abandoned.
        explicit Nest(Parser& p) : p_(p)
        {
            if (++p_.nesting_ > MaxDepth)
                p_.fail("the formula is nested too deeply");
        }
        ~Nest() { --p_.nesting_; }
        Nest(const Nest&) = delete;
        Nest& operator=(const Nest&) = delete;

    private:
        Parser& p_;
    };

    // Levels of the tree below a node (1 for a leaf), counted as it is built.
    int depthOf(const Expr& e) const
    {
        const auto it = depth_.find(&e);
        return it == depth_.end() ? 1 : it->second;
    }
    // Works out the parent's height from its children without walking the tree, so a child must be
    // complete when it is adopted. This catches what the nesting count cannot: a long "1 + 1 + 1"
    // is read by a loop, yet every operator puts the tree so far one level lower, giving 3 levels
    // for three terms, and the evaluator recurses through them all.
    void adopt(Expr& parent, std::unique_ptr<Expr> child)
    {
        const int depth = std::max(depthOf(parent), depthOf(*child) + 1);
        depth_[&parent] = depth;
        parent.args.push_back(std::move(child));
        if (depth > MaxDepth)
            fail("the formula is nested too deeply");
    }

    static std::unique_ptr<Expr> node(Expr::Kind kind, std::size_t at)
    {
        auto e = std::make_unique<Expr>();
        e->kind = kind;
        e->position = at;
        return e;
    }

    // The left operand becomes the first argument and the right one the second, the order the
    // evaluator reads them in.
    std::unique_ptr<Expr> binary(TokenKind op, std::string word, std::unique_ptr<Expr> l, std::unique_ptr<Expr> r,
                                 std::size_t at)
    {
        auto e = node(Expr::Kind::Binary, at);
        e->op = op;
        e->word = std::move(word);
        adopt(*e, std::move(l));
        adopt(*e, std::move(r));
        return e;
    }

    // Entry point for a whole formula and for each part that may hold any expression: parentheses,
    // arguments, subscripts and the parts of an "if".
    std::unique_ptr<Expr> expr()
    {
        const Nest nest(*this);
        if (isWord(peek(), "if"))
            return ifExpr();
        return orExpr();
    }

    std::unique_ptr<Expr> ifExpr()
    {
        const std::size_t at = next().position;
        auto e = node(Expr::Kind::If, at);
        adopt(*e, expr());
        expectWord("then");
        adopt(*e, expr());
        // An "else" goes to the nearest open "if", because the inner one sees it first. Its branch
        // runs as far as it can: in "if a then 1 else 2 + 3" the sum belongs to the else.
        if (isWord(peek(), "else")) {
            next();
            adopt(*e, expr());
        }
        return e;
    }

    std::unique_ptr<Expr> orExpr()
    {
        auto l = andExpr();
        while (isWord(peek(), "or")) {
            // The operator is consumed in a statement of its own: the arguments of the call below
            // have no fixed order of evaluation, and andExpr must start after the "or". The other
            // operator loops follow the same pattern.
            const std::size_t at = next().position;
            l = binary(TokenKind::Identifier, "or", std::move(l), andExpr(), at);
        }
        return l;
    }

    std::unique_ptr<Expr> andExpr()
    {
        auto l = notExpr();
        while (isWord(peek(), "and")) {
            const std::size_t at = next().position;
            l = binary(TokenKind::Identifier, "and", std::move(l), notExpr(), at);
        }
        return l;
    }

    // Binds looser than a comparison, so "not a = b" means not (a = b). The recursion lets "not
    // not a" through.
    std::unique_ptr<Expr> notExpr()
    {
        if (isWord(peek(), "not")) {
            const Nest nest(*this);
            const std::size_t at = next().position;
            auto e = node(Expr::Kind::Unary, at);
            e->op = TokenKind::Identifier;
            e->word = "not";
            adopt(*e, notExpr());
            return e;
        }
        return compare();
    }

    std::unique_ptr<Expr> compare()
    {
        auto l = concat();
        // A single test, not a loop, so comparisons do not chain: in "1 < 2 < 3" the second "<" is
        // left over and refused as unexpected.
        switch (peek().kind) {
        case TokenKind::Equal:
        case TokenKind::NotEqual:
        case TokenKind::Less:
        case TokenKind::Greater:
        case TokenKind::LessEqual:
        case TokenKind::GreaterEqual: {
            const Token op = next();
            l = binary(op.kind, "", std::move(l), concat(), op.position);
            break;
        }
        default: break;
        }
        return l;
    }

    // Looser than "+", so "n" & 1 + 2 adds first and joins the sum, giving "n3,00".
    std::unique_ptr<Expr> concat()
    {
        auto l = sum();
        while (peek().kind == TokenKind::Ampersand) {
            const Token op = next();
            l = binary(op.kind, "", std::move(l), sum(), op.position);
        }
        return l;
    }

    // The loop groups from the left: 10 - 4 - 3 is (10 - 4) - 3, which is 3.
    std::unique_ptr<Expr> sum()
    {
        auto l = product();
        while (peek().kind == TokenKind::Plus || peek().kind == TokenKind::Minus) {
            const Token op = next();
            l = binary(op.kind, "", std::move(l), product(), op.position);
        }
        return l;
    }

    std::unique_ptr<Expr> product()
    {
        auto l = unary();
        while (peek().kind == TokenKind::Star || peek().kind == TokenKind::Slash) {
            const Token op = next();
            l = binary(op.kind, "", std::move(l), unary(), op.position);
        }
        return l;
    }

    std::unique_ptr<Expr> unary()
    {
        // A minus sign is always an operator here, never part of a number literal. It binds
        // tighter than "*" but looser than a subscript.
        if (peek().kind == TokenKind::Minus) {
            const Nest nest(*this);
            const std::size_t at = next().position;
            auto e = node(Expr::Kind::Unary, at);
            e->op = TokenKind::Minus;
            adopt(*e, unary());
            return e;
        }
        return postfix();
    }

    std::unique_ptr<Expr> postfix()
    {
        auto e = primary();
        // Each subscript wraps what was read so far, so they can follow one another: "abcdef"[2 to
        // 5][1] takes "bcde" and then "b".
        while (peek().kind == TokenKind::LBracket) {
            const std::size_t at = next().position;
            auto s = node(Expr::Kind::Subscript, at);
            adopt(*s, std::move(e));
            adopt(*s, expr());
            if (isWord(peek(), "to")) {
                next();
                adopt(*s, expr());
            }
            expect(TokenKind::RBracket, "]");
            e = std::move(s);
        }
        return e;
    }

    std::unique_ptr<Expr> primary()
    {
        const Token& t = peek();
        switch (t.kind) {
        case TokenKind::Number: {
            auto e = node(Expr::Kind::Literal, t.position);
            // Converted before the token is consumed, so that a number that is too large is
            // reported at its own position.
            e->literal = FormulaValue(parseNumber(t.text));
            next();
            return e;
        }
        case TokenKind::String: {
            auto e = node(Expr::Kind::Literal, t.position);
            e->literal = FormulaValue(t.text);
            next();
            return e;
        }
        case TokenKind::Field:
        case TokenKind::FormulaRef:
        case TokenKind::ParamRef: {
            auto e = node(t.kind == TokenKind::Field        ? Expr::Kind::Field
                          : t.kind == TokenKind::FormulaRef ? Expr::Kind::FormulaRef
                                                            : Expr::Kind::ParamRef,
                          t.position);
            e->name = t.text;
            next();
            return e;
        }
        case TokenKind::LParen: {
            next();
            // Parentheses get no node of their own; the shape of the tree already records the
            // grouping.
            auto e = expr();
            expect(TokenKind::RParen, ")");
            return e;
        }
        case TokenKind::Identifier: return word();
        case TokenKind::End: fail("a value was expected");
        default: fail("unexpected \"" + t.text + "\"");
        }
    }

    std::unique_ptr<Expr> word()
    {
        const Token t = peek();
        const std::string folded = Names::fold(t.text);
        if (folded == "true" || folded == "false") {
            next();
            auto e = node(Expr::Kind::Literal, t.position);
            e->literal = FormulaValue(folded == "true");
            return e;
        }
        // Lets an "if" stand as an operand without parentheses, as in "1 + if a then 2 else 3".
        if (folded == "if")
            return ifExpr();
        if (reserved(folded))
            fail("unexpected \"" + t.text + "\"");
        std::optional<FunctionInfo> info;
        for (const FunctionInfo& f : functions)
            if (folded == f.name)
                info = f;
        if (!info)
            fail("unknown function \"" + t.text + "\"");
        next();
        auto e = node(Expr::Kind::Call, t.position);
        e->function = info->id;
        e->name = t.text;
        // Parentheses may be left out, which suits CurrentDate; for a function that needs
        // arguments the count below then fails.
        if (peek().kind == TokenKind::LParen) {
            next();
            if (peek().kind != TokenKind::RParen) {
                adopt(*e, expr());
                while (peek().kind == TokenKind::Comma) {
                    next();
                    adopt(*e, expr());
                }
            }
            expect(TokenKind::RParen, ")");
        }
        const int n = static_cast<int>(e->args.size());
        // Thrown directly rather than through fail, which would point at the token after the call
        // instead of at the function's name.
        if (n < info->minArgs || n > info->maxArgs)
            throw FormulaSyntaxError(t.text + " takes " + std::to_string(info->minArgs) +
                                         (info->maxArgs != info->minArgs ? " or " + std::to_string(info->maxArgs) : "") +
                                         " argument(s)",
                                     t.position);
        return e;
    }

    rt::Currency parseNumber(const std::string& digits) const
    {
        // Exact: the digits become the fixed-point amount without a trip
        // through floating point. More than four decimals round half away.
        std::int64_t raw = 0;
        // Stays at -1 until the point is met, then counts the decimals read.
        int decimals = -1;
        bool roundUp = false;
        for (char c : digits) {
            if (c == '.') {
                decimals = 0;
                continue;
            }
            if (decimals >= 4) {
                // Only the fifth decimal decides the rounding, as the count moves past 4 right
                // after. For 12.34567 the amount reaches 123456, the 7 sets the flag and the
                // result is 123457, that is 12.3457.
                if (decimals == 4 && c >= '5')
                    roundUp = true;
                ++decimals;
                continue;
            }
            // The bound leaves room for the multiplication and for any digit up to 9, so the next
            // line cannot overflow.
            if (raw > (INT64_MAX - 9) / 10)
                fail("the number " + digits + " is too large");
            raw = raw * 10 + (c - '0');
            if (decimals >= 0)
                ++decimals;
        }
        // Brings the amount to four decimals: 12 is multiplied four times to 120000, while 1.5
        // starts as 15 and needs three to reach 15000.
        for (int d = decimals < 0 ? 0 : decimals; d < 4; ++d) {
            if (raw > INT64_MAX / 10)
                fail("the number " + digits + " is too large");
            raw *= 10;
        }
        // Adding one cannot overflow: the flag is set only after four decimals were read, when the
        // bound above has kept the amount below the limit and the scaling loop has not run.
        return rt::Currency::fromRaw(raw + (roundUp ? 1 : 0));
    }

    std::vector<Token> t_;
    std::size_t i_ = 0;
    int nesting_ = 0;
    std::unordered_map<const Expr*, int> depth_;
};

// Empty text counts as blank too.
bool blank(std::string_view s)
{
    for (char c : s)
        if (!std::isspace(static_cast<unsigned char>(c)))
            return false;
    return true;
}

} // namespace

Formula Formula::parse(std::string_view text)
{
    Formula f;
    f.text_ = std::string(text);
    // Blank text is a valid formula without a root, which evaluates to Null; given to the parser
    // it would fail for want of a value.
    if (blank(text))
        return f;
    f.root_ = Parser(Lexer::tokenize(text)).whole();
    return f;
}

// Doubles each quote character so that it does not end the literal: with a single quote, d'oro
// becomes d''oro. Nothing else is changed.
std::string Formula::escape(std::string_view text, char quote)
{
    std::string out;
    out.reserve(text.size() + 2);
    for (char c : text) {
        out += c;
        if (c == quote)
            out += c;
    }
    return out;
}

std::string Formula::quote(std::string_view text, char quote)
{
    return std::string(1, quote) + escape(text, quote) + quote;
}

// Checks only the name and the equals sign; the grammar of the expression is left to whoever
// parses it.
Formula::Slot Formula::parseSlot(std::string_view text)
{
    const std::vector<Token> tokens = Lexer::tokenize(text);
    std::size_t i = 0;
    Slot slot;
    // The name may be written as a formula reference or as a bare word; either way the token's
    // text is what is kept.
    if (tokens[i].kind == TokenKind::FormulaRef) {
        slot.name = tokens[i].text;
    } else if (tokens[i].kind == TokenKind::Identifier && !reserved(Names::fold(tokens[i].text))) {
        slot.name = tokens[i].text;
    } else {
        throw FormulaSyntaxError("a formula slot is written \"Name = expression\"", tokens[i].position);
    }
    ++i;
    if (tokens[i].kind != TokenKind::Equal)
        throw FormulaSyntaxError("\"=\" was expected after the formula name", tokens[i].position);
    // Cut from the original text, not rebuilt from tokens, so spacing and quotes survive. In
    // "Total = 1 + 2" the sign is at 6, the cut starts at 7, and dropping the leading blank leaves
    // "1 + 2".
    slot.expression = std::string(text.substr(tokens[i].position + 1));
    const auto first = slot.expression.find_first_not_of(" \t");
    // Nothing after the sign is accepted and gives an empty expression.
    slot.expression = first == std::string::npos ? "" : slot.expression.substr(first);
    return slot;
}

} // namespace report
