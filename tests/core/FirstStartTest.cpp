// Creating the database of an empty folder, refusing an existing one, and
// bringing a file of an older build up to date without losing its rows.
#include <gtest/gtest.h>
#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include "ScratchFolder.h"
#include "core/FirstStart.h"
#include "core/Password.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Schema.h"
#include "platform/runtime/Clock.h"
#include "support/SchemaCatalog.h"

namespace {

// The iterator pair reads the stream to its end, and binary mode keeps the bytes as they are on
// disk, so comparing two results compares the whole content of the file.
std::string fileBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(CreateDatabase, WritesParametersHistoriesAndTheFirstUser)
{
    // The clock has to be fixed before the database is created, because the stored update date is
    // compared below with 14 March 2026.
    rt::setClock(std::make_shared<rt::ManualClock>(rt::DateTime(rt::Date(2026, 3, 14), 9)));
    ScratchFolder folder;
    const db::Database database = core::CreateDatabase(folder.path(), "  Gerente  ", "Ab12");
    rt::setClock(nullptr);

    db::Recordset parameters = database.openQuery("SELECT * FROM Parametros");
    ASSERT_EQ(parameters.recordCount(), 1);
    EXPECT_EQ(parameters["Titulo"].toText(), "KESMOR SOFTWARES");
    // Juros is left null rather than set to a number, so whoever reads this row has to allow for a
    // missing value.
    EXPECT_TRUE(parameters["Juros"].isNull());
    EXPECT_EQ(parameters["DiasJuros"].toInt(), 0);
    // The optional is asserted first because the next line dereferences it.
    ASSERT_TRUE(parameters["DataAtualizacao"].toDate().has_value());
    EXPECT_EQ(parameters["DataAtualizacao"].toDate()->date(), rt::Date(2026, 3, 14));

    // The reversal of a settlement gives the debt back (a debit), and a payable
    // paid in cash is money going out.
    struct History {
        const char* code;
        const char* description;
        const char* type;
    };
    for (const History& h : {History{"002", "Venda", "D"}, History{"004", "Reajuste de Débitos Vencidos", "D"},
                             History{"009", "Extorno de Baixa de Notas", "D"},
                             History{"013", "Desconto Pgto Cheque Devolvido", "D"},
                             History{"019", "Baixa de Contas a Pagar", "D"}}) {
        db::Recordset row = database.openQuery("SELECT * FROM Historico WHERE Codigo = ?", {h.code});
        ASSERT_FALSE(row.eof()) << h.code;
        EXPECT_EQ(row["Descricao"].toText(), h.description);
        EXPECT_EQ(row["Tipo"].toText(), h.type);
    }
    // There are thirteen histories in total, so the five codes above are a sample, and a row added
    // or dropped elsewhere in the list shows up here.
    EXPECT_EQ(database.scalar("SELECT Count(*) FROM Historico").toInt(), 13);

    db::Recordset user = database.openQuery("SELECT * FROM Usuario");
    ASSERT_EQ(user.recordCount(), 1);
    // The name was given with two blanks on either side and is stored trimmed.
    EXPECT_EQ(user["Nome"].toText(), "Gerente");
    EXPECT_EQ(user["Nivel"].toText(), "1");
    EXPECT_NE(user["Senha"].toText(), "Ab12");
    // The database was created with Ab12 and aB12 is accepted, so upper and lower case count as
    // the same in a password.
    EXPECT_TRUE(core::VerifyPassword("aB12", user["Senha"].toText()));
}

TEST(CreateDatabase, RefusesAFolderThatHoldsADatabase)
{
    ScratchFolder folder;
    core::CreateDatabase(folder.path(), "Gerente", "abc");
    // The connections are closed first, so that the bytes are taken from a file no longer in use.
    // They are the measure for the refused call below.
    db::Database::closeAll();
    const std::string before = fileBytes(core::DatabasePath(folder.path()));

    // The refusal has to come before anything is written: a single changed byte would fail the
    // comparison that follows.
    EXPECT_THROW(core::CreateDatabase(folder.path(), "Outro", "xyz"), std::runtime_error);
    EXPECT_EQ(fileBytes(core::DatabasePath(folder.path())), before);
}

TEST(CreateDatabase, RejectsUnusableNamesAndPasswordsWithoutLeavingAFile)
{
    // Each pair breaks one rule: an empty name, a name of blanks that trims to nothing, an empty
    // password, a password of seven characters, and a name of 40 characters.
    struct Case {
        const char* name;
        const char* password;
    };
    // A password longer than the login box's six characters could never be typed.
    for (const Case& c : {Case{"", "abc"}, Case{"   ", "abc"}, Case{"Gerente", ""}, Case{"Gerente", "1234567"},
                          Case{"Um Nome Bem Comprido Demais Para O Campo", "abc"}}) {
        // Each case gets its own folder, so a file left behind by one cannot affect the next.
        ScratchFolder folder;
        EXPECT_THROW(core::CreateDatabase(folder.path(), c.name, c.password), std::invalid_argument)
            << c.name << "/" << c.password;
        EXPECT_FALSE(core::DatabaseExists(folder.path()));
    }
}

TEST(CreateDatabase, AFailedFillLeavesNoDatabaseAndTheFolderCanBeTriedAgain)
{
    ScratchFolder folder;
    // The last argument is a callback that receives the database while it is being filled.
    // Throwing from it imitates a failure after the file exists, and the exception still has to
    // reach the caller.
    EXPECT_THROW(core::CreateDatabase(folder.path(), "Gerente", "abc",
                                      [](const db::Database&) { throw std::runtime_error("falhou"); }),
                 std::runtime_error);
    EXPECT_FALSE(core::DatabaseExists(folder.path()));
    // A leftover file would make this second call throw, since a folder that holds a database is
    // refused.
    EXPECT_NO_THROW(core::CreateDatabase(folder.path(), "Gerente", "abc"));
}

// A file written by an older build: some tables, fields and indexes missing,
// rows present.
TEST(OpenDatabaseFile, AddsWhatAnOlderBuildLackedAndKeepsTheRows)
{
    ScratchFolder folder;
    {
        db::Schema older;
        // The loop variable is a copy, so the erasures below leave the program's own schema
        // complete for the open that follows.
        for (db::TableDef table : db::programSchema().tables()) {
            // These three tables are missing altogether and must be created, while Clientes and
            // Produto exist with rows and must be extended in place.
            if (table.name == "Bloqueio" || table.name == "Orcamento" || table.name == "SerieCodigo")
                continue;
            if (table.name == "Clientes") {
                std::erase_if(table.fields, [](const db::FieldDef& f) { return f.name == "email"; });
                std::erase_if(table.indexes, [](const db::IndexDef& i) { return i.name == "cliente5"; });
            }
            if (table.name == "Produto") {
                std::erase_if(table.fields, [](const db::FieldDef& f) { return f.name == "CodigoBarras"; });
                std::erase_if(table.indexes, [](const db::IndexDef& i) { return i.name == "Produto9"; });
            }
            older.add(table);
        }
        // The folder is still empty, so this open has to create the file.
        db::Database file = db::Database::open(core::DatabasePath(folder.path()).string(), true);
        db::ensureSchema(file, older);
        // The doubled quote is SQL escaping for one apostrophe, which is why the check below
        // expects D'Ávila.
        file.execute("INSERT INTO Clientes (codigo, nome, cidade) VALUES ('000007', 'Rosa D''Ávila', 'Santos')");
        file.execute("INSERT INTO Produto (Codigo, Produto) VALUES ('00000012', 'Café Torrado')");
        file.execute("INSERT INTO Usuario (Nome, Senha, Nivel) VALUES ('Gerente', ?, '1')",
                     {core::HashPassword("abc")});
        db::Database::closeAll();
    }

    const db::Database database = core::OpenDatabaseFile(folder.path());
    EXPECT_EQ(database.scalar("SELECT nome FROM Clientes WHERE codigo = '000007'").toText(), "Rosa D'Ávila");
    EXPECT_EQ(database.scalar("SELECT Produto FROM Produto WHERE Codigo = '00000012'").toText(), "Café Torrado");
    // The old file already has a user, so a count of 1 shows that opening, unlike creating, adds
    // none.
    EXPECT_EQ(database.scalar("SELECT Count(*) FROM Usuario").toInt(), 1);
    EXPECT_EQ(database.scalar("SELECT Count(*) FROM Clientes").toInt(), 1);
    db::Database::closeAll();

    // The structure is looked up in the file by its path, once the program's connections are
    // closed.
    const testsupport::SchemaCatalog file(core::DatabasePath(folder.path()).string());
    const auto tables = file.tables();
    for (const char* table : {"Bloqueio", "Orcamento", "SerieCodigo"})
        EXPECT_NE(std::find(tables.begin(), tables.end(), table), tables.end()) << table;
    const auto fields = file.columns("Clientes");
    EXPECT_NE(std::find(fields.begin(), fields.end(), "email"), fields.end());
    const auto hasIndex = [&](const char* table, const char* name) {
        const auto indexes = file.indexes(table);
        return std::any_of(indexes.begin(), indexes.end(), [&](const auto& i) { return i.name == name; });
    };
    // The first two indexes belong to tables that were already there, the last two to tables that
    // were added, so both routes are covered.
    for (const auto& [table, index] : {std::pair{"Clientes", "cliente5"}, {"Produto", "Produto9"},
                                       {"Bloqueio", "Bloqueio1"}, {"Orcamento", "Orcamento1"}})
        EXPECT_TRUE(hasIndex(table, index)) << index;
}

TEST(OpenDatabaseFile, AMissingFileIsNotCreated)
{
    ScratchFolder folder;
    // Opening must fail with a database error and, unlike CreateDatabase, must not leave a new
    // file behind.
    EXPECT_THROW(core::OpenDatabaseFile(folder.path()), db::Error);
    EXPECT_FALSE(core::DatabaseExists(folder.path()));
}

TEST(DatabaseFolderFor, TakesTheCommandLineThenTheEnvironmentThenTheProgramFolder)
{
    struct Case {
        std::vector<const char*> argv;
        const char* home;
        std::filesystem::path expected;
    };
    // On Linux this link points to the running executable, which here is the test program, so its
    // folder is the expected fallback.
    const auto programFolder = std::filesystem::read_symlink("/proc/self/exe").parent_path();
    // The first row shows the option winning over the environment. An empty home counts like a
    // null one, and --dir without a value is passed over, so the last row ends at the program
    // folder.
    const std::vector<Case> cases = {
        {{"dolvex", "--dir", "/srv/loja"}, "/home/loja", "/srv/loja"},
        {{"dolvex", "--dir=/srv/loja"}, nullptr, "/srv/loja"},
        {{"dolvex"}, "/home/loja", "/home/loja"},
        {{"dolvex"}, "", programFolder},
        {{"dolvex"}, nullptr, programFolder},
        {{"dolvex", "--dir"}, nullptr, programFolder},
    };
    for (const auto& c : cases)
        EXPECT_EQ(core::DatabaseFolderFor(static_cast<int>(c.argv.size()), c.argv.data(), c.home), c.expected)
            << (c.argv.size() > 1 ? c.argv[1] : "") << " / " << (c.home ? c.home : "(none)");
}

} // namespace
