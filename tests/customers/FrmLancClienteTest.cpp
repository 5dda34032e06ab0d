// Manual entries on a customer's card: a credit entry, a debit entry with its
// receivable note, the entry and its note kept together when a write fails,
// a stored entry shown and locked once its note is paid, a deletion, and the
// code of a deleted entry never given out again.
#include "support/FirstReadFailure.h"
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "NotesFixture.h"
#include "core/CodeSeries.h"
#include "customers/FrmLancCliente.h"
#include "customers/FrmManutencaoNota.h"
#include "customers/FrmParcelasCliente.h"
#include "finance/FrmImpChequeA.h"
#include "platform/ui/Instance.h"
#include "platform/ui/MessageBox.h"
#include "support/InstalmentFinish.h"
#include "support/MoneyBoxCases.h"
#include "support/ReadAfterStore.h"

namespace {

using customers::FrmLancCliente;
using customers::FrmParcelasCliente;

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
    static rt::Currency Money9() { return rt::Currency::parse("9").value(); }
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

TEST_F(FrmLancClienteTest, AFailedEntryOrNoteLeavesNeitherBehindAndNamesWhatFailed)
{
    const struct {
        const char* table;
        const char* message;
    } cases[] = {
        {"LancCliente", "Atenção!!! Ocorreu algum problema na gravação deste lançamento.\r\r"},
        {"Nota", "Atenção!!! Ocorreu um erro na gravação da conta a receber.\r\r"},
    };
    open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        shop.exec(std::string("CREATE TRIGGER refuse BEFORE INSERT ON ") + c.table +
                  " WHEN NEW.Codigo IS NOT NULL BEGIN SELECT RAISE(ABORT, 'disco cheio'); END");
        header("8", ui::mb::Yes);
        d.type("\n\n10042026\n80\n\n");
        d.answer(ui::mb::No);
        d.press(ui::Key::Enter);
        EXPECT_EQ(d.lastMessage().style, 52);
        EXPECT_EQ(d.lastMessage().text.rfind(c.message, 0), 0u) << d.lastMessage().text;
        EXPECT_TRUE(entryNotes().empty());
        EXPECT_TRUE(entries().empty());
        EXPECT_EQ(f->TxtValor.text(), "80,00");   // the screen keeps what was typed
        EXPECT_EQ(d.focused(), &f->CmdGravar);      // for the same press to store it
        shop.exec("DROP TRIGGER refuse");
        d.click(f->CmdLimpar);
    }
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

// The highest entry deleted, its code is never proposed nor stored again:
// not when the clerk leaves the proposal, not when the clerk types the
// deleted code, and not when another workstation stores and deletes the
// shown proposal before the save (the code is taken inside the save's
// transaction, and the entry's note carries the code it was stored under).
TEST_F(FrmLancClienteTest, ADeletedEntrysCodeIsNeitherProposedNorStoredAgain)
{
    // From the customer box on; the code box left as it stands.
    const auto save = [&](bool withNote) {
        d.type("12\n1\n");
        if (withNote)
            d.answer(ui::mb::Yes);
        d.type(withNote ? "8\n\n\n10042026\n80\n\n" : "5\n\n10\n\n");
        d.press(ui::Key::Enter);
    };
    const auto remove = [&](const std::string& code) {
        d.click(f->TxtControle);
        d.type(code);
        d.press(ui::Key::Tab);
        d.answer(ui::mb::Yes);
        d.click(f->CmdExcluir);
    };
    const auto stored = [&] { return shop.rows("SELECT Codigo FROM LancCliente WHERE Codigo <> '' ORDER BY Codigo"); };
    open();
    d.press(ui::Key::Tab);
    save(false);
    d.press(ui::Key::Tab);
    save(false);
    ASSERT_EQ(stored(), (std::vector<std::string>{"000001", "000002"}));
    remove("2");
    EXPECT_EQ(f->TxtControle.text(), "000003");

    const struct {
        const char* name;
        const char* typed;       // typed into the code box instead of the proposal
        bool elsewhere;          // the proposal stored and deleted elsewhere before the save
        bool withNote;
        const char* code;        // the code the entry is stored under
    } cases[] = {
        {"the proposal left standing", nullptr, false, false, "000003"},
        {"the deleted code typed", "3", false, true, "000004"},
        {"the proposal taken and deleted elsewhere", nullptr, true, true, "000006"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        d.click(f->CmdLimpar);
        const std::string shown = f->TxtControle.text();
        if (c.typed)
            d.type(c.typed);
        d.press(ui::Key::Tab);
        if (c.typed) {
            EXPECT_EQ(f->TxtControle.text(), c.code);
        }
        if (c.elsewhere) {
            shop.exec("INSERT INTO LancCliente (Codigo, Cliente, Valor, Processamento, Historico) "
                      "VALUES (?, '000013', 10, '2026-03-02', '020')",
                      {shown});
            core::MarkCodeIssued(shop.database(), "LancCliente", shown);
            shop.exec("DELETE FROM LancCliente WHERE Codigo = ?", {shown});
        }
        save(c.withNote);
        EXPECT_EQ(stored(), (std::vector<std::string>{"000001", c.code}));
        if (c.withNote) {
            EXPECT_EQ(shop.rows("SELECT CodigoL FROM Nota"), std::vector<std::string>{c.code});
        }
        remove(c.code);
        EXPECT_EQ(stored(), std::vector<std::string>{"000001"});
        EXPECT_GT(f->TxtControle.text(), c.code);
    }
}

// A debit entry of 100,00 in 3 instalments from 10/04/2026, every 30 days,
// typed up to the save button.
void TypeInstalmentEntry(ui::Driver& d)
{
    d.type("\n03\n10042026\n\n100\n\n");
}

TEST_F(FrmLancClienteTest, AnEntryOfSeveralInstalmentsWritesOneNotePerRowOrNothing)
{
    struct Case {
        const char* name;
        std::vector<std::pair<int, const char*>> rowValues;   // rows changed before saving
        bool cancel;                                          // Esc answered No instead of Gravar
        std::vector<std::string> notes;
        std::string refusal;
    };
    const Case cases[] = {
        {"the proposal as it stands",
         {},
         false,
         {"000001|33.33|10/04/2026|1|3|000001", "000002|33.33|10/05/2026|2|3|000001",
          "000003|33.34|09/06/2026|3|3|000001"},
         ""},
        {"rows changed, still adding up",
         {{1, "50,00"}, {2, "25,00"}, {3, "25,00"}},
         false,
         {"000001|50.00|10/04/2026|1|3|000001", "000002|25.00|10/05/2026|2|3|000001",
          "000003|25.00|09/06/2026|3|3|000001"},
         ""},
        {"a row that breaks the sum", {{2, "40,00"}}, true, {},
         "Atenção!!! A soma das parcelas (R$ 106,67) não confere com o valor do lançamento (R$ 100,00)."},
        {"cancelled", {}, true, {}, ""},
    };
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case on a file without notes: codes deleted with a note are
        // never given again, so the series starts over with its rows.
        shop.exec("DELETE FROM Nota");
        shop.exec("DELETE FROM SerieCodigo");
        shop.exec("DELETE FROM LancCliente WHERE Codigo IS NOT NULL");
        d.click(f->CmdLimpar);
        header("8", ui::mb::Yes);
        TypeInstalmentEntry(d);
        bool shown = false;
        d.onModal<FrmParcelasCliente>([&](FrmParcelasCliente& w) {
            shown = true;
            EXPECT_EQ(w.caption(), "Parcelamento de Contas a Receber");
            ASSERT_EQ(w.TxtValor.count(), 3);
            EXPECT_EQ(w.TxtValor(1).text(), "33,33");
            EXPECT_EQ(w.TxtValor(3).text(), "33,34");
            EXPECT_EQ(w.TxtVencimento(2).text(), "10/05/2026");
            EXPECT_EQ(w.LblParcela(1).caption(), " 1ª Parcela........:");
            for (const auto& [row, value] : c.rowValues) {
                d.click(w.TxtValor(row));
                d.type(value);
            }
            if (!c.refusal.empty()) {
                d.click(w.CmdFinalizar);
                EXPECT_EQ(d.lastMessage().text, c.refusal);
                EXPECT_EQ(d.active(), &w);   // still open
            }
            if (c.cancel) {
                d.answer(ui::mb::No);
                d.press(ui::Key::Escape);
                EXPECT_EQ(d.lastMessage().text, "Atenção!!! Deseja gerar o parcelamento?");
            } else {
                d.click(w.CmdFinalizar);
            }
        });
        d.press(ui::Key::Enter);
        EXPECT_TRUE(shown);
        EXPECT_EQ(shop.rows("SELECT Codigo, printf('%.2f', Valor), Vencimento, NParcela, QParcela, CodigoL FROM Nota "
                            "ORDER BY Codigo"),
                  c.notes);
        EXPECT_EQ(entries().size(), c.notes.empty() ? 0u : 1u);
        if (c.notes.empty()) {
            EXPECT_EQ(f->TxtValor.text(), "100,00");   // the screen keeps the entry
        expectCardMatchesNotes(-Money9());
        }
    }
}

// Esc answered Yes and the close box (Alt+F4, the window manager) answered
// Yes finish the instalments on the rows as the mouse on Gravar does: a due
// date or a value typed and not left is completed by its leave step first
// (the value's tenth of a cent would otherwise break the sum), and every note
// is stored in cents.
TEST_F(FrmLancClienteTest, InstalmentsFinishedAnyWayStoreWhatTheMouseStores)
{
    const struct {
        const char* name;
        int row;
        bool dueDate;
        const char* typed;
        const char* shown;    // once left
        const char* stored;   // that row's note
    } cases[] = {
        {"a due date of two-digit year", 2, true, "150526", "15/05/2026", "000002|33.3300|15/05/2026|2|3|000001"},
        {"a value of three decimals", 3, false, "33,335", "33,34", "000003|33.3400|09/06/2026|3|3|000001"},
    };
    open();
    for (const auto& c : cases)
        for (testsupport::Finish way : testsupport::EveryFinish) {
            SCOPED_TRACE(testing::Message() << c.name << ", " << way);
            shop.exec("DELETE FROM Nota");
            shop.exec("DELETE FROM SerieCodigo");
            shop.exec("DELETE FROM LancCliente WHERE Codigo IS NOT NULL");
            d.click(f->CmdLimpar);
            header("8", ui::mb::Yes);
            TypeInstalmentEntry(d);
            d.onModal<FrmParcelasCliente>([&](FrmParcelasCliente& w) {
                EXPECT_EQ(testsupport::TypeAndFinish(d, w, c.row, c.dueDate, c.typed, way), c.shown);
            });
            d.clearMessages();
            d.press(ui::Key::Enter);
            for (const auto& m : d.messages())
                EXPECT_EQ(m.text, "Atenção!!! Deseja gerar o parcelamento?");
            const auto notes = shop.rows("SELECT Codigo, printf('%.4f', Valor), Vencimento, NParcela, QParcela, CodigoL "
                                         "FROM Nota ORDER BY Codigo");
            ASSERT_EQ(notes.size(), 3u);
            EXPECT_EQ(notes[static_cast<std::size_t>(c.row - 1)], c.stored);
            EXPECT_EQ(entries().size(), 1u);
            expectCardMatchesNotes(-Money9());
        }
}

// An instalment row's value keeps to the money rule when it is left and when
// the rows are finished: no note is written from a refused value.
TEST_F(FrmLancClienteTest, InstalmentValuesAreHeldToTheMoneyRule)
{
    open();
    header("8", ui::mb::Yes);
    TypeInstalmentEntry(d);
    const auto stored = [&] { return entryNotes(); };
    d.onModal<FrmParcelasCliente>([&](FrmParcelasCliente& w) {
        testsupport::ExpectMoneyBoxRule(d, w.TxtValor(1), w.TxtVencimento(1), [] {}, stored, core::InstalmentValue);
        w.TxtValor(1).setText("33,33");
        d.click(w.TxtValor(2));
        w.TxtValor(2).setText("99999999,995");
        d.click(w.CmdFinalizar);
        EXPECT_EQ(w.TxtValor(2).text(), "");
        EXPECT_EQ(d.focused(), &w.TxtValor(2));
        EXPECT_TRUE(stored().empty());
        w.TxtValor(2).setText("33,33");
        d.click(w.CmdFinalizar);
    });
    d.press(ui::Key::Enter);
    EXPECT_EQ(shop.rows("SELECT COUNT(*), printf('%.2f', SUM(Valor)) FROM Nota"), std::vector<std::string>{"3|100.00"});
    EXPECT_EQ(entries().size(), 1u);
}

TEST_F(FrmLancClienteTest, AnEntryWhoseNoteASettlementReachedIsNeitherSavedAgainNorDeleted)
{
    open();
    header("8", ui::mb::Yes);
    TypeInstalmentEntry(d);
    d.onModal<FrmParcelasCliente>([&](FrmParcelasCliente& w) { d.click(w.CmdFinalizar); });
    d.press(ui::Key::Enter);
    ASSERT_EQ(shop.rows("SELECT COUNT(*) FROM Nota"), (std::vector<std::string>{"3"}));
    // Another workstation settles part of the second instalment's interest only.
    shop.exec("INSERT INTO NotaBaixaItens (Codigo, Nota, Valor) VALUES ('000001', '000002', 1)");
    for (bool deleting : {false, true}) {
        SCOPED_TRACE(deleting ? "delete" : "save again");
        d.click(f->TxtControle);
        d.type("1");
        d.press(ui::Key::Tab);
        ASSERT_TRUE(f->CmdAlterar.enabled());
        d.answer(ui::mb::Yes);
        if (deleting) {
            d.click(f->CmdExcluir);
        } else {
            d.onModal<FrmParcelasCliente>([&](FrmParcelasCliente& w) { d.click(w.CmdFinalizar); });
            d.click(f->CmdAlterar);
        }
        // The refusal says which of the two cannot be done.
        EXPECT_EQ(d.lastMessage().text, deleting ? "Atenção!!! Esta nota já foi baixada. Não é possível excluir."
                                                 : "Atenção!!! Esta nota já foi baixada. Não é possível alterar.");
        EXPECT_EQ(shop.rows("SELECT COUNT(*) FROM Nota"), (std::vector<std::string>{"3"}));
        EXPECT_EQ(entries().size(), 1u);
    }
}

// A new debit entry whose note is already overdue is charged its interest,
// by the upkeep's rule, in the write that creates it: the note's interest and
// the card's 004 entry are there at once, as they are when the entry is
// altered, so altering it as it stands changes neither.
TEST_F(FrmLancClienteTest, ANoteWrittenOverdueIsChargedItsInterestAtOnce)
{
    const struct {
        const char* name;
        int grace;
        const char* typed;   // from the instalment count to the remark
        std::vector<std::string> interest;   // each note's
        std::vector<std::string> charged;    // the card's 004 entries
    } cases[] = {
        {"one note ten days overdue", 0, "\n20022026\n100\n\n", {"1.00"}, {"004|1.0000"}},
        // 33,33 for 41 and 11 days at 0,1 % a day: 1,37 and 0,37.
        {"three instalments, two overdue", 0, "03\n20012026\n\n100\n\n", {"1.37", "0.37", ""}, {"004|1.7400"}},
        {"overdue within the grace days", 15, "\n20022026\n100\n\n", {""}, {}},
        {"due today", 0, "\n02032026\n100\n\n", {""}, {}},
    };
    open();
    d.onModal<FrmParcelasCliente>([&](FrmParcelasCliente& w) { d.click(w.CmdFinalizar); });
    const auto interest = [&] {
        return shop.rows("SELECT IIF(Juros IS NULL, '', printf('%.2f', Juros)) FROM Nota ORDER BY NParcela");
    };
    const auto charged = [&] {
        return shop.rows("SELECT Historico, printf('%.4f', Valor) FROM LancCliente WHERE Historico = '004'");
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* table : {"Nota", "LancCliente", "SerieCodigo"})
            shop.exec(std::string("DELETE FROM ") + table);
        shop.exec("UPDATE Parametros SET DiasJuros = ?", {c.grace});
        d.click(f->CmdLimpar);
        header("8", ui::mb::Yes);
        d.type(std::string("\n") + c.typed);
        d.press(ui::Key::Enter);
        ASSERT_EQ(entries().size(), 1u);
        EXPECT_EQ(interest(), c.interest);
        EXPECT_EQ(charged(), c.charged);
        expectCardMatchesNotes();

        d.click(f->TxtControle);
        d.type("1");
        d.press(ui::Key::Tab);
        ASSERT_TRUE(f->CmdAlterar.enabled());
        d.clearMessages();
        d.click(f->CmdAlterar);
        EXPECT_TRUE(d.messages().empty()) << d.lastMessage().text;
        EXPECT_EQ(interest(), c.interest);
        EXPECT_EQ(charged(), c.charged);
        expectCardMatchesNotes();
    }
}

