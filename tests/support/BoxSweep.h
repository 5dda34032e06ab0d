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

#include "core/FrmMenu.h"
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
    // Boxes whose entry starts a new record by the window's own rule, which
    // a clerk goes to only to leave the record shown: the round passes them
    // by. None by default: a register's code box keeps a record the clerk
    // typed over, so the round visits it like any other box.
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
    // The key box of the window's line called back into the entry row (the
    // sale's product code): a click passes through it on the way on.
    std::string lineKey = {};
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

// Closes a swept window still open after its case. A date the case left
// refused in its box refuses the close as it refuses every way out: the
// clerk empties the box and closes again, giving up what was begun.
inline void CloseSweptWindow(ui::Driver& d, ui::Form& f)
{
    if (!f.loaded() || !f.visible())
        return;
    d.closeBox(f);
    if (!f.loaded() || !f.visible() || !d.focused())
        return;
    d.press('A', ui::Mod::Ctrl);
    d.press(ui::Key::Delete);
    d.answer(ui::mb::Yes);
    d.closeBox(f);
}

// Opens the named window as the menu does and runs `work` over it while it
// is shown; the window is closed afterwards.
inline void WithWindow(ui::Driver& d, const std::string& name, const std::function<void(ui::Form&)>& work)
{
    if (!d.isOpen("SweepDesk"))
        d.start<SweepDesk>();
    // The menu empties the window's hand-over variables first: what an
    // earlier opening left there (a sub-group register's group) does not
    // open this one on it.
    for (const core::MenuEntry& entry : core::FrmMenu::MenuRows())
        if (entry.kind == core::MenuEntryKind::Open && entry.window == name)
            for (std::string* variable : entry.clears)
                variable->clear();
    d.onModal(name, [&](ui::Form& f) {
        work(f);
        CloseSweptWindow(d, f);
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
            CloseSweptWindow(d, f);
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
                           w.newRecordBoxes);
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


// --- Every way out of the typed box, every way through the others ---
//
// The round above leaves the typed box by a click and reaches the key boxes
// by the keyboard. The ways below take the other ways a clerk has: the typed
// box left by Enter, by Tab, by a click on the next box or by the save's
// click alone; every other box clicked into and left with Enter (a list it
// opens closed with nothing chosen), each keeping what it showed; and, where
// the window calls a line back into its entry row, a click through the
// line's key box. Each row runs with its own text and, where the box takes a
// date or an amount, with the other texts a clerk types there: the year in
// two digits (or four), a slipped date (a thirteenth month), the amount with
// cents. The stored value, or the refusal in words, is the same whatever
// the way out.
enum class Way { Enter, Tab, ClickNext, SaveClick, ClickEnter, LineKeyClick, ShiftTab };

inline const std::vector<Way>& AllWays()
{
    static const std::vector<Way> ways = {Way::Enter,     Way::Tab,        Way::ClickNext,
                                          Way::SaveClick, Way::ClickEnter, Way::LineKeyClick};
    return ways;
}

inline std::string WayName(Way way)
{
    switch (way) {
    case Way::Enter: return "Enter";
    case Way::Tab: return "Tab";
    case Way::ClickNext: return "ClickNext";
    case Way::SaveClick: return "SaveClick";
    case Way::ClickEnter: return "ClickEnter";
    case Way::LineKeyClick: return "LineKeyClick";
    case Way::ShiftTab: return "ShiftTab";
    }
    return "?";
}

// Whether the way is a way out of the typed box (the others are visits to
// the other boxes after it).
inline bool LeavesTheTypedBox(Way way)
{
    return way == Way::Enter || way == Way::Tab || way == Way::ClickNext || way == Way::SaveClick
           || way == Way::ShiftTab;
}

// A row not run on some ways, argued: on `ways` (every way when empty), for
// the text `kind` (every text when empty); the box "*" names every row of
// the window (a visit of another box that fails them all).
struct WayExemption {
    std::string window;
    std::string box;
    std::vector<Way> ways;
    std::string reason;
    std::string record = {};
    std::string kind = {};
};

// A text of a kind a clerk types into the row's box, and what it comes to.
struct TypedText {
    // Empty: the row's own text; else "year2", "year4", "slipped" or "cents".
    std::string kind;
    std::string typed;
    std::string stored;
    std::string shown;
    // A text the box must refuse in words, the record's value kept.
    bool refused = false;
};

inline bool AllDigits(const std::string& s)
{
    return !s.empty() && std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c); });
}

