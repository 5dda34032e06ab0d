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
#include <cctype>
#include <functional>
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
    // After the keys, what else the clerk does to have the record shown (a
    // line chosen in a list, a lookup answered); none by default.
    std::function<void(ui::Driver&, ui::Form&)> show = {};
    // What the clerk does between the round and the save (figures worked
    // out again that the window's own rule asks for); none by default.
    std::function<void(ui::Driver&, ui::Form&)> beforeSave = {};
    // The answers the save's questions get, in turn.
    std::vector<int> answers = {ui::mb::Yes, ui::mb::Yes};
    // Which record of the window, when it is swept on records of two kinds
    // whose boxes differ (an entry with notes and one without).
    std::string record = {};
    // The window the swept one opens from, when the menu does not open it
    // alone (a closing opens over its sale): `show` runs there and ends in
    // the command that opens the swept window, where `keys` are typed.
    std::string over = {};
    // Stores the record when a click on `save` answered does not (the line
    // put back, then the sale closed); runs in place of that click.
    std::function<void(ui::Driver&, ui::Form&)> store = {};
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
    // The window's record it is swept on (SweptWindow::record).
    std::string record = {};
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

// Opens the swept window and shows its record (its keys typed, then its
// `show`; or `show` over the window it opens from, then its keys), runs
// `work` over it, and closes what is still open.
inline void WithShownRecord(ui::Driver& d, const SweptWindow& w, const std::function<void(ui::Form&)>& work)
{
    if (w.over.empty()) {
        WithWindow(d, w.window, [&](ui::Form& f) {
            d.type(w.keys);
            if (w.show)
                w.show(d, f);
            work(f);
        });
        return;
    }
    WithWindow(d, w.over, [&](ui::Form& over) {
        d.onModal(w.window, [&](ui::Form& f) {
            d.type(w.keys);
            work(f);
            if (f.loaded() && f.visible())
                d.closeBox(f);
        });
        w.show(d, over);
    });
}

// The window's save: what the window asks first, then its own `store`, or a
// click on `save` with the answers given.
inline void StoreRecord(ui::Driver& d, const SweptWindow& w, ui::Form& f)
{
    if (w.beforeSave)
        w.beforeSave(d, f);
    if (w.store) {
        w.store(d, f);
        return;
    }
    for (int a : w.answers)
        d.answer(a);
    d.click(dynamic_cast<ui::Control&>(*f.find(w.save)));
}

// A box by its display name: "TxtValor(2)" for a control array's.
inline ui::TextBox& BoxNamed(const ui::Form& form, const std::string& displayName)
{
    const auto open = displayName.find('(');
    ui::Component* c = open == std::string::npos
                           ? form.find(displayName)
                           : form.find(displayName.substr(0, open), std::stoi(displayName.substr(open + 1)));
    return dynamic_cast<ui::TextBox&>(*c);
}

inline bool IsIn(const std::vector<std::string>& names, const ui::Control* c)
{
    return c && std::find(names.begin(), names.end(), c->name()) != names.end();
}

// Whether the keyboard's steps from `from` reach `to` before any box of
// `passedBy`, one way or the other, as the tab order stands now.
inline bool ReachedWithout(const ui::Form& form, const ui::Control* from, const ui::Control* to,
                           const std::vector<std::string>& passedBy, bool backwards)
{
    const ui::Control* at = from;
    for (int i = 0; i < 60 && at != to; ++i) {
        at = form.nextInTabOrder(at, backwards);
        if (!at || IsIn(passedBy, at))
            return false;
    }
    return at == to;
}

// The clerk's round over the other boxes once `typed` holds the new value:
// each usable box in tab order, a key box reached by Shift+Tab (by Tab when
// the way back crosses a box passed by) and left with Enter, any other clicked into (the next click, or the save, takes the
// focus away). The boxes are counted again at each step, as a visit may
// open or close some.
inline void VisitEveryOtherBox(ui::Driver& d, ui::Form& form, const ui::TextBox& typed,
                               const std::vector<std::string>& keyBoxes, const std::vector<std::string>& passedBy)
{
    // Told apart by their display names: a control array's boxes share one name.
    std::set<std::string> visited{typed.displayName()};
    visited.insert(passedBy.begin(), passedBy.end());
    for (;;) {
        ui::TextBox* next = nullptr;
        for (ui::TextBox* box : UsableBoxes(form))
            if (!visited.count(box->displayName())) {
                next = box;
                break;
            }
        if (!next)
            return;
        visited.insert(next->displayName());
        if (std::find(keyBoxes.begin(), keyBoxes.end(), next->name()) == keyBoxes.end()) {
            d.click(*next);
                continue;
        }
        // Back by Shift+Tab, or forward by Tab when the way back crosses a
        // box the round passes by.
        const bool backwards = ReachedWithout(form, d.focused(), next, passedBy, true);
        for (int i = 0; i < 60 && d.focused() != next && !IsIn(passedBy, d.focused()); ++i)
            d.press(ui::Key::Tab, backwards ? ui::Mod::Shift : ui::Mod::None);
        if (d.focused() == next)
            d.press(ui::Key::Enter);
    }
}

inline const SweptWindow& SweptWindowNamed(const std::vector<SweptWindow>& windows, const std::string& name,
                                           const std::string& record = {})
{
    for (const SweptWindow& w : windows)
        if (w.window == name && w.record == record)
            return w;
    throw std::runtime_error("no sweep entry for " + name);
}

// What a row's round came to: the messages the visits said, the box's text
// at the save, and the column it was to be stored in.
struct RowOutcome {
    std::vector<std::string> said;
    std::string atSave;
    std::string column;
};

