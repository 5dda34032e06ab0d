/*
 * Holds the text helpers to counting characters, not bytes, using accented words whose UTF-8 form
 * is longer than their length. Positions start at 1, and 0 means not found. Where a test walks a
 * table, a failing row is named by its own text or code point. The tests share no state and can
 * run in any order.
 */
#include <gtest/gtest.h>

#include "platform/runtime/Text.h"

TEST(Text, CaseMappingOfAccentedWords)
{
    struct Case {
        const char* text;
        const char* upper;
        const char* lower;
        const char* proper;
    };
    const Case cases[] = {
        {"joão da silva", "JOÃO DA SILVA", "joão da silva", "João Da Silva"},
        {"joÃO da silva", "JOÃO DA SILVA", "joão da silva", "João Da Silva"},
        {"ação", "AÇÃO", "ação", "Ação"},
        {"SÃO PAULO", "SÃO PAULO", "são paulo", "São Paulo"},
        {"árvore à beira-mar", "ÁRVORE À BEIRA-MAR", "árvore à beira-mar", "Árvore À Beira-mar"},
        {"édipo êxito íris óculos ônibus ótimo úmido", "ÉDIPO ÊXITO ÍRIS ÓCULOS ÔNIBUS ÓTIMO ÚMIDO",
         "édipo êxito íris óculos ônibus ótimo úmido", "Édipo Êxito Íris Óculos Ônibus Ótimo Úmido"},
        {"müller peña göttsche", "MÜLLER PEÑA GÖTTSCHE", "müller peña göttsche", "Müller Peña Göttsche"},
        {"  dois  espaços ", "  DOIS  ESPAÇOS ", "  dois  espaços ", "  Dois  Espaços "},
        {"rua 7 de setembro, 12", "RUA 7 DE SETEMBRO, 12", "rua 7 de setembro, 12", "Rua 7 De Setembro, 12"},
        {"", "", "", ""},
        {"× ÷ ß", "× ÷ ß", "× ÷ ß", "× ÷ ß"},   // not letters with a case pair
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(rt::UCase(c.text), c.upper);
        EXPECT_EQ(rt::LCase(c.text), c.lower);
        // Only a letter that starts a word after a blank is raised, and the rest are lowered:
        // "joÃO" gives "João", while the hyphen in "beira-mar" starts no new word.
        EXPECT_EQ(rt::ProperCase(c.text), c.proper);
        // Folding gives the upper-case form with accents kept, so "ação" and "AÇÃO" compare equal.
        EXPECT_EQ(rt::FoldCase(c.text), c.upper);
    }
}

TEST(Text, PositionsAndLengthsCountCharacters)
{
    EXPECT_EQ(rt::Len("ação"), 4u);
    EXPECT_EQ(rt::Len(""), 0u);
    EXPECT_EQ(rt::Left("ação", 2), "aç");
    // A count beyond the length returns the whole text instead of failing.
    EXPECT_EQ(rt::Left("ação", 10), "ação");
    EXPECT_EQ(rt::Right("ação", 2), "ão");
    EXPECT_EQ(rt::Right("ação", 9), "ação");
    EXPECT_EQ(rt::Mid("São Paulo", 2, 2), "ão");
    EXPECT_EQ(rt::Mid("São Paulo", 5), "Paulo");
    // A start past the end gives empty text.
    EXPECT_EQ(rt::Mid("São", 9, 2), "");
    EXPECT_EQ(rt::InStr("Conceição da Barra", "da"), 11u);
    // The search begins at character 2, so the match at 1 is passed over; the next follows four
    // letters and a blank, at 6.
    EXPECT_EQ(rt::InStr("ação ação", "ação", 2), 6u);
    EXPECT_EQ(rt::InStr("ação", "x"), 0u);
    // An empty search text is found right where the search starts.
    EXPECT_EQ(rt::InStr("ação", "", 3), 3u);
    EXPECT_EQ(rt::InStr("ação", "a", 9), 0u);
    EXPECT_EQ(rt::PadRight("ação", 6), "ação  ");
    // Padding also cuts: a text longer than the width is shortened to it.
    EXPECT_EQ(rt::PadRight("ação", 2), "aç");
    EXPECT_EQ(rt::PadLeft("12", 5, '0'), "00012");
    EXPECT_EQ(rt::PadLeft("José", 6), "  José");
    // A stray byte is one character and never breaks the helpers.
    EXPECT_EQ(rt::Len("a\xC3"), 2u);
    // The literals are split because a hex escape takes in every hex digit after it, and the "b"
    // would become part of it.
    EXPECT_EQ(rt::UCase("a\xFF" "b"), "A\xFF" "B");
}

