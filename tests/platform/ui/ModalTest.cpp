// Windows opened modally from handlers, one instance per window class, Esc,
// the close box, and ending the program from a handler.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/ui/CommandButton.h"
#include "platform/ui/Driver.h"
#include "platform/ui/Instance.h"
#include "platform/ui/Label.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Services.h"
#include "platform/ui/TextBox.h"

namespace {

// It outlives the windows and the tests, so a caller must clear it before a lookup; empty
// afterwards then means that nothing was chosen.
std::string handOver;   // a shared hand-over variable, as the lookups use

// A lookup list: hands a code over and closes; Esc closes without a choice.
class PesquisaTeste : public ui::Form {
public:
    // Counted per instance: a window used again for a second opening would show 2.
    int loads = 0;
    PesquisaTeste() : ui::Form("PesquisaTeste") {
        // With key preview on, the window's KeyDown sees Esc although the focus is in TxtCodigo.
        setKeyPreview(true);
        Load = [this] { ++loads; };
        KeyDown = [this](int& KeyCode, int) {
            if (KeyCode == ui::Key::Escape) unload();
        };
        TxtCodigo.KeyPress = [this](int& KeyAscii) {
            if (KeyAscii != ui::Key::Enter) return;
            // The code is copied out before unload(), while the box still belongs to an open
            // window.
            handOver = TxtCodigo.text();
            unload();
        };
    }
    ui::TextBox TxtCodigo{this, "TxtCodigo"};
};

// The caller: clears the variable, shows the lookup modally, and uses the
// variable after the call returns.
class FrmChamador : public ui::Form {
public:
    std::vector<std::string> log;
    FrmChamador() : ui::Form("FrmChamador") {
        // show(ui::Modal) returns only once the lookup has closed, so the lines after it can read
        // what was handed over. An empty variable leaves TxtCliente as it was.
        CmdPesquisa.Click = [this] {
            handOver.clear();
            log.push_back("before");
            ui::form<PesquisaTeste>().show(ui::Modal);
            log.push_back("after: " + handOver);
            if (!handOver.empty()) TxtCliente.setText(handOver);
        };
        CmdSair.Click = [this] {
            log.push_back("ending");
            // ui::End() does not come back to the handler, so the line after it must never reach
            // the log.
            ui::End();
            log.push_back("not reached");
        };
        Unload = [this](int&) { log.push_back("unload handler"); };
    }
    ui::TextBox TxtCliente{this, "TxtCliente"};
    ui::CommandButton CmdPesquisa{this, "CmdPesquisa"};
    ui::CommandButton CmdSair{this, "CmdSair"};
};

TEST(Modal, AWindowOpenedFromAHandlerIsWorkedByTheDriverAndTheCallReturnsWhenItCloses) {
    ui::Driver d;
    // The callback is registered before the click because it runs inside it, while the caller's
    // handler is still waiting in show(). It has to close the window, or the click could not
    // return.
    d.onModal<PesquisaTeste>([&](PesquisaTeste& w) {
        EXPECT_EQ(d.active(), &w);
        EXPECT_EQ(d.focused(), &w.TxtCodigo);
        EXPECT_EQ(d.openWindows(), (std::vector<std::string>{"FrmChamador", "PesquisaTeste"}));
        // The newline arrives as Enter, which makes KeyPress hand over 000042 and unload the
        // window.
        d.type("000042\n");
    });
    auto& f = d.start<FrmChamador>();
    d.click(f.CmdPesquisa);
    EXPECT_EQ(f.log, (std::vector<std::string>{"before", "after: 000042"}));
    EXPECT_EQ(f.TxtCliente.text(), "000042");
    EXPECT_EQ(d.modalLog(), (std::vector<std::string>{"PesquisaTeste"}));
    EXPECT_EQ(d.openWindows(), (std::vector<std::string>{"FrmChamador"}));
    EXPECT_EQ(d.active(), &f);
    EXPECT_EQ(d.focused(), &f.CmdPesquisa) << "the focus comes back where it was";
}

TEST(Modal, EscClosesTheModalWindowWithoutAChoice) {
    ui::Driver d;
    d.onModal<PesquisaTeste>([&](PesquisaTeste&) {
        d.type("123");
        d.press(ui::Key::Escape);
    });
    auto& f = d.start<FrmChamador>();
    // A leftover value shows that the caller clears the variable: without that, the log would end
    // in "after: x", since Esc hands nothing over.
    handOver = "x";
    d.click(f.CmdPesquisa);
    EXPECT_EQ(f.log.back(), "after: ");
    EXPECT_EQ(f.TxtCliente.text(), "");
}

TEST(Modal, EachOpeningIsAFreshWindowLoadedOnce) {
    ui::Driver d;
    std::vector<PesquisaTeste*> seen;
    d.onModal<PesquisaTeste>([&](PesquisaTeste& w) {
        EXPECT_EQ(w.loads, 1);
        EXPECT_EQ(w.TxtCodigo.text(), "") << "nothing left from the last opening";
        d.type("9");
        d.press(ui::Key::Escape);
    });
    auto& f = d.start<FrmChamador>();
    d.click(f.CmdPesquisa);
    d.click(f.CmdPesquisa);
    EXPECT_EQ(d.modalLog().size(), 2u);
    EXPECT_FALSE(ui::Instance<PesquisaTeste>::loaded());
}

TEST(Modal, UsingAMemberOfAWindowLoadsItAndTheSameInstanceAnswersUntilItUnloads) {
    ui::Driver d;
    // Asking for the window is enough to create it and run its Load, without showing it, so no
    // modal callback is needed here.
    auto& a = ui::form<PesquisaTeste>();
    EXPECT_EQ(a.loads, 1);
    EXPECT_FALSE(a.visible());
    a.TxtCodigo.setText("7");
    EXPECT_EQ(ui::form<PesquisaTeste>().TxtCodigo.text(), "7");
    EXPECT_EQ(&ui::form<PesquisaTeste>(), &a);
}

// A window that cannot open (its tables held elsewhere) says so in its Load
// and unloads itself; the show() that follows must not load it again.
class FrmDesiste : public ui::Form {
public:
    // Static, because the instance that counted is already gone when the test reads the number.
    static inline int loads = 0;
    FrmDesiste() : ui::Form("FrmDesiste") {
        Load = [this] {
            ++loads;
            ui::MsgBox("Não foi possível abrir as tabelas.", 16, "Loja");
            // The unload happens within form(), before show() is called on the result, so show()
            // meets a window that has already given up.
            unload();
        };
    }
    ui::TextBox TxtCodigo{this, "TxtCodigo"};
};

TEST(Modal, AWindowWhoseLoadGivesUpLoadsOnceAndSaysSoOnce) {
    for (ui::ShowMode mode : {ui::Modal, ui::Modeless}) {
        ui::Driver d;
        auto& caller = d.start<FrmChamador>();
        // The count is shared by both rounds of the loop and must start again at zero for each
        // mode.
        FrmDesiste::loads = 0;
        // The caller has no button for this window, so the opening is given straight to the
        // application as an input.
        ui::Application::instance().input([&] { ui::form<FrmDesiste>().show(mode); });
        EXPECT_EQ(FrmDesiste::loads, 1);
        EXPECT_EQ(d.messages().size(), 1u);
        EXPECT_FALSE(ui::Instance<FrmDesiste>::loaded());
        // No callback is registered for this window: had the modal showing begun, it would have
        // been logged and would have failed for want of one.
        EXPECT_TRUE(d.modalLog().empty());
        EXPECT_EQ(d.active(), &caller);
    }
}

TEST(Modal, AModalWindowWithoutACallbackFailsTheTest) {
    ui::Driver d;
    auto& f = d.start<FrmChamador>();
    // With no callback nobody could close the lookup, so the driver throws instead of waiting, and
    // the error comes out of the click that opened it.
    EXPECT_THROW(d.click(f.CmdPesquisa), ui::DriverError);
}

TEST(Modal, ActingOnAWindowBehindAModalOneFailsTheTest) {
    ui::Driver d;
    // A pointer, since the callback must be registered before the caller exists; it is set by the
    // time the callback runs.
    FrmChamador* caller = nullptr;
    d.onModal<PesquisaTeste>([&](PesquisaTeste&) {
        EXPECT_THROW(d.click(caller->CmdSair), ui::DriverError);
        // The lookup still has to be closed after the refused click, so that the outer click can
        // return.
        d.press(ui::Key::Escape);
    });
    caller = &d.start<FrmChamador>();
    d.click(caller->CmdPesquisa);
}

TEST(End, EndingFromAHandlerClosesEveryWindowWithoutUnloadHandlersAndStopsTheHandler) {
    ui::Driver d;
    auto& f = d.start<FrmChamador>();
    d.click(f.CmdSair);
    EXPECT_TRUE(d.ended());
    // Neither "not reached" nor "unload handler" is there: the handler was cut short and the
    // window closed without its Unload. The form's log can still be read after the end.
    EXPECT_EQ(f.log, (std::vector<std::string>{"ending"}));
    EXPECT_TRUE(d.openWindows().empty());
}

TEST(End, EndingInsideAModalWindowEndsEverything) {
    ui::Driver d;
    d.onModal<PesquisaTeste>([&](PesquisaTeste& w) {
        // Replaces the handler of this opening only. Ending here has to stop two handlers, this
        // KeyPress and the caller's Click waiting in show(), which is why "after: " is never
        // logged.
        w.TxtCodigo.KeyPress = [](int&) { ui::End(); };
        d.type("x");
    });
    auto& f = d.start<FrmChamador>();
    d.click(f.CmdPesquisa);
    EXPECT_TRUE(d.ended());
    EXPECT_EQ(f.log, (std::vector<std::string>{"before"})) << "the caller's handler stopped too";
}

TEST(End, ClosingTheLastWindowEndsTheProgram) {
    ui::Driver d;
    auto& f = d.start<FrmChamador>();
    d.closeBox(f);
    EXPECT_TRUE(d.ended());
    // Unlike ui::End(), the close box runs the Unload handler first; the program then ends because
    // no window is left.
    EXPECT_EQ(f.log, (std::vector<std::string>{"unload handler"}));
}

class FrmPergunta : public ui::Form {
public:
    FrmPergunta() : ui::Form("FrmPergunta") {
        // The mode tells who asks: the close box gives ControlMenu and is refused by a nonzero
        // Cancel, while unload() from code leaves Cancel untouched and goes through.
        QueryUnload = [](int& Cancel, int UnloadMode) {
            if (UnloadMode == ui::UnloadMode::ControlMenu) Cancel = 1;
        };
    }
    ui::TextBox Txt{this, "Txt"};
};

TEST(Close, QueryUnloadMayRefuseTheCloseBoxButNotAnUnloadFromCode) {
    ui::Driver d;
    auto& f = d.start<FrmPergunta>();
    d.closeBox(f);
    EXPECT_TRUE(d.isOpen("FrmPergunta"));
    EXPECT_TRUE(f.unload());
    EXPECT_FALSE(d.isOpen("FrmPergunta"));
}

}  // namespace