// The row's round over window `w`: the record shown, the value typed, every
// other box visited, the save answered.
inline RowOutcome SweepRow(ui::Driver& d, const SweptWindow& w, const BoxRow& row)
{
    RowOutcome out{{}, {}, row.column};
    WithShownRecord(d, w, [&](ui::Form& f) {
        if (out.column.empty())
            out.column = DeclaredColumn(f, row.box);
        ui::TextBox& box = BoxNamed(f, row.box);
        d.click(box);
        d.press('A', ui::Mod::Ctrl);
        d.type(row.typed);
        d.clearMessages();
        VisitEveryOtherBox(d, f, box, w.keyBoxes.empty() ? DeclaredKeyBoxes(f) : w.keyBoxes,
                           w.newRecordBoxes.empty() ? DeclaredNewRecordBoxes(f) : w.newRecordBoxes);
        out.atSave = box.text();
        for (const auto& m : d.messages())
            out.said.push_back(m.text);
        StoreRecord(d, w, f);
    });
    return out;
}

// The row held: no visit said anything or changed the box, and `stored`
// (the column as read back) holds the typed value alone.
inline void ExpectRowHeld(const RowOutcome& out, const BoxRow& row, const std::vector<std::string>& stored)
{
    EXPECT_EQ(out.said, std::vector<std::string>{}) << "a visit said something";
    EXPECT_EQ(out.atSave, row.shown.empty() ? row.typed : row.shown) << "a visit changed the box";
    EXPECT_EQ(stored, std::vector<std::string>{row.stored});
}

// The row's round over its window among `windows`, and the row held; `rows`
// reads the database (a query to its rows as texts).
inline void ExpectRowHolds(ui::Driver& d, const std::vector<SweptWindow>& windows, const BoxRow& row,
                           const std::function<std::vector<std::string>(const std::string&)>& rows)
{
    const SweptWindow& w = SweptWindowNamed(windows, row.window, row.record);
    const RowOutcome out = SweepRow(d, w, row);
    ASSERT_FALSE(out.column.empty()) << "the row names no column";
    // A plain column is quoted (a register's field may be a keyword); a row
    // may name an expression instead (the amount as the screen shows it).
    const bool plain = std::all_of(out.column.begin(), out.column.end(),
                                   [](unsigned char c) { return std::isalnum(c) || c == '_'; });
    const std::string selected = plain ? "\"" + out.column + "\"" : out.column;
    ExpectRowHeld(out, row, rows("SELECT " + selected + " FROM " + w.table + " WHERE " + w.where));
}

// A row's test name: its window and box.
inline std::string RowName(const ::testing::TestParamInfo<BoxRow>& info)
{
    std::string name =
        info.param.window + "_" + info.param.box + (info.param.record.empty() ? "" : "_" + info.param.record);
    // A control array's box: "TxtValor(2)" names the test TxtValor_2_.
    std::replace_if(name.begin(), name.end(), [](char c) { return c == '(' || c == ')'; }, '_');
    return name;
}

// The rows the sweep runs: those with no exemption.
inline std::vector<BoxRow> RowsSwept(const std::vector<BoxRow>& rows)
{
    std::vector<BoxRow> out;
    std::copy_if(rows.begin(), rows.end(), std::back_inserter(out), [](const BoxRow& r) { return r.exemption.empty(); });
    return out;
}

// Every box a clerk can reach on the record `w` shows has a row.
inline void ExpectEveryUsableBoxHasARow(ui::Driver& d, const SweptWindow& w, const std::vector<BoxRow>& rows)
{
    WithShownRecord(d, w, [&](ui::Form& f) {
        for (const ui::TextBox* box : UsableBoxes(f)) {
            const bool hasRow = std::any_of(rows.begin(), rows.end(), [&](const BoxRow& r) {
                return r.window == w.window && r.record == w.record && r.box == box->displayName();
            });
            EXPECT_TRUE(hasRow) << w.window << "." << box->displayName() << " (\"" << box->text() << "\") has no row";
        }
    });
}

// The sweep's completeness over the windows a test program sweeps: each is
// one that shows and writes a record, and each box a clerk can reach on its
// shown record has a row.
inline void ExpectEveryUsableBoxHasARow(ui::Driver& d, const std::vector<SweptWindow>& windows,
                                        const std::vector<BoxRow>& rows)
{
    const std::vector<std::string> showingAndWriting = WindowsShowingAndWriting();
    for (const SweptWindow& w : windows) {
        EXPECT_TRUE(std::find(showingAndWriting.begin(), showingAndWriting.end(), w.window) != showingAndWriting.end())
            << w.window << " is swept but does not show and write a record";
        ExpectEveryUsableBoxHasARow(d, w, rows);
    }
}

}  // namespace testsupport

// The row tests of a sweep, one per row without an exemption: `fixture` is
// the test fixture holding the shop (`shop`, whose rows() reads the file) and
// the driver (`d`); `sweptWindows` and `sweptRows` name the functions
// giving the sweep's windows and rows.
#define BOX_SWEEP_ROWS(fixture, sweptWindows, sweptRows)                                                                     \
    class fixture##Rows : public fixture, public ::testing::WithParamInterface<testsupport::BoxRow> {};            \
    TEST_P(fixture##Rows, TheTypedValueIsStoredAndNoVisitChangesIt)                                                \
    {                                                                                                              \
        testsupport::ExpectRowHolds(d, sweptWindows(), GetParam(), [this](const std::string& sql) { return shop.rows(sql); }); \
    }                                                                                                              \
    INSTANTIATE_TEST_SUITE_P(EveryBox, fixture##Rows, ::testing::ValuesIn(testsupport::RowsSwept(sweptRows())),         \
                             testsupport::RowName)
