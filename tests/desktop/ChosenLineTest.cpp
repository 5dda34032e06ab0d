// The line a command acts on is the line the screen shows chosen, on the
// desktop: the conditional sale's list takes the line pressed on though the
// product box's leave step opened the real price window, which took the
// button's release, and its removal takes out that item alone.
#include <gtest/gtest.h>

#include <QListWidget>
#include <QMouseEvent>
#include <string>
#include <vector>

#include "QtShop.h"
#include "core/FrmMenu.h"
#include "core/Globals.h"
#include "sales/FrmCondicional.h"

namespace {

using desktoptest::QtShop;

TEST(ConditionalRemovalOnTheDesktop, TheLinePressedOnIsTheItemRemoved)
{
    QtShop shop(DOLVEX_SOURCE_DIR "/reportfiles");
    core::AppDatabase.execute("UPDATE EstoqueAtual SET Atual = 50 WHERE Codigo IN ('00000001', '00000002')");
    auto& menu = shop.show<core::FrmMenu>();
    std::vector<std::string> left;
    std::vector<std::string> listed;
    int chosen = -1;
    shop.onWindow<sales::FrmCondicional>("FrmCondicional", [&](sales::FrmCondicional& f) {
        shop.type("\n\n1\n1\n");
        ASSERT_EQ(ui::Application::instance().activeControl(), &f.TxtProduto);
        for (const char* item : {"1\n2\n", "2\n1\n"}) {
            shop.onWindow("FrmMostraPreco", [&shop](ui::Form&) { shop.type("\n"); });
            shop.answer("Deseja inserir este produto nesta condicional?", "Sim");
            shop.type(item);
        }
        QCoreApplication::processEvents();   // the list's widget refills once the event loop turns
        auto* list = qobject_cast<QListWidget*>(shop.fe->widgetOf(f.LstProduto));
        ASSERT_TRUE(list);
        ASSERT_EQ(list->count(), 2);
        const QPointF first = list->visualItemRect(list->item(0)).center();
        const QPointF second = list->visualItemRect(list->item(1)).center();
        desktoptest::ClickAt(list->viewport(), first);
        ASSERT_EQ(f.TxtProduto.text(), "00000001");

        // Product 2 typed over the box, then the press on its line: the
        // box's leave step opens the price window, and the release goes there.
        shop.click(f.TxtProduto);
        shop.key(Qt::Key_End);
        shop.key(Qt::Key_Home, {}, Qt::ShiftModifier);
        shop.type("2");
        bool priced = false;
        shop.onWindow("FrmMostraPreco", [&](ui::Form& w) {
            QWidget* window = shop.fe->widgetOf(w);
            QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), window->mapToGlobal(QPointF(5, 5)),
                                Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(window, &release);
            priced = true;
            shop.type("\n");
        });
        QMouseEvent press(QEvent::MouseButtonPress, second, list->viewport()->mapToGlobal(second), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(list->viewport(), &press);
        ASSERT_TRUE(priced);
        QCoreApplication::processEvents();
        chosen = list->currentRow();
        EXPECT_EQ(f.LstProduto.listIndex(), 1);

        shop.answer("Deseja retirar este produto desta condicional?", "Sim");
        shop.type("\n");
        left = shop.rows("SELECT Produto FROM CondicionalItens");
        for (int i = 0; i < f.LstProduto.listCount(); ++i)
            listed.push_back(f.LstProduto.list(i));
        shop.answer("Atenção!!! Você iniciou uma condicional", "Sim");
        shop.type("\x1b");
    });
    shop.click(menu.CmdCondicional);
    ASSERT_TRUE(shop.waitUntil([&] { return ui::Application::instance().activeForm() == &menu; }));
    EXPECT_EQ(chosen, 1) << "the widget draws the line the model chose";
    EXPECT_EQ(left, std::vector<std::string>{"00000001"});
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed.front().substr(0, 8), "00000001");
}

}  // namespace
