#pragma once
// Two columns of the box sweep (tests/support/BoxSweep.h) over every box
// with a question, a lookup list or a register behind it:
//
// - "a refused value": a code no register holds ("987") typed over the
//   record shown, the box left by Enter, Tab, Shift+Tab or a click on the
//   next box, every question answered No. The box says so, and then shows
//   the value the record holds again, or keeps what the clerk typed (as a
//   code box pads it) for mending with the focus in it, the record still
//   shown; either way the save stores the value the record holds. A box
//   whose keys refuse the code (a UF takes no number) need say nothing: it
//   still shows the value held, which the save stores. A box with a lookup
//   list behind it that takes the code without a word fails.
// - "the value held, its register row deleted": the register row of the
//   value the record holds deleted (through its table, as its own register
//   deletes it), the record shown, another field typed, the box passed
//   through by a click, or by the Tab round and out by Enter, Tab or
//   Shift+Tab, the save answered Yes: nothing is said, the typed field is
//   stored and every other column stands.
//
// The boxes are found as a clerk finds them: the box emptied and Enter
// pressed opens a lookup list (whose table holds the register); a box that
// asks about what is typed shows itself by asking.
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "core/LookupList.h"
#include "platform/runtime/Text.h"
#include "support/BoxSweep.h"
#include "support/ButtonSweep.h"
#include "support/FailSweep.h"

