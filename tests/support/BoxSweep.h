#pragma once
// The box sweep: a row for every box of every window that shows a stored
// record and writes it, and the clerk's round that each row must survive.
// The window shows its stored record, the clerk types a new value into the
// row's box, then visits every other box of the window as a clerk does on
// the way to the save - a click in and away, the key boxes reached by the
// keyboard and left with Enter, Enter in the name box - and runs the
// window's save answering Yes: the typed value is stored, and no visit
// changed the box. A box that a click, by the window's own rule, empties so
// that its value is chosen anew carries the argued exemption in its row.
//
// The windows are found, not listed: those the window registry opens that
// have a race-table row deciding on a shown record; their boxes are the
// text boxes a clerk can reach once the record is shown. A window of that
// kind with no sweep entry, or a usable box with no row, fails the
// completeness test.
//
// Header-only: it uses the core's window registry, which the support
// library does not link.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <ostream>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/RegisterWindow.h"
#include "core/WindowRegistry.h"
#include "platform/ui/Application.h"
#include "platform/ui/Driver.h"
#include "platform/ui/Form.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/TextBox.h"
#include "support/RaceTable.h"
#include "support/RegisterTestDatabase.h"

namespace testsupport {

// A window of the sweep: how its stored record is shown and saved.
struct SweptWindow {
    std::string window;
    // Typed on opening: shows the stored record.
    std::string keys;
    // The record's row: its table and the condition that picks it.
    std::string table;
    std::string where;
    std::string save = "CmdAlterar";
    // Reached by the keyboard and left with Enter (the key and name boxes);
    // a register's come from its declaration.
    std::vector<std::string> keyBoxes = {};
    // Boxes whose entry starts a new record by the window's own rule (a
    // numbered register's code box proposes the next code over an emptied
    // screen): a clerk goes there only to leave the record shown, so the
    // round passes them by; a register's come from its declaration.
    std::vector<std::string> newRecordBoxes = {};
    // Shows the record in place of typing `keys`, where showing it takes more
    // than typing (a command pressed, the record's password asked).
    std::function<void(ui::Driver&, ui::Form&)> show = {};
};

// A box of a swept window.
struct BoxRow {
    std::string window;
    std::string box;
    // Typed over the box's text.
    std::string typed;
    // The column's text once saved (as SQLite gives it).
    std::string stored;
    // What the box shows once left and at the save; empty: `typed`.
    std::string shown = {};
    // The column the box writes; empty: a register's field of that box.
    std::string column = {};
    // Why the sweep does not run over this box, argued; the row still counts.
    std::string exemption = {};
};

inline void PrintTo(const BoxRow& row, std::ostream* out)
{
    *out << row.window << "." << row.box;
}

// The windows the registry opens that decide on a shown record when they
// write (a ShownRow or Unproven row in the race table), sorted.
inline std::vector<std::string> WindowsShowingAndWriting()
{
    std::set<std::string> deciding;
    for (const RaceRow& row : RaceTable())
        if (row.kind == RaceKind::ShownRow || row.kind == RaceKind::Unproven)
            deciding.insert(row.window);
    std::vector<std::string> out;
    for (const std::string& name : core::RegisteredWindows())
        if (deciding.count(name))
            out.push_back(name);
    return out;
}

// The text boxes (masked boxes included) a clerk can reach now, in tab order.
inline std::vector<ui::TextBox*> UsableBoxes(const ui::Form& form)
{
    std::vector<ui::TextBox*> out;
    for (ui::Control* c : form.tabOrder())
        if (auto* box = dynamic_cast<ui::TextBox*>(c); box && box->usable() && box->tabStop() && !box->locked())
            out.push_back(box);
    return out;
}

// A register's key and name boxes, from its declaration.
inline std::vector<std::string> DeclaredKeyBoxes(const ui::Form& form)
{
    std::vector<std::string> out;
    const auto* reg = dynamic_cast<const class core::RegisterWindow*>(&form);
    if (!reg)
        return out;
    const core::RegisterSpec& spec = reg->spec();
    for (const core::RegisterField& field : spec.fields) {
        const bool key = std::find(spec.keyFields.begin(), spec.keyFields.end(), field.name) != spec.keyFields.end();
        const bool name = std::find(spec.descriptionFields.begin(), spec.descriptionFields.end(), field.name)
                          != spec.descriptionFields.end();
        if ((key || name) && field.control)
            out.push_back(field.control->name());
    }
    return out;
}

// A numbered register's code box: entering it proposes the next code over
// an emptied screen.
inline std::vector<std::string> DeclaredNewRecordBoxes(const ui::Form& form)
{
    const auto* reg = dynamic_cast<const class core::RegisterWindow*>(&form);
    if (!reg || reg->spec().keyEntry != core::KeyEntry::Numbered)
        return {};
    for (const core::RegisterField& field : reg->spec().fields)
        if (field.control && !reg->spec().keyFields.empty() && field.name == reg->spec().keyFields.front())
            return {field.control->name()};
    return {};
}

// The column a register writes from the box; empty when it declares none.
inline std::string DeclaredColumn(const ui::Form& form, const std::string& box)
{
    if (const auto* reg = dynamic_cast<const class core::RegisterWindow*>(&form))
        for (const core::RegisterField& field : reg->spec().fields)
            if (field.control && field.control->name() == box)
                return field.name;
    return {};
}

// The window the swept windows open over, as the menu is under them: closing
// the last window would end the program.
class SweepDesk : public ui::Form {
public:
    SweepDesk() : ui::Form("SweepDesk") {}
};

// Opens the named window as the menu does and runs `work` over it while it
// is shown; the window is closed afterwards.
inline void WithWindow(ui::Driver& d, const std::string& name, const std::function<void(ui::Form&)>& work)
{
    if (!d.isOpen("SweepDesk"))
        d.start<SweepDesk>();
    d.onModal(name, [&](ui::Form& f) {
        work(f);
        if (f.loaded() && f.visible())
            d.closeBox(f);
    });
    ui::Application::instance().input([&] { core::OpenWindow(name); });
}

inline bool IsIn(const std::vector<std::string>& names, const ui::Control* c)
{
    return c && std::find(names.begin(), names.end(), c->name()) != names.end();
}

// The clerk's round over the other boxes once `typed` holds the new value:
// each usable box in tab order, a key box reached by Shift+Tab and left with
// Enter, any other clicked into (the next click, or the save, takes the
// focus away). The boxes are counted again at each step, as a visit may
// open or close some.
inline void VisitEveryOtherBox(ui::Driver& d, ui::Form& form, const ui::TextBox& typed,
                               const std::vector<std::string>& keyBoxes, const std::vector<std::string>& passedBy)
{
    std::set<std::string> visited{typed.name()};
    visited.insert(passedBy.begin(), passedBy.end());
    for (;;) {
        ui::TextBox* next = nullptr;
        for (ui::TextBox* box : UsableBoxes(form))
            if (!visited.count(box->name())) {
                next = box;
                break;
            }
        if (!next)
            return;
        visited.insert(next->name());
        if (std::find(keyBoxes.begin(), keyBoxes.end(), next->name()) == keyBoxes.end()) {
            d.click(*next);
                continue;
        }
        for (int i = 0; i < 60 && d.focused() != next && !IsIn(passedBy, d.focused()); ++i)
            d.press(ui::Key::Tab, ui::Mod::Shift);
        if (d.focused() == next)
            d.press(ui::Key::Enter);
    }
}

inline const SweptWindow& SweptWindowNamed(const std::vector<SweptWindow>& windows, const std::string& name)
{
    for (const SweptWindow& w : windows)
        if (w.window == name)
            return w;
    throw std::runtime_error("no sweep entry for " + name);
}

inline void ShowRecord(ui::Driver& d, ui::Form& form, const SweptWindow& w)
{
    if (w.show)
        w.show(d, form);
    else
        d.type(w.keys);
}

// The rows the sweep runs: those with no exemption.
inline std::vector<BoxRow> RowsToSweep(const std::vector<BoxRow>& rows)
{
    std::vector<BoxRow> out;
    std::copy_if(rows.begin(), rows.end(), std::back_inserter(out),
                 [](const BoxRow& r) { return r.exemption.empty(); });
    return out;
}

inline std::string RowName(const ::testing::TestParamInfo<BoxRow>& info)
{
    return info.param.window + "_" + info.param.box;
}

// One row's round over window `w`: the record shown, the new value typed, every
// other box visited, the save answered; the value is stored in `w`'s row and
// no visit changed the box or said anything.
inline void ExpectTheTypedValueSurvives(ui::Driver& d, const RegisterTestDatabase& shop, const SweptWindow& w,
                                        const BoxRow& row)
{
    std::string column = row.column;
    std::string atSave;
    std::vector<std::string> said;
    WithWindow(d, row.window, [&](ui::Form& f) {
        ShowRecord(d, f, w);
        if (column.empty())
            column = DeclaredColumn(f, row.box);
        auto& box = dynamic_cast<ui::TextBox&>(*f.find(row.box));
        d.click(box);
        d.press('A', ui::Mod::Ctrl);
        d.type(row.typed);
        d.clearMessages();
        VisitEveryOtherBox(d, f, box, w.keyBoxes.empty() ? DeclaredKeyBoxes(f) : w.keyBoxes,
                           w.newRecordBoxes.empty() ? DeclaredNewRecordBoxes(f) : w.newRecordBoxes);
        atSave = box.text();
        for (const auto& m : d.messages())
            said.push_back(m.text);
        d.answer({ui::mb::Yes, ui::mb::Yes});
        d.click(dynamic_cast<ui::Control&>(*f.find(w.save)));
    });
    EXPECT_EQ(said, std::vector<std::string>{}) << "a visit said something";
    EXPECT_EQ(atSave, row.shown.empty() ? row.typed : row.shown) << "a visit changed the box";
    ASSERT_FALSE(column.empty()) << "the row names no column";
    EXPECT_EQ(shop.rows("SELECT \"" + column + "\" FROM " + w.table + " WHERE " + w.where),
              std::vector<std::string>{row.stored});
}

// Every box a clerk can reach on the record `w` shows has a row.
inline void ExpectEveryUsableBoxHasARow(ui::Driver& d, const SweptWindow& w, const std::vector<BoxRow>& rows)
{
    WithWindow(d, w.window, [&](ui::Form& f) {
        ShowRecord(d, f, w);
        for (const ui::TextBox* box : UsableBoxes(f)) {
            const bool hasRow = std::any_of(rows.begin(), rows.end(), [&](const BoxRow& r) {
                return r.window == w.window && r.box == box->name();
            });
            EXPECT_TRUE(hasRow) << w.window << "." << box->name() << " (\"" << box->text() << "\") has no row";
        }
    });
}

// A sweep of its own program: each window it claims shows and writes a
// record, and every usable box of each has a row.
inline void ExpectTheSweepIsComplete(ui::Driver& d, const std::vector<SweptWindow>& windows,
                                     const std::vector<BoxRow>& rows)
{
    const std::vector<std::string> deciding = WindowsShowingAndWriting();
    for (const SweptWindow& w : windows) {
        EXPECT_TRUE(std::find(deciding.begin(), deciding.end(), w.window) != deciding.end())
            << w.window << " is swept but does not show and write a record";
        ExpectEveryUsableBoxHasARow(d, w, rows);
    }
}

}  // namespace testsupport

// The row tests of a sweep, one per row without an exemption: `fixture` is
// the test fixture holding the shop (`shop`) and the driver (`d`); `windows`
// and `rows` name the functions giving the sweep's windows and rows.
#define BOX_SWEEP_ROWS(fixture, windows, rows)                                                                        \
    class fixture##Rows : public fixture, public ::testing::WithParamInterface<testsupport::BoxRow> {};               \
    TEST_P(fixture##Rows, TheTypedValueIsStoredAndNoVisitChangesIt)                                                   \
    {                                                                                                                 \
        const testsupport::BoxRow& row = GetParam();                                                                  \
        testsupport::ExpectTheTypedValueSurvives(d, shop, testsupport::SweptWindowNamed(windows(), row.window), row); \
    }                                                                                                                 \
    INSTANTIATE_TEST_SUITE_P(EveryBox, fixture##Rows, ::testing::ValuesIn(testsupport::RowsToSweep(rows())),          \
                             testsupport::RowName)
