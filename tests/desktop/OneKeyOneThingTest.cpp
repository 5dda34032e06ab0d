// One key does one thing: Enter in a box that moves the focus to a command
// only reaches the command, through the Qt front end as the window system
// delivers the key (the press to the box, the press repeated while the key is
// held and the release to whatever holds the focus by then). The command
// runs only on a key pressed anew on it.
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QPointer>
#include <functional>
#include <string>
#include <vector>

#include "QtShop.h"
#include "platform/ui/Application.h"
#include "platform/ui/CommandButton.h"
#include "registries/FrmBanco.h"
#include "sales/FrmExtornoVenda.h"
#include "sales/FrmServicos.h"

namespace {

using desktoptest::QtShop;

struct EnterToCommand {
    const char* name;
    // Shows the window and types up to the box whose Enter moves to the
    // command; gives the command.
    std::function<ui::CommandButton&(QtShop&)> reach;
    // What the command would have done, read from the shop (unchanged when
    // it did not run).
    const char* effect;
};

void PrintTo(const EnterToCommand& c, std::ostream* os)
{
    *os << c.name;
}

// Enter held a moment: pressed in the box, repeated by the window system,
// released; each delivered to the widget of the control holding the focus.
void HeldEnter(QtShop& shop)
{
    for (const bool repeat : {false, true, true}) {
        QPointer<QWidget> w = shop.keyTarget();
        ASSERT_TRUE(w);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r", repeat);
        QCoreApplication::sendEvent(w, &press);
        QCoreApplication::processEvents();
    }
    QPointer<QWidget> w = shop.keyTarget();
    ASSERT_TRUE(w);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, "\r");
    QCoreApplication::sendEvent(w, &release);
    QCoreApplication::processEvents();
}

const EnterToCommand Rows[] = {
    {"sale reversal: the sale number moves to today's sales",
     [](QtShop& shop) -> ui::CommandButton& {
         auto& f = shop.show<sales::FrmExtornoVenda>();
         shop.click(f.TxtCodigo);
         const auto sales = shop.rows("SELECT CAST(Codigo AS INTEGER) FROM Venda ORDER BY Codigo LIMIT 1");
         EXPECT_FALSE(sales.empty());
         shop.type(sales.empty() ? "1" : sales.front());
         return f.CmdRelVenda;
     },
     "SELECT COUNT(*) FROM Venda"},
    {"service register: the commission moves to Grava",
     [](QtShop& shop) -> ui::CommandButton& {
         auto& f = shop.show<sales::FrmServicos>();
         shop.type("\nlavagem de teste\n10\n1");
         return f.CmdGravar;
     },
     "SELECT COUNT(*) FROM Servicos WHERE Descricao = 'Lavagem De Teste'"},
    {"bank register: the abbreviation moves to Gravar",
     [](QtShop& shop) -> ui::CommandButton& {
         auto& f = shop.show<registries::FrmBanco>();
         shop.type("987\nbanco de teste\nbt");
         return f.CmdGravar;
     },
     "SELECT COUNT(*) FROM Banco WHERE codigo = '987'"},
};

class OneKeyOneThing : public ::testing::TestWithParam<EnterToCommand> {};

TEST_P(OneKeyOneThing, EnterMovesTheFocusToTheCommandAndPressesNothing)
{
    const EnterToCommand& c = GetParam();
    QtShop shop(DOLVEX_SOURCE_DIR "/reportfiles");
    ui::CommandButton& command = c.reach(shop);
    ui::Form& window = command.form();
    const auto before = shop.rows(c.effect);
    const auto boxesBefore = shop.boxes.size();

    HeldEnter(shop);

    EXPECT_EQ(ui::Application::instance().activeForm(), &window) << "no window opened by the command";
    EXPECT_EQ(ui::Application::instance().activeControl(), &command);
    EXPECT_EQ(shop.boxes.size(), boxesBefore) << "nothing said by the command";
    EXPECT_EQ(shop.rows(c.effect), before);
}

INSTANTIATE_TEST_SUITE_P(Desktop, OneKeyOneThing, ::testing::ValuesIn(Rows));

// A key pressed anew on the command it moved to presses it.
TEST(OneKeyOneThingAfter, AnEnterPressedAnewOnTheCommandPressesIt)
{
    QtShop shop(DOLVEX_SOURCE_DIR "/reportfiles");
    auto& f = shop.show<registries::FrmBanco>();
    shop.type("987\nbanco de teste\nbt");
    HeldEnter(shop);
    ASSERT_EQ(ui::Application::instance().activeControl(), &f.CmdGravar);
    shop.type("\n");
    EXPECT_EQ(shop.rows("SELECT nome, abreviacao FROM Banco WHERE codigo = '987'"),
              std::vector<std::string>{"Banco De Teste|BT"});
}

}  // namespace
