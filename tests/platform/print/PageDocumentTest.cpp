#include "platform/print/PageDocument.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

// A run's text is held in place up to 15 bytes and in a block beyond: each
// length around the edge survives a copy, a move and a reassignment between
// the two kinds, byte for byte.
TEST(PageDocumentText, KeepsEveryLengthThroughCopiesAndMoves)
{
    const std::string longText = "Cliente: 12345 - MARIA APARECIDA DOS SANTOS OLIVEIRA";
    for (const std::string& s : {std::string(), std::string("7"), std::string("14 bytes here."),
                                 std::string("fifteen bytes!!"), std::string("sixteen bytes!!!"),
                                 std::string("Pagamento: \xc3\xa0 vista"), longText}) {
        SCOPED_TRACE(s);
        const print::Text text(s);
        EXPECT_EQ(text, s);
        EXPECT_EQ(text.size(), s.size());
        print::Text copy = text;
        EXPECT_EQ(copy, s);
        print::Text moved = std::move(copy);
        EXPECT_EQ(moved, s);
        EXPECT_TRUE(copy.empty());
        print::Text other(longText);
        other = moved;   // a block replaced by either kind
        EXPECT_EQ(other, s);
        print::Text small("ab");
        small = print::Text(longText);   // in place replaced by a block
        EXPECT_EQ(small, longText);
        small = text;
        EXPECT_EQ(small, text);
    }
}

// Runs share one entry per distinct font: equal fonts compare equal, and a
// font differing in name, size or boldness stays apart, in the run and in the
// document's dump.
TEST(PageDocumentFont, DistinctFontsStayApart)
{
    const print::Font base{"Courier New", 9, false};
    print::TextRun a;
    a.font = base;
    print::TextRun b = a;
    b.font = print::Font{"Courier New", 9, false};
    EXPECT_EQ(a, b);
    for (const print::Font& other : {print::Font{"Arial", 9, false}, print::Font{"Courier New", 9.5, false},
                                     print::Font{"Courier New", 9, true}}) {
        SCOPED_TRACE(other.name + " " + std::to_string(other.size));
        b.font = other;
        EXPECT_NE(a, b);
        EXPECT_EQ(*b.font, other);
        EXPECT_EQ(*a.font, base);
    }
    print::PageDocument doc;
    doc.pages.emplace_back();
    a.text = "x";
    doc.pages[0].items.emplace_back(a);
    b.text = "y";
    doc.pages[0].items.emplace_back(b);
    EXPECT_EQ(doc.dump(), "page 1 210x297\nT 0.0 0.0 \"x\" Courier New 9\nT 0.0 0.0 \"y\" Courier New 9 b\n");
}

} // namespace
