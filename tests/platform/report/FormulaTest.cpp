/*
 * Checks the report formula language from source text to final value. A formula is parsed by
 * Formula::parse, evaluated by Evaluator::evaluate against an in-memory context with fixed data,
 * and turned into a string that the case tables compare with what they expect. Other tests stop at
 * the parser, to check error positions and the splitting of "name = expression" slots. The context
 * is built afresh for an evaluation, so the tests share no state and may run in any order.
 */
#include <gtest/gtest.h>

#include <map>
#include "platform/report/Evaluator.h"
#include "platform/report/Formula.h"

using report::Evaluator;
using report::Expr;
using report::Formula;
using report::FormulaValue;

namespace {

// Fields by "Table.Field", formulas by name, as a report would have them.
class FakeContext : public report::FormulaContext {
public:
    std::map<std::string, FormulaValue> fields;
    std::map<std::string, std::string> formulas;
    std::map<std::string, FormulaValue> parameters;

    // Lookups go through at(), so a name missing from the map throws std::out_of_range, which none
    // of the tests expects. A new case needs its field or formula added in shop() first.
    FormulaValue field(const Expr& e) const override { return fields.at(e.name); }
    FormulaValue formula(const Expr& e) const override
    {
        // A formula is kept as text and evaluated on reference, with this same context, so it may
        // itself use fields, parameters and other formulas. The entries must not refer to each
        // other in a circle, because nothing here ends the recursion.
        return Evaluator::evaluate(Formula::parse(formulas.at(e.name)), *this);
    }
    FormulaValue parameter(const Expr& e) const override { return parameters.at(e.name); }
    // A fixed day keeps the CurrentDate cases stable: 12/03/2024 less Nota.Vencimento, 10/03/2024,
    // is 2.
    rt::Date today() const override { return rt::Date(2024, 3, 12); }
};

FakeContext shop()
{
    FakeContext c;
    c.fields["Venda.Cliente"] = FormulaValue("000123");
    c.fields["Produto.Grupo"] = FormulaValue("007");
    c.fields["Nota.Vencimento"] = FormulaValue(rt::Date(2024, 3, 10));
    // The raw amount counts ten-thousandths: 1505000 / 10000 = 150.50.
    c.fields["Nota.Valor"] = FormulaValue(rt::Currency::fromRaw(1505000));   // 150,50
    // A default-built value is null; the NullRules cases rest on this field.
    c.fields["Nota.Juros"] = FormulaValue();
    c.fields["Nota.Baixado"] = FormulaValue("N");
    c.fields["Clientes.Nome"] = FormulaValue("José D'Ávila");
    c.fields["Clientes.Cidade"] = FormulaValue("São João");
    c.fields["Clientes.Juridica"] = FormulaValue(false);
    // Stored as text, not as a number, so that ToNumber has to read the thousands point and the
    // decimal comma.
    c.fields["Clientes.Limite"] = FormulaValue("1.234,56");
    c.formulas["DataInicial"] = "Date(2024, 03, 05)";
    c.formulas["DataFinal"] = "Date(2024, 03, 31)";
    // Month and day as zero-padded text, month first, so plain text comparison orders it rightly:
    // '03/01' <= '03/15' <= '03/31'.
    c.formulas["DataNasc"] = "'03/15'";
    c.parameters["Loja"] = FormulaValue("Centro");
    return c;
}

// The notation shows the type as well as the value: text is quoted, dates start with "#", and
// numbers have four decimals without grouping. The text 'true' and the boolean true therefore
// can't be mistaken for each other. Null is tested first, and whatever is left at the end is read
// as a boolean.
std::string show(const FormulaValue& v)
{
    if (v.isNull())
        return "Null";
    if (v.isText())
        return "'" + v.text() + "'";
    if (v.isNumber())
        return v.number().toText(4, false);
    if (v.isDate())
        return "#" + v.date().toBr();
    return v.boolean() ? "true" : "false";
}

std::string eval(const std::string& text)
{
    const FakeContext c = shop();
    return show(Evaluator::evaluate(Formula::parse(text), c));
}

struct Case {
    const char* formula;
    const char* expected;
};

} // namespace

