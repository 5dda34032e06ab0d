/*
 * Exercises recordsets over a small Cliente table: sets opened on a table, which follow a chosen
 * index and can seek, and sets opened on a query, which follow the statement's ORDER BY and search
 * by criteria. Both share moving, finding, editing and error numbers. Each fixture test starts
 * from the same six rows in a new scratch file, and many expected values depend on those rows'
 * spelling, ties and Null cities. Writes go through edit or addNew, then set, then update; plain
 * statements on the same database check what was stored.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>

#include "ScratchDatabase.h"

namespace {

using db::FieldType;
using rt::Value;

// Customers as the register screens keep them: a code, a name, a city, and a
// few typed fields.
db::Schema customerSchema()
{
    db::Schema s;
    // Cliente1 is unique, which the duplicate key test relies on. The other indexes allow ties,
    // and Cliente3 and Cliente4 take Cidade in opposite directions.
    s.add({"Cliente",
           {{"Codigo", FieldType::Text, 6},
            {"Nome", FieldType::Text, 40},
            {"Cidade", FieldType::Text, 30},
            {"Limite", FieldType::Currency},
            {"Nascimento", FieldType::DateTime},
            {"Ativo", FieldType::Boolean},
            {"Visitas", FieldType::Long},
            {"Obs", FieldType::Memo}},
           {{"Cliente1", {"Codigo"}, true, true},
            {"Cliente2", {"Nome"}},
            {"Cliente3", {"Cidade", "Nome"}},
            {"Cliente4", {"Cidade DESC", "Codigo"}}}});
    return s;
}

class RecordsetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        database = scratch.create(customerSchema());
        // The rows are picked for their edge cases: São Paulo in two letter cases, Campinas twice,
        // two customers with no city, and one name in small letters that must still sort among the
        // capitals.
        const char* rows[][3] = {
            {"000001", "João da Silva", "São Paulo"}, {"000002", "Maria Souza", "Campinas"},
            {"000003", "ana lima", "SÃO PAULO"},      {"000004", "Pedro Alves", nullptr},
            {"000005", "Zeca Dias", "Campinas"},      {"000006", "Beto Ramos", nullptr},
        };
        // A nullptr city is bound as an empty Value, so it is stored as Null and not as empty
        // text.
        for (const auto& r : rows)
            database.execute("INSERT INTO Cliente (Codigo, Nome, Cidade) VALUES (?, ?, ?)",
                             {r[0], r[1], r[2] ? Value(r[2]) : Value()});
    }

    // Collects the codes in the set's current order and leaves it one step past the last row
    // visited, at eof going forwards or bof going backwards. Callers check that end position.
    std::vector<std::string> walk(db::Recordset& t, bool backwards = false)
    {
        std::vector<std::string> codes;
        if (backwards) {
            for (t.moveLast(); !t.bof(); t.movePrevious())
                codes.push_back(t["Codigo"].toText());
        } else {
            for (t.moveFirst(); !t.eof(); t.moveNext())
                codes.push_back(t["Codigo"].toText());
        }
        return codes;
    }

    ScratchDatabase scratch;
    db::Database database;
};

TEST_F(RecordsetTest, SeekOnSingleAndMultiColumnIndexesIgnoresLetterCase)
{
    const struct {
        const char* index;
        // A key may have fewer values than the index has columns; it then matches on the leading
        // columns. In Cliente3, SÃO PAULO alone matches 000001 and 000003, and 000003 is found
        // because ana lima sorts before João da Silva. A Null value matches a Null city, so Null
        // with Beto Ramos finds 000006 and not 000004.
        std::vector<Value> key;
        const char* found;   // nullptr: no match
    } cases[] = {
        {"Cliente1", {"000002"}, "000002"},
        {"cliente1", {"000009"}, nullptr},
        {"Cliente2", {"JOÃO DA SILVA"}, "000001"},
        {"CLIENTE2", {"Ana Lima"}, "000003"},
        {"Cliente3", {"são paulo", "ANA LIMA"}, "000003"},
        {"Cliente3", {"SÃO PAULO"}, "000003"},   // a prefix finds the first in index order
        {"Cliente3", {"Sao Paulo"}, nullptr},    // accents still count
        {"Cliente3", {"Campinas", "zeca dias"}, "000005"},
        {"Cliente3", {Value(), "Beto Ramos"}, "000006"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.index) + " " + c.key[0].toText());
        auto t = database.openTable("Cliente");
        t.setIndex(c.index);
        t.seek("=", c.key);
        EXPECT_EQ(t.noMatch(), c.found == nullptr);
        if (c.found != nullptr) {
            EXPECT_EQ(t["Codigo"], Value(c.found));
        } else {
            // A failed seek leaves no current record, so reading a field must throw instead of
            // returning the row that was current before.
            EXPECT_TRUE(t.eof());
            EXPECT_THROW(t.field("Codigo"), db::Error);
        }
    }
}

TEST_F(RecordsetTest, MovesFollowTheIndexOrderBothWaysWithNullsAndTies)
{
    // Same name in the same city twice, to tie on the whole key.
    database.execute("INSERT INTO Cliente (Codigo, Nome, Cidade) VALUES ('000007', 'MARIA SOUZA', 'campinas')");
    // Each index is paired with the ORDER BY it must reproduce. Where an index allows ties, rowid
    // is spelled out as the last key, so 000002 comes before 000007 although their city and name
    // are equal apart from letter case. The empty index name stands for plain rowid order.
    const struct {
        const char* index;
        const char* sqlOrder;
    } cases[] = {
        {"", "rowid"},
        {"Cliente1", "Codigo"},
        {"Cliente2", "Nome, rowid"},
        {"Cliente3", "Cidade, Nome, rowid"},
        {"Cliente4", "Cidade DESC, Codigo"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        std::vector<std::string> expected;
        auto q = database.openQuery(std::string("SELECT Codigo FROM Cliente ORDER BY ") + c.sqlOrder);
        for (; !q.eof(); q.moveNext())
            expected.push_back(q["Codigo"].toText());

        // The expected list comes from SQLite's own sort, so the walk is checked against an
        // independent result.
        auto t = database.openTable("Cliente");
        t.setIndex(c.index);
        EXPECT_EQ(walk(t), expected);
        EXPECT_TRUE(t.eof());
        // Reaching eof is normal, but moving on from it is an error.
        EXPECT_THROW(t.moveNext(), db::Error);
        // Going backwards must give the exact reverse, tied rows included; a walk that compared
        // only the key columns could skip or repeat one of them.
        std::reverse(expected.begin(), expected.end());
        EXPECT_EQ(walk(t, true), expected);
        EXPECT_TRUE(t.bof());
        EXPECT_EQ(t.recordCount(), 7);
    }
}

TEST_F(RecordsetTest, WalkingOnFromASeekStaysInIndexOrder)
{
    auto t = database.openTable("Cliente");
    t.setIndex("Cliente3");
    // The one-value key lands on the first Campinas row, Maria Souza. The walk then passes Zeca
    // Dias and stops at the first São Paulo row, since Null cities sort before all others.
    t.seek("=", {"campinas"});
    std::vector<std::string> names;
    for (; !t.eof() && t["Cidade"].toText() == "Campinas"; t.moveNext())
        names.push_back(t["Nome"].toText());
    EXPECT_EQ(names, (std::vector<std::string>{"Maria Souza", "Zeca Dias"}));
}

TEST_F(RecordsetTest, EmptyTableHasBothBofAndEof)
{
    // With no rows there is nothing before or after the position, so both ends are true from the
    // start, for table and query sets alike.
    database.execute("DELETE FROM Cliente");
    auto t = database.openTable("Cliente");
    EXPECT_TRUE(t.bof());
    EXPECT_TRUE(t.eof());
    EXPECT_EQ(t.recordCount(), 0);
    auto q = database.openQuery("SELECT * FROM Cliente");
    EXPECT_TRUE(q.bof());
    EXPECT_TRUE(q.eof());
    try {
        t.field("Nome");
        FAIL() << "reading a field with no current record must fail";
    } catch (const db::Error& e) {
        EXPECT_EQ(e.number(), db::err::NoCurrentRecord);
    }
}

TEST_F(RecordsetTest, FieldsReadBackInTheirDeclaredTypes)
{
    auto t = database.openTable("Cliente");
    t.setIndex("Cliente1");
    t.seek("=", {"000001"});
    t.edit();
    t.set("Limite", "1.234,56");         // typed text, shop format
    t.set("Nascimento", "05/03/1990");   // typed date
    t.set("Ativo", true);
    t.set("Visitas", 2.5);               // rounds to even, as integer fields did
    t.set("Obs", "");
    t.update();

    // Raw currency counts ten-thousandths, so 1.234,56 becomes 1234.56 x 10000 = 12345600. The
    // lower-case name shows that field lookup ignores letter case.
    EXPECT_EQ(t["limite"], Value(rt::Currency::fromRaw(12345600)));
    EXPECT_EQ(t["NASCIMENTO"], Value(rt::Date(1990, 3, 5)));
    EXPECT_EQ(t["Ativo"], Value(true));
    EXPECT_EQ(t["Visitas"], Value(2));
    EXPECT_EQ(t["Obs"], Value(""));        // empty text stays empty text
    t.seek("=", {"000002"});
    EXPECT_TRUE(t["Limite"].isNull());     // a field never written reads as Null
    EXPECT_TRUE(t["Obs"].isNull());

    // What the file holds: ISO text, a plain number, 1 for yes.
    EXPECT_EQ(database.scalar("SELECT Nascimento || '' FROM Cliente WHERE Codigo = '000001'"), Value("1990-03-05"));
    EXPECT_EQ(database.scalar("SELECT typeof(Limite) FROM Cliente WHERE Codigo = '000001'"), Value("real"));
    // Adding 0 makes this an expression and no longer a plain column, so the stored number comes
    // back without the Boolean typing. The || '' in the date check does the same.
    EXPECT_EQ(database.scalar("SELECT Ativo + 0 FROM Cliente WHERE Codigo = '000001'"), Value(1));
    // A statement's column that reads a table column is typed as the field is.
    EXPECT_EQ(database.scalar("SELECT Nascimento FROM Cliente WHERE Codigo = '000001'"), Value(rt::Date(1990, 3, 5)));
    try {
        t.field("Apelido");
        FAIL();
    } catch (const db::Error& e) {
        EXPECT_EQ(e.number(), db::err::FieldNotFound);
    }
}

TEST_F(RecordsetTest, AddEditUpdateCancelAndDelete)
{
    auto t = database.openTable("Cliente");
    t.setIndex("Cliente1");
    t.addNew();
    t.set("Codigo", "000010");
    t.set("Nome", "Nova Cliente");
    EXPECT_EQ(t["Nome"], Value("Nova Cliente"));   // the row being added
    t.update();
    EXPECT_EQ(t["Codigo"], Value("000010"));       // the added row is current
    // Six rows from SetUp and the added one.
    EXPECT_EQ(t.recordCount(), 7);

    // cancelUpdate drops the pending values, so the next read gives the stored name again.
    t.edit();
    t.set("Nome", "Nome Alterado");
    t.cancelUpdate();
    EXPECT_EQ(t["Nome"], Value("Nova Cliente"));

    t.seek("=", {"000003"});
    t.edit();
    t.set("Nome", "Ana Lima Costa");
    t.update();
    EXPECT_EQ(database.scalar("SELECT Nome FROM Cliente WHERE Codigo = '000003'"), Value("Ana Lima Costa"));

    // The set stays on the row it removed: reading it gives RecordDeleted, not NoCurrentRecord,
    // and its place in the index is kept so that moveNext can find 000004.
    t.remove();
    try {
        t.field("Nome");
        FAIL();
    } catch (const db::Error& e) {
        EXPECT_EQ(e.number(), db::err::RecordDeleted);
    }
    t.moveNext();   // from the deleted row to the one after it
    EXPECT_EQ(t["Codigo"], Value("000004"));
    EXPECT_EQ(t.recordCount(), 6);

    // set is accepted only between edit or addNew and the update or cancel that ends it.
    try {
        t.set("Nome", "x");
        FAIL();
    } catch (const db::Error& e) {
        EXPECT_EQ(e.number(), db::err::NoEditInProgress);
    }
}

TEST_F(RecordsetTest, DuplicateKeyIs3022AndTheRowCanBeFixedAndWrittenAgain)
{
    auto t = database.openTable("Cliente");
    t.addNew();
    t.set("Codigo", "000002");
    t.set("Nome", "Outra Maria");
    try {
        t.update();
        FAIL() << "a second 000002 must be refused";
    } catch (const db::Error& e) {
        EXPECT_EQ(e.number(), db::err::DuplicateKey);
    }
    // The refused update leaves the addNew open with its values, so only the code has to change;
    // Nome is still Outra Maria when the row is finally written.
    t.set("Codigo", "000011");
    t.update();
    EXPECT_EQ(t["Nome"], Value("Outra Maria"));

    try {
        // The same number must come from a plain statement as from a recordset update.
        database.execute("UPDATE Cliente SET Codigo = '000001' WHERE Codigo = '000011'");
        FAIL();
    } catch (const db::Error& e) {
        EXPECT_EQ(e.number(), db::err::DuplicateKey);
    }
}

TEST_F(RecordsetTest, StatementWritesShowOnTheCurrentRowAndRequeryKeepsIt)
{
    auto t = database.openTable("Cliente");
    t.setIndex("Cliente1");
    t.seek("=", {"000004"});
    // The set reads the changed name without a move or requery, so a row's values must not be kept
    // from the time of the seek.
    database.execute("UPDATE Cliente SET Nome = 'Pedro A. Alves' WHERE Codigo = '000004'");
    EXPECT_EQ(t["Nome"], Value("Pedro A. Alves"));
    // While the row still exists, requery returns to it and not to the first record.
    t.requery();
    EXPECT_EQ(t["Codigo"], Value("000004"));
    database.execute("DELETE FROM Cliente WHERE Codigo = '000004'");
    t.requery();   // gone: its successor in index order becomes current
    EXPECT_EQ(t["Codigo"], Value("000005"));
}

TEST_F(RecordsetTest, UnknownNamesGiveTheirNumbers)
{
    // Each action must fail with its own number. Opening a query set is fine in itself, but
    // choosing an index on it is not supported, and a string holding two statements is refused.
    const struct {
        std::function<void()> action;
        int number;
    } cases[] = {
        {[&] { database.openTable("Fornecedor"); }, db::err::ObjectNotFound},
        {[&] { database.openQuery("SELECT * FROM Fornecedor"); }, db::err::ObjectNotFound},
        {[&] { database.execute("DELETE FROM Fornecedor"); }, db::err::ObjectNotFound},
        {[&] { database.openTable("Cliente").setIndex("Fornecedor1"); }, db::err::IndexNotFound},
        {[&] { database.openQuery("SELECT * FROM Cliente").setIndex("Cliente1"); }, db::err::NotSupported},
        {[&] { database.execute("UPDATE Cliente SET Nome = ?"); }, db::err::General},   // value missing
        {[&] { database.execute("DELETE FROM Cliente; DROP TABLE Cliente"); }, db::err::SyntaxError},
        {[&] { database.commitTrans(); }, db::err::NoTransaction},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        try {
            cases[i].action();
            ADD_FAILURE() << "no error";
        } catch (const db::Error& e) {
            EXPECT_EQ(e.number(), cases[i].number) << e.what();
        }
    }
    // The DROP TABLE after the semicolon must not have run.
    EXPECT_TRUE(database.tableExists("cliente"));
}

TEST_F(RecordsetTest, QuerySetFindsByCriteriaWithBoundValues)
{
    // Leaves out 000001 and sorts the other five without regard to letter case, so ana lima comes
    // first and is current as soon as the set opens.
    auto q = database.openQuery("SELECT Codigo, Nome, Cidade FROM Cliente WHERE Codigo > ? ORDER BY Nome", {"000001"});
    EXPECT_EQ(q.recordCount(), 5);
    EXPECT_EQ(q["Nome"], Value("ana lima"));
    q.findFirst("Cidade = ?", {"CAMPINAS"});
    ASSERT_FALSE(q.noMatch());
    EXPECT_EQ(q["Codigo"], Value("000002"));
    // findNext starts after the current row, so it goes from 000002 to 000005, and the next call
    // finds nothing.
    q.findNext("Cidade = ?", {"campinas"});
    EXPECT_EQ(q["Codigo"], Value("000005"));
    q.findNext("Cidade = ?", {"campinas"});
    EXPECT_TRUE(q.noMatch());
    EXPECT_EQ(q["Codigo"], Value("000005"));   // a failed find leaves the position alone
    q.findFirst("Cidade IS NULL AND Nome LIKE ?", {"b%"});
    EXPECT_EQ(q["Codigo"], Value("000006"));
    q.moveLast();
    EXPECT_EQ(q["Nome"], Value("Zeca Dias"));

    // The overdue-list search of the automatic blocking, on a grouped query.
    auto g = database.openQuery("SELECT Cidade, count(*) AS N FROM Cliente GROUP BY Cidade");
    // The column's collation puts São Paulo and SÃO PAULO in one group, which is why N is 2. The
    // criteria are matched against the result of the query, without regard to case.
    g.findFirst("Cidade = 'são paulo'");
    ASSERT_FALSE(g.noMatch());
    EXPECT_EQ(g["N"], Value(2));
}

TEST_F(RecordsetTest, TableSetFindsInIndexOrder)
{
    auto t = database.openTable("Cliente");
    t.setIndex("Cliente2");
    // Cliente2 orders the set by Nome, so the two Campinas rows are met as Maria Souza and then
    // Zeca Dias.
    t.findFirst("Cidade = ?", {"campinas"});
    EXPECT_EQ(t["Nome"], Value("Maria Souza"));
    t.findNext("Cidade = ?", {"campinas"});
    EXPECT_EQ(t["Nome"], Value("Zeca Dias"));
    t.findNext("Cidade = ?", {"campinas"});
    EXPECT_TRUE(t.noMatch());
}

TEST_F(RecordsetTest, SingleTableQueriesCanBeEditedAndGroupedOnesCannot)
{
    auto q = database.openQuery("SELECT Codigo, Nome, upper(Nome) AS Grande FROM Cliente WHERE Cidade = ? ORDER BY Codigo",
                                {"campinas"});
    ASSERT_EQ(q.recordCount(), 2);
    q.edit();
    q.set("Nome", "Maria S. Souza");
    // Grande is computed from Nome and has no column to write to. The refusal does not end the
    // edit, so the update below still stores the new name.
    EXPECT_THROW(q.set("Grande", "X"), db::Error);
    q.update();
    EXPECT_EQ(q["Nome"], Value("Maria S. Souza"));
    q.moveNext();
    q.remove();
    // The new row has no city and so does not meet the query's WHERE, yet it becomes the current
    // record after update.
    q.addNew();
    q.set("Codigo", "000012");
    q.set("Nome", "Nova");
    q.update();
    EXPECT_EQ(q["Codigo"], Value("000012"));
    // The inner query fixes the order in which the names are joined. 000005 is asked for too, and
    // its absence proves the remove reached the table.
    EXPECT_EQ(database.scalar("SELECT group_concat(Nome, '|') FROM (SELECT Nome FROM Cliente "
                              "WHERE Codigo IN ('000002', '000005', '000012') ORDER BY Codigo)"),
              Value("Maria S. Souza|Nova"));

    // A grouped row stands for several stored rows, so there is no single one to edit.
    auto g = database.openQuery("SELECT Cidade, count(*) AS N FROM Cliente GROUP BY Cidade");
    try {
        g.edit();
        FAIL();
    } catch (const db::Error& e) {
        EXPECT_EQ(e.number(), db::err::NotUpdatable);
    }
}

TEST_F(RecordsetTest, EveryHandleSharesOneConnectionAndOlderSetsStayUsable)
{
    auto t = database.openTable("Cliente");
    db::Database reopened = db::Database::open(scratch.path());
    // Opening the same path again must return the connection already in use, not a second one that
    // could wait on the first one's locks.
    EXPECT_EQ(reopened.connection(), database.connection());
    // Dropping this handle must not close the connection that t and reopened still use.
    database = db::Database();   // the first handle is replaced, as each window load does
    reopened.execute("UPDATE Cliente SET Nome = 'Trocado' WHERE Codigo = '000001'");
    EXPECT_EQ(t["Nome"], Value("Trocado"));
    t.close();
    EXPECT_THROW(t.moveNext(), db::Error);
}

TEST(OpeningTest, MissingOrForeignFilesCannotBeOpened)
{
    ScratchDatabase scratch;
    const std::string notes = scratch.path() + ".txt";
    std::FILE* f = std::fopen(notes.c_str(), "w");
    std::fputs("not a database, just some notes that are long enough to have a header\n", f);
    std::fclose(f);
    for (const std::string& path : {scratch.path() + ".missing", notes}) {
        SCOPED_TRACE(path);
        try {
            // SQLite may put off reading a file until it is first needed, so an open alone could
            // succeed on the notes file. tableNames forces the read, and either call may throw.
            db::Database::open(path).tableNames();
            ADD_FAILURE() << "opened";
        } catch (const db::Error& e) {
            EXPECT_EQ(e.number(), db::err::CannotOpenFile);
        }
    }
}

TEST(InMemoryDatabase, OneDatabasePerProcess)
{
    db::Database a = db::Database::open(":memory:");
    a.execute("CREATE TABLE T (Nome VARCHAR(10) COLLATE NOCASE)");
    // In plain SQLite each connection to :memory: gets its own empty database. Finding the table
    // through a second open shows that both share one.
    EXPECT_TRUE(db::Database::open(":memory:").tableExists("t"));
    db::Database::closeAll();
}

TEST_F(RecordsetTest, MoneySummedBySqlReadsBackExactToTheCent)
{
    // One transaction around the inserts spares a commit, with its disk writes, for each of the
    // 1000 rows.
    db::Transaction tx(database);
    for (int i = 0; i < 1000; ++i)
        database.execute("INSERT INTO Cliente (Codigo, Limite) VALUES (?, ?)",
                         {"9" + std::to_string(10000 + i), rt::Currency::fromRaw(i % 2 ? 1000 : 2000)});
    tx.commit();
    // Amounts are stored as reals, and neither 0.10 nor 0.20 is exact in binary, so the raw sum
    // may be slightly off. Turning it into Currency must bring it back to exactly 150.
    const Value sum = database.scalar("SELECT sum(Limite) FROM Cliente");
    EXPECT_EQ(sum.toCurrency(), rt::Currency::fromRaw(150 * 10000));   // 500 x 0,10 + 500 x 0,20
    // The six SetUp rows have a Null Limite and are filtered out. The first row left is the one
    // written for i = 0, with raw 2000, or 0.20.
    auto q = database.openQuery("SELECT Limite FROM Cliente WHERE Limite IS NOT NULL");
    EXPECT_EQ(q["Limite"], Value(rt::Currency::fromRaw(2000)));   // a money column reads as money
}

} // namespace
