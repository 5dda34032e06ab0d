// The closing window over the sale screen: the payment form builds the rows,
// a typed value re-splits the rest, finishing stores the sale and hands its
// number to the documents, going back keeps everything for the next attempt,
// and a stock failure takes the line off the sale screen.
#include "SaleScreenFixture.h"
#include "support/FirstReadFailure.h"
#include "support/ReadAfterStore.h"

#include <algorithm>

#include "core/Globals.h"
#include "core/WindowRegistry.h"
#include "platform/ui/Instance.h"
#include "sales/FrmFechaVenda.h"
#include "support/MoneyBoxCases.h"

namespace {

using sales::FrmFechaVenda;
using sales::FrmVenda;

class ClosingWindow : public salestest::SaleScreen {
protected:
    void SetUp() override
    {
        SaleScreen::SetUp();
        shop.exec("INSERT INTO Pagamento (Codigo, Tipo, Parcela, Dias1, Dias2) VALUES ('01', 'À Vista', '1', '0', ''), "
                  "('03', '30/60/90 Dias', '3', '30', '30'), ('04', 'Três Vezes Quinzenal', '3', '15', '15')");
        act["FrmFechaVenda"] = [] { ui::form<FrmFechaVenda>().show(ui::Modal); };
        act["FrmImpressos"] = [this] { printed = core::SaleCodeToPrint; };
        addProduct("00000001", "Camisa Polo", "10", "50,00");
        sale = &openWithHeader();
        enterLine("00000001", "50,00", "2");
        ASSERT_EQ(sale->TxtTotal.text(), "100,00");
    }
    // Opens the closing window from the sale screen and works it.
    void closeWith(std::function<void(FrmFechaVenda&)> work)
    {
        d.onModal<FrmFechaVenda>(std::move(work));
        d.click(sale->CmdFecharVenda);
    }
    std::vector<std::string> values(const FrmFechaVenda& w) const
    {
        std::vector<std::string> out;
        for (int row = 1; row <= 12; ++row)
            if (w.PicParcela(row).visible())
                out.push_back(w.TxtValor(row).text() + " " + w.TxtVencimento(row).text());
        return out;
    }

