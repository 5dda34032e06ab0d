// The windows that make or show their instalment rows while open, worked
// through the Qt front end on the offscreen platform over a small generated
// shop, each along its main path: the card entry's instalment window (whose
// rows are made as it loads), the payables' one, the sale's and the quote's
// closings, and the calendar. Every row the window shows has its widgets,
// shown, with the model's texts, and what the clerk finished is stored.
// For an entry one of whose notes was deleted, the card entry's window also
// shows each row's note and the notes its save deletes, whole and clear of
// the rows.
#include <gtest/gtest.h>

#include <QLabel>
#include <string>
#include <vector>

#include "QtShop.h"
#include "WidgetTexts.h"
#include "core/FrmMenu.h"
#include "customers/FrmLancCliente.h"
#include "customers/FrmManutencaoNota.h"
#include "customers/FrmParcelasCliente.h"
#include "finance/FrmLancCPagar.h"
#include "finance/FrmParcelasCP.h"
#include "sales/FrmCondicional.h"
#include "sales/FrmFechaCondicional.h"
#include "sales/FrmFechaOrcamento.h"
#include "sales/FrmFechaVenda.h"
#include "sales/FrmOrcamento.h"
#include "sales/FrmVenda.h"
#include "tools/FrmCalen.h"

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
            const auto shown = shop.shownText(*c);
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
                EXPECT_EQ(shop.shownText(w.LblParcela(n)), captions[n - 1]);
                EXPECT_EQ(shop.shownText(w.TxtValor(n)), "50,00");
                EXPECT_EQ(shop.shownText(w.TxtVencimento(n)), dues[n - 1]);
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

// A label of the window shows its whole text: no line cut off at its right
// or bottom edge.
void ExpectLabelShowsItsWholeText(QWidget* w, const std::string& name)
{
    auto* label = qobject_cast<QLabel*>(w);
    ASSERT_NE(label, nullptr) << name;
    const QSize wanted = label->sizeHint();
    if (label->wordWrap())
        EXPECT_LE(label->heightForWidth(label->width()), label->height()) << name << " cut at its bottom";
    else
        EXPECT_LE(wanted.width(), label->width()) << name << " cut at its right";
    EXPECT_LE(label->fontMetrics().height(), label->height()) << name;
}

// The window's widget rectangle of a control.
QRect RectInWindow(QtShop& shop, ui::Form& f, const ui::Control& c)
{
    QWidget* window = shop.fe->widgetOf(f);
    QWidget* w = shop.fe->widgetOf(c);
    if (!window || !w)
        return {};
    return QRect(w->mapTo(window, QPoint(0, 0)), w->size());
}