inline bool EndsWith(const std::string& s, const std::string& end)
{
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// The row's own text, then the other kinds its box takes.
inline std::vector<TypedText> TextsFor(const BoxRow& row)
{
    const std::string shown = row.shown.empty() ? row.typed : row.shown;
    std::vector<TypedText> out{{"", row.typed, row.stored, shown}};
    const bool dateShown = shown.size() == 10 && shown[2] == '/' && shown[5] == '/';
    if (dateShown && AllDigits(row.typed) && (row.typed.size() == 8 || row.typed.size() == 6)) {
        const std::string dayMonth = row.typed.substr(0, 4);
        if (row.typed.size() == 8)
            out.push_back({"year2", dayMonth + shown.substr(8), row.stored, shown});
        else
            out.push_back({"year4", dayMonth + shown.substr(6), row.stored, shown});
        out.push_back({"slipped", row.typed.substr(0, 2) + "13" + row.typed.substr(4), "", "", true});
    }
    if (AllDigits(row.typed) && shown == row.typed + ",00") {
        std::string stored;
        if (EndsWith(row.stored, ",00"))
            stored = row.stored.substr(0, row.stored.size() - 3) + ",37";
        else if (EndsWith(row.stored, ".00"))
            stored = row.stored.substr(0, row.stored.size() - 3) + ".37";
        else if (row.stored == row.typed)
            stored = row.typed + ".37";
        if (!stored.empty())
            out.push_back({"cents", row.typed + ",37", stored, row.typed + ",37"});
    }
    return out;
}

inline const WayExemption* ExemptionOf(const std::vector<WayExemption>& exemptions, const BoxRow& row, Way way,
                                       const std::string& kind)
{
    for (const WayExemption& e : exemptions)
        if (e.window == row.window && (e.box == row.box || e.box == "*") && e.record == row.record
            && (e.ways.empty() || std::find(e.ways.begin(), e.ways.end(), way) != e.ways.end())
            && (e.kind.empty() || e.kind == kind))
            return &e;
    return nullptr;
}

// One case of the ways: a row, a way, a text.
struct WayCase {
    BoxRow row;
    Way way;
    TypedText text;
};

inline void PrintTo(const WayCase& c, std::ostream* out)
{
    *out << c.row.window << "." << c.row.box << " " << WayName(c.way) << " \"" << c.text.typed << "\"";
}

inline std::string WayCaseName(const ::testing::TestParamInfo<WayCase>& info)
{
    const WayCase& c = info.param;
    std::string name = c.row.window + "_" + c.row.box + (c.row.record.empty() ? "" : "_" + c.row.record) + "_"
                       + WayName(c.way) + (c.text.kind.empty() ? "" : "_" + c.text.kind);
    std::replace_if(name.begin(), name.end(), [](char ch) { return ch == '(' || ch == ')'; }, '_');
    return name;
}

inline const SweptWindow* FindSweptWindow(const std::vector<SweptWindow>& windows, const BoxRow& row)
{
    for (const SweptWindow& w : windows)
        if (w.window == row.window && w.record == row.record)
            return &w;
    return nullptr;
}

// Whether the way applies to the window: a click through a line's key box
// only where the window calls lines back.
inline bool WayApplies(const SweptWindow& w, Way way)
{
    return way != Way::LineKeyClick || !w.lineKey.empty();
}

// Every case the rows run: each row without an exemption, on each way that
// applies to its window and is not exempted for it, with each of its texts
// (the texts of other kinds only on the ways out of the typed box).
inline std::vector<WayCase> WayCases(const std::vector<SweptWindow>& windows, const std::vector<BoxRow>& rows,
                                     const std::vector<WayExemption>& exemptions)
{
    std::vector<WayCase> out;
    for (const BoxRow& row : RowsSwept(rows)) {
        const SweptWindow* w = FindSweptWindow(windows, row);
        if (!w)
            continue;
        for (Way way : AllWays()) {
            if (!WayApplies(*w, way))
                continue;
            for (const TypedText& text : TextsFor(row)) {
                if (!text.kind.empty() && !LeavesTheTypedBox(way))
                    continue;
                if (!ExemptionOf(exemptions, row, way, text.kind))
                    out.push_back({row, way, text});
            }
        }
    }
    return out;
}

// The box a click takes the focus to after `from`: the next usable box in
// tab order that is neither `from` nor passed by, round the window, one that
// is no key box where there is one (a click into a key box of the shown
// record names another record by the window's rule: a key box is taken only
// where the window has no other).
inline ui::TextBox* NextBoxAfter(const ui::Form& form, const ui::TextBox& from, const std::vector<std::string>& passedBy,
                                 const std::vector<std::string>& keyBoxes = {})
{
    const std::vector<ui::TextBox*> boxes = UsableBoxes(form);
    const auto at = std::find(boxes.begin(), boxes.end(), &from);
    const std::size_t start = at == boxes.end() ? 0 : static_cast<std::size_t>(at - boxes.begin()) + 1;
    ui::TextBox* key = nullptr;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        ui::TextBox* box = boxes[(start + i) % boxes.size()];
        if (box == &from || IsIn(passedBy, box))
            continue;
        if (!IsIn(keyBoxes, box))
            return box;
        if (!key)
            key = box;
    }
    return key;
}

