// Manual entries on a customer's card: a credit entry, a debit entry with its
// receivable note, the entry and its note kept together when a write fails,
// a stored entry shown and locked once its note is paid, and a deletion.
#include <gtest/gtest.h>

#include <stdexcept>

#include "NotesFixture.h"
#include "customers/FrmLancCliente.h"
#include "platform/ui/MessageBox.h"

namespace {

using customers::FrmLancCliente;

class FrmLancClienteTest : public customers_test::NotesFixture {
protected:
    FrmLancClienteTest()
    {
        // An automatic entry only: manual codes still start at 000001.
        shop.exec("INSERT INTO LancCliente (Codigo2, Cliente, Valor, Historico) VALUES ('500001', '000012', 9, '004')");
    }
    void open() { f = &d.start<FrmLancCliente>(); }
    // Code, customer 12, authoriser 1 and the history, up to the date box.
    void header(const std::string& history, int debitAnswer = 0)
    {
        d.type("\n12\n1\n");
        if (debitAnswer)
            d.answer(debitAnswer);
        d.type(history + "\n");
    }
    std::vector<std::string> entries() const
    {
        return shop.rows("SELECT Codigo, Cliente, DescCliente, Responsavel, DescResponsavel, Historico, DescHistorico, "
                         "Processamento, printf('%.2f', Valor), Observacoes FROM LancCliente WHERE Codigo IS NOT NULL "
                         "ORDER BY Codigo");
    }
    std::vector<std::string> entryNotes() const
    {
        return shop.rows("SELECT Codigo, Cliente, printf('%.2f', Valor), Processamento, Vencimento, CodigoVenda IS NULL, "
                         "NParcela, QParcela, Baixado, CodigoL FROM Nota ORDER BY Codigo");
    }
    FrmLancCliente* f = nullptr;
};

TEST_F(FrmLancClienteTest, ACreditEntryIsSavedAloneUnderTheFirstControlCode)
{
    open();
    EXPECT_EQ(f->caption(), "Lançamento em Ficha de Clientes");
    EXPECT_EQ(f->TxtControle.text(), "000001");
    header("5");
    EXPECT_EQ(f->LblDescHistorico.caption(), "Baixa de Notas");
    EXPECT_FALSE(f->TxtParcela.enabled());
    EXPECT_FALSE(f->TxtVencimento.enabled());
    d.type("\n");
    EXPECT_EQ(f->TxtData.text(), "02/03/2026");
    EXPECT_EQ(d.focused(), &f->TxtValor);
    d.type("1234,5\nacerto de caixa\n");
    EXPECT_EQ(d.focused(), &f->CmdGravar);
    d.press(ui::Key::Enter);
    EXPECT_EQ(entries(), (std::vector<std::string>{"000001|000012|Maria Da Silva|001|Gerente Paulo|005|Baixa de Notas|"
                                                   "02/03/2026|1234.50|Acerto De Caixa"}));
    EXPECT_TRUE(entryNotes().empty());
    EXPECT_EQ(f->TxtControle.text(), "000002");   // ready for the next one
}

TEST_F(FrmLancClienteTest, ADebitEntryAnsweredYesWritesItsNote)
{
    note("000040", "000013", "10,00", rt::Date(2026, 4, 1));
    open();
    header("8", ui::mb::Yes);
    EXPECT_EQ(d.lastMessage().text, "Deseja gerar contas a receber para este lançamento?");
    EXPECT_TRUE(f->TxtParcela.enabled());
    d.type("\n");                 // today
    EXPECT_EQ(d.focused(), &f->TxtParcela);
    d.type("\n");                 // one instalment
    EXPECT_EQ(d.focused(), &f->TxtVencimento);
    d.type("10042026\n80\n\n");
    d.press(ui::Key::Enter);
    EXPECT_EQ(entryNotes(), (std::vector<std::string>{"000040|000013|10.00|01/12/2025|01/04/2026|0|1|1|N|",
                                                      "000041|000012|80.00|02/03/2026|10/04/2026|1|1|1|N|000001"}));
    EXPECT_EQ(entries().size(), 1u);
}

TEST_F(FrmLancClienteTest, AFailedEntryLeavesNoNoteBehind)
{
    shop.exec("CREATE TRIGGER refuse BEFORE INSERT ON LancCliente WHEN NEW.Codigo IS NOT NULL "
              "BEGIN SELECT RAISE(ABORT, 'disco cheio'); END");
    open();
    header("8", ui::mb::Yes);
    d.type("\n\n10042026\n80\n\n");
    d.answer(ui::mb::No);
    d.press(ui::Key::Enter);
    EXPECT_EQ(d.lastMessage().style, 52);
    EXPECT_EQ(d.lastMessage().text.rfind("Atenção!!! Ocorreu algum problema na gravação deste lançamento.\r\r", 0), 0u);
    EXPECT_TRUE(entryNotes().empty());
    EXPECT_EQ(f->TxtValor.text(), "80,00");   // the screen keeps what was typed
    EXPECT_EQ(d.focused(), &f->TxtCliente);
}

TEST_F(FrmLancClienteTest, AStoredEntryWithAPaidNoteIsLockedAndAnUnpaidOneIsDeletedWithItsNote)
{
    shop.exec("INSERT INTO LancCliente (Codigo, Cliente, DescCliente, Responsavel, DescResponsavel, Historico, "
              "DescHistorico, Processamento, Valor) VALUES "
              "('000001', '000012', 'MARIA', '001', 'Gerente Paulo', '008', 'Juros', '2026-02-01', 80), "
              "('000002', '000012', 'MARIA', '001', 'Gerente Paulo', '008', 'Juros', '2026-02-01', 50)");
    note("000001", "000012", "80,00", rt::Date(2026, 3, 1), rt::Null{}, rt::Currency());
    note("000002", "000012", "50,00", rt::Date(2026, 3, 1));
    shop.exec("UPDATE Nota SET CodigoL = Codigo, CodigoVenda = NULL");
    open();
    d.type("1");
    d.press(ui::Key::Tab);
    EXPECT_EQ(d.lastMessage().style, 16);
    EXPECT_NE(d.lastMessage().text.find("já foi total ou parcialmente paga"), std::string::npos);
    EXPECT_FALSE(f->CmdGravar.enabled());
    EXPECT_FALSE(f->CmdAlterar.enabled());
    EXPECT_EQ(d.focused(), &f->CmdLimpar);

    d.click(f->TxtControle);
    d.type("2");
    d.press(ui::Key::Tab);
    EXPECT_EQ(f->TxtValor.text(), "50,00");
    EXPECT_EQ(f->TxtVencimento.text(), "01/03/2026");
    EXPECT_EQ(f->CodigoNota(1), 2);
    EXPECT_THROW(f->CodigoNota(13), std::out_of_range);
    EXPECT_TRUE(f->CmdExcluir.enabled());
    d.answer(ui::mb::Yes);
    d.click(f->CmdExcluir);
    EXPECT_EQ(shop.rows("SELECT Codigo FROM Nota"), (std::vector<std::string>{"000001"}));
    EXPECT_EQ(entries().size(), 1u);
}

}  // namespace