// A card entry of three notes of 30,00, the second deleted on the note
// maintenance (Gerenciais): the entry shown again and its count changed to
// 01 opens the instalment window for the 60,00 left, whose row says which
// note it keeps and whose footing names the note the save deletes; both are
// shown whole, inside the window and clear of the row boxes and the button,
// and Gravar stores the row as the window showed it.
TEST(CardEntryOnTheDesktop, AfterANoteIsDeletedTheRowMarksAndTheDeletionListShowWhole)
{
    QtShop shop(DOLVEX_SOURCE_DIR "/reportfiles");
    auto& menu = shop.show<core::FrmMenu>();
    const auto waitForMenu = [&] {
        return shop.waitUntil([&] { return ui::Application::instance().activeForm() == &menu; });
    };
    std::string code;
    shop.onWindow<customers::FrmLancCliente>("FrmLancCliente", [&](customers::FrmLancCliente& f) {
        shop.answer("Deseja gerar contas a receber para este lançamento?", "Sim");
        shop.type("\n1\n1\n2\n");
        shop.type("\n03\n15012027\n\n90\n\n");
        code = f.TxtControle.text();
        shop.onWindow<customers::FrmParcelasCliente>(
            "FrmParcelasCliente", [&](customers::FrmParcelasCliente& w) { shop.click(w.CmdFinalizar); });
        shop.type("\n");   // Gravar
        shop.type("\x1b");
    });
    ASSERT_TRUE(shop.chooseMenu(menu, {"Movimentações Financeiras", "Lançamento Clientes"}));
    ASSERT_TRUE(waitForMenu());
    const auto notes = shop.rows("SELECT Codigo FROM Nota WHERE CodigoL = ? ORDER BY NParcela", {code});
    ASSERT_EQ(notes.size(), 3u);

    shop.onWindow<customers::FrmManutencaoNota>("FrmManutencaoNota", [&](customers::FrmManutencaoNota& m) {
        shop.click(m.TxtCliente);
        shop.type("1\n");
        shop.click(m.TxtNota);
        shop.type(notes[1] + "\n");
        shop.answer("Elimina o registro atual?", "Sim");
        shop.click(m.CmdExcluir);
        shop.type("\x1b");
    });
    ASSERT_TRUE(shop.chooseMenu(menu, {"Gerenciais", "Manutenção de Nota"}));
    ASSERT_TRUE(waitForMenu());
    ASSERT_EQ(shop.rows("SELECT Codigo FROM Nota WHERE CodigoL = ? ORDER BY NParcela", {code}),
              (std::vector<std::string>{notes[0], notes[2]}));

    std::string shownValue, shownDue, mark, footing;
    shop.onWindow<customers::FrmLancCliente>("FrmLancCliente", [&](customers::FrmLancCliente& f) {
        // The window opens on the code box, showing the next code: the
        // clerk marks it whole and types the entry's code over it.
        shop.click(f.TxtControle);
        shop.key(Qt::Key_Home);
        shop.key(Qt::Key_End, {}, Qt::ShiftModifier);
        shop.type(code.substr(code.find_first_not_of('0')));
        shop.key(Qt::Key_Tab, "\t");
        ASSERT_TRUE(f.CmdAlterar.enabled()) << code << " not shown, the box holds " << f.TxtControle.text();
        EXPECT_EQ(shop.shownText(f.TxtParcela), "02");
        shop.click(f.TxtParcela);
        shop.type("01");
        shop.key(Qt::Key_Tab, "\t");
        shop.onWindow<customers::FrmParcelasCliente>("FrmParcelasCliente", [&](customers::FrmParcelasCliente& w) {
            ASSERT_EQ(w.TxtValor.count(), 1);
            EXPECT_GE(ExpectWidgetsShowTheModel(shop, w), 6);
            QWidget* window = shop.fe->widgetOf(w);
            ASSERT_NE(window, nullptr);
            const QRect inside = window->rect();
            std::vector<std::pair<std::string, QRect>> boxes;
            for (ui::Control* c : std::initializer_list<ui::Control*>{&w.LblParcela(1), &w.TxtValor(1), &w.LblEm(1),
                                                                     &w.TxtVencimento(1), &w.CmdFinalizar})
                boxes.emplace_back(c->displayName(), RectInWindow(shop, w, *c));
            for (ui::Label* label : {&w.LblNota(1), &w.LblExcluidas}) {
                QWidget* widget = shop.fe->widgetOf(*label);
                ASSERT_TRUE(widget && widget->isVisible()) << label->displayName();
                EXPECT_EQ(shop.shownText(*label), QString::fromStdString(label->caption())) << label->displayName();
                ExpectLabelShowsItsWholeText(widget, label->displayName());
                const QRect rect = RectInWindow(shop, w, *label);
                EXPECT_TRUE(inside.contains(rect)) << label->displayName() << " reaches out of the window";
                for (const auto& [name, box] : boxes)
                    EXPECT_FALSE(rect.intersects(box)) << label->displayName() << " lies over " << name;
            }
            EXPECT_FALSE(RectInWindow(shop, w, w.LblNota(1)).intersects(RectInWindow(shop, w, w.LblExcluidas)));
            shownValue = shop.shownText(w.TxtValor(1)).value_or("?").toStdString();
            shownDue = shop.shownText(w.TxtVencimento(1)).value_or("?").toStdString();
            mark = shop.shownText(w.LblNota(1)).value_or("?").toStdString();
            footing = shop.shownText(w.LblExcluidas).value_or("?").toStdString();
            shop.click(w.CmdFinalizar);
        });
        shop.click(f.CmdAlterar);
        EXPECT_FALSE(ui::Instance<customers::FrmParcelasCliente>::loaded());
        shop.type("\x1b");
    });
    ASSERT_TRUE(shop.chooseMenu(menu, {"Movimentações Financeiras", "Lançamento Clientes"}));
    ASSERT_TRUE(waitForMenu());
    EXPECT_FALSE(shop.pendingWindow("FrmParcelasCliente"));
    EXPECT_EQ(shownValue, "60,00");
    EXPECT_EQ(shownDue, "15/01/2027");
    EXPECT_EQ(mark, "Gravada: " + notes[0] + " - 30,00 em 15/01/2027");
    EXPECT_EQ(footing, "Valor a parcelar: R$ 60,00 (lançamento de R$ 90,00 menos R$ 30,00 de notas excluídas, que "
                       "ficam na ficha do cliente).\nSerão excluídas:\n    " + notes[2] + " - 30,00 em 16/03/2027");
    EXPECT_EQ(shop.rows("SELECT Codigo, printf('%.2f', Valor), Vencimento, NParcela, QParcela FROM Nota "
                        "WHERE CodigoL = ? ORDER BY NParcela",
                        {code}),
              std::vector<std::string>{notes[0] + "|60.00|15/01/2027|1|1"});
    EXPECT_EQ(shop.rows("SELECT Parcelas, printf('%.2f', Valor) FROM LancCliente WHERE Codigo = ?", {code}),
              std::vector<std::string>{"1|90.00"});
}