// An entry of several instalments shown again and altered, the instalment
// window finished as it offers the rows: the notes the clerk left alone stay
// as stored (values typed unequal, a due date moved on the note maintenance,
// the interest the move cleared) and so do the card's interest entries; a
// new amount is split afresh over the notes' own due dates; a new count is
// split and dated afresh from the first due date and the shown interval.
// Always the card owes what the notes owe.
TEST_F(FrmLancClienteTest, AnAlteredEntryKeepsWhatTheClerkLeftAloneOfItsNotes)
{
    enum class Change { Remark, Amount, Count };
    struct Setup {
        const char* name;
        int count;
        const char* firstDue;                 // typed, ddmmyyyy
        std::vector<const char*> typed;       // the rows' values, when not as proposed
        bool moveLast;                        // the last note due 30/06/2026 on the note maintenance
        std::vector<std::string> amountTo80;  // "instalment|value|due|interest" once the amount is 80,00
        std::vector<std::string> countChanged;  // ... once the count is 3 (from 2) or 2 (from 3)
    };
    const Setup setups[] = {
        {"2, typed unequal", 2, "10042026", {"60,00", "40,00"}, false,
         {"1|40.00|10/04/2026|", "2|40.00|10/05/2026|"},
         {"1|33.33|10/04/2026|", "2|33.33|10/05/2026|", "3|33.34|09/06/2026|"}},
        {"3, typed unequal", 3, "10042026", {"50,00", "25,00", "25,00"}, false,
         {"1|26.66|10/04/2026|", "2|26.67|10/05/2026|", "3|26.67|09/06/2026|"},
         {"1|50.00|10/04/2026|", "2|50.00|10/05/2026|"}},
        // The second note moved: the interval shown is 81 days.
        {"2, a due date moved", 2, "10042026", {}, true,
         {"1|40.00|10/04/2026|", "2|40.00|30/06/2026|"},
         {"1|33.33|10/04/2026|", "2|33.33|30/06/2026|", "3|33.34|19/09/2026|"}},
        {"3, a due date moved", 3, "10042026", {}, true,
         {"1|26.66|10/04/2026|", "2|26.67|10/05/2026|", "3|26.67|30/06/2026|"},
         {"1|50.00|10/04/2026|", "2|50.00|10/05/2026|"}},
        // Overdue since 20/01 (41 days) and 19/02 (11 days) at 0,1 % a day;
        // the last note moved off its interest.
        {"2, overdue, typed unequal, the last moved", 2, "20012026", {"60,00", "40,00"}, true,
         {"1|40.00|20/01/2026|1.64", "2|40.00|30/06/2026|"},
         {"1|33.33|20/01/2026|1.37", "2|33.33|30/06/2026|", "3|33.34|08/12/2026|"}},
        {"3, overdue, typed unequal, the last moved", 3, "20012026", {"50,00", "25,00", "25,00"}, true,
         {"1|26.66|20/01/2026|1.09", "2|26.67|19/02/2026|0.29", "3|26.67|30/06/2026|"},
         {"1|50.00|20/01/2026|2.05", "2|50.00|19/02/2026|0.55"}},
    };
    const auto notesNow = [&] {
        return shop.rows("SELECT NParcela, printf('%.2f', Valor), Vencimento, IIF(Juros IS NULL, '', "
                         "printf('%.2f', Juros)) FROM Nota ORDER BY NParcela");
    };
    const auto notesWhole = [&] {
        return shop.rows("SELECT Codigo, Cliente, printf('%.4f', Valor), Processamento, Vencimento, NParcela, "
                         "QParcela, IIF(Juros IS NULL, '', printf('%.4f', Juros)), Baixado, CodigoL FROM Nota "
                         "ORDER BY NParcela");
    };
    // The card but the altered entry's remark: the interest entries under
    // their numbers too.
    const auto cardWhole = [&] {
        return shop.rows("SELECT Codigo, Codigo2, Cliente, DescCliente, Responsavel, DescResponsavel, Historico, "
                         "DescHistorico, Processamento, Parcelas, printf('%.4f', Valor), Cidade FROM LancCliente "
                         "ORDER BY rowid");
    };
    for (const Setup& s : setups)
        for (const Change change : {Change::Remark, Change::Amount, Change::Count}) {
            SCOPED_TRACE(testing::Message() << s.name << ", " << static_cast<int>(change));
            for (const char* table : {"Nota", "LancCliente", "SerieCodigo"})
                shop.exec(std::string("DELETE FROM ") + table);
            if (f == nullptr)
                open();
            d.click(f->CmdLimpar);
            header("8", ui::mb::Yes);
            d.onModal<FrmParcelasCliente>([&](FrmParcelasCliente& w) {
                for (std::size_t row = 0; row < s.typed.size(); ++row)
                    w.TxtValor(static_cast<int>(row) + 1).setText(s.typed[row]);
                d.click(w.CmdFinalizar);
            });
            d.type(std::string("\n0") + std::to_string(s.count) + "\n" + s.firstDue + "\n\n100\ncarnê\n");
            d.press(ui::Key::Enter);
            ASSERT_EQ(notesNow().size(), static_cast<std::size_t>(s.count));
            if (s.moveLast) {
                auto& m = d.start<customers::FrmManutencaoNota>();
                d.type(m.TxtCliente, "12\n");
                d.type(m.TxtNota, shop.rows("SELECT Codigo FROM Nota WHERE NParcela = ?", {s.count})[0] + "\n");
                d.type(m.TxtData, "30062026");
                d.press(ui::Key::Tab);
                d.answer(ui::mb::Yes);
                d.click(m.CmdAlterar);
                m.unload();
                ASSERT_EQ(shop.rows("SELECT Vencimento, Juros IS NULL FROM Nota WHERE NParcela = ?", {s.count}),
                          (std::vector<std::string>{"30/06/2026|1"}));
            }
            expectCardMatchesNotes();
            const std::vector<std::string> notesBefore = notesWhole(), cardBefore = cardWhole();
            const std::vector<std::string> codesBefore = shop.rows("SELECT Codigo FROM Nota ORDER BY NParcela");

            d.click(f->TxtControle);
            d.type("1");
            d.press(ui::Key::Tab);
            ASSERT_TRUE(f->CmdAlterar.enabled());
            const auto retype = [&](ui::TextBox& box, const std::string& text) {
                d.click(box);
                box.setText("");
                d.type(text + "\n");
            };
            if (change == Change::Remark)
                retype(f->TxtObservacao, "carnê revisado");
            else if (change == Change::Amount)
                retype(f->TxtValor, "80");
            else
                retype(f->TxtParcela, s.count == 2 ? "03" : "02");
            d.onModal<FrmParcelasCliente>([&](FrmParcelasCliente& w) { d.click(w.CmdFinalizar); });
            d.clearMessages();
            d.click(f->CmdAlterar);
            EXPECT_TRUE(d.messages().empty()) << d.lastMessage().text;
            expectCardMatchesNotes();
            if (change == Change::Remark) {
                EXPECT_EQ(notesWhole(), notesBefore);
                EXPECT_EQ(cardWhole(), cardBefore);
                EXPECT_EQ(shop.rows("SELECT Observacoes FROM LancCliente WHERE Codigo = '000001'"),
                          std::vector<std::string>{"Carnê Revisado"});
                continue;
            }
            EXPECT_EQ(notesNow(), change == Change::Amount ? s.amountTo80 : s.countChanged);
            // The notes that stay keep their codes.
            const std::vector<std::string> codes = shop.rows("SELECT Codigo FROM Nota ORDER BY NParcela");
            for (std::size_t i = 0; i < std::min(codes.size(), codesBefore.size()); ++i)
                EXPECT_EQ(codes[i], codesBefore[i]);
            EXPECT_EQ(shop.rows("SELECT DISTINCT QParcela FROM Nota"),
                      std::vector<std::string>{std::to_string(codes.size())});
        }
}

