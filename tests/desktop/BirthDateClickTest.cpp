// On the desktop, a customer's birth date typed with a two-digit year and
// left by a mouse click on the next box is completed there, as Enter would
// complete it, and the alteration stores it; a date that is no day does not
// keep the clerk from clearing the screen with a click.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QtShop.h"
#include "core/FrmSenhaGeral.h"
#include "core/Globals.h"
#include "customers/FrmCliente.h"

namespace {

using desktoptest::QtShop;

TEST(BirthDateOnTheDesktop, LeftByAClickItIsCompletedAndStored)
{
    QtShop shop(DOLVEX_SOURCE_DIR "/reportfiles");
    core::AppDatabase.execute("UPDATE Clientes SET responsavel = 'Gerente', datanasc = NULL WHERE codigo = '000001'");
    auto& f = shop.show<customers::FrmCliente>();
    shop.type("1\n");
    ASSERT_FALSE(f.TxtCliente.text().empty());
    shop.click(f.TxtDataNasc);
    shop.key(Qt::Key_Home);
    shop.type("160885");
    EXPECT_EQ(f.TxtDataNasc.text(), "16/08/85__");
    shop.click(f.TxtProfissao);
    EXPECT_EQ(f.TxtDataNasc.text(), "16/08/1985");
    EXPECT_EQ(ui::Application::instance().activeControl(), &f.TxtProfissao);
    shop.type("Professor");
    shop.onWindow("FrmSenhaGeral", [&](ui::Form&) { shop.type("ab12\n"); });
    shop.click(f.CmdAlterar);
    ASSERT_TRUE(shop.waitUntil([&] { return !shop.pendingWindow("FrmSenhaGeral"); }));
    EXPECT_EQ(shop.rows("SELECT datanasc, profissao FROM Clientes WHERE codigo = '000001'"),
              (std::vector<std::string>{"16/08/1985|Professor"}));
    for (const QtShop::Box& box : shop.boxes)
        EXPECT_EQ(box.text.find("inválida"), std::string::npos) << box.text;
}

TEST(BirthDateOnTheDesktop, ARefusedDateDoesNotHoldTheClearCommand)
{
    QtShop shop(DOLVEX_SOURCE_DIR "/reportfiles");
    core::AppDatabase.execute("UPDATE Clientes SET datanasc = NULL WHERE codigo = '000001'");
    auto& f = shop.show<customers::FrmCliente>();
    shop.type("1\n");
    ASSERT_FALSE(f.TxtCliente.text().empty());
    shop.click(f.TxtDataNasc);
    shop.key(Qt::Key_Home);
    shop.type("310290");
    EXPECT_EQ(f.TxtDataNasc.text(), "31/02/90__");
    shop.click(f.CmdLimpar);
    EXPECT_EQ(f.TxtCliente.text(), "");
    EXPECT_EQ(f.TxtDataNasc.text().find_first_of("0123456789"), std::string::npos);
    EXPECT_TRUE(shop.boxes.empty());
    EXPECT_EQ(shop.rows("SELECT COALESCE(datanasc, '') FROM Clientes WHERE codigo = '000001'"),
              (std::vector<std::string>{""}));
}

}  // namespace
