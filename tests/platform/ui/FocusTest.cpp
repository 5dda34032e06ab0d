// Focus order along the tab order, the focus colours the windows paint, and
// the rule for focus moves made inside handlers.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/ui/CommandButton.h"
#include "platform/ui/Driver.h"
#include "platform/ui/TextBox.h"

namespace {

// A register-like window: boxes painted white on blue while focused, Enter
// moving on as Tab does.
class FrmFocus : public ui::Form {
public:
    FrmFocus() : ui::Form("FrmFocus") {
        for (ui::TextBox* t : {&TxtCodigo, &TxtOculto, &TxtDesligado, &TxtNome, &TxtSemTab, &TxtCidade}) {
            t->GotFocus = [t] {
                t->setForeColor(ui::colors::White);
                t->setBackColor(ui::colors::Blue);
                t->selectAll();
            };
            t->LostFocus = [t] {
                t->setForeColor(ui::colors::Black);
                t->setBackColor(ui::colors::White);
            };
            t->KeyPress = [this](int& KeyAscii) {
                if (KeyAscii == ui::Key::Enter) {
                    KeyAscii = 0;
                    nextField();
                }
            };
        }
        // Declared out of tab order on purpose: the tab index decides.
        TxtCodigo.setTabIndex(0);
        TxtNome.setTabIndex(1);
        TxtCidade.setTabIndex(2);
        TxtOculto.setTabIndex(1);
        TxtDesligado.setTabIndex(1);
        TxtSemTab.setTabIndex(1);
        CmdGravar.setTabIndex(3);
        TxtOculto.setVisible(false);
        TxtDesligado.setEnabled(false);
        TxtSemTab.setTabStop(false);
    }
    ui::TextBox TxtCidade{this, "TxtCidade"};
    ui::TextBox TxtNome{this, "TxtNome"};
    ui::TextBox TxtOculto{this, "TxtOculto"};
    ui::TextBox TxtDesligado{this, "TxtDesligado"};
    ui::TextBox TxtSemTab{this, "TxtSemTab"};
    ui::CommandButton CmdGravar{this, "CmdGravar"};
    ui::TextBox TxtCodigo{this, "TxtCodigo"};
};

TEST(Focus, EnterAndTabFollowTheTabOrderSkippingHiddenDisabledAndNonTabStops) {
    ui::Driver d;
    auto& f = d.start<FrmFocus>();
    EXPECT_EQ(d.focused(), &f.TxtCodigo);
    d.press(ui::Key::Enter);
    EXPECT_EQ(d.focused(), &f.TxtNome);
    d.press(ui::Key::Tab);
    EXPECT_EQ(d.focused(), &f.TxtCidade);
    d.press(ui::Key::Enter);
    EXPECT_EQ(d.focused(), &f.CmdGravar);
    d.press(ui::Key::Tab);
    EXPECT_EQ(d.focused(), &f.TxtCodigo) << "the tab order wraps round";
    d.press(ui::Key::Tab, ui::Mod::Shift);
    EXPECT_EQ(d.focused(), &f.CmdGravar);
}

TEST(Focus, AFocusedBoxIsWhiteOnBlueWithItsTextSelectedAndTurnsBackOnLeaving) {
    ui::Driver d;
    auto& f = d.start<FrmFocus>();
    d.type("123");
    d.press(ui::Key::Enter);
    f.TxtCodigo.setFocus();   // outside any handler: at once
    EXPECT_EQ(f.TxtCodigo.foreColor(), ui::colors::White);
    EXPECT_EQ(f.TxtCodigo.backColor(), ui::colors::Blue);
    EXPECT_EQ(f.TxtCodigo.selText(), "123");
    EXPECT_EQ(f.TxtNome.foreColor(), ui::colors::Black);
    EXPECT_EQ(f.TxtNome.backColor(), ui::colors::White);
    d.type("9");   // typing replaces the selected text
    EXPECT_EQ(f.TxtCodigo.text(), "9");
}

TEST(Focus, SetFocusOnAHiddenOrDisabledControlIsAnError) {
    ui::Driver d;
    auto& f = d.start<FrmFocus>();
    EXPECT_THROW(f.TxtOculto.setFocus(), ui::Error);
    EXPECT_THROW(f.TxtDesligado.setFocus(), ui::Error);
}

// Windows paint a box on entry and often forget it on leaving; the window
// model gives the colours back, unless the leave handler chose its own.
class FrmPaintOnEntry : public ui::Form {
public:
    FrmPaintOnEntry() : ui::Form("FrmPaintOnEntry") {
        TxtAmarelo.setBackColor(ui::colors::Yellow);
        for (ui::TextBox* t : {&TxtNome, &TxtAmarelo, &TxtAlerta, &TxtGate, &TxtCidade}) {
            t->GotFocus = [t] {
                t->setForeColor(ui::colors::White);
                t->setBackColor(ui::colors::DarkBlue);
            };
            t->KeyPress = [this](int& KeyAscii) {
                if (KeyAscii == ui::Key::Enter) {
                    KeyAscii = 0;
                    nextField();
                }
            };
        }
        TxtAlerta.LostFocus = [this] { TxtAlerta.setBackColor(ui::colors::Red); };
        // A gate: entered while the name is empty, it sends the focus back
        // before painting.
        TxtGate.GotFocus = [this] {
            if (TxtNome.text().empty()) {
                TxtNome.setFocus();
                return;
            }
            TxtGate.setForeColor(ui::colors::White);
            TxtGate.setBackColor(ui::colors::DarkBlue);
        };
    }
    ui::TextBox TxtNome{this, "TxtNome"};
    ui::TextBox TxtAmarelo{this, "TxtAmarelo"};
    ui::TextBox TxtAlerta{this, "TxtAlerta"};
    ui::TextBox TxtGate{this, "TxtGate"};
    ui::TextBox TxtCidade{this, "TxtCidade"};
};

TEST(Focus, ABoxPaintedOnEntryGetsItsColoursBackOnLeavingUnlessItsLeaveHandlerPaintedIt) {
    ui::Driver d;
    auto& f = d.start<FrmPaintOnEntry>();
    d.press(ui::Key::Enter);   // name, yellow box, alert box, then the gate sends the focus back
    d.press(ui::Key::Enter);
    d.press(ui::Key::Enter);
    EXPECT_EQ(d.focused(), &f.TxtNome) << "the empty name closes the gate";
    EXPECT_EQ(f.TxtNome.backColor(), ui::colors::DarkBlue);
    EXPECT_EQ(f.TxtAmarelo.foreColor(), ui::colors::WindowText);
    EXPECT_EQ(f.TxtAmarelo.backColor(), ui::colors::Yellow);
    EXPECT_EQ(f.TxtAlerta.foreColor(), ui::colors::White) << "the leave handler's choice stands";
    EXPECT_EQ(f.TxtAlerta.backColor(), ui::colors::Red);
    EXPECT_EQ(f.TxtGate.backColor(), ui::colors::WindowBackground);

    d.type("Ana");
    for (int i = 0; i < 4; ++i) d.press(ui::Key::Enter);
    EXPECT_EQ(d.focused(), &f.TxtCidade);
    f.TxtNome.setFocus();   // a clearing sending the focus back to the first box
    for (ui::TextBox* t : {&f.TxtAmarelo, &f.TxtGate, &f.TxtCidade})
        EXPECT_NE(t->backColor(), ui::colors::DarkBlue) << t->name() << " still looks focused";
    EXPECT_EQ(f.TxtNome.backColor(), ui::colors::DarkBlue);
}

// The two shapes of Enter handling the windows rely on, under one rule: a
// focus move asked for in a handler takes effect when that handler (the
// whole key-down or key-press of one key) has finished, and the key's
// KeyPress still goes to the control the key went down in.
class FrmRule : public ui::Form {
public:
    std::vector<std::string> log;
    FrmRule() : ui::Form("FrmRule") {
        // A code box: Enter moves to the name box, then settles the code.
        // The name box's entry reads the settled code.
        TxtCodigo.KeyPress = [this](int& KeyAscii) {
            if (KeyAscii != ui::Key::Enter) return;
            KeyAscii = 0;
            TxtNome.setFocus();
            TxtCodigo.setText(std::string(3 - std::min<std::size_t>(3, TxtCodigo.text().size()), '0') + TxtCodigo.text());
            log.push_back("code settled");
        };
        TxtNome.GotFocus = [this] { log.push_back("name entered with code " + TxtCodigo.text()); };

        // An amount box: Enter first moves the focus to the next box, whose
        // gate sends it back while this box is empty; only then the empty
        // box gets its zero text.
        TxtMargem.KeyDown = [this](int& KeyCode, int) {
            if (KeyCode == ui::Key::Enter) TxtIcms.setFocus();
        };
        TxtMargem.KeyPress = [this](int& KeyAscii) {
            if (KeyAscii != ui::Key::Enter) return;
            KeyAscii = 0;
            log.push_back("zero text");
            if (TxtMargem.text().empty()) TxtMargem.setText("0,00");
        };
        TxtIcms.GotFocus = [this] {
            log.push_back("gate sees margin '" + TxtMargem.text() + "'");
            if (TxtMargem.text().empty()) TxtMargem.setFocus();
        };
    }
    ui::TextBox TxtCodigo{this, "TxtCodigo"};
    ui::TextBox TxtNome{this, "TxtNome"};
    ui::TextBox TxtMargem{this, "TxtMargem"};
    ui::TextBox TxtIcms{this, "TxtIcms"};
};

TEST(FocusRule, AMoveInsideAHandlerWaitsForTheRestOfIt) {
    ui::Driver d;
    auto& f = d.start<FrmRule>();
    d.type("7\n");
    EXPECT_EQ(d.focused(), &f.TxtNome);
    EXPECT_EQ(f.log, (std::vector<std::string>{"code settled", "name entered with code 007"}));
}

TEST(FocusRule, AGateRunsBeforeTheKeyPressOfTheSameKey) {
    ui::Driver d;
    auto& f = d.start<FrmRule>();
    f.TxtMargem.setFocus();
    d.press(ui::Key::Enter);
    EXPECT_EQ(f.log, (std::vector<std::string>{"gate sees margin ''", "zero text"}));
    EXPECT_EQ(d.focused(), &f.TxtMargem) << "the gate sent the focus back";
    EXPECT_EQ(f.TxtMargem.text(), "0,00");
    f.log.clear();
    d.press(ui::Key::Enter);
    EXPECT_EQ(d.focused(), &f.TxtIcms) << "a second Enter moves on";
    EXPECT_EQ(f.log, (std::vector<std::string>{"gate sees margin '0,00'", "zero text"}));
}

}  // namespace

