// The family-data window on its own: the Enter chain, dates refused unless
// whole and real, no leading space in a name, Fechar only by the mouse, and
// what was typed (Limpar included) reaching the opener whichever way the
// window is closed.
#include <gtest/gtest.h>

#include "core/Globals.h"
#include "customers/FrmFamiliar.h"
#include "platform/ui/Driver.h"
#include "platform/ui/Instance.h"
#include "platform/ui/MaskEdBox.h"
#include "support/HintAreas.h"

namespace {

using customers::FrmFamiliar;

class Opener : public ui::Form {
public:
    Opener() : ui::Form("Opener")
    {
        for (ui::MaskEdBox* b : dates()) {
            b->setMask("##/##/####");
        }
        Phone.setMask("(##)####-####");
        Open.Click = [this] {
            FrmFamiliar::Holders = {&Spouse, {&K1, &K2, &K3, &K4, &K5}, dates(), &Work, &Phone};
            ui::form<FrmFamiliar>().show(ui::Modal);
            FrmFamiliar::Holders = {};
        };
    }
    std::array<ui::MaskEdBox*, 6> dates() { return {&D1, &D2, &D3, &D4, &D5, &D6}; }
    ui::TextBox Spouse{this, "Spouse"}, K1{this, "K1"}, K2{this, "K2"}, K3{this, "K3"}, K4{this, "K4"},
        K5{this, "K5"}, Work{this, "Work"};
    ui::MaskEdBox D1{this, "D1"}, D2{this, "D2"}, D3{this, "D3"}, D4{this, "D4"}, D5{this, "D5"}, D6{this, "D6"},
        Phone{this, "Phone"};
    ui::CommandButton Open{this, "Open"};
};

class Family : public ::testing::Test {
protected:
    ui::Driver d;
};

TEST_F(Family, EnterWalksTheChainAndDatesMustBeWholeAndReal)
{
    auto& o = d.start<Opener>();
    d.onModal<FrmFamiliar>([&](FrmFamiliar& w) {
        EXPECT_EQ(w.caption(), "Cadastro de Funcionário");
        EXPECT_EQ(w.TxtDataNasc1.text(), "__/__/____");
        EXPECT_EQ(w.TxtTelefoneT.text(), "(__)____-____");
        EXPECT_EQ(d.focused(), &w.TxtEsposoa);
        d.type(" ana\n");
        EXPECT_EQ(w.TxtEsposoa.text(), "Ana");
        EXPECT_EQ(d.focused(), &w.TxtDataNasc1);
        const auto erase = [&] {
            d.press(ui::Key::End);
            for (int i = 0; i < 10; ++i)
                d.press(ui::Key::Back);
        };
        const struct {
            const char* typed;
            const char* kept;
            const char* words;
        } bad[] = {{"31022000", "31/02/2000", "Data inválida. Digite a data no formato <Exemplo> <'01-01-2000'>"},
                   {"1205", "12/05/____", "Data inválida. Digite a data no formato <Exemplo> <'01-01-2000'>"},
                   {"10012030", "10/01/2030", "Data inválida. Esta data não pode ser posterior a hoje (02/03/2026)."}};
        for (const auto& b : bad) {
            erase();
            d.type(std::string(b.typed) + "\n");
            EXPECT_EQ(d.lastMessage().text, b.words);
            EXPECT_EQ(d.lastMessage().style, 16);
            EXPECT_EQ(w.TxtDataNasc1.text(), b.kept);
            EXPECT_EQ(d.focused(), &w.TxtDataNasc1);
        }
        erase();
        d.type("29022000\n");
        EXPECT_EQ(d.focused(), &w.TxtTrabalho);
        d.type("\n");
        EXPECT_EQ(d.focused(), &w.TxtTelefoneT);
        d.type("\n");
        EXPECT_EQ(d.focused(), &w.TxtFilho1);
        w.TxtDataNasc6.setFocus();
        d.type("\n");   // the untouched date moves on without a word
        EXPECT_EQ(d.focused(), &w.CmdFechar);
        d.type("\n");   // Fechar from the keyboard only hints
        EXPECT_EQ(w.Mensagem.caption(), "Por favor clique com o mouse ou Pressione <Esc>.");
        EXPECT_TRUE(d.isOpen("FrmFamiliar"));
        d.press(ui::Key::Escape);
    });
    d.click(o.Open);
    EXPECT_EQ(o.Spouse.text(), "Ana");
    EXPECT_EQ(o.D1.text(), "29/02/2000");
}

TEST_F(Family, LimparReachesTheOpenerOnlyThroughTheClose)
{
    auto& o = d.start<Opener>();
    o.Spouse.setText("joão");   // copied in as held, not re-cased
    o.D2.setText("01/02/2003");
    d.onModal<FrmFamiliar>([&](FrmFamiliar& w) {
        EXPECT_EQ(w.TxtEsposoa.text(), "joão");
        EXPECT_EQ(w.TxtDataNasc2.text(), "01/02/2003");
        d.click(w.CmdLimpar);
        EXPECT_EQ(w.TxtEsposoa.text(), "");
        EXPECT_EQ(d.focused(), &w.TxtEsposoa);
        EXPECT_EQ(o.Spouse.text(), "joão");
        d.press(ui::Key::Escape);
    });
    d.click(o.Open);
    EXPECT_EQ(o.Spouse.text(), "");
    EXPECT_EQ(o.D2.text(), "__/__/____");
}

// The ways a clerk closes the window.
enum class Close { Esc, Fechar, CloseBox };

void CloseBy(ui::Driver& d, FrmFamiliar& w, Close way)
{
    switch (way) {
    case Close::Esc:
        d.press(ui::Key::Escape);
        break;
    case Close::Fechar:
        d.click(w.CmdFechar);
        break;
    case Close::CloseBox:
        d.closeBox(w);
        break;
    }
}

const char* WayName(Close way)
{
    return way == Close::Esc ? "Esc" : way == Close::Fechar ? "the mouse on Fechar" : "the close box";
}

// Whichever way the window is closed, what was typed in it reaches the
// opener, the box being typed in included.
TEST_F(Family, EveryWayOfClosingHandsTheTypingBack)
{
    for (Close way : {Close::Esc, Close::Fechar, Close::CloseBox}) {
        SCOPED_TRACE(WayName(way));
        auto& o = d.start<Opener>();
        o.Spouse.setText("Maria");
        o.K1.setText("Pedro");
        d.onModal<FrmFamiliar>([&](FrmFamiliar& w) {
            d.press('A', ui::Mod::Ctrl);
            d.type("ana\n12052001\n");
            d.click(w.TxtFilho2);
            d.type("lia");
            CloseBy(d, w, way);
            EXPECT_TRUE(d.messages().empty()) << d.lastMessage().text;
        });
        d.click(o.Open);
        EXPECT_FALSE(d.isOpen("FrmFamiliar"));
        EXPECT_EQ(o.Spouse.text(), "Ana");
        EXPECT_EQ(o.D1.text(), "12/05/2001");
        EXPECT_EQ(o.K1.text(), "Pedro");
        EXPECT_EQ(o.K2.text(), "Lia");
    }
}

// Every way of closing checks the date being typed as leaving it for
// Fechar does: an impossible or partly typed date is refused aloud and kept
// to be mended, the window stays, and the opener never receives it.
TEST_F(Family, EveryWayOfClosingChecksTheDateBeingTyped)
{
    for (const char* bad : {"31022000", "1205"})
        for (Close way : {Close::Esc, Close::Fechar, Close::CloseBox}) {
            SCOPED_TRACE(std::string(bad) + ", " + WayName(way));
            auto& o = d.start<Opener>();
            d.clearMessages();
            o.D1.setText("__/__/____");
            d.onModal<FrmFamiliar>([&](FrmFamiliar& w) {
                d.type("\n");
                ASSERT_EQ(d.focused(), &w.TxtDataNasc1);
                d.type(bad);
                CloseBy(d, w, way);
                ASSERT_EQ(d.messages().size(), 1u);
                EXPECT_EQ(d.lastMessage().text, "Data inválida. Digite a data no formato <Exemplo> <'01-01-2000'>");
                // The close box always closes: the refused date is not
                // handed back, the opener keeps the one it had.
                if (way == Close::CloseBox) {
                    EXPECT_FALSE(d.isOpen("FrmFamiliar"));
                    return;
                }
                EXPECT_TRUE(d.isOpen("FrmFamiliar"));
                EXPECT_EQ(d.focused(), &w.TxtDataNasc1);
                EXPECT_NE(w.TxtDataNasc1.text(), "__/__/____");
                // Erased by the clerk, the box is left without a word.
                d.press(ui::Key::End);
                for (int i = 0; i < 10; ++i)
                    d.press(ui::Key::Back);
                d.press(ui::Key::Escape);
            });
            d.click(o.Open);
            EXPECT_FALSE(d.isOpen("FrmFamiliar"));
            EXPECT_EQ(o.D1.text(), "__/__/____");
            EXPECT_EQ(d.messages().size(), 1u);
        }
}

TEST_F(Family, TheHintsBehindTheDateAndPhoneBoxes)
{
    auto& o = d.start<Opener>();
    d.onModal<FrmFamiliar>([&](FrmFamiliar& w) {
        const std::string birth = "Digite aqui a data de nascimento.";
        testsupport::ExpectHintBehind(d, w.Mensagem, w.Label16, w.TxtDataNasc1, birth);
        for (ui::MaskEdBox* child : {&w.TxtDataNasc2, &w.TxtDataNasc6})
            testsupport::ExpectHintBehind(d, w.Mensagem, w.Label7, *child, birth);
        testsupport::ExpectHintBehind(d, w.Mensagem, w.Label6, w.TxtTelefoneT,
                                      "Digite aqui o nº do telefone do local de trabalho.");
        d.press(ui::Key::Escape);
    });
    d.click(o.Open);
}

}  // namespace
