// The windows that make or show their instalment rows while open, worked
// through the Qt front end on the offscreen platform over a small generated
// shop, each along its main path: the card entry's instalment window (whose
// rows are made as it loads), the payables' one, the sale's and the quote's
// closings, and the calendar. Every row the window shows has its widgets,
// shown, with the model's texts, and what the clerk finished is stored.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QtShop.h"
#include "WidgetTexts.h"
#include "core/FrmMenu.h"
#include "customers/FrmLancCliente.h"
#include "customers/FrmParcelasCliente.h"

namespace {

using desktoptest::QtShop;

// Every control of the window that the model shows has its widget, shown,
// with the model's caption or text; gives back how many were looked at.
int ExpectWidgetsShowTheModel(QtShop& shop, ui::Form& f)
{
    int looked = 0;
    for (ui::Component* comp : f.components()) {
        auto* c = dynamic_cast<ui::Control*>(comp);
        if (!c || !desktoptest::shownByModel(*c))
            continue;
        QWidget* w = shop.fe->widgetOf(*c);
        if (!w) {
            ADD_FAILURE() << f.name() << "." << c->displayName() << " has no widget";
            continue;
        }
        ++looked;
        EXPECT_TRUE(w->isVisible()) << c->displayName();
        if (const auto text = desktoptest::modelText(*c); text && !text->isEmpty()) {
            const auto shown = desktoptest::widgetText(w);
            EXPECT_EQ(shown ? shown->toStdString() : "(nothing)", text->toStdString()) << c->displayName();
        }
    }
    return looked;
}

// What the clerk types into the card entry, up to its save button: customer
// 1, authoriser 001, history 002 (a sale: a debit that may make notes),
// today, two instalments from 15/01/2027 every 30 days, 100,00.
void TypeCardEntryOfTwoInstalments(QtShop& shop)
{
    shop.answer("Deseja gerar contas a receber para este lançamento?", "Sim");
    shop.type("\n1\n1\n2\n");
    shop.type("\n02\n15012027\n\n100\n\n");
}

enum class Finish { Gravar, EscYes, CloseBoxYes };

struct CardCase {
    const char* name;
    Finish finish;
};

void PrintTo(const CardCase& c, std::ostream* os)
{
    *os << c.name;
}

class CardEntryOnTheDesktop : public ::testing::TestWithParam<CardCase> {};

// Lançamento Clientes from the main menu, an entry of 02 instalments: its
// instalment window opens with one row per instalment, each row's caption,
// value, "em" and due date on the screen; the clerk types new values (each
// box left by Enter) and finishes by Gravar, by Esc answered Sim or by the
// close box answered Sim: the notes hold what the rows showed.
TEST_P(CardEntryOnTheDesktop, TwoInstalmentsShowTheirRowsAndStoreTheirNotes)
{
    const CardCase& c = GetParam();
    QtShop shop(DOLVEX_SOURCE_DIR "/reportfiles");
    auto& menu = shop.show<core::FrmMenu>();
    std::string code;
    bool rowsShown = false;
    shop.onWindow<customers::FrmLancCliente>("FrmLancCliente", [&](customers::FrmLancCliente& f) {
        TypeCardEntryOfTwoInstalments(shop);
        code = f.TxtControle.text();
        ASSERT_EQ(ui::Application::instance().activeControl(), &f.CmdGravar);
        shop.onWindow<customers::FrmParcelasCliente>("FrmParcelasCliente", [&](customers::FrmParcelasCliente& w) {
            ASSERT_EQ(w.TxtValor.count(), 2);
            EXPECT_GE(ExpectWidgetsShowTheModel(shop, w), 9);
            const char* captions[] = {" 1ª Parcela........:", " 2ª Parcela........:"};
            const char* dues[] = {"15/01/2027", "14/02/2027"};
            for (int n = 1; n <= 2; ++n) {
                for (ui::Control* part : std::initializer_list<ui::Control*>{&w.LblParcela(n), &w.TxtValor(n), &w.LblEm(n),
                                                                            &w.TxtVencimento(n)})
                    ASSERT_TRUE(shop.fe->widgetOf(*part) && shop.fe->widgetOf(*part)->isVisible())
                        << part->displayName();
                EXPECT_EQ(desktoptest::widgetText(shop.fe->widgetOf(w.LblParcela(n))), captions[n - 1]);
                EXPECT_EQ(desktoptest::widgetText(shop.fe->widgetOf(w.TxtValor(n))), "50,00");
                EXPECT_EQ(desktoptest::widgetText(shop.fe->widgetOf(w.TxtVencimento(n))), dues[n - 1]);
            }
            rowsShown = true;
            shop.click(w.TxtValor(1));
            shop.type("40\n");
            shop.click(w.TxtValor(2));
            shop.type("60\n");
            EXPECT_EQ(w.TxtValor(1).text(), "40,00");
            EXPECT_EQ(w.TxtValor(2).text(), "60,00");
            ASSERT_EQ(ui::Application::instance().activeControl(), &w.TxtVencimento(2));
            switch (c.finish) {
            case Finish::Gravar: shop.click(w.CmdFinalizar); break;
            case Finish::EscYes:
                shop.answer("Atenção!!! Deseja gerar o parcelamento?", "Sim");
                shop.type("\x1b");
                break;
            case Finish::CloseBoxYes:
                shop.answer("Atenção!!! Deseja gerar o parcelamento?", "Sim");
                shop.closeBox(w);
                break;
            }
        });
        shop.type("\n");   // Gravar
        EXPECT_FALSE(ui::Instance<customers::FrmParcelasCliente>::loaded());
        shop.type("\x1b");
    });
    ASSERT_TRUE(shop.chooseMenu(menu, {"Movimentações Financeiras", "Lançamento Clientes"}));
    ASSERT_TRUE(shop.waitUntil([&] { return ui::Application::instance().activeForm() == &menu; }));
    EXPECT_FALSE(shop.pendingWindow("FrmLancCliente"));
    EXPECT_TRUE(rowsShown);
    EXPECT_EQ(shop.pendingAnswers(), 0);
    ASSERT_FALSE(code.empty());
    EXPECT_EQ(shop.rows("SELECT Cliente, printf('%.2f', Valor), Vencimento, NParcela, QParcela FROM Nota "
                        "WHERE CodigoL = ? ORDER BY NParcela",
                        {code}),
              (std::vector<std::string>{"000001|40.00|15/01/2027|1|2", "000001|60.00|14/02/2027|2|2"}));
    EXPECT_EQ(shop.rows("SELECT Historico, printf('%.2f', Valor) FROM LancCliente WHERE Codigo = ?", {code}),
              std::vector<std::string>{"002|100.00"});
}

const CardCase CardCases[] = {
    {"Gravar", Finish::Gravar},
    {"EscAnsweredSim", Finish::EscYes},
    {"CloseBoxAnsweredSim", Finish::CloseBoxYes},
};

INSTANTIATE_TEST_SUITE_P(Desktop, CardEntryOnTheDesktop, ::testing::ValuesIn(CardCases),
                         [](const ::testing::TestParamInfo<CardCase>& info) { return info.param.name; });

}  // namespace