    FrmVenda* sale = nullptr;
    std::string printed;
};

TEST_F(ClosingWindow, APaymentFormBuildsItsRowsAndFinishingStoresTheSale)
{
    closeWith([this](FrmFechaVenda& w) {
        EXPECT_EQ(w.caption(), "Fechamento da Venda");
        EXPECT_EQ(d.focused(), &w.TxtPagamento);
        EXPECT_TRUE(values(w).empty());
        d.type("3\n");
        EXPECT_EQ(w.TxtPagamento.text(), "03");
        EXPECT_EQ(w.LblDescPagamento.caption(), "30/60/90 Dias");
        EXPECT_EQ(w.LblParcelas.caption(), "03");
        EXPECT_EQ(d.focused(), &w.TxtObs);
        EXPECT_EQ(values(w), (std::vector<std::string>{"33,33 01/04/2026", "33,33 01/05/2026", "33,34 31/05/2026"}));
        EXPECT_FALSE(w.TxtValor(3).enabled());
        EXPECT_TRUE(w.OptDinheiro1.value());
        d.type("Entregar amanhã\n");
        EXPECT_EQ(d.focused(), &w.OptDinheiro1);
        d.click(w.CmdFinalizar);
    });
    EXPECT_EQ(printed, "000001");
    EXPECT_EQ(shop.rows("SELECT Codigo, Total, Parcelas, DescParcelas, Dinheiro1, Valor3, Observacao FROM Venda"),
              std::vector<std::string>{"000001|100|03|30/60/90 Dias|Verdadeiro|33,34|Entregar amanhã"});
    EXPECT_EQ(shop.rows("SELECT Historico, Valor FROM LancCliente ORDER BY Codigo2"),
              (std::vector<std::string>{"002|100", "003|33,33"}));
    EXPECT_EQ(shop.rows("SELECT NParcela, Valor FROM Nota ORDER BY Codigo"),
              (std::vector<std::string>{"2|33,33", "3|33,34"}));
    EXPECT_EQ(shop.rows("SELECT Atual FROM EstoqueAtual"), std::vector<std::string>{"8"});
    EXPECT_FALSE(ui::Instance<FrmFechaVenda>::loaded());
}

TEST_F(ClosingWindow, ATypedValueResplitsTheRowsAfterIt)
{
    closeWith([this](FrmFechaVenda& w) {
        d.type("3\n");
        d.click(w.TxtValor(1));
        w.TxtValor(1).selectAll();
        d.type("50");
        d.press(ui::Key::Tab);
        EXPECT_EQ(values(w)[0], "50,00 01/04/2026");
        EXPECT_EQ(values(w)[1], "25,00 01/05/2026");
        EXPECT_EQ(values(w)[2], "25,00 31/05/2026");
        d.click(w.TxtValor(2));
        w.TxtValor(2).selectAll();
        d.type("100");
        d.press(ui::Key::Tab);
        EXPECT_EQ(d.lastMessage().text,
                  "Atenção!!! O valor total até esta parcela não pode ser maior ou igual ao valor do contrato.");
        EXPECT_EQ(w.TxtValor(2).text(), "");
        EXPECT_EQ(d.focused(), &w.TxtValor(2));
        d.type("12.5");
        EXPECT_EQ(w.TxtValor(2).text(), "12,5");
        d.type(",");
        EXPECT_EQ(w.TxtValor(2).text(), "12,5");
        d.press(ui::Key::Tab);
        EXPECT_EQ(values(w)[1], "12,50 01/05/2026");
        EXPECT_EQ(values(w)[2], "37,50 31/05/2026");
        d.click(w.CmdVoltar);
    });
}

// An instalment's value keeps to the money rule, left with the mouse or
// confirmed with Enter; the sale finished afterwards stores the rows as split.
TEST_F(ClosingWindow, InstalmentValuesAreHeldToTheMoneyRule)
{
    const auto stored = [this] { return shop.rows("SELECT Codigo, Total FROM Venda"); };
    closeWith([&](FrmFechaVenda& w) {
        d.type("3\n");
        testsupport::ExpectMoneyBoxRefusals(d, w.TxtValor(2), [] {}, stored, core::InstalmentValue, &w.TxtObs);
        testsupport::ExpectMoneyBoxRefusals(d, w.TxtValor(2), [] {}, stored, core::InstalmentValue);
        w.TxtValor(2).setText("33,33");
        d.click(w.TxtObs);
        d.click(w.CmdFinalizar);
    });
    EXPECT_EQ(stored(), std::vector<std::string>{"000001|100"});
    EXPECT_EQ(shop.rows("SELECT NParcela, Valor FROM Nota ORDER BY Codigo"),
              (std::vector<std::string>{"2|33,33", "3|33,34"}));
}

TEST_F(ClosingWindow, GoingBackKeepsTheEntriesForTheNextAttempt)
{
    closeWith([this](FrmFechaVenda& w) {
        d.type("3\n");
        d.type("Obs\n");
        d.click(w.OptNota1);
        d.click(w.CmdVoltar);
    });
    EXPECT_EQ(sale->FormaPagamento, "03");
    EXPECT_EQ(sale->Observacao, "Obs");
    EXPECT_FALSE(sale->Dinheiro1);
    EXPECT_EQ(sale->Valor(3), *rt::Currency::parse("33,34"));
    EXPECT_EQ(sale->Vencimento(2), rt::Date(2026, 5, 1));
    EXPECT_TRUE(sale->Retorno.empty()) << "the sale screen empties it after reading Cancelado";
    EXPECT_EQ(d.focused(), &sale->TxtProduto);
    EXPECT_EQ(shop.rows("SELECT 1 FROM Venda").size(), 0u);

    closeWith([this](FrmFechaVenda& w) {
        EXPECT_EQ(w.TxtPagamento.text(), "03");
        EXPECT_EQ(w.TxtObs.text(), "Obs");
        EXPECT_TRUE(w.OptNota1.value());
        EXPECT_EQ(values(w), (std::vector<std::string>{"33,33 01/04/2026", "33,33 01/05/2026", "33,34 31/05/2026"}));
        // Another form with the same count: values stay, dates follow it.
        w.TxtPagamento.setFocus();
        w.TxtPagamento.setText("04");
        d.press(ui::Key::Tab);
        EXPECT_EQ(values(w), (std::vector<std::string>{"33,33 17/03/2026", "33,33 01/04/2026", "33,34 16/04/2026"}));
        EXPECT_TRUE(w.OptDinheiro1.value());
        d.answer(ui::mb::No);
        d.press(ui::Key::Escape);
        EXPECT_EQ(d.lastMessage().text, "Atenção!!! Deseja finalizar a venda?");
    });
}

TEST_F(ClosingWindow, EscWithoutPaymentFormClosesAndTheKeyboardCannotFinish)
{
    closeWith([this](FrmFechaVenda& w) {
        d.click(w.TxtObs);
        EXPECT_EQ(d.focused(), &w.TxtPagamento);
        d.type("1\n");
        w.CmdFinalizar.setFocus();
        d.press(ui::Key::Enter);
        EXPECT_TRUE(ui::Instance<FrmFechaVenda>::loaded());
        EXPECT_EQ(sale->Mensagem.caption(), "Clique o mouse ou pressione <Esc>");
        w.TxtPagamento.setFocus();
        w.TxtPagamento.setText("");
        d.press(ui::Key::Escape);
    });
    EXPECT_FALSE(ui::Instance<FrmFechaVenda>::loaded());
    EXPECT_TRUE(sale->FormaPagamento.empty());
    EXPECT_EQ(shop.rows("SELECT 1 FROM Venda").size(), 0u);
}

TEST_F(ClosingWindow, EscAndYesFinishesTheSale)
{
    d.answer(ui::mb::Yes);
    closeWith([this](FrmFechaVenda&) {
        d.type("1\n");
        d.press(ui::Key::Escape);
    });
    EXPECT_EQ(printed, "000001");
    EXPECT_EQ(shop.rows("SELECT Valor1, Vencimento1 FROM Venda"), std::vector<std::string>{"100|02/03/2026"});
}

TEST_F(ClosingWindow, AStockFailureTakesTheLineOffTheSaleScreen)
{
    shop.exec("UPDATE EstoqueAtual SET Atual = 1");
    closeWith([this](FrmFechaVenda& w) {
        d.type("1\n");
        d.click(w.CmdFinalizar);
    });
    EXPECT_EQ(
        d.lastMessage().text,
        "Atenção!!! O produto 'Camisa Polo' será excluído desta venda, pois não tem estoque suficiente para tal.");
    EXPECT_EQ(sale->LstProduto.listCount(), 0);
    EXPECT_EQ(sale->TxtTotal.text(), "");
    EXPECT_EQ(sale->FormaPagamento, "01");
    EXPECT_TRUE(printed.empty());
    EXPECT_EQ(shop.rows("SELECT Atual FROM EstoqueAtual"), std::vector<std::string>{"1"});
    EXPECT_EQ(shop.rows("SELECT 1 FROM Venda").size(), 0u);
}

// The customer's read inside the closing's write failing, as it does while
// another workstation holds the file: said once, nothing stored, the closing
// and the sale screen kept for another try.
TEST_F(ClosingWindow, AFailedFirstReadIsSaidAndKeepsBothScreens)
{
    closeWith([this](FrmFechaVenda& w) {
        d.type("3\n");
        testsupport::ExpectFirstReadFailuresSaid(
            d, shop,
            {{"sale closing", [&] { d.click(w.CmdFinalizar); },
              [&] { return ui::Instance<FrmFechaVenda>::loaded() && values(w).size() == 3; }}});
        d.click(w.CmdVoltar);
    });
    EXPECT_EQ(sale->LstProduto.listCount(), 1);
    EXPECT_EQ(sale->TxtTotal.text(), "100,00");
    EXPECT_TRUE(printed.empty());
}

// The sale stored, the next sale's number not read: said once as a screen
// not shown again, never as a failure of the sale, and no number shown.
TEST_F(ClosingWindow, ANextNumberNotReadAfterTheSaleIsStoredIsSaidAsSuch)
{
    testsupport::ExpectStoredButNotShown(d, [this] {
        closeWith([this](FrmFechaVenda& w) {
            d.type("1\n");
            d.click(w.CmdFinalizar);
        });
    });
    EXPECT_EQ(shop.rows("SELECT Codigo FROM Venda"), std::vector<std::string>{"000001"});
    EXPECT_EQ(sale->LblCodigo.caption(), "");
}

// The file held by another workstation as the closing opens (its first
// read, of the shop's parameters): said in the database's words, the
// closing not opened, the sale screen as it was.
TEST_F(ClosingWindow, AFailedReadAtTheOpeningIsSaidAndKeepsTheSaleScreen)
{
    testsupport::ExpectFirstReadFailuresSaid(
        d, shop,
        {{"closing opened", [&] { d.click(sale->CmdFecharVenda); },
          [&] {
              return !ui::Instance<FrmFechaVenda>::loaded() && sale->LstProduto.listCount() == 1
                     && sale->TxtTotal.text() == "100,00" && sale->FormaPagamento.empty();
          },
          {},
          "Parametros"}});
    closeWith([this](FrmFechaVenda& w) {
        d.type("1\n");
        d.click(w.CmdFinalizar);
    });
    EXPECT_EQ(printed, "000001");
}

TEST_F(ClosingWindow, ANumberTakenMeanwhileIsReplacedOnTheSaleScreen)
{
    shop.exec("INSERT INTO Venda (Codigo, Total) VALUES ('000001', 5)");
    closeWith([this](FrmFechaVenda& w) {
        d.type("1\n");
        d.click(w.CmdFinalizar);
    });
    EXPECT_EQ(d.messages().back().text,
              "Atenção!!! Já existe uma venda de número '000001'.\rEsta venda será finalizada com o número '000002'.");
    EXPECT_EQ(printed, "000002");
}

TEST_F(ClosingWindow, DueDatesAreCompletedOrRefusedOnLeaving)
{
    closeWith([this](FrmFechaVenda& w) {
        d.type("3\n");
        struct Case {
            const char* typed;
            const char* shown;
            bool refused;
        };
        const Case cases[] = {
            {"050324", "05/03/2024", false},
            {"31022024", "31/02/2024", true},
            {"1512", "15/12/____", true},
            // Real days, but slipped years no shop means.
            {"10010030", "10/01/0030", true},
            {"10010206", "10/01/0206", true},
            {"31129999", "31/12/9999", true},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.typed);
            d.clearMessages();
            d.click(w.TxtVencimento(2));
            w.TxtVencimento(2).setText("__/__/____");
            w.TxtVencimento(2).setSelStart(0);
            d.type(c.typed);
            d.press(ui::Key::Tab);
            EXPECT_EQ(w.TxtVencimento(2).text(), c.shown);
            EXPECT_EQ(d.focused() == &w.TxtVencimento(2), c.refused) << (d.focused() ? d.focused()->displayName() : "");
            EXPECT_EQ(d.messages().size(), c.refused ? 1u : 0u);
            if (c.refused) {
                EXPECT_EQ(d.lastMessage().text, "Data inválida. Digite a data no formato 'dd/mm/yyyy'.");
            }
        }
        // Enter on an empty date writes today and moves to the next row.
        w.TxtVencimento(2).setText("__/__/____");
        d.press(ui::Key::Enter);
        EXPECT_EQ(w.TxtVencimento(2).text(), "02/03/2026");
        EXPECT_EQ(d.focused(), &w.TxtVencimento(3)) << "the last row's value cannot be typed";
        d.click(w.CmdVoltar);
    });
}

