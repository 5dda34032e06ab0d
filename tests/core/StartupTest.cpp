// `dolvex --init DIR` and `dolvex --demo DIR`: a new database from a name and
// a password on standard input, and never a change to an existing one.
#include <gtest/gtest.h>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>
#include "ScratchFolder.h"
#include "core/FirstStart.h"
#include "core/Password.h"
#include "core/Startup.h"
#include "platform/db/Database.h"

namespace {

// Runs the command line inside the test process and then inspects what it left on disk. Each test
// hands run() its arguments and the text to serve as standard input, and gets back an Outcome with
// the exit code, the handled flag and both output streams. Tests that expect a database reopen it
// from a ScratchFolder and query it; the refusal tests look at the message and at the file itself.
// The defaults matter for handled, which is passed by reference and stays false unless the call
// sets it.
struct Outcome {
    int code = -1;
    bool handled = false;
    std::string out;
    std::string err;
};

Outcome run(std::vector<std::string> args, const std::string& input)
{
    // These pointers lead into the strings of args, so the loop must take each by reference; a
    // pointer into a loop copy would dangle. No null pointer closes the array, so the count passed
    // along is its only bound.
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    std::istringstream in(input);
    std::ostringstream out;
    std::ostringstream err;
    Outcome r;
    r.code = core::RunCommandLine(static_cast<int>(argv.size()), argv.data(), r.handled, in, out, err);
    r.out = out.str();
    r.err = err.str();
    // Comes before the return, so a test reads or reopens the database file only after this call.
    db::Database::closeAll();
    return r;
}

std::string fileBytes(const std::filesystem::path& path)
{
    // Binary mode keeps the bytes as stored. A file that cannot be opened reads as an empty
    // string.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(CommandLine, WithoutAnActionNothingIsHandled)
{
    // A folder option alone is no action: handled stays false and the code is 0.
    for (const auto& args : {std::vector<std::string>{"dolvex"}, {"dolvex", "--dir", "/tmp"}}) {
        const Outcome r = run(args, "");
        EXPECT_FALSE(r.handled);
        EXPECT_EQ(r.code, 0);
    }
}

TEST(CommandLine, InitCreatesTheDatabaseWithTheUserGivenOnInput)
{
    ScratchFolder folder;
    // This folder does not exist yet, so --init has to make it as well as the database.
    const auto dir = folder.path() / "loja";
    // The lines end in CRLF; a carriage return kept in the name would fail the comparison with
    // "Gerente" below.
    const Outcome r = run({"dolvex", "--init", dir.string()}, "Gerente\r\nab12\r\n");
    EXPECT_TRUE(r.handled);
    ASSERT_EQ(r.code, 0) << r.err;
    ASSERT_TRUE(core::DatabaseExists(dir));

    const db::Database database = core::OpenDatabaseFile(dir);
    EXPECT_EQ(database.scalar("SELECT Nome FROM Usuario").toText(), "Gerente");
    // Typed as ab12 and checked as AB12: the case of the letters must not matter.
    EXPECT_TRUE(core::VerifyPassword("AB12", database.scalar("SELECT Senha FROM Usuario").toText()));
    EXPECT_EQ(database.scalar("SELECT Count(*) FROM Clientes").toInt(), 0);
    // The report files go beside the new database, so the first preview works.
    EXPECT_TRUE(std::filesystem::exists(dir / "Relvenda.rpt"));
    EXPECT_TRUE(std::filesystem::exists(dir / "Carne.rpt"));
}

TEST(CommandLine, InitAndDemoRefuseAnExistingDatabaseAndLeaveItUntouched)
{
    ScratchFolder folder;
    // The scratch folder already exists, and --init still succeeds: only a database in it is a
    // reason to refuse.
    ASSERT_EQ(run({"dolvex", "--init", folder.path().string()}, "Gerente\nab12\n").code, 0);
    const std::string before = fileBytes(core::DatabasePath(folder.path()));

    for (const char* option : {"--init", "--demo"}) {
        const Outcome r = run({"dolvex", option, folder.path().string()}, "Outro\nxyz\n");
        EXPECT_TRUE(r.handled);
        EXPECT_EQ(r.code, 1) << option;
        EXPECT_NE(r.err.find("Já existe um banco de dados"), std::string::npos) << r.err;
        // Comparing whole files also catches a write that no query would show.
        EXPECT_EQ(fileBytes(core::DatabasePath(folder.path())), before) << option;
    }
}

TEST(CommandLine, RefusalsLeaveNoFileBehind)
{
    struct Case {
        std::vector<std::string> extra;   // after "dolvex"
        std::string input;
        int code;
    };
    ScratchFolder folder;
    const std::string dir = folder.path().string();
    // Code 2 is for a missing folder, including --init followed by another option, which is not
    // taken as a folder name. Code 1 is for unusable input: nothing, a name without a password, a
    // password of seven characters, an empty name.
    const std::vector<Case> cases = {
        {{"--init"}, "Gerente\nabc\n", 2},
        {{"--init", "--dir"}, "Gerente\nabc\n", 2},
        {{"--init", dir}, "", 1},
        {{"--init", dir}, "Gerente\n", 1},
        {{"--init", dir}, "Gerente\n1234567\n", 1},
        {{"--demo", dir}, "\nabc\n", 1},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args{"dolvex"};
        args.insert(args.end(), c.extra.begin(), c.extra.end());
        const Outcome r = run(args, c.input);
        EXPECT_TRUE(r.handled);
        EXPECT_EQ(r.code, c.code) << c.input;
        EXPECT_FALSE(r.err.empty());
        EXPECT_FALSE(core::DatabaseExists(folder.path())) << c.input;
    }
}

// A folder the system cannot make (a file stands where a folder of its path
// should) is said in the system's words, not the file system's.
TEST(CommandLine, AFolderThatCannotBeMadeIsSaidInTheSystemsWords)
{
    ScratchFolder folder;
    // The temporary stream closes at the end of this statement, so the file is in place before the
    // run.
    std::ofstream(folder.path() / "arquivo") << "não é pasta\n";
    const Outcome r = run({"dolvex", "--init", (folder.path() / "arquivo" / "loja").string()}, "Gerente\nab12\n");
    EXPECT_EQ(r.code, 1);
    // The whole text is compared, so a file system message added to it would fail.
    EXPECT_EQ(r.err, "O banco de dados não foi criado: Não foi possível criar a pasta do banco de dados.\n");
}

// The product check compares two counts: a product without a price or stock row yields NULL, fails
// the "> 0" test and makes the first count fall short.
TEST(CommandLine, DemoFillsANewDatabaseWithASmallShop)
{
    ScratchFolder folder;
    const Outcome r = run({"dolvex", "--demo", folder.path().string()}, "Gerente\nab12\n");
    ASSERT_EQ(r.code, 0) << r.err;

    const db::Database database = core::OpenDatabaseFile(folder.path());
    for (const char* table : {"Clientes", "Produto", "TabelaPreco", "EstoqueAtual", "Vendedor", "Pagamento"})
        EXPECT_GE(database.scalar(std::string("SELECT Count(*) FROM ") + table).toInt(), 2) << table;
    // Every product can be sold: it has a price and stock.
    EXPECT_EQ(database.scalar("SELECT Count(*) FROM Produto p LEFT JOIN TabelaPreco t ON t.Codigo = p.Codigo "
                              "LEFT JOIN EstoqueAtual e ON e.Codigo = p.Codigo "
                              "WHERE t.ValorUnitario > 0 AND e.Atual > 0")
                  .toInt(),
              database.scalar("SELECT Count(*) FROM Produto").toInt());
    // The cast makes the maximum numeric; compared as text, '9' would beat '10'.
    EXPECT_EQ(database.scalar("SELECT Ultimo FROM SerieCodigo WHERE Serie = 'Clientes'").toInt(),
              database.scalar("SELECT Max(CAST(codigo AS INTEGER)) FROM Clientes").toInt());
    // Every customer's city, state and district is registered, and a cash-book
    // entry finds an authoriser with a job position and histories of both kinds.
    EXPECT_EQ(database.scalar("SELECT Count(*) FROM Clientes c WHERE NOT EXISTS (SELECT 1 FROM Bairro b WHERE "
                              "b.Descricao = c.bairro AND b.Cidade = c.cidade) OR NOT EXISTS (SELECT 1 FROM Cidade "
                              "WHERE Municipio = c.cidade) OR NOT EXISTS (SELECT 1 FROM Estado WHERE Uf = c.uf)")
                  .toInt(),
              0);
    // The inner join drops an authoriser whose codcargo matches no Cargo, giving 0 instead of 1.
    EXPECT_EQ(database.scalar("SELECT Count(*) FROM Autorizacao a JOIN Cargo g ON g.Codigo = a.codcargo").toInt(), 1);
    // DISTINCT counts kinds, not rows: ten histories of one Tipo count as 1 and fail.
    EXPECT_GE(database.scalar("SELECT Count(DISTINCT Tipo) FROM Historico WHERE Codigo > '100'").toInt(), 2);
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "Relvenda.rpt"));
}

} // namespace
