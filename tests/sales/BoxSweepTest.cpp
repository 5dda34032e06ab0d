// The box sweep over the sale screens (tests/support/BoxSweep.h): the sale,
// quote or conditional being typed is the record. A line held in the list is
// called back into the entry row, or the closing is opened over the typed
// sale; a new value is typed into one box, every other box is visited, and
// the window's storing command runs: the value is stored and the box kept.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "ShopScreenFixture.h"
#include "core/FrmSenhaGeral.h"
#include "core/Globals.h"
#include "platform/ui/Instance.h"
#include "sales/FrmCondicional.h"
#include "sales/FrmFechaOrcamento.h"
#include "sales/FrmFechaVenda.h"
#include "sales/FrmOrcamento.h"
#include "sales/FrmVenda.h"
#include "support/BoxSweep.h"
#include "support/ButtonSweep.h"

namespace {

using testsupport::BoxRow;
using testsupport::SweptWindow;

// The sale stored by every round: number 000001, one line.
const std::string Sale = "Venda JOIN VendaItens ON VendaItens.Codigo = Venda.Codigo";
const std::string SaleOne = "Venda.Codigo = '000001'";

// The sale typed up to its one line: customer 000012, seller 007, two Camisa
// Polo at 50,00 (the price window answers 50,00).
void TypeSale(ui::Driver& d)
{
    d.type("12\n7\n");
    d.type("1\n2\n\n\n");
    d.answer(ui::mb::Yes);
    d.press(ui::Key::Enter);
}

// Closes the typed sale: "À Vista" in the closing, then Finalizar.
void CloseSale(ui::Driver& d, sales::FrmVenda& sale)
{
    d.onModal<sales::FrmFechaVenda>([&](sales::FrmFechaVenda& w) {
        d.type("1\n");
        d.click(w.CmdFinalizar);
    });
    d.click(sale.CmdFecharVenda);
}

// The quote stored by every round: number 000001, one line.
const std::string Quote = "Orcamento JOIN OrcamentoItens ON OrcamentoItens.Codigo = Orcamento.Codigo";
const std::string QuoteOne = "Orcamento.Codigo = '000001'";

// The quote typed up to its one line, as the sale.
void TypeQuote(ui::Driver& d, sales::FrmOrcamento& quote)
{
    d.type("\n12\n7\n");
    d.click(quote.CmdIncluirProduto);
    d.type("1\n2\n\n\n");
    d.answer(ui::mb::Yes);
    d.press(ui::Key::Enter);
}

// Closes the typed quote: "À Vista" in the closing, then Finalizar.
void CloseQuote(ui::Driver& d, sales::FrmOrcamento& quote)
{
    d.onModal<sales::FrmFechaOrcamento>([&](sales::FrmFechaOrcamento& w) {
        d.type("1\n");
        d.click(w.CmdFinalizar);
    });
    d.click(quote.CmdFecharOrcamento);
}

// The conditional stored by every round: number 000001, one item.
const std::string Conditional = "Condicional JOIN CondicionalItens ON CondicionalItens.Codigo = Condicional.Codigo";
const std::string ConditionalOne = "Condicional.Codigo = '000001'";

// A sale or quote still typed once its closing went back without storing it
// (a due date refused) is given up, as the clerk answers Yes to its question.
void GiveUp(ui::Driver& d, ui::Form& f, const ui::ListBox& lines)
{
    if (!f.loaded() || lines.listCount() == 0)
        return;
    d.answer(ui::mb::Yes);
    d.closeBox(f);
}

// A window whose record is typed rather than stored: shown by `show` (over
// `over` when it opens from there) and stored by `store`.
SweptWindow Held(SweptWindow w, std::string over, std::function<void(ui::Driver&, ui::Form&)> show,
                 std::function<void(ui::Driver&, ui::Form&)> store)
{
    w.over = std::move(over);
    w.show = std::move(show);
    w.store = std::move(store);
    return w;
}

const std::vector<SweptWindow>& HeldWindows()
{
    static const std::vector<SweptWindow> windows = {
        // The line held, then called back into the entry row by a click on it;
        // stored by Enter in the line total (Yes to the alteration), then the
        // sale closed.
        Held({"FrmVenda", "", Sale, SaleOne, "", {"TxtCliente", "TxtDescCliente", "TxtVendedor", "TxtDescVendedor",
                                            "TxtProduto", "TxtDescProduto"},},
         "",
         [](ui::Driver& d, ui::Form& f) {
             TypeSale(d);
             d.chooseItem(dynamic_cast<sales::FrmVenda&>(f).LstProduto, 0);
         },
         [](ui::Driver& d, ui::Form& f) {
             auto& sale = dynamic_cast<sales::FrmVenda&>(f);
             d.click(sale.TxtValorTotal);
             d.answer(ui::mb::Yes);
             d.press(ui::Key::Enter);
             CloseSale(d, sale);
         }),
        // The closing opened over the typed sale, "30/60/90 Dias" chosen.
        Held({"FrmFechaVenda", "3\n", "Venda", SaleOne, "CmdFinalizar", {"TxtPagamento"}}, "FrmVenda",
         [](ui::Driver& d, ui::Form& f) {
             auto& sale = dynamic_cast<sales::FrmVenda&>(f);
             TypeSale(d);
             d.click(sale.CmdFecharVenda);
             GiveUp(d, sale, sale.LstProduto);
         },
         [](ui::Driver& d, ui::Form& f) { d.click(dynamic_cast<sales::FrmFechaVenda&>(f).CmdFinalizar); }),
        // As the sale.
        Held({"FrmOrcamento", "", Quote, QuoteOne, "", {"TxtCliente", "TxtDescCliente", "TxtVendedor", "TxtDescVendedor",
                                                 "TxtProduto", "TxtDescProduto"},},
         "",
         [](ui::Driver& d, ui::Form& f) {
             auto& quote = dynamic_cast<sales::FrmOrcamento&>(f);
             TypeQuote(d, quote);
             d.chooseItem(quote.LstProduto, 0);
         },
         [](ui::Driver& d, ui::Form& f) {
             auto& quote = dynamic_cast<sales::FrmOrcamento&>(f);
             d.click(quote.TxtValorTotal);
             d.answer(ui::mb::Yes);
             d.press(ui::Key::Enter);
             CloseQuote(d, quote);
         }),
        // Its one item stored (two Camisa Polo), then called back by its code;
        // stored again by Enter in the quantity, Yes to the alteration, then
        // completed by Gravar (the closing dialog answers "Finalizado").
        Held({"FrmCondicional", "", Conditional, ConditionalOne, "", {"TxtCodigo", "TxtCliente", "TxtDescCliente",
                                                               "TxtVendedor", "TxtProduto"},},
         "",
         [](ui::Driver& d, ui::Form&) {
             d.type("\n\n12\n7\n");
             d.type("1\n");
             d.answer(ui::mb::Yes);
             d.type("2\n");
             d.type("1\n");
         },
         [](ui::Driver& d, ui::Form& f) {
             auto& conditional = dynamic_cast<sales::FrmCondicional&>(f);
             d.click(conditional.TxtQuantidade);
             d.answer(ui::mb::Yes);
             d.press(ui::Key::Enter);
             d.click(conditional.CmdGravar);
         }),
        Held({"FrmFechaOrcamento", "3\n", "Orcamento", QuoteOne, "CmdFinalizar", {"TxtPagamento"}}, "FrmOrcamento",
         [](ui::Driver& d, ui::Form& f) {
             auto& quote = dynamic_cast<sales::FrmOrcamento&>(f);
             TypeQuote(d, quote);
             d.click(quote.CmdFecharOrcamento);
             GiveUp(d, quote, quote.LstProduto);
         },
         [](ui::Driver& d, ui::Form& f) { d.click(dynamic_cast<sales::FrmFechaOrcamento&>(f).CmdFinalizar); }),
    };
    return windows;
}

// The held windows, the line's product code the key box a click passes
// through on the way on.
const std::vector<SweptWindow>& Windows()
{
    static const std::vector<SweptWindow> windows = [] {
        std::vector<SweptWindow> out = HeldWindows();
        for (SweptWindow& w : out)
            if (w.window == "FrmVenda" || w.window == "FrmOrcamento" || w.window == "FrmCondicional")
                w.lineKey = "TxtProduto";
        return out;
    }();
    return windows;
}

// A key of the line: a value typed there calls another line (or starts one).
const char* const LineKey = "the held line's product: a value typed there calls another line or starts a new one";

const std::vector<BoxRow>& Rows()
{
    static const std::vector<BoxRow> rows = {
        {"FrmVenda", "TxtCliente", "13", "000013", "000013", "Cliente"},
        {"FrmVenda", "TxtDescCliente", "Maria Souza", "000013", "Maria Souza", "Cliente"},
        {"FrmVenda", "TxtVendedor", "8", "008", "008", "Vendedor"},
        {"FrmVenda", "TxtDescVendedor", "Paulo Reis", "008", "Paulo Reis", "Vendedor"},
        {"FrmVenda", "TxtProduto", "", "", "", "", LineKey},
        {"FrmVenda", "TxtDescProduto", "", "", "", "", LineKey},
        {"FrmVenda", "TxtValorUnitario", "45", "45", "45,00", "VendaItens.ValorUnitario"},
        {"FrmVenda", "TxtQuantidade", "3", "3", "3", "VendaItens.Quantidade"},
        {"FrmVenda", "TxtAcrescimo", "5", "5", "5,00", "VendaItens.Acrescimo"},
        {"FrmVenda", "TxtDesconto", "4", "4", "4,00", "VendaItens.Desconto"},
        {"FrmVenda", "TxtData", "", "", "", "",
         "the sale's date: another day is taken with a manager's consent as the box is left, so its round answers "
         "that question first (ConsentedSaleDate)"},
        {"FrmOrcamento", "TxtData", "05032026", "05/03/2026", "05/03/2026", "Orcamento.Data"},
        {"FrmOrcamento", "TxtCliente", "13", "000013", "000013", "Cliente"},
        {"FrmOrcamento", "TxtDescCliente", "Maria Souza", "000013", "Maria Souza", "Cliente"},
        {"FrmOrcamento", "TxtVendedor", "8", "008", "008", "Vendedor"},
        {"FrmOrcamento", "TxtDescVendedor", "Paulo Reis", "008", "Paulo Reis", "Vendedor"},
        {"FrmOrcamento", "TxtProduto", "", "", "", "", LineKey},
        {"FrmOrcamento", "TxtDescProduto", "", "", "", "", LineKey},
        {"FrmOrcamento", "TxtQuantidade", "3", "3", "3", "OrcamentoItens.Quantidade"},
        {"FrmOrcamento", "TxtAcrescimo", "5", "5", "5,00", "OrcamentoItens.Acrescimo"},
        {"FrmOrcamento", "TxtDesconto", "4", "4", "4,00", "OrcamentoItens.Desconto"},
        {"FrmCondicional", "TxtCodigo", "", "", "", "",
         "the conditional's number: a number typed there names another conditional, or is given back"},
        {"FrmCondicional", "TxtData", "05032026", "05/03/2026", "05/03/2026", "Condicional.Data"},
        {"FrmCondicional", "TxtCliente", "13", "000013", "000013", "Cliente"},
        {"FrmCondicional", "TxtDescCliente", "Maria Souza", "000013", "Maria Souza", "Cliente"},
        {"FrmCondicional", "TxtVendedor", "8", "008", "008", "Vendedor"},
        {"FrmCondicional", "TxtProduto", "", "", "", "", LineKey},
        {"FrmCondicional", "TxtQuantidade", "3", "3", "3", "CondicionalItens.Quantidade"},
        {"FrmFechaOrcamento", "TxtPagamento", "1", "01", "01", "Parcelas"},
        {"FrmFechaOrcamento", "TxtObs", "Entregar sábado", "Entregar sábado", "", "Observacao"},
        {"FrmFechaOrcamento", "TxtValor(1)", "40", "40", "40,00", "Valor1"},
        {"FrmFechaOrcamento", "TxtValor(2)", "25", "25", "25,00", "Valor2"},
        {"FrmFechaOrcamento", "TxtVencimento(1)", "10042026", "10/04/2026", "10/04/2026", "Vencimento1"},
        {"FrmFechaOrcamento", "TxtVencimento(2)", "10052026", "10/05/2026", "10/05/2026", "Vencimento2"},
        {"FrmFechaOrcamento", "TxtVencimento(3)", "10062026", "10/06/2026", "10/06/2026", "Vencimento3"},
        {"FrmFechaVenda", "TxtPagamento", "1", "01", "01", "Parcelas"},
        {"FrmFechaVenda", "TxtObs", "Entregar sábado", "Entregar sábado", "", "Observacao"},
        {"FrmFechaVenda", "TxtValor(1)", "40", "40", "40,00", "Valor1"},
        {"FrmFechaVenda", "TxtValor(2)", "25", "25", "25,00", "Valor2"},
        {"FrmFechaVenda", "TxtVencimento(1)", "10042026", "10/04/2026", "10/04/2026", "Vencimento1"},
        {"FrmFechaVenda", "TxtVencimento(2)", "10052026", "10/05/2026", "10/05/2026", "Vencimento2"},
        {"FrmFechaVenda", "TxtVencimento(3)", "10062026", "10/06/2026", "10/06/2026", "Vencimento3"},
    };
    return rows;
}

const SweptWindow& WindowOf(const std::string& name)
{
    for (const SweptWindow& w : Windows())
        if (w.window == name)
            return w;
    throw std::runtime_error("no sweep entry for " + name);
}

class SalesSweep : public salestest::ShopScreen {
protected:
    SalesSweep()
        : ShopScreen({"PesquisaCliente", "FrmCliente", "FrmLimiteDisponivel", "FrmMostraBloqueio", "PesquisaVendedor",
                      "FrmCalen", "PesquisaProduto", "FrmMostraPreco", "FrmFechaVenda", "FrmImpressos",
                      "FrmMostraCondicional", "PesquisaServico", "PesquisaProdutoSaida", "PesquisaProdutoSistema",
                      "FrmFechaOrcamento", "FrmFechaCondicional", "PesquisaCondicional", "PesquisaProdutoEstoque"})
    {
    }
    void SetUp() override
    {
        ShopScreen::SetUp();
        shop.exec("INSERT INTO Pagamento (Codigo, Tipo, Parcela, Dias1, Dias2) VALUES ('01', 'À Vista', '1', '0', ''), "
                  "('03', '30/60/90 Dias', '3', '30', '30')");
        act["FrmFechaVenda"] = [] { ui::form<sales::FrmFechaVenda>().show(ui::Modal); };
        act["FrmFechaOrcamento"] = [] { ui::form<sales::FrmFechaOrcamento>().show(ui::Modal); };
        act["FrmMostraPreco"] = [] { core::PricePickerResult = "50,00"; };
        act["FrmFechaCondicional"] = [] {
            sales::FrmCondicional::Retorno = "Finalizado";
            sales::FrmCondicional::FormaPagamento = "03";
        };
        sales::FrmCondicional::Retorno.clear();
        sales::FrmCondicional::FormaPagamento.clear();
        sales::FrmCondicional::Observacao.clear();
        addCustomer("000012", "JOAO DA SILVA");
        addCustomer("000013", "MARIA SOUZA");
        addSeller("007", "Marta Souza");
        addSeller("008", "Paulo Reis");
        addProduct("00000001", "Camisa Polo", "10", "50,00", "10");
    }
};

class SalesSweepRows : public SalesSweep, public ::testing::WithParamInterface<BoxRow> {};

TEST_P(SalesSweepRows, TheTypedValueIsStoredAndNoVisitChangesIt)
{
    const BoxRow& row = GetParam();
    const SweptWindow& w = WindowOf(row.window);
    const testsupport::RowOutcome seen = testsupport::SweepRow(d, w, row);
    testsupport::ExpectRowHeld(seen, row, shop.rows("SELECT " + seen.column + " FROM " + w.table + " WHERE " + w.where));
}

INSTANTIATE_TEST_SUITE_P(EveryBox, SalesSweepRows, ::testing::ValuesIn(testsupport::RowsSwept(Rows())),
                         testsupport::RowName);

// Every window this sweep claims shows and writes a record, and every box a
// clerk can reach on it has a row.
TEST_F(SalesSweep, EveryWindowSweptShowsAndWritesARecord)
{
    const std::vector<std::string> deciding = testsupport::WindowsShowingAndWriting();
    for (const SweptWindow& w : Windows())
        EXPECT_NE(std::find(deciding.begin(), deciding.end(), w.window), deciding.end())
            << w.window << " is swept but not among the windows that show and write a record";
}

// A service typed but not yet listed: the price typed over the one proposed
// survives the round, the code box named again proposing nothing over it.
TEST_F(SalesSweep, AServicePriceTypedOverTheProposedOneIsStored)
{
    shop.exec("INSERT INTO Servicos (Codigo, Descricao, Valor) VALUES ('001', 'Montagem', 75)");
    SweptWindow service = WindowOf("FrmOrcamento");
    service.show = [](ui::Driver& d, ui::Form& f) {
        auto& quote = dynamic_cast<sales::FrmOrcamento&>(f);
        d.type("\n12\n7\n");
        d.click(quote.CmdIncluirServico);
        d.type("1\n\n2\n\n\n");
    };
    const BoxRow row{"FrmOrcamento", "TxtValorUnitario", "80", "80", "80,00"};
    const testsupport::RowOutcome seen = testsupport::SweepRow(d, service, row);
    EXPECT_EQ(seen.said, std::vector<std::string>{}) << "a visit said something";
    EXPECT_EQ(seen.atSave, "80,00") << "a visit changed the box";
    EXPECT_EQ(shop.rows("SELECT Item, ValorUnitario, Quantidade FROM OrcamentoItens"),
              std::vector<std::string>{"001|80|2"});
}

// Another day for the sale, consented to by a manager as the date box is
// left: the day typed is stored, and a visit through the box on the way to
// the closing neither asks again nor loses the day.
class ConsentedSaleDate : public SalesSweep {
protected:
    void SetUp() override
    {
        SalesSweep::SetUp();
        addUser("Bruno Lima", "b2", "2");
    }
    // The next question answered Yes and the manager's name and password typed.
    void consent()
    {
        d.answer(ui::mb::Yes);
        d.onModal<core::FrmSenhaGeral>([this](core::FrmSenhaGeral&) { d.type("Bruno Lima\nb2\n"); });
    }
    SweptWindow sale = WindowOf("FrmVenda");
};

TEST_F(ConsentedSaleDate, TheDayTypedIsStored)
{
    const auto callBack = sale.show;
    sale.show = [&](ui::Driver& d, ui::Form& f) {
        callBack(d, f);
        consent();
    };
    // Typed and left with Enter, the consent given before the round.
    const testsupport::RowOutcome seen =
        testsupport::SweepRow(d, sale, {"FrmVenda", "TxtData", "01032026\n", "", "", "Venda.Data"});
    EXPECT_EQ(seen.said, std::vector<std::string>{}) << "a visit said something";
    EXPECT_EQ(seen.atSave, "01/03/2026") << "a visit changed the box";
    EXPECT_EQ(shop.rows("SELECT Venda.Data, Quantidade FROM " + Sale + " WHERE " + SaleOne),
              std::vector<std::string>{"01/03/2026|2"});
}

TEST_F(ConsentedSaleDate, AVisitThroughTheDateBoxKeepsTheDay)
{
    const auto callBack = sale.show;
    sale.show = [&](ui::Driver& d, ui::Form& f) {
        d.click(dynamic_cast<sales::FrmVenda&>(f).TxtData);
        d.type("01032026");
        consent();
        d.press(ui::Key::Enter);
        callBack(d, f);
    };
    const testsupport::RowOutcome seen =
        testsupport::SweepRow(d, sale, {"FrmVenda", "TxtQuantidade", "3", "", "", "VendaItens.Quantidade"});
    EXPECT_EQ(seen.said, std::vector<std::string>{}) << "a visit said something";
    EXPECT_EQ(seen.atSave, "3") << "a visit changed the box";
    EXPECT_EQ(shop.rows("SELECT Venda.Data, Quantidade FROM " + Sale + " WHERE " + SaleOne),
              std::vector<std::string>{"01/03/2026|3"});
}

// The windows of the sale that decide on what they show but hold no box for
// the clerk to alter it: these are the only boxes a clerk reaches there.
TEST_F(SalesSweep, TheWindowsNotSweptHoldNoBoxToAlter)
{
    const std::map<std::string, std::vector<std::string>> windows = {
        {"FrmExtornoVenda", {"TxtCodigo"}}, {"FrmFechaCaixa", {}}, {"FrmMostraOrcamento", {}}};
    const std::vector<std::string> deciding = testsupport::WindowsShowingAndWriting();
    for (const auto& [name, only] : windows) {
        EXPECT_NE(std::find(deciding.begin(), deciding.end(), name), deciding.end()) << name;
        std::vector<std::string> boxes;
        testsupport::WithWindow(d, name, [&](ui::Form& f) {
            for (const ui::TextBox* box : testsupport::UsableBoxes(f))
                boxes.push_back(box->displayName());
        });
        EXPECT_EQ(boxes, only) << name;
    }
}

class SalesSweepWindows : public SalesSweep, public ::testing::WithParamInterface<std::string> {};

TEST_P(SalesSweepWindows, EveryUsableBoxHasARow)
{
    const SweptWindow& w = WindowOf(GetParam());
    bool shown = false;
    testsupport::WithShownRecord(d, w, [&](ui::Form& f) {
        shown = true;
        for (const ui::TextBox* box : testsupport::UsableBoxes(f)) {
            const bool hasRow = std::any_of(Rows().begin(), Rows().end(), [&](const BoxRow& r) {
                return r.window == w.window && r.box == box->displayName();
            });
            EXPECT_TRUE(hasRow) << w.window << "." << box->displayName() << " (\"" << box->text() << "\") has no row";
        }
        testsupport::StoreRecord(d, w, f);
    });
    EXPECT_TRUE(shown) << w.window << " was not shown";
}

std::vector<std::string> SweptWindows()
{
    std::vector<std::string> out;
    for (const SweptWindow& w : Windows())
        out.push_back(w.window);
    return out;
}

INSTANTIATE_TEST_SUITE_P(EveryWindow, SalesSweepWindows, ::testing::ValuesIn(SweptWindows()),
                         [](const auto& info) { return info.param; });

// The rows' exemptions on some ways, argued.
const std::vector<testsupport::WayExemption>& WayExemptions()
{
    using testsupport::Way;
    const std::string alterItem = "Enter in the called-back item's quantity is the conditional's own storing of the "
                                  "item and asks whether to alter it: the window's store answers that question, a "
                                  "way out or a visit has no answer to give";
    static const std::vector<testsupport::WayExemption> exemptions = {
        {"FrmCondicional", "*", {Way::ClickEnter}, alterItem},
        {"FrmCondicional", "TxtQuantidade", {Way::Enter}, alterItem},
    };
    return exemptions;
}

BOX_SWEEP_WAYS(SalesSweep, Windows, Rows, WayExemptions);

// The button sweep's windows: of the sale screens only the conditional shows
// a stored record (its item is stored as it is entered, then called back);
// the sale and the quote hold a typed record stored only by their closing,
// and the closings stand over that typed record: a button there drops
// nothing stored.
const std::vector<SweptWindow>& ButtonWindows()
{
    static const std::vector<SweptWindow> windows = {WindowOf("FrmCondicional")};
    return windows;
}

using testsupport::ButtonRow;

// Limpar empties the item called back, and the quantity typed over it: the
// clerk drops them knowingly (the conditional stays, stored).
const char* const DropsItem = "Limpar: the clerk drops the item called back, and the quantity typed over it, "
                              "knowingly; the conditional stays stored";

// Gravar completes the conditional (the fixture's closing window answers
// "Finalizado", the held record's own store): completed, the screen is
// cleared for the next conditional, as it is after every completion.
const char* const CompletesConditional = "Gravar completes the conditional through its closing window, and the "
                                         "screen is cleared for the next one";

// Every button a clerk can click on the conditional called back.
const std::vector<ButtonRow>& ButtonRows()
{
    static const std::vector<ButtonRow> rows = {
        {"FrmCondicional", "CmdCodigo"},
        {"FrmCondicional", "CmdData"},
        {"FrmCondicional", "CmdCliente"},
        {"FrmCondicional", "CmdVendedor"},
        {"FrmCondicional", "CmdProduto"},
        {"FrmCondicional", "CmdGravar", "", ui::mb::No, false, "", CompletesConditional},
        {"FrmCondicional", "CmdLimpar", DropsItem},
        {"FrmCondicional", "CmdFechar"},
    };
    return rows;
}

const std::map<std::string, std::string>& ButtonTypedBoxes()
{
    static const std::map<std::string, std::string> boxes = {{"FrmCondicional", "TxtQuantidade"}};
    return boxes;
}

BUTTON_SWEEP(SalesSweep, ButtonWindows, Rows, ButtonTypedBoxes, ButtonRows);

} // namespace