// A payment form whose days carry an instalment past the days a shop can mean
// (thirty years from today, 02/03/2056): that row is proposed empty, never
// with its year cut, and the sale cannot be finished until one is typed.
TEST_F(ClosingWindow, AProposedDuePastTheShopsDaysIsLeftEmpty)
{
    shop.exec("INSERT INTO Pagamento (Codigo, Tipo, Parcela, Dias1, Dias2) VALUES ('05', 'Longo Prazo', '2', '10950', "
              "'30')");
    closeWith([this](FrmFechaVenda& w) {
        d.type("5\n");
        EXPECT_EQ(values(w), (std::vector<std::string>{"50,00 23/02/2056", "50,00 __/__/____"}));
        d.clearMessages();
        d.click(w.CmdFinalizar);
        EXPECT_EQ(d.lastMessage().text, "Atenção!!! Você deve digitar uma data válida para a 2ª parcela.");
        EXPECT_TRUE(ui::Instance<FrmFechaVenda>::loaded());
        ASSERT_EQ(d.focused(), &w.TxtVencimento(2));
        d.type("01032056");   // going back hands the rows back: each needs its date
        d.click(w.CmdVoltar);
    });
    EXPECT_EQ(sale->Vencimento(2), rt::Date(2056, 3, 1));
    EXPECT_TRUE(shop.rows("SELECT Codigo FROM Venda").empty());
    EXPECT_TRUE(shop.rows("SELECT Codigo FROM Nota").empty());
}

