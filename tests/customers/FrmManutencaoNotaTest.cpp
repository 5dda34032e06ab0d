// Note maintenance: the note shown with the operations it allows, a new due
// date, the deletion rules, and the reversal of a note's settlements as one
// transaction.
#include <gtest/gtest.h>

#include "NotesFixture.h"
#include "core/WindowRegistry.h"
#include "customers/FrmManutencaoNota.h"
#include "customers/PesquisaNotaM.h"
#include "finance/CashSheet.h"
#include "platform/runtime/Text.h"
#include "platform/ui/MessageBox.h"

namespace {

using customers::FrmManutencaoNota;
using customers::PesquisaNotaM;

class FrmManutencaoNotaTest : public customers_test::NotesFixture {
protected:
    FrmManutencaoNotaTest()
    {
        note("000001", "000012", "100,00", rt::Date(2026, 1, 10), rt::Currency::parse("3").value());
        // Paid in cash in two settlements of 30,00 and 20,00, the second one
        // paying 50,00 of another note too.
        note("000002", "000012", "50,00", rt::Date(2026, 2, 10), rt::Null{}, rt::Currency::parse("50").value());
        shop.exec("UPDATE Nota SET Baixado = 'S' WHERE Codigo = '000002'");
        shop.exec("INSERT INTO NotaBaixa (Codigo, Cliente, Valor, Dinheiro) VALUES ('000001', '000012', 30, 30), "
                  "('000002', '000012', 70, 70)");
        shop.exec("INSERT INTO NotaBaixaItens (Codigo, Nota, Valor) VALUES ('000001', '000002', 30), "
                  "('000002', '000002', 20), ('000002', '000009', 50)");
        note("000003", "000013", "10,00", rt::Date(2026, 2, 10));
    }
    void open() { f = &d.start<FrmManutencaoNota>(); }
    void showNote(const std::string& code)
    {
        d.type(f->TxtCliente, "12\n");
        d.type(f->TxtNota, code + "\n");
    }
    FrmManutencaoNota* f = nullptr;
};

TEST_F(FrmManutencaoNotaTest, AnUnpaidNoteOffersANewDueDateAndAPaidOneTheReversal)
{
    open();
    EXPECT_EQ(f->caption(), "Manutenção de Notas");
    EXPECT_FALSE(f->TxtData.enabled());
    showNote("1");
    EXPECT_EQ(f->TxtNota.text(), "000001");
    EXPECT_EQ(f->TxtVencimento.text(), "10/01/2026");
    EXPECT_EQ(f->TxtValor.text(), "100,00");
    EXPECT_EQ(f->TxtBaixado.text(), "N");
    EXPECT_TRUE(f->TxtData.enabled());
    EXPECT_TRUE(f->CmdAlterar.visible());
    EXPECT_FALSE(f->CmdExtornar.visible());
    EXPECT_EQ(d.focused(), &f->TxtData);

    d.click(f->CmdLimpar);   // drops the note, keeps the customer
    EXPECT_EQ(f->TxtCliente.text(), "000012");
    d.type("2\n");
    EXPECT_FALSE(f->TxtData.enabled());
    EXPECT_FALSE(f->CmdAlterar.visible());
    EXPECT_TRUE(f->CmdExtornar.visible());
    EXPECT_EQ(d.focused(), &f->CmdExtornar);
}

TEST_F(FrmManutencaoNotaTest, ANoteOfAnotherCustomerIsNotShown)
{
    open();
    showNote("3");
    EXPECT_EQ(d.lastMessage().text, "Atenção!!! Não existe nota com este número.");
    EXPECT_EQ(f->TxtNota.text(), "");
}

TEST_F(FrmManutencaoNotaTest, ANewDueDateIsStoredAfterTheQuestion)
{
    open();
    showNote("1");
    d.type("25/12/26");
    d.press(ui::Key::Tab);
    EXPECT_EQ(f->TxtData.text(), "25/12/2026");
    d.answer(ui::mb::Yes);
    d.click(f->CmdAlterar);
    EXPECT_EQ(d.lastMessage().text, "Deseja ALTERAR a data de vencimento da nota?");
    EXPECT_EQ(shop.rows("SELECT Vencimento FROM Nota WHERE Codigo = '000001'"),
              (std::vector<std::string>{"25/12/2026"}));
    EXPECT_EQ(f->TxtCliente.text(), "");
}

// The note shown belongs to the customer on screen: another customer
// confirmed, or the customer box emptied, drops it, so no change or reversal
// is made to a note under another customer's name. Passing through the
// customer boxes keeps it (the box sweep types and visits).
TEST_F(FrmManutencaoNotaTest, AnotherCustomerOrNoneDropsTheNoteShown)
{
    open();
    for (const char* typed : {"13\n", ""}) {
        SCOPED_TRACE(typed);
        showNote("1");
        d.type("25/12/26");
        d.click(f->TxtCliente);
        d.press('A', ui::Mod::Ctrl);
        d.press(ui::Key::Delete);
        d.type(typed);
        EXPECT_EQ(f->TxtNota.text(), "");
        EXPECT_EQ(f->TxtData.text(), "__/__/____");
        EXPECT_FALSE(f->TxtData.enabled());
        d.answer(ui::mb::Yes);
        d.click(f->CmdAlterar);
        EXPECT_EQ(shop.rows("SELECT Vencimento FROM Nota WHERE Codigo = '000001'"),
                  (std::vector<std::string>{"10/01/2026"}));
        d.click(f->CmdLimpar);
    }
}

TEST_F(FrmManutencaoNotaTest, ASettledNoteRefusesDeletionAndAnUntouchedOneIsDeleted)
{
    open();
    showNote("2");
    d.answer(ui::mb::Yes);
    d.click(f->CmdExcluir);
    EXPECT_EQ(d.lastMessage().text, "Atenção!!! Esta nota já foi baixada. Não é possível excluir.");
    showNote("1");
    d.answer(ui::mb::Yes);
    d.click(f->CmdExcluir);
    EXPECT_EQ(shop.rows("SELECT Codigo FROM Nota ORDER BY Codigo"), (std::vector<std::string>{"000002", "000003"}));
    EXPECT_EQ(f->TxtCliente.text(), "");
}

TEST_F(FrmManutencaoNotaTest, TheReversalTakesEverySettlementOfTheNoteBackInOneGo)
{
    shop.exec("INSERT INTO LancCaixa (Codigo, Valor) VALUES ('000041', 10)");
    open();
    showNote("2");
    d.answer(ui::mb::Yes);
    d.click(f->CmdExtornar);
    EXPECT_EQ(d.lastMessage().text, "Deseja EXTORNAR todas as baixas realizadas sobre esta nota?");
    EXPECT_EQ(shop.rows("SELECT Nota FROM NotaBaixaItens"), (std::vector<std::string>{"000009"}));
    EXPECT_EQ(shop.rows("SELECT Codigo2, Cliente, DescCliente, printf('%.2f', Valor), Historico, DescHistorico, "
                        "DescResponsavel FROM LancCliente WHERE Historico = '009'"),
              (std::vector<std::string>{"500001|000012|Maria Da Silva|50.00|009|Extorno de Baixa de Notas|Sistema::Admin"}));
    EXPECT_EQ(shop.rows("SELECT Codigo, printf('%.2f', Valor), Historico, Observacoes FROM LancCaixa ORDER BY Codigo"),
              (std::vector<std::string>{"000041|10.00||",
                                        "000042|50.00|009|Extorno de todos os pagamentos realizados para uma nota."}));
    // Reopened, and overdue since 10/02: its interest is charged again.
    EXPECT_EQ(notes()[1], "000002|N||1.00");
    EXPECT_EQ(shop.rows("SELECT COUNT(*) FROM NotaBaixa"), (std::vector<std::string>{"2"}));
    EXPECT_EQ(f->TxtCliente.text(), "");
}

// A note due 20/03 was paid at a station whose date ran ahead (23/03), with
// the interest of three days not lived; at the real date (02/03) its
// settlement is reversed: the note reopens owing what it owed before any
// payment, and not due yet it carries no interest, on the note or the card.
TEST_F(FrmManutencaoNotaTest, ANotePaidOnADayNotLivedReopensWithoutThatDaysInterest)
{
    note("000004", "000012", "100,00", rt::Date(2026, 3, 20), rt::Currency::parse("0,30").value(),
         rt::Currency::parse("100,30").value());
    shop.exec("UPDATE Nota SET Baixado = 'S' WHERE Codigo = '000004'");
    shop.exec("INSERT INTO NotaBaixa (Codigo, Cliente, Valor, Dinheiro, Processamento) "
              "VALUES ('000003', '000012', 100.3, 100.3, '2026-03-23')");
    shop.exec("INSERT INTO NotaBaixaItens (Codigo, Nota, Valor) VALUES ('000003', '000004', 100.3)");
    open();
    showNote("4");
    d.answer(ui::mb::Yes);
    d.click(f->CmdExtornar);
    EXPECT_EQ(notes()[3], "000004|N||");
    // The card's interest is that of the note overdue since 10/01 alone.
    EXPECT_EQ(notes()[0], "000001|N||5.10");
    EXPECT_EQ(shop.rows("SELECT printf('%.2f', Valor) FROM LancCliente WHERE Historico = '004'"),
              std::vector<std::string>{"5.10"});
}

TEST_F(FrmManutencaoNotaTest, AFailedReversalLeavesEverythingAsItWas)
{
    shop.exec("CREATE TRIGGER refuse BEFORE INSERT ON LancCaixa BEGIN SELECT RAISE(ABORT, 'caixa fechado'); END");
    open();
    showNote("2");
    d.answer(ui::mb::Yes);
    d.click(f->CmdExtornar);
    // The clerk reads the database's sentence; the trigger's own words go to the log.
    EXPECT_NE(d.lastMessage().text.find("O registro não atende às regras do banco de dados"), std::string::npos);
    EXPECT_EQ(d.lastMessage().text.find("caixa fechado"), std::string::npos);
    EXPECT_EQ(shop.rows("SELECT COUNT(*) FROM NotaBaixaItens"), (std::vector<std::string>{"3"}));
    EXPECT_TRUE(shop.rows("SELECT * FROM LancCliente").empty());
    EXPECT_EQ(notes()[1], "000002|S|50.00|");
    EXPECT_EQ(f->TxtNota.text(), "000002");   // the note stays on screen
    EXPECT_EQ(d.focused(), &f->TxtNota);
}

// The reversal's cash entry is dated today. On a day still open it takes the
// amount out of the day's sheet; on a day an earlier build already closed
// (a closing without marks) the closed sheet stays as it was closed and the
// next closing takes the amount out.
TEST_F(FrmManutencaoNotaTest, TheReversalsCashLeavesTheNextOpenSheet)
{
    struct Case {
        const char* what;
        const char* lastClosing;
    };
    const Case cases[] = {
        {"closed today", "2026-03-02"},
        {"closed yesterday: today is open", "2026-03-01"},
    };
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        showNote("2");
        shop.exec("UPDATE Parametros SET DataCaixa = ?, SaldoCaixa = '100,00'", {c.lastClosing});
        shop.exec("DELETE FROM SerieCodigo WHERE Serie LIKE 'FechamentoCaixa%'");
        const finance::CashSheet today = finance::CashClosing::Build(shop.database(), rt::today());
        const rt::Date tomorrow = rt::today().addDays(1);
        const rt::Currency before = finance::CashClosing::Build(shop.database(), tomorrow).openingBalance;
        ASSERT_EQ(f->TxtNota.text(), "000002");
        d.answer(ui::mb::Yes);
        d.click(f->CmdExtornar);
        // History 009 takes the amount out of the cash book.
        EXPECT_EQ(finance::CashClosing::Build(shop.database(), tomorrow).openingBalance,
                  before - rt::Currency::fromUnits(50));
        EXPECT_EQ(notes()[1].substr(0, 8), "000002|N");
        if (std::string(c.lastClosing) == "2026-03-02")
            EXPECT_EQ(finance::CashClosing::Build(shop.database(), rt::today()).lines, today.lines);
        else
            EXPECT_EQ(finance::CashClosing::Build(shop.database(), rt::today()).closingBalance,
                      today.closingBalance - rt::Currency::fromUnits(50));
        // The note settled again, for the next case.
        shop.exec("UPDATE Nota SET Baixado = 'S', ValorPago = 50 WHERE Codigo = '000002'");
        shop.exec("DELETE FROM NotaBaixaItens");
        shop.exec("INSERT INTO NotaBaixaItens (Codigo, Nota, Valor) VALUES ('000001', '000002', 30), "
                  "('000002', '000002', 20), ('000002', '000009', 50)");
        d.click(f->CmdLimpar);
    }
}

TEST_F(FrmManutencaoNotaTest, TheNotesListShowsEveryNoteOfTheCustomerAndHandsOneBack)
{
    open();
    d.type(f->TxtCliente, "12\n");
    d.onModal<PesquisaNotaM>([&](PesquisaNotaM& w) {
        ASSERT_EQ(w.LstDados.listCount(), 2);
        EXPECT_EQ(w.LstDados.list(0), "000001 000100 01/12/2025 10/01/2026        100,00       3,00          0,00"
                                      "        103,00   N");
        EXPECT_EQ(rt::Len(w.LstDados.list(1)), 92u);
        EXPECT_EQ(w.LblNotas.caption(), "2 notas");
        EXPECT_EQ(w.LblTotalValor.caption(), "150,00");
        EXPECT_EQ(w.LblTotalPago.caption(), "50,00");
        EXPECT_EQ(w.LblTotalAtual.caption(), "103,00");
        d.chooseItem(w.LstDados, 1);
        d.press(ui::Key::Enter);
    });
    d.press(ui::Key::Enter);   // Enter in the empty note box opens the list
    EXPECT_EQ(f->TxtNota.text(), "000002");
    EXPECT_TRUE(f->CmdExtornar.visible());
}

}  // namespace