// An entry of 3 notes (50,00 / 25,00 / 25,00, the first two overdue) after
// one or two of them were deleted on the note maintenance, shown again and
// altered. The count box shows the notes left and the amount stays the
// entry's; the deleted notes' debt stays on the card. A change that leaves
// the amount, the count and the dates alone writes no note (but for the
// customer and date the notes carry of their entry) and leaves the card as it
// was; a new amount or count goes through the instalment window, which names
// each row's stored note or says it is new, and the notes it deletes, and
// whose rows carry the amount less the deleted notes' debt.
TEST_F(FrmLancClienteTest, AnEntryWhoseNotesWereDeletedKeepsTheirDebtOnTheCard)
{
    enum class Change { Remark, Date, Customer, Amount, Count };
    struct Setup {
        const char* name;
        std::vector<const char*> deleted;   // on the note maintenance
        const char* deletedDebt;
        const char* countShown;
        // "instalment|value|due|interest" once the amount is 120,00 / the count changed
        std::vector<std::string> amountTo120;
        const char* newCount;
        std::vector<std::string> countChanged;
        // The window's rows ("caption|value|due|note") and what it names below them.
        std::vector<std::string> amountRows, countRows;
        const char* countFooter;
    };
    const Setup setups[] = {
        {"the second deleted", {"000002"}, "25", "02",
         {"1|47.50|20/01/2026|1.95", "3|47.50|21/03/2026|"},
         "01", {"1|75.00|20/01/2026|3.08"},
         {" 1ª Parcela........:|47,50|20/01/2026|Gravada: 000001 - 50,00 em 20/01/2026",
          " 3ª Parcela........:|47,50|21/03/2026|Gravada: 000003 - 25,00 em 21/03/2026"},
         {" 1ª Parcela........:|75,00|20/01/2026|Gravada: 000001 - 50,00 em 20/01/2026"},
         "Valor a parcelar: R$ 75,00 (lançamento de R$ 100,00 menos R$ 25,00 de notas excluídas, que ficam na "
         "ficha do cliente).\nSerão excluídas:\n    000003 - 25,00 em 21/03/2026"},
        {"the first and the last deleted", {"000001", "000003"}, "75", "01",
         {"2|45.00|19/02/2026|0.50"},
         "02", {"1|12.50|19/02/2026|0.14", "2|12.50|21/03/2026|"},
         {" 2ª Parcela........:|45,00|19/02/2026|Gravada: 000002 - 25,00 em 19/02/2026"},
         {" 1ª Parcela........:|12,50|19/02/2026|Nota nova",
          " 2ª Parcela........:|12,50|21/03/2026|Gravada: 000002 - 25,00 em 19/02/2026"},
         "Valor a parcelar: R$ 25,00 (lançamento de R$ 100,00 menos R$ 75,00 de notas excluídas, que ficam na "
         "ficha do cliente)."},
    };
    const auto notesNow = [&] {
        return shop.rows("SELECT NParcela, printf('%.2f', Valor), Vencimento, IIF(Juros IS NULL, '', "
                         "printf('%.2f', Juros)) FROM Nota ORDER BY NParcela");
    };
    // Everything of the notes but the customer and date they carry of their entry.
    const auto notesOwn = [&] {
        return shop.rows("SELECT Codigo, printf('%.4f', Valor), Vencimento, NParcela, QParcela, "
                         "IIF(Juros IS NULL, '', printf('%.4f', Juros)), Baixado, CodigoL FROM Nota ORDER BY NParcela");
    };
    const auto interestEntries = [&](const char* client) {
        return shop.rows("SELECT Codigo2, printf('%.4f', Valor) FROM LancCliente WHERE Historico = '004' AND "
                         "Cliente = ? ORDER BY Codigo2",
                         {client});
    };
    const auto retype = [&](ui::TextBox& box, const std::string& text) {
        d.click(box);
        box.setText("");
        d.type(text + "\n");
    };
    for (const Setup& s : setups)
        for (const Change change : {Change::Remark, Change::Date, Change::Customer, Change::Amount, Change::Count}) {
            SCOPED_TRACE(testing::Message() << s.name << ", " << static_cast<int>(change));
            for (const char* table : {"Nota", "LancCliente", "SerieCodigo"})
                shop.exec(std::string("DELETE FROM ") + table);
            if (f == nullptr)
                open();
            d.click(f->CmdLimpar);
            header("8", ui::mb::Yes);
            d.onModal<FrmParcelasCliente>([&](FrmParcelasCliente& w) {
                for (int row = 1; row <= 3; ++row)
                    w.TxtValor(row).setText(row == 1 ? "50,00" : "25,00");
                d.click(w.CmdFinalizar);
            });
            d.type("\n03\n20012026\n\n100\ncarnê\n");
            d.press(ui::Key::Enter);
            ASSERT_EQ(notesNow(), (std::vector<std::string>{"1|50.00|20/01/2026|2.05", "2|25.00|19/02/2026|0.28",
                                                            "3|25.00|21/03/2026|"}));
            for (const char* code : s.deleted) {
                auto& m = d.start<customers::FrmManutencaoNota>();
                d.type(m.TxtCliente, "12\n");
                d.type(m.TxtNota, std::string(code) + "\n");
                d.answer(ui::mb::Yes);
                d.click(m.CmdExcluir);
                m.unload();
            }
            const rt::Currency deletedDebt = rt::Currency::parse(s.deletedDebt).value();
            ASSERT_EQ(shop.rows("SELECT COUNT(*) FROM Nota"),
                      std::vector<std::string>{std::to_string(3 - s.deleted.size())});
            expectCardMatchesNotes(-deletedDebt);
            const std::vector<std::string> ownBefore = notesOwn(), interestBefore = interestEntries("000012");
            const rt::Currency cardBefore = core::CustomerBalance("000012");

            d.click(f->TxtControle);
            d.type("1");
            d.press(ui::Key::Tab);
            ASSERT_TRUE(f->CmdAlterar.enabled());
            EXPECT_EQ(f->TxtParcela.text(), s.countShown);   // the notes left
            EXPECT_EQ(f->TxtValor.text(), "100,00");         // the entry's amount
            std::vector<std::string> rows;
            std::string footer;
            d.onModal<FrmParcelasCliente>([&](FrmParcelasCliente& w) {
                for (int n = 1; n <= w.TxtValor.count(); ++n)
                    rows.push_back(w.LblParcela(n).caption() + "|" + w.TxtValor(n).text() + "|"
                                   + w.TxtVencimento(n).text() + "|" + w.LblNota(n).caption());
                footer = w.LblExcluidas.caption();
                d.click(w.CmdFinalizar);
            });
            switch (change) {
            case Change::Remark: retype(f->TxtObservacao, "carnê revisado"); break;
            case Change::Date:
                d.click(f->TxtData);
                d.type("01032026");
                d.press(ui::Key::Tab);
                break;
            case Change::Customer: retype(f->TxtCliente, "13"); break;
            case Change::Amount: retype(f->TxtValor, "120"); break;
            case Change::Count: retype(f->TxtParcela, s.newCount); break;
            }
            d.clearMessages();
            d.click(f->CmdAlterar);
            EXPECT_TRUE(d.messages().empty()) << d.lastMessage().text;
            // The entry keeps the count it was made with until the clerk changes it.
            EXPECT_EQ(shop.rows("SELECT Parcelas FROM LancCliente WHERE Codigo = '000001'"),
                      std::vector<std::string>{change == Change::Count ? std::to_string(std::stoi(s.newCount)) : "3"});
            if (change == Change::Remark || change == Change::Date || change == Change::Customer) {
                // No window, no note rewritten: the notes and the card as before.
                EXPECT_TRUE(rows.empty());
                EXPECT_EQ(notesOwn(), ownBefore);
                const char* client = change == Change::Customer ? "000013" : "000012";
                EXPECT_EQ(shop.rows("SELECT DISTINCT Cliente || '|' || Processamento FROM Nota"),
                          std::vector<std::string>{std::string(client) + "|"
                                                   + (change == Change::Date ? "2026-03-01" : "2026-03-02")});
                EXPECT_EQ(core::CustomerBalance(client), cardBefore);
                if (change == Change::Customer) {
                    EXPECT_EQ(core::CustomerBalance("000012"), rt::Currency());
                } else {
                    EXPECT_EQ(interestEntries("000012"), interestBefore);
                }
                expectCardMatchesNotes(-deletedDebt, client);
                continue;
            }
            EXPECT_EQ(rows, change == Change::Amount ? s.amountRows : s.countRows);
            if (change == Change::Count) {
                EXPECT_EQ(footer, s.countFooter);
            }
            EXPECT_EQ(notesNow(), change == Change::Amount ? s.amountTo120 : s.countChanged);
            // The deleted notes' debt stays on the card, whatever the notes carry.
            expectCardMatchesNotes(-deletedDebt);
        }
}

