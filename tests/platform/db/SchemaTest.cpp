#include <gtest/gtest.h>
#include <sqlite3.h>

#include <stdexcept>
#include "ScratchDatabase.h"
#include "platform/db/CollationUpgrade.h"
#include "platform/db/NoCase.h"

namespace {

using db::FieldType;
using rt::Value;

db::TableDef usuario()
{
    return {"Usuario",
            {{"Nome", FieldType::Text, 30}, {"Senha", FieldType::Text, 6}, {"Nivel", FieldType::Text, 1}},
            {{"Usuario1", {"Nome"}}, {"Usuario2", {"Nome", "Senha"}}}};
}

std::vector<std::string> indexNames(const db::Database& d)
{
    std::vector<std::string> out;
    auto q = d.openQuery("SELECT name FROM sqlite_master WHERE type = 'index' ORDER BY name");
    for (; !q.eof(); q.moveNext())
        out.push_back(q["name"].toText());
    return out;
}

TEST(SchemaTest, CreatesDeclaredTablesWithTheirIndexNamesAndTextCollation)
{
    ScratchDatabase scratch;
    db::Schema s;
    s.add(usuario());
    db::Database d = scratch.create(s);
    EXPECT_EQ(d.tableNames(), (std::vector<std::string>{"Usuario"}));
    EXPECT_EQ(d.fieldNames("usuario"), (std::vector<std::string>{"Nome", "Senha", "Nivel"}));
    EXPECT_EQ(indexNames(d), (std::vector<std::string>{"Usuario1", "Usuario2"}));
    EXPECT_EQ(d.scalar("SELECT count(*) FROM pragma_table_xinfo('Usuario') WHERE type LIKE 'VARCHAR%'"), Value(3));
    d.execute("INSERT INTO Usuario (Nome, Senha) VALUES ('Márcia', 'x')");
    EXPECT_EQ(d.scalar("SELECT count(*) FROM Usuario WHERE Nome = 'MÁRCIA'"), Value(1));
    EXPECT_EQ(d.scalar("PRAGMA user_version"), Value(1));
}

TEST(SchemaTest, UpgradeAddsTablesColumnsAndIndexesAndKeepsRows)
{
    ScratchDatabase scratch;
    {
        db::Schema v1;
        v1.add(usuario());
        db::Database d = scratch.create(v1);
        d.execute("INSERT INTO Usuario (Nome, Senha, Nivel) VALUES ('Ana', 'a1', '1'), ('Beto', 'b2', '2')");
    }
    db::Database::closeAll();

    db::Schema v2;
    v2.setVersion(2);
    db::TableDef u = usuario();
    u.fields.push_back({"Email", FieldType::Text, 60});
    u.indexes.push_back({"Usuario3", {"Nivel", "Nome DESC"}});
    v2.add(u);
    v2.add({"Parametros", {{"Titulo", FieldType::Text, 25}, {"Juros", FieldType::Text, 10}}, {{"Parametros1", {"Titulo"}}}});
    db::Database d = scratch.create(v2);
    ensureSchema(d, v2);   // a second call finds nothing to do

    EXPECT_EQ(d.scalar("SELECT group_concat(Nome || ':' || Senha, ',') FROM Usuario"), Value("Ana:a1,Beto:b2"));
    EXPECT_TRUE(d.scalar("SELECT Email FROM Usuario WHERE Nome = 'Ana'").isNull());
    EXPECT_TRUE(d.tableExists("Parametros"));
    EXPECT_EQ(indexNames(d), (std::vector<std::string>{"Parametros1", "Usuario1", "Usuario2", "Usuario3"}));
    EXPECT_EQ(d.scalar("PRAGMA user_version"), Value(2));

    auto t = d.openTable("Usuario");
    t.setIndex("Usuario3");
    t.moveFirst();
    EXPECT_EQ(t["Nome"], Value("Ana"));
}

// A text column an earlier build declared narrower (a phone of ten digits,
// now of eleven) is declared today's width when the file is opened, added
// columns and quoted names included; the stored rows stay as they were, and
// the wider value is kept whole.
TEST(SchemaTest, AnEarlierBuildsNarrowerTextColumnIsDeclaredTodaysWidthKeepingItsRows)
{
    ScratchDatabase scratch;
    auto phones = [](int width) {
        return db::TableDef{"Clientes",
                            {{"codigo", FieldType::Text, 6}, {"telefone", FieldType::Text, width}, {"fax", FieldType::Text, 9}},
                            {{"Clientes1", {"codigo"}, true}}};
    };
    {
        db::Schema earlier;
        db::TableDef t = phones(13);
        earlier.add(t);
        db::Database d = scratch.create(earlier);
        d.execute("ALTER TABLE Clientes ADD COLUMN [celular] VARCHAR(13) COLLATE " + std::string(db::CollationName));
        d.execute("INSERT INTO Clientes (codigo, telefone, celular, fax) VALUES ('000001', '(41)3333-4444', "
                  "'(41)9999-8888', '3333-4444')");
    }
    db::Database::closeAll();

    db::Schema today;
    db::TableDef t = phones(14);
    t.fields.push_back({"celular", FieldType::Text, 14});
    today.add(t);
    db::Database d = scratch.create(today);
    ensureSchema(d, today);   // a second call finds nothing to do
    EXPECT_EQ(d.scalar("SELECT group_concat(name || ' ' || type, ', ') FROM pragma_table_info('Clientes')"),
              Value("codigo VARCHAR(6), telefone VARCHAR(14), fax VARCHAR(9), celular VARCHAR(14)"));
    EXPECT_EQ(d.scalar("SELECT telefone || ' ' || celular || ' ' || fax FROM Clientes"),
              Value("(41)3333-4444 (41)9999-8888 3333-4444"));
    d.execute("UPDATE Clientes SET celular = '(11)99999-8888'");
    EXPECT_EQ(d.scalar("SELECT celular FROM Clientes WHERE celular = '(11)99999-8888'"), Value("(11)99999-8888"));
    EXPECT_EQ(d.scalar("PRAGMA integrity_check"), Value("ok"));
    EXPECT_EQ(indexNames(d), (std::vector<std::string>{"Clientes1"}));
}

TEST(SchemaTest, DeclaredWidthChangesOnlyTheNamedColumn)
{
    EXPECT_EQ(db::declaredWithWidth("CREATE TABLE \"T\" (\"fone\" VARCHAR(13) COLLATE X, \"telefone\" VARCHAR (13))",
                                    "TELEFONE", 14),
              "CREATE TABLE \"T\" (\"fone\" VARCHAR(13) COLLATE X, \"telefone\" VARCHAR (14))");
    EXPECT_EQ(db::declaredWithWidth("CREATE TABLE T (a TEXT, b VARCHAR(3))", "a", 14), "CREATE TABLE T (a TEXT, b VARCHAR(3))");
    EXPECT_EQ(db::declaredWithWidth("CREATE TABLE T ([a] VARCHAR(3), b VARCHAR(3))", "b", 5),
              "CREATE TABLE T ([a] VARCHAR(3), b VARCHAR(5))");
}

// A column's fill runs once, in the upgrade that adds the column to stored
// rows: not on a new file, not on a file that has the column; a fill that
// fails leaves the file without the column, so the next opening fills it.
TEST(SchemaTest, AColumnsFillRunsOnceInTheUpgradeThatAddsIt)
{
    ScratchDatabase scratch;
    int runs = 0;
    bool failing = false;
    db::Schema v2;
    v2.setVersion(2);
    db::TableDef u = usuario();
    u.fields.push_back({"Tamanho", FieldType::Long});
    v2.add(u);
    v2.whenAdding("Usuario", "Tamanho", [&](const db::Database& d) {
        ++runs;
        d.execute("UPDATE Usuario SET Tamanho = length(Nome)");
        if (failing)
            throw db::Error(db::err::DuplicateKey, "falhou");
    });
    {
        db::Schema v1;
        v1.add(usuario());
        db::Database d = scratch.create(v1);
        d.execute("INSERT INTO Usuario (Nome) VALUES ('Ana'), ('Beatriz')");
        failing = true;
        EXPECT_THROW(ensureSchema(d, v2), db::Error);
        EXPECT_EQ(d.fieldNames("Usuario").size(), 3u);
        failing = false;
        ensureSchema(d, v2);
        ensureSchema(d, v2);
        EXPECT_EQ(runs, 2);
        EXPECT_EQ(d.scalar("SELECT group_concat(Nome || ':' || Tamanho, ',') FROM Usuario"), Value("Ana:3,Beatriz:7"));
    }
    db::Database::closeAll();
    ScratchDatabase fresh;
    fresh.create(v2);
    EXPECT_EQ(runs, 2);
}

// A version's step runs once, in the upgrade that brings a stored file past
// that version, after the columns, lowest version first; not on a new file,
// not on a file at that version. One that fails leaves the file at its
// version, so the next opening runs it again.
TEST(SchemaTest, AVersionsStepRunsOnceInTheUpgradePastItsVersion)
{
    std::vector<std::string> ran;
    bool failing = false;
    db::Schema v3;
    db::TableDef u = usuario();
    u.fields.push_back({"Email", FieldType::Text, 60});
    v3.add(u);
    v3.whenUpgradingTo(3, [&](const db::Database& d) {
        ran.push_back("3");
        d.execute("UPDATE Usuario SET Email = Nome || '@loja'");
    });
    v3.whenUpgradingTo(2, [&](const db::Database& d) {
        ran.push_back("2");
        d.execute("DELETE FROM Usuario WHERE Nivel = '9'");
        if (failing)
            throw db::Error(db::err::DuplicateKey, "falhou");
    });
    EXPECT_EQ(v3.version(), 3);
    const struct {
        int stored;
        std::vector<std::string> ran;
        const char* rows;
    } cases[] = {
        {1, {"2", "3"}, "Ana:Ana@loja"},
        {2, {"3"}, "Ana:Ana@loja,Zé:Zé@loja"},
        {3, {}, "Ana:,Zé:"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        ScratchDatabase scratch;
        db::Schema earlier;
        earlier.add(usuario());
        earlier.setVersion(c.stored);
        db::Database d = scratch.create(earlier);
        d.execute("INSERT INTO Usuario (Nome, Nivel) VALUES ('Ana', '1'), ('Zé', '9')");
        if (c.stored == 3)
            d.execute("ALTER TABLE Usuario ADD COLUMN Email VARCHAR(60)");
        ran.clear();
        if (c.stored == 1) {
            failing = true;
            EXPECT_THROW(ensureSchema(d, v3), db::Error);
            EXPECT_EQ(d.scalar("PRAGMA user_version"), Value(1));
            EXPECT_EQ(d.scalar("SELECT count(*) FROM Usuario"), Value(2));
            EXPECT_EQ(d.fieldNames("Usuario").size(), 3u);
            failing = false;
            ran.clear();
        }
        ensureSchema(d, v3);
        ensureSchema(d, v3);
        EXPECT_EQ(ran, c.ran);
        EXPECT_EQ(d.scalar("SELECT group_concat(Nome || ':' || IFNULL(Email, ''), ',') FROM Usuario"), Value(c.rows));
        EXPECT_EQ(d.scalar("PRAGMA user_version"), Value(3));
    }
    ran.clear();
    ScratchDatabase fresh;
    fresh.create(v3);
    EXPECT_TRUE(ran.empty());
}

TEST(SchemaTest, AFailingUpgradeChangesNothing)
{
    ScratchDatabase scratch;
    db::Schema v1;
    v1.add(usuario());
    db::Database d = scratch.create(v1);
    d.execute("INSERT INTO Usuario (Nome) VALUES ('Ana'), ('ANA')");

    db::Schema v2;
    v2.setVersion(2);
    v2.add({"Parametros", {{"Titulo", FieldType::Text, 25}}, {}});
    db::TableDef u = usuario();
    u.indexes.push_back({"Usuario9", {"Nome"}, true});   // unique over two equal names
    v2.add(u);
    try {
        ensureSchema(d, v2);
        FAIL();
    } catch (const db::Error& e) {
        EXPECT_EQ(e.number(), db::err::DuplicateKey);
    }
    EXPECT_FALSE(d.tableExists("Parametros"));
    EXPECT_EQ(d.scalar("PRAGMA user_version"), Value(1));
    EXPECT_FALSE(d.inTransaction());
}

// A file an older build indexed in plain code-point order (or a standard
// sqlite3 shell wrote) has its text indexes rebuilt in today's order at the
// upgrade, so that an index walk lists accented names where people look.
TEST(SchemaTest, TheUpgradeRebuildsTextIndexesInTodaysOrder)
{
    ScratchDatabase scratch;
    {
        sqlite3* raw = nullptr;
        ASSERT_EQ(sqlite3_open(scratch.path().c_str(), &raw), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(raw,
                               "CREATE TABLE Produto (Nome VARCHAR(30) COLLATE NOCASE);"
                               "CREATE INDEX Produto1 ON Produto (Nome);"
                               "INSERT INTO Produto VALUES ('Zinco'), ('Água'), ('Arroz');",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(raw);
    }
    db::Schema schema;
    schema.add({"Produto", {{"Nome", FieldType::Text, 30}}, {{"Produto1", {"Nome"}}}});
    db::Database d = scratch.create(schema);
    EXPECT_EQ(d.scalar("PRAGMA integrity_check"), Value("ok"));
    auto t = d.openTable("Produto");
    t.setIndex("Produto1");
    std::vector<std::string> walked;
    for (t.moveFirst(); !t.eof(); t.moveNext())
        walked.push_back(t["Nome"].toText());
    EXPECT_EQ(walked, (std::vector<std::string>{"Água", "Arroz", "Zinco"}));
    t.seek("=", {"ÁGUA"});
    EXPECT_FALSE(t.noMatch());
}

TEST(SchemaTest, DeclarationsAreFoundByNameAndDeclaredOnce)
{
    db::Schema s;
    s.add(usuario());
    EXPECT_NE(s.find("USUARIO"), nullptr);
    EXPECT_EQ(s.find("Usuarios"), nullptr);
    EXPECT_THROW(s.add(usuario()), std::logic_error);
}

// A declared trigger is made after the tables it names, on a new file and
// on an older one, again when it went missing, and never twice; a statement
// counts as changed only its own rows, not those its trigger wrote.
TEST(SchemaTest, TriggersAreMadeWhenMissingAndTheirRowsAreNotTheStatements)
{
    ScratchDatabase scratch;
    {
        db::Schema v1;
        v1.add(usuario());
        db::Database d = scratch.create(v1);
        d.execute("INSERT INTO Usuario (Nome, Nivel) VALUES ('Ana', '1'), ('Beto', '2')");
    }
    db::Database::closeAll();

    db::Schema v2;
    v2.add(usuario());
    v2.add({"Mudanca", {{"Nome", FieldType::Text, 30}}, {}});
    v2.addTrigger({"UsuarioMudou", "AFTER UPDATE OF Nivel ON Usuario BEGIN "
                                   "INSERT INTO Mudanca (Nome) VALUES (OLD.Nome); "
                                   "INSERT INTO Mudanca (Nome) VALUES (NEW.Nome); END"});
    EXPECT_THROW(v2.addTrigger({"USUARIOMUDOU", "AFTER DELETE ON Usuario BEGIN SELECT 1; END"}), std::logic_error);
    db::Database d = scratch.create(v2);
    EXPECT_EQ(d.execute("UPDATE Usuario SET Nivel = '3'"), 2);
    EXPECT_EQ(d.scalar("SELECT COUNT(*) FROM Mudanca"), Value(4));

    // A current file takes no lock: another workstation may hold it meanwhile.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open_v2(scratch.path().c_str(), &other, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_NO_THROW(ensureSchema(d, v2));
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    d.execute("DROP TRIGGER UsuarioMudou");
    ensureSchema(d, v2);
    EXPECT_EQ(d.execute("UPDATE Usuario SET Nivel = '1' WHERE Nome = 'Ana'"), 1);
    EXPECT_EQ(d.scalar("SELECT COUNT(*) FROM Mudanca"), Value(6));
    EXPECT_EQ(d.scalar("SELECT COUNT(*) FROM sqlite_master WHERE type = 'trigger'"), Value(1));
}

db::RegisterTables registration([](db::Schema& s) { s.add({"RegistroTeste", {{"Codigo", FieldType::Text, 3}}, {}}); });

TEST(SchemaTest, RegisteredDeclarationsJoinTheProgramSchema)
{
    EXPECT_NE(db::programSchema().find("RegistroTeste"), nullptr);
}

} // namespace
