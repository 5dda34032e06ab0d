#pragma once
// The button sweep: a row for every button a clerk can click on the record
// shown by every window of a program's box sweep (tests/support/BoxSweep.h,
// whose windows are found from the window registry). Each row shows the
// record, types one field (the window's first swept box, its row's value),
// clicks the button, closes unchosen every window the click opens and
// answers No to every question it asks, then saves: the stored record is
// what the screen showed with the typed field alone changed, or the save is
// refused in words and the record stands as it was; either way the boxes
// show at the save what they showed before the click. A lookup that empties
// its box for the list gives back what it emptied (a required box left empty
// would otherwise pass as a refusal in words); a button working figures out
// again argues in its row why it changes the boxes; a button dropping the
// record knowingly (Limpar, Fechar) carries the argued exemption in its row.
// A button with no row fails the completeness test.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "core/LookupList.h"
#include "platform/runtime/Text.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/TextBox.h"
#include "support/BoxSweep.h"

namespace testsupport {

struct ButtonRow {
    std::string window;
    std::string button;
    // Why the case is not run, argued; the row still counts.
    std::string exemption = {};
    // The answer that declines the button's questions (Cancel to "Pronto
    // para imprimir?").
    int declines = ui::mb::No;
    // The button opens a file dialog, cancelled.
    bool opensDialog = false;
    // Which record of the window the row clicks on, when it is swept on
    // records of two kinds (SweptWindow::record).
    std::string record = {};
    // Why the button, closed unchosen and answered No, rightly changes what
    // the boxes show (figures worked out again), argued; empty, the boxes
    // must show at the save what they showed before the click.
    std::string changesScreen = {};
};

inline void PrintTo(const ButtonRow& row, std::ostream* out)
{
    *out << row.window << (row.record.empty() ? "" : "_" + row.record) << "." << row.button;
}

inline std::string ButtonRowName(const ::testing::TestParamInfo<ButtonRow>& info)
{
    return info.param.window + (info.param.record.empty() ? "" : "_" + info.param.record) + "_" + info.param.button;
}

// The buttons a clerk can click now, the window's save apart (the case's own
// last click), in tab order.
inline std::vector<ui::CommandButton*> UsableButtons(const ui::Form& form, const std::string& save)
{
    std::vector<ui::CommandButton*> out;
    for (ui::Control* c : form.tabOrder())
        if (auto* b = dynamic_cast<ui::CommandButton*>(c); b && b->usable() && b->name() != save)
            out.push_back(b);
    return out;
}

// The box a button's case types into: the window's first box row run by the
// box sweep, or the one `typedBoxes` names for the window (where the first
// box's value brings another column along, a state's name with its code).
inline const BoxRow* TypedRowOf(const std::vector<BoxRow>& rows, const SweptWindow& w,
                                const std::map<std::string, std::string>& typedBoxes)
{
    const auto named = typedBoxes.find(w.window);
    for (const BoxRow& r : rows)
        if (r.window == w.window && r.record == w.record && r.exemption.empty()
            && (named == typedBoxes.end() || named->second == r.box))
            return &r;
    return nullptr;
}

// A column as a select list names it: "Table.Column" (a joined record's)
// quoted part by part.
inline std::string QuotedColumn(const std::string& column)
{
    const auto dot = column.find('.');
    return dot == std::string::npos ? "\"" + column + "\""
                                    : "\"" + column.substr(0, dot) + "\".\"" + column.substr(dot + 1) + "\"";
}

// The record's columns but `column` and those in `leftOut`, as a select
// list; a record of joined tables ("A JOIN B ON ...") lists every table's,
// each named by its table.
inline std::string OtherColumns(const std::function<std::vector<std::string>(const std::string&)>& rows,
                                const std::string& table, const std::string& column,
                                const std::vector<std::string>& leftOut = {})
{
    std::vector<std::string> tables;
    for (std::size_t at = 0;;) {
        const auto join = table.find(" JOIN ", at);
        const std::string part = table.substr(at, join == std::string::npos ? std::string::npos : join - at);
        tables.push_back(part.substr(0, part.find(' ')));
        if (join == std::string::npos)
            break;
        at = join + 6;
    }
    std::string list;
    for (const std::string& t : tables)
        for (const std::string& info : rows("PRAGMA table_info(\"" + t + "\")")) {
            // cid|name|type|notnull|default|pk
            const auto from = info.find('|') + 1;
            const std::string name = info.substr(from, info.find('|', from) - from);
            if (name == column || (tables.size() > 1 && t + "." + name == column)
                || std::find(leftOut.begin(), leftOut.end(), name) != leftOut.end())
                continue;
            list += (list.empty() ? "" : ", ") + (tables.size() > 1 ? QuotedColumn(t + "." + name) : "\"" + name + "\"");
        }
    return list;
}

// The texts of the form's boxes, in tab order.
inline std::vector<std::string> BoxTexts(const ui::Form& form)
{
    std::vector<std::string> out;
    for (ui::Control* c : form.tabOrder())
        if (auto* box = dynamic_cast<ui::TextBox*>(c))
            out.push_back(box->name() + "=" + box->text());
    return out;
}

// The row's button clicked as the clerk does, every question it asks
// answered as the row says and the dialog it opens cancelled.
inline void ClickDeclining(ui::Driver& d, ui::Form& f, const ButtonRow& row)
{
    auto* button = dynamic_cast<ui::CommandButton*>(f.find(row.button));
    ASSERT_TRUE(button && button->usable()) << row.button << " cannot be clicked";
    for (int i = 0; i < 4; ++i)
        d.answer(row.declines);
    if (row.opensDialog)
        d.cancelDialog();
    d.click(*button);
    d.dropAnswers();
}

// The case of a window where nothing is typed over the record shown (every
// box row exempt: a settled cheque shown only to be reversed): the button
// clicked, what it opens closed unchosen and its questions answered No, the
// record must still be shown as it was, every box of its rows as before and
// the save still there to press.
inline void ExpectShownRecordStands(ui::Driver& d, const SweptWindow& w, const std::vector<BoxRow>& boxRows,
                                    const ButtonRow& row)
{
    d.onModal("*", [&d](ui::Form& opened) { d.closeBox(opened); });
    WithShownRecord(d, w, [&](ui::Form& f) {
        const auto shown = [&] {
            std::vector<std::string> texts;
            for (const BoxRow& r : boxRows)
                if (r.window == w.window && r.record == w.record)
                    texts.push_back(r.box + "=" + BoxNamed(f, r.box).text());
            return texts;
        };
        const std::vector<std::string> before = shown();
        ASSERT_FALSE(before.empty()) << "no box of " << w.window << " to watch";
        ASSERT_NO_FATAL_FAILURE(ClickDeclining(d, f, row));
        ASSERT_TRUE(f.loaded() && f.visible()) << "the button closed the window";
        EXPECT_EQ(shown(), before) << "the record shown was emptied or changed";
        auto* save = dynamic_cast<ui::Control*>(f.find(w.save));
        EXPECT_TRUE(save && save->usable()) << "the button left no " << w.save << " to press";
    });
}

// The case: the record shown, the field typed, the button clicked (what it
// opens closed unchosen, its questions answered No), then the save.
// `workedOut` names, by window, the columns its save works out again from
// the figures typed and the open invoice: they follow the typed field, so
// they are not held to what was stored.
// What the clerk does over the record shown once the field is typed (the
// row's button clicked, an option clicked again), and what the windows it
// opens get before they are closed unchosen (nothing, by default).
struct SweptAction {
    std::function<void(ui::Driver&, ui::Form&)> act;
    std::function<void(ui::Form& opened, ui::Form& swept)> opened = {};
};

inline void ExpectActionHolds(ui::Driver& d, const SweptWindow& w, const std::vector<BoxRow>& boxRows,
                              const std::map<std::string, std::string>& typedBoxes, const std::string& changesScreen,
                              const SweptAction& action,
                              const std::function<std::vector<std::string>(const std::string&)>& rows,
                              const std::map<std::string, std::vector<std::string>>& workedOut);

inline void ExpectButtonHolds(ui::Driver& d, const std::vector<SweptWindow>& windows, const std::vector<BoxRow>& boxRows,
                              const std::map<std::string, std::string>& typedBoxes, const ButtonRow& row,
                              const std::function<std::vector<std::string>(const std::string&)>& rows,
                              const std::map<std::string, std::vector<std::string>>& workedOut = {})
{
    const SweptWindow& w = SweptWindowNamed(windows, row.window, row.record);
    if (!TypedRowOf(boxRows, w, typedBoxes))
        return ExpectShownRecordStands(d, w, boxRows, row);
    ExpectActionHolds(d, w, boxRows, typedBoxes, row.changesScreen,
                      {[&row](ui::Driver& driver, ui::Form& f) { ClickDeclining(driver, f, row); }}, rows,
                      workedOut);
}

// The case: the record shown, the field typed, the action taken, then the
// save.
inline void ExpectActionHolds(ui::Driver& d, const SweptWindow& w, const std::vector<BoxRow>& boxRows,
                              const std::map<std::string, std::string>& typedBoxes, const std::string& changesScreen,
                              const SweptAction& action,
                              const std::function<std::vector<std::string>(const std::string&)>& rows,
                              const std::map<std::string, std::vector<std::string>>& workedOut)
{
    const BoxRow* typed = TypedRowOf(boxRows, w, typedBoxes);
    ASSERT_TRUE(typed) << "no box of " << w.window << " to type";
    std::string column = typed->column;
    if (column.empty())
        WithShownRecord(d, w, [&](ui::Form& f) { column = DeclaredColumn(f, typed->box); });
    ASSERT_FALSE(column.empty());
    const bool joined = w.table.find(" JOIN ") != std::string::npos;
    const std::string where = " FROM " + (joined ? w.table : "\"" + w.table + "\"") + " WHERE " + w.where;
    const auto computed = workedOut.find(w.window);
    const std::string othersQuery =
        "SELECT "
        + OtherColumns(rows, w.table, column,
                       computed == workedOut.end() ? std::vector<std::string>{} : computed->second)
        + where;
    const std::string typedQuery = "SELECT " + QuotedColumn(column) + where;
    // A record held by the window's own `store` is made as it is shown (a
    // conditional's item stored as it is entered), and its store writes
    // columns of its own (the completion): its stored columns are read once
    // it is shown, and only the typed one is judged, the record standing.
    const bool held = static_cast<bool>(w.store);
    std::vector<std::string> others = rows(othersQuery);
    std::vector<std::string> before = rows(typedQuery);
    // A save that writes a new row (an adjustment logged) has no stored
    // record to hold the other fields against: the screen it stores from
    // must show at the save what it showed before the click.
    const bool newRow = !held && others.empty();
    std::vector<std::string> screenBeforeClick;
    std::vector<std::string> screenAtSave;

    bool saved = false;
    std::vector<std::string> saidAtSave;
    ui::Form* swept = nullptr;
    d.onModal("*", [&d, &action, &swept](ui::Form& opened) {
        if (action.opened && swept)
            action.opened(opened, *swept);
        if (opened.loaded() && opened.visible())
            d.closeBox(opened);
    });
    WithShownRecord(d, w, [&](ui::Form& f) {
        swept = &f;
        if (held) {
            others = rows(othersQuery);
            before = rows(typedQuery);
        }
        ui::TextBox& box = BoxNamed(f, typed->box);
        d.click(box);
        d.press('A', ui::Mod::Ctrl);
        d.type(typed->typed);
        screenBeforeClick = BoxTexts(f);
        ASSERT_NO_FATAL_FAILURE(action.act(d, f));
        // A window whose record is stored by its own `store` (a conditional
        // whose item is stored as it is entered) has no one save button.
        auto* save = w.store ? nullptr : dynamic_cast<ui::Control*>(f.find(w.save));
        if (!f.loaded() || !f.visible() || (!w.store && !save))
            return;
        screenAtSave = BoxTexts(f);
        // What the window's own rule asks for before its save (figures
        // worked out again) may be what makes the save usable.
        if (save && w.beforeSave && !save->usable())
            w.beforeSave(d, f);
        if (save && !save->usable())
            return;
        d.clearMessages();
        StoreRecord(d, w, f);
        saved = true;
        for (const auto& m : d.messages())
            if (m.answer != ui::mb::Yes)
                saidAtSave.push_back(m.text);
    });
    ASSERT_TRUE(saved) << "the button left no save to press";
    if (held) {
        EXPECT_EQ(rows(othersQuery).size(), others.size()) << "the record held was lost";
    } else if (!newRow) {
        EXPECT_EQ(rows(othersQuery), others) << "a field the clerk did not type was stored changed";
    }
    // A new row's save stores from the screen, so its boxes are always held
    // whole. Otherwise the typed box may show what its leave made of the
    // typing ("75" as "75,00") but not be emptied; the others stand as shown.
    if (newRow) {
        EXPECT_EQ(screenAtSave, screenBeforeClick) << "the screen the save stores from lost what it showed";
    } else if (changesScreen.empty()) {
        const std::string typedBox = typed->box + "=";
        const auto split = [&typedBox](std::vector<std::string> texts) {
            const auto at = std::find_if(texts.begin(), texts.end(),
                                         [&](const std::string& t) { return t.rfind(typedBox, 0) == 0; });
            std::string typedText = at == texts.end() ? "" : at->substr(typedBox.size());
            if (at != texts.end())
                texts.erase(at);
            return std::make_pair(texts, typedText);
        };
        const auto [atSave, typedAtSave] = split(screenAtSave);
        const auto [beforeClick, typedBeforeClick] = split(screenBeforeClick);
        EXPECT_EQ(atSave, beforeClick) << "the boxes lost what they showed before the click";
        if (!typedBeforeClick.empty()) {
            EXPECT_NE(typedAtSave, "") << "the button emptied the typed box " << typed->box;
        }
    }
    if (rows(typedQuery) == std::vector<std::string>{typed->stored})
        return;
    EXPECT_NE(saidAtSave, std::vector<std::string>{}) << "the typed field was not stored, and nothing was said";
    EXPECT_EQ(rows(typedQuery), before) << "the save refused but the field was stored changed";
}

// --- The value held chosen again, the option chosen clicked again ---
//
// A lookup button empties its box for its list; the clerk who chooses in
// that list the very line the record holds has changed nothing, and neither
// has the clerk who clicks the option already chosen (or another and back):
// the save stores the typed field alone and the boxes show what they showed.
// A list that empties nothing (a record's code list) is driven by the line
// of what the boxes show: the record shown chosen again changes nothing
// either. The same list closed by Esc changes nothing; another line chosen
// shows another record whole, or hands its value to its box alone. A name
// list a register calls up by Enter in its emptied name box is driven the
// same way, the record shown chosen again.

// A code or name as a list's key and a box compare it: blanks and leading
// zeros aside, in capitals.
inline std::string HeldKey(const std::string& text)
{
    std::string t = rt::UCase(rt::Trim(text));
    const bool digits =
        !t.empty() && std::all_of(t.begin(), t.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
    if (digits)
        t.erase(0, std::min(t.find_first_not_of('0'), t.size() - 1));
    return t;
}

// In a lookup list opened over the swept window, the line holding the value
// of the first box the button emptied for it (what that box showed before
// the click, in `before`) is chosen as the clerk does, by a double click;
// true when there was one.
inline bool ChooseHeldLine(ui::Driver& d, ui::Form& opened, const ui::Form& swept,
                           const std::vector<std::string>& before, const std::string& button = {},
                           const std::string& recordTable = {})
{
    auto* list = dynamic_cast<core::LookupList*>(&opened);
    if (!list)
        return false;
    ui::ComboBox* combo = nullptr;
    for (ui::Component* c : opened.components())
        if ((combo = dynamic_cast<ui::ComboBox*>(c)))
            break;
    if (!combo)
        return false;
    const std::vector<std::string> now = BoxTexts(swept);
    // The first box the button emptied, then the names it emptied with it:
    // a list keyed by names hands back what the name box held, one keyed by
    // codes what the code box held. A code of another box emptied on the
    // way (a company's "001") is not taken for the list's.
    std::vector<std::string> held;
    for (std::size_t i = 0; i < before.size() && i < now.size(); ++i) {
        const std::string was = before[i].substr(before[i].find('=') + 1);
        const std::string is = now[i].substr(now[i].find('=') + 1);
        const bool name = std::any_of(was.begin(), was.end(), [](unsigned char c) { return std::isalpha(c) != 0; });
        if (!rt::Trim(was).empty() && rt::Trim(is).empty() && (held.empty() || name))
            held.push_back(was);
    }
    if (!held.empty()) {
        for (const std::string& value : held)
            for (int i = 0; i < combo->listCount(); ++i)
                if (HeldKey(list->keyOf(combo->list(i))) == HeldKey(value)) {
                    d.doubleClickItem(*combo, i);
                    return true;
                }
        // A name box emptied over a list of the window's own records, keyed
        // by their codes: the record shown is found by its code below.
        if (recordTable.empty() || rt::UCase(list->spec().table) != rt::UCase(recordTable))
            return false;
    }
    // A list opened over the screen as it stands (a record's code list): the
    // line of what a box shows, the record shown, chosen again.
    // The boxes nearest the button first, those before it in the tab order
    // first of all: the box a lookup button sits beside is the one it fills.
    const bool ownRecords = !recordTable.empty() && rt::UCase(list->spec().table) == rt::UCase(recordTable);
    std::vector<std::string> nearest;
    {
        std::vector<std::string> ahead, behind;
        bool past = false;
        std::size_t at = 0;
        for (ui::Control* c : swept.tabOrder()) {
            if (c->name() == button)
                past = true;
            if (!dynamic_cast<ui::TextBox*>(c) || at >= before.size())
                continue;
            (past ? behind : ahead).push_back(before[at++]);
        }
        nearest.assign(ahead.rbegin(), ahead.rend());
        nearest.insert(nearest.end(), behind.begin(), behind.end());
        // A list of values fills the box it sits beside; only a list of the
        // window's own records is looked for in every box (its code).
        if (!ownRecords && nearest.size() > 1)
            nearest.resize(1);
    }
    for (const std::string& box : nearest) {
        const std::string shown = HeldKey(box.substr(box.find('=') + 1));
        if (shown.empty())
            continue;
        for (int i = 0; i < combo->listCount(); ++i)
            if (HeldKey(list->keyOf(combo->list(i))) == shown) {
                d.doubleClickItem(*combo, i);
                return true;
            }
    }
    return false;
}

// The row's button clicked, the line the record holds chosen again in the
// list it opens (its questions answered No); a button that opens no list
// holding the value it emptied is judged by the closed-unchosen column alone.
inline void ExpectHeldChosenAgainHolds(ui::Driver& d, const std::vector<SweptWindow>& windows,
                                       const std::vector<BoxRow>& boxRows,
                                       const std::map<std::string, std::string>& typedBoxes, const ButtonRow& row,
                                       const std::function<std::vector<std::string>(const std::string&)>& rows,
                                       const std::map<std::string, std::vector<std::string>>& workedOut = {})
{
    const SweptWindow& w = SweptWindowNamed(windows, row.window, row.record);
    if (!TypedRowOf(boxRows, w, typedBoxes))
        return;
    bool chosen = false;
    std::vector<std::string> beforeClick;
    SweptAction action{[&](ui::Driver& driver, ui::Form& f) {
                           beforeClick = BoxTexts(f);
                           ClickDeclining(driver, f, row);
                       },
                       [&](ui::Form& opened, ui::Form& swept) {
                           if (!chosen && ChooseHeldLine(d, opened, swept, beforeClick, row.button, w.table))
                               chosen = true;
                       }};
    ExpectActionHolds(d, w, boxRows, typedBoxes, row.changesScreen, action, rows, workedOut);
}

// The row's button clicked, every list it opens closed unchosen by Esc as
// the clerk does (the close box is the button column's own way): the save
// stores the typed field alone, as when the list is closed by its box.
inline void ExpectListEscapedHolds(ui::Driver& d, const std::vector<SweptWindow>& windows,
                                   const std::vector<BoxRow>& boxRows,
                                   const std::map<std::string, std::string>& typedBoxes, const ButtonRow& row,
                                   const std::function<std::vector<std::string>(const std::string&)>& rows,
                                   const std::map<std::string, std::vector<std::string>>& workedOut = {})
{
    const SweptWindow& w = SweptWindowNamed(windows, row.window, row.record);
    if (!TypedRowOf(boxRows, w, typedBoxes))
        return;
    SweptAction action{[&row](ui::Driver& driver, ui::Form& f) { ClickDeclining(driver, f, row); },
                       [&d](ui::Form& opened, ui::Form&) {
                           if (dynamic_cast<core::LookupList*>(&opened) && opened.loaded() && opened.visible())
                               d.press(ui::Key::Escape);
                       }};
    ExpectActionHolds(d, w, boxRows, typedBoxes, row.changesScreen, action, rows, workedOut);
}

// In a lookup list opened over the swept window, a line naming neither the
// record shown nor any value a box shows (in `before`) is chosen by a double
// click; the key chosen, or "" when there was none.
inline std::string ChooseAnotherLine(ui::Driver& d, ui::Form& opened, const std::vector<std::string>& before)
{
    auto* list = dynamic_cast<core::LookupList*>(&opened);
    if (!list)
        return {};
    ui::ComboBox* combo = nullptr;
    for (ui::Component* c : opened.components())
        if ((combo = dynamic_cast<ui::ComboBox*>(c)))
            break;
    if (!combo)
        return {};
    for (int i = 0; i < combo->listCount(); ++i) {
        const std::string key = list->keyOf(combo->list(i));
        if (HeldKey(key).empty())
            continue;
        const bool shown = std::any_of(before.begin(), before.end(), [&](const std::string& box) {
            return HeldKey(box.substr(box.find('=') + 1)) == HeldKey(key);
        });
        if (!shown) {
            d.doubleClickItem(*combo, i);
            return key;
        }
    }
    return {};
}

// The row's button clicked, another line chosen in the list it opens (its
// questions answered No). A list of the window's own records shows the one
// chosen whole: the typed field no longer on the screen, nothing of it
// stored over the record shown before. A list of values (a supplier, a
// bank) hands its value to its box: what was typed elsewhere stays.
inline void ExpectAnotherChosenHolds(ui::Driver& d, const std::vector<SweptWindow>& windows,
                                     const std::vector<BoxRow>& boxRows,
                                     const std::map<std::string, std::string>& typedBoxes, const ButtonRow& row,
                                     const std::function<std::vector<std::string>(const std::string&)>& rows)
{
    const SweptWindow& w = SweptWindowNamed(windows, row.window, row.record);
    const BoxRow* typed = TypedRowOf(boxRows, w, typedBoxes);
    if (!typed)
        return;
    std::string column = typed->column;
    if (column.empty())
        WithShownRecord(d, w, [&](ui::Form& f) { column = DeclaredColumn(f, typed->box); });
    const bool joined = w.table.find(" JOIN ") != std::string::npos;
    const std::string typedQuery = "SELECT " + QuotedColumn(column) + " FROM "
                                   + (joined ? w.table : "\"" + w.table + "\"") + " WHERE " + w.where;
    const std::vector<std::string> stored = rows(typedQuery);
    std::vector<std::string> before, after;
    std::string chosen, listTable, typedBefore, typedAfter;
    d.onModal("*", [&](ui::Form& opened) {
        if (auto* list = dynamic_cast<core::LookupList*>(&opened); list && chosen.empty()) {
            listTable = list->spec().table;
            chosen = ChooseAnotherLine(d, opened, before);
        }
        if (opened.loaded() && opened.visible())
            d.closeBox(opened);
    });
    WithShownRecord(d, w, [&](ui::Form& f) {
        ui::TextBox& box = BoxNamed(f, typed->box);
        // What the record shows is no other line.
        before = BoxTexts(f);
        d.click(box);
        d.press('A', ui::Mod::Ctrl);
        d.type(typed->typed);
        typedBefore = box.text();
        ASSERT_NO_FATAL_FAILURE(ClickDeclining(d, f, row));
        if (f.loaded()) {
            typedAfter = box.text();
            after = BoxTexts(f);
        }
        // The window closed over a choice not stored asks about it: No.
        for (int i = 0; i < 4; ++i)
            d.answer(ui::mb::No);
    });
    d.dropAnswers();
    if (chosen.empty())
        return;
    SCOPED_TRACE("the line of " + chosen + " chosen in the list of " + listTable);
    // The box the value went into: a part of the record's key (argued as
    // such in its row) names another record, which the window shows anew.
    const auto landed = std::find_if(boxRows.begin(), boxRows.end(), [&](const BoxRow& r) {
        return r.window == w.window && r.record == w.record && std::any_of(after.begin(), after.end(), [&](const std::string& b) {
                   return b.rfind(r.box + "=", 0) == 0 && HeldKey(b.substr(b.find('=') + 1)) == HeldKey(chosen);
               });
    });
    const bool ownRecords = rt::UCase(listTable) == rt::UCase(w.table);
    const bool namesRecord = ownRecords || (landed != boxRows.end() && !landed->exemption.empty());
    if (ownRecords) {
        EXPECT_NE(typedAfter, typedBefore) << "another record chosen, the typed field still shows what was typed";
    } else if (!namesRecord) {
        EXPECT_EQ(typedAfter, typedBefore) << "another value chosen, what was typed in " << typed->box << " went";
    }
    EXPECT_EQ(rows(typedQuery), stored) << "the record shown before was stored changed";
}

// Every window's name box (a register's description, or the name beside a
// window's code) emptied and Enter pressed, as a clerk calls up its own list: the record shown chosen again in
// it changes nothing, and the save stores the typed field alone. A window
// whose emptied name box opens no list is not judged here.
inline void ExpectNameListsHold(ui::Driver& d, const std::vector<SweptWindow>& windows,
                                const std::vector<BoxRow>& boxRows,
                                const std::map<std::string, std::string>& typedBoxes,
                                const std::function<std::vector<std::string>(const std::string&)>& rows,
                                const std::map<std::string, std::vector<std::string>>& workedOut = {})
{
    for (const SweptWindow& w : windows) {
        if (!TypedRowOf(boxRows, w, typedBoxes) || w.store)
            continue;
        std::string nameBox;
        d.onModal("*", [&d](ui::Form& opened) { d.closeBox(opened); });
        WithShownRecord(d, w, [&](ui::Form& f) {
            // A register's description box; a window of its own, the name
            // beside its code.
            if (const auto* reg = dynamic_cast<const class core::RegisterWindow*>(&f)) {
                const core::RegisterSpec& spec = reg->spec();
                if (!spec.descriptionFields.empty())
                    for (const core::RegisterField& field : spec.fields)
                        if (field.name == spec.descriptionFields.back() && field.control)
                            nameBox = field.control->name();
            } else if (w.keyBoxes.size() == 2 && w.keyBoxes.front() == "TxtCodigo") {
                nameBox = w.keyBoxes.back();
            }
        });
        if (nameBox.empty())
            continue;
        // The field typed is another than the name: the first box swept
        // beside it.
        std::map<std::string, std::string> typedHere = typedBoxes;
        const auto other = std::find_if(boxRows.begin(), boxRows.end(), [&](const BoxRow& r) {
            return r.window == w.window && r.record == w.record && r.exemption.empty() && r.box != nameBox;
        });
        if (other == boxRows.end())
            continue;
        typedHere[w.window] = other->box;
        // The field stored once first, as typed, with what its value brings
        // along (a code's description): the case then holds the row to it.
        d.onModal("*", [&d](ui::Form& opened) { d.closeBox(opened); });
        WithShownRecord(d, w, [&](ui::Form& f) {
            ui::TextBox& box = BoxNamed(f, other->box);
            d.click(box);
            d.press('A', ui::Mod::Ctrl);
            d.type(other->typed);
            StoreRecord(d, w, f);
        });
        SCOPED_TRACE(w.window + "." + nameBox + " emptied, Enter");
        bool chosen = false;
        std::string listed;
        std::vector<std::string> beforeEmptying;
        SweptAction action{[&](ui::Driver& driver, ui::Form& f) {
                               ui::TextBox& box = BoxNamed(f, nameBox);
                               beforeEmptying = BoxTexts(f);
                               driver.click(box);
                               driver.press('A', ui::Mod::Ctrl);
                               driver.press(ui::Key::Delete);
                               for (int i = 0; i < 4; ++i)
                                   driver.answer(ui::mb::No);
                               driver.press(ui::Key::Enter);
                               driver.dropAnswers();
                           },
                           [&](ui::Form& opened, ui::Form& swept) {
                               if (dynamic_cast<const core::LookupList*>(&opened) && listed.empty())
                                   listed = opened.name();
                               if (!chosen && ChooseHeldLine(d, opened, swept, beforeEmptying, "", w.table))
                                   chosen = true;
                           }};
        // Probed first: a name box whose Enter opens no list is no case.
        bool opens = false;
        d.onModal("*", [&](ui::Form& opened) {
            if (dynamic_cast<const core::LookupList*>(&opened))
                opens = true;
            d.closeBox(opened);
        });
        WithShownRecord(d, w, [&](ui::Form& f) {
            ui::TextBox& box = BoxNamed(f, nameBox);
            d.click(box);
            d.press('A', ui::Mod::Ctrl);
            d.press(ui::Key::Delete);
            for (int i = 0; i < 4; ++i)
                d.answer(ui::mb::No);
            d.press(ui::Key::Enter);
            for (int i = 0; i < 4; ++i)
                d.answer(ui::mb::No);
        });
        d.dropAnswers();
        if (!opens)
            continue;
        ExpectActionHolds(d, w, boxRows, typedHere, "", action, rows, workedOut);
        EXPECT_TRUE(chosen) << nameBox << " opens " << listed << ", and no line of it names the record shown";
    }
}

// The option buttons a clerk can click on the record shown, in tab order.
inline std::vector<ui::OptionButton*> UsableOptions(const ui::Form& form)
{
    std::vector<ui::OptionButton*> out;
    for (ui::Control* c : form.tabOrder())
        if (auto* o = dynamic_cast<ui::OptionButton*>(c); o && o->usable())
            out.push_back(o);
    return out;
}

// Every window's chosen options: each clicked again, and each left for
// every other option of its group and chosen back; the save stores the
// typed field alone and the boxes show what they showed.
inline void ExpectChosenOptionsHold(ui::Driver& d, const std::vector<SweptWindow>& windows,
                                    const std::vector<BoxRow>& boxRows,
                                    const std::map<std::string, std::string>& typedBoxes,
                                    const std::function<std::vector<std::string>(const std::string&)>& rows,
                                    const std::map<std::string, std::vector<std::string>>& workedOut = {})
{
    for (const SweptWindow& w : windows) {
        if (!TypedRowOf(boxRows, w, typedBoxes))
            continue;
        // The chosen options and the others of their groups, as the record
        // shows them: (chosen, other), other empty for the click again.
        std::vector<std::pair<std::string, std::string>> cases;
        d.onModal("*", [&d](ui::Form& opened) { d.closeBox(opened); });
        WithShownRecord(d, w, [&](ui::Form& f) {
            const std::vector<ui::OptionButton*> options = UsableOptions(f);
            for (ui::OptionButton* o : options) {
                if (!o->value())
                    continue;
                cases.emplace_back(o->displayName(), "");
                for (ui::OptionButton* other : options)
                    if (other != o && other->container() == o->container())
                        cases.emplace_back(o->displayName(), other->displayName());
            }
            if (w.store)
                StoreRecord(d, w, f);
        });
        for (const auto& [chosen, other] : cases) {
            SCOPED_TRACE(w.window + (w.record.empty() ? "" : " (" + w.record + ")") + ": " + chosen
                         + (other.empty() ? " clicked again" : " left for " + other + " and chosen back"));
            const auto option = [](ui::Form& f, const std::string& name) -> ui::OptionButton& {
                for (ui::OptionButton* o : UsableOptions(f))
                    if (o->displayName() == name)
                        return *o;
                throw std::runtime_error(name + " cannot be clicked");
            };
            ExpectActionHolds(d, w, boxRows, typedBoxes, "",
                              {[&option, chosenName = chosen, otherName = other](ui::Driver& driver, ui::Form& f) {
                                  if (!otherName.empty())
                                      driver.click(option(f, otherName));
                                  driver.click(option(f, chosenName));
                              }},
                              rows, workedOut);
        }
    }
}

// Every button a clerk can click on each window's shown record has a row,
// and every row names such a button.
inline void ExpectEveryButtonHasARow(ui::Driver& d, const std::vector<SweptWindow>& windows,
                                     const std::vector<ButtonRow>& rows)
{
    for (const SweptWindow& w : windows) {
        std::vector<std::string> found;
        WithShownRecord(d, w, [&](ui::Form& f) {
            for (const ui::CommandButton* b : UsableButtons(f, w.save))
                found.push_back(b->name());
            // A record held by the window's own `store` is stored before
            // the window closes, as the box rows leave it.
            if (w.store)
                StoreRecord(d, w, f);
        });
        for (const std::string& name : found)
            EXPECT_TRUE(std::any_of(rows.begin(), rows.end(),
                                    [&](const ButtonRow& r) {
                                        return r.window == w.window && r.record == w.record && r.button == name;
                                    }))
                << w.window << (w.record.empty() ? "" : " (" + w.record + ")") << "." << name << " has no row";
        for (const ButtonRow& r : rows) {
            if (r.window != w.window || r.record != w.record)
                continue;
            EXPECT_TRUE(std::find(found.begin(), found.end(), r.button) != found.end())
                << r.window << "." << r.button << " names no button a clerk can click on the record shown";
        }
    }
}

inline std::vector<ButtonRow> ButtonRowsRun(const std::vector<ButtonRow>& rows)
{
    std::vector<ButtonRow> out;
    std::copy_if(rows.begin(), rows.end(), std::back_inserter(out),
                 [](const ButtonRow& r) { return r.exemption.empty(); });
    return out;
}

// No window's save works out columns again.
inline const std::map<std::string, std::vector<std::string>>& NothingWorkedOut()
{
    static const std::map<std::string, std::vector<std::string>> none;
    return none;
}

}  // namespace testsupport

// The button tests of a sweep: one per row without an exemption, and the
// completeness test; `fixture` holds `shop` and `d`, `sweptWindows`,
// `sweptRows`, `typedBoxes` and `buttonRows` name the functions giving the
// box sweep's windows and rows, the box typed where it is not the first,
// and the button rows; BUTTON_SWEEP_WORKED_OUT's `workedOut` names the
// function giving, by window, the columns its save works out again.
#define BUTTON_SWEEP_WORKED_OUT(fixture, sweptWindows, sweptRows, typedBoxes, buttonRows, workedOut)                \
    class fixture##Buttons : public fixture, public ::testing::WithParamInterface<testsupport::ButtonRow> {};     \
    TEST_P(fixture##Buttons, ClosedUnchosenTheSaveStoresTheTypedFieldAloneOrRefusesInWords)                      \
    {                                                                                                             \
        testsupport::ExpectButtonHolds(                                                                           \
            d, sweptWindows(), sweptRows(), typedBoxes(), GetParam(),                                             \
            [this](const std::string& sql) { return shop.rows(sql); }, workedOut());                              \
    }                                                                                                             \
    INSTANTIATE_TEST_SUITE_P(EveryButton, fixture##Buttons,                                                       \
                             ::testing::ValuesIn(testsupport::ButtonRowsRun(buttonRows())),                      \
                             testsupport::ButtonRowName);                                                         \
    TEST_F(fixture, EveryButtonHasARow)                                                                           \
    {                                                                                                             \
        testsupport::ExpectEveryButtonHasARow(d, sweptWindows(), buttonRows());                                   \
    }

#define BUTTON_SWEEP(fixture, sweptWindows, sweptRows, typedBoxes, buttonRows)                                      \
    BUTTON_SWEEP_WORKED_OUT(fixture, sweptWindows, sweptRows, typedBoxes, buttonRows,                              \
                            testsupport::NothingWorkedOut)

// The list columns over every button row: the value held (or the record
// shown) chosen again, the list closed by Esc, another line chosen; `workedOut`
// names the function giving, by window, the columns its save works out again.
#define BUTTON_SWEEP_LISTS_WORKED_OUT(fixture, sweptWindows, sweptRows, typedBoxes, buttonRows, workedOut)        \
    class fixture##HeldAgain : public fixture, public ::testing::WithParamInterface<testsupport::ButtonRow> {};  \
    TEST_P(fixture##HeldAgain, TheValueHeldChosenAgainInItsListChangesNothing)                                    \
    {                                                                                                             \
        testsupport::ExpectHeldChosenAgainHolds(                                                                  \
            d, sweptWindows(), sweptRows(), typedBoxes(), GetParam(),                                             \
            [this](const std::string& sql) { return shop.rows(sql); }, workedOut());                              \
    }                                                                                                             \
    TEST_P(fixture##HeldAgain, ItsListClosedByEscChangesNothing)                                                  \
    {                                                                                                             \
        testsupport::ExpectListEscapedHolds(d, sweptWindows(), sweptRows(), typedBoxes(), GetParam(),             \
                                            [this](const std::string& sql) { return shop.rows(sql); },            \
                                            workedOut());                                                         \
    }                                                                                                             \
    TEST_P(fixture##HeldAgain, AnotherChosenInItsListIsShownWholeOrTakenAlone)                                    \
    {                                                                                                             \
        testsupport::ExpectAnotherChosenHolds(d, sweptWindows(), sweptRows(), typedBoxes(), GetParam(),           \
                                              [this](const std::string& sql) { return shop.rows(sql); });         \
    }                                                                                                             \
    INSTANTIATE_TEST_SUITE_P(EveryButton, fixture##HeldAgain,                                                     \
                             ::testing::ValuesIn(testsupport::ButtonRowsRun(buttonRows())),                      \
                             testsupport::ButtonRowName);                                                         \
    TEST_F(fixture, TheRecordShownChosenAgainFromItsNameListChangesNothing)                                       \
    {                                                                                                             \
        testsupport::ExpectNameListsHold(d, sweptWindows(), sweptRows(), typedBoxes(),                            \
                                         [this](const std::string& sql) { return shop.rows(sql); },               \
                                         workedOut());                                                            \
    }

// The list columns, and "the option chosen clicked again" over every window
// swept.
#define BUTTON_SWEEP_CHOSEN_AGAIN(fixture, sweptWindows, sweptRows, typedBoxes, buttonRows)                       \
    BUTTON_SWEEP_LISTS_WORKED_OUT(fixture, sweptWindows, sweptRows, typedBoxes, buttonRows,                        \
                                  testsupport::NothingWorkedOut);                                                 \
    TEST_F(fixture, TheOptionChosenClickedAgainChangesNothing)                                                    \
    {                                                                                                             \
        testsupport::ExpectChosenOptionsHold(d, sweptWindows(), sweptRows(), typedBoxes(),                        \
                                             [this](const std::string& sql) { return shop.rows(sql); });          \
    }
