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
#include <algorithm>
#include <functional>
#include <ostream>
#include <set>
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
    // The window the swept one opens from, when the menu does not open it
    // alone (a closing opens over its sale): `show` runs there and ends in
    // the command that opens the swept window, where `keys` are typed.
    std::string over = {};
    // Shows the record when typing `keys` does not (a sale line held, then
    // called back into its entry row); runs over `over` when one is named.
    std::function<void(ui::Driver&, ui::Form&)> show = {};
    // Stores the record when a click on `save` answered Yes does not (the
    // line put back, then the sale closed); runs in place of that click.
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

// Opens the swept window and shows its record (typing its keys, or its own
// `show`, over the window it opens from), runs `work` over it, and closes
// what is still open.
inline void WithShownRecord(ui::Driver& d, const SweptWindow& w, const std::function<void(ui::Form&)>& work)
{
    if (w.over.empty()) {
        WithWindow(d, w.window, [&](ui::Form& f) {
            if (w.show)
                w.show(d, f);
            else
                d.type(w.keys);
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

// The window's save: its own `store`, or a click on `save` answered Yes.
inline void StoreRecord(ui::Driver& d, const SweptWindow& w, ui::Form& f)
{
    if (w.store) {
        w.store(d, f);
        return;
    }
    d.answer({ui::mb::Yes, ui::mb::Yes});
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

// The clerk's round over the other boxes once `typed` holds the new value:
// each usable box in tab order, a key box reached by Shift+Tab and left with
// Enter, any other clicked into (the next click, or the save, takes the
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
        for (int i = 0; i < 60 && d.focused() != next && !IsIn(passedBy, d.focused()); ++i)
            d.press(ui::Key::Tab, ui::Mod::Shift);
        if (d.focused() == next)
            d.press(ui::Key::Enter);
    }
}

// What one row's round saw: the messages the visits showed, the box's text
// at the save, and the column the box writes.
struct RoundSeen {
    std::vector<std::string> said;
    std::string atSave;
    std::string column;
};

// One row's round: the record shown, the new value typed over the box, every
// other box visited, then the window's save.
inline RoundSeen RunRound(ui::Driver& d, const SweptWindow& w, const BoxRow& row)
{
    RoundSeen seen;
    seen.column = row.column;
    WithShownRecord(d, w, [&](ui::Form& f) {
        if (seen.column.empty())
            seen.column = DeclaredColumn(f, row.box);
        ui::TextBox& box = BoxNamed(f, row.box);
        d.click(box);
        d.press('A', ui::Mod::Ctrl);
        d.type(row.typed);
        d.clearMessages();
        VisitEveryOtherBox(d, f, box, w.keyBoxes.empty() ? DeclaredKeyBoxes(f) : w.keyBoxes,
                           w.newRecordBoxes.empty() ? DeclaredNewRecordBoxes(f) : w.newRecordBoxes);
        seen.atSave = box.text();
        for (const auto& m : d.messages())
            seen.said.push_back(m.text);
        StoreRecord(d, w, f);
    });
    return seen;
}

}  // namespace testsupport