TEST(Text, TrimReplaceDigits)
{
    EXPECT_EQ(rt::Trim("  João \t"), "João");
    EXPECT_EQ(rt::LTrim("  a "), "a ");
    EXPECT_EQ(rt::RTrim("  a "), "  a");
    EXPECT_EQ(rt::Trim("   "), "");
    EXPECT_EQ(rt::Replace("1.234.567", ".", ""), "1234567");
    // Replaced text is not searched again: three letters become six, where a rescan would never
    // end.
    EXPECT_EQ(rt::Replace("aaa", "a", "aa"), "aaaaaa");
    // An empty search text matches nothing here, so the text comes back unchanged.
    EXPECT_EQ(rt::Replace("abc", "", "x"), "abc");
    EXPECT_EQ(rt::DigitsOnly("123.456.789-09"), "12345678909");
    // The sort key drops accents as well as case, and Ø becomes O, but a sign such as × stays.
    EXPECT_EQ(rt::SortKey("Área Açaí Ñandú Øre ×"), "AREA ACAI NANDU ORE ×");
}

TEST(Text, ValReadsTheLeadingNumber)
{
    struct Case {
        const char* text;
        double expected;
    };
    // The point is the decimal mark here and a comma ends the number, so "12,5abc" gives 12.
    // Blanks between digits are passed over, and an exponent with no digits is ignored: "2e" gives
    // 2.
    const Case cases[] = {
        {"12,5abc", 12},  {"12.5abc", 12.5}, {"  -3.25", -3.25}, {"1 234", 1234}, {"abc", 0},
        {"", 0},          {"-", 0},          {".5", 0.5},        {"1e3", 1000},  {"2e", 2},
        {"007", 7},       {"+4", 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_DOUBLE_EQ(rt::Val(c.text), c.expected);
    }
}

TEST(Text, IsNumericReadsTheShopsFormat)
{
    struct Case {
        const char* text;
        bool numeric;
    };
    // Unlike Val, this takes the comma as the decimal mark and points as thousands marks, and the
    // whole text must fit: "12a" is refused. Twenty digits pass although they exceed a signed
    // 64-bit integer.
    const Case cases[] = {
        {"1.234,56", true}, {"12", true},   {"-3,5", true}, {" 7 ", true},    {"R$ 10,00", true},
        {"", false},        {"abc", false}, {"12a", false}, {"1,2,3", false}, {"-", false},
        {"12345678901234567890", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(rt::IsNumeric(c.text), c.numeric);
    }
}

// The first and last code point of each UTF-8 length, where an encoder that
// picks the wrong length or drops a high bit shows.
TEST(Text, AppendUtf8AtEachLengthsBounds)
{
    struct Case {
        char32_t cp;
        const char* bytes;
    };
    const Case cases[] = {
        {U'A', "A"},
        {0x7F, "\x7F"},
        {0x80, "\xC2\x80"},
        {U'ç', "\xC3\xA7"},
        {0x7FF, "\xDF\xBF"},
        {0x800, "\xE0\xA0\x80"},
        {0xFFFF, "\xEF\xBF\xBF"},
        {0x10000, "\xF0\x90\x80\x80"},
        {0x10FFFF, "\xF4\x8F\xBF\xBF"},
    };
    std::string all;
    for (const auto& c : cases) {
        // Starting from "x" shows that the bytes are added after what the string already holds.
        std::string one = "x";
        rt::AppendUtf8(one, c.cp);
        EXPECT_EQ(one, std::string("x") + c.bytes) << static_cast<unsigned>(c.cp);
        rt::AppendUtf8(all, c.cp);
    }
    // The nine sequences run together must still count as nine characters, so each one's end is
    // recognised without a separator.
    EXPECT_EQ(rt::Len(all), std::size(cases));
}
