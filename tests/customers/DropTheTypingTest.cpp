// A box that refuses what was typed in it (a birth date that is no day, a
// city never registered) keeps the clerk from storing it, never from giving
// the typing up: the clear command empties the screen, the close command and
// the close box close the window, all without a word and storing nothing;
// the save command is still refused.
#include "CustomerWindowFixture.h"

namespace {

using customerstest::CustomerWindow;

class DropTheTyping : public CustomerWindow {};

TEST_F(DropTheTyping, ClearAndCloseGoPastARefusingBoxAndSaveDoesNot)
{
    enum class Then { Cleared, Closed, Refused };
    struct Command {
        const char* name;
        std::function<void(ui::Driver&, customers::FrmCliente&)> give;
        Then then;
    };
    const Command commands[] = {
        {"Limpar", [](ui::Driver& d, customers::FrmCliente& f) { d.click(f.CmdLimpar); }, Then::Cleared},
        {"Fechar", [](ui::Driver& d, customers::FrmCliente& f) { d.click(f.CmdFechar); }, Then::Closed},
        {"the close box", [](ui::Driver& d, customers::FrmCliente& f) { d.closeBox(f); }, Then::Closed},
        {"Gravar", [](ui::Driver& d, customers::FrmCliente& f) { d.click(f.CmdGravar); }, Then::Refused},
    };
    struct Box {
        const char* name;
        std::function<ui::Control&(customers::FrmCliente&)> box;
        const char* typed;
        // The box refuses with a question (register it?), answered No.
        bool asks;
    };
    const Box boxes[] = {
        {"birth date", [](customers::FrmCliente& f) -> ui::Control& { return f.TxtDataNasc; }, "31021990", false},
        {"unregistered city", [](customers::FrmCliente& f) -> ui::Control& { return f.Txtcidade; }, "Xyzopolis",
         true},
    };
    for (const Box& b : boxes)
        for (const Command& c : commands) {
            SCOPED_TRACE(std::string(b.name) + ", " + c.name);
            open();
            d.press(ui::Key::Enter);
            typePerson("Joao Silva", "52998224725");
            d.click(b.box(*f));
            d.press(ui::Key::Home);
            d.type(b.typed);
            d.clearMessages();
            if (c.then == Then::Refused && b.asks)
                d.answer(ui::mb::No);
            c.give(d, *f);
            EXPECT_EQ(rows("SELECT COUNT(*) FROM Clientes"), (std::vector<std::string>{"0"}));
            switch (c.then) {
            case Then::Cleared:
                EXPECT_TRUE(d.messages().empty());
                EXPECT_TRUE(f->loaded());
                EXPECT_EQ(f->TxtCliente.text(), "");
                EXPECT_EQ(f->Txtcidade.text(), "");
                EXPECT_EQ(f->TxtDataNasc.text().find_first_of("0123456789"), std::string::npos);
                break;
            case Then::Closed:
                EXPECT_TRUE(d.messages().empty());
                EXPECT_FALSE(f->loaded());
                break;
            case Then::Refused:
                ASSERT_EQ(d.messages().size(), 1u);
                EXPECT_TRUE(f->loaded());
                EXPECT_EQ(d.focused(), &b.box(*f));
                break;
            }
            if (f->loaded())
                d.closeBox(*f);
        }
}

}  // namespace
