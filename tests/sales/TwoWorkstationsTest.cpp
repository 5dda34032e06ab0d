// Two workstations on one shop's sales: between this workstation's display
// and its save (for the reversal, while its question is on the screen),
// another workstation changes the same rows on a connection of its own. Each
// case ends in the operation's normal result or its refusal; afterwards the
// customer's card matches the open notes and no row names a sale that is
// not stored.
#include "SaleClosingShop.h"

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "core/CustomerAccount.h"
#include "core/SystemDatabase.h"
#include "platform/ui/MessageBox.h"
#include "sales/ConditionalRemoval.h"
#include "sales/FrmExtornoVenda.h"
#include "sales/SaleClosing.h"

namespace {

using salestest::ItemLine;

// Race takes a reference to the fixture in its save function before the fixture is defined; this
// declaration is enough for that.
class TwoWorkstations;

// One case of the table at the end. The test body runs elsewhere and save in the order that during
// sets, then compares the last message and the rows left behind.
struct Race {
    const char* name;
    // What the other workstation commits meanwhile.
    std::string elsewhere;
    // This workstation's save; the other workstation acts before it, or
    // while a message box beginning with `during` is shown.
    std::function<void(TwoWorkstations&)> save;
    std::string during;
    // The last message box; empty when none may be shown.
    std::string message;
    // Sales, notes and stock afterwards.
    std::vector<std::string> stored;
};

// gtest finds this by the type of its argument and prints the case's name when a test fails,
// instead of the raw bytes of the struct.
void PrintTo(const Race& race, std::ostream* out)
{
    *out << race.name;
}

// Shop is already a test class, so the parameter comes in through WithParamInterface. The members
// are public because the save functions are free functions and lambdas that call them from
// outside.
class TwoWorkstations : public salestest::Shop, public ::testing::WithParamInterface<Race> {
public:
    void SetUp() override
    {
        Shop::SetUp();
        core::UserLevel = "1";
        for (const core::StandardHistory& h : core::StandardHistories())
            shop.exec("INSERT INTO Historico (Codigo, Descricao, Tipo) VALUES (?, ?, ?)",
                      {h.code, h.description, h.type});
        // Sale 000042: 150,00 in cash and a note of 100,00.
        sales::SaleToClose sale = toClose("000042", {{"150,00", "02/03/2026"}, {"100,00", "01/04/2026"}}, "250,00");
        // Replaces the two-shirt line that toClose() puts in: 75,00 + 175,00 make up the 250,00 of
        // the two instalments.
        sale.lines = {ItemLine("00000001", "Camisa Polo Algodão", "50,00", "1,50", "75,00"),
                      ItemLine("00000002", "Calça Jeans", "175,00", "1,00", "175,00")};
        ASSERT_TRUE(sales::SaleClosing(sale).FinalizeSale().finished);
        // Conditional sale 000009, completed: two shirts have left stock.
        shop.exec("INSERT INTO Condicional (Codigo, Data, Cliente, Vendedor, Completada) "
                  "VALUES ('000009', '2026-03-01', '000001', '001', 1)");
        shop.exec("INSERT INTO CondicionalItens (Codigo, Produto, Quantidade, ValorUnitario) "
                  "VALUES ('000009', '00000001', 2, 50)");
        // Of 10 shirts the sale took 1,5 and the conditional takes 2. The 6,5 left is the figure
        // most refused cases expect to find unchanged.
        shop.exec("UPDATE EstoqueAtual SET Atual = CCur(Atual) - 2 WHERE Codigo = '00000001'");
        // Read after the conditional's rows are in and before a case changes them, so the closing
        // can compare what was shown with what is stored by then.
        sales::ReadConditional(shownConditional, "000009");
        d.clearMessages();
    }

