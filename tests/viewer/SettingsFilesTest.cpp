/*
 * Checks how viewer settings get to disk and back: escaped XML values, the history, mapping and
 * logon lists, window settings, single values by section and key, and the splitting of paths. The
 * list tests fill one object, save it under the fixture's scratch settings folder and load the
 * file into a second object, so nothing left in memory can pass for a value read back. Several
 * also look at the raw text, which shows a mistake that writing and reading share. The mapping and
 * logon lists are global, so a test assigns a fresh object before it fills them.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "ViewerFixture.h"
#include "viewer/CommonFile.h"
#include "viewer/Globals.h"
#include "viewer/MTReg.h"
#include "viewer/PasswordVault.h"
#include "viewer/XMLCode.h"

namespace fs = std::filesystem;
using viewer::XMLCode;

namespace viewertest {

class SettingsFiles : public ViewerFixture {};

// Values survive a write and a read whatever they hold, and the file line
// shows them escaped (entities, the line-break marker, Windows-1252 codes).
TEST_F(SettingsFiles, ValuesAreEscapedOnOneLineAndReadBack)
{
    // The number in an entity is the character's Windows-1252 code padded to four digits: ã is 227
    // and gives &#0227;, and the euro sign is 128, not its Unicode number. A carriage return
    // followed by a line feed becomes the marker, while a carriage return alone becomes &#0013;.
    const struct {
        std::string value;
        std::string written;
    } cases[] = {
        {"A & B <c> 'd' \"e\"", "A &amp; B &lt;c&gt; &apos;d&apos; &quot;e&quot;"},
        {"João", "Jo&#0227;o"},
        {"10 €", "10 &#0128;"},
        {"linha 1\r\nlinha 2", "linha 1[[--CRLF--]]linha 2"},
        {"a</b>", "a&lt;/b&gt;"},
        {"só\ro", "s&#0243;&#0013;o"},
        {"", ""},
    };
    for (const auto& c : cases) {
        const std::string line = "<Tag>" + XMLCode::XmlEscape(c.value) + "</Tag>";
        EXPECT_EQ(line, "<Tag>" + c.written + "</Tag>") << c.value;
        EXPECT_EQ(XMLCode::XmlReadValue(line), c.value) << c.value;
    }
    // With no closing tag the value runs to the end of the line.
    EXPECT_EQ(XMLCode::XmlReadValue("<Tag>rest of line"), "rest of line");
    EXPECT_EQ(XMLCode::XmlReadValue("<Tag>x[[--CRLF--]]y</Tag>"), "x\r\ny");
}

TEST_F(SettingsFiles, HistoryKeepsTenNewestFirstAndReadsBack)
{
    viewer::clsHistory history;
    // Eleven adds leave R11 down to R2. Adding R5 again moves it to the front instead of storing
    // it twice; a second copy would have pushed R2 out and left R3 at index 9.
    for (int i = 1; i <= 11; ++i)
        history.Add("/r/R" + std::to_string(i) + ".rpt");
    history.Add("/r/R5.rpt");
    ASSERT_EQ(history.Count(), 10);
    EXPECT_EQ(history.Entry(0), "/r/R5.rpt");
    EXPECT_EQ(history.Entry(1), "/r/R11.rpt");
    EXPECT_EQ(history.Entry(9), "/r/R2.rpt");   // R1 went when the eleventh came

    const std::string file = settings + "/History.xml";
    history.Save(file);
    const std::string text = readFile(file);
    // rfind with position 0 can match only at the start, so this is a test for a prefix and not
    // for text somewhere in the file.
    EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<!-- XML File Created by rexlo -->\r\n", 0), 0u);
    EXPECT_NE(text.find("<ViewerHistoryDoc>\r\n<HistorySettings>\r\n<Viewer-History>/r/R5.rpt</Viewer-History>\r\n"),
              std::string::npos);

    viewer::clsHistory again;
    again.Load(file);
    ASSERT_EQ(again.Count(), 10);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(again.Entry(i), history.Entry(i));
}

TEST_F(SettingsFiles, MappingsReadBackInOrderWithEmptyFields)
{
    viewer::AppTableMaps = viewer::clsMap();
    // Each row leaves a different field empty, so a reader that skipped empty elements would shift
    // or lose a value. The report ID "0" must also stay apart from the empty one.
    const char* rows[][3] = {{"", "Clientes", "ClientesNovos"}, {"0", "Nota", ""}, {"7", "", "X"}};
    for (const auto& r : rows) {
        // AddNew makes the new row the current one, and the setters below write to that row; when
        // reading, Locate chooses it.
        viewer::AppTableMaps.AddNew();
        viewer::AppTableMaps.SetReportID(r[0]);
        viewer::AppTableMaps.SetOriginalTable(r[1]);
        viewer::AppTableMaps.SetNewTable(r[2]);
    }
    viewer::AppTableMaps.Save();

    viewer::clsMap loaded;
    loaded.Load(settings + "/TABLEMAP.XML");   // the name is found in any letter case
    ASSERT_EQ(loaded.Count(), 3);
    for (int i = 0; i < 3; ++i) {
        loaded.Locate(i);
        EXPECT_EQ(loaded.ReportID(), rows[i][0]);
        EXPECT_EQ(loaded.OriginalTable(), rows[i][1]);
        EXPECT_EQ(loaded.NewTable(), rows[i][2]);
    }
}

// Logon passwords are sealed with the user's key file (mode 0600), never in
// clear; the lock password is kept as a hash that checks the answer.
TEST_F(SettingsFiles, LogonPasswordsAreStoredSealed)
{
    viewer::AppConnections = viewer::clsConnect();
    auto& list = viewer::AppConnections;
    list.AddNew();
    list.SetDLL("SQLite");
    list.SetServer("loja");
    list.SetDatabase("ArqTS");
    list.SetUser("ana");
    // The markup characters and the accented letter must come back byte for byte after sealing and
    // unsealing.
    list.SetPassword("s3gr3do&<é>");
    list.AddNew();
    // This entry gets no DLL, database or password, so it is found below by empty strings for the
    // first two, and its password element must be written empty, without a seal.
    list.SetServer("matriz");
    list.SetUser("bruno");
    list.SetLockPassword("trava");
    list.Save();

    const std::string text = readFile(settings + "/Connect.xml");
    EXPECT_EQ(text.find("s3gr3do"), std::string::npos);
    EXPECT_EQ(text.find("trava"), std::string::npos);
    EXPECT_NE(text.find("<ConnectPassword>sbx1:"), std::string::npos);
    EXPECT_NE(text.find("<ConnectPassword></ConnectPassword>"), std::string::npos);   // an empty one stays empty
    struct stat st {};
    ASSERT_EQ(::stat((settings + "/rexlo.key").c_str(), &st), 0);
    // The mask drops the file-type bits that st_mode also carries and leaves the permissions
    // alone.
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    viewer::clsConnect loaded;
    loaded.Load(settings + "/Connect.xml");
    ASSERT_EQ(loaded.Count(), 2);
    // A successful Find also makes the entry current, which is why User and Password can be read
    // straight after it.
    ASSERT_TRUE(loaded.Find("SQLite", "loja", "ArqTS"));
    EXPECT_EQ(loaded.User(), "ana");
    EXPECT_EQ(loaded.Password(), "s3gr3do&<é>");
    EXPECT_FALSE(loaded.Find("sqlite", "loja", "ArqTS"));   // letter case counts
    ASSERT_TRUE(loaded.Find("", "matriz", ""));
    EXPECT_EQ(loaded.Password(), "");
    EXPECT_TRUE(loaded.CheckLockPassword("trava"));
    EXPECT_FALSE(loaded.CheckLockPassword("Trava"));

    // Without the key the sealed password is lost, never guessed.
    fs::remove(settings + "/rexlo.key");
    viewer::clsConnect keyless;
    keyless.Load(settings + "/Connect.xml");
    // The entry itself is still found; losing the key costs the password and not the row.
    ASSERT_TRUE(keyless.Find("SQLite", "loja", "ArqTS"));
    EXPECT_EQ(keyless.Password(), "");
}

// A sealed password that is damaged (nothing after its prefix, no base64,
// too short for a box, sealed with another key) is refused: the entry
// loads with no password and keeps the rest.
TEST_F(SettingsFiles, ADamagedSealedPasswordLoadsAsNone)
{
    viewer::AppConnections = viewer::clsConnect();
    viewer::AppConnections.AddNew();
    viewer::AppConnections.SetServer("loja");
    viewer::AppConnections.SetUser("ana");
    viewer::AppConnections.SetPassword("s3gr3do");
    viewer::AppConnections.Save();
    const std::string saved = readFile(settings + "/Connect.xml");
    const auto at = saved.find("sbx1:");
    ASSERT_NE(at, std::string::npos);
    // The sealed text runs from its prefix to the next '<', which opens the closing tag. Its
    // position and length are used below to put a damaged text in exactly its place.
    const std::string good = saved.substr(at, saved.find('<', at) - at);
    const viewer::PasswordVault otherKey(settings + "/outra.key");
    const std::string damaged[] = {
        "sbx1:",
        "sbx1:%%%%",
        "sbx1:AAAAAAAAAAAAAAAA",
        good.substr(0, good.size() - 8),
        otherKey.seal("s3gr3do").value_or(""),
    };
    for (const std::string& entry : damaged) {
        SCOPED_TRACE(entry);
        // Each pass starts from the saved text again, so the position and length stay right
        // although the damaged entries differ in length.
        std::string text = saved;
        text.replace(at, good.size(), entry);
        // The temporary stream is closed at the end of this statement, so the whole file is on
        // disk before Load reads it.
        std::ofstream(settings + "/Connect.xml", std::ios::binary | std::ios::trunc) << text;
        viewer::clsConnect loaded;
        loaded.Load(settings + "/Connect.xml");
        ASSERT_TRUE(loaded.Find("", "loja", ""));
        EXPECT_EQ(loaded.User(), "ana");
        EXPECT_EQ(loaded.Password(), "");
    }
}

TEST_F(SettingsFiles, ViewerSettingsKeepDefaultsAndNegativePlaces)
{
    viewer::clsViewer v;
    v.Initialise();
    EXPECT_EQ(v.InstanceFolder, settings + "/Instance");
    v.lLeft = -1200;
    v.lCol3 = 77;
    v.Save(settings + "/Viewer.XML");
    const std::string text = readFile(settings + "/Viewer.XML");
    EXPECT_NE(text.find("<Viewer-Left>-1200</Viewer-Left>"), std::string::npos);
    EXPECT_EQ(text.find("Connection_File"), std::string::npos);

    viewer::clsViewer loaded;
    loaded.Initialise();
    loaded.Load(settings + "/Viewer.XML");
    EXPECT_EQ(loaded.lLeft, -1200);
    EXPECT_EQ(loaded.lCol3, 77);
    // Neither this state nor lCol0 was set on v, so both must be the defaults that Initialise
    // gives.
    EXPECT_EQ(loaded.sState, "Normal");
    EXPECT_EQ(loaded.lCol0, 3000);
}

TEST_F(SettingsFiles, SingleValuesFallBackToTheirDefaults)
{
    using viewer::MTReg;
    EXPECT_EQ(MTReg::GetAppSetting("System", "Report Zoom", "100"), "100");
    MTReg::SaveAppSetting("System", "Report Zoom", "");
    // A stored empty value counts as no value, and the default is returned without its outer
    // blanks. The next pair shows that a stored value loses them too.
    EXPECT_EQ(MTReg::GetAppSetting("System", "Report Zoom", " 100 "), "100");
    MTReg::SaveAppSetting("System", "Report", "  /r/Vendas.rpt ");
    EXPECT_EQ(MTReg::GetAppSetting("System", "Report", ""), "/r/Vendas.rpt");
    // Text is read as a number from its leading part, and gives 0 if it has none. A half goes to
    // the even neighbour: 150.5 gives 150, but 151.5 gives 152.
    const struct {
        const char* stored;
        int expected;
    } numbers[] = {{"12abc", 12}, {"abc", 0}, {"150.5", 150}, {"151.5", 152}, {"-3", -3}};
    for (const auto& n : numbers) {
        MTReg::SaveAppSetting("Viewer", "Width", n.stored);
        EXPECT_EQ(MTReg::GetAppSettingNumber("Viewer", "Width", 9210), n.expected) << n.stored;
    }
    EXPECT_EQ(MTReg::GetAppSettingNumber("Viewer", "Height", 4545), 4545);
}

TEST_F(SettingsFiles, PathsTakenApart)
{
    using viewer::CommonFile;
    // The extension starts after the last dot of the whole path, even when that dot is in a folder
    // name: "/my.reports/Sales" gives "reports/Sales", with the base "my". With no dot, both
    // extension and base are empty. A path with no slash comes back whole as its own folder.
    const struct {
        const char* path;
        const char* extension;
        const char* base;
        const char* name;
        const char* folder;
    } cases[] = {
        {"/reports/Sales.rpt", "rpt", "Sales", "Sales.rpt", "/reports"},
        {"Sales.2024.rpt", "rpt", "Sales.2024", "Sales.2024.rpt", "Sales.2024.rpt"},
        {"/reports/Sales", "", "", "Sales", "/reports"},
        {"/my.reports/Sales", "reports/Sales", "my", "Sales", "/my.reports"},
        {"", "", "", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CommonFile::FileExtension(c.path), c.extension) << c.path;
        EXPECT_EQ(CommonFile::FileBaseName(c.path), c.base) << c.path;
        EXPECT_EQ(CommonFile::FileNameOnly(c.path), c.name) << c.path;
        EXPECT_EQ(CommonFile::FolderOf(c.path), c.folder) << c.path;
    }
}

} // namespace viewertest