// An amount that leaves nothing for the notes once the deleted notes' debt
// is taken off is refused in words, nothing written.
TEST_F(FrmLancClienteTest, AnAmountBelowTheDeletedNotesDebtIsRefused)
{
    open();
    header("8", ui::mb::Yes);
    d.onModal<FrmParcelasCliente>([&](FrmParcelasCliente& w) { d.click(w.CmdFinalizar); });
    d.type("\n02\n10042026\n\n100\n\n");
    d.press(ui::Key::Enter);
    auto& m = d.start<customers::FrmManutencaoNota>();
    d.type(m.TxtCliente, "12\n");
    d.type(m.TxtNota, "000001\n");
    d.answer(ui::mb::Yes);
    d.click(m.CmdExcluir);
    m.unload();
    const std::vector<std::string> notesBefore = entryNotes(), entriesBefore = entries();

    d.click(f->TxtControle);
    d.type("1");
    d.press(ui::Key::Tab);
    d.click(f->TxtValor);
    f->TxtValor.setText("");
    d.type("50\n");
    d.click(f->CmdAlterar);
    EXPECT_EQ(d.lastMessage().text, "Atenção!!! O valor do lançamento (R$ 50,00) menos o débito das notas excluídas "
                                    "(R$ 50,00), que fica na ficha do cliente, não dá um centavo por parcela.");
    EXPECT_EQ(entryNotes(), notesBefore);
    EXPECT_EQ(entries(), entriesBefore);
    EXPECT_EQ(f->TxtValor.text(), "50,00");   // the screen keeps what was typed
}