// Nothing keeps the clerk in the closing: past a due date refused in words,
// Finalizar is still refused, but the close box goes back, the refused box
// given back the date it held before the typing, and nothing is stored.
TEST_F(ClosingWindow, TheCloseBoxGoesBackPastARefusedDueDate)
{
    closeWith([this](FrmFechaVenda& w) {
        d.type("3\n");
        d.click(w.TxtVencimento(2));
        d.press('A', ui::Mod::Ctrl);
        d.type("10132026");
        d.press(ui::Key::Tab);
        EXPECT_EQ(d.lastMessage().text, "Data inválida. Digite a data no formato 'dd/mm/yyyy'.");
        ASSERT_EQ(d.focused(), &w.TxtVencimento(2));
        d.click(w.CmdFinalizar);
        ASSERT_TRUE(ui::Instance<FrmFechaVenda>::loaded()) << "Finalizar past a refused date";
        d.clearMessages();
        d.closeBox(w);
        EXPECT_FALSE(ui::Instance<FrmFechaVenda>::loaded());
        EXPECT_EQ(d.messages().size(), 1u) << "the refusal said once more, nothing else";
    });
    EXPECT_EQ(sale->FormaPagamento, "03");
    EXPECT_EQ(sale->Vencimento(2), rt::Date(2026, 5, 1));
    EXPECT_EQ(sale->Vencimento(3), rt::Date(2026, 5, 31));
    EXPECT_TRUE(shop.rows("SELECT 1 FROM Venda").empty());
    EXPECT_TRUE(shop.rows("SELECT 1 FROM Nota").empty());
}