// Every other box clicked into and left with Enter, a list it opens closed
// with nothing chosen (a key box reached by the keyboard, as the round
// does: a click into it is the line's visit); what each showed before the
// visits began (or since a key box's visit showed its record again), and
// what it shows once the last of them is left, when that differs. A box is compared as left: while the focus is in a box its click
// emptied, what hangs on it may show as emptied (a city's CEP) until it is
// given back on leaving.
inline std::vector<std::string> ClickAndEnterEveryOtherBox(ui::Driver& d, ui::Form& form, const ui::TextBox& typed,
                                                           const std::vector<std::string>& keyBoxes,
                                                           const std::vector<std::string>& passedBy)
{
    std::vector<std::pair<ui::TextBox*, std::string>> before;
    std::set<std::string> visited{typed.displayName()};
    visited.insert(passedBy.begin(), passedBy.end());
    for (ui::TextBox* box : UsableBoxes(form))
        if (!visited.count(box->displayName()) && !visited.count(box->name()))
            before.emplace_back(box, box->text());
    for (;;) {
        ui::TextBox* next = nullptr;
        for (ui::TextBox* box : UsableBoxes(form))
            if (!visited.count(box->displayName()) && !visited.count(box->name())) {
                next = box;
                break;
            }
        if (!next)
            break;
        visited.insert(next->displayName());
        if (IsIn(keyBoxes, next)) {
            const bool backwards = ReachedWithout(form, d.focused(), next, passedBy, true);
            for (int i = 0; i < 60 && d.focused() != next && !IsIn(passedBy, d.focused()); ++i)
                d.press(ui::Key::Tab, backwards ? ui::Mod::Shift : ui::Mod::None);
        } else {
            d.click(*next);
        }
        if (form.loaded() && d.focused() == next)
            d.press(ui::Key::Enter);
        if (!form.loaded())
            break;
        // Enter in a key box shows its record again: the boxes not visited
        // yet are compared with what they show from it.
        if (IsIn(keyBoxes, next))
            for (auto& [box, text] : before)
                if (!visited.count(box->displayName()))
                    text = box->text();
    }
    // A visit ends as its box is left: a list closed unchosen keeps the
    // focus in the box, emptied by its click, until the clerk moves on. The
    // last box visited is left by the keyboard back to the box before it,
    // visited already (on to the next where that is a key box), so that
    // every box is compared as left.
    if (form.loaded()) {
        const ui::Control* at = d.focused();
        if (std::any_of(before.begin(), before.end(), [at](const auto& b) { return b.first == at; })) {
            const ui::Control* back = form.nextInTabOrder(at, true);
            const bool backIsKey = !back || IsIn(passedBy, back) || IsIn(keyBoxes, back);
            d.press(ui::Key::Tab, backIsKey ? ui::Mod::None : ui::Mod::Shift);
        }
    }
    std::vector<std::string> changed;
    if (!form.loaded())
        return {"the window closed"};
    // An empty amount box left showing no amount as "0,00" shows the same.
    for (const auto& [box, text] : before)
        if (box->text() != text && !(text.empty() && box->text() == "0,00"))
            changed.push_back(box->displayName() + ": \"" + text + "\" became \"" + box->text() + "\"");
    return changed;
}