// A second "Não" to the notes question, asked as the history box is left for
// the count, disables the count and the due date: the focus does not stay in
// them, and keys typed next raise nothing.
TEST_F(FrmLancClienteTest, ASecondNoToTheNotesQuestionLeavesNoFocusInADisabledBox)
{
    open();
    header("8", ui::mb::Yes);
    d.type("\n");
    ASSERT_EQ(d.focused(), &f->TxtParcela);
    d.click(f->TxtHistorico);
    d.answer(ui::mb::No);
    d.click(f->TxtParcela);
    EXPECT_EQ(d.lastMessage().text, "Deseja gerar contas a receber para este lançamento?");
    EXPECT_FALSE(f->TxtParcela.enabled());
    EXPECT_FALSE(f->TxtVencimento.enabled());
    EXPECT_EQ(d.focused(), &f->TxtValor);
    EXPECT_NO_THROW(d.type("03\n"));
    EXPECT_EQ(f->TxtParcela.text(), "01");
    EXPECT_EQ(f->TxtValor.text(), "3,00");
}

// A stored entry with no notes typed into the code box, then a click into
// the count or the due date, which showing the entry locks: the focus goes
// on to a box that takes it, and what the clerk types lands there.
TEST_F(FrmLancClienteTest, AClickIntoABoxTheShownEntryLocksGoesOnToABoxThatTakesIt)
{
    shop.exec("INSERT INTO LancCliente (Codigo, Cliente, DescCliente, Responsavel, DescResponsavel, Historico, "
              "DescHistorico, Processamento, Valor) VALUES "
              "('000001', '000012', 'MARIA', '001', 'Gerente Paulo', '008', 'Juros', '2026-02-01', 80)");
    open();
    for (const char* box : {"TxtParcela", "TxtVencimento"}) {
        SCOPED_TRACE(box);
        d.click(f->TxtControle);
        d.press(ui::Key::End);
        d.press(ui::Key::Home, ui::Mod::Shift);
        d.type("1");
        auto& clicked = static_cast<ui::Control&>(*f->find(box));
        d.click(clicked);
        ASSERT_EQ(f->TxtValor.text(), "80,00");
        ASSERT_FALSE(clicked.enabled());
        ASSERT_NE(d.focused(), nullptr);
        EXPECT_TRUE(d.focused()->usable()) << d.focused()->name();
        EXPECT_NO_THROW(d.type("7\n"));
        EXPECT_TRUE(d.messages().empty()) << d.lastMessage().text;
    }
}