// The first code of a register of the shop.
std::string FirstCode(QtShop& shop, const std::string& sql)
{
    const auto rows = shop.rows(sql);
    return rows.empty() ? std::string() : rows.front();
}

// A payable of 900,00 in three instalments every 30 days, from the payables
// screen of the main menu's button: its instalment window shows three rows,
// each with its caption, value and due date on the screen; the second row's
// value is typed over and Gravar stores one payable per row.
TEST(PayablesOnTheDesktop, ThreeInstalmentsShowTheirRowsAndStoreOnePayableEach)
{
    QtShop shop(DOLVEX_SOURCE_DIR "/reportfiles");
    auto& menu = shop.show<core::FrmMenu>();
    const std::string company = FirstCode(shop, "SELECT codigo FROM Empresa ORDER BY codigo");
    const std::string kind = FirstCode(shop, "SELECT codigo FROM TipoDocumento ORDER BY codigo");
    const std::string supplier = FirstCode(shop, "SELECT codigo FROM Fornecedores ORDER BY codigo");
    const std::string account = FirstCode(shop, "SELECT Codigo FROM PlanoConta WHERE Tipo = 'D' ORDER BY Codigo DESC");
    const std::string authoriser = FirstCode(shop, "SELECT Codigo FROM Autorizacao ORDER BY Codigo");
    int rowsShown = 0;
    shop.onWindow<finance::FrmLancCPagar>("FrmLancCPagar", [&](finance::FrmLancCPagar& f) {
        ui::Application::instance().input([&] {
            f.TxtEmpresa.setText(company);
            f.TxtDocumento.setText("NF7788");
            f.TxtTipoDoc.setText(kind);
            f.TxtFornecedor.setText(supplier);
            f.TxTGrupo.setText(account);
            f.TxtEmissao.setText("01/03/2026");
            f.TxtVencimento.setText("31/03/2026");
            f.TxtValor.setText("900,00");
            f.TxtAutoriza.setText(authoriser);
            f.TxtParcela.setText("03");
            f.TxtQtdParcelas.setText("30");
        });
        shop.onWindow<finance::FrmParcelasCP>("FrmParcelasCP", [&](finance::FrmParcelasCP& w) {
            EXPECT_GE(ExpectWidgetsShowTheModel(shop, w), 12);
            for (int n = 1; n <= finance::FrmParcelasCP::MaxInstalments; ++n)
                if (QWidget* value = shop.fe->widgetOf(w.TxtValor(n)); value && value->isVisible()) {
                    ++rowsShown;
                    EXPECT_TRUE(shop.fe->widgetOf(*w.LblParcela[static_cast<std::size_t>(n)])->isVisible());
                    EXPECT_TRUE(shop.fe->widgetOf(w.TxtVencimento(n))->isVisible());
                }
            EXPECT_EQ(shop.shownText(w.TxtVencimento(3)), "30/05/2026");
            shop.click(w.TxtValor(2));
            shop.type("850\n");
            shop.click(w.CmdFinalizar);
        });
        shop.click(f.CmdGravar);
        EXPECT_FALSE(ui::Instance<finance::FrmParcelasCP>::loaded());
        shop.type("\x1b");
    });
    shop.click(menu.CmdMov(0));
    ASSERT_TRUE(shop.waitUntil([&] { return ui::Application::instance().activeForm() == &menu; }));
    EXPECT_FALSE(shop.pendingWindow("FrmLancCPagar"));
    EXPECT_EQ(rowsShown, 3);
    EXPECT_EQ(shop.rows("SELECT Documento, substr(Data, 1, 10), printf('%.2f', Valor), QuantidadeParcelas FROM ContaPagar "
                        "WHERE Documento LIKE 'NF7788%' ORDER BY Documento"),
              (std::vector<std::string>{"NF7788/1|2026-03-31|900.00|03", "NF7788/2|2026-04-30|850.00|03",
                                        "NF7788/3|2026-05-30|900.00|03"}));
}