// What a case came to: the row's outcome, what the save said besides the
// questions it asked, and the boxes a visit changed.
struct WayOutcome {
    RowOutcome row;
    std::vector<std::string> saidAtSave;
    std::vector<std::string> changed;
    // The window holds no other box a click could take the focus to.
    bool noOtherBox = false;
};

// The case's round: the record shown, the text typed, the way taken, the
// save answered.
inline WayOutcome SweepWay(ui::Driver& d, const SweptWindow& w, const WayCase& c)
{
    WayOutcome out{{{}, {}, c.row.column}, {}, {}};
    // A list a visit opens, or one an Enter opens, is closed unchosen.
    d.onModal("*", [&d](ui::Form& list) { d.closeBox(list); });
    WithShownRecord(d, w, [&](ui::Form& f) {
        if (out.row.column.empty())
            out.row.column = DeclaredColumn(f, c.row.box);
        const std::vector<std::string> passedBy = w.newRecordBoxes;
        const std::vector<std::string> keyBoxes = w.keyBoxes.empty() ? DeclaredKeyBoxes(f) : w.keyBoxes;
        ui::TextBox& box = BoxNamed(f, c.row.box);
        d.click(box);
        d.press('A', ui::Mod::Ctrl);
        d.type(c.text.typed);
        d.clearMessages();
        switch (c.way) {
        case Way::Enter:
            d.press(ui::Key::Enter);
            break;
        case Way::Tab:
            d.press(ui::Key::Tab);
            break;
        case Way::ShiftTab:
            d.press(ui::Key::Tab, ui::Mod::Shift);
            break;
        case Way::ClickNext:
            if (ui::TextBox* next = NextBoxAfter(f, box, passedBy, keyBoxes))
                d.click(*next);
            else
                out.noOtherBox = true;
            break;
        case Way::SaveClick:
            break;
        case Way::ClickEnter:
            // Out of the typed box first, by Tab, so that what its leaving
            // fills in (a code's name) is shown before the visits.
            if (!IsIn(passedBy, f.nextInTabOrder(&box)))
                d.press(ui::Key::Tab);
            out.changed = ClickAndEnterEveryOtherBox(d, f, box, keyBoxes, passedBy);
            break;
        case Way::LineKeyClick:
            d.click(BoxNamed(f, w.lineKey));
            if (ui::TextBox* next = f.loaded() ? NextBoxAfter(f, BoxNamed(f, w.lineKey), passedBy, keyBoxes) : nullptr)
                d.click(*next);
            break;
        }
        if (!f.loaded())
            return;
        out.row.atSave = box.text();
        for (const auto& m : d.messages())
            out.row.said.push_back(m.text);
        d.clearMessages();
        StoreRecord(d, w, f);
        for (const auto& m : d.messages())
            if (m.answer != ui::mb::Yes)
                out.saidAtSave.push_back(m.text);
    });
    return out;
}