// A visit to the control box clears the screen whole: nothing of the entry
// shown, its remark included, is left for the next entry to store.
TEST_F(FrmLancClienteTest, TheControlBoxVisitClearsTheShownEntryWhole)
{
    shop.exec("INSERT INTO LancCliente (Codigo, Cliente, DescCliente, Responsavel, DescResponsavel, Historico, "
              "DescHistorico, Processamento, Valor, Observacoes) VALUES "
              "('000001', '000012', 'MARIA', '001', 'Gerente Paulo', '005', 'Baixa de Notas', '2026-02-01', 80, "
              "'Pago no balcao')");
    open();
    d.click(f->TxtControle);
    d.press('A', ui::Mod::Ctrl);
    d.type("1\n");
    ASSERT_EQ(f->TxtObservacao.text(), "Pago no balcao");
    d.click(f->TxtCliente);
    d.click(f->TxtControle);
    EXPECT_EQ(f->TxtControle.text(), "000002");
    for (const ui::TextBox* box : {&f->TxtCliente, &f->TxtDescCliente, &f->TxtAutoriza, &f->TxtHistorico,
                                   &f->TxtValor, &f->TxtObservacao})
        EXPECT_EQ(box->text(), "") << box->name();
    EXPECT_EQ(f->LblDescAutoriza.caption(), "");
    EXPECT_EQ(f->LblDescHistorico.caption(), "");

    d.type("\n12\n1\n5\n\n10\n\n");
    d.press(ui::Key::Enter);
    EXPECT_EQ(shop.rows("SELECT COALESCE(Observacoes, '') FROM LancCliente WHERE Codigo = '000002'"),
              std::vector<std::string>{""});
}

