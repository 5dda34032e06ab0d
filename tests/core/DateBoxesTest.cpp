// Every date box of every window the registry opens reads a typed date by the
// shop's one rule: "10/01/30" is 10/01/2030 and "10/01/29" 10/01/2029 in all
// of them, and "10/01/0030" (a slipped year) is refused in words in all of
// them. The boxes are found in the windows themselves (a masked box of a date
// mask), never listed by hand. Each box a click reaches from the window's
// opening is typed into; a box a click does not reach (its window gates it
// behind a customer, a code or a stored record) is counted, and that count
// may only fall: a new date box must be reachable, or have a row below saying
// how it is reached or why it takes no typing. A row naming no box fails.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/Globals.h"
#include "core/WindowRegistry.h"
#include "platform/ui/Driver.h"
#include "platform/ui/MaskEdBox.h"
#include "platform/ui/MessageBox.h"
#include "support/RegisterTestDatabase.h"

namespace {

constexpr const char* DateMask = "##/##/####";

// How a box no click reaches from the window's opening is reached, or why a
// clerk types nothing into it.
struct Reach {
    // Typed from the window's opening to bring the focus to the box, with the
    // answers to the questions asked on the way.
    std::string keys = {};
    std::vector<int> answers = {};
    // Or: why the box is not tried (it shows a stored or computed date, or
    // keeps the one day its record is always stored under).
    const char* exempt = nullptr;
};

const std::map<std::string, Reach>& Reaches()
{
    static const std::map<std::string, Reach> rows = {
        {"FrmVenda.TxtData",
         {.exempt = "the sale's date is today or a day a manager consents to: another day asks for the manager's "
              "password (its own tests type into it)"}},
        {"FrmManutencaoNota.TxtProcesso", {.exempt = "shows the note's processing date; nothing typed there is read"}},
        {"FrmManutencaoNota.TxtVencimento", {.exempt = "shows the note's due date; the new one is typed in TxtData"}},
        {"FrmMostraBloqueio.TxtData", {.exempt = "shows the block's date and puts it back when left"}},
    };
    return rows;
}

// Boxes no click reaches from their window's opening, and no row reaches yet.
constexpr std::size_t UnreachedBoxes = 107;

// Windows that show no window of the model to look into.
const std::map<std::string, const char*> NotLookedInto = {
    {"FrmImpressora", "the printer set-up is the system's dialog"},
};

std::string BoxName(const ui::Component& c)
{
    return c.form().name() + "." + c.name() + (c.index() >= 0 ? "(" + std::to_string(c.index()) + ")" : "");
}

std::vector<ui::MaskEdBox*> DateBoxesOf(ui::Form& w)
{
    std::vector<ui::MaskEdBox*> boxes;
    for (ui::Component* c : w.components())
        if (auto* box = dynamic_cast<ui::MaskEdBox*>(c); box && box->mask() == DateMask)
            boxes.push_back(box);
    return boxes;
}

struct Typed {
    const char* keys;
    const char* shown;   // nullptr: refused in words, the slipped year not kept
};
const Typed Cases[] = {{"100130", "10/01/2030"}, {"100129", "10/01/2029"}, {"10010030", nullptr}};

// Keeps the program running while each window is opened and closed: the
// last window closed ends it.
class Base : public ui::Form {
public:
    Base() : ui::Form("FrmBaseDatas") {}
};

class DateBoxes : public ::testing::Test {
protected:
    DateBoxes()
    {
        shop.exec("INSERT INTO Parametros (Titulo, Juros, DiasJuros, DataAtualizacao) VALUES ('Dolvex', '3', 0, ?)",
                  {rt::Date(2026, 3, 2)});
        core::UserLevel = "1";
        core::CurrentUserName = "Gerente";
        base_ = &d.start<Base>();
    }
    // Opens the window by its registered name and hands each window it shows
    // (modally or not) to `work`, then closes what is left open.
    void withWindow(const std::string& name, const std::function<void(ui::Form&)>& work)
    {
        std::set<std::string> handled;
        for (const std::string& other : core::RegisteredWindows())
            d.onModal(other, [&, other](ui::Form& w) {
                if (other == name && handled.insert(other).second)
                    work(w);
                if (w.loaded())
                    w.unload();
            });
        core::OpenWindow(name);
        while (ui::Form* left = d.active()) {
            if (left == base_)
                break;
            if (left->name() == name && handled.insert(name).second)
                work(*left);
            if (left->loaded())
                left->unload();
            if (d.active() == left)
                break;
        }
    }
    testsupport::RegisterTestDatabase shop;
    ui::Driver d;
    ui::Form* base_ = nullptr;
};

TEST_F(DateBoxes, EveryDateBoxReadsATypedDateByTheShopsOneRule)
{
    // The boxes as the windows make them.
    std::map<std::string, std::string> found;   // box -> window
    std::map<std::string, std::string> unopened;
    for (const std::string& name : core::RegisteredWindows()) {
        if (NotLookedInto.count(name))
            continue;
        try {
            withWindow(name, [&](ui::Form& w) {
                for (ui::MaskEdBox* box : DateBoxesOf(w))
                    found[BoxName(*box)] = name;
            });
        } catch (const std::exception& e) {
            unopened[name] = e.what();
        } catch (...) {
            unopened[name] = "the program ended";
        }
        if (d.ended())
            break;
        d.clearMessages();
    }
    EXPECT_GT(found.size(), 30u) << "the windows' date boxes were not found";
    for (const auto& [name, why] : unopened)
        ADD_FAILURE() << name << " did not open: " << why;
    for (const auto& [box, reach] : Reaches())
        EXPECT_TRUE(found.count(box)) << box << " has a row but no window shows it";

    std::vector<std::string> unreached;
    for (const auto& [boxName, window] : found) {
        const auto row = Reaches().find(boxName);
        if (row != Reaches().end() && row->second.exempt)
            continue;
        for (const Typed& typed : Cases) {
            SCOPED_TRACE(boxName + " typed " + typed.keys);
            std::string outcome;
            try {
                withWindow(window, [&](ui::Form& w) {
                    ui::MaskEdBox* box = nullptr;
                    for (ui::MaskEdBox* b : DateBoxesOf(w))
                        if (BoxName(*b) == boxName)
                            box = b;
                    if (!box) {
                        outcome = "not shown";
                        return;
                    }
                    if (row != Reaches().end()) {
                        for (int answer : row->second.answers)
                            d.answer(answer);
                        d.type(row->second.keys);
                    }
                    else if (box->usable())
                        d.click(*box);
                    if (d.focused() != box) {
                        outcome = "not reached";
                        return;
                    }
                    // Typed over whatever the box proposed, emptied first.
                    d.press(ui::Key::End);
                    for (int i = 0; i < 10; ++i)
                        d.press(ui::Key::Back);
                    d.press(ui::Key::Home);
                    d.clearMessages();
                    d.type(typed.keys);
                    d.press(ui::Key::Enter);
                    if (d.focused() == box && box->text().find('_') != std::string::npos)
                        d.press(ui::Key::Tab);
                    const bool spoke = !d.messages().empty();
                    if (typed.shown)
                        outcome = box->text() == typed.shown ? "ok" : "shows " + box->text();
                    else
                        outcome = box->text() != "10/01/0030" && spoke ? "ok"
                                                                        : "kept " + box->text() + (spoke ? "" : " silently");
                });
            } catch (const std::exception& e) {
                outcome = std::string("failed: ") + e.what();
            } catch (...) {
                outcome = "the program ended";
            }
            d.clearMessages();
            if (outcome == "not reached") {
                unreached.push_back(boxName);
                break;
            }
            EXPECT_EQ(outcome, "ok");
        }
    }
    EXPECT_LE(unreached.size(), UnreachedBoxes) << "a new date box no click reaches needs a row";
    EXPECT_GE(found.size() - unreached.size(), 20u) << "too few boxes typed into";
}

} // namespace
