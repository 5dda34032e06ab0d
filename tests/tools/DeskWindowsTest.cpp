// The notes box and the About box.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/Globals.h"
#include "core/WindowRegistry.h"
#include "platform/ui/Driver.h"
#include "platform/ui/Input.h"
#include "tools/FrmObservacao.h"
#include "tools/FrmSobre.h"

namespace {

using tools::FrmObservacao;
using tools::FrmSobre;

// The customer register's side of the notes box.
class FrmCliente : public ui::Form {
public:
    // Stands for the window that owns the note, so the tests can go through the whole exchange
    // from caller to notes box and back.
    FrmCliente() : ui::Form("FrmCliente") {}
    std::string note;
    void editNote()
    {
        // The three ui::form calls must reach the same window: the text is put in before the modal
        // show, and what the clerk left is read after it returns. Reading back is unconditional,
        // so an emptied box empties the note too.
        ui::form<FrmObservacao>().TxtObservacao.setText(note);
        ui::form<FrmObservacao>().show(ui::Modal);
        note = ui::form<FrmObservacao>().TxtObservacao.text();
    }
};

struct DeskWindows : testing::Test {
    ui::Driver d;
    void SetUp() override
    {
        core::ResetGlobals();
        // Texto is a static member and outlives the window, so text left by one test would still
        // be there in the next without this.
        FrmObservacao::Texto.clear();
    }
    void TearDown() override
    {
        FrmObservacao::Texto.clear();
        core::ResetGlobals();
    }
};

TEST_F(DeskWindows, NotesBoxHandsBackEveryEdit)
{
    auto& c = d.start<FrmCliente>();
    struct NoteCase {
        const char* before;
        std::function<void(ui::Driver&, FrmObservacao&)> work;
        const char* after;
    };
    const NoteCase cases[] = {
        {"Paga em dia.", [](ui::Driver& d, FrmObservacao&) {
             d.type(" Bom cliente.");
             d.press(ui::Key::Escape);
         },
         "Paga em dia. Bom cliente."},
        {"Paga em dia.", [](ui::Driver& d, FrmObservacao& f) {
             d.click(f.CmdLimpar);
             d.closeBox(f);
         },
         ""},
        {"", [](ui::Driver& d, FrmObservacao&) {
             d.type("  ok");   // a note cannot begin with a typed blank
             // The two leading blanks are dropped, so the box holds "ok" here. Home then puts the
             // caret before the text, where a blank is accepted, giving " ok".
             d.press(ui::Key::Home);
             d.type(" ");      // a blank before text is kept
             d.press(ui::Key::Escape);
         },
         " ok"},
    };
    for (const NoteCase& nc : cases) {
        // The handler must be registered before editNote, because show(ui::Modal) returns only
        // once the box is closed, and the handler is what closes it. It is set again on each pass.
        d.onModal<FrmObservacao>([&](FrmObservacao& f) {
            EXPECT_EQ(f.TxtObservacao.text(), nc.before);
            EXPECT_EQ(d.focused(), &f.TxtObservacao);
            EXPECT_EQ(f.TxtObservacao.backColor(), FrmObservacao::FocusBackColor);
            // The caret waits after the last character, which is why the first case's typing is
            // appended to the note.
            EXPECT_EQ(f.TxtObservacao.selStart(), f.TxtObservacao.length());
            nc.work(d, f);
        });
        c.note = nc.before;
        c.editNote();
        EXPECT_EQ(c.note, nc.after);
        EXPECT_EQ(FrmObservacao::Texto, nc.after);
    }
}

TEST_F(DeskWindows, NotesBoxPassesUnmodifiedFunctionKeys)
{
    std::vector<std::string> opened;
    // While this object lives, opening FrmSobre runs the lambda, so the test counts requests
    // without a real About box on top of the notes.
    core::WindowOverride about("FrmSobre", [&] { opened.push_back("FrmSobre"); });
    auto& c = d.start<FrmCliente>();
    d.onModal<FrmObservacao>([&](FrmObservacao&) {
        d.press(ui::Key::F9, ui::Mod::Shift);
        EXPECT_TRUE(opened.empty());
        d.press(ui::Key::F9);
        EXPECT_EQ(opened, std::vector<std::string>{"FrmSobre"});
        d.press(ui::Key::Escape);
    });
    c.editNote();
}

TEST_F(DeskWindows, AboutBoxRestoresItselfAndSlidesItsLinesIn)
{
    // The title has to be set before the window starts, as lblNome is checked straight after
    // opening.
    core::MessageTitle = "Loja Modelo";
    d.start<FrmCliente>();
    auto& f = d.start<FrmSobre>();
    EXPECT_EQ(f.windowState(), ui::WindowState::Minimized);
    EXPECT_EQ(f.LblVersao.caption(), "Dolvex 2.9");
    EXPECT_EQ(f.LblDescSistema.caption(), "Pranteo");
    EXPECT_EQ(f.lblNome.caption(), "Loja Modelo");
    EXPECT_EQ(f.LblVersao.left(), FrmSobre::StartLeft);

    d.advance(1);   // the first tick slides every line home
    for (const ui::Label* l : {&f.LblVersao, &f.LblDescSistema, &f.DP, &f.LblCredito, &f.lblNome})
        EXPECT_EQ(l->left(), FrmSobre::RestingLeft) << l->name();
    EXPECT_FALSE(f.Timer2.enabled());
    EXPECT_EQ(f.windowState(), ui::WindowState::Minimized);
    // Together with the single step above this makes 100, the point where the window leaves its
    // minimized state and Timer1 has stopped.
    d.advance(99);
    EXPECT_EQ(f.windowState(), ui::WindowState::Normal);
    EXPECT_FALSE(f.Timer1.enabled());

    d.press(ui::Key::F2);   // no key goes to the shortcut keys
    EXPECT_TRUE(d.modalLog().empty());
    // Escape closes the window even with Shift held.
    d.press(ui::Key::Escape, ui::Mod::Shift);
    EXPECT_FALSE(d.isOpen("FrmSobre"));
}

TEST_F(DeskWindows, AboutBoxWithoutTitleLeavesTheBandEmpty)
{
    // No MessageTitle is set here, unlike in the test above, so lblNome has nothing to show.
    d.start<FrmCliente>();
    auto& f = d.start<FrmSobre>();
    EXPECT_EQ(f.lblNome.caption(), "");
    d.click(f.cmdOk);
    EXPECT_FALSE(d.isOpen("FrmSobre"));
}

} // namespace