namespace {

// A list whose opening fails once, as a read of a held file would.
class PesquisaFalha : public ui::Form {
public:
    // Static, so that a test can set it before the window exists; Load runs as soon as the window
    // is asked for.
    static inline bool fails = false;
    static inline int unloads = 0;
    PesquisaFalha() : ui::Form("PesquisaFalha") {
        Load = [] {
            if (fails) throw std::runtime_error("the file is held");
        };
        Unload = [](int&) { ++unloads; };
    }
};

class FrmAbreFalha : public ui::Form {
public:
    FrmAbreFalha() : ui::Form("FrmAbreFalha") {
        CmdPesquisa.Click = [] { ui::form<PesquisaFalha>().show(ui::Modal); };
    }
    ui::CommandButton CmdPesquisa{this, "CmdPesquisa"};
};

// A window whose opening failed is shut, never left loaded for a later
// showing to bring up without what its Load did; its failure goes to the
// program's handler, and on up unless that has said it.
TEST(Modal, AWindowWhoseLoadFailsIsShutAndItsFailureSaidOrPassedOn) {
    std::vector<std::string> heard;
    // The handler's result decides what follows: true means the failure has been said and the
    // click returns normally, false sends the exception on. The size is 1 at the first failure and
    // 2 at the second, so one handler gives both outcomes.
    ui::setLoadFailureHandler([&heard](std::exception_ptr failure) {
        try {
            std::rethrow_exception(failure);
        } catch (const std::exception& e) {
            heard.push_back(e.what());
        }
        return heard.size() == 1;
    });
    ui::Driver d;
    auto& f = d.start<FrmAbreFalha>();
    PesquisaFalha::fails = true;
    PesquisaFalha::unloads = 0;
    EXPECT_NO_THROW(d.click(f.CmdPesquisa));   // said by the handler
    EXPECT_FALSE(ui::Instance<PesquisaFalha>::loaded());
    EXPECT_THROW(d.click(f.CmdPesquisa), std::runtime_error);   // not said: passed on
    EXPECT_FALSE(ui::Instance<PesquisaFalha>::loaded());
    EXPECT_EQ(heard, (std::vector<std::string>{"the file is held", "the file is held"}));
    EXPECT_EQ(PesquisaFalha::unloads, 0) << "the Unload of a window that never opened ran";
    // Opened again, it loads afresh.
    PesquisaFalha::fails = false;
    // Registered only now, as the two failed openings never got as far as a modal showing.
    d.onModal<PesquisaFalha>([&](PesquisaFalha& w) { w.unload(); });
    d.click(f.CmdPesquisa);
    // The count comes from this opening alone, the only one whose Load succeeded.
    EXPECT_EQ(PesquisaFalha::unloads, 1);
    // The handler is kept outside this test and refers to the local heard, so it must be removed
    // before heard goes out of scope.
    ui::setLoadFailureHandler({});
}

}  // namespace
