// Taking a stored conditional sale over into the sale screen.
#include "SaleScreenFixture.h"

#include "core/CodeSeries.h"
#include "core/DatabaseErrors.h"
#include "core/Globals.h"
#include "platform/ui/Instance.h"
#include "platform/ui/MessageBox.h"
#include "sales/FrmFechaVenda.h"
#include "sales/SaleLine.h"
#include "support/SecondWorkstation.h"

namespace salestest {
namespace {

using Lines = std::vector<std::string>;

class TakeOver : public SaleScreen {
protected:
    void SetUp() override
    {
        SaleScreen::SetUp();
        addCustomer("000012", "JOAO DA SILVA");
        addSeller("007", "Marta Souza");
        addProduct("00000001", "Caneta", "5", "10,00");
        addProduct("00000002", "Fita", "2", "4,00");
        store("000004", true);
        act["FrmMostraCondicional"] = [] { core::SelectedDocumentCode = "000004"; };
    }
    void store(const std::string& number, bool completed, const std::string& customer = "000012")
    {
        shop.exec("INSERT INTO Condicional (Codigo, Data, Cliente, Vendedor, FormaPagamento, Observacao, Completada) "
                  "VALUES (?, ?, ?, '7', '3', 'Levou para provar', ?)",
                  {number, rt::Date(2026, 2, 20), customer, completed});
        shop.exec("INSERT INTO CondicionalItens (Codigo, Produto, Quantidade, ValorUnitario) VALUES "
                  "(?, '00000001', 3, 10), (?, '00000002', 1.5, 4)",
                  {number, number});
    }
    std::vector<std::string> stock() const { return shop.rows("SELECT Codigo, Atual FROM EstoqueAtual ORDER BY 1"); }
    std::vector<std::string> stored() const
    {
        return shop.rows("SELECT (SELECT COUNT(*) FROM Condicional), (SELECT COUNT(*) FROM CondicionalItens)");
    }
};

TEST_F(TakeOver, TheConditionalBecomesTheSaleAndStaysStoredUntilItIsClosed)
{
    auto& f = open();
    d.click(f.CmdSelecionarOrcam);
    EXPECT_EQ(opened, Lines({"FrmMostraCondicional", "FrmLimiteDisponivel"}));
    EXPECT_EQ(f.TxtData.text(), "02/03/2026");   // today, not the conditional's day
    EXPECT_EQ(f.TxtCliente.text(), "000012");
    EXPECT_EQ(f.TxtDescCliente.text(), "Joao Da Silva");
    EXPECT_EQ(f.TxtVendedor.text(), "007");
    EXPECT_EQ(f.TxtDescVendedor.text(), "Marta Souza");
    EXPECT_EQ(f.OrcamCodigo, "000004");
    EXPECT_TRUE(f.OrcamSelecionado);
    EXPECT_FALSE(f.OrcamAlterado);
    EXPECT_EQ(f.FormaPagamento, "03");
    EXPECT_EQ(f.Observacao, "Levou para provar");
    const auto line = [](std::string code, std::string name, std::string price, std::string quantity,
                         std::string total) {
        return sales::SaleLine::Compose({code, name, price, quantity, "0,00", "0", "0,00", "0", total});
    };
    EXPECT_EQ(lines(f), Lines({line("00000001", "Caneta", "10,00", "3", "30,00"),
                               line("00000002", "Fita", "4,00", "1,50", "6,00")}));
    EXPECT_EQ(lines(f)[1].substr(61, 31), "      1,50     0,000     0,000 ");
    EXPECT_EQ(f.TxtSubTotal.text(), "36,00");
    EXPECT_EQ(f.TxtTotal.text(), "36,00");
    EXPECT_EQ(stock(), Lines({"00000001|5", "00000002|2"}));
    EXPECT_EQ(stored(), Lines{"1|2"});
    EXPECT_EQ(f.LblCodigo.caption(), "000001");
    EXPECT_EQ(d.focused(), &f.TxtCliente);

    // From now on a change is remembered.
    d.press(ui::Key::Tab);
    d.click(f.TxtVendedor);
    f.TxtVendedor.setText("");
    EXPECT_TRUE(f.OrcamAlterado);
}

TEST_F(TakeOver, AConditionalNeverCompletedLeavesTheStockAlone)
{
    shop.exec("UPDATE Condicional SET Completada = 0");
    auto& f = open();
    d.click(f.CmdSelecionarOrcam);
    EXPECT_EQ(lines(f).size(), 2u);
    EXPECT_EQ(stock(), Lines({"00000001|5", "00000002|2"}));
    EXPECT_EQ(stored(), Lines{"1|2"});
}

// Its clerk is still adding to it at her workstation: the sale does not
// take it, so no closing here deletes it from under her.
TEST_F(TakeOver, AnotherWorkstationsUnfinishedConditionalIsNotTaken)
{
    shop.exec("UPDATE Condicional SET Completada = 0, Estacao = 'caixa2-0001'");
    auto& f = open();
    d.click(f.CmdSelecionarOrcam);
    EXPECT_EQ(texts(), Lines{"Atenção!!! Esta condicional está sendo digitada em outra estação."});
    EXPECT_EQ(lines(f).size(), 0u);
    EXPECT_FALSE(f.OrcamSelecionado);
    EXPECT_EQ(stored(), Lines{"1|2"});
    EXPECT_EQ(stock(), Lines({"00000001|5", "00000002|2"}));
}

TEST_F(TakeOver, ABlockedCustomersConditionalStaysStored)
{
    block("000012", false);
    auto& f = open();
    d.click(f.CmdSelecionarOrcam);
    EXPECT_EQ(texts(), Lines{"Atenção!!! Exite restrições de venda para este cliente."});
    EXPECT_EQ(lines(f).size(), 0u);
    EXPECT_EQ(f.TxtCliente.text(), "");
    EXPECT_FALSE(f.OrcamSelecionado);
    EXPECT_EQ(stored(), Lines{"1|2"});
    EXPECT_EQ(stock(), Lines({"00000001|5", "00000002|2"}));
}

TEST_F(TakeOver, NothingPickedClearsTheScreenAndAnsweringNoKeepsTheSale)
{
    addProduct("00000003", "Lapis", "5", "1,00", "0");
    auto& f = open();
    d.type("12\n7\n");
    enterLine("3", "1,00", "1");
    d.clearMessages();

    d.answer(ui::mb::No);
    d.click(f.CmdSelecionarOrcam);
    EXPECT_EQ(texts(), Lines{"Atenção!!! Deseja cancelar a venda iniciada?"});
    EXPECT_EQ(lines(f).size(), 1u);
    EXPECT_EQ(d.focused(), &f.TxtCliente);

    shop.exec("INSERT INTO Venda (Codigo) VALUES ('000007')");
    act["FrmMostraCondicional"] = nullptr;
    d.answer(ui::mb::Yes);
    d.click(f.CmdSelecionarOrcam);
    EXPECT_EQ(lines(f).size(), 0u);
    EXPECT_EQ(f.TxtCliente.text(), "");
    EXPECT_EQ(f.LblCodigo.caption(), "000008");
    EXPECT_EQ(stored(), Lines{"1|2"});
}

TEST_F(TakeOver, AConditionalDeletedMeanwhileIsNotFound)
{
    act["FrmMostraCondicional"] = [this] {
        core::SelectedDocumentCode = "000004";
        shop.exec("DELETE FROM Condicional");   // by another workstation
    };
    auto& f = open();
    d.click(f.CmdSelecionarOrcam);
    EXPECT_EQ(lines(f).size(), 0u);
    EXPECT_FALSE(f.OrcamSelecionado);
    EXPECT_TRUE(d.messages().empty());
}

// The closing removes the conditional sale in its own transaction: its goods
// come back (when they had left) and the sale takes them out again, so the
// stock ends as the conditional sale had left it; a failed or abandoned
// closing, or a sale cleared, leaves the conditional sale stored as it was.
class ClosingATakenOverSale : public TakeOver {
protected:
    void SetUp() override
    {
        TakeOver::SetUp();
        shop.exec("INSERT INTO Pagamento (Codigo, Tipo, Parcela, Dias1, Dias2) VALUES ('03', 'À Vista', '1', '0', '')");
        act["FrmFechaVenda"] = [this] {
            d.onModal<sales::FrmFechaVenda>([this](sales::FrmFechaVenda& w) {
                if (finish)
                    d.click(w.CmdFinalizar);
                // A failed closing keeps the dialog: the clerk goes back.
                if (ui::Instance<sales::FrmFechaVenda>::loaded())
                    d.click(w.CmdVoltar);
            });
            ui::form<sales::FrmFechaVenda>().show(ui::Modal);
        };
        act["FrmImpressos"] = [] {};
        f = &open();
        d.click(f->CmdSelecionarOrcam);
        ASSERT_TRUE(f->OrcamSelecionado);
        shop.exec("UPDATE EstoqueAtual SET Atual = Atual - 3 WHERE Codigo = '00000001'");
        shop.exec("UPDATE EstoqueAtual SET Atual = Atual - 1.5 WHERE Codigo = '00000002'");
    }
    bool finish = true;
    sales::FrmVenda* f = nullptr;
};

TEST_F(ClosingATakenOverSale, AClosedSaleRemovesTheConditionalInTheSameTransaction)
{
    d.click(f->CmdFecharVenda);
    EXPECT_EQ(shop.rows("SELECT Codigo FROM Venda").size(), 1u);
    EXPECT_EQ(stored(), Lines{"0|0"});
    EXPECT_EQ(stock(), Lines({"00000001|2", "00000002|0,5"})) << "given back, then sold";
}

// The conditional brought its payment form but no instalments: the dialog
// opens with them laid out from the sale's total and today.
TEST_F(ClosingATakenOverSale, TheDialogOpensWithTheInstalmentsOfTheSalesTotal)
{
    std::string shown;
    act["FrmFechaVenda"] = [this, &shown] {
        d.onModal<sales::FrmFechaVenda>([this, &shown](sales::FrmFechaVenda& w) {
            shown = w.TxtPagamento.text() + " " + w.TxtValor(1).text() + " " + w.TxtVencimento(1).text();
            d.click(w.CmdVoltar);
        });
        ui::form<sales::FrmFechaVenda>().show(ui::Modal);
    };
    d.click(f->CmdFecharVenda);
    EXPECT_EQ(shown, "03 36,00 02/03/2026");
}

// The first instalment's option the closing shows is the one the sale
// stores, whether the sale is finished by mouse (the focus leaving the
// payment box on its way) or by Esc: cash on the first opening, as a plain
// sale's form puts it, and "Duplicata" once the clerk chose it and went back.
class TakenOverFirstInstalment : public ClosingATakenOverSale,
                                 public testing::WithParamInterface<std::tuple<bool, bool>> {};

TEST_P(TakenOverFirstInstalment, IsStoredAsTheClosingShowsIt)
{
    const auto [noteChosenBefore, byMouse] = GetParam();
    const auto closing = [this](std::function<void(sales::FrmFechaVenda&)> work) {
        act["FrmFechaVenda"] = [this, work] {
            d.onModal<sales::FrmFechaVenda>(work);
            ui::form<sales::FrmFechaVenda>().show(ui::Modal);
        };
        d.click(f->CmdFecharVenda);
    };
    if (noteChosenBefore) {
        closing([this](sales::FrmFechaVenda& w) {
            d.click(w.OptNota1);
            d.click(w.CmdVoltar);
        });
    }
    std::string shown;
    closing([this, &shown, byMouse](sales::FrmFechaVenda& w) {
        shown = w.OptDinheiro1.value() ? "Dinheiro" : w.OptNota1.value() ? "Duplicata" : "";
        EXPECT_EQ(d.focused(), &w.TxtPagamento);
        if (byMouse) {
            d.click(w.CmdFinalizar);
        } else {
            d.answer(ui::mb::Yes);
            d.press(ui::Key::Escape);
        }
    });
    EXPECT_EQ(shown, noteChosenBefore ? "Duplicata" : "Dinheiro");
    EXPECT_EQ(shop.rows("SELECT CASE WHEN Dinheiro1 THEN 'Dinheiro' ELSE 'Duplicata' END FROM Venda"), Lines{shown});
    EXPECT_EQ(shop.rows("SELECT COUNT(*) FROM Nota"), Lines{shown == "Duplicata" ? "1" : "0"});
}

INSTANTIATE_TEST_SUITE_P(Closing, TakenOverFirstInstalment, testing::Combine(testing::Bool(), testing::Bool()));

TEST_F(ClosingATakenOverSale, AnAbandonedOrFailedClosingLeavesTheConditionalStored)
{
    finish = false;
    d.click(f->CmdFecharVenda);
    EXPECT_EQ(stored(), Lines{"1|2"});
    finish = true;
    {
        testsupport::OtherWorkstation busy(shop.path());
        d.click(f->CmdFecharVenda);
    }
    EXPECT_EQ(d.lastMessage().text.rfind("Atenção!!!", 0), 0u);
    EXPECT_TRUE(shop.rows("SELECT Codigo FROM Venda").empty());
    EXPECT_EQ(stored(), Lines{"1|2"});
    EXPECT_EQ(stock(), Lines({"00000001|2", "00000002|0,5"}));
    f->TxtProduto.setText("");
    d.answer(ui::mb::Yes);
    d.click(f->CmdLimpar);
    EXPECT_EQ(lines(*f).size(), 0u);
    EXPECT_EQ(stored(), Lines{"1|2"});
}

// A taken-over sale draws its number from the same series as any sale: the
// number the screen showed, given meanwhile to a sale that was then reversed
// on another workstation, is not stored again.
TEST_F(ClosingATakenOverSale, TakesItsNumberFromTheSaleSeries)
{
    ASSERT_EQ(f->LblCodigo.caption(), "000001");
    core::MarkCodeIssued(shop.database(), "Venda", "000001");
    d.click(f->CmdFecharVenda);
    EXPECT_EQ(shop.rows("SELECT Codigo FROM Venda"), Lines{"000002"});
    EXPECT_EQ(shop.rows("SELECT DISTINCT CodigoVenda FROM LancCliente"), Lines{"000002"});
    EXPECT_EQ(core::SaleCodeToPrint, "000002");
    EXPECT_EQ(stored(), Lines{"0|0"});
    EXPECT_EQ(f->LblCodigo.caption(), "000003");
}

TEST_F(ClosingATakenOverSale, AConditionalSoldElsewhereMeanwhileIsNotSoldTwice)
{
    shop.exec("DELETE FROM Condicional");
    // The number shown was given meanwhile too: a sale not stored says
    // nothing of the number it would have had.
    core::MarkCodeIssued(shop.database(), "Venda", "000001");
    d.clearMessages();
    d.click(f->CmdFecharVenda);
    EXPECT_EQ(texts(), Lines{"Atenção!!! A condicional desta venda já foi vendida ou excluída em outra "
                             "estação. Esta venda não será finalizada."});
    EXPECT_TRUE(shop.rows("SELECT Codigo FROM Venda").empty());
    EXPECT_EQ(stock(), Lines({"00000001|2", "00000002|0,5"}));
}

// The customer brought back what she keeps of a completed conditional, so
// while the sale holds it a product's stock is the shelf plus what the
// conditional holds of it: 3 pens lent, the shelf holding 0, 1 or 2 more,
// she keeps 2 of them or all 3. The sale closes with what she kept, and
// the stock is then what the shop holds.
TEST_F(ClosingATakenOverSale, SellsWhatTheCustomerKeptWhateverTheShelfHolds)
{
    for (const int shelf : {0, 1, 2}) {
        for (const int kept : {2, 3}) {
            SCOPED_TRACE(testing::Message() << "shelf " << shelf << ", kept " << kept);
            // Completed: the 3 pens and 1,5 of ribbon left the shelf with her.
            shop.exec("DELETE FROM VendaItens");
            shop.exec("UPDATE EstoqueAtual SET Atual = CASE Codigo WHEN '00000001' THEN ? ELSE 0.5 END", {shelf});
            if (shop.rows("SELECT Codigo FROM Condicional").empty())
                store("000004", true);
            if (!f->OrcamSelecionado) {
                d.click(f->CmdSelecionarOrcam);
                ASSERT_TRUE(f->OrcamSelecionado);
            }
            d.clearMessages();
            d.click(f->TxtProduto);
            d.type("1\n");
            EXPECT_EQ(texts(), Lines{});
            EXPECT_EQ(f->LblEstoque.caption(), std::to_string(shelf + 3));
            if (kept != 3) {
                d.press(ui::Key::Enter);   // the unit price stands
                d.press(ui::Key::Back);
                d.type(std::to_string(kept) + "\n\n\n");   // quantity, no surcharge, no discount
                d.answer(ui::mb::Yes);
                d.press(ui::Key::Enter);
                EXPECT_EQ(texts(), Lines{"Deseja alterar este produto?"});
            }
            d.click(f->CmdFecharVenda);
            EXPECT_EQ(shop.rows("SELECT Item, Quantidade FROM VendaItens ORDER BY Item"),
                      Lines({"00000001|" + std::to_string(kept), "00000002|1,5"}));
            EXPECT_EQ(stored(), Lines{"0|0"});
            EXPECT_EQ(stock(), Lines({"00000001|" + std::to_string(shelf + 3 - kept), "00000002|0,5"}));
        }
    }
}

// A kit is sold from its components, so what the conditional holds of each
// counts as for a single product: the customer took 3 pens and 1,5 of
// ribbon home and keeps them as the kit they make. Whatever the shelf holds,
// the kit line loads and the sale closes; the stock is then the shelf.
TEST_F(ClosingATakenOverSale, AKitCountsWhatTheConditionalHoldsOfItsComponents)
{
    addProduct("00000003", "Kit Escrita", nullptr, "12,00");
    shop.exec("UPDATE Produto SET Sistema = 1 WHERE Codigo = '00000003'");
    shop.exec("INSERT INTO Sistema (Codigo, CodProduto, Quantidade) VALUES ('00000003', '00000001', 3), "
              "('00000003', '00000002', 1.5)");
    struct Case {
        int pens, ribbon;   // on the shelf
        const char* kits;   // shown
    };
    for (const Case c : {Case{0, 0, "1"}, Case{6, 3, "3"}}) {
        SCOPED_TRACE(testing::Message() << "shelf " << c.pens << " and " << c.ribbon);
        shop.exec("DELETE FROM VendaItens");
        shop.exec("UPDATE EstoqueAtual SET Atual = CASE Codigo WHEN '00000001' THEN ? ELSE ? END",
                  {c.pens, c.ribbon});
        if (shop.rows("SELECT Codigo FROM Condicional").empty())
            store("000004", true);
        if (!f->OrcamSelecionado) {
            d.click(f->CmdSelecionarOrcam);
            ASSERT_TRUE(f->OrcamSelecionado);
        }
        for (int line = 0; line < 2; ++line) {   // the pens and the ribbon become the kit
            d.chooseItem(f->LstProduto, 0);
            d.answer(ui::mb::Yes);
            d.click(f->CmdExcluir);
        }
        ASSERT_EQ(lines(*f).size(), 0u);
        d.clearMessages();
        act["FrmMostraPreco"] = [] { core::PricePickerResult = "12,00"; };
        d.type("3\n");
        EXPECT_EQ(texts(), Lines{});
        EXPECT_EQ(f->LblEstoque.caption(), c.kits);
        d.type("1\n\n\n");   // quantity, no surcharge, no discount
        d.answer(ui::mb::Yes);
        d.press(ui::Key::Enter);
        ASSERT_EQ(lines(*f).size(), 1u);
        d.click(f->CmdFecharVenda);
        EXPECT_EQ(shop.rows("SELECT Item, Quantidade FROM VendaItens"), Lines{"00000003|1"});
        EXPECT_EQ(stored(), Lines{"0|0"});
        EXPECT_EQ(stock(), Lines({"00000001|" + std::to_string(c.pens), "00000002|" + std::to_string(c.ribbon)}));
    }
}

// The closing decides on the conditional the sale screen took over: one
// changed, or sold and its number given again, on another workstation since
// is not sold, and nothing of what is stored now is touched.
struct Elsewhere {
    const char* name;
    const char* sql;
    const char* message;
    Lines conditionals; // number, customer and items afterwards
    Lines stock;
};

class ClosingAfterAChangeElsewhere : public ClosingATakenOverSale, public testing::WithParamInterface<Elsewhere> {};

TEST_P(ClosingAfterAChangeElsewhere, IsRefusedWithNothingWritten)
{
    const Elsewhere& c = GetParam();
    testsupport::RunElsewhere(shop.path(), c.sql);
    d.clearMessages();
    d.click(f->CmdFecharVenda);
    EXPECT_EQ(d.lastMessage().text, c.message);
    EXPECT_EQ(d.lastMessage().style, 16);
    EXPECT_TRUE(shop.rows("SELECT Codigo FROM Venda").empty());
    EXPECT_TRUE(shop.rows("SELECT Codigo2 FROM LancCliente").empty());
    EXPECT_EQ(shop.rows("SELECT Condicional.Codigo, Cliente, Produto, Quantidade FROM Condicional "
                        "JOIN CondicionalItens ON CondicionalItens.Codigo = Condicional.Codigo ORDER BY Produto"),
              c.conditionals);
    EXPECT_EQ(stock(), c.stock);
}

const char* const GoneText = "Atenção!!! A condicional desta venda já foi vendida ou excluída em outra estação. "
                             "Esta venda não será finalizada.";
const Elsewhere ChangesElsewhere[] = {
    {"AnItemBroughtBack",
     "UPDATE EstoqueAtual SET Atual = Atual + 1.5 WHERE Codigo = '00000002';"
     "DELETE FROM CondicionalItens WHERE Produto = '00000002'",
     core::EntryChangedElsewhereText, {"000004|000012|00000001|3"}, {"00000001|2", "00000002|2"}},
    {"AQuantityChanged",
     "UPDATE EstoqueAtual SET Atual = Atual + 2 WHERE Codigo = '00000001';"
     "UPDATE CondicionalItens SET Quantidade = 1 WHERE Produto = '00000001'",
     core::EntryChangedElsewhereText, {"000004|000012|00000001|1", "000004|000012|00000002|1,5"},
     {"00000001|4", "00000002|0,5"}},
    {"TheNumberGivenToAnotherCustomersConditional",
     // 000004 sold elsewhere (its goods back, then sold), its number given again
     "DELETE FROM CondicionalItens; DELETE FROM Condicional;"
     "INSERT INTO Condicional (Codigo, Cliente, Vendedor, Completada) VALUES ('000004', '000013', '007', 0);"
     "INSERT INTO CondicionalItens (Codigo, Produto, Quantidade, ValorUnitario) VALUES ('000004', '00000002', 2, 4)",
     GoneText, {"000004|000013|00000002|2"}, {"00000001|2", "00000002|0,5"}},
    {"TheNumberGivenToAnotherCustomersCompletedConditional",
     // 000004 sold elsewhere (its goods back, then sold), its number given again
     "DELETE FROM CondicionalItens; DELETE FROM Condicional;"
     "INSERT INTO Condicional (Codigo, Cliente, Vendedor, Completada) VALUES ('000004', '000013', '007', 1);"
     "INSERT INTO CondicionalItens (Codigo, Produto, Quantidade, ValorUnitario) VALUES ('000004', '00000001', 2, 10);"
     "UPDATE EstoqueAtual SET Atual = Atual - 2 WHERE Codigo = '00000001'",
     core::EntryChangedElsewhereText, {"000004|000013|00000001|2"}, {"00000001|0", "00000002|0,5"}},
};

INSTANTIATE_TEST_SUITE_P(Cases, ClosingAfterAChangeElsewhere, testing::ValuesIn(ChangesElsewhere),
                         [](const testing::TestParamInfo<Elsewhere>& info) { return std::string(info.param.name); });

} // namespace
} // namespace salestest
