// Rexlo's two grid editors on the Qt desktop: the table-mapping window's grid
// fills its client area, and the cell editor opened by a double click lies
// over the cell clicked, also after the grid was scrolled by the wheel or by
// Down, the heading staying on top.
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QScrollBar>
#include <QTableWidget>
#include <QWheelEvent>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "QtApplication.h"
#include "WidgetTexts.h"
#include "desktop/FormWidget.h"
#include "desktop/Twips.h"
#include "platform/ui/Grid.h"
#include "platform/ui/TextBox.h"
#include "support/ManyViewerSettings.h"
#include "viewer/Globals.h"
#include "viewer/OutputDevices.h"
#include "viewer/RexloMain.h"
#include "viewer/frmConnect.h"
#include "viewer/frmMain.h"
#include "viewer/frmTableMap.h"

namespace {

namespace fs = std::filesystem;

// Rows handed to the settings store for each grid. The scroll test walks down to row 26 and
// expects the grid to have scrolled, so this must stay well above that.
constexpr int Entries = 40;

// Starts the viewer afresh for each test over settings written into a folder of its own, so a test
// can change maps and logons without the next one seeing it.
class RexloGrids : public desktoptest::FrontEndTest {
protected:
    void SetUp() override
    {
        FrontEndTest::SetUp();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id and the test's name keep tests run side by side out of each other's
        // folders; remove_all then clears what an earlier run with the same id may have left.
        folder = fs::temp_directory_path() / ("rexlo-grids-" + std::to_string(::getpid()) + "-" + info->name());
        fs::remove_all(folder);
        fs::create_directories(folder / "config" / "rexlo");
        ::setenv("XDG_CONFIG_HOME", (folder / "config").c_str(), 1);
        // Comes after XDG_CONFIG_HOME points into the test's folder, so settings looked up through
        // that variable are the test's own.
        viewer::ChooseProgramFolder();
        // A fixed device list stands in for the machine's printers; TearDown resets it.
        viewer::OutputDevices::Install([] { return std::vector<std::string>{"Office"}; }, nullptr, nullptr);
        ui::Application::instance().setProgram("Rexlo", ui::Language::English);
        testsupport::StoreManyMapsAndLogons(Entries);
        // Main runs only once the maps and logons are stored and the devices installed, and the
        // event loop then turns so that its widgets exist before a test looks for them.
        ui::Application::instance().input([] { viewer::RexloMain::Main(""); });
        QCoreApplication::processEvents();
    }
    void TearDown() override
    {
        // The front end goes first, while the device list and the folder are still there; the
        // folder is removed last.
        FrontEndTest::TearDown();
        viewer::OutputDevices::Reset();
        fs::remove_all(folder);
    }

    // Chooses a menu entry of a window's menu bar by its captions.
    bool choose(const ui::Form& f, const std::vector<QString>& path)
    {
        auto* window = dynamic_cast<desktop::FormWidget*>(fe->widgetOf(f));
        if (!window)
            return false;
        QList<QAction*> level = window->menuBar()->actions();
        QAction* found = nullptr;
        // Goes down one menu level per caption. An entry without a submenu leaves the level empty,
        // so a further caption finds nothing and the result is false. The path must hold at least
        // one caption.
        for (const QString& caption : path) {
            found = nullptr;
            for (QAction* a : level)
                if (desktoptest::withoutMarks(a->text()) == caption)
                    found = a;
            if (!found)
                return false;
            level = found->menu() ? found->menu()->actions() : QList<QAction*>{};
        }
        found->trigger();
        QCoreApplication::processEvents();
        return true;
    }