// Nothing keeps the clerk in the closing: a row left without a due date
// (its proposed day past the shop's days) goes back as a row without one,
// the rows before it as shown, and the next attempt shows it empty.
TEST_F(ClosingWindow, GoingBackWithARowWithoutItsDateLeavesThatRowEmpty)
{
    shop.exec("INSERT INTO Pagamento (Codigo, Tipo, Parcela, Dias1, Dias2) VALUES ('05', 'Longo Prazo', '2', '10950', "
              "'30')");
    closeWith([this](FrmFechaVenda& w) {
        d.type("5\n");
        d.clearMessages();
        d.click(w.CmdVoltar);
        EXPECT_FALSE(ui::Instance<FrmFechaVenda>::loaded());
        EXPECT_TRUE(d.messages().empty());
    });
    EXPECT_EQ(sale->Vencimento(1), rt::Date(2056, 2, 23));
    EXPECT_EQ(sale->Vencimento(2), rt::Date{});
    closeWith([this](FrmFechaVenda& w) {
        EXPECT_EQ(values(w), (std::vector<std::string>{"50,00 23/02/2056", "50,00 __/__/____"}));
        d.closeBox(w);
    });
    EXPECT_TRUE(shop.rows("SELECT Codigo FROM Venda").empty());
}

TEST_F(ClosingWindow, AFormDeletedSinceTheLastAttemptShowsNoRowsAndCannotFinish)
{
    closeWith([this](FrmFechaVenda& w) {
        d.type("3\n");
        d.click(w.CmdVoltar);
    });
    shop.exec("DELETE FROM Pagamento WHERE Codigo = '03'");
    closeWith([this](FrmFechaVenda& w) {
        EXPECT_EQ(w.TxtPagamento.text(), "03");
        EXPECT_EQ(w.LblDescPagamento.caption(), "");
        EXPECT_FALSE(w.PicParcela(1).visible());
        // Esc leaves the payment box first, as the mouse on Finalizar would:
        // its refusal stops the finishing before the question is asked, and
        // Esc goes back (nothing keeps the clerk).
        d.clearMessages();
        d.press(ui::Key::Escape);
        EXPECT_EQ(texts(), std::vector<std::string>{"Atenção!!! Esta forma de pagamento não está cadastrada."});
        EXPECT_FALSE(ui::Instance<FrmFechaVenda>::loaded());
    });
    EXPECT_EQ(shop.rows("SELECT 1 FROM Venda").size(), 0u);
    EXPECT_TRUE(sale->FormaPagamento.empty());
}

