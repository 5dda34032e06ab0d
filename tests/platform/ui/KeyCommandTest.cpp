// A command given from the keyboard - Enter on the default button, Esc on the
// cancel button, an access key, Esc in a window's own key handler, a function
// key pressing a button - acts on what the focused box shows once it has been
// left, as a click of the mouse on a button would; a box that refuses to be
// left aloud stops the command (an access key, like the click it stands for,
// only then). The box is left once per command and entered again when the
// command leaves the focus with it. Esc closing the window, the close box and
// a command that drops the typing (clear, close) run no leave step at all.
#include <gtest/gtest.h>

#include <functional>

#include "platform/ui/CommandButton.h"
#include "platform/ui/Driver.h"
#include "platform/ui/Label.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/TextBox.h"

namespace {

using Log = std::vector<std::string>;

// An amount box whose leave step writes the cents and refuses a zero aloud,
// sending the focus back; and buttons that record what they read.
class FrmComando : public ui::Form {
public:
    Log log;
    FrmComando() : ui::Form("FrmComando") {
        TxtValor.GotFocus = [this] {
            log.push_back("entra");
            TxtValor.setBackColor(ui::colors::Blue);
        };
        TxtValor.LostFocus = [this] {
            log.push_back("sai " + TxtValor.text());
            if (TxtValor.text() == "0") {
                ui::MsgBox("Valor inválido.", 16);
                TxtValor.setText("");
                TxtValor.setFocus();
                return;
            }
            if (TxtValor.text() == "?") {   // kept without a word
                TxtValor.setFocus();
                return;
            }
            if (TxtValor.text() == "1000")   // let go with a word
                ui::MsgBox("Valor alto.", 48);
            if (TxtValor.text() == "9999")   // let go once answered
                ui::MsgBox("Confirma o valor?", 36);
            if (!TxtValor.text().empty() && TxtValor.text().find(',') == std::string::npos)
                TxtValor.setText(TxtValor.text() + ",00");
        };
        CmdOk.setCaption("Ok");
        CmdOk.setDefault(true);
        CmdOk.Click = [this] { log.push_back("ok " + TxtValor.text()); };
        CmdCancela.setCaption("Cancela");
        CmdCancela.setCancel(true);
        CmdCancela.Click = [this] { log.push_back("cancela " + TxtValor.text()); };
        CmdBaixar.setCaption("&Baixar");
        CmdBaixar.Click = [this] { log.push_back("baixa " + TxtValor.text()); };
        // Closes only under the mouse, or by its access key, which works it
        // as the mouse does.
        CmdEncerrar.setCaption("&Fechar");
        CmdEncerrar.Click = [this] { Mensagem.setCaption("Clique com o mouse."); };
        CmdEncerrar.MouseUp = [this](int, int, int, int) { unload(); };
        CmdLimpar.setCaption("&Limpar");
        CmdLimpar.Click = [this] {
            log.push_back("limpa " + TxtValor.text());
            TxtValor.setText("");
        };
        Unload = [this](int&) { log.push_back("fecha " + TxtValor.text()); };
    }
    ui::TextBox TxtValor{this, "TxtValor"};
    ui::TextBox TxtOutro{this, "TxtOutro"};
    ui::CommandButton CmdOk{this, "CmdOk"};
    ui::CommandButton CmdCancela{this, "CmdCancela"};
    ui::CommandButton CmdBaixar{this, "CmdBaixar"};
    ui::CommandButton CmdEncerrar{this, "CmdEncerrar"};
    ui::CommandButton CmdLimpar{this, "CmdLimpar"};
    ui::Label Mensagem{this, "Mensagem"};
};

// What the focus does once the command has run.
// Closed unleft: the window closed with the typing dropped, no leave step run.
enum class After { BackInTheBox, OnTheButton, Closed, ClosedUnleft };

struct Route {
    const char* name;
    std::function<void(FrmComando&)> setUp;
    std::function<void(ui::Driver&)> press;
    const char* command;   // what the command logs, before the amount it read
    After after;
};

const Route Routes[] = {
    {"Enter on the default button", [](FrmComando&) {}, [](ui::Driver& d) { d.press(ui::Key::Enter); }, "ok",
     After::BackInTheBox},
    {"Esc on the cancel button", [](FrmComando&) {}, [](ui::Driver& d) { d.press(ui::Key::Escape); }, "cancela",
     After::BackInTheBox},
    {"an access key", [](FrmComando&) {}, [](ui::Driver& d) { d.press('B', ui::Mod::Alt); }, "baixa",
     After::OnTheButton},
    {"Esc in the window's own key handler",
     [](FrmComando& f) {
         f.CmdCancela.setCancel(false);
         f.setKeyPreview(true);
         f.KeyDown = [&f](int& KeyCode, int) {
             if (KeyCode != ui::Key::Escape) return;
             KeyCode = 0;
             if (f.leaveActiveControl()) f.log.push_back("esc " + f.TxtValor.text());
         };
     },
     [](ui::Driver& d) { d.press(ui::Key::Escape); }, "esc", After::BackInTheBox},
    {"a function key the window's key handler gives to a button",
     [](FrmComando& f) {
         f.setKeyPreview(true);
         f.KeyDown = [&f](int& KeyCode, int) {
             if (KeyCode != ui::Key::F9) return;
             KeyCode = 0;
             f.CmdBaixar.pressAfterLeaving();
         };
     },
     [](ui::Driver& d) { d.press(ui::Key::F9); }, "baixa", After::BackInTheBox},
    {"Esc closing the window",
     [](FrmComando& f) {
         f.CmdCancela.setCancel(false);
         f.setEscapeCloses(true);
     },
     [](ui::Driver& d) { d.press(ui::Key::Escape); }, "fecha", After::ClosedUnleft},
    {"the access key of a button that acts on the mouse's release", [](FrmComando&) {},
     [](ui::Driver& d) { d.press('F', ui::Mod::Alt); }, "fecha", After::Closed},
    {"the window's close box (Alt+F4, the window manager)", [](FrmComando&) {},
     [](ui::Driver& d) { d.closeBox(*d.active()); }, "fecha", After::ClosedUnleft},
};

// The route's window with `amount` typed in its amount box and the log
// cleared, so that the log then holds what the command did.
FrmComando& typedBeforeCommand(ui::Driver& d, const Route& r, const char* amount) {
    FrmComando& f = d.start<FrmComando>();
    r.setUp(f);
    d.type(amount);
    f.log.clear();
    return f;
}

TEST(KeyCommand, ActsOnWhatTheFocusedBoxShowsOnceLeft) {
    for (const Route& r : Routes) {
        SCOPED_TRACE(r.name);
        ui::Driver d;
        FrmComando& f = typedBeforeCommand(d, r, "50");
        r.press(d);
        const std::string read = std::string(r.command) + " 50,00";
        switch (r.after) {
        case After::BackInTheBox:
            EXPECT_EQ(f.log, (Log{"sai 50", read, "entra"}));
            EXPECT_EQ(d.focused(), &f.TxtValor);
            EXPECT_EQ(f.TxtValor.backColor(), ui::colors::Blue) << "entered again, it looks focused";
            break;
        case After::OnTheButton:
            EXPECT_EQ(f.log, (Log{"sai 50", read}));
            EXPECT_EQ(d.focused(), &f.CmdBaixar);
            EXPECT_EQ(f.TxtValor.backColor(), ui::colors::WindowBackground);
            break;
        case After::Closed:
            EXPECT_EQ(f.log, (Log{"sai 50", read}));
            EXPECT_FALSE(f.loaded());
            break;
        case After::ClosedUnleft:
            EXPECT_EQ(f.log, (Log{std::string(r.command) + " 50"}));
            EXPECT_FALSE(f.loaded());
            break;
        }
        EXPECT_TRUE(d.messages().empty());
    }
}

TEST(KeyCommand, ABoxThatRefusesToBeLeftStopsTheCommand) {
    for (const Route& r : Routes) {
        SCOPED_TRACE(r.name);
        ui::Driver d;
        FrmComando& f = typedBeforeCommand(d, r, "0");
        r.press(d);
        if (r.after == After::ClosedUnleft) {
            EXPECT_EQ(f.log, (Log{std::string(r.command) + " 0"}));
            EXPECT_TRUE(d.messages().empty());
            EXPECT_FALSE(f.loaded());
            continue;
        }
        EXPECT_EQ(f.log, (Log{"sai 0", "entra"}));
        ASSERT_EQ(d.messages().size(), 1u);
        EXPECT_EQ(d.lastMessage().text, "Valor inválido.");
        EXPECT_TRUE(f.loaded());
        EXPECT_EQ(d.focused(), &f.TxtValor);
        EXPECT_EQ(f.TxtValor.text(), "");
        EXPECT_EQ(f.Mensagem.caption(), "");
    }
}

// The mouse on the same buttons, for comparison: the same leave step, then
// the same reading.
TEST(KeyCommand, TheMouseReadsTheSame) {
    ui::Driver d;
    FrmComando& f = d.start<FrmComando>();
    d.type("50");
    f.log.clear();
    d.click(f.CmdOk);
    EXPECT_EQ(f.log, (Log{"sai 50", "ok 50,00"}));
}

// An access key stops exactly where a click of the mouse on its button stops:
// where a box came up and took the button's release, whether the leave step
// kept the focus or let it go; not where the step kept the focus without a
// word, after which the click comes with the focus back in the box.
TEST(KeyCommand, AnAccessKeyStopsWhereTheMouseStops) {
    struct Click {
        const char* name;
        std::function<void(ui::Driver&, FrmComando&)> give;
        const char* command;   // what the button does, before the amount it read
        bool closes;
    };
    const Click clicks[] = {
        {"Alt+B", [](ui::Driver& d, FrmComando&) { d.press('B', ui::Mod::Alt); }, "baixa", false},
        {"the mouse on Baixar", [](ui::Driver& d, FrmComando& f) { d.click(f.CmdBaixar); }, "baixa", false},
        {"Alt+F on a button that acts on the release", [](ui::Driver& d, FrmComando&) { d.press('F', ui::Mod::Alt); },
         "fecha", true},
        {"the mouse on that button", [](ui::Driver& d, FrmComando& f) { d.click(f.CmdEncerrar); }, "fecha", true},
    };
    struct Leave {
        const char* typed;
        const char* message;   // empty: none
        bool keepsTheFocus;
        bool runs;
    };
    const Leave leaves[] = {
        {"?", "", true, true},
        {"0", "Valor inválido.", true, false},
        {"1000", "Valor alto.", false, false},
    };
    for (const Click& c : clicks)
        for (const Leave& l : leaves) {
            SCOPED_TRACE(std::string(c.name) + ", typed " + l.typed);
            ui::Driver d;
            FrmComando& f = d.start<FrmComando>();
            d.type(l.typed);
            f.log.clear();
            c.give(d, f);
            Log expected{std::string("sai ") + l.typed};
            if (l.keepsTheFocus) expected.push_back("entra");
            if (l.runs) expected.push_back(std::string(c.command) + " " + f.TxtValor.text());
            EXPECT_EQ(f.log, expected);
            EXPECT_EQ(f.loaded(), !(l.runs && c.closes));
            if (f.loaded()) {
                ui::Control& button = c.closes ? f.CmdEncerrar : f.CmdBaixar;
                EXPECT_EQ(d.focused(), l.keepsTheFocus ? &f.TxtValor : &button);
            }
            if (*l.message) {
                ASSERT_EQ(d.messages().size(), 1u);
                EXPECT_EQ(d.lastMessage().text, l.message);
            } else {
                EXPECT_TRUE(d.messages().empty());
            }
        }
}

// A request to close the window drops the typing: whatever the box holds,
// its leave step does not run, says nothing and keeps nobody in the window.
TEST(KeyCommand, TheCloseBoxDropsTheTypingUnchecked) {
    for (const char* typed : {"?", "0", "1000", "9999", "50"}) {
        SCOPED_TRACE(std::string("typed ") + typed);
        ui::Driver d;
        FrmComando& f = d.start<FrmComando>();
        d.type(typed);
        f.log.clear();
        d.closeBox(f);
        EXPECT_EQ(f.log, (Log{std::string("fecha ") + typed}));
        EXPECT_FALSE(f.loaded());
        EXPECT_TRUE(d.messages().empty());
    }
}

// A command's role comes from its name in whatever case, or from where the
// window declares it; the clear and close roles drop the typing.
class FrmPapeis : public ui::Form {
public:
    FrmPapeis() : ui::Form("FrmPapeis") {}
    ui::CommandButton cmdFechar{this, "cmdFechar"};
    ui::CommandButton CMDLIMPAR{this, "CMDLIMPAR"};
    ui::CommandButton CmdSair{this, "CmdSair"};
    ui::CommandButton CmdRetornar{this, "CmdRetornar", ui::CommandRole::Close};
    ui::CommandButton CmdFecharNota{this, "CmdFecharNota"};
};

TEST(KeyCommand, ACommandsRoleComesFromItsNameInAnyCaseOrItsDeclaration) {
    ui::Driver d;
    FrmPapeis& f = d.start<FrmPapeis>();
    const std::pair<ui::CommandButton*, ui::CommandRole> roles[] = {
        {&f.cmdFechar, ui::CommandRole::Close},   {&f.CMDLIMPAR, ui::CommandRole::Clear},
        {&f.CmdSair, ui::CommandRole::Close},     {&f.CmdRetornar, ui::CommandRole::Close},
        {&f.CmdFecharNota, ui::CommandRole::Other},
    };
    for (const auto& [command, role] : roles) {
        SCOPED_TRACE(command->name());
        EXPECT_TRUE(command->role() == role);
        EXPECT_EQ(command->causesValidation(), role == ui::CommandRole::Other);
    }
}

// A command that drops the typing (the clear command, by its name) runs from
// a box that refuses its text, by every way it is given, with no word from
// the box; a press on it let go elsewhere leaves the box's step owed, and the
// next command that checks runs it, and stops on its refusal.
TEST(KeyCommand, ACommandThatDropsTheTypingIsNotHeldByTheBox) {
    EXPECT_FALSE(ui::Driver().start<FrmComando>().CmdLimpar.causesValidation());
    const std::pair<const char*, std::function<void(ui::Driver&, FrmComando&)>> ways[] = {
        {"the mouse", [](ui::Driver& d, FrmComando& f) { d.click(f.CmdLimpar); }},
        {"its access key", [](ui::Driver& d, FrmComando&) { d.press('L', ui::Mod::Alt); }},
        {"Esc, as the cancel button",
         [](ui::Driver& d, FrmComando& f) {
             f.CmdLimpar.setCancel(true);
             d.press(ui::Key::Escape);
         }},
    };
    for (const auto& [name, give] : ways)
        for (const char* typed : {"0", "?"}) {
            SCOPED_TRACE(std::string(name) + ", typed " + typed);
            ui::Driver d;
            FrmComando& f = d.start<FrmComando>();
            d.type(typed);
            f.log.clear();
            give(d, f);
            EXPECT_EQ(f.log, (Log{std::string("limpa ") + typed}));
            EXPECT_EQ(f.TxtValor.text(), "");
            EXPECT_TRUE(d.messages().empty());
        }

    ui::Driver d;
    FrmComando& f = d.start<FrmComando>();
    d.type("0");
    f.log.clear();
    d.mouseDown(f.CmdLimpar);
    d.mouseUp(f.TxtOutro);
    EXPECT_TRUE(f.log.empty());
    d.click(f.CmdOk);
    EXPECT_EQ(f.log, (Log{"sai 0", "entra"}));
    ASSERT_EQ(d.messages().size(), 1u);
    EXPECT_EQ(d.lastMessage().text, "Valor inválido.");
    EXPECT_EQ(d.focused(), &f.TxtValor);
}

TEST(KeyCommand, TheBoxIsLeftOncePerCommandWhereverTheCommandSendsTheFocus) {
    ui::Driver d;
    FrmComando& f = d.start<FrmComando>();
    f.CmdOk.Click = [&f] {
        f.log.push_back(f.leaveActiveControl() ? "left" : "refused");   // asked again: no second step
        f.TxtOutro.setFocus();
    };
    d.type("50");
    f.log.clear();
    d.press(ui::Key::Enter);
    EXPECT_EQ(f.log, (Log{"sai 50", "left"}));
    EXPECT_EQ(d.focused(), &f.TxtOutro);
    EXPECT_EQ(f.TxtValor.backColor(), ui::colors::WindowBackground);

    // Sent back to the box it left, the command enters it again.
    f.CmdOk.Click = [&f] { f.TxtValor.setFocus(); };
    f.TxtValor.setFocus();
    f.TxtValor.setText("");
    d.type("7");
    f.log.clear();
    d.press(ui::Key::Enter);
    EXPECT_EQ(f.log, (Log{"sai 7", "entra"}));
    EXPECT_EQ(f.TxtValor.text(), "7,00");
    EXPECT_EQ(d.focused(), &f.TxtValor);
}

TEST(KeyCommand, AButtonThatActsOnTheMouseIsStillOnlyClickedBySpace) {
    ui::Driver d;
    FrmComando& f = d.start<FrmComando>();
    f.CmdEncerrar.setFocus();
    d.press(ui::Key::Space);
    EXPECT_TRUE(f.loaded());
    EXPECT_EQ(f.Mensagem.caption(), "Clique com o mouse.");
}

}  // namespace
