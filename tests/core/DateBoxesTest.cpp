// Every date box of every window the registry opens reads a typed date by the
// shop's one rule: "10/01/30" is 10/01/2030 and "10/01/29" 10/01/2029 in all
// of them, and "10/01/0030" (a slipped year) is refused in words in all of
// them. The boxes are found in the windows themselves (a masked box of a date
// mask), never listed by hand. Each box is typed into as a clerk reaches it in
// a small seeded shop (the demo shop): by a click from the window's opening,
// or, for a window that first asks for a customer, a code or a stored record,
// after the keys and clicks of the window's row below. A box neither reaches
// fails, unless its row says why it takes no typing; a row naming no window or
// box fails.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/DemoShop.h"
#include "core/Globals.h"
#include "core/WindowRegistry.h"
#include "platform/ui/Driver.h"
#include "platform/ui/MaskEdBox.h"
#include "platform/ui/MessageBox.h"
#include "support/RegisterTestDatabase.h"

namespace {

constexpr const char* DateMask = "##/##/####";

// One thing the clerk does: a click on a control of the window (by name, with
// "(n)" for a member of an array), then keys typed ("\n" is Enter), the
// questions asked on the way answered as given.
struct Step {
    const char* click = nullptr;
    std::string keys = {};
    std::vector<int> answers = {};
};

// What makes a window's date boxes usable from its opening: a customer or
// code typed, a record shown, a line picked.
struct Gate {
    std::vector<Step> steps;
};

// The windows whose date boxes wait for something first, each with the
// clerk's way there in the seeded shop.
const std::map<std::string, Gate>& Gates()
{
    static const std::map<std::string, Gate> rows = {
    };
    return rows;
}

// A box that takes the three dates otherwise than a free box does, or none.
struct BoxRow {
    // Steps after the window's gate that bring the focus to the box (when a
    // click does not).
    std::vector<Step> steps = {};
    // Why the box is not tried (it shows a stored or computed date, or keeps
    // the one day its record is always stored under).
    const char* exempt = nullptr;
};

const std::map<std::string, BoxRow>& Boxes()
{
    static const std::map<std::string, BoxRow> rows = {
        {"FrmVenda.TxtData",
         {.exempt = "the sale's date is today or a day a manager consents to: another day asks for the manager's "
              "password (its own tests type into it)"}},
        {"FrmManutencaoNota.TxtProcesso", {.exempt = "shows the note's processing date; nothing typed there is read"}},
        {"FrmManutencaoNota.TxtVencimento", {.exempt = "shows the note's due date; the new one is typed in TxtData"}},
        {"FrmMostraBloqueio.TxtData", {.exempt = "shows the block's date and puts it back when left"}},
    };
    return rows;
}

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
        core::FillDemoShop(shop.database(), "Gerente");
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
    // The clerk's steps on window `w`.
    void run(ui::Form& w, const std::vector<Step>& steps)
    {
        for (const Step& step : steps) {
            for (int answer : step.answers)
                d.answer(answer);
            if (step.click) {
                std::string name = step.click;
                int index = -1;
                if (const auto open = name.find('('); open != std::string::npos) {
                    index = std::stoi(name.substr(open + 1));
                    name.resize(open);
                }
                auto* control = dynamic_cast<ui::Control*>(w.find(name, index));
                if (!control)
                    throw std::runtime_error(w.name() + " has no control " + step.click);
                d.click(*control);
            }
            d.type(step.keys);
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
    for (const auto& [box, row] : Boxes())
        EXPECT_TRUE(found.count(box)) << box << " has a row but no window shows it";
    std::set<std::string> windows;
    for (const auto& [box, window] : found)
        windows.insert(window);
    for (const auto& [window, gate] : Gates())
        EXPECT_TRUE(windows.count(window)) << window << " has a row but shows no date box";

    std::vector<std::string> unreached;
    std::size_t typedInto = 0;
    for (const auto& [boxName, window] : found) {
        const auto row = Boxes().find(boxName);
        if (row != Boxes().end() && row->second.exempt)
            continue;
        const auto gate = Gates().find(window);
        for (const Typed& typed : Cases) {
            SCOPED_TRACE(boxName + " typed " + typed.keys);
            std::string outcome;
            try {
                withWindow(window, [&](ui::Form& w) {
                    if (gate != Gates().end())
                        run(w, gate->second.steps);
                    if (row != Boxes().end())
                        run(w, row->second.steps);
                    ui::MaskEdBox* box = nullptr;
                    for (ui::MaskEdBox* b : DateBoxesOf(w))
                        if (BoxName(*b) == boxName)
                            box = b;
                    if (!box) {
                        outcome = "not shown";
                        return;
                    }
                    if (d.focused() != box && box->usable())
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
            typedInto += &typed == Cases ? 1 : 0;
            EXPECT_EQ(outcome, "ok");
        }
    }
    for (const std::string& box : unreached)
        ADD_FAILURE() << box << " is not reached by a click nor by its window's row";
    EXPECT_GE(typedInto, 150u) << "too few boxes typed into";
}

} // namespace
