// The customer lookup: its lines, their order, and what it hands back.
#include "CustomerWindowFixture.h"
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "customers/PesquisaCliente.h"

namespace {

using customers::PesquisaCliente;

class Lookup : public customerstest::CustomerWindow {
protected:
    void SetUp() override
    {
        CustomerWindow::SetUp();
        addCustomer("000002", "Zelia Matos");
        addCustomer("000010", "Ana Beatriz Albuquerque Cavalcanti De Souza Neto");   // 48 characters
        addCustomer("000003", "bruno lima");
        core::SelectedCustomerCode = "";
    }
    PesquisaCliente& list()
    {
        if (!caller)
            caller = &d.start<customerstest::Caller>();
        PesquisaCliente& l = d.start<PesquisaCliente>();
        d.advance(1);   // the list is read 1 ms after the window opens
        return l;
    }
};

TEST_F(Lookup, ListsEveryCustomerByNameWithTheCodeInColumnsFortyFourToFortyNine)
{
    caller = &d.start<customerstest::Caller>();
    PesquisaCliente& opened = d.start<PesquisaCliente>();
    EXPECT_EQ(opened.CmbCliente.listCount(), 0);   // on the screen, its bar showing, before the reading
    EXPECT_TRUE(opened.Progress.visible());
    PesquisaCliente& l = list();
    EXPECT_EQ(l.caption(), "Tela de Consulta");
    ASSERT_EQ(l.CmbCliente.listCount(), 3);
    EXPECT_EQ(l.CmbCliente.list(0), "Ana Beatriz Albuquerque Cavalcanti De So | 000010");
    EXPECT_EQ(l.CmbCliente.list(1), "bruno lima                               | 000003");
    EXPECT_EQ(l.CmbCliente.list(2), "Zelia Matos                              | 000002");
    EXPECT_FALSE(l.Progress.visible());
    EXPECT_EQ(l.height(), 4965);
}

TEST_F(Lookup, HandsBackTheLastLineChosen)
{
    struct Case {
        const char* how;
        std::function<void(ui::Driver&, PesquisaCliente&)> act;
        const char* code;
    };
    const Case cases[] = {
        {"click then Esc", [](ui::Driver& d, PesquisaCliente& l) { d.chooseItem(l.CmbCliente, 1); d.press(ui::Key::Escape); }, "000003"},
        {"double click", [](ui::Driver& d, PesquisaCliente& l) { d.doubleClickItem(l.CmbCliente, 2); }, "000002"},
        {"arrow and Enter", [](ui::Driver& d, PesquisaCliente&) { d.press(ui::Key::Down); d.press(ui::Key::Down); d.press(ui::Key::Enter); }, "000003"},
        {"Ctrl+End then back", [](ui::Driver& d, PesquisaCliente& l) { d.press(ui::Key::End, ui::Mod::Ctrl); d.click(l.CmdVoltar); }, "000002"},
        {"Ctrl+Home then Enter", [](ui::Driver& d, PesquisaCliente&) { d.press(ui::Key::Home, ui::Mod::Ctrl); d.press(ui::Key::Enter); }, "000010"},
        {"Esc alone", [](ui::Driver& d, PesquisaCliente&) { d.press(ui::Key::Escape); }, ""},
        // The line the typing reached is shown chosen, and Enter takes it.
        {"typed text and Enter", [](ui::Driver& d, PesquisaCliente&) { d.type("bru\n"); }, "000003"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        core::SelectedCustomerCode = "";
        PesquisaCliente& l = list();
        c.act(d, l);
        EXPECT_FALSE(d.isOpen("PesquisaCliente"));
        EXPECT_EQ(core::SelectedCustomerCode, c.code);
    }
}

TEST_F(Lookup, TheFunctionKeysDoNothingHere)
{
    list();
    d.press(ui::Key::F3);
    EXPECT_TRUE(d.modalLog().empty());
    EXPECT_TRUE(d.isOpen("PesquisaCliente"));
}

// The list reads its lines a page at a time; typed text brings the first
// line beginning with it to the top (letter case aside, accents counting),
// across pages, without choosing it.
TEST_F(Lookup, TypedTextBringsTheFirstLineBeginningWithItToTheTop)
{
    for (int i = 0; i < 150; ++i) {
        char code[7];
        std::snprintf(code, sizeof code, "%06d", 100 + i);
        addCustomer(code, "Maria " + std::string(1, static_cast<char>('A' + i % 26)) + std::to_string(i));
    }
    addCustomer("000020", "Águeda Reis");
    addCustomer("000021", "Agnaldo Reis");
    addCustomer("000022", "Ágata Reis");
    // Agnaldo, Ágata, Águeda, Ana, bruno, Maria A0 ... Maria Z25 (150), Zelia
    // The typed text, the line at the top after it, and whether that line
    // begins with it (otherwise the list stayed where the last match left it).
    const struct {
        std::string typed;
        int top;
        bool found;
    } cases[] = {
        {"a", 1, true},    // Á is not A
        {"ÁG", 0, true},
        {"águ", 2, true},
        {"AGN", 1, true},
        {"B", 4, true},
        {"maria a", 5, true},
        {"Maria Z", 150, true},
        {"ZELIA MATOS" + std::string(29, ' ') + " | 0000", 155, true},   // past the name's column
        {"Zelia Matos x", 155, false},
        {"Xavier", 7, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        PesquisaCliente& l = list();
        ASSERT_EQ(l.CmbCliente.listCount(), 156);
        l.CmbCliente.setTopIndex(7);
        d.type(c.typed);
        EXPECT_EQ(l.CmbCliente.topIndex(), c.top);
        EXPECT_EQ(l.CmbCliente.listIndex(), -1);
        EXPECT_EQ(ui::ListSource::begins(l.CmbCliente.list(c.top), c.typed), c.found) << l.CmbCliente.list(c.top);
        d.press(ui::Key::Escape);
    }
    PesquisaCliente& l = list();
    EXPECT_EQ(l.CmbCliente.list(155), "Zelia Matos                              | 000002");
    d.press(ui::Key::End, ui::Mod::Ctrl);
    d.press(ui::Key::Up);
    d.press(ui::Key::Enter);
    EXPECT_EQ(core::SelectedCustomerCode, "000177");   // Maria Z77, the last but one
}

// Sixty customers: Ana Souza, Carla 01 to 28, Luana, Lucas and Luiz, Paulo
// 01 to 28. The line a clerk's keys, wheel and clicks choose is the one
// shown in the edit line, in sight in the list, and handed back.
TEST_F(Lookup, TheLineChosenIsTheOneTheKeysAndClicksReachAndStaysInSight)
{
    shop.exec("DELETE FROM Clientes");
    std::vector<std::string> names{"Ana Souza"};
    for (int i = 1; i <= 28; ++i)
        names.push_back("Carla " + std::string(i < 10 ? "0" : "") + std::to_string(i));
    for (const char* name : {"Luana Dias", "Lucas Melo", "Luiz Prado"})
        names.push_back(name);
    for (int i = 1; i <= 28; ++i)
        names.push_back("Paulo " + std::string(i < 10 ? "0" : "") + std::to_string(i));
    for (std::size_t i = 0; i < names.size(); ++i)
        addCustomer("000" + std::to_string(200 + i), names[i]);
    auto down = [](int times) {
        return [times](ui::Driver& d, PesquisaCliente&) {
            for (int i = 0; i < times; ++i)
                d.press(ui::Key::Down);
        };
    };
    const struct {
        const char* how;
        std::function<void(ui::Driver&, PesquisaCliente&)> act;
        int line;
        int top;   // -1: wherever it keeps the line in sight
    } cases[] = {
        {"\"Lu\" typed, then Down", [](ui::Driver& d, PesquisaCliente&) { d.type("Lu"); d.press(ui::Key::Down); }, 30, 29},
        {"\"Lu\" typed, then Up", [](ui::Driver& d, PesquisaCliente&) { d.type("Lu"); d.press(ui::Key::Up); }, 28, 28},
        {"Down 20 times", down(20), 19, -1},
        {"Down 20 times, Up 15 times",
         [down](ui::Driver& d, PesquisaCliente& l) {
             down(20)(d, l);
             for (int i = 0; i < 15; ++i)
                 d.press(ui::Key::Up);
         },
         4, 4},
        {"the wheel, then two clicks",
         [](ui::Driver& d, PesquisaCliente& l) {
             d.wheel(l.CmbCliente, 9);
             d.chooseItem(l.CmbCliente, 12);
             d.chooseItem(l.CmbCliente, 14);
         },
         14, 9},
        {"Page Down twice",
         [](ui::Driver& d, PesquisaCliente&) {
             d.press(ui::Key::PageDown);
             d.press(ui::Key::PageDown);
         },
         -2, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        core::SelectedCustomerCode = "";
        PesquisaCliente& l = list();
        ASSERT_EQ(l.CmbCliente.listCount(), 60);
        const int rows = l.CmbCliente.visibleRows();
        ASSERT_GT(rows, 5);
        c.act(d, l);
        // Page Down goes a page of what the list shows, less the line kept.
        const int line = c.line == -2 ? 2 * (rows - 1) : c.line;
        const ui::ComboBox& box = l.CmbCliente;
        EXPECT_EQ(box.listIndex(), line);
        EXPECT_EQ(box.text(), box.list(line));
        EXPECT_LE(box.topIndex(), line);
        EXPECT_LT(line, box.topIndex() + rows) << "in sight";
        if (c.top >= 0) {
            EXPECT_EQ(box.topIndex(), c.top);
        }
        d.press(ui::Key::Enter);
        EXPECT_EQ(core::SelectedCustomerCode, "000" + std::to_string(200 + line));
    }
}

TEST_F(Lookup, AnEmptyTableHandsBackNothing)
{
    shop.exec("DELETE FROM Clientes");
    PesquisaCliente& l = list();
    EXPECT_EQ(l.CmbCliente.listCount(), 0);
    d.press(ui::Key::End, ui::Mod::Ctrl);
    d.press(ui::Key::Enter);
    EXPECT_EQ(core::SelectedCustomerCode, "");
}

}  // namespace