// Two handlers that would send the focus round for ever: a box whose entry
// sends the focus on while its neighbour is empty, and whose leave takes it
// back while its own text is not accepted; or two boxes whose entries send
// the focus to each other. The round is made once and stops where it came
// back, each time it is started.
class FrmRound : public ui::Form {
public:
    std::vector<std::string> log;
    bool leaveTakesBack = true;   // otherwise TxtB's entry sends the focus back to TxtA
    FrmRound() : ui::Form("FrmRound") {
        for (auto [box, name] : {std::pair{&TxtA, "A"}, {&TxtB, "B"}}) {
            box->GotFocus += [this, name] { log.push_back(std::string(name) + " in"); };
            box->LostFocus += [this, name] { log.push_back(std::string(name) + " out"); };
        }
        TxtA.GotFocus += [this] {
            if (TxtB.text().empty()) TxtB.setFocus();
        };
        TxtA.LostFocus += [this] {
            if (leaveTakesBack && TxtA.text() != "ok") TxtA.setFocus();
        };
        TxtB.GotFocus += [this] {
            if (!leaveTakesBack && TxtA.text().empty()) TxtA.setFocus();
        };
    }
    ui::TextBox TxtInicio{this, "TxtInicio"};
    ui::TextBox TxtA{this, "TxtA"};
    ui::TextBox TxtB{this, "TxtB"};
};