namespace testsupport {

// The table of the register behind the box: that of the lookup list that
// Enter in the emptied box opens over the record shown, when it lists
// another table than the record's own (a name box's list finds the
// window's own records); empty when there is none. Read once per box.
inline std::string LookupTableBehind(ui::Driver& d, const SweptWindow& w, const BoxRow& row)
{
    static std::map<std::string, std::string> found;
    const std::string key = w.window + "." + w.record + "." + row.box;
    if (const auto at = found.find(key); at != found.end())
        return at->second;
    // The test's own look, made once per program: the failed-write sweep
    // numbers the clerk's actions after it alike whether this test made it
    // or one before it did (FirstShown).
    const FailSweepFixtureWrite notSwept;
    std::string table;
    d.onModal("*", [&d, &table](ui::Form& opened) {
        if (const auto* list = dynamic_cast<const core::LookupList*>(&opened); list && table.empty())
            table = list->spec().table;
        if (opened.loaded() && opened.visible())
            d.closeBox(opened);
    });
    WithShownRecord(d, w, [&](ui::Form& f) {
        ui::TextBox& box = BoxNamed(f, row.box);
        d.click(box);
        if (d.focused() != &box)
            return;
        d.press('A', ui::Mod::Ctrl);
        d.press(ui::Key::Delete);
        for (int i = 0; i < 4; ++i)
            d.answer(ui::mb::No);
        d.press(ui::Key::Enter);
        d.dropAnswers();
    });
    if (rt::UCase(table) == rt::UCase(w.table))
        table.clear();
    found[key] = table;
    return table;
}

// The box's text over the record shown, the first thing a column does:
// what the program does as its windows first open in the shop (its upkeep)
// is then done by the clerk's actions in every run, before the test's own
// look behind the box (LookupTableBehind), made here or kept from before.
inline std::string FirstShown(ui::Driver& d, const SweptWindow& w, const BoxRow& row)
{
    std::string text;
    WithShownRecord(d, w, [&](ui::Form& f) { text = BoxNamed(f, row.box).text(); });
    return text;
}

// The ways a refused value leaves its box.
inline const std::vector<Way>& RefusalWays()
{
    static const std::vector<Way> ways = {Way::Enter, Way::Tab, Way::ShiftTab, Way::ClickNext};
    return ways;
}

// A case of the two columns: a row and a way.
struct HeldCase {
    BoxRow row;
    Way way;
};

inline void PrintTo(const HeldCase& c, std::ostream* out)
{
    *out << c.row.window << "." << c.row.box << " " << WayName(c.way);
}

inline std::string HeldCaseName(const ::testing::TestParamInfo<HeldCase>& info)
{
    std::string name = info.param.row.window + "_" + info.param.row.box +
                       (info.param.row.record.empty() ? "" : "_" + info.param.row.record) + "_" +
                       WayName(info.param.way);
    std::replace_if(
        name.begin(), name.end(), [](char ch) { return ch == '(' || ch == ')'; }, '_');
    return name;
}

// A row left out of the two columns, argued.
struct HeldExemption {
    std::string window;
    std::string box;
    std::string reason;
};

inline std::vector<HeldCase> HeldCases(const std::vector<SweptWindow>& windows, const std::vector<BoxRow>& rows,
                                       const std::vector<HeldExemption>& exemptions)
{
    std::vector<HeldCase> out;
    for (const BoxRow& row : RowsSwept(rows)) {
        if (!FindSweptWindow(windows, row))
            continue;
        if (std::any_of(exemptions.begin(), exemptions.end(),
                        [&](const HeldExemption& e) { return e.window == row.window && e.box == row.box; }))
            continue;
        for (Way way : RefusalWays())
            out.push_back({row, way});
    }
    return out;
}

// The select of the row's column and of the record's other columns.
struct RecordColumns {
    std::string column;
    std::string own;
    std::string others;
};

inline RecordColumns ColumnsOf(ui::Driver& d, const SweptWindow& w, const BoxRow& row,
                               const std::function<std::vector<std::string>(const std::string&)>& rows)
{
    RecordColumns out{row.column, {}, {}};
    if (out.column.empty())
        WithShownRecord(d, w, [&](ui::Form& f) { out.column = DeclaredColumn(f, row.box); });
    const bool joined = w.table.find(" JOIN ") != std::string::npos;
    const std::string where = " FROM " + (joined ? w.table : "\"" + w.table + "\"") + " WHERE " + w.where;
    const bool plain = std::all_of(out.column.begin(), out.column.end(),
                                   [](unsigned char ch) { return std::isalnum(ch) || ch == '_'; });
    out.own = "SELECT " + (plain ? QuotedColumn(out.column) : out.column) + where;
    out.others = "SELECT " + OtherColumns(rows, w.table, out.column) + where;
    return out;
}

// The column "a refused value".
inline void ExpectRefusedValueHolds(ui::Driver& d, const std::vector<SweptWindow>& windows, const HeldCase& c,
                                    const std::function<std::vector<std::string>(const std::string&)>& rows)
{
    const SweptWindow* w = FindSweptWindow(windows, c.row);
    ASSERT_TRUE(w);
    FirstShown(d, *w, c.row);
    const std::string table = LookupTableBehind(d, *w, c.row);
    const RecordColumns columns = ColumnsOf(d, *w, c.row, rows);
    ASSERT_FALSE(columns.column.empty()) << "the row names no column";
    const std::vector<std::string> original = rows(columns.own);
    std::vector<std::string> said;
    std::string shownBefore, typedShown, atWay;
    bool kept = false;
    bool asked = false;
    bool refusedAtKeys = false;
    d.onModal("*", [&d](ui::Form& opened) { d.closeBox(opened); });
    WithShownRecord(d, *w, [&](ui::Form& f) {
        const std::vector<std::string> keyBoxes = w->keyBoxes.empty() ? DeclaredKeyBoxes(f) : w->keyBoxes;
        ui::TextBox& box = BoxNamed(f, c.row.box);
        shownBefore = box.text();
        d.click(box);
        d.press('A', ui::Mod::Ctrl);
        d.type("987");
        // A box whose keys refuse the code shows what it showed before.
        typedShown = box.text();
        refusedAtKeys = typedShown == shownBefore;
        d.clearMessages();
        for (int i = 0; i < 4; ++i)
            d.answer(ui::mb::No);
        switch (c.way) {
        case Way::Enter: d.press(ui::Key::Enter); break;
        case Way::Tab: d.press(ui::Key::Tab); break;
        case Way::ShiftTab: d.press(ui::Key::Tab, ui::Mod::Shift); break;
        default:
            if (ui::TextBox* next = NextBoxAfter(f, box, w->newRecordBoxes, keyBoxes))
                d.click(*next);
            break;
        }
        d.dropAnswers();
        if (!f.loaded())
            return;
        for (const auto& m : d.messages())
            said.push_back(m.text);
        atWay = box.text();
        // Kept for mending: the focus in the box, over the record still
        // shown (its save still offered), not over a screen the way out
        // emptied.
        const auto* save = dynamic_cast<const ui::Control*>(f.find(w->save));
        kept = d.focused() == &box && atWay != shownBefore && save && save->usable();
        asked = !said.empty();
        if (!asked && !refusedAtKeys)
            return;
        if (kept) {
            // Kept for mending: the save leaves the box first, and the
            // question it asks again is answered No.
            for (int i = 0; i < 4; ++i)
                d.answer(ui::mb::No);
            d.click(dynamic_cast<ui::Control&>(*f.find(w->save)));
            d.dropAnswers();
            return;
        }
        StoreRecord(d, *w, f);
    });
    if (!asked && !refusedAtKeys) {
        EXPECT_TRUE(table.empty()) << "a code its register (" << table << ") does not hold was taken without a word";
        return;
    }
    if (!kept) {
        EXPECT_EQ(atWay, shownBefore) << "refused, the box shows neither the value held nor the text typed";
    } else {
        // Kept for mending: what the clerk typed, as a code box pads it.
        const bool sameCode = !typedShown.empty() && rt::IsNumeric(typedShown) && rt::IsNumeric(atWay)
                              && rt::Val(typedShown) == rt::Val(atWay);
        EXPECT_TRUE(atWay == typedShown || sameCode)
            << "kept for mending, the box holds \"" << atWay << "\", not what was typed (\"" << typedShown << "\")";
    }
    EXPECT_EQ(rows(columns.own), original) << "the value the record holds was not kept";
}

// The rows of `table` that hold `held` in some column deleted, as its own
// register deletes a row; true when there was one.
inline bool DeleteHeldRow(const std::function<std::vector<std::string>(const std::string&)>& rows,
                          const std::function<void(const std::string&, const std::string&)>& exec,
                          const std::string& table, const std::string& held)
{
    bool deleted = false;
    for (const std::string& info : rows("PRAGMA table_info(\"" + table + "\")")) {
        const auto from = info.find('|') + 1;
        const std::string name = info.substr(from, info.find('|', from) - from);
        const std::string where = " FROM \"" + table + "\" WHERE CAST(\"" + name + "\" AS TEXT) = '" + held + "'";
        if (held.find('\'') != std::string::npos || rows("SELECT COUNT(*)" + where) == std::vector<std::string>{"0"})
            continue;
        exec("DELETE" + where, held);
        deleted = true;
    }
    return deleted;
}

// The column "the value held, its register row deleted".
inline void ExpectHeldDeletedHolds(ui::Driver& d, const std::vector<SweptWindow>& windows,
                                   const std::vector<BoxRow>& boxRows, const HeldCase& c,
                                   const std::function<std::vector<std::string>(const std::string&)>& rows,
                                   const std::function<void(const std::string&, const std::string&)>& exec)
{
    const SweptWindow* w = FindSweptWindow(windows, c.row);
    ASSERT_TRUE(w);
    const std::string held = FirstShown(d, *w, c.row);
    const std::string table = LookupTableBehind(d, *w, c.row);
    if (table.empty())
        return;
    // Another box of the window, the last with no register behind it (a
    // code typed there would bring its own description along, and the last
    // boxes take the plainest fields), is typed: the record is altered
    // through it.
    const std::vector<BoxRow> swept = RowsSwept(boxRows);
    const BoxRow* typed = nullptr;
    for (auto r = swept.rbegin(); r != swept.rend(); ++r)
        if (r->window == c.row.window && r->record == c.row.record && r->box != c.row.box
            && LookupTableBehind(d, *w, *r).empty()) {
            typed = &*r;
            break;
        }
    if (!typed)
        return;
    if (held.empty() || !DeleteHeldRow(rows, exec, table, held))
        return;
    const RecordColumns columns = ColumnsOf(d, *w, *typed, rows);
    const std::vector<std::string> others = rows(columns.others);
    std::vector<std::string> said;
    std::string atSave;
    d.onModal("*", [&d](ui::Form& opened) { d.closeBox(opened); });
    WithShownRecord(d, *w, [&](ui::Form& f) {
        const std::vector<std::string> keyBoxes = w->keyBoxes.empty() ? DeclaredKeyBoxes(f) : w->keyBoxes;
        ui::TextBox& typedBox = BoxNamed(f, typed->box);
        ui::TextBox& box = BoxNamed(f, c.row.box);
        d.click(typedBox);
        d.press('A', ui::Mod::Ctrl);
        d.type(typed->typed);
        d.clearMessages();
        // A question the pass asks is answered No: it is counted as said.
        for (int i = 0; i < 4; ++i)
            d.answer(ui::mb::No);
        switch (c.way) {
        case Way::ClickNext:
            // A click into the box and on to the next.
            d.click(box);
            if (ui::TextBox* next = NextBoxAfter(f, box, w->newRecordBoxes, keyBoxes))
                d.click(*next);
            break;
        default: {
            // The Tab round to the box, then Enter or Tab out of it.
            const bool backwards = !ReachedWithout(f, d.focused(), &box, w->newRecordBoxes, false);
            for (int i = 0; i < 60 && d.focused() != &box && !IsIn(w->newRecordBoxes, d.focused()); ++i)
                d.press(ui::Key::Tab, backwards ? ui::Mod::Shift : ui::Mod::None);
            ASSERT_EQ(d.focused(), &box) << "the Tab round does not reach the box";
            d.press(c.way == Way::Enter ? ui::Key::Enter : ui::Key::Tab,
                    c.way == Way::ShiftTab ? ui::Mod::Shift : ui::Mod::None);
            break;
        }
        }
        d.dropAnswers();
        if (!f.loaded())
            return;
        for (const auto& m : d.messages())
            said.push_back(m.text);
        atSave = box.text();
        StoreRecord(d, *w, f);
    });
    EXPECT_EQ(said, std::vector<std::string>{}) << "passing through the box said something";
    EXPECT_EQ(atSave, held) << "the box no longer shows the value the record holds";
    EXPECT_EQ(rows(columns.others), others) << "a field the clerk did not type was stored changed";
}

}  // namespace testsupport

