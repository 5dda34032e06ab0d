// Option groups in the tab order: Tab and Enter-as-Tab stop once at a group,
// on its chosen button (the first when none is chosen), and leave it on the
// next step; the arrow keys move and choose inside the group.
#include <gtest/gtest.h>

#include "platform/ui/CommandButton.h"
#include "platform/ui/Driver.h"
#include "platform/ui/Frame.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/TextBox.h"

namespace {

// Holds two option groups that differ only in their parent: OptFisica and OptJuridica sit in
// Frame1, OptSim and OptNao directly on the form. Text boxes before and between them and a button
// at the end give each step a neighbour to land on.
class FrmGrupos : public ui::Form {
public:
    FrmGrupos() : ui::Form("FrmGrupos") {
        for (ui::Control* c : std::initializer_list<ui::Control*>{&TxtNome, &OptFisica, &OptJuridica, &TxtRenda,
                                                                  &OptSim, &OptNao, &CmdGravar})
            c->KeyPress = [this](int& KeyAscii) {
                if (KeyAscii == ui::Key::Enter) {
                    // KeyAscii is a reference, so the caller gets 0 back in place of the Enter
                    // that has been turned into a move.
                    KeyAscii = 0;
                    nextField();
                }
            };
        // Counts clicks so that the test can tell an arrow that raises Click from one that merely
        // changes the value.
        OptJuridica.Click = [this] { ++juridicaClicks; };
    }
    // The steps below expect the focus to follow this declaration order. Frame1 has to stay ahead
    // of its two buttons, which take it as their parent while being constructed.
    ui::TextBox TxtNome{this, "TxtNome"};
    ui::Frame Frame1{this, "Frame1"};
    ui::OptionButton OptFisica{&Frame1, "OptFisica"};
    ui::OptionButton OptJuridica{&Frame1, "OptJuridica"};
    ui::TextBox TxtRenda{this, "TxtRenda"};
    ui::OptionButton OptSim{this, "OptSim"};
    ui::OptionButton OptNao{this, "OptNao"};
    ui::CommandButton CmdGravar{this, "CmdGravar"};
    int juridicaClicks = 0;
};

struct Step {
    const char* label;
    const char* chosen;     // chosen button of each group before the step ("" none)
    const char* disabled;   // a control disabled before the step ("" none)
    const char* from;
    int key;
    int shift;
    const char* lands;
};

TEST(OptionGroup, TabEnterAndArrowsTreatAGroupAsOneStop) {
    const Step steps[] = {
        {"enters an unchosen group at its first button", "", "", "TxtNome", ui::Key::Tab, 0, "OptFisica"},
        {"enters at the chosen button", "OptJuridica", "", "TxtNome", ui::Key::Tab, 0, "OptJuridica"},
        {"Enter leaves the group whole", "OptFisica", "", "OptFisica", ui::Key::Enter, 0, "TxtRenda"},
        {"Tab leaves the group whole", "OptFisica", "", "OptFisica", ui::Key::Tab, 0, "TxtRenda"},
        {"Shift+Tab enters at the chosen button", "OptJuridica", "", "TxtRenda", ui::Key::Tab, ui::Mod::Shift,
         "OptJuridica"},
        {"Shift+Tab leaves backwards", "OptJuridica", "", "OptJuridica", ui::Key::Tab, ui::Mod::Shift, "TxtNome"},
        {"a group on the window itself", "OptNao", "", "TxtRenda", ui::Key::Tab, 0, "OptNao"},
        {"and out of it", "OptNao", "", "OptNao", ui::Key::Enter, 0, "CmdGravar"},
        {"a disabled chosen button is passed for the first", "OptJuridica", "OptJuridica", "TxtNome", ui::Key::Tab,
         0, "OptFisica"},
        {"Down moves to the next button", "OptFisica", "", "OptFisica", ui::Key::Down, 0, "OptJuridica"},
        {"Right wraps round the group", "OptJuridica", "", "OptJuridica", ui::Key::Right, 0, "OptFisica"},
        {"Up stays inside the group", "OptFisica", "", "OptFisica", ui::Key::Up, 0, "OptJuridica"},
    };
    for (const Step& s : steps) {
        // A new driver and form for each row keep a choice, a disabled control or a click count
        // from reaching the next row.
        ui::Driver d;
        auto& f = d.start<FrmGrupos>();
        // A name that is not a control of the form gives null, and the set-up lines dereference
        // the result unchecked, so the names in a row must match the members' names exactly.
        auto named = [&](const std::string& name) { return dynamic_cast<ui::Control*>(f.find(name)); };
        if (*s.chosen) {
            static_cast<ui::OptionButton*>(named(s.chosen))->setValue(true);
        }
        if (*s.disabled) named(s.disabled)->setEnabled(false);
        named(s.from)->setFocus();
        // Taken after the set-up, so a click raised by choosing the button beforehand is not
        // counted as the key's.
        const int clicksBefore = f.juridicaClicks;
        d.press(s.key, s.shift);
        EXPECT_EQ(d.focused(), named(s.lands)) << s.label;
        if (s.key != ui::Key::Tab && s.key != ui::Key::Enter) {
            EXPECT_TRUE(static_cast<ui::OptionButton*>(named(s.lands))->value()) << s.label << ": an arrow chooses";
            EXPECT_FALSE(static_cast<ui::OptionButton*>(named(s.from))->value()) << s.label;
            // Only OptJuridica has a counter, so the Down and Up rows check for exactly one click,
            // while the Right row, landing on OptFisica, checks values alone.
            if (std::string(s.lands) == "OptJuridica") {
                EXPECT_EQ(f.juridicaClicks, clicksBefore + 1) << s.label;
            }
        } else if (*s.chosen) {
            // This holds for the disabled row too: the focus lands on OptFisica while OptJuridica
            // stays chosen. The first row has no choice to compare and is skipped.
            EXPECT_TRUE(static_cast<ui::OptionButton*>(named(s.chosen))->value()) << s.label << ": Tab chooses nothing";
        }
    }
}

}  // namespace
