#pragma once
// The deleted-elsewhere sweep over the box sweep's windows (found from the
// window registry): a stored record shown, a value typed over it, the record
// deleted by another workstation, then the clerk passes through one of the
// window's key boxes - a click in and back out, the keyboard in and on by
// Tab, the keyboard in and Enter - and takes what the screen then offers
// (Alterar, Gravar). The deletion is said in the deleted record's words and
// nothing stores the record again, under its own code or the next.
//
// Header-only, as the box sweep it builds on.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "core/DatabaseErrors.h"
#include "support/BoxSweep.h"

namespace testsupport {

// The way through the key box.
enum class Pass { Click, Tab, Enter };

inline const char* PassName(Pass p)
{
    switch (p) {
    case Pass::Click:
        return "Click";
    case Pass::Tab:
        return "Tab";
    case Pass::Enter:
        return "Enter";
    }
    return "?";
}

struct GoneCase {
    std::string window;
    std::string record;
    Pass pass = Pass::Click;
};

inline void PrintTo(const GoneCase& c, std::ostream* out)
{
    *out << c.window << c.record << "_" << PassName(c.pass);
}

// A window's key boxes where the sweep entry does not give them (a window
// outside the register family whose entry names its name boxes only), or
// why the window is not swept here (`exemption`, argued).
struct GoneKeys {
    std::string window;
    std::vector<std::string> keys;
    std::string exemption = {};
};

inline const GoneKeys* GoneKeysOf(const std::vector<GoneKeys>& table, const std::string& window)
{
    for (const GoneKeys& k : table)
        if (k.window == window)
            return &k;
    return nullptr;
}

// The boxes that name the record by its key: those the table gives; a
// register's declared key fields; another window's code box, the first of
// its sweep entry's key boxes (the name box after it finds the record by
// name, not by key).
inline std::vector<std::string> KeyBoxesOf(const ui::Form& form, const SweptWindow& w,
                                           const std::vector<GoneKeys>& table = {})
{
    if (const GoneKeys* k = GoneKeysOf(table, w.window))
        return k->keys;
    std::vector<std::string> out;
    if (const auto* reg = dynamic_cast<const class core::RegisterWindow*>(&form)) {
        const core::RegisterSpec& spec = reg->spec();
        for (const core::RegisterField& field : spec.fields)
            if (field.control
                && std::find(spec.keyFields.begin(), spec.keyFields.end(), field.name) != spec.keyFields.end())
                out.push_back(field.control->name());
        return out;
    }
    if (!w.keyBoxes.empty())
        out.push_back(w.keyBoxes.front());
    return out;
}

// A case for each window of `windows` not exempted and each way through a
// key box.
inline std::vector<GoneCase> GoneCases(const std::vector<SweptWindow>& windows, const std::vector<GoneKeys>& table = {})
{
    std::vector<GoneCase> out;
    for (const SweptWindow& w : windows)
        for (Pass p : {Pass::Click, Pass::Tab, Pass::Enter})
            if (const GoneKeys* k = GoneKeysOf(table, w.window); !k || k->exemption.empty())
            out.push_back({w.window, w.record, p});
    return out;
}

inline std::string GoneCaseName(const ::testing::TestParamInfo<GoneCase>& info)
{
    return info.param.window + info.param.record + "_" + PassName(info.param.pass);
}

// The first row of the window's that the box sweep types into, whose box
// names no key.
inline const BoxRow* TypedRowOf(const std::vector<BoxRow>& rows, const SweptWindow& w,
                                const std::vector<std::string>& keys)
{
    for (const BoxRow& row : rows)
        if (row.window == w.window && row.record == w.record && row.exemption.empty()
            && std::find(keys.begin(), keys.end(), row.box) == keys.end())
            return &row;
    return nullptr;
}

// The case over each key box of its window in turn; `exec` and `read` reach
// the shop's file.
inline void ExpectGoneSaid(ui::Driver& d, const std::vector<SweptWindow>& windows, const std::vector<BoxRow>& rows,
                           const GoneCase& c, const std::function<void(const std::string&)>& exec,
                           const std::function<std::vector<std::string>(const std::string&)>& read,
                           const std::vector<GoneKeys>& table = {})
{
    const SweptWindow& w = SweptWindowNamed(windows, c.window, c.record);
    // A list a visit opens is closed unchosen.
    d.onModal("*", [&d](ui::Form& list) { d.closeBox(list); });
    std::vector<std::string> keys;
    WithShownRecord(d, w, [&](ui::Form& f) { keys = KeyBoxesOf(f, w, table); });
    ASSERT_FALSE(keys.empty()) << "no key box";
    const BoxRow* typed = TypedRowOf(rows, w, keys);
    ASSERT_TRUE(typed) << "no box to type over";
    const std::string deleted = core::DatabaseErrorText(db::err::RecordDeleted);
    const std::string count = "SELECT COUNT(*) FROM " + w.table;
    const std::string named = "SELECT COUNT(*) FROM " + w.table + " WHERE " + w.where;
    for (const std::string& key : keys) {
        SCOPED_TRACE(key);
        exec("CREATE TEMP TABLE Kept AS SELECT * FROM " + w.table + " WHERE " + w.where);
        const std::string before = read(count).front();
        std::vector<std::string> said;
        WithShownRecord(d, w, [&](ui::Form& f) {
            ui::TextBox& box = BoxNamed(f, typed->box);
            d.click(box);
            d.press('A', ui::Mod::Ctrl);
            d.type(typed->typed);
            exec("DELETE FROM " + w.table + " WHERE " + w.where);
            d.clearMessages();
            ui::TextBox& through = BoxNamed(f, key);
            if (c.pass == Pass::Click) {
                d.click(through);
                if (f.loaded() && d.focused() == &through)
                    d.click(box);
            } else {
                const bool backwards = ReachedWithout(f, d.focused(), &through, w.newRecordBoxes, true);
                for (int i = 0; i < 60 && d.focused() != &through && !IsIn(w.newRecordBoxes, d.focused()); ++i)
                    d.press(ui::Key::Tab, backwards ? ui::Mod::Shift : ui::Mod::None);
                if (d.focused() == &through)
                    d.press(c.pass == Pass::Tab ? ui::Key::Tab : ui::Key::Enter);
            }
            // What the screen then offers is taken.
            for (const char* command : {"CmdAlterar", "CmdGravar"}) {
                if (!f.loaded())
                    break;
                auto* button = dynamic_cast<ui::Control*>(f.find(command));
                if (!button || !button->usable())
                    continue;
                for (int a : w.answers)
                    d.answer(a);
                d.click(*button);
            }
            for (const auto& m : d.messages())
                said.push_back(m.text);
        });
        EXPECT_TRUE(std::find(said.begin(), said.end(), deleted) != said.end())
            << "the deletion was not said; said: " << ::testing::PrintToString(said);
        EXPECT_EQ(read(named).front(), "0") << "stored again under its own key";
        EXPECT_EQ(std::stoi(read(count).front()) + 1, std::stoi(before)) << "stored again under another key";
        exec("DELETE FROM " + w.table + " WHERE " + w.where);
        exec("INSERT INTO " + w.table + " SELECT * FROM Kept");
        exec("DROP TABLE Kept");
    }
}

}  // namespace testsupport

