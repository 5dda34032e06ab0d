// The settlement's open-notes list chooses what the clerk clicks and keys,
// as a list of several lines does on the desktop: a plain click or double
// click takes exactly its line, the arrows carry the selection, Ctrl adds or
// removes a line and Shift takes a range; the notes handed to the
// settlement, its total, and the item the settlement stores follow.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "NotesFixture.h"
#include "customers/FrmBaixaNota.h"
#include "customers/PesquisaNota.h"
#include "customers/PesquisaNotaSelecionada.h"
#include "platform/ui/Instance.h"
#include "platform/ui/MessageBox.h"

namespace {

using customers::FrmBaixaNota;
using customers::PesquisaNota;
using customers::PesquisaNotaSelecionada;
using Codes = std::vector<std::string>;

// The window the settlement is opened over, so that closing it does not end
// the program.
class Menu : public ui::Form {
public:
    Menu() : ui::Form("Menu") {}
};

class OpenNotesChoice : public customers_test::NotesFixture {
protected:
    OpenNotesChoice()
    {
        // Listed earliest due first: 000001, 000004, 000006; none due yet.
        note("000004", "000012", "33,33", rt::Date(2026, 4, 10));
        note("000001", "000012", "50,00", rt::Date(2026, 3, 10));
        note("000006", "000012", "40,00", rt::Date(2026, 5, 10));
    }
    // Customer 000012's open notes listed and worked by `act`; the codes the
    // settlement then holds.
    Codes choose(const std::function<void(PesquisaNota&)>& act)
    {
        if (!ui::Instance<Menu>::loaded())
            d.start<Menu>();
        f = &d.start<FrmBaixaNota>();
        d.type(f->TxtCliente, "12\n");
        d.onModal<PesquisaNota>([&](PesquisaNota& w) {
            EXPECT_EQ(d.focused(), &w.LstDados);
            act(w);
            if (d.isOpen("PesquisaNota"))
                d.press(ui::Key::Enter);
        });
        d.answer(ui::mb::No);   // no more notes
        d.click(f->CmdSelecionaNota);
        Codes held;
        if (auto* w = ui::Instance<PesquisaNotaSelecionada>::ifLoaded())
            for (int i = 0; i < w->LstDados.listCount(); ++i)
                held.push_back(w->LstDados.list(i).substr(0, 6));
        return held;
    }

    FrmBaixaNota* f = nullptr;
};

TEST_F(OpenNotesChoice, TheNotesChosenAreTheLinesTheClerkClickedAndKeyed)
{
    // Lines counted from 0: 000001, 000004, 000006.
    const struct {
        const char* how;
        std::function<void(ui::Driver&, PesquisaNota&)> act;
        Codes chosen;
        const char* total;
    } cases[] = {
        {"Enter at once", [](ui::Driver&, PesquisaNota&) {}, {"000001"}, "50,00"},
        {"click line 2, Enter", [](ui::Driver& d, PesquisaNota& w) { d.chooseItem(w.LstDados, 1); }, {"000004"}, "33,33"},
        {"double click line 2", [](ui::Driver& d, PesquisaNota& w) { d.doubleClickItem(w.LstDados, 1); }, {"000004"}, "33,33"},
        {"double click line 1", [](ui::Driver& d, PesquisaNota& w) { d.doubleClickItem(w.LstDados, 0); }, {"000001"}, "50,00"},
        {"Down, Down, Enter",
         [](ui::Driver& d, PesquisaNota&) {
             d.press(ui::Key::Down);
             d.press(ui::Key::Down);
         },
         {"000006"}, "40,00"},
        {"Ctrl+click lines 1 and 3, Enter",   // the first line's own selection taken off
         [](ui::Driver& d, PesquisaNota& w) {
             d.chooseItem(w.LstDados, 0, ui::Mod::Ctrl);
             d.chooseItem(w.LstDados, 2, ui::Mod::Ctrl);
         },
         {"000006"}, "40,00"},
        {"Ctrl+click line 3, Enter", [](ui::Driver& d, PesquisaNota& w) { d.chooseItem(w.LstDados, 2, ui::Mod::Ctrl); },
         {"000001", "000006"}, "90,00"},
        {"Shift+click line 3, Enter", [](ui::Driver& d, PesquisaNota& w) { d.chooseItem(w.LstDados, 2, ui::Mod::Shift); },
         {"000001", "000004", "000006"}, "123,33"},
        {"\"0\" typed: the next line beginning with it, Enter", [](ui::Driver& d, PesquisaNota&) { d.type("0"); },
         {"000004"}, "33,33"},
        {"Shift+Down, Enter", [](ui::Driver& d, PesquisaNota&) { d.press(ui::Key::Down, ui::Mod::Shift); },
         {"000001", "000004"}, "83,33"},
        {"click line 3, Shift+Up, Enter",
         [](ui::Driver& d, PesquisaNota& w) {
             d.chooseItem(w.LstDados, 2);
             d.press(ui::Key::Up, ui::Mod::Shift);
         },
         {"000004", "000006"}, "73,33"},
        {"Ctrl+Down twice, Ctrl+Space, Enter",
         [](ui::Driver& d, PesquisaNota&) {
             d.press(ui::Key::Down, ui::Mod::Ctrl);
             d.press(ui::Key::Down, ui::Mod::Ctrl);
             d.press(ui::Key::Space, ui::Mod::Ctrl);
         },
         {"000001", "000006"}, "90,00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        EXPECT_EQ(choose([&](PesquisaNota& w) { c.act(d, w); }), c.chosen);
        EXPECT_EQ(f->LblValor.caption(), c.total);
        d.press(ui::Key::Escape);
        ASSERT_FALSE(d.isOpen("FrmBaixaNota"));
    }
}

// The note clicked is the one the settlement pays: the customer pays 33,33
// for 000004 in cash, and 000004 alone is settled.
TEST_F(OpenNotesChoice, TheNoteClickedIsTheNoteSettled)
{
    ASSERT_EQ(choose([&](PesquisaNota& w) { d.chooseItem(w.LstDados, 1); }), Codes{"000004"});
    d.click(f->CmdEfetuarBaixa);
    d.click(f->ChkDinheiro);
    d.click(f->TxtDinheiro);
    d.type("33,33\n\n1\n\n");
    ASSERT_EQ(d.focused(), &f->CmdBaixar);
    d.press(ui::Key::Enter);
    EXPECT_EQ(shop.rows("SELECT Nota, printf('%.2f', Valor) FROM NotaBaixaItens"), Codes{"000004|33.33"});
    EXPECT_EQ(shop.rows("SELECT Codigo, Baixado, printf('%.2f', IFNULL(ValorPago, 0)) FROM Nota ORDER BY Codigo"),
              (Codes{"000001|N|0.00", "000004|S|33.33", "000006|N|0.00"}));
}

}  // namespace
