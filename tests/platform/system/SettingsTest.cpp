/*
 * Checks that settings, kept as text under a section and a key, survive a save and a fresh load
 * from a JSON file. Changes stay in memory until save() is called. A file that cannot be
 * understood, or a save that cannot be made, raises SettingsError. Each test works in its own
 * TempFolder.
 */
#include <gtest/gtest.h>

#include "TempFolder.h"
#include "platform/system/Settings.h"

using sys::Settings;

TEST(Settings, RoundTripThroughTheFile)
{
    TempFolder tmp;
    const auto file = tmp.path() / "conf" / "Viewer.json";   // the folder is made on save
    {
        Settings s(file);
        // Neither the file nor its folder exists yet: that is an empty set of settings, not an
        // error, and the default is returned.
        EXPECT_EQ(s.get("Janela", "Largura", "800"), "800");
        s.set("Janela", "Largura", "1024");
        s.set("Janela", "Título", "Relatório de Vendas – São Paulo");
        s.set("Histórico", "1", "/home/loja/Vendas.rpt");
        s.set("Histórico", "2", "x");
        s.remove("Histórico", "2");
        s.save();
    }
    // A second object has only the file to read from, so what follows proves what was written.
    Settings again(file);
    EXPECT_EQ(again.get("Janela", "Largura"), "1024");
    EXPECT_EQ(again.get("Janela", "Título"), "Relatório de Vendas – São Paulo");
    EXPECT_EQ(again.keys("Histórico"), std::vector<std::string>{"1"});
    EXPECT_FALSE(again.has("Histórico", "2"));
    EXPECT_EQ(again.get("Nada", "Chave", "padrão"), "padrão");

    // No temporary file is left beside the settings.
    int entries = 0;
    for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(file.parent_path())) ++entries;
    // The folder was made by save(), so the settings file must be its one entry.
    EXPECT_EQ(entries, 1);
}

TEST(Settings, UnsavedChangesDoNotReachTheFile)
{
    TempFolder tmp;
    const auto file = tmp.path() / "s.json";
    Settings s(file);
    s.set("a", "b", "c");
    s.save();
    s.set("a", "b", "changed");
    // The new object reads the saved "c" while s still holds "changed".
    EXPECT_EQ(Settings(file).get("a", "b"), "c");
}

TEST(Settings, DamagedFileIsReportedNotOverwritten)
{
    TempFolder tmp;
    struct Case {
        const char* what;
        const char* text;
    };
    const Case cases[] = {
        {"not JSON", "{\"Janela\": {\"Largura\": "},
        {"not an object", "[1, 2]"},
        {"section not an object", "{\"Janela\": \"x\"}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto file = tmp.write("bad.json", c.text);
        // The braces matter: with parentheses the statement would declare a variable called file
        // instead of constructing from it.
        EXPECT_THROW(Settings{file}, sys::SettingsError);
        EXPECT_EQ(tmp.read("bad.json"), c.text);
    }
    // An empty file and numbers written by hand are accepted.
    EXPECT_EQ(Settings(tmp.write("empty.json", "")).get("a", "b", "d"), "d");
    // A JSON number is handed back as text, here 12 as "12".
    EXPECT_EQ(Settings(tmp.write("n.json", "{\"a\": {\"b\": 12}}")).get("a", "b"), "12");
}

TEST(Settings, SaveFailureThrows)
{
    TempFolder tmp;
    tmp.write("blocker", "a file where a folder should be");
    // A path below a plain file cannot be created, even by a privileged user. Constructing on it
    // succeeds; only the save fails.
    Settings s(tmp.path() / "blocker" / "s.json");
    s.set("a", "b", "c");
    EXPECT_THROW(s.save(), sys::SettingsError);
}