TEST_F(ClosingWindow, TheLookupButtonTakesAFormWithoutTouchingTheCashChoice)
{
    core::WindowOverride lookup("PesquisaPagamento", [] { core::SelectedPaymentFormCode = std::string(1, '4'); });
    closeWith([this](FrmFechaVenda& w) {
        d.type("1\n");
        d.click(w.OptNota1);
        d.click(w.CmdPagamento);
        EXPECT_EQ(w.TxtPagamento.text(), "04");
        EXPECT_EQ(w.LblDescPagamento.caption(), "Três Vezes Quinzenal");
        EXPECT_EQ(values(w), (std::vector<std::string>{"33,33 17/03/2026", "33,33 01/04/2026", "33,34 16/04/2026"}));
        EXPECT_TRUE(w.OptNota1.value());
        EXPECT_EQ(d.focused(), &w.TxtObs);
        EXPECT_TRUE(core::SelectedPaymentFormCode.empty());
        d.moveMouse(w.CmdVoltar);
        EXPECT_EQ(sale->Mensagem.caption(), "Retorna à tela de montagem de vendas");
        d.click(w.TxtValor(1));
        d.type("\n");
        EXPECT_EQ(d.focused(), &w.TxtVencimento(1));
        w.TxtValor(2).setFocus();
        w.TxtValor(2).setText("");
        d.type("\n");
        EXPECT_EQ(d.lastMessage().text, "Atenção!!! Valor não pode ser vazio ou igual a zero.");
        w.TxtValor(2).setText("33,33");
        d.click(w.CmdVoltar);
    });
    EXPECT_FALSE(sale->Dinheiro1);
}

// Whatever changed since the last attempt, a finished sale's instalments pay
// exactly its total, under the form shown, by keyboard or by mouse.
// A value and a due date typed by hand stay as typed on either way of finishing.
enum class Change { LineAdded, LineDroppedByStock, FormRetyped, TypedByHand };

class ChangedSale : public ClosingWindow, public testing::WithParamInterface<std::tuple<Change, bool>> {};

