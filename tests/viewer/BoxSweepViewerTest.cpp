// The box sweep over the viewer's settings windows: every box (or grid cell
// edited in place) a clerk types into there, left by each way out - Enter,
// Tab, a click on the next box or cell, the save's click alone - and then the
// window's save: what was typed is what is stored, and nothing is said.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ViewerFixture.h"
#include "platform/ui/Instance.h"
#include "support/ManyViewerSettings.h"
#include "viewer/Globals.h"
#include "viewer/MTReg.h"
#include "viewer/frmConnect.h"
#include "viewer/frmInstanceSetting.h"
#include "viewer/frmMain.h"
#include "viewer/frmSettings.h"
#include "viewer/frmTableMap.h"

namespace viewertest {

namespace {

enum class Way { Enter, Tab, ClickNext, SaveClick };

const char* WayName(Way way)
{
    switch (way) {
    case Way::Enter: return "Enter";
    case Way::Tab: return "Tab";
    case Way::ClickNext: return "ClickNext";
    case Way::SaveClick: return "SaveClick";
    }
    return "?";
}

// A box of a settings window: how the clerk reaches it from the main window
// and types there, the click that takes the focus on, the window's save, and
// what is stored once saved.
struct SettingsBox {
    std::string name;
    std::string typed;
    std::function<void(ui::Driver&, viewer::frmMain&, const std::string& typed)> typeIn;
    std::function<void(ui::Driver&)> clickNext;
    std::function<void(ui::Driver&)> save;
    std::function<std::string()> stored;
};

// Into the box by a click, its text selected and typed over.
void TypeOver(ui::Driver& d, ui::TextBox& box, const std::string& typed)
{
    d.click(box);
    d.press('A', ui::Mod::Ctrl);
    d.type(typed);
}

std::vector<SettingsBox> Boxes()
{
    const auto saveMaps = [](ui::Driver& d) { d.choose(ui::form<viewer::frmTableMap>().mnuSave); };
    const auto saveLogons = [](ui::Driver& d) { d.click(ui::form<viewer::frmConnect>().cmdSave); };
    // A cell of a grid window: clicked, then typed into (the first key opens
    // the editor over it); the next click goes to the cell below.
    const auto mapCell = [](int col) {
        return [col](ui::Driver& d, viewer::frmMain& main, const std::string& typed) {
            d.choose(main.mnuTableMapping);
            d.clickCell(ui::form<viewer::frmTableMap>().fgTables, 1, col);
            d.type(typed);
        };
    };
    const auto logonCell = [](int col) {
        return [col](ui::Driver& d, viewer::frmMain& main, const std::string& typed) {
            d.choose(main.mnuConnection);
            d.clickCell(ui::form<viewer::frmConnect>().fgConnect, 1, col);
            d.type(typed);
        };
    };
    return {
        {"Zoom", "150",
         [](ui::Driver& d, viewer::frmMain& main, const std::string& typed) {
             d.choose(main.mnuPrinterSettings);
             TypeOver(d, ui::form<viewer::frmSettings>().txtZoom, typed);
         },
         // The display choice already on: clicked, it changes nothing.
         [](ui::Driver& d) {
             auto& w = ui::form<viewer::frmSettings>();
             d.click(w.Option1.value() ? w.Option1 : w.Option2);
         },
         [](ui::Driver& d) { d.click(ui::form<viewer::frmSettings>().cmdSave); },
         [] { return viewer::MTReg::GetAppSetting("System", "Report Zoom", "100"); }},
        {"InstanceFolder", "/srv/rexlo/instancias",
         [](ui::Driver& d, viewer::frmMain& main, const std::string& typed) {
             d.choose(main.mnuInstanceSettings);
             TypeOver(d, ui::form<viewer::frmInstanceSetting>().txtInstance, typed);
         },
         // The window's one box: the click on goes to Exit's neighbour, Save.
         {},
         [](ui::Driver& d) { d.click(ui::form<viewer::frmInstanceSetting>().cmdSave); },
         [] { return viewer::AppViewer.InstanceFolder; }},
        {"MapOriginalTable", "Clientes", mapCell(1),
         [](ui::Driver& d) { d.clickCell(ui::form<viewer::frmTableMap>().fgTables, 2, 1); }, saveMaps,
         [] {
             viewer::AppTableMaps.Locate(0);
             return viewer::AppTableMaps.OriginalTable();
         }},
        {"MapNewTable", "ClientesNovos", mapCell(2),
         [](ui::Driver& d) { d.clickCell(ui::form<viewer::frmTableMap>().fgTables, 2, 2); }, saveMaps,
         [] {
             viewer::AppTableMaps.Locate(0);
             return viewer::AppTableMaps.NewTable();
         }},
        {"LogonUser", "gerente", logonCell(3),
         [](ui::Driver& d) { d.clickCell(ui::form<viewer::frmConnect>().fgConnect, 2, 3); }, saveLogons,
         [] {
             viewer::AppConnections.Locate(0);
             return viewer::AppConnections.User();
         }},
        {"LogonPassword", "segredo7", logonCell(4),
         [](ui::Driver& d) { d.clickCell(ui::form<viewer::frmConnect>().fgConnect, 2, 4); }, saveLogons,
         [] {
             viewer::AppConnections.Locate(0);
             return viewer::AppConnections.Password();
         }},
    };
}

struct Case {
    std::string box;
    Way way;
};

std::vector<Case> Cases()
{
    std::vector<Case> out;
    for (const SettingsBox& box : Boxes())
        for (Way way : {Way::Enter, Way::Tab, Way::ClickNext, Way::SaveClick})
            if (way != Way::ClickNext || box.clickNext)
                out.push_back({box.name, way});
    return out;
}

class ViewerBoxSweep : public ViewerFixture, public ::testing::WithParamInterface<Case> {};

TEST_P(ViewerBoxSweep, EveryWayOutStoresWhatWasTyped)
{
    const Case& c = GetParam();
    SettingsBox box;
    for (const SettingsBox& b : Boxes())
        if (b.name == c.box)
            box = b;
    testsupport::StoreManyMapsAndLogons(3);
    startViewer();
    auto& main = ui::form<viewer::frmMain>();
    box.typeIn(*d, main, box.typed);
    switch (c.way) {
    case Way::Enter: d->press(ui::Key::Enter); break;
    case Way::Tab: d->press(ui::Key::Tab); break;
    case Way::ClickNext: box.clickNext(*d); break;
    case Way::SaveClick: break;
    }
    box.save(*d);
    EXPECT_TRUE(d->messages().empty()) << d->lastMessage().text;
    EXPECT_EQ(box.stored(), box.typed);
}

INSTANTIATE_TEST_SUITE_P(EveryBox, ViewerBoxSweep, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return info.param.box + "_" + WayName(info.param.way);
                         });

// Every box a clerk can type into on the settings windows has its cases
// above: the windows' usable text boxes, and the grid windows' cell editors.
class ViewerSettingsBoxes : public ViewerFixture {};

TEST_F(ViewerSettingsBoxes, EveryBoxOfTheSettingsWindowsIsSwept)
{
    startViewer();
    auto& main = ui::form<viewer::frmMain>();
    std::vector<std::string> boxes;
    d->choose(main.mnuPrinterSettings);
    for (ui::Control* c : ui::form<viewer::frmSettings>().tabOrder())
        if (auto* b = dynamic_cast<ui::TextBox*>(c); b && b->usable() && !b->locked())
            boxes.push_back("frmSettings." + b->name());
    d->closeBox(ui::form<viewer::frmSettings>());
    d->choose(main.mnuInstanceSettings);
    for (ui::Control* c : ui::form<viewer::frmInstanceSetting>().tabOrder())
        if (auto* b = dynamic_cast<ui::TextBox*>(c); b && b->usable() && !b->locked())
            boxes.push_back("frmInstanceSetting." + b->name());
    EXPECT_EQ(boxes, (std::vector<std::string>{"frmSettings.txtZoom", "frmInstanceSetting.txtInstance"}));
    // The grid windows' one box is their cell editor, swept on each column a
    // clerk edits: the mapping's tables, the logon's user and password.
    std::vector<std::string> swept;
    for (const SettingsBox& b : Boxes())
        swept.push_back(b.name);
    EXPECT_EQ(swept, (std::vector<std::string>{"Zoom", "InstanceFolder", "MapOriginalTable", "MapNewTable",
                                               "LogonUser", "LogonPassword"}));
}

} // namespace

} // namespace viewertest
