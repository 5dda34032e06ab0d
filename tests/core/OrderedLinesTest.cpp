// A lookup list read on demand shows, line by line, what the same list filled
// whole shows, and its typed-prefix search lands where the filled list's
// search lands: across pages, with accents, letter case, empty names, names
// longer than their column and a filter with its own parameter.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScratchFolder.h"
#include "core/FirstStart.h"
#include "core/OrderedLines.h"
#include "platform/runtime/Text.h"
#include "platform/ui/ItemList.h"

namespace {

// A null name becomes empty text so that its line can still be built. Null and "" then look alike
// in the list, and only their codes tell the lines apart.
std::string Text(const rt::Value& v)
{
    return v.isNull() ? std::string() : v.toText();
}

// The expected lines and positions come from a list filled by one plain query, not from fixed
// numbers, so they follow whatever order the database gives accents and capitals.
TEST(OrderedLines, ReadsAndSeeksAsTheListFilledWhole)
{
    ScratchFolder folder;
    const db::Database database = core::CreateDatabase(folder.path(), "Gerente", "ab12");
    // Codes follow this order, from 000001 for the null name. The two long names, 000009 and
    // 000010, share their first 40 characters, the width of the name column.
    std::vector<rt::Value> names = {rt::Value(),
                                    rt::Value(""),
                                    rt::Value(" Recuado"),
                                    rt::Value("Água Viva"),
                                    rt::Value("agua viva"),
                                    rt::Value("Ágata"),
                                    rt::Value("AGNALDO"),
                                    rt::Value("Ana"),
                                    rt::Value("Ana Beatriz Albuquerque Cavalcanti De Souza Neto"),
                                    rt::Value("Ana Beatriz Albuquerque Cavalcanti De Souza Filho"),
                                    rt::Value("Çedilha"),
                                    rt::Value("cedro"),
                                    rt::Value("Élcio"),
                                    rt::Value("100% Algodão"),
                                    rt::Value("Zé")};
    const char* firsts[] = {"João", "joana", "José", "Jose", "Márcia", "Marcia", "Zuleica"};
    // 7 and 37 have no common factor, so no name repeats within 200 rows; "João 36" comes from i =
    // 147 and "Zuleica 9" from i = 83.
    for (int i = 0; i < 200; ++i)
        names.emplace_back(std::string(firsts[i % 7]) + " " + std::to_string(i % 37));
    int code = 0;
    for (const rt::Value& name : names) {
        char text[12];
        std::snprintf(text, sizeof text, "%06d", ++code);
        database.execute("INSERT INTO Clientes (Codigo, Nome) VALUES (?, ?)", {rt::Value(std::string(text)), name});
    }
    // The long entry runs past the name column into the code, where 000009 and 000010 don't begin
    // with 0002. "Zuleica 9 " ends in a space that only the column's padding can match.
    const std::vector<std::string> typed = {"a",     "á",   "ÁG",   "agu",  "Água", "ana ", "Ana Beatriz Albuquerque Cavalcanti De So | 0002",
                                            "ç",     "c",   "C",    "é",    "e",    "jo",   "JOSÉ",
                                            "jose ", "Mar", "MÁRC", "zé",   "Zu",   "1",    "100%",
                                            "x",     " ",   " r",   "João 36", "Zuleica 9 ", "~"};

    struct Case {
        const char* what;
        std::string where;
        db::Params params;
    };
    // 000004 is "Água Viva", so under the filter a search for "Água" has to land elsewhere, and
    // every line after the missing row moves up by one.
    const Case cases[] = {{"every row", "", {}}, {"a filter with a parameter", "Codigo <> ?", {rt::Value("000004")}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        core::OrderedLinesQuery query;
        query.columns = "Nome, Codigo";
        query.from = "Clientes";
        query.where = c.where;
        query.params = c.params;
        query.key = "Nome";
        // Key and tie-break must name the same columns, in the same order, as the ORDER BY of the
        // filled list below, or the two could not be compared line by line.
        query.tieBreak = "Codigo";
        // Has to agree with the 40 that `line` pads the name to.
        query.keyWidth = 40;
        // Both lists build their lines with this one function, so a difference between them comes
        // from the reading or the searching, not from the layout.
        query.line = [](const db::Recordset& row) {
            return rt::PadRight(Text(row.field("Nome")), 40) + " | " + Text(row.field("Codigo"));
        };
        const core::OrderedLines onDemand(database, query);

        ui::ItemList whole;
        for (db::Recordset rows = database.openQuery("SELECT Nome, Codigo FROM Clientes"
                                                         + (c.where.empty() ? std::string() : " WHERE " + c.where)
                                                         + " ORDER BY Nome, Codigo",
                                                     c.params);
             !rows.eof(); rows.moveNext())
            whole.add(query.line(rows), -1, false);

        // Checked first, since the loop below asks both lists for every index up to this count.
        ASSERT_EQ(onDemand.count(), whole.count());
        // Makes sure the rows fill more than three pages; with fewer, the reading across page ends
        // would go untested.
        ASSERT_GT(whole.count(), 3 * core::OrderedLines::PageLines);
        for (int i = whole.count() - 1; i >= 0; --i)   // from the end: pages read out of order
            ASSERT_EQ(onDemand.line(i), whole.text(i)) << i;
        for (const std::string& t : typed)
            EXPECT_EQ(onDemand.findPrefix(t), whole.findPrefix(t)) << '"' << t << '"';
        // Searching on from a line (a drop-down list's letters) reads on as the filled list does.
        EXPECT_EQ(onDemand.findPrefix("j", 150), whole.findPrefix("j", 150));
    }
}

}  // namespace
