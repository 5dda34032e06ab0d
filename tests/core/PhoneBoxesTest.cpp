// Every phone box of the program takes a number as it is typed today: an
// area code and eight digits, or nine for a mobile ("11999998888"), the
// ninth digit where the clerk types it, and a number typed over another,
// however the clerk went over it, keeps nothing of the one it replaced
// (neither a mobile's last digit nor its layout). The boxes are found, not listed:
// every window the registry opens, and every window its commands open, is
// looked through for the boxes showing the phone mask, each clicked into
// and typed into as a clerk does. The table below names them, so that a
// phone box that comes (or goes) is looked at.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/DemoShop.h"
#include "core/Globals.h"
#include "core/Masks.h"
#include "core/WindowRegistry.h"
#include "platform/runtime/Date.h"
#include "platform/ui/Application.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Driver.h"
#include "platform/ui/MaskEdBox.h"
#include "platform/ui/MessageBox.h"
#include "support/PhoneBoxTable.h"
#include "support/RegisterTestDatabase.h"

namespace {

class PhoneDesk : public ui::Form {
public:
    PhoneDesk() : ui::Form("FrmBaseTelefones") {}
};

// How the clerk goes over the number a box holds before typing the next:
// erases it with Backspaces from its end, goes to its start by Home and
// types over it, or erases it with Backspace over it selected (Ctrl+A, or
// Shift+Home from its end).
enum class Over { Erased, Home, SelectAllBackspace, ShiftHomeBackspace };

// What a phone box shows for what the clerk types into it emptied, then
// for `keys` typed over it the way said.
struct Typed {
    const char* held;   // typed into the emptied box first; none when empty
    Over over;
    const char* keys;
    const char* shown;
};
const Typed Numbers[] = {
    {"", Over::Erased, "11999998888", "(11)99999-8888"},   // a mobile: nine digits after the area code
    {"", Over::Erased, "4133334444", "(41)3333-4444"},     // a line of eight
    {"", Over::Erased, "119999988881", "(11)99999-8888"},  // no more than eleven
    // A line's number over a mobile's keeps none of it, however typed over.
    {"11999998888", Over::Home, "4133334444", "(41)3333-4444"},
    {"11999998888", Over::SelectAllBackspace, "4133334444", "(41)3333-4444"},
    {"11999998888", Over::ShiftHomeBackspace, "4133334444", "(41)3333-4444"},
    {"4133334444", Over::Home, "11999998888", "(11)99999-8888"},
};

bool Usable(const ui::Control& c)
{
    return c.usable() && c.tabStop();
}

class PhoneBoxes : public ::testing::Test {
protected:
    PhoneBoxes()
    {
        shop.exec("INSERT INTO Parametros (Titulo, Juros, DiasJuros, DataAtualizacao) VALUES ('Dolvex', '3', 0, ?)",
                  {rt::Date(2026, 3, 2)});
        core::UserLevel = "1";
        core::CurrentUserName = "Gerente";
        core::FillDemoShop(shop.database(), "Gerente");
        d.start<PhoneDesk>();
        d.onModal("*", [this](ui::Form& w) { lookThrough(w); });
    }

    // Every phone box of `w` typed into; then, for a window the registry
    // opened, each of its commands but the closing clicked once (what clears
    // the screen last) and the windows they open looked through the same
    // way.
    void lookThrough(ui::Form& w)
    {
        path_.push_back(w.name());
        ++depth_;
        typeIntoPhones(w);
        if (depth_ == 1) {
            // The first record shown, as a clerk brings one up by its code
            // (a key of two parts, a bank's and a branch's, box by box as
            // the window leads): the boxes and commands a shown record
            // opens are reached too.
            for (int part = 0; part < 2; ++part) {
                auto* box = dynamic_cast<ui::TextBox*>(ui::Application::instance().activeControl());
                if (!box || (part > 0 && !box->text().empty()) || !w.loaded() || !w.visible() || d.active() != &w)
                    break;
                answerNo();
                try {
                    d.type("1\n");
                } catch (const std::exception&) {
                }
                d.dropAnswers();
            }
            if (w.loaded() && w.visible() && d.active() == &w)
                typeIntoPhones(w);
            for (ui::CommandButton* b : testsupport::PhoneWalkCommands(w)) {
                if (!w.loaded() || !w.visible() || d.active() != &w)
                    break;
                // A clerk clicks a button with the mouse, tab stop or not.
                if (!b->usable())
                    continue;
                click(*b);
                // A button that first sends the clerk to an empty box (the
                // name the extra phones are kept under) is clicked again
                // once the box holds a name.
                auto* box = dynamic_cast<ui::TextBox*>(ui::Application::instance().activeControl());
                if (box && w.loaded() && w.visible() && d.active() == &w && &box->form() == &w
                    && box->text().empty() && !dynamic_cast<ui::MaskEdBox*>(box) && b->usable()) {
                    try {
                        d.type("Teste");
                    } catch (const std::exception&) {
                    }
                    click(*b);
                }
                if (w.loaded() && w.visible() && d.active() == &w)
                    typeIntoPhones(w);
            }
        }
        if (w.loaded())
            w.unload();
        --depth_;
        path_.pop_back();
    }