// The code box passed through over an entry the clerk typed over (Shift+Tab,
// the Tab round, a click) keeps the entry and its typing for Alterar; the
// first key that changes the code drops it, nothing stored.
TEST_F(FrmLancClienteTest, TheControlBoxPassedThroughKeepsWhatWasTypedOverTheShownEntry)
{
    const std::string stored = "000001|000012|MARIA|001|Gerente Paulo|005|Baixa de Notas|01/02/2026|80.00|"
                               "Pago no balcao";
    const auto typeAmount = [&] {
        d.click(f->TxtValor);
        d.press('A', ui::Mod::Ctrl);
        d.type("7");
    };
    const struct {
        const char* name;
        std::function<void()> typeAndReach;
        std::string row;
    } cases[] = {
        {"an amount typed, Shift+Tab",
         [&] {
             typeAmount();
             for (int i = 0; i < 12 && d.focused() != &f->TxtControle; ++i)
                 d.press(ui::Key::Tab, ui::Mod::Shift);
         },
         "000001|000012|MARIA|001|Gerente Paulo|005|Baixa de Notas|01/02/2026|7.00|Pago no balcao"},
        {"a remark typed, the Tab round from it",
         [&] {
             d.click(f->TxtObservacao);
             d.press('A', ui::Mod::Ctrl);
             d.type("troca");
             for (int i = 0; i < 12 && d.focused() != &f->TxtControle; ++i)
                 d.press(ui::Key::Tab);
         },
         "000001|000012|MARIA|001|Gerente Paulo|005|Baixa de Notas|01/02/2026|80.00|Troca"},
        {"an amount typed, a click in the code box",
         [&] {
             typeAmount();
             d.click(f->TxtControle);
         },
         "000001|000012|MARIA|001|Gerente Paulo|005|Baixa de Notas|01/02/2026|7.00|Pago no balcao"},
    };
    open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        shop.exec("DELETE FROM LancCliente WHERE Codigo IS NOT NULL");
        shop.exec("INSERT INTO LancCliente (Codigo, Cliente, DescCliente, Responsavel, DescResponsavel, Historico, "
                  "DescHistorico, Processamento, Valor, Observacoes) VALUES "
                  "('000001', '000012', 'MARIA', '001', 'Gerente Paulo', '005', 'Baixa de Notas', "
                  "'2026-02-01 00:00:00', 80, 'Pago no balcao')");
        ASSERT_EQ(entries(), std::vector<std::string>{stored});
        d.click(f->TxtControle);
        d.press('A', ui::Mod::Ctrl);
        d.type("1\n");
        ASSERT_EQ(f->TxtValor.text(), "80,00");
        c.typeAndReach();
        ASSERT_EQ(d.focused(), &f->TxtControle);
        EXPECT_EQ(f->TxtControle.text(), "000001");
        EXPECT_EQ(f->TxtCliente.text(), "000012");
        EXPECT_TRUE(f->CmdAlterar.enabled());
        d.clearMessages();
        d.click(f->CmdAlterar);
        EXPECT_TRUE(d.messages().empty()) << d.lastMessage().text;
        EXPECT_EQ(entries(), std::vector<std::string>{c.row});
    }

    // Typing kept, then a key that changes the code: the entry is emptied at
    // once and nothing of it is stored under the new code.
    const std::vector<std::string> before = entries();
    d.click(f->TxtControle);
    d.press('A', ui::Mod::Ctrl);
    d.type("1\n");
    d.click(f->TxtValor);
    d.press('A', ui::Mod::Ctrl);
    d.type("8");
    d.click(f->TxtControle);
    ASSERT_EQ(f->TxtCliente.text(), "000012");
    d.type("9");
    for (const ui::TextBox* box : {&f->TxtCliente, &f->TxtDescCliente, &f->TxtValor})
        EXPECT_EQ(box->text(), "") << box->name();
    EXPECT_EQ(f->TxtControle.text(), "9");
    EXPECT_FALSE(f->CmdAlterar.enabled());
    EXPECT_EQ(entries(), before);
}

// An alteration writes the columns whose boxes the clerk changed and no
// other: what the screen shows otherwise than it is stored (a code without
// its zeros, no remark at all, a count the entry never kept, the customer's
// name since changed) stays as stored.
TEST_F(FrmLancClienteTest, AnAlterationWritesOnlyTheBoxesTheClerkChanged)
{
    shop.exec("INSERT INTO LancCliente (Codigo, Cliente, DescCliente, Responsavel, DescResponsavel, Historico, "
              "DescHistorico, Processamento, Valor) VALUES ('000001', '000012', 'MARIA S.', '1', 'Paulo', '020', "
              "'Vale', '2026-02-20', 40)");
    const auto row = [&] {
        return shop.rows("SELECT quote(Cliente), quote(DescCliente), quote(Responsavel), quote(DescResponsavel), "
                         "quote(Historico), quote(DescHistorico), quote(Processamento), quote(Parcelas), "
                         "quote(Valor), quote(Observacoes) FROM LancCliente WHERE Codigo = '000001'");
    };
    const std::vector<std::string> stored = row();
    const struct {
        const char* name;
        const char* remark;   // typed, or nothing
        const char* value;    // typed, or nothing
        std::vector<std::string> row;
    } cases[] = {
        {"nothing changed", nullptr, nullptr, stored},
        {"the remark", "troca", nullptr, {"'000012'|'MARIA S.'|'1'|'Paulo'|'020'|'Vale'|'2026-02-20'|NULL|40|'Troca'"}},
        {"the value", nullptr, "45", {"'000012'|'MARIA S.'|'1'|'Paulo'|'020'|'Vale'|'2026-02-20'|NULL|45|'Troca'"}},
    };
    open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        d.click(f->TxtControle);
        d.type("1");
        d.press(ui::Key::Tab);
        ASSERT_TRUE(f->CmdAlterar.enabled());
        for (const auto& [box, text] : {std::pair{&f->TxtObservacao, c.remark}, std::pair{&f->TxtValor, c.value}})
            if (text) {
                d.click(*box);
                box->setText("");
                d.type(std::string(text) + "\n");
            }
        d.clearMessages();
        d.click(f->CmdAlterar);
        EXPECT_TRUE(d.messages().empty()) << d.lastMessage().text;
        EXPECT_EQ(row(), c.row);
    }
}