    // A sale of two shirts, 40,00 in cash and a note of 60,00, as the closing
    // window hands it over.
    static sales::SaleToClose toClose(const std::string& code, std::vector<sales::InstalmentText> instalments,
                                      const std::string& total)
    {
        sales::SaleToClose s;
        s.code = code;
        s.customer = "000001";
        s.seller = "001";
        s.paymentCode = s.rowsPaymentCode = "03";
        // Counted before the next statement moves the vector away.
        s.instalmentCount = static_cast<int>(instalments.size());
        s.instalments = std::move(instalments);
        s.firstInCash = true;
        s.subTotal = s.total = total;
        s.lines = {ItemLine("00000001", "Camisa Polo Algodão", "50,00", "2,00", "100,00")};
        s.user = "Maria";
        return s;
    }
    // Static because the static twoShirts() reads it; SetUp fills it before each case.
    static inline core::ShownState shownConditional;
    // 000043 is the number a screen opened after sale 000042 would show. With a conditional code
    // the shirts are those that have already left stock.
    static sales::SaleToClose twoShirts(const std::string& conditional = "")
    {
        sales::SaleToClose s = toClose("000043", {{"40,00", "02/03/2026"}, {"60,00", "01/05/2026"}}, "100,00");
        s.conditionalCode = conditional;
        // As the take-over read it, before anything happened elsewhere.
        if (!conditional.empty())
            s.conditionalShown = shownConditional;
        return s;
    }
    // For the reversal the race happens inside the click: the question appears there, the other
    // workstation commits, and only then is Yes taken.
    void reverse42()
    {
        auto& f = d.start<sales::FrmExtornoVenda>();
        f.TxtCodigo.setFocus();
        d.type("42");
        d.answer(ui::mb::Yes);
        d.click(f.CmdExtornar);
    }
    void expectMoneyWhole() const
    {
        // What the customer owes is a negative balance: an open note of 100,00 gives -100,00. SUM
        // over no rows is null, which is counted here as zero.
        const rt::Value owed = shop.database().scalar(
            "SELECT SUM(Valor - IFNULL(ValorPago, 0)) FROM Nota WHERE Cliente = '000001' AND Baixado = 'N'");
        EXPECT_EQ(core::CustomerBalance("000001"), -(owed.isNumeric() ? owed.toCurrency() : rt::Currency()));
        // Rows without a sale code belong to no sale and are left out by the IS NOT NULL tests.
        // Without these they would be listed as soon as Venda is empty, because NULL NOT IN an
        // empty set is true in SQLite.
        for (const char* orphans :
             {"SELECT Codigo FROM VendaItens WHERE Codigo NOT IN (SELECT Codigo FROM Venda)",
              "SELECT Codigo FROM Nota WHERE CodigoVenda IS NOT NULL AND CodigoVenda NOT IN (SELECT Codigo FROM Venda)",
              "SELECT Codigo2 FROM LancCliente WHERE CodigoVenda IS NOT NULL "
              "AND CodigoVenda NOT IN (SELECT Codigo FROM Venda)",
              "SELECT Codigo FROM CondicionalItens WHERE Codigo NOT IN (SELECT Codigo FROM Condicional)"})
            EXPECT_EQ(shop.rows(orphans), std::vector<std::string>{}) << orphans;
        // A refusal must end its transaction too, or this workstation would go on holding its lock
        // on the shared file.
        EXPECT_FALSE(shop.database().inTransaction());
    }
};

TEST_P(TwoWorkstations, BetweenDisplayAndSave)
{
    const Race& race = GetParam();
    const auto elsewhere = [&] { testsupport::RunElsewhere(shop.path(), race.elsewhere); };
    // Lets the driver tell whether a box is shown inside a transaction; such boxes are gathered in
    // boxesWhileWriting, which is checked at the end.
    d.writing = [this] { return shop.database().inTransaction(); };
    // With no question to wait for, the other workstation commits right here, before the save.
    // Otherwise its change is only set up here and runs while save is under way.
    if (race.during.empty())
        elsewhere();
    else
        d.whileAsking(race.during, elsewhere);
    race.save(*this);
    if (race.message.empty())
        EXPECT_TRUE(d.messages().empty()) << d.lastMessage().text;
    else
        EXPECT_EQ(d.lastMessage().text, race.message);
    // The first word keeps the four kinds of row apart, and ORDER BY 1 sorts them as text, so an
    // expected list runs Condicional, Estoque, Nota, Venda. Stock is printed as stored, with a
    // point: 4.5.
    EXPECT_EQ(shop.rows("SELECT 'Venda ' || Codigo || ' ' || printf('%.2f', Total) FROM Venda "
                        "UNION ALL SELECT 'Nota ' || Codigo || ' ' || IFNULL(CodigoVenda, '-') || ' ' || "
                        "printf('%.2f', Valor) || ' ' || Baixado FROM Nota "
                        "UNION ALL SELECT 'Estoque ' || Codigo || ' ' || Atual FROM EstoqueAtual "
                        "UNION ALL SELECT 'Condicional ' || Codigo FROM Condicional ORDER BY 1"),
              race.stored);
    expectMoneyWhole();
    // The reversal speaks once its transaction has ended.
    if (!race.during.empty()) {
        // A box shown inside the transaction would keep the database locked for as long as the
        // clerk takes to answer.
        EXPECT_EQ(d.boxesWhileWriting, std::vector<std::string>{});
    }
}

// A sale moved to another number still counts as finished; the number it got is checked through
// the stored rows.
void Close(TwoWorkstations&)
{
    EXPECT_TRUE(sales::SaleClosing(TwoWorkstations::twoShirts()).FinalizeSale().finished);
}
// A refusal is told by finished being false. That nothing was written is for the row comparison in
// the test body to show.
void CloseRefused(TwoWorkstations&)
{
    EXPECT_FALSE(sales::SaleClosing(TwoWorkstations::twoShirts()).FinalizeSale().finished);
}
// There is no result to check here, since success and refusal both show in the last message and
// the rows.
void Reverse(TwoWorkstations& t)
{
    t.reverse42();
}

// Only the beginning of the question, as whileAsking matches a box by how its text starts.
const char* const Question = "Atenção!!! O extorno desta venda causará uma atualização em parte do sistema.";
// Changes the sale's own customer in a column the sale does not depend on: a change elsewhere must
// not by itself lead to a refusal.
const char* const Harmless = "UPDATE Clientes SET Cidade = 'Sumaré' WHERE Codigo = '000001'";
// Sale 000042 reversed as the reversal leaves it.
const char* const Reversed42 = "DELETE FROM Nota WHERE CodigoVenda = '000042';"
                               "DELETE FROM VendaItens WHERE Codigo = '000042';"
                               "DELETE FROM Venda WHERE Codigo = '000042';"
                               "DELETE FROM LancCliente WHERE CodigoVenda = '000042';"
                               "UPDATE EstoqueAtual SET Atual = 8 WHERE Codigo = '00000001';"
                               "UPDATE EstoqueAtual SET Atual = 3 WHERE Codigo = '00000002';";

// The stock figures start from 6,5 shirts and 2 jeans. A plain closing takes two shirts and leaves
// 4,5; the reversal gives back 1,5 and 1, making 8 and 3; a refusal leaves both as it found them.
// In the case of stock sold elsewhere, the 1 is what the other workstation wrote.
const Race Races[] = {
    {"SaleClosedAsShown", Harmless, Close, "", "",
     {"Condicional 000009", "Estoque 00000001 4.5", "Estoque 00000002 2", "Nota 000001 000042 100.00 N",
      "Nota 000002 000043 60.00 N", "Venda 000042 250.00", "Venda 000043 100.00"}},
    {"SaleNumberTakenElsewhereMovesTheSaleToTheNext",
     "INSERT INTO Venda (Codigo, Data, Cliente, Vendedor, Total) VALUES ('000043', '2026-03-02', '000001', '001', 0)",
     Close, "", "Atenção!!! Já existe uma venda de número '000043'.\rEsta venda será finalizada com o número '000044'.",
     {"Condicional 000009", "Estoque 00000001 4.5", "Estoque 00000002 2", "Nota 000001 000042 100.00 N",
      "Nota 000002 000044 60.00 N", "Venda 000042 250.00", "Venda 000043 0.00", "Venda 000044 100.00"}},
    {"NoteCodeTakenElsewhereGivesTheSaleTheNext",
     "INSERT INTO LancCliente (Codigo, Cliente, Valor, Processamento, Historico) "
     "VALUES ('000001', '000001', 30, '2026-03-02', '008');"
     "INSERT INTO Nota (Codigo, Cliente, Valor, Vencimento, NParcela, QParcela, Baixado, CodigoL) "
     "VALUES ('000002', '000001', 30, '2026-04-02', 1, 1, 'N', '000001')",
     Close, "", "",
     {"Condicional 000009", "Estoque 00000001 4.5", "Estoque 00000002 2", "Nota 000001 000042 100.00 N",
      "Nota 000002 - 30.00 N", "Nota 000003 000043 60.00 N", "Venda 000042 250.00", "Venda 000043 100.00"}},
    {"StockSoldElsewhereCancelsTheClosing", "UPDATE EstoqueAtual SET Atual = 1 WHERE Codigo = '00000001'",
     CloseRefused, "",
     "Atenção!!! O produto 'Camisa Polo Algodão' será excluído desta venda, pois não tem estoque suficiente para tal.",
     {"Condicional 000009", "Estoque 00000001 1", "Estoque 00000002 2", "Nota 000001 000042 100.00 N",
      "Venda 000042 250.00"}},
    {"SaleForACustomerDeletedElsewhereIsRefused", "DELETE FROM Clientes WHERE Codigo = '000001'", CloseRefused, "",
     "Atenção!!! Este cliente não está cadastrado. Esta venda não será finalizada.",
     {"Condicional 000009", "Estoque 00000001 6.5", "Estoque 00000002 2", "Nota 000001 000042 100.00 N",
      "Venda 000042 250.00"}},
    {"SaleForASellerDeletedElsewhereIsRefused", "DELETE FROM Vendedor WHERE Codigo = '001'", CloseRefused, "",
     "Atenção!!! Este vendedor não está cadastrado. Esta venda não será finalizada.",
     {"Condicional 000009", "Estoque 00000001 6.5", "Estoque 00000002 2", "Nota 000001 000042 100.00 N",
      "Venda 000042 250.00"}},
    {"SaleForAPaymentFormDeletedElsewhereIsRefused", "DELETE FROM Pagamento WHERE Codigo = '03'", CloseRefused, "",
     "Atenção!!! Esta forma de pagamento não está cadastrada. Esta venda não será finalizada.",
     {"Condicional 000009", "Estoque 00000001 6.5", "Estoque 00000002 2", "Nota 000001 000042 100.00 N",
      "Venda 000042 250.00"}},
    {"ConditionalSaleClosedAsShown", Harmless,
     [](TwoWorkstations&) {
         // Stock stays at 6,5 because the two shirts left with the conditional and must not be
         // taken twice. The conditional itself is gone afterwards.
         EXPECT_TRUE(sales::SaleClosing(TwoWorkstations::twoShirts("000009")).FinalizeSale().finished);
     },
     "", "",
     {"Estoque 00000001 6.5", "Estoque 00000002 2", "Nota 000001 000042 100.00 N", "Nota 000002 000043 60.00 N",
      "Venda 000042 250.00", "Venda 000043 100.00"}},
    {"ConditionalSoldElsewhereIsNotSoldTwice",
     "DELETE FROM CondicionalItens WHERE Codigo = '000009'; DELETE FROM Condicional WHERE Codigo = '000009'",
     [](TwoWorkstations&) {
         // The sale still carries the conditional as read in SetUp, but its rows are deleted by
         // now. Selling it again would bill the same two shirts a second time.
         EXPECT_FALSE(sales::SaleClosing(TwoWorkstations::twoShirts("000009")).FinalizeSale().finished);
     },
     "",
     "Atenção!!! A condicional desta venda já foi vendida ou excluída em outra estação. Esta venda não será "
     "finalizada.",
     {"Estoque 00000001 6.5", "Estoque 00000002 2", "Nota 000001 000042 100.00 N", "Venda 000042 250.00"}},
    {"SaleReversedAsShown", Harmless, Reverse, Question,
     "A operação de extorno foi realizada com sucesso. Verifique se houve atualização no estoque, exclusão das notas "
     "deste cliente e exclusão dos lançamentos na ficha financeira do cliente.",
     {"Condicional 000009", "Estoque 00000001 8", "Estoque 00000002 3"}},
    {"SaleReversedElsewhereDuringTheQuestionIsNotReversedAgain", Reversed42, Reverse, Question,
     "Atenção!!! Esta venda já foi extornada por outro usuário.",
     {"Condicional 000009", "Estoque 00000001 8", "Estoque 00000002 3"}},
    {"SaleWhoseNoteIsSettledDuringTheQuestionIsNotReversed",
     "UPDATE Nota SET Baixado = 'S', ValorPago = 100 WHERE CodigoVenda = '000042';"
     "INSERT INTO NotaBaixa (Codigo, Cliente, Valor) VALUES ('000001', '000001', 100);"
     "INSERT INTO NotaBaixaItens (Codigo, Nota, Valor) VALUES ('000001', '000001', 100);"
     "INSERT INTO LancCliente (Codigo2, Cliente, Valor, Processamento, Historico) "
     "VALUES ('500009', '000001', 100, '2026-03-02', '005')",
     Reverse, Question,
     "Atenção!!! Esta venda não pode ser extornada, pois uma de suas notas de parcelamento foi baixada.",
     {"Condicional 000009", "Estoque 00000001 6.5", "Estoque 00000002 2", "Nota 000001 000042 100.00 S",
      "Venda 000042 250.00"}},
};

// The case name becomes part of the test's name, so it must be unique in the table and made of
// letters and digits, without blanks.
INSTANTIATE_TEST_SUITE_P(Races, TwoWorkstations, ::testing::ValuesIn(Races),
                         [](const ::testing::TestParamInfo<Race>& info) { return std::string(info.param.name); });

}  // namespace
