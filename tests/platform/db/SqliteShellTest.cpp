// The shop's file as every SQLite program sees it: the stock sqlite3 shell
// finds it sound, with our extension loaded or without, whether the program
// made it or upgraded an earlier build's file; a write the plain shell cannot
// make in our order is refused and leaves the file as it was.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>
#include "ScratchDatabase.h"
#include "platform/db/CollationUpgrade.h"
#include "platform/db/NoCase.h"
#include "support/SqliteShell.h"

namespace {

using rt::Value;
using testsupport::RunSqlite3;

// The name carries no file suffix; SQLite's extension loader tries the platform's own suffix when
// the bare name does not open.
const std::string Extension = DOLVEX_BINARY_DIR "/libdolvex_sqlite";

// The four indexes differ in kind on purpose: unique, plain, over two columns, and partial.
// Produto9 leaves out rows whose bar code is empty or NULL, so products without one can coexist
// while real codes stay unique.
db::Schema products()
{
    db::Schema s;
    s.add({"Produto",
           {{"Codigo", db::FieldType::Text, 8},
            {"Produto", db::FieldType::Text, 50},
            {"Quantidade", db::FieldType::Double},
            {"CodigoBarras", db::FieldType::Text, 13}},
           {{.name = "Produto1", .columns = {"Codigo"}, .unique = true},
            {.name = "Produto2", .columns = {"Produto"}},
            {.name = "ProdutoLista", .columns = {"Produto", "Codigo"}},
            {.name = "Produto9", .columns = {"CodigoBarras"}, .unique = true, .where = "CodigoBarras <> ''"}}});
    return s;
}

// Names whose order in our collation differs from SQLite's NOCASE.
const std::vector<std::pair<std::string, std::string>> Rows = {
    {"00000001", "Zinco"}, {"00000002", "Água"},  {"00000003", "Arroz"},
    {"00000004", "ágata"}, {"00000005", "ÓLEO"},  {"00000006", "Ovo"},
};

// Rows go into an empty table in code order, so their rowids run from 1 to 6; the tests rely on
// this when they order by rowid or delete rowid 2. A second call on the same file would break the
// unique index on Codigo.
void fill(const db::Database& d)
{
    for (const auto& [code, name] : Rows)
        d.execute("INSERT INTO Produto (Codigo, Produto, Quantidade, CodigoBarras) VALUES (?, ?, 1, ?)",
                  {code, name, "789" + code});
}

// Runs SQL through a bare SQLite connection, bypassing the db layer and whatever it registers or
// checks on opening. The fatal assertion on opening ends only this helper, not the test that
// called it.
void sqlOn(const std::string& file, const char* sql)
{
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &raw), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(raw, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    // The message is allocated by SQLite and must be released by it; a null pointer is accepted
    // when there was no error.
    sqlite3_free(error);
    sqlite3_close(raw);
}

// A file as the earlier build wrote it: the same tables with text declared
// COLLATE NOCASE, and indexes built in our order (that build gave SQLite's
// name to our collation), marked with its generation.
void writeEarlierBuildsFile(const std::string& file)
{
    {
        // The indexes are built here by today's code, in our order, and the rows are added while
        // the declarations still name our collation.
        db::Database d = db::Database::open(file, true);
        db::ensureSchema(d, products());
        fill(d);
    }
    // The bare connection is about to change the schema behind the db layer, so no cached
    // connection may keep the old one.
    db::Database::closeAll();
    // Only the text of the table declarations changes and no index is rebuilt, so the entries keep
    // our order while the columns now claim SQLite's NOCASE. Setting schema_version makes later
    // connections read the edited schema.
    sqlOn(file,
          "BEGIN; PRAGMA writable_schema = ON;"
          "UPDATE sqlite_master SET sql = replace(sql, 'COLLATE DOLVEX_NOCASE', 'COLLATE NOCASE') WHERE type = 'table';"
          "PRAGMA schema_version = 100; PRAGMA writable_schema = OFF;"
          "PRAGMA application_id = 2; COMMIT;");
}

// Used to compare a file before and after a refused change, so even a touched counter in the file
// header would show. Callers close our connections first, and binary mode keeps the bytes
// untranslated.
std::string bytesOf(const std::string& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// What integrity_check must never say: the file's indexes disagree with
// the shell's order.
void expectNoMisplacedRows(const std::string& verdict)
{
    EXPECT_EQ(verdict.find("missing from index"), std::string::npos) << verdict;
    EXPECT_EQ(verdict.find("wrong # of entries"), std::string::npos) << verdict;
}

// With the extension the verdict must be exactly "ok". Without it the shell may either say "ok" or
// complain that the collation is unknown; both pass, but a report of misplaced index rows never
// does. The exit status of the plain run is left unchecked because a refusal may change it.
void expectSoundToTheStockShell(const std::string& file)
{
    const auto loaded = RunSqlite3(file, "PRAGMA integrity_check", Extension);
    EXPECT_EQ(loaded.output, "ok\n");
    EXPECT_EQ(loaded.status, 0);
    const auto plain = RunSqlite3(file, "PRAGMA integrity_check");
    const bool ok = plain.output == "ok\n";
    const bool refused = plain.output.find("no such collation sequence: DOLVEX_NOCASE") != std::string::npos;
    EXPECT_TRUE(ok || refused) << plain.output;
    expectNoMisplacedRows(plain.output);
}

// Returns the product names in the order the record set visits them under the given index, which
// shows the index's own order rather than the order of insertion.
std::vector<std::string> walk(const db::Database& d, const char* index)
{
    auto t = d.openTable("Produto");
    t.setIndex(index);
    std::vector<std::string> names;
    for (t.moveFirst(); !t.eof(); t.moveNext())
        names.push_back(t["Produto"].toText());
    return names;
}

TEST(SqliteShell, NewAndUpgradedFilesAreSoundToTheStockShellAndToUs)
{
    // Both rounds end in the same assertions: a file made today and one converted from the earlier
    // build must be indistinguishable in order, content and collation.
    for (const bool earlier : {false, true}) {
        SCOPED_TRACE(earlier ? "upgraded" : "new");
        ScratchDatabase scratch;
        if (earlier) {
            writeEarlierBuildsFile(scratch.path());
            // What the issue was about: SQLite's NOCASE does not hold this order.
            const auto before = RunSqlite3(scratch.path(), "PRAGMA integrity_check");
            EXPECT_NE(before.output.find("missing from index"), std::string::npos) << before.output;
            // The restore check takes such a file as it will be once upgraded.
            EXPECT_TRUE(db::checkFile(scratch.path()).whole);
        }
        {
            // An earlier build's file already holds the six rows, so only a new one is filled;
            // adding them again would repeat their codes.
            db::Database d = scratch.create(products());
            if (!earlier)
                fill(d);
            EXPECT_EQ(d.scalar("PRAGMA integrity_check"), Value("ok"));
            EXPECT_EQ(d.scalar("PRAGMA application_id"), Value(db::NoCaseGeneration));
            // The pattern wants NOCASE directly after COLLATE, so clauses naming DOLVEX_NOCASE are
            // not counted.
            EXPECT_EQ(d.scalar("SELECT count(*) FROM sqlite_master WHERE sql LIKE '%COLLATE NOCASE%'"), Value(0));
            // Asks SQLite which collation the index column really uses, beyond what the
            // declaration's text says.
            EXPECT_EQ(d.scalar("SELECT coll FROM pragma_index_xinfo('Produto2') WHERE name = 'Produto'"),
                      Value("DOLVEX_NOCASE"));
            // Every row kept, in today's order, found by its folded name.
            EXPECT_EQ(walk(d, "Produto2"),
                      (std::vector<std::string>{"ágata", "Água", "Arroz", "ÓLEO", "Ovo", "Zinco"}));
            EXPECT_EQ(d.scalar("SELECT group_concat(Codigo || Produto, ',') FROM (SELECT * FROM Produto ORDER BY rowid)"),
                      Value("00000001Zinco,00000002Água,00000003Arroz,00000004ágata,00000005ÓLEO,00000006Ovo"));
            auto t = d.openTable("Produto");
            t.setIndex("Produto2");
            // The capitals differ from the stored "Água", so the lookup succeeds only if the index
            // compares by folded text.
            t.seek("=", {"ÁGUA"});
            ASSERT_FALSE(t.noMatch());
            EXPECT_EQ(t["Codigo"], Value("00000002"));
        }
        db::Database::closeAll();
        expectSoundToTheStockShell(scratch.path());
        EXPECT_TRUE(db::checkFile(scratch.path()).whole);
    }
}

TEST(SqliteShell, APlainShellsWriteIsRefusedWholeOrLeavesTheFileSound)
{
    // A write is refused when it must place or find an entry in an index on text, since the plain
    // shell lacks the collation. Deleting by rowid finds its row without one but still has to
    // remove the index entries. Setting Quantidade touches no indexed column and compares no text,
    // so it goes through.
    const struct {
        const char* sql;
        bool refused;   // what our declaration must make of it
    } cases[] = {
        {"INSERT INTO Produto (Codigo, Produto) VALUES ('00000009', 'Ágata')", true},
        {"UPDATE Produto SET Produto = 'Abacate' WHERE Codigo = '00000001'", true},
        {"UPDATE Produto SET Produto = 'Abacate'", true},
        {"DELETE FROM Produto WHERE Codigo = '00000002'", true},
        {"UPDATE Produto SET Quantidade = 5", false},
        {"DELETE FROM Produto WHERE rowid = 2", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        // Each statement gets a fresh file, so a write that succeeds cannot alter what the next
        // one meets.
        ScratchDatabase scratch;
        fill(scratch.create(products()));
        db::Database::closeAll();
        const std::string before = bytesOf(scratch.path());

        const auto run = RunSqlite3(scratch.path(), c.sql);
        // Branches on what the shell did, not on what was expected: even a surprising outcome must
        // leave the file either unchanged or sound. The expectation itself is checked last.
        if (run.status != 0) {
            EXPECT_NE(run.output.find("no such collation sequence: DOLVEX_NOCASE"), std::string::npos) << run.output;
            EXPECT_EQ(bytesOf(scratch.path()), before);
        } else {
            EXPECT_EQ(RunSqlite3(scratch.path(), "PRAGMA integrity_check", Extension).output, "ok\n");
            EXPECT_EQ(scratch.open().scalar("PRAGMA integrity_check"), Value("ok"));
        }
        EXPECT_EQ(run.status != 0, c.refused) << run.output;
    }
}

TEST(SqliteShell, TheExtensionGivesTheShellOurComparisonsAndFunctions)
{
    ScratchDatabase scratch;
    fill(scratch.create(products()));
    db::Database::closeAll();
    // The first output row, 1|0|1|1.234|a, shows that case folds but accents count, that LIKE
    // folds "ÇÃO" too, and that the first five characters of "1.234,50" are kept. The name list
    // follows the column's declared collation, so the new "Ábaco" comes first.
    const auto run = RunSqlite3(scratch.path(),
                                "INSERT INTO Produto (Codigo, Produto) VALUES ('00000009', 'Ábaco');"
                                "SELECT 'JOÃO' = 'joão' COLLATE DOLVEX_NOCASE, 'Jose' = 'José' COLLATE DOLVEX_NOCASE,"
                                " 'ÇÃO' LIKE '%ção', \"Left\"(Format(1234.5, '#,##0.00'), 5), IIF(1, 'a', 'b');"
                                "SELECT group_concat(Produto, ',') FROM (SELECT Produto FROM Produto ORDER BY Produto);"
                                "PRAGMA integrity_check;",
                                Extension);
    EXPECT_EQ(run.output, "1|0|1|1.234|a\nÁbaco,ágata,Água,Arroz,ÓLEO,Ovo,Zinco\nok\n");
    // The row the shell wrote is where our lookups look for it.
    db::Database d = scratch.open();
    auto t = d.openTable("Produto");
    t.setIndex("Produto2");
    t.seek("=", {"ÁBACO"});
    ASSERT_FALSE(t.noMatch());
    EXPECT_EQ(t["Codigo"], Value("00000009"));
    EXPECT_EQ(d.scalar("PRAGMA integrity_check"), Value("ok"));
}

TEST(CollationUpgrade, AFileThatCannotBeUpgradedIsNotOpenedAndStaysAsItWas)
{
    ScratchDatabase scratch;
    writeEarlierBuildsFile(scratch.path());
    // The products' own pages are unreadable: their indexes cannot be rebuilt.
    long long page = 0;
    long long pageSize = 0;
    {
        // The root page and page size are read while the file is still healthy. This opening must
        // not convert it, because the test needs an earlier build's file to damage.
        db::Database d = db::Database::open(scratch.path());
        page = d.scalar("SELECT rootpage FROM sqlite_master WHERE name = 'Produto'").toInt();
        pageSize = d.scalar("PRAGMA page_size").toInt();
    }
    db::Database::closeAll();
    {
        // Opening for both reading and writing keeps the contents; writing alone would truncate
        // the file.
        std::fstream f(scratch.path(), std::ios::in | std::ios::out | std::ios::binary);
        // SQLite numbers pages from 1, so page 3 of 4096 bytes would start at byte 8192. The first
        // byte of a table's root page tells its type.
        f.seekp((page - 1) * pageSize);
        f.put('\x01');   // no kind of page
    }
    const std::string before = bytesOf(scratch.path());
    try {
        db::Database d = db::Database::open(scratch.path());
        db::ensureSchema(d, products());
        FAIL() << "opened";
    } catch (const db::Error& e) {
        EXPECT_EQ(e.number(), db::err::CannotOpenFile);
        // A search from the end limited to position 0 matches only at the start, so this checks
        // the opening of the message and leaves the detail in parentheses free.
        EXPECT_EQ(std::string(e.what()).rfind("O banco de dados é de uma versão anterior do sistema e não pôde ser "
                                              "convertido para esta (",
                                              0),
                  0u)
            << e.what();
    }
    db::Database::closeAll();
    EXPECT_EQ(bytesOf(scratch.path()), before);
    // The same check accepts a healthy earlier build's file in the first test, so here it is the
    // damage that it reports, not the old collation.
    EXPECT_FALSE(db::checkFile(scratch.path()).whole);
}

// The rename works on declaration text alone, without a database. A quoted "NOCASE" after COLLATE
// is replaced together with its quotes, whatever the letter case or white space between the words.
// String literals, quoted or bracketed names, comments, a column called NOCASE and longer words
// such as NOCASEX must come through unchanged, or the conversion would alter the shop's own
// schema.
TEST(CollationUpgrade, OnlyCollateNocaseClausesAreRenamed)
{
    const struct {
        const char* declared;
        const char* upgraded;
    } cases[] = {
        {"CREATE TABLE \"T\" (\"Nome\" VARCHAR(10) COLLATE NOCASE, \"N\" SMALLINT)",
         "CREATE TABLE \"T\" (\"Nome\" VARCHAR(10) COLLATE DOLVEX_NOCASE, \"N\" SMALLINT)"},
        {"CREATE TABLE t (a TEXT collate nocase,b TEXT COLLATE\n\"NOCASE\")",
         "CREATE TABLE t (a TEXT collate DOLVEX_NOCASE,b TEXT COLLATE\nDOLVEX_NOCASE)"},
        {"CREATE TABLE t (a TEXT COLLATE BINARY, b TEXT COLLATE RTRIM, NOCASE TEXT)",
         "CREATE TABLE t (a TEXT COLLATE BINARY, b TEXT COLLATE RTRIM, NOCASE TEXT)"},
        {"CREATE TABLE t (\"COLLATE NOCASE\" TEXT DEFAULT 'COLLATE NOCASE', [x COLLATE NOCASE] INT)",
         "CREATE TABLE t (\"COLLATE NOCASE\" TEXT DEFAULT 'COLLATE NOCASE', [x COLLATE NOCASE] INT)"},
        {"CREATE TABLE t (a TEXT -- COLLATE NOCASE\n, b TEXT /* COLLATE NOCASE */ COLLATE NOCASE)",
         "CREATE TABLE t (a TEXT -- COLLATE NOCASE\n, b TEXT /* COLLATE NOCASE */ COLLATE DOLVEX_NOCASE)"},
        {"CREATE TABLE t (a TEXT COLLATE NOCASEX, b TEXT COLLATE \"it''s\")",
         "CREATE TABLE t (a TEXT COLLATE NOCASEX, b TEXT COLLATE \"it''s\")"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(db::declaredWithOwnCollation(c.declared), c.upgraded);
}

} // namespace