// What the callers send, word for word, and what it must mean.
TEST(Formula, CallerForms)
{
    // Nota.Vencimento is 10/03/2024, so it lies within 05/03 to 31/03 but fails against an upper
    // bound of 09/03. A quote inside a literal is written twice when it is the delimiter and once
    // otherwise. Subscripts count letters from 1, not UTF-8 bytes: [5 TO 8] of "São João" is
    // "João".
    const Case cases[] = {
        {"{Venda.Cliente} = '000123'", "true"},
        {"{Venda.Cliente} = \"000123\"", "true"},
        {"{Produto.Grupo} = '007'", "true"},
        {"{ Produto.Grupo } = '008'", "false"},
        {"Date(2024, 03, 05)", "#05/03/2024"},
        {"Date(1900, 01, 01)", "#01/01/1900"},
        {"{Nota.Vencimento} >= {@DataInicial} and {Nota.Vencimento} <= {@DataFinal}", "true"},
        {"{Nota.Vencimento} >= {@DataInicial} AND {Nota.Vencimento} <= Date(2024, 03, 09)", "false"},
        {"{Clientes.Juridica} = False And {@DataNasc} >= '03/01' And {@DataNasc} <= '03/31'", "true"},
        {"{Clientes.Juridica} = TRUE Or {Nota.Baixado} = 'N'", "true"},
        {"{Clientes.Nome} = 'José D''Ávila'", "true"},
        {"{Clientes.Nome} = \"José D'Ávila\"", "true"},
        {"''", "''"},
        {"'it''s'", "'it's'"},
        {"\"say \"\"hi\"\"\"", "'say \"hi\"'"},
        {"{Clientes.Nome}[1 to 4]", "'José'"},
        {"{Clientes.Cidade}[5 TO 8]", "'João'"},
        {"{?Loja}", "'Centro'"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(eval(c.formula), c.expected) << c.formula;
}

TEST(Formula, OwnOperatorsAndFunctions)
{
    // Some results worth tracing: 150.50 * 2 + 1.25 - 0.5 = 301.75; 10/03 plus 30 days passes the
    // 31 of March and gives 09/04; 10/03 less 10 days is 29/02, as 2024 is a leap year. ToText
    // with no decimals takes 150.50 to 151, so a half is not rounded to the even neighbour. A null
    // condition takes the else branch, and an if without else yields Null when its condition
    // fails.
    const Case cases[] = {
        {"not ({Nota.Baixado} = 'S')", "true"},
        {"{Nota.Baixado} <> 'N'", "false"},
        {"{Nota.Valor} > 100 and {Nota.Valor} < 200", "true"},
        {"{Nota.Valor} * 2 + 1.25 - 0.5", "301,7500"},
        {"{Nota.Valor} / 4", "37,6250"},
        {"(1 + 2) * 3", "9,0000"},
        {"-{Nota.Valor}", "-150,5000"},
        {"'Nota ' & {Venda.Cliente} & ' de ' & {Nota.Valor}", "'Nota 000123 de 150,50'"},
        {"'a' + 'b'", "'ab'"},
        {"if {Nota.Valor} > 100 then 'alto' else 'baixo'", "'alto'"},
        {"if {Nota.Juros} > 0 then 'juros' else 'sem juros'", "'sem juros'"},
        {"if {Nota.Valor} > 1000 then 'x'", "Null"},
        {"CurrentDate", "#12/03/2024"},
        {"CurrentDate - {Nota.Vencimento}", "2,0000"},
        {"{Nota.Vencimento} + 30", "#09/04/2024"},
        {"{Nota.Vencimento} - 10", "#29/02/2024"},
        {"Year({Nota.Vencimento}) * 100 + Month({Nota.Vencimento})", "202403,0000"},
        {"Day({Nota.Vencimento})", "10,0000"},
        {"ToText({Nota.Valor})", "'150,50'"},
        {"ToText(1234567.891)", "'1.234.567,89'"},
        {"ToText({Nota.Valor}, 0)", "'151'"},
        {"ToText({Nota.Valor}, '##,##0.00')", "'150,50'"},
        {"ToText({Nota.Vencimento})", "'10/03/2024'"},
        {"ToText({Nota.Vencimento}, 'yyyy, mm, dd')", "'2024, 03, 10'"},
        {"ToNumber({Clientes.Limite})", "1234,5600"},
        {"ToNumber('')", "Null"},
        {"ToNumber('-12,5')", "-12,5000"},
        {"UpperCase({Clientes.Nome})", "'JOSÉ D'ÁVILA'"},
        {"uppercase('ação')", "'AÇÃO'"},
        {"Length({Clientes.Cidade})", "8,0000"},
        {"IsNull({Nota.Juros})", "true"},
        {"isnull({Nota.Valor})", "false"},
        {"0.1 + 0.2 = 0.3", "true"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(eval(c.formula), c.expected) << c.formula;
}

// Null spreads through comparisons and arithmetic; "and"/"or" read it as false.
TEST(Formula, NullRules)
{
    // The two joining operators differ: "&" reads null as empty text, while "+" passes the null
    // on. A null operand of "or" counts as false, so Null or False is false rather than Null.
    const Case cases[] = {
        {"{Nota.Juros} = 0", "Null"},
        {"{Nota.Juros} > 0", "Null"},
        {"{Nota.Juros} + 1", "Null"},
        {"'x' & {Nota.Juros}", "'x'"},
        {"'x' + {Nota.Juros}", "Null"},
        {"not ({Nota.Juros} = 0)", "Null"},
        {"{Nota.Juros} = 0 and True", "false"},
        {"{Nota.Juros} = 0 or True", "true"},
        {"{Nota.Juros} = 0 or False", "false"},
        {"UpperCase({Nota.Juros})", "Null"},
        {"ToText({Nota.Juros})", "Null"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(eval(c.formula), c.expected) << c.formula;
}

// Subscripts are clamped to the text, never an error.
TEST(Formula, SubscriptClamps)
{
    // A start below 1 is raised to 1, so [0 to 3] still gives three letters. A range wholly past
    // the end, or one whose end comes before its start, gives empty text.
    const Case cases[] = {
        {"'abcdef'[2 to 4]", "'bcd'"},
        {"'abcdef'[0 to 3]", "'abc'"},
        {"'abcdef'[4 to 99]", "'def'"},
        {"'abcdef'[7 to 9]", "''"},
        {"'abcdef'[5 to 2]", "''"},
        {"'abcdef'[3]", "'c'"},
        {"'abcdef'[10]", "''"},
        {"''[1 to 3]", "''"},
        {"'ção'[2 to 3]", "'ão'"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(eval(c.formula), c.expected) << c.formula;
}

// Text comparison is exact: letter case counts.
TEST(Formula, TextComparisonIsExact)
{
    EXPECT_EQ(eval("'abc' = 'ABC'"), "false");
    EXPECT_EQ(eval("{Nota.Baixado} = 'n'"), "false");
    // Order follows character codes, where capitals come before small letters: 'B' is 66 and 'a'
    // is 97.
    EXPECT_EQ(eval("'B' < 'a'"), "true");
}

TEST(Formula, SyntaxErrorsNameThePlace)
{
    // Positions are offsets from 0. An unclosed quote or brace is reported where it opens, a bad
    // call at its function name, and text that ends too early at its length: "(1 + 2" gives 6.
    const std::pair<const char*, std::size_t> cases[] = {
        {"{Nota.Valor} = ", 15},
        {"'aberto", 0},
        {"{Nota.Valor", 0},
        {"{NotaValor} = 1", 0},
        {"Date(2024, 03)", 0},
        {"Foo(1)", 0},
        {"1 2", 2},
        {"(1 + 2", 6},
        {"{Nota.Valor} # 2", 13},
        {"if True 1 else 2", 8},
    };
    for (const auto& [text, position] : cases) {
        try {
            Formula::parse(text);
            ADD_FAILURE() << "no error for " << text;
        } catch (const report::FormulaSyntaxError& e) {
            EXPECT_EQ(e.position(), position) << text << ": " << e.what();
        }
    }
}

TEST(Formula, TypeErrors)
{
    // Bad values count here along with wrong types: division by zero, 30 February, and text that
    // is no number. Empty text is different, as ToNumber('') is Null.
    const char* cases[] = {
        "{Nota.Valor} = '150'",
        "{Clientes.Nome} + 1",
        "{Nota.Vencimento} * 2",
        "1 / 0",
        "1 and True",
        "if 'x' then 1 else 2",
        "Date(2024, 02, 30)",
        "ToNumber('dez')",
        "Year('2024')",
        "{Nota.Valor}[1 to 2]",
        "ToText(1, 'pattern nobody knows')",
    };
    for (const char* text : cases)
        EXPECT_THROW(eval(text), report::FormulaTypeError) << text;
}

TEST(Formula, SlotForm)
{
    struct SlotCase {
        const char* text;
        const char* name;
        const char* expression;
    };
    // The first "=" outside the name ends it, so 'a = b' keeps its own sign. Blanks around both
    // parts are dropped, and {@Periodo} is reduced to the bare name.
    const SlotCase cases[] = {
        {"DataInicial = Date(1900, 01, 01)", "DataInicial", "Date(1900, 01, 01)"},
        {"DataFinal = Date(2026, 12, 12)", "DataFinal", "Date(2026, 12, 12)"},
        {"Titulo = ''", "Titulo", "''"},
        {"  Titulo='a = b'", "Titulo", "'a = b'"},
        {"{@Periodo} = 'Março'", "Periodo", "'Março'"},
    };
    for (const SlotCase& c : cases) {
        const Formula::Slot slot = Formula::parseSlot(c.text);
        EXPECT_EQ(slot.name, c.name) << c.text;
        EXPECT_EQ(slot.expression, c.expression) << c.text;
        EXPECT_NO_THROW(Formula::parse(slot.expression)) << c.text;
    }
    // Refused in turn: a missing name, a missing "=", and a keyword used as a name.
    EXPECT_THROW(Formula::parseSlot("= 1"), report::FormulaSyntaxError);
    EXPECT_THROW(Formula::parseSlot("Titulo 'x'"), report::FormulaSyntaxError);
    EXPECT_THROW(Formula::parseSlot("and = 1"), report::FormulaSyntaxError);
}

// Typed text quoted into a formula reads back as exactly what was typed.
TEST(Formula, QuotingTypedText)
{
    const char* typed[] = {"D'Ávila", "''", "a'b'c'", "\"duplas\"", "simples", ""};
    for (const char* t : typed) {
        const FakeContext c = shop();
        // quote() returns the whole literal with its delimiters, whereas escape() only doubles the
        // quotes inside, so the second check has to add the outer pair itself.
        EXPECT_EQ(show(Evaluator::evaluate(Formula::parse(Formula::quote(t)), c)), "'" + std::string(t) + "'") << t;
        EXPECT_EQ(show(Evaluator::evaluate(Formula::parse("'" + Formula::escape(t) + "'"), c)),
                  "'" + std::string(t) + "'")
            << t;
    }
    EXPECT_EQ(Formula::quote("D'Ávila"), "'D''Ávila'");
}