TEST(FocusRule, HandlersSendingTheFocusRoundStopWhereItCameBack) {
    for (bool leaveTakesBack : {true, false}) {
        SCOPED_TRACE(leaveTakesBack ? "an entry sends on, the leave takes back" : "two entries send to each other");
        ui::Driver d;
        auto& f = d.start<FrmRound>();
        f.leaveTakesBack = leaveTakesBack;
        if (leaveTakesBack) f.TxtA.setText("?");
        for (int round = 0; round < 2; ++round) {
            f.log.clear();
            d.click(f.TxtA);   // returns
            EXPECT_EQ(d.focused(), &f.TxtA);
            EXPECT_EQ(f.log, (std::vector<std::string>{"A in", "A out", "B in", "B out", "A in"}));
            d.click(f.TxtInicio);
            EXPECT_EQ(d.focused(), leaveTakesBack ? &f.TxtA : &f.TxtInicio);
            const std::string kept = f.TxtA.text();
            f.TxtA.setText("ok");
            f.TxtInicio.setFocus();
            f.TxtA.setText(kept);
        }
    }
}

// A code box whose leave step shows a stored record and locks (or hides) the
// boxes the record may not change, as the registers do; Enter in the code
// box goes to the first of them. The box after them logs its entry, the
// first its presses.
class FrmLocksOnLeave : public ui::Form {
public:
    FrmLocksOnLeave() : ui::Form("FrmLocksOnLeave") {
        TxtCodigo.LostFocus = [this] {
            if (TxtCodigo.text() != "1") return;
            for (ui::TextBox* box : {&TxtEstoque, &TxtPreco}) hides ? box->setVisible(false) : box->setEnabled(false);
        };
        TxtCodigo.KeyPress = [this](int& k) {
            if (k == ui::Key::Enter) k = 0, TxtEstoque.setFocus();
        };
        TxtDesconto.GotFocus = [this] { log.push_back("Desconto in"); };
        TxtEstoque.MouseDown = [this](int, int, int, int) { log.push_back("Estoque pressed"); };
        // Enter moves on, as the amount boxes do, to a box that is usable
        // whenever this one is.
        TxtEstoque.KeyDown = [this](int& k, int) {
            if (k == ui::Key::Enter) TxtPreco.setFocus();
        };
    }
    bool hides = false;
    std::vector<std::string> log;
    ui::TextBox TxtCodigo{this, "TxtCodigo"};
    ui::TextBox TxtNome{this, "TxtNome"};
    ui::TextBox TxtEstoque{this, "TxtEstoque"};
    ui::TextBox TxtPreco{this, "TxtPreco"};
    ui::TextBox TxtDesconto{this, "TxtDesconto"};
};

TEST(FocusRule, AFocusTheLeaveStepLockedOutGoesOnToTheNextBoxThatCanTakeIt) {
    const struct {
        const char* what;
        bool hides;
        bool byClick;
    } cases[] = {
        {"a click into the box the leave step disables", false, true},
        {"a click into the box the leave step hides", true, true},
        {"Enter sending the focus to the box the leave step disables", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ui::Driver d;
        auto& f = d.start<FrmLocksOnLeave>();
        f.hides = c.hides;
        d.type("1");
        if (c.byClick)
            d.click(f.TxtEstoque);
        else
            d.press(ui::Key::Enter);
        EXPECT_EQ(d.focused(), &f.TxtDesconto);
        EXPECT_EQ(f.log, std::vector<std::string>{"Desconto in"});
        d.type("5");
        d.press(ui::Key::Enter);   // no handler of a locked box runs
        EXPECT_EQ(f.TxtDesconto.text(), "5");
        EXPECT_EQ(f.TxtEstoque.text(), "");
    }
}
