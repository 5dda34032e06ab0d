// The maintenance statements README.md prints, run as printed with the stock
// sqlite3 shell on a new demo shop (from a folder whose build/ and data/ are
// the build and the shop), leave a file that the shell and Dolvex both find
// sound, with the kit where Dolvex's lookups look for it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>
#include "ScratchFolder.h"
#include "core/FirstStart.h"
#include "core/Globals.h"
#include "core/Startup.h"
#include "platform/ui/Driver.h"
#include "products/PricedProductLookup.h"
#include "support/SqliteShell.h"

namespace {

using rt::Value;
using testsupport::RunShellLine;
using testsupport::ShellWord;

// The README's indented code blocks that run the sqlite3 shell, each as one
// shell script.
std::vector<std::string> readmeShellBlocks()
{
    std::ifstream in(DOLVEX_SOURCE_DIR "/README.md");
    std::vector<std::string> blocks;
    std::string block;
    std::string line;
    auto close = [&] {
        if (block.starts_with("sqlite3 "))
            blocks.push_back(block);
        block.clear();
    };
    while (std::getline(in, line)) {
        if (line.starts_with("    "))
            block += line.substr(4) + "\n";
        else
            close();
    }
    close();
    return blocks;
}

void demoShop(const std::filesystem::path& folder)
{
    std::string program = "dolvex";
    std::string option = "--demo";
    std::string dir = folder.string();
    char* argv[] = {program.data(), option.data(), dir.data()};
    std::istringstream in("Gerente\nab12\n");
    std::ostringstream out;
    std::ostringstream err;
    bool handled = false;
    ASSERT_EQ(core::RunCommandLine(3, argv, handled, in, out, err), 0) << err.str();
    db::Database::closeAll();
}

TEST(ReadmeStatements, RunAsPrintedOnADemoShopTheyKeepTheFileSoundAndTheKitFindable)
{
    ScratchFolder scratch;
    const auto shop = scratch.path() / "data";
    demoShop(shop);
    std::filesystem::create_directory_symlink(DOLVEX_BINARY_DIR, scratch.path() / "build");

    const std::vector<std::string> blocks = readmeShellBlocks();
    bool graceDays = false;
    bool kit = false;
    for (const std::string& block : blocks) {
        SCOPED_TRACE(block);
        const auto run = RunShellLine("cd " + ShellWord(scratch.path().string()) + " && " + block);
        EXPECT_EQ(run.status, 0) << run.output;
        EXPECT_TRUE(run.output.empty() || run.output == "ok\n") << run.output;
        graceDays = graceDays || block.find("DiasJuros") != std::string::npos;
        kit = kit || block.find("INSERT INTO Sistema") != std::string::npos;
    }
    ASSERT_TRUE(graceDays && kit) << blocks.size() << " blocks found";

    const auto check = testsupport::RunSqlite3((shop / "ArqTS.Mdb").string(), "PRAGMA integrity_check",
                                               DOLVEX_BINARY_DIR "/libdolvex_sqlite");
    EXPECT_EQ(check.output, "ok\n");

    core::AppDatabase = core::OpenDatabaseFile(shop);
    const db::Database& database = core::AppDatabase;
    EXPECT_EQ(database.scalar("PRAGMA integrity_check"), Value("ok"));
    EXPECT_EQ(database.scalar("SELECT DiasJuros FROM Parametros").toInt(), 5);
    EXPECT_EQ(database.scalar("SELECT Count(*) FROM Sistema WHERE Codigo = '00000050'").toInt(), 2);

    // The sale screen finds a product by the name typed in any case.
    auto product = database.openTable("Produto");
    product.setIndex("Produto2");
    for (const char* typed : {"Cesta Básica", "CESTA BÁSICA", "cesta básica"}) {
        SCOPED_TRACE(typed);
        product.seek("=", {typed});
        ASSERT_FALSE(product.noMatch());
        EXPECT_EQ(product["Codigo"], Value("00000050"));
        EXPECT_EQ(product["Sistema"], Value(true));
    }
    // The kits' lookup lists it.
    ui::Driver d;
    auto& kits = d.start<products::PesquisaProdutoSistema>();
    ASSERT_EQ(kits.CmbProduto.listCount(), 1);
    EXPECT_EQ(kits.CmbProduto.list(0), products::PricedProductLookup::lineOf("Cesta Básica", "00000050", {}, {}));
    kits.unload();
    core::AppDatabase = db::Database();
}

} // namespace