    fs::path folder;
};

// The two grid editors: the window's menu entry under File, Settings, the
// column edited, and the window's grid and cell editor.
struct Editor {
    const char* name;
    QString menu;
    // Grid column the cell editor is opened on, counted from 0.
    int col;
    // Called only after the menu entry has opened the window: the pointers belong to that loaded
    // form and are fetched again each time it is reopened.
    std::function<std::pair<ui::Grid*, ui::TextBox*>()> parts;
};
const Editor Editors[] = {
    {"table mapping", "Table Mapping", 1,
     [] {
         auto& f = ui::form<viewer::frmTableMap>();
         return std::make_pair(&f.fgTables, &f.txtEdit);
     }},
    {"logons", "Connection", 3,
     [] {
         auto& f = ui::form<viewer::frmConnect>();
         return std::make_pair(&f.fgConnect, &f.txtEdit);
     }},
};

// `buttons` is the state after the event: left for a press, none for a release. The position is
// given in the widget's own coordinates and mapped to the screen here.
void SendMouse(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButtons buttons)
{
    QMouseEvent e(type, QPointF(at), QPointF(w->mapToGlobal(at)), Qt::LeftButton, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

void DoubleClickAt(QWidget* w, QPoint at)
{
    // Qt reports the second press of a double click as MouseButtonDblClick, so the row is press,
    // release, double click, release.
    SendMouse(w, QEvent::MouseButtonPress, at, Qt::LeftButton);
    SendMouse(w, QEvent::MouseButtonRelease, at, Qt::NoButton);
    SendMouse(w, QEvent::MouseButtonDblClick, at, Qt::LeftButton);
    SendMouse(w, QEvent::MouseButtonRelease, at, Qt::NoButton);
    QCoreApplication::processEvents();
}

// The wheel turned towards the person by `notches`.
void WheelDown(QWidget* w, int notches)
{
    const QPoint at(w->width() / 2, w->height() / 2);
    // A notch is 120 units of angle, negative towards the person: two notches send -240.
    QWheelEvent e(QPointF(at), QPointF(w->mapToGlobal(at)), QPoint(), QPoint(0, -120 * notches), Qt::NoButton,
                  Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(w, &e);
    QCoreApplication::processEvents();
    // A second turn handles what the first one queued.
    QCoreApplication::processEvents();
}

void Key(QWidget* w, int qtKey)
{
    QKeyEvent press(QEvent::KeyPress, qtKey, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, qtKey, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &release);
    QCoreApplication::processEvents();
}

// Typed key by key into a widget, as the keyboard sends letters.
void TypeInto(QWidget* w, const QString& text)
{
    for (const QChar c : text) {
        // For Latin letters Qt's key code is the capital's character code, so 'n' goes out as
        // Key_N while the event's text keeps the small letter.
        const int key = c.toUpper().unicode();
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(w, &release);
    }
    QCoreApplication::processEvents();
}

TEST_F(RexloGrids, TheTableMappingGridFillsTheWindow)
{
    auto& main = ui::form<viewer::frmMain>();
    ASSERT_TRUE(choose(main, {"File", "Settings", "Table Mapping"}));
    ASSERT_TRUE(ui::Instance<viewer::frmTableMap>::loaded());
    auto& f = ui::form<viewer::frmTableMap>();
    QWidget* grid = fe->widgetOf(f.fgTables);
    auto* window = dynamic_cast<desktop::FormWidget*>(fe->widgetOf(f));
    ASSERT_TRUE(grid && window);
    EXPECT_TRUE(grid->isVisible());
    EXPECT_EQ(grid->geometry(), window->clientArea()->rect());
    // Equal rectangles alone would also pass for a collapsed window, so the grid must be taller
    // than ten rows as well.
    EXPECT_GT(grid->height(), 10 * desktop::toPixels(ui::Grid::RowHeight));
}

TEST_F(RexloGrids, TheCellEditorCoversTheCellDoubleClickedAfterTheGridScrolled)
{
    struct Scroll {
        const char* what;
        std::function<void(QTableWidget*)> act;
        // First data row expected below the heading; -1 means it depends on how many rows fit and
        // is worked out in the loop.
        int topRow;
    };
    // The wheel moves three rows a notch, so two notches take the top row from 1 to 7.
    const Scroll scrolls[] = {
        {"not scrolled", [](QTableWidget*) {}, 1},
        {"the wheel, two notches", [](QTableWidget* t) { WheelDown(t->viewport(), 2); }, 7},
        {"Down from the first row",
         [](QTableWidget* t) {
             for (int i = 0; i < 25; ++i)
                 Key(t, Qt::Key_Down);
         },
         -1},
    };
    auto& main = ui::form<viewer::frmMain>();
    for (const Editor& e : Editors) {
        for (const Scroll& s : scrolls) {
            const std::string what = std::string(e.name) + ", " + s.what;
            ASSERT_TRUE(choose(main, {"File", "Settings", e.menu})) << what;
            auto [grid, editor] = e.parts();
            auto* table = qobject_cast<QTableWidget*>(fe->widgetOf(*grid));
            ASSERT_TRUE(table) << what;
            // The first data row clicked: the grid holds the focus.
            desktoptest::ClickAt(table->viewport(), table->visualRect(table->model()->index(1, e.col)).center());
            QCoreApplication::processEvents();
            ASSERT_EQ(grid->row(), 1) << what;
            s.act(table);
            // 25 Downs from row 1 reach row 26, which becomes the last row in view: with 20
            // visible rows the top would be 26 - 20 + 1 = 7.
            const int top = s.topRow > 0 ? s.topRow : 26 - grid->visibleRows() + 1;
            EXPECT_EQ(grid->topRow(), top) << what;
            // The widget shows the model's top row right below the heading.
            const int rowHeight = desktop::toPixels(ui::Grid::RowHeight);
            // The heading takes the first row height, so one and a half heights down is the middle
            // of the first data row.
            EXPECT_EQ(table->rowAt(rowHeight + rowHeight / 2), top) << what;

            const int row = top + 2;
            // Measured after the scroll and before the double click, so it is the place the person
            // saw and clicked.
            const QRect cell = table->visualRect(table->model()->index(row, e.col));
            DoubleClickAt(table->viewport(), cell.center());
            EXPECT_EQ(grid->row(), row) << what;
            QWidget* box = fe->widgetOf(*editor);
            ASSERT_TRUE(box) << what;
            ASSERT_TRUE(box->isVisible()) << what;
            // The cell is measured in the viewport, the box in its parent, so the corner is mapped
            // over before comparing; one pixel is allowed for rounding.
            const QRect shown(table->viewport()->mapTo(box->parentWidget(), cell.topLeft()), cell.size());
            EXPECT_NEAR(box->x(), shown.x(), 1) << what;
            EXPECT_NEAR(box->y(), shown.y(), 1) << what;
            EXPECT_NEAR(box->width(), shown.width(), 1) << what;
            EXPECT_NEAR(box->height(), shown.height(), 1) << what;
            EXPECT_EQ(desktoptest::widgetText(box).value_or(""), QString::fromStdString(grid->textMatrix(row, e.col)))
                << what;
            // Unloading lets the next round open the window unscrolled and with no edit open.
            ui::Application::instance().input([&] { grid->form().unload(); });
            QCoreApplication::processEvents();
        }
    }
}

// An edit open in a cell, then the wheel turns over the grid: the edit ends
// there, on the row it was opened on, its box leaves the screen and the grid
// has the focus back; no other row takes any of it.
TEST_F(RexloGrids, TheWheelUnderAnOpenEditEndsItOnItsOwnRow)
{
    auto& main = ui::form<viewer::frmMain>();
    for (const Editor& e : Editors) {
        SCOPED_TRACE(e.name);
        ASSERT_TRUE(choose(main, {"File", "Settings", e.menu}));
        auto [grid, editor] = e.parts();
        auto* table = qobject_cast<QTableWidget*>(fe->widgetOf(*grid));
        ASSERT_TRUE(table);
        std::vector<std::string> column;
        // The column as it stood before the edit, heading included, to compare every row with
        // afterwards.
        for (int r = 0; r < grid->rows(); ++r)
            column.push_back(grid->textMatrix(r, e.col));
        // The first data row clicked, then the next double-clicked.
        desktoptest::ClickAt(table->viewport(), table->visualRect(table->model()->index(1, e.col)).center());
        QCoreApplication::processEvents();
        DoubleClickAt(table->viewport(), table->visualRect(table->model()->index(2, e.col)).center());
        ASSERT_EQ(grid->row(), 2);
        QWidget* box = fe->widgetOf(*editor);
        ASSERT_TRUE(box && box->isVisible());
        TypeInto(box, "novo");
        // The editor opens with the cell's text and typing adds to its end.
        ASSERT_EQ(editor->text(), column[2] + "novo");

        WheelDown(table->viewport(), 2);
        // Row 2 has left the view and its old place on the screen now shows row 8, so an edit
        // stored by screen position would land there.
        EXPECT_EQ(grid->topRow(), 7);
        EXPECT_FALSE(box->isVisible());
        EXPECT_EQ(ui::Application::instance().activeControl(), grid);
        column[2] += "novo";
        // Goes through all rows, so the typed text turning up anywhere but row 2 fails too.
        for (int r = 0; r < grid->rows(); ++r)
            EXPECT_EQ(grid->textMatrix(r, e.col), column[static_cast<std::size_t>(r)]) << "row " << r;
        ui::Application::instance().input([&] { grid->form().unload(); });
        QCoreApplication::processEvents();
    }
}

}  // namespace