// An entry posted while a cheque is being issued starts with the cheque's
// remark; without a cheque screen none is opened.
TEST_F(FrmLancClienteTest, TakesTheRemarkOfAVisibleChequeScreen)
{
    open();
    EXPECT_EQ(f->TxtObservacao.text(), "");
    EXPECT_EQ(ui::Instance<finance::FrmImpChequeA>::ifLoaded(), nullptr);

    auto& cheque = d.start<finance::FrmImpChequeA>();
    cheque.TxtObservacao.setText("Pagamento de mármore");
    f->unload();
    open();
    EXPECT_EQ(f->TxtObservacao.text(), "Pagamento de mármore");
}

// The amount pasted into: the shared money rule, nothing stored.
TEST_F(FrmLancClienteTest, APastedAmountIsHeldToTheMoneyRule)
{
    open();
    testsupport::ExpectMoneyBoxRule(
        d, f->TxtValor, f->TxtObservacao,
        [&] {
            if (f->TxtCliente.text().empty()) {
                header("5");
                d.type("\n");
            }
        },
        [&] { return entries(); }, core::ZeroOrMore);
}

// Gravar and Alterar whose first read fails: said in the database's words,
// nothing written, the entry kept on the screen for another try.
TEST_F(FrmLancClienteTest, AFailedFirstReadIsSaidAndKeepsTheEntry)
{
    shop.exec("INSERT INTO LancCliente (Codigo, Cliente, DescCliente, Responsavel, DescResponsavel, Historico, "
              "DescHistorico, Processamento, Valor) VALUES ('000001', '000012', 'MARIA S.', '1', 'Paulo', '020', "
              "'Vale', '2026-02-20', 40)");
    open();
    d.click(f->TxtControle);
    d.type("1");
    d.press(ui::Key::Tab);
    ASSERT_TRUE(f->CmdAlterar.enabled());
    d.click(f->TxtObservacao);
    d.type("troca\n");
    testsupport::ExpectFirstReadFailuresSaid(
        d, shop,
        {{"card entry altered", [&] { d.click(f->CmdAlterar); },
          [&] { return f->TxtControle.text() == "000001" && f->TxtObservacao.text() == "Troca"; },
          {ui::mb::No}}});
    d.click(f->CmdLimpar);
    d.click(f->TxtControle);
    header("5");
    d.type("\n1234,5\nacerto de caixa\n");
    ASSERT_EQ(d.focused(), &f->CmdGravar);
    testsupport::ExpectFirstReadFailuresSaid(
        d, shop,
        {{"card entry saved", [&] { d.click(f->CmdGravar); },
          [&] { return f->TxtValor.text() == "1.234,50" && f->TxtObservacao.text() == "Acerto De Caixa"; },
          {ui::mb::No}}});
}

}  // namespace

namespace {

// The card entry's commands stored, and the read that shows the next screen
// (the next code proposed) failing as it does while another workstation
// holds the file: the entry stands once, and the clerk is told the screen
// could not be read again, never to type it again (a second charge).
class CardEntryAfterStore;
using AfterStoreCase = testsupport::AfterStoreCase<CardEntryAfterStore>;

class CardEntryAfterStore : public FrmLancClienteTest, public ::testing::WithParamInterface<AfterStoreCase> {
public:
    // Entry 000001 (a credit of 40,00, no note) on the screen.
    void shown()
    {
        shop.exec("INSERT INTO LancCliente (Codigo, Cliente, DescCliente, Responsavel, DescResponsavel, Historico, "
                  "DescHistorico, Processamento, Valor) VALUES ('000001', '000012', 'MARIA S.', '1', 'Paulo', '020', "
                  "'Vale', '2026-02-20', 40)");
        open();
        d.click(f->TxtControle);
        d.type("1");
        d.press(ui::Key::Tab);
    }
    using FrmLancClienteTest::d;
    using FrmLancClienteTest::f;
    using FrmLancClienteTest::header;
    using FrmLancClienteTest::open;
    using FrmLancClienteTest::shop;
};

TEST_P(CardEntryAfterStore, TheStoredEntryIsNeverToldAsFailed)
{
    const AfterStoreCase& c = GetParam();
    const std::function<void()> click = c.prepare(*this);
    testsupport::ExpectStoredButNotShown(d, click);
    EXPECT_EQ(shop.rows(c.query), c.stored);
    // The screen cleared: a second press, or a save of what is left on it,
    // stores nothing twice.
    d.answer(ui::mb::Yes);
    click();
    d.click(f->CmdGravar);
    EXPECT_EQ(shop.rows(c.query), c.stored);
}

const AfterStoreCase CardEntryCases[] = {
    {"EntrySaved",
     [](CardEntryAfterStore& t) -> std::function<void()> {
         t.open();
         t.header("5");
         t.d.type("\n1234,5\nacerto de caixa\n");
         return [&t] { t.d.click(t.f->CmdGravar); };
     },
     "SELECT Codigo, printf('%.2f', Valor) FROM LancCliente WHERE Codigo IS NOT NULL", {"000001|1234.50"}},
    {"EntryAltered",
     [](CardEntryAfterStore& t) -> std::function<void()> {
         t.shown();
         t.d.click(t.f->TxtObservacao);
         t.d.type("troca\n");
         return [&t] { t.d.click(t.f->CmdAlterar); };
     },
     "SELECT Codigo, Observacoes FROM LancCliente WHERE Codigo IS NOT NULL", {"000001|Troca"}},
    {"EntryDeleted",
     [](CardEntryAfterStore& t) -> std::function<void()> {
         t.shown();
         t.d.answer(ui::mb::Yes);
         return [&t] { t.d.click(t.f->CmdExcluir); };
     },
     "SELECT Codigo FROM LancCliente WHERE Codigo IS NOT NULL", {}},
};

INSTANTIATE_TEST_SUITE_P(Commands, CardEntryAfterStore, ::testing::ValuesIn(CardEntryCases),
                         testsupport::AfterStoreCaseName<CardEntryAfterStore>);

}  // namespace