// Product 1 of the shop at its cash price, two of them, no surcharge or
// discount, confirmed: the line entry of the sale and quote screens.
void TypeProductLine(QtShop& shop, const std::string& question)
{
    shop.onWindow("FrmMostraPreco", [&shop](ui::Form&) { shop.type("\n"); });
    shop.type("1\n");
    EXPECT_FALSE(shop.pendingWindow("FrmMostraPreco"));
    shop.answer(question, "Sim");
    shop.type("2\n\n\n\n");
}

// The rows an instalment closing shows: each row's box, caption, value and
// due date on the screen, with the model's texts; gives back the values.
std::vector<std::string> ShownRows(QtShop& shop, sales::InstalmentDialog& w)
{
    std::vector<std::string> values;
    for (int row = 1; row <= 12; ++row) {
        QWidget* box = shop.fe->widgetOf(w.PicParcela(row));
        if (!box || !box->isVisible())
            continue;
        for (ui::Control* part : std::initializer_list<ui::Control*>{&w.LblParcela(row), &w.TxtValor(row),
                                                                    &w.TxtVencimento(row)}) {
            QWidget* widget = shop.fe->widgetOf(*part);
            EXPECT_TRUE(widget && widget->isVisible() && box->isAncestorOf(widget)) << part->displayName();
        }
        values.push_back(shop.shownText(w.TxtValor(row)).value_or("?").toStdString());
    }
    return values;
}

rt::Currency Money(const std::string& text)
{
    return rt::Currency::parse(text).value_or(rt::Currency());
}