// The case held: its text stored whatever the way, every visited box kept;
// a text to refuse refused in words, the record's value kept.
inline void ExpectWayHolds(ui::Driver& d, const std::vector<SweptWindow>& windows, const WayCase& c,
                           const std::function<std::vector<std::string>(const std::string&)>& rows)
{
    const SweptWindow* w = FindSweptWindow(windows, c.row);
    ASSERT_TRUE(w) << "no sweep entry for " << c.row.window;
    std::string column = c.row.column;
    if (column.empty())
        WithShownRecord(d, *w, [&](ui::Form& f) { column = DeclaredColumn(f, c.row.box); });
    ASSERT_FALSE(column.empty()) << "the row names no column";
    const bool plain =
        std::all_of(column.begin(), column.end(), [](unsigned char ch) { return std::isalnum(ch) || ch == '_'; });
    const std::string query =
        "SELECT " + (plain ? "\"" + column + "\"" : column) + " FROM " + w->table + " WHERE " + w->where;
    const std::vector<std::string> original = rows(query);
    const WayOutcome out = SweepWay(d, *w, c);
    if (out.noOtherBox)
        GTEST_SKIP() << "no other box to click: the typed box is the window's one box besides those that start a new "
                        "record";
    const std::vector<std::string> stored = rows(query);
    if (c.text.refused) {
        std::vector<std::string> said = out.row.said;
        said.insert(said.end(), out.saidAtSave.begin(), out.saidAtSave.end());
        EXPECT_NE(said, std::vector<std::string>{}) << "the slipped text was not refused in words";
        // A record typed rather than stored keeps no value to compare with:
        // the slipped text must not be what it holds.
        if (original.empty()) {
            for (const std::string& value : stored)
                EXPECT_EQ(value.find("/13/"), std::string::npos) << "the slipped date was stored";
        } else {
            EXPECT_EQ(stored, original) << "the record's value was not kept";
        }
        return;
    }
    EXPECT_EQ(out.row.said, std::vector<std::string>{}) << "the way out said something";
    // What the save says once it has stored (its "done") is not counted: a
    // refusal there shows in what is stored. Left by the save's click, the
    // box is left only as the save runs.
    if (c.way != Way::SaveClick) {
        EXPECT_EQ(out.row.atSave, c.text.shown) << "the box shows another text at the save";
    }
    EXPECT_EQ(out.changed, std::vector<std::string>{}) << "a visit changed what a box showed";
    // An amount with cents is stored as the column keeps amounts: with a
    // decimal point, or as the box shows it.
    if (c.text.kind == "cents" && stored.size() == 1) {
        std::string asShown = c.text.stored;
        std::replace(asShown.begin(), asShown.end(), '.', ',');
        if (stored.front() == asShown)
            return;
    }
    EXPECT_EQ(stored, std::vector<std::string>{c.text.stored});
}

// Each way that applies to a window swept here runs on some row.
inline void ExpectEveryWayHasRows(const std::vector<SweptWindow>& windows, const std::vector<BoxRow>& rows,
                                  const std::vector<WayExemption>& exemptions)
{
    const std::vector<WayCase> cases = WayCases(windows, rows, exemptions);
    for (Way way : AllWays()) {
        const bool applies =
            std::any_of(windows.begin(), windows.end(), [&](const SweptWindow& w) { return WayApplies(w, way); });
        if (!applies)
            continue;
        EXPECT_TRUE(std::any_of(cases.begin(), cases.end(), [&](const WayCase& c) { return c.way == way; }))
            << WayName(way) << " runs on no row";
    }
    // An exemption names a row that exists.
    for (const WayExemption& e : exemptions)
        EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [&](const BoxRow& r) {
            return r.window == e.window && (r.box == e.box || e.box == "*") && r.record == e.record;
        })) << "the exemption of " << e.window << "." << e.box << " names no row";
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

// The ways' tests of a sweep: one per case (row, way, text), and the check
// that every way runs on some row; `sweptExemptions` names the function
// giving the rows' exemptions on some ways.
#define BOX_SWEEP_WAYS(fixture, sweptWindows, sweptRows, sweptExemptions)                                             \
    class fixture##Ways : public fixture, public ::testing::WithParamInterface<testsupport::WayCase> {};            \
    TEST_P(fixture##Ways, EveryWayOutStoresTheSameOrRefusesInWords)                                                 \
    {                                                                                                              \
        testsupport::ExpectWayHolds(d, sweptWindows(), GetParam(),                                                 \
                                    [this](const std::string& sql) { return shop.rows(sql); });                    \
    }                                                                                                              \
    INSTANTIATE_TEST_SUITE_P(EveryWay, fixture##Ways,                                                              \
                             ::testing::ValuesIn(testsupport::WayCases(sweptWindows(), sweptRows(), sweptExemptions())), \
                             testsupport::WayCaseName);                                                            \
    TEST_F(fixture, EveryWayRunsOnSomeRow)                                                                         \
    {                                                                                                              \
        testsupport::ExpectEveryWayHasRows(sweptWindows(), sweptRows(), sweptExemptions());                        \
    }