TEST_P(ChangedSale, IsStoredWithInstalmentsOfItsOwnTotalAndForm)
{
    const auto [change, byMouse] = GetParam();
    addProduct("00000002", "Calça Jeans", "5", "25,00");
    const auto firstAttempt = [this](bool finish) {
        closeWith([this, finish](FrmFechaVenda& w) {
            d.type("3\n");
            d.click(finish ? w.CmdFinalizar : w.CmdVoltar);
        });
    };
    std::string form = "03";
    switch (change) {
    case Change::LineAdded:
        firstAttempt(false);
        enterLine("00000002", "25,00", "2");
        ASSERT_EQ(sale->TxtTotal.text(), "150,00");
        break;
    case Change::LineDroppedByStock:
        enterLine("00000002", "25,00", "2");
        shop.exec("UPDATE EstoqueAtual SET Atual = 1 WHERE Codigo = '00000002'");
        firstAttempt(true);
        ASSERT_EQ(sale->TxtTotal.text(), "100,00");
        sale->TxtProduto.setFocus();
        break;
    case Change::FormRetyped:
        enterLine("00000002", "25,00", "2");
        firstAttempt(false);
        form = "01";
        break;
    case Change::TypedByHand:
        break;
    }
    std::vector<std::string> shown;
    closeWith([&](FrmFechaVenda& w) {
        if (form == "01") {
            w.TxtPagamento.setText("");
            d.type("1");
        }
        if (change == Change::TypedByHand) {
            d.type("3\n");
            d.click(w.TxtValor(1));
            w.TxtValor(1).selectAll();
            d.type("50");
            d.press(ui::Key::Tab);
            d.click(w.TxtVencimento(2));
            w.TxtVencimento(2).setText("__/__/____");
            w.TxtVencimento(2).setSelStart(0);
            d.type("15042026");
            d.press(ui::Key::Tab);
            shown = values(w);
            ASSERT_EQ(shown, (std::vector<std::string>{"50,00 01/04/2026", "25,00 15/04/2026", "25,00 31/05/2026"}));
        }
        if (byMouse) {
            d.click(w.CmdFinalizar);
        } else {
            d.answer(ui::mb::Yes);
            d.press(ui::Key::Escape);
        }
    });
    ASSERT_FALSE(printed.empty()) << (d.messages().empty() ? "" : d.lastMessage().text);
    EXPECT_EQ(shop.rows("SELECT v.Parcelas, v.DescParcelas, v.Total, (SELECT COUNT(*) FROM (SELECT Valor1 AS x UNION "
                        "ALL SELECT Valor2 UNION ALL SELECT Valor3 UNION ALL SELECT Valor4) WHERE x IS NOT NULL) FROM "
                        "Venda v"),
              shop.rows("SELECT p.Codigo, p.Tipo, (SELECT Total FROM Venda), p.Parcela FROM Pagamento p "
                        "WHERE p.Codigo = ?",
                        {form}));
    const auto total = shop.rows("SELECT Total FROM Venda");
    EXPECT_EQ(shop.rows("SELECT IFNULL(Valor1, 0) + IFNULL(Valor2, 0) + IFNULL(Valor3, 0) + IFNULL(Valor4, 0) FROM "
                        "Venda"),
              total);
    EXPECT_EQ(shop.rows("SELECT SUM(Valor) FROM LancCliente WHERE Historico = '002'"), total);
    EXPECT_EQ(shop.rows("SELECT (SELECT IFNULL(SUM(Valor), 0) FROM LancCliente WHERE Historico = '003') + "
                        "(SELECT IFNULL(SUM(Valor), 0) FROM Nota)"),
              total);
    if (change == Change::TypedByHand) {
        // Stored as shown: the header's rows, the cash entry and the notes.
        EXPECT_EQ(shop.rows("SELECT Valor1, Vencimento1, Valor2, Vencimento2, Valor3, Vencimento3 FROM Venda"),
                  std::vector<std::string>{"50|01/04/2026|25|15/04/2026|25|31/05/2026"});
        EXPECT_EQ(shop.rows("SELECT Valor FROM LancCliente WHERE Historico = '003'"), std::vector<std::string>{"50"});
        EXPECT_EQ(shop.rows("SELECT NParcela, Valor, Vencimento FROM Nota ORDER BY NParcela"),
                  (std::vector<std::string>{"2|25|15/04/2026", "3|25|31/05/2026"}));
    }
}

INSTANTIATE_TEST_SUITE_P(AfterGoingBack, ChangedSale,
                         testing::Combine(testing::Values(Change::LineAdded, Change::LineDroppedByStock,
                                                          Change::FormRetyped, Change::TypedByHand),
                                          testing::Bool()));

// However a date reaches the sale screen's box (typed, F2, the calendar
// button), another day is the sale's day - its header, its card entries and
// the base of its due dates - only with a manager's consent to that very day.
enum class DateRoute { Typed, F2, Calendar };
enum class DateAnswer { Today, Consented, Refused };

const char* const OtherDayQuestion =
    "Atenção!!! Não é permitido uma data de processamento diferente de hoje.\r\rPara informar esta data de "
    "processamento, é necessário a senha gerencial.\rDeseja informar a senha?";