    void click(ui::CommandButton& b)
    {
        answerNo();
        try {
            d.click(b);
        } catch (const std::exception&) {
            // A printout's dialog or a box the walk has no answer for: the
            // command is left.
        }
        d.dropAnswers();
    }

    void answerNo()
    {
        for (int i = 0; i < 6; ++i)
            d.answer(ui::mb::No);
    }

    void typeIntoPhones(ui::Form& w)
    {
        for (ui::Component* c : w.components()) {
            auto* box = dynamic_cast<ui::MaskEdBox*>(c);
            if (!box || box->mask() != core::PhoneMask || !Usable(*box))
                continue;
            std::string name;
            for (const std::string& window : path_)
                name += (name.empty() ? "" : ">") + window;
            name += "." + box->displayName();
            for (const Typed& t : Numbers) {
                if (!w.loaded() || !w.visible() || d.active() != &w)
                    return;
                answerNo();
                try {
                    d.click(*box);
                    if (ui::Application::instance().activeControl() != box) {
                        d.dropAnswers();
                        break;
                    }
                    auto erase = [this] {
                        d.press(ui::Key::End);
                        for (int i = 0; i < 16; ++i)
                            d.press(ui::Key::Back);
                    };
                    erase();
                    if (*t.held) {
                        d.type(t.held);
                        switch (t.over) {
                        case Over::Erased:
                            erase();
                            break;
                        case Over::Home:
                            d.press(ui::Key::Home);
                            break;
                        case Over::SelectAllBackspace:
                            d.press('A', ui::Mod::Ctrl);
                            d.press(ui::Key::Back);
                            break;
                        case Over::ShiftHomeBackspace:
                            d.press(ui::Key::End);
                            d.press(ui::Key::Home, ui::Mod::Shift);
                            d.press(ui::Key::Back);
                            break;
                        }
                    }
                    d.type(t.keys);
                } catch (const std::exception&) {
                    d.dropAnswers();
                    break;
                }
                d.dropAnswers();
                const std::string shown = box->text();
                found[name] += shown == t.shown ? ""
                                                : std::string(" ") + t.keys + (*t.held ? std::string(" over ") + t.held : "")
                                                      + " shows " + shown + ";";
            }
            found.emplace(name, "");
        }
    }

    testsupport::RegisterTestDatabase shop;
    ui::Driver d;
    std::map<std::string, std::string> found;   // box, what it did wrong
    int depth_ = 0;
    std::vector<std::string> path_;   // the window looked through, after the ones that opened it
};

TEST_F(PhoneBoxes, EveryPhoneBoxTakesTenDigitsOrAMobilesEleven)
{
    for (const std::string& name : core::RegisteredWindows()) {
        if (testsupport::PhoneWalkNotOpened.count(name))
            continue;
        answerNo();
        try {
            core::OpenWindow(name);
        } catch (const std::exception&) {
        }
        d.dropAnswers();
        // A window shown without its own loop is looked through as it stands.
        while (ui::Form* w = d.active()) {
            if (w->name() == "FrmBaseTelefones" || !w->loaded())
                break;
            lookThrough(*w);
            if (w->loaded())
                break;
        }
        if (d.ended())
            break;
    }
    testsupport::ExpectThePhoneBoxTable(found, "found taking a number");
}

}  // namespace