// The two columns over a sweep's rows; `exemptions` names the function
// giving the rows left out, argued.
#define BOX_SWEEP_HELD_VALUES(fixture, sweptWindows, sweptRows, exemptions)                                          \
    class fixture##Held : public fixture, public ::testing::WithParamInterface<testsupport::HeldCase> {};            \
    TEST_P(fixture##Held, ARefusedValueLeavesTheValueHeld)                                                           \
    {                                                                                                                \
        testsupport::ExpectRefusedValueHolds(d, sweptWindows(), GetParam(),                                          \
                                             [this](const std::string& sql) { return shop.rows(sql); });             \
    }                                                                                                                \
    TEST_P(fixture##Held, TheValueHeldStandsWhenItsRegisterRowIsDeleted)                                             \
    {                                                                                                                \
        testsupport::ExpectHeldDeletedHolds(                                                                         \
            d, sweptWindows(), sweptRows(), GetParam(), [this](const std::string& sql) { return shop.rows(sql); },   \
            [this](const std::string& sql, const std::string&) { shop.exec(sql); });                                 \
    }                                                                                                                \
    INSTANTIATE_TEST_SUITE_P(EveryBox, fixture##Held,                                                                \
                             ::testing::ValuesIn(testsupport::HeldCases(sweptWindows(), sweptRows(), exemptions())), \
                             testsupport::HeldCaseName)