class DatedSale : public ClosingWindow, public testing::WithParamInterface<std::tuple<DateRoute, DateAnswer>> {
protected:
    void bringDate(DateRoute route, const std::string& day)
    {
        act["FrmCalen"] = [day] { core::SelectedCalendarDate = day; };
        switch (route) {
        case DateRoute::Typed: {
            d.click(sale->TxtData);
            sale->TxtData.setText("");
            std::string digits;
            for (char c : day)
                if (c != '/')
                    digits += c;
            d.type(digits + "\n");
            break;
        }
        case DateRoute::F2:
            d.click(sale->TxtData);
            d.press(ui::Key::F2);
            break;
        case DateRoute::Calendar:
            d.click(sale->CmdData);
            break;
        }
    }
    void closeInCash()
    {
        closeWith([this](FrmFechaVenda& w) {
            d.type("1\n");
            d.click(w.CmdFinalizar);
        });
    }
    // The sale's date, its first due date and its card entries' dates.
    std::vector<std::string> storedDays() const
    {
        std::vector<std::string> days = shop.rows("SELECT Data, Vencimento1 FROM Venda");
        for (const std::string& day : shop.rows("SELECT DISTINCT Processamento FROM LancCliente"))
            days.push_back(day);
        return days;
    }
};

TEST_P(DatedSale, IsStoredUnderAnotherDayOnlyWithConsentToIt)
{
    const auto [route, answer] = GetParam();
    addUser("Bruno Lima", "b2", "2");
    const std::string day = answer == DateAnswer::Today ? "02/03/2026" : "20/02/2026";
    if (answer == DateAnswer::Consented) {
        d.answer(ui::mb::Yes);
        consentBy("Bruno Lima", "b2");
    } else if (answer == DateAnswer::Refused) {
        d.answer(ui::mb::No);
    }
    d.clearMessages();
    bringDate(route, day);
    EXPECT_EQ(texts(), answer == DateAnswer::Today ? std::vector<std::string>{}
                                                   : std::vector<std::string>{OtherDayQuestion});
    EXPECT_EQ(d.pendingAnswers(), 0);
    if (answer == DateAnswer::Refused) {
        EXPECT_EQ(sale->TxtData.text(), "__/__/____");
        EXPECT_EQ(d.focused(), &sale->TxtData);
        d.press(ui::Key::Enter);   // today
    } else {
        EXPECT_EQ(d.focused(), &sale->TxtCliente);
    }
    const std::string stored = answer == DateAnswer::Consented ? day : "02/03/2026";
    EXPECT_EQ(sale->TxtData.text(), stored);
    d.clearMessages();
    closeInCash();
    EXPECT_EQ(texts(), std::vector<std::string>{});
    EXPECT_EQ(storedDays(), (std::vector<std::string>{stored + "|" + stored, stored}));
}

INSTANTIATE_TEST_SUITE_P(Routes, DatedSale,
                         testing::Combine(testing::Values(DateRoute::Typed, DateRoute::F2, DateRoute::Calendar),
                                          testing::Values(DateAnswer::Today, DateAnswer::Consented,
                                                          DateAnswer::Refused)));

// A day the box shows that no manager consented to for this sale (the day
// turned since the sale began, or the consent was for another day) is put to
// the rule when the sale is closed; refused, the closing does not open.
TEST_F(DatedSale, ADayShownWithoutConsentIsAskedForAtTheClosing)
{
    addUser("Bruno Lima", "b2", "2");
    d.answer(ui::mb::Yes);
    consentBy("Bruno Lima", "b2");
    bringDate(DateRoute::Calendar, "20/02/2026");
    sale->TxtData.setText("01/03/2026");
    d.clearMessages();
    d.answer(ui::mb::No);
    d.click(sale->CmdFecharVenda);
    EXPECT_EQ(texts(), std::vector<std::string>{OtherDayQuestion});
    EXPECT_EQ(std::count(opened.begin(), opened.end(), "FrmFechaVenda"), 0) << "the closing did not open";
    EXPECT_EQ(sale->TxtData.text(), "__/__/____");
    EXPECT_EQ(d.focused(), &sale->TxtData);

    d.press(ui::Key::Enter);   // today
    closeInCash();
    EXPECT_EQ(storedDays(), (std::vector<std::string>{"02/03/2026|02/03/2026", "02/03/2026"}));
}

} // namespace