// The deleted-elsewhere tests of a sweep, one per window and way, with the
// key boxes or exemptions `goneKeys` (a function) gives: `fixture`
// holds the shop (`shop`, with exec() and rows()) and the driver (`d`);
// `sweptWindows` and `sweptRows` name the functions giving the box sweep's
// windows and rows.
#define GONE_SWEEP_WITH(fixture, sweptWindows, sweptRows, goneKeys)                                                  \
    class fixture##Gone : public fixture, public ::testing::WithParamInterface<testsupport::GoneCase> {};          \
    TEST_P(fixture##Gone, ARecordDeletedElsewhereIsSaidThroughEveryKeyBox)                                          \
    {                                                                                                              \
        testsupport::ExpectGoneSaid(                                                                               \
            d, sweptWindows(), sweptRows(), GetParam(), [this](const std::string& sql) { shop.exec(sql); },        \
            [this](const std::string& sql) { return shop.rows(sql); }, goneKeys());                                \
    }                                                                                                              \
    INSTANTIATE_TEST_SUITE_P(EveryKeyBox, fixture##Gone,                                                           \
                             ::testing::ValuesIn(testsupport::GoneCases(sweptWindows(), goneKeys())),              \
                             testsupport::GoneCaseName)

// The same where every window's key boxes come from its register or its
// sweep entry.
#define GONE_SWEEP(fixture, sweptWindows, sweptRows)                                                               \
    inline const std::vector<testsupport::GoneKeys>& fixture##NoGoneKeys()                                          \
    {                                                                                                              \
        static const std::vector<testsupport::GoneKeys> none;                                                      \
        return none;                                                                                               \
    }                                                                                                              \
    GONE_SWEEP_WITH(fixture, sweptWindows, sweptRows, fixture##NoGoneKeys)
