/*
 * Exercises the table of window openers kept by name: the refusal for an unknown name, a temporary
 * override that takes a name over and gives it back, and the presence of the core's own windows.
 * Openers here are lambdas that count or note their call, so no real window comes up. Tests that
 * add a name also take it out again.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/Globals.h"
#include "core/WindowRegistry.h"
#include "platform/ui/Driver.h"

namespace {

struct WindowRegistry : testing::Test {
    ui::Driver d;
    void SetUp() override { core::ResetGlobals(); }
    void TearDown() override { core::ResetGlobals(); }
};

TEST_F(WindowRegistry, AnUnregisteredNameSaysTheFunctionIsNotAvailable)
{
    core::MessageTitle = "Loja Modelo";
    EXPECT_FALSE(core::IsWindowAvailable("FrmQueNaoExiste"));
    EXPECT_FALSE(core::OpenWindow("FrmQueNaoExiste"));
    // Stops the test when no box came up, since the checks below read the last message.
    ASSERT_EQ(d.messages().size(), 1u);
    EXPECT_EQ(d.lastMessage().text, "Atenção!!! Esta função não está disponível nesta versão.");
    EXPECT_EQ(d.lastMessage().style, 64);
    EXPECT_EQ(d.lastMessage().title, "Loja Modelo");
}

TEST_F(WindowRegistry, ARegisteredNameOpensItsWindowAndIsListed)
{
    int opened = 0;
    {
        core::WindowOverride standIn("FrmTesteRegistro", [&] { ++opened; });
        EXPECT_TRUE(core::IsWindowAvailable("FrmTesteRegistro"));
        auto names = core::RegisteredWindows();
        EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
        EXPECT_NE(std::find(names.begin(), names.end(), "FrmTesteRegistro"), names.end());
        EXPECT_TRUE(core::OpenWindow("FrmTesteRegistro"));
        EXPECT_EQ(opened, 1);
        EXPECT_TRUE(d.messages().empty());
    }
    // The stand-in goes with its scope and leaves no entry behind.
    EXPECT_FALSE(core::IsWindowAvailable("FrmTesteRegistro"));
}

TEST_F(WindowRegistry, AnOverridePutsThePreviousOpenerBack)
{
    std::string which;
    // Both openers capture the local by reference, so this entry must be unregistered before the
    // test returns or it would dangle.
    core::RegisterWindow("FrmTesteTroca", [&] { which = "original"; });
    {
        core::WindowOverride standIn("FrmTesteTroca", [&] { which = "substituta"; });
        core::OpenWindow("FrmTesteTroca");
        EXPECT_EQ(which, "substituta");
    }
    core::OpenWindow("FrmTesteTroca");
    EXPECT_EQ(which, "original");
    EXPECT_TRUE(core::UnregisterWindow("FrmTesteTroca"));
    // The second removal finds nothing: the override put back one entry, not a second one beneath
    // it.
    EXPECT_FALSE(core::UnregisterWindow("FrmTesteTroca"));
}

} // namespace

namespace {

// The core's windows register themselves from their own files; nothing
// names those files' registrations, so this fails when the link drops them.
TEST(CoreWindows, AreRegisteredByName)
{
    // Only looks the names up; a missing one is reported by name and the loop goes on.
    for (const char* name : {"FrmSenha", "frmUsuario", "PesquisaUsuario", "FrmParametros", "FrmSenhaGeral", "FrmSenha4",
                             "FrmSenha5", "FrmSenha2", "FrmSenhaLiberacao"})
        EXPECT_TRUE(core::IsWindowAvailable(name)) << name;
}

} // namespace
