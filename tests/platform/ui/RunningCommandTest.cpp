// Who is at work when window code runs: the command each of the clerk's
// actions names (a button by mouse, by Enter or by its access key, a menu
// entry by its shortcut, a key in a box, a list's choice) and the window's
// own events (Load, Unload, a box's leave step, a timer), the innermost
// when one runs inside another (a window loaded by a button's click).
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <ostream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/ui/CommandButton.h"
#include "platform/ui/Driver.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/Menu.h"
#include "platform/ui/RunningCommand.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Timer.h"

namespace {

// Each handler notes the command running when it runs.
std::string Seen;

void Note()
{
    const auto running = ui::RunningCommand::current();
    Seen = running ? running->window + " | " + running->command : "(none)";
}

class FrmInterna : public ui::Form {
public:
    FrmInterna() : ui::Form("FrmInterna")
    {
        Load = [] { Note(); };
        CmdOk.Click = [this] { unload(); };
    }
    ui::CommandButton CmdOk{this, "CmdOk"};
};

class FrmComandos : public ui::Form {
public:
    FrmComandos() : ui::Form("FrmComandos")
    {
        TxtCodigo.KeyPress = [](int& KeyAscii) {
            if (KeyAscii == ui::Key::Enter)
                Note();
        };
        TxtNome.LostFocus = [] { Note(); };
        CmdGravar.setCaption("&Gravar");
        CmdGravar.Click = [] { Note(); };
        CmdAbre.Click = [] { ui::form<FrmInterna>().show(); };
        CmdModal.Click = [] { ui::form<FrmInterna>().show(ui::Modal); };
        MnuSalvar.setShortcut(ui::Key::F5, 0);
        MnuSalvar.Click = [] { Note(); };
        LstItens.addItem("um");
        LstItens.Click = [] { Note(); };
        TmrRelogio.setInterval(100);
        TmrRelogio.Tick = [this] {
            Note();
            TmrRelogio.setEnabled(false);
        };
        Unload = [](int&) { Note(); };
    }
    ui::TextBox TxtCodigo{this, "TxtCodigo"};
    ui::TextBox TxtNome{this, "TxtNome"};
    ui::CommandButton CmdGravar{this, "CmdGravar"};
    ui::CommandButton CmdAbre{this, "CmdAbre"};
    ui::CommandButton CmdModal{this, "CmdModal"};
    ui::ListBox LstItens{this, "LstItens"};
    ui::Menu MnuSalvar{this, "MnuSalvar"};
    ui::Timer TmrRelogio{this, "TmrRelogio"};
};

struct Case {
    const char* name;
    std::function<void(ui::Driver&, FrmComandos&)> act;
    const char* seen;
};

const Case Cases[] = {
    {"a click on a button", [](ui::Driver& d, FrmComandos& f) { d.click(f.CmdGravar); }, "FrmComandos | CmdGravar"},
    {"Enter on the default button from a list",
     [](ui::Driver& d, FrmComandos& f) {
         f.CmdGravar.setDefault(true);
         d.click(f.LstItens);
         Seen.clear();
         d.press(ui::Key::Enter);
     },
     "FrmComandos | CmdGravar"},
    {"an access key", [](ui::Driver& d, FrmComandos&) { d.press('G', ui::Mod::Alt); }, "FrmComandos | CmdGravar"},
    {"a menu entry's shortcut", [](ui::Driver& d, FrmComandos&) { d.press(ui::Key::F5); }, "FrmComandos | MnuSalvar"},
    {"Enter in a box", [](ui::Driver& d, FrmComandos&) { d.type("12\n"); }, "FrmComandos | TxtCodigo Enter"},
    {"a box's leave step", [](ui::Driver& d, FrmComandos& f) {
         d.click(f.TxtNome);
         d.click(f.TxtCodigo);
     },
     "FrmComandos | TxtNome leave"},
    {"a list's click", [](ui::Driver& d, FrmComandos& f) { d.click(f.LstItens); }, "FrmComandos | LstItens click"},
    {"a window loaded by a click", [](ui::Driver& d, FrmComandos& f) { d.click(f.CmdAbre); }, "FrmInterna | Load"},
    {"a timer", [](ui::Driver& d, FrmComandos& f) {
         f.TmrRelogio.setEnabled(true);
         d.advance(150);
     },
     "FrmComandos | TmrRelogio Tick"},
    {"the window closed", [](ui::Driver& d, FrmComandos& f) { d.closeBox(f); }, "FrmComandos | Unload"},
};

void PrintTo(const Case& c, std::ostream* out)
{
    *out << c.name;
}

class RunningCommands : public ::testing::TestWithParam<Case> {};

TEST_P(RunningCommands, NameTheWindowAndTheCommand)
{
    ui::Driver d;
    auto& f = d.start<FrmComandos>();
    Seen.clear();
    GetParam().act(d, f);
    EXPECT_EQ(Seen, GetParam().seen);
    // Nothing is left running once the action is over.
    EXPECT_FALSE(ui::RunningCommand::current().has_value());
}

INSTANTIATE_TEST_SUITE_P(Cases, RunningCommands, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             std::string name;
                             for (const char* p = info.param.name; *p; ++p)
                                 if (std::isalnum(static_cast<unsigned char>(*p)))
                                     name += *p;
                             return name;
                         });

// What the clerk does in a modal window is an action of his own, heard at
// depth 1 like the click that opened the window, whose own work (the
// window's Load) runs beneath that click.
TEST(RunningCommandWatch, TheClerksActionsInAModalWindowAreHisOwn)
{
    ui::Driver d;
    auto& f = d.start<FrmComandos>();
    std::vector<std::string> heard;
    ui::RunningCommand::watch([&](bool begins, std::size_t depth) {
        const auto running = ui::RunningCommand::current();
        heard.push_back((begins ? "+" : "-") + std::to_string(depth) + " " + running->window + " " + running->command);
    });
    d.onModal<FrmInterna>([&](FrmInterna& w) { d.click(w.CmdOk); });
    d.click(f.CmdModal);
    ui::RunningCommand::watch({});
    const std::vector<std::string> expected = {
        "+1 FrmComandos CmdModal click", "+2 FrmComandos CmdModal",   "+3 FrmInterna Load",
        "-3 FrmInterna Load",            "+1 FrmInterna CmdOk click", "+2 FrmInterna CmdOk",
        "+3 FrmInterna Unload",          "-3 FrmInterna Unload",      "-2 FrmInterna CmdOk",
        "-1 FrmInterna CmdOk click",     "-2 FrmComandos CmdModal",   "-1 FrmComandos CmdModal click"};
    std::vector<std::string> actions;
    std::copy_if(heard.begin(), heard.end(), std::back_inserter(actions), [](const std::string& h) {
        return h.find(" Activate") == std::string::npos && h.find(" Deactivate") == std::string::npos
               && h.find(" entry") == std::string::npos && h.find(" leave") == std::string::npos;
    });
    EXPECT_EQ(actions, expected);
}

}  // namespace
