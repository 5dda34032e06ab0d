#pragma once
// A parsed formula of the report language. The grammar, loosest first:
//
//   expr     := "if" expr "then" expr ["else" expr] | or
//   or       := and {"or" and}            and := not {"and" not}
//   not      := "not" not | compare       compare := concat [("=" | "<>" | "<" | ">" | "<=" | ">=") concat]
//   concat   := sum {"&" sum}             sum := product {("+" | "-") product}
//   product  := unary {("*" | "/") unary} unary := "-" unary | postfix
//   postfix  := primary {"[" expr ["to" expr] "]"}
//   primary  := number | string | "True" | "False" | {Table.Field} | {@Formula} | {?Parameter}
//             | name ["(" [expr {"," expr}] ")"] | "(" expr ")" | "if" ...
//
// Keywords and function names in any letter case. Functions: Date(y, m, d),
// CurrentDate, Year, Month, Day, ToText(x [, pattern | decimals]),
// ToNumber(text), UpperCase, Length, IsNull.
#include <memory>
#include <string>
#include <string_view>
#include <vector>
#include "platform/report/FormulaValue.h"
#include "platform/report/Lexer.h"

namespace report {

enum class Function { Date, CurrentDate, Year, Month, Day, ToText, ToNumber, UpperCase, Length, IsNull };

struct Expr {
    enum class Kind { Literal, Field, FormulaRef, ParamRef, Unary, Binary, If, Call, Subscript };
    Kind kind = Kind::Literal;
    std::size_t position = 0;       // in the formula text, for messages
    FormulaValue literal;
    std::string name;               // Field: "Table.Field"; FormulaRef/ParamRef: the name
    TokenKind op = TokenKind::End;  // Unary/Binary; Identifier stands for and/or/not
    std::string word;               // "and", "or", "not" for the word operators
    Function function = Function::Date;
    std::vector<std::unique_ptr<Expr>> args;
    // Field: where the engine found the field (table and column), -1 until bound.
    int table = -1;
    int column = -1;
};

class Formula {
public:
    Formula() = default;
    // Throws FormulaSyntaxError. Blank text gives an empty formula.
    static Formula parse(std::string_view text);

    // A formula slot as callers write it: "Name = expression".
    struct Slot {
        std::string name;
        std::string expression;
    };
    static Slot parseSlot(std::string_view text);

    // Typed text as a literal of the language, between `quote`s with every
    // such quote inside doubled, so the text can never end the literal:
    // quote("D'Ávila") gives 'D''Ávila'. Every caller that puts typed text
    // into a formula goes through it.
    static std::string quote(std::string_view text, char quote = '\'');
    // The same without the surrounding quotes, for callers that write them:
    // "{Clientes.Nome} = '" + Formula::escape(typed) + "'".
    static std::string escape(std::string_view text, char quote = '\'');

    bool empty() const { return !root_; }
    const std::string& text() const { return text_; }
    const Expr* root() const { return root_.get(); }
    Expr* root() { return root_.get(); }

    // Every node of the tree, depth first (for binding fields and finding the
    // formulas it uses).
    template <class F>
    void visit(F f)
    {
        if (root_)
            walk(*root_, f);
    }

private:
    template <class F>
    static void walk(Expr& e, F& f)
    {
        f(e);
        for (auto& a : e.args)
            walk(*a, f);
    }

    std::string text_;
    std::shared_ptr<Expr> root_;
};

} // namespace report