// A sale from the main menu's button: customer 1 (its credit window closed),
// seller 001, two of product 1; its closing with "Entrada + 2 Vezes" shows
// three rows; 20,00 typed over the first splits the rest over the other two,
// and Finalizar stores the sale and the notes of the rows after the first.
TEST(SaleClosingOnTheDesktop, ThreeRowsShowAndATypedValueSplitsTheRest)
{
    QtShop shop(DOLVEX_SOURCE_DIR "/reportfiles");
    auto& menu = shop.show<core::FrmMenu>();
    std::string total;
    std::vector<std::string> shown, split;
    shop.onWindow<sales::FrmVenda>("FrmVenda", [&](sales::FrmVenda& f) {
        shop.onWindow("FrmLimiteDisponivel", [&shop](ui::Form&) { shop.type("\x1b"); });
        shop.type("1\n1\n");
        ASSERT_EQ(ui::Application::instance().activeControl(), &f.TxtProduto);
        TypeProductLine(shop, "Deseja incluir este produto?");
        total = f.TxtTotal.text();
        shop.onWindow<sales::FrmFechaVenda>("FrmFechaVenda", [&](sales::FrmFechaVenda& w) {
            shop.type("3\n");
            EXPECT_EQ(w.LblDescPagamento.caption(), "Entrada + 2 Vezes");
            EXPECT_GE(ExpectWidgetsShowTheModel(shop, w), 20);
            shown = ShownRows(shop, w);
            shop.click(w.TxtValor(1));
            shop.type("20\n");
            split = ShownRows(shop, w);
            shop.onWindow("FrmImpressos", [&shop](ui::Form&) { shop.type("\x1b"); });
            shop.click(w.CmdFinalizar);
        });
        shop.click(f.CmdFecharVenda);
        shop.type("\x1b");
    });
    shop.click(menu.CmdVendas);
    ASSERT_TRUE(shop.waitUntil([&] { return ui::Application::instance().activeForm() == &menu; }));
    EXPECT_FALSE(shop.pendingWindow("FrmImpressos"));
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(Money(shown[0]) + Money(shown[1]) + Money(shown[2]), Money(total));
    ASSERT_EQ(split.size(), 3u);
    EXPECT_EQ(split[0], "20,00");
    EXPECT_EQ(Money(split[1]) + Money(split[2]), Money(total) - Money("20"));
    const auto sale = shop.rows("SELECT Codigo, Total, Parcelas FROM Venda ORDER BY Codigo DESC LIMIT 1");
    ASSERT_EQ(sale.size(), 1u);
    const std::string code = sale[0].substr(0, sale[0].find('|'));
    EXPECT_EQ(sale[0], code + "|" + total + "|03");
    EXPECT_EQ(shop.rows("SELECT Valor FROM Nota WHERE CodigoVenda = ? ORDER BY NParcela", {code}),
              (std::vector<std::string>{split[1], split[2]}));
}

// A quote from the main menu's button: its closing with "Entrada + 2 Vezes"
// shows three rows whose values make the quote's total, and Finalizar stores
// the quote with them.
TEST(QuoteClosingOnTheDesktop, ThreeRowsShowAndFinalizarStoresThem)
{
    QtShop shop(DOLVEX_SOURCE_DIR "/reportfiles");
    auto& menu = shop.show<core::FrmMenu>();
    std::string total;
    std::vector<std::string> shown;
    shop.onWindow<sales::FrmOrcamento>("FrmOrcamento", [&](sales::FrmOrcamento& f) {
        shop.type("\n1\n1\n\n");
        ASSERT_EQ(ui::Application::instance().activeControl(), &f.TxtProduto);
        TypeProductLine(shop, "Deseja incluir este produto?");
        total = f.TxtTotal.text();
        shop.onWindow<sales::FrmFechaOrcamento>("FrmFechaOrcamento", [&](sales::FrmFechaOrcamento& w) {
            shop.type("3\n");
            EXPECT_GE(ExpectWidgetsShowTheModel(shop, w), 20);
            shown = ShownRows(shop, w);
            shop.click(w.CmdFinalizar);
        });
        shop.click(f.CmdFecharOrcamento);
        shop.type("\x1b");
    });
    shop.click(menu.CmdOrcamento);
    ASSERT_TRUE(shop.waitUntil([&] { return ui::Application::instance().activeForm() == &menu; }));
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(Money(shown[0]) + Money(shown[1]) + Money(shown[2]), Money(total));
    EXPECT_EQ(shop.rows("SELECT Total, Parcelas, Valor1, Valor2, Valor3 FROM Orcamento"),
              std::vector<std::string>{total + "|03|" + shown[0] + "|" + shown[1] + "|" + shown[2]});
}

