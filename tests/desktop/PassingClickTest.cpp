// A click the clerk makes only to pass through a box, on the desktop: the
// company's city emptied by a click, then Enter and its list closed with
// nothing chosen, gives the city back; a sale line called back by a press on
// its line, corrected and clicked through in the product code box keeps the
// correction, and the closing asks before it runs.
#include <gtest/gtest.h>

#include <QListWidget>
#include <string>
#include <vector>

#include "QtShop.h"
#include "core/Globals.h"
#include "registries/FrmEmpresa.h"
#include "sales/FrmVenda.h"
#include "sales/SaleLine.h"

namespace {

using desktoptest::QtShop;

TEST(PassingClickOnTheDesktop, ACityClickedEnterAndTheListClosedGiveTheCityBack)
{
    QtShop shop(DOLVEX_SOURCE_DIR "/reportfiles");
    auto& f = shop.show<registries::FrmEmpresa>();
    shop.type("1\n");
    ASSERT_EQ(f.Txtcidade.text(), "São Paulo");
    const std::string cep = f.txtCep.text();
    const std::string state = f.LblEstado.caption();
    ASSERT_FALSE(cep.empty());

    shop.click(f.TxtEndereco);
    shop.key(Qt::Key_End);
    shop.type(" 5");
    const std::string address = f.TxtEndereco.text();

    shop.click(f.Txtcidade);
    EXPECT_EQ(f.Txtcidade.text(), "") << "the click empties it for a new choice";
    int listsClosed = 0;
    shop.onWindow("PesquisaCidade", [&](ui::Form& list) {
        ++listsClosed;
        shop.closeBox(list);
    });
    shop.type("\n");
    EXPECT_EQ(listsClosed, 1);
    shop.click(f.TxtEndereco);
    EXPECT_EQ(f.Txtcidade.text(), "São Paulo");
    EXPECT_EQ(f.txtCep.text(), cep);
    EXPECT_EQ(f.LblEstado.caption(), state);
    EXPECT_EQ(shop.shownText(f.Txtcidade).value_or("?").toStdString(), "São Paulo");

    shop.click(f.CmdAlterar);
    EXPECT_EQ(shop.rows("SELECT cidade, uf, cep, endereco FROM Empresa WHERE codigo = '001'"),
              std::vector<std::string>{"São Paulo|" + state + "|" + cep + "|" + address});
}

TEST(PassingClickOnTheDesktop, ASaleLineCorrectedAndClickedThroughReachesTheClosingAsked)
{
    QtShop shop(DOLVEX_SOURCE_DIR "/reportfiles");
    core::AppDatabase.execute("UPDATE EstoqueAtual SET Atual = 50 WHERE Codigo IN ('00000001', '00000002')");
    auto& f = shop.show<sales::FrmVenda>();
    shop.onWindow("FrmLimiteDisponivel", [&shop](ui::Form&) { shop.type("\x1b"); });
    shop.type("1\n1\n");
    ASSERT_EQ(ui::Application::instance().activeControl(), &f.TxtProduto);
    for (const char* code : {"1\n", "2\n"}) {
        shop.onWindow("FrmMostraPreco", [&shop](ui::Form&) { shop.type("\n"); });
        shop.type(code);
        shop.answer("Deseja incluir este produto?", "Sim");
        shop.type("2\n\n\n\n");
    }
    ASSERT_EQ(f.LstProduto.listCount(), 2);

    // The first line called back by a press on it, its quantity corrected.
    QCoreApplication::processEvents();
    auto* list = qobject_cast<QListWidget*>(shop.fe->widgetOf(f.LstProduto));
    ASSERT_TRUE(list);
    desktoptest::ClickAt(list->viewport(), list->visualItemRect(list->item(0)).center());
    ASSERT_EQ(f.TxtProduto.text(), "00000001");
    shop.click(f.TxtQuantidade);
    shop.key(Qt::Key_End);
    shop.key(Qt::Key_Home, {}, Qt::ShiftModifier);
    shop.type("3");

    shop.click(f.TxtProduto);
    EXPECT_EQ(f.TxtProduto.text(), "00000001") << "a click passing through keeps the called-back line";
    EXPECT_EQ(sales::SaleLine::Number(f.TxtQuantidade.text()), rt::Currency::fromUnits(3));
    EXPECT_EQ(shop.shownText(f.TxtProduto).value_or("?").toStdString(), "00000001");

    std::vector<std::string> closed;
    shop.onWindow("FrmFechaVenda", [&](ui::Form&) {
        for (int i = 0; i < f.LstProduto.listCount(); ++i)
            closed.push_back(f.LstProduto.list(i));
        shop.type("\x1b");
    });
    shop.answer("Atenção!!! A alteração do produto 00000001 ainda não foi incluída na venda.", "Sim");
    shop.click(f.CmdFecharVenda);
    ASSERT_EQ(closed.size(), 2u);
    EXPECT_EQ(sales::SaleLine(closed[0]).quantity(), "3");
    EXPECT_EQ(sales::SaleLine(closed[1]).quantity(), "2");

    shop.answer("Atenção!!! Deseja cancelar a venda iniciada?", "Sim");
    shop.closeBox(f);
}

}  // namespace
