#include <gtest/gtest.h>
#include <stdexcept>
#include <vector>

#include "ScratchDatabase.h"

namespace {

using rt::Value;

class TextMatchingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db::Schema schema;
        schema.add({"Pessoa", {{"Nome", db::FieldType::Text, 40}}, {{"Pessoa1", {"Nome"}}}});
        database = scratch.create(schema);
        for (const char* nome : {"João da Silva", "Jose Pereira", "ÁGUA MINERAL", "Ação Social", "O'Brien", "O'Neil",
                                 "50% desconto", "500 unidades", "a_b", "axb", "back\\slash", "backslash"})
            database.execute("INSERT INTO Pessoa (Nome) VALUES (?)", {nome});
    }

    long long count(const std::string& where, const db::Params& params)
    {
        return database.scalar("SELECT count(*) FROM Pessoa WHERE " + where, params).toInt();
    }

    ScratchDatabase scratch;
    db::Database database;
};

TEST_F(TextMatchingTest, EqualityFoldsAccentedCapitalsButKeepsAccents)
{
    const struct {
        const char* typed;
        long long found;
    } cases[] = {
        {"JOÃO DA SILVA", 1}, {"joão da silva", 1}, {"Joao da Silva", 0}, {"JOSE PEREIRA", 1},
        {"José Pereira", 0},  {"água mineral", 1},  {"AÇÃO SOCIAL", 1},   {"acao social", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(count("Nome = ?", {c.typed}), c.found);
        auto t = database.openTable("Pessoa");
        t.setIndex("Pessoa1");
        t.seek("=", {c.typed});
        EXPECT_EQ(t.noMatch(), c.found == 0);
    }
}

TEST_F(TextMatchingTest, LikeFoldsCaseAndHonoursEscape)
{
    const struct {
        const char* text;
        const char* pattern;
        bool escaped;
        int matches;
    } cases[] = {
        {"João da Silva", "JOÃO%", false, 1},
        {"José", "jos_", false, 1},
        {"Jose", "josé", false, 0},
        {"ÇÃO", "%ção", false, 1},
        {"abc", "a%c%", false, 1},
        {"abc", "a%d", false, 0},
        {"50% off", "50\\%%", true, 1},
        {"500 off", "50\\%%", true, 0},
        {"a_b", "a\\_b", true, 1},
        {"axb", "a\\_b", true, 0},
        {"C:\\dir", "C:\\\\%", true, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " LIKE " + c.pattern);
        const std::string sql = c.escaped ? "SELECT ? LIKE ? ESCAPE '\\'" : "SELECT ? LIKE ?";
        EXPECT_EQ(database.scalar(sql, {c.text, c.pattern}), Value(c.matches));
    }
}

TEST_F(TextMatchingTest, TypedTextMatchesItselfInPrefixAndContainsPatterns)
{
    const struct {
        const char* typed;
        long long prefixMatches;
        long long containsMatches;
    } cases[] = {
        {"O'", 2, 2},     // a quote is just a character: bound, never spliced
        {"50%", 1, 1},    // % typed means a percent sign, not "anything"
        {"a_", 1, 1},     // _ typed means an underscore
        {"back\\", 1, 1}, // so does the escape character itself
        {"ção", 0, 1},
        {"AÇÃO", 1, 1},
        {"", 12, 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(count("Nome LIKE ? ESCAPE '\\'", {db::likePrefix(c.typed)}), c.prefixMatches);
        EXPECT_EQ(count("Nome LIKE ? ESCAPE '\\'", {db::likeContains(c.typed)}), c.containsMatches);
    }
    EXPECT_EQ(db::likeEscape("50%_a\\"), "50\\%\\_a\\\\");
}

TEST_F(TextMatchingTest, IndexOrderFoldsCaseAndReadsAccentedLettersAsTheirPlainOnes)
{
    db::Database d = database;
    d.execute("DELETE FROM Pessoa");
    for (const char* nome : {"ana", "Ábaco", "ANA", "abel", "Beto", "ábaco"})
        d.execute("INSERT INTO Pessoa (Nome) VALUES (?)", {nome});
    auto t = d.openTable("Pessoa");
    t.setIndex("Pessoa1");
    std::vector<std::string> names;
    for (t.moveFirst(); !t.eof(); t.moveNext())
        names.push_back(t["Nome"].toText());
    // "Ábaco" sorts among the a's; equal under our collation stays in the order
    // added (rowid breaks the tie).
    EXPECT_EQ(names, (std::vector<std::string>{"Ábaco", "ábaco", "abel", "ana", "ANA", "Beto"}));
    EXPECT_EQ(d.scalar("PRAGMA integrity_check"), Value("ok"));
}

// Completion reads a prefix as an index range closed by prefixRangeEnd, with
// LIKE as the final filter: the range must hold every row LIKE finds, with
// accents and capitals in the typed text and in the names.
TEST_F(TextMatchingTest, PrefixRangeHoldsEveryLikeMatch)
{
    for (const char* more : {"Joãozinho", "JOAQUIM", "Jóia", "Jz", "Jo", "Água", "agulha", "Ágata", "Ação", "Açougue",
                             "Zé", "zz", "\xc3\xbf fim", "~til"})
        database.execute("INSERT INTO Pessoa (Nome) VALUES (?)", {more});
    for (const char* typed : {"J", "Jo", "JO", "Jo\xc3\xa3", "JOÃ", "á", "Á", "Ag", "Aç", "AÇÃ", "a_", "50%", "O'", "z",
                              "Z", "\xc3\xbf", "~", "back\\"}) {
        SCOPED_TRACE(typed);
        const std::string end = db::prefixRangeEnd(typed);
        ASSERT_FALSE(end.empty());
        EXPECT_EQ(count("Nome >= ? AND Nome < ? AND Nome LIKE ? ESCAPE '\\'", {typed, end, db::likePrefix(typed)}),
                  count("Nome LIKE ? ESCAPE '\\'", {db::likePrefix(typed)}));
    }
    EXPECT_EQ(db::prefixRangeEnd(""), "");
}

// A rule of the program's own runs inside a statement over many rows, its
// arguments read as the columns' types say.
TEST_F(TextMatchingTest, DefinedFunctionRunsPerRow)
{
    database.defineFunction({"Initial", {db::FieldType::Text}, std::nullopt, [](const std::vector<Value>& a) {
                                 return a[0].isNull() ? Value() : Value(a[0].toText().substr(0, 1));
                             }});
    // Defined once per connection: a second definition changes nothing.
    database.defineFunction({"Initial", {db::FieldType::Text}, std::nullopt,
                             [](const std::vector<Value>&) -> Value { throw std::runtime_error("redefined"); }});
    EXPECT_EQ(count("Initial(Nome) = 'J'", {}), 2);
    database.defineFunction({"Fails", {std::nullopt}, std::nullopt,
                             [](const std::vector<Value>&) -> Value { throw std::runtime_error("sem valor"); }});
    EXPECT_THROW(count("Fails(Nome) IS NULL", {}), db::Error);
}

} // namespace