// A conditional from the main menu's button, closed with payment form 03
// and a remark: Finalizar stores it with them.
TEST(ConditionalClosingOnTheDesktop, FinalizarStoresThePaymentFormAndRemark)
{
    QtShop shop(DOLVEX_SOURCE_DIR "/reportfiles");
    auto& menu = shop.show<core::FrmMenu>();
    bool closed = false;
    shop.onWindow<sales::FrmCondicional>("FrmCondicional", [&](sales::FrmCondicional& f) {
        shop.type("\n\n1\n1\n");
        ASSERT_EQ(ui::Application::instance().activeControl(), &f.TxtProduto);
        shop.onWindow("FrmMostraPreco", [&shop](ui::Form&) { shop.type("\n"); });
        shop.answer("Deseja inserir este produto nesta condicional?", "Sim");
        shop.type("1\n2\n");
        shop.onWindow<sales::FrmFechaCondicional>("FrmFechaCondicional", [&](sales::FrmFechaCondicional& w) {
            shop.type("3\n");
            EXPECT_EQ(shop.shownText(w.LblDescPagamento), "Entrada + 2 Vezes");
            shop.type("levar amanha\n");
            closed = true;
            shop.click(w.CmdFinalizar);
        });
        shop.click(f.CmdGravar);
        shop.type("\x1b");
    });
    shop.click(menu.CmdCondicional);
    ASSERT_TRUE(shop.waitUntil([&] { return ui::Application::instance().activeForm() == &menu; }));
    EXPECT_TRUE(closed);
    EXPECT_EQ(shop.rows("SELECT Cliente, Vendedor, FormaPagamento, Observacao FROM Condicional"),
              std::vector<std::string>{"000001|001|03|levar amanha"});
}

// The calendar opened from the card entry's due date: the month's days are
// on the screen, the next month's after its button, and the day clicked and
// taken with Enter is the due date.
TEST(CalendarOnTheDesktop, ADayPickedInTheNextMonthIsTheDueDate)
{
    QtShop shop(DOLVEX_SOURCE_DIR "/reportfiles");
    auto& menu = shop.show<core::FrmMenu>();
    std::string due;
    shop.onWindow<customers::FrmLancCliente>("FrmLancCliente", [&](customers::FrmLancCliente& f) {
        shop.answer("Deseja gerar contas a receber para este lançamento?", "Sim");
        shop.type("\n1\n1\n2\n\n02\n");
        ASSERT_EQ(ui::Application::instance().activeControl(), &f.TxtVencimento);
        shop.onWindow<tools::FrmCalen>("FrmCalen", [&](tools::FrmCalen& w) {
            auto days = [&] {
                std::vector<std::string> out;
                for (int cell = 0; cell < 42; ++cell)
                    if (QWidget* l = shop.fe->widgetOf(w.LblDia(cell)); l && l->isVisible())
                        out.push_back(desktoptest::widgetText(l).value_or("?").toStdString());
                return out;
            };
            EXPECT_EQ(days().size(), 31u);   // March
            EXPECT_EQ(shop.shownText(w.CmbMes), "Março");
            shop.click(w.CmdRightMes);
            const auto april = days();
            ASSERT_EQ(april.size(), 30u);
            EXPECT_EQ(april.front(), "1");
            EXPECT_EQ(april.back(), "30");
            EXPECT_EQ(shop.shownText(w.CmbMes), "Abril");
            // 1 April 2026 is a Wednesday: the 15th lies in the third row's fourth cell.
            shop.click(w.LblDia(17));
            shop.type("\n");
        });
        shop.click(f.CmdVencimento);
        due = f.TxtVencimento.text();
        shop.type("\x1b");
    });
    ASSERT_TRUE(shop.chooseMenu(menu, {"Movimentações Financeiras", "Lançamento Clientes"}));
    ASSERT_TRUE(shop.waitUntil([&] { return ui::Application::instance().activeForm() == &menu; }));
    EXPECT_EQ(due, "15/04/2026");
}

}  // namespace
