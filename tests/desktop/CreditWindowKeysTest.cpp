// The credit window ("Limite Disponível") closes a second after Fecha; a
// clerk who has read it types on at once, the seller's code and the next
// product's. On the desktop those keys reach the boxes beneath as if typed
// after the window had gone: the seller's box takes the seller, the
// product's box the product, and no code lands in a box meant for another.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <functional>
#include <string>

#include "QtShop.h"
#include "platform/ui/Application.h"
#include "platform/ui/Input.h"
#include "platform/ui/Instance.h"
#include "sales/FrmLimiteDisponivel.h"
#include "sales/FrmVenda.h"

namespace {

using desktoptest::QtShop;

struct Leaving {
    const char* name;
    bool byEsc;               // else by a click on Fecha
    const char* typedWithin;  // typed before the window has gone
    const char* typedAfter;   // typed once it has
    bool productWithin;       // the product's code among the keys typed within
};

const Leaving Ways[] = {
    {"left by Esc, the seller typed after", true, "", "1\n", false},
    {"Fecha clicked, the seller typed within the second", false, "1\n", "", false},
    {"Fecha clicked, the seller and the product typed within the second", false, "1\n1\n", "", true},
    {"Fecha clicked, the seller's code begun within the second", false, "0", "01\n", false},
};

// Lets the program's clock run in small steps, its timers due run, until
// `done` holds.
bool RunClockUntil(QtShop& shop, const std::function<bool()>& done)
{
    for (int i = 0; i < 400 && !done(); ++i) {
        shop.clock->advanceMs(5);
        ui::Input::timers();
        QCoreApplication::processEvents();
    }
    return done();
}

TEST(CreditWindowOnTheDesktop, KeysTypedAfterFechaReachTheBoxesBeneath)
{
    for (const Leaving& way : Ways) {
        QtShop shop(DOLVEX_SOURCE_DIR "/reportfiles");
        core::AppDatabase.execute("UPDATE EstoqueAtual SET Atual = 50 WHERE Codigo = '00000001'");
        auto& f = shop.show<sales::FrmVenda>();
        shop.onWindow("FrmLimiteDisponivel", [&](ui::Form& w) {
            auto& credit = static_cast<sales::FrmLimiteDisponivel&>(w);
            if (way.byEsc) {
                shop.type("\x1b");
                return;
            }
            shop.click(credit.CmdFechar);
            shop.type(way.typedWithin);
            EXPECT_TRUE(credit.loaded() && credit.visible()) << way.name << ": the window went before its second";
            shop.clock->advanceMs(1000);
            ui::Input::timers();
        });
        int pricesShown = 0;
        auto onPrice = [&](ui::Form&) {
            ++pricesShown;
            shop.type("\n");
        };
        shop.onWindow("FrmMostraPreco", onPrice);
        shop.type("1\n");   // the customer, whose credit window shows
        EXPECT_TRUE(RunClockUntil(shop, [] { return !ui::Instance<sales::FrmLimiteDisponivel>::loaded(); }))
            << way.name << ": the credit window never went";
        shop.type(way.typedAfter);
        if (!way.productWithin) {
            EXPECT_TRUE(RunClockUntil(shop, [&] { return ui::Application::instance().activeControl() == &f.TxtProduto; }))
                << way.name;
            shop.type("1\n");   // the product
        }
        EXPECT_TRUE(RunClockUntil(shop, [&] { return pricesShown == 1; })) << way.name << ": the product was not taken";
        EXPECT_EQ(f.TxtVendedor.text(), "001") << way.name;
        EXPECT_EQ(f.TxtProduto.text(), "00000001") << way.name;
        shop.answer("Atenção!!! Deseja cancelar a venda iniciada?", "Sim");
        shop.closeBox(f);
        shop.boxes.clear();
    }
}

}  // namespace
