// A window that keeps the clerk until its work is done, left through the Qt
// desktop's close box while the disk is full: the clerk gets out once she
// declines to try again, told what is left, and the work is found again at
// the next opening once the disk takes writes.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>
#include <vector>

#include "QtShop.h"
#include "core/FrmMenu.h"
#include "platform/db/WriteFailure.h"
#include "platform/ui/Application.h"
#include "sales/FrmCondicional.h"

namespace {

using desktoptest::QtShop;

struct FullDisk {
    FullDisk()
    {
        db::injectWriteFailures([](const std::string&, db::WriteStep step, bool) {
            return step == db::WriteStep::Begin ? SQLITE_OK : SQLITE_FULL;
        });
    }
    ~FullDisk() { db::injectWriteFailures({}); }
};

// A conditional begun from the main menu's button, one item stored; then
// the disk is full. The close box asks whether to cancel it, the cancel
// fails, and the clerk's Não to trying again lets her out with what is left
// said; the conditional stays whole and comes back at the next opening.
TEST(HeldWindowOnTheDesktop, AConditionalBegunIsLeftByTheCloseBoxWhileTheDiskIsFull)
{
    QtShop shop(DOLVEX_SOURCE_DIR "/reportfiles");
    auto& menu = shop.show<core::FrmMenu>();
    std::vector<std::string> stored;
    std::string number;
    bool stillOpen = true;
    shop.onWindow<sales::FrmCondicional>("FrmCondicional", [&](sales::FrmCondicional& f) {
        shop.type("\n\n1\n1\n");
        shop.onWindow("FrmMostraPreco", [&shop](ui::Form&) { shop.type("\n"); });
        shop.answer("Deseja inserir este produto nesta condicional?", "Sim");
        shop.type("1\n2\n");
        number = f.TxtCodigo.text();
        stored = shop.rows("SELECT Codigo, Produto, Quantidade FROM CondicionalItens");
        ASSERT_EQ(stored.size(), 1u);
        const FullDisk full;
        shop.boxes.clear();
        shop.answer("Atenção!!! Você iniciou uma condicional e não completou sua gravação.", "Sim");
        shop.answer("Atenção!!! Não foi possível concluir o encerramento desta tela", "Não");
        shop.answer("Atenção!!! A condicional nº " + number + " não foi completada nem cancelada.", "OK");
        shop.closeBox(f);
        ASSERT_TRUE(shop.waitUntil([&] { return !f.loaded(); }, 3000));
        stillOpen = false;
    });
    shop.click(menu.CmdCondicional);
    ASSERT_TRUE(shop.waitUntil([&] { return ui::Application::instance().activeForm() == &menu; }));
    EXPECT_FALSE(stillOpen);
    EXPECT_EQ(shop.pendingAnswers(), 0);
    ASSERT_EQ(shop.boxes.size(), 3u);
    EXPECT_EQ(shop.rows("SELECT Codigo, Produto, Quantidade FROM CondicionalItens"), stored);

    // The disk takes writes again: the next opening brings the conditional
    // back, and its cancel now goes through.
    bool reopened = false;
    shop.onWindow<sales::FrmCondicional>("FrmCondicional", [&](sales::FrmCondicional& f) {
        reopened = f.TxtCodigo.text() == number && f.LstProduto.listCount() == 1;
        shop.answer("Atenção!!! Você iniciou uma condicional e não completou sua gravação.", "Sim");
        shop.type("\x1b");
    });
    shop.answer("Por algum motivo não foi possível efetuar a gravação desta condicional.", "OK");
    shop.click(menu.CmdCondicional);
    ASSERT_TRUE(shop.waitUntil([&] { return ui::Application::instance().activeForm() == &menu; }));
    EXPECT_TRUE(reopened);
    EXPECT_TRUE(shop.rows("SELECT Codigo FROM Condicional").empty());
}

}  // namespace
