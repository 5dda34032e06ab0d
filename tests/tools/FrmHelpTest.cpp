// The help screen: the topic's panel and height by the key in HelpTopic, the
// empty window for an unknown key, and the keys on their release.
#include <gtest/gtest.h>

#include "core/Globals.h"
#include "core/ShortcutKeys.h"
#include "core/WindowRegistry.h"
#include "tools/FrmHelp.h"
#include "platform/ui/Driver.h"

namespace {

using tools::FrmHelp;

struct TopicCase {
    const char* key;
    const char* panel;   // "" when no panel shows
    int height;
};

// Runs once for each topic row. Resetting the globals on both sides keeps a HelpTopic from
// reaching another test.
class HelpScreen : public ::testing::TestWithParam<TopicCase> {
protected:
    void SetUp() override { core::ResetGlobals(); }
    void TearDown() override { core::ResetGlobals(); }
    ui::Driver d;
};

TEST_P(HelpScreen, ShowsThePanelOfItsTopic)
{
    const TopicCase& c = GetParam();
    // The topic must be set before the window starts, as the panel and height are checked right
    // after opening.
    core::HelpTopic = c.key;
    auto& f = d.start<FrmHelp>();
    EXPECT_EQ(f.height(), c.height);
    EXPECT_EQ(f.width(), 5535);
    if (*c.panel) {
        ASSERT_NE(f.shownPanel(), nullptr);
        EXPECT_EQ(f.shownPanel()->name(), c.panel);
        EXPECT_TRUE(f.shownPanel()->visible());
    } else {
        EXPECT_EQ(f.shownPanel(), nullptr);
    }
    // Showing the help must leave the key in place, for known and unknown topics alike.
    EXPECT_EQ(core::HelpTopic, c.key);
}

// Key and panel name may differ: "Local" shows "Locais". Keys are case-sensitive, so "banco" finds
// no panel and, like the empty key, leaves the height at 9255.
INSTANTIATE_TEST_SUITE_P(Topics, HelpScreen,
                         ::testing::Values(TopicCase{"Marca", "Marca", 1455}, TopicCase{"Bairro", "Bairro", 1740},
                                           TopicCase{"Banco", "Banco", 2160}, TopicCase{"Local", "Locais", 1545},
                                           TopicCase{"banco", "", 9255}, TopicCase{"", "", 9255}),
                         [](const ::testing::TestParamInfo<TopicCase>& info) {
                             // The index is appended to the key, giving names such as Banco2 and
                             // banco4. The empty key gets a word of its own.
                             return *info.param.key ? std::string(info.param.key) + std::to_string(info.index)
                                                    : std::string("Empty");
                         });

TEST(HelpScreenKeys, ActsOnTheReleaseOfAKey)
{
    core::ResetGlobals();
    int abouts = 0;
    // Taking the window's name from the shortcut table keeps the override on whatever window F9 is
    // bound to there.
    core::WindowOverride about(core::FindShortcutKey(ui::Key::F9)->window, [&] { ++abouts; });
    ui::Driver d;
    core::HelpTopic = "Estado";
    auto& f = d.start<FrmHelp>();
    EXPECT_NE(f.LblEstado.caption().find("Digite a sigla do estado"), std::string::npos);
    // Press and release are sent apart to show that the press alone does nothing, for F9 as for
    // Escape below.
    d.keyDown(ui::Key::F9);
    EXPECT_EQ(abouts, 0);
    d.keyUp(ui::Key::F9);
    EXPECT_EQ(abouts, 1);
    d.keyDown(ui::Key::Escape);
    EXPECT_TRUE(d.isOpen("FrmHelp"));
    d.keyUp(ui::Key::Escape);
    EXPECT_FALSE(d.isOpen("FrmHelp"));
}

}  // namespace
