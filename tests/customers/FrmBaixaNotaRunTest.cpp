// The settlement run behind "Baixa de Notas": the card entries, the header,
// the notes paid oldest due first and interest before principal, the items,
// the surplus question, the interest recomputed in the same write, the cheque
// register, and a failure that leaves nothing half-written.
#include <gtest/gtest.h>

#include "NotesFixture.h"
#include "core/WindowRegistry.h"
#include "customers/SettlementRun.h"
#include "platform/ui/MessageBox.h"

namespace {

using customers::SettlementEntries;
using customers::SettlementRun;

class SettlementRunTest : public customers_test::NotesFixture {
protected:
    // Notes A (due 10/01, 100,00 + 5,00) and B (due 10/02, 100,00 + 2,00) of customer 000012.
    void twoNotes()
    {
        note("000001", "000012", "100,00", rt::Date(2026, 1, 10), rt::Currency::parse("5").value());
        note("000002", "000012", "100,00", rt::Date(2026, 2, 10), rt::Currency::parse("2").value());
    }
    SettlementEntries cash(const std::string& selected, const std::string& received, const std::string& balance,
                           std::vector<std::string> codes)
    {
        SettlementEntries e;
        e.customerCode = "000012";
        e.customerName = "Maria Da Silva";
        e.authoriserCode = "001";
        e.authoriserName = "Gerente Paulo";
        e.remarks = "Pago No Balcão";
        e.selectedTotal = selected;
        e.received = received;
        e.balance = balance;
        e.cash = received;
        for (const auto& c : codes)
            e.noteLines.push_back(line(c));
        return e;
    }
};

TEST_F(SettlementRunTest, PaysTheOldestNoteFirstAndTheInterestBeforeThePrincipal)
{
    twoNotes();
    SettlementEntries e = cash("207,00", "150,00", "-57,00", {"000002", "000001"});
    e.interestShown = true;
    e.totalInterest = rt::Currency::parse("7").value();
    SettlementRun run(e);
    ASSERT_TRUE(run.RunSettlement());
    EXPECT_TRUE(d.messages().empty());   // no surplus, no cheque: nothing asked

    EXPECT_EQ(run.LstNotas(), (std::vector<std::string>{"2026/01/10000001", "2026/02/10000002"}));
    // B's interest to today was charged by this settlement; its open 57,00
    // earns interest from today on, so none yet.
    EXPECT_EQ(notes(), (std::vector<std::string>{"000001|S|105.00|5.00", "000002|N|43.00|0.00"}));
    EXPECT_EQ(items(), (std::vector<std::string>{"000001|000001|105.00", "000001|000002|45.00"}));
    EXPECT_EQ(card(), (std::vector<std::string>{"005|150.0000", "008|7.0000", "004|0.0000"}));
    EXPECT_EQ(shop.rows("SELECT Codigo, Cliente, Responsavel, printf('%.2f', Valor), Processamento, "
                        "printf('%.2f', Desconto), printf('%.2f', Dinheiro), Cheque IS NULL, CodigoL1, CodigoL2, "
                        "CodigoL3, CodigoL4, CodigoL5, Usuario FROM NotaBaixa"),
              (std::vector<std::string>{"000001|000012|001|150.00|02/03/2026|0.00|150.00|1|500001|500002||||Caixa"}));
    EXPECT_EQ(shop.rows("SELECT Codigo2, DescCliente, Cidade, Responsavel, DescResponsavel, Observacoes, DescHistorico "
                        "FROM LancCliente WHERE Historico = '005'"),
              (std::vector<std::string>{"500001|MARIA DA SILVA|Campinas|001|Gerente Paulo|Pago No Balcão|Baixa de Notas"}));
}

TEST_F(SettlementRunTest, TheSurplusQuestionDecidesTheCreditEntryAndTheSettledValue)
{
    struct Case {
        int answer;
        bool settled;
        std::vector<std::string> card;
        std::vector<std::string> header;
    };
    const Case cases[] = {
        {ui::mb::Yes, true, {"005|207.0000", "006|43.0000"}, {"250.00"}},
        {ui::mb::No, true, {"005|207.0000"}, {"207.00"}},
        {ui::mb::Cancel, false, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        shop.exec("DELETE FROM Nota");
        shop.exec("DELETE FROM LancCliente");
        shop.exec("DELETE FROM NotaBaixa");
        note("000001", "000012", "207,00", rt::Date(2026, 4, 10));
        d.clearMessages();
        d.answer(c.answer);
        SettlementRun run(cash("207,00", "250,00", "43,00", {"000001"}));
        EXPECT_EQ(run.RunSettlement(), c.settled);
        ASSERT_EQ(d.messages().size(), 1u);
        EXPECT_EQ(d.messages()[0].style, 291);
        EXPECT_EQ(d.messages()[0].text, "Atenção!!! Há um saldo na baixa de notas de R$ 43,00.\r\rDeseja reverter "
                                        "este saldo em CRÉDITO na ficha do cliente?");
        EXPECT_EQ(card(), c.card);
        EXPECT_EQ(shop.rows("SELECT printf('%.2f', Valor) FROM NotaBaixa"), c.header);
        EXPECT_EQ(notes()[0], c.settled ? "000001|S|207.00|" : "000001|N||");
    }
}

TEST_F(SettlementRunTest, APercentageDiscountIsRoundedToTheCentAndCoversTheNote)
{
    note("000001", "000012", "333,33", rt::Date(2026, 4, 10));
    SettlementEntries e = cash("333,33", "300,00", "0,00", {"000001"});
    e.discountText = "10";   // neither option chosen: a percentage
    SettlementRun run(e);
    ASSERT_TRUE(run.RunSettlement());
    EXPECT_EQ(card(), (std::vector<std::string>{"005|300.0000", "007|33.3300"}));
    EXPECT_EQ(shop.rows("SELECT printf('%.4f', Desconto), printf('%.4f', Valor), CodigoL3 FROM NotaBaixa"),
              (std::vector<std::string>{"33.3300|333.3300|500002"}));
    // 300 + 33,33 covers 333,33 exactly.
    EXPECT_EQ(notes(), (std::vector<std::string>{"000001|S|333.33|"}));
}

TEST_F(SettlementRunTest, WaivedInterestPostsNoInterestEntryAndZeroesEveryNoteReached)
{
    twoNotes();
    SettlementEntries e = cash("200,00", "150,00", "-50,00", {"000001", "000002"});
    e.interestShown = true;
    e.interestWaived = true;
    e.totalInterest = rt::Currency::parse("7").value();
    ASSERT_TRUE(SettlementRun(e).RunSettlement());
    EXPECT_EQ(card(), (std::vector<std::string>{"005|150.0000", "004|0.0000"}));
    // A: covered without interest. B: 50,00 reached it, its interest to
    // today waived with the rest; its open 50,00 earns interest from today.
    EXPECT_EQ(notes(), (std::vector<std::string>{"000001|S|100.00|0.00", "000002|N|50.00|0.00"}));
    EXPECT_EQ(items(), (std::vector<std::string>{"000001|000001|100.00", "000001|000002|50.00"}));
}

TEST_F(SettlementRunTest, NotesDueTheSameDayArePaidLowestCodeFirstAndLaterNotesGetNoItem)
{
    note("000007", "000012", "50,00", rt::Date(2026, 5, 1));
    note("000005", "000012", "50,00", rt::Date(2026, 5, 1));
    note("000003", "000012", "50,00", rt::Date(2026, 6, 1));
    ASSERT_TRUE(SettlementRun(cash("150,00", "70,00", "-80,00", {"000003", "000007", "000005"})).RunSettlement());
    EXPECT_EQ(items(), (std::vector<std::string>{"000001|000005|50.00", "000001|000007|20.00"}));
    EXPECT_EQ(notes(), (std::vector<std::string>{"000003|N||", "000005|S|50.00|", "000007|N|20.00|"}));
}

TEST_F(SettlementRunTest, APaymentSmallerThanTheInterestLeavesTheRestOwedAndEarningFromItsDay)
{
    note("000001", "000012", "100,00", rt::Date(2026, 1, 10), rt::Currency::parse("5").value());
    SettlementEntries e = cash("105,00", "3,00", "-102,00", {"000001"});
    e.interestShown = true;
    e.totalInterest = rt::Currency::parse("5").value();
    ASSERT_TRUE(SettlementRun(e).RunSettlement());
    // 3,00 reached a note whose interest is 5,00: the interest to today is
    // charged once, here, and the 2,00 of it left unpaid stays owed with the
    // principal (102,00 open), with no interest yet.
    EXPECT_EQ(notes(), (std::vector<std::string>{"000001|N|-2.00|0.00"}));
    EXPECT_EQ(items(), (std::vector<std::string>{"000001|000001|3.00"}));
    EXPECT_EQ(card(), (std::vector<std::string>{"005|3.0000", "008|5.0000", "004|0.0000"}));
    // A month on, the 102,00 has earned 30 days at 3 %, not the 81 days from the due date.
    d.clock().set(rt::DateTime(rt::Date(2026, 4, 1)));
    rerun();
    EXPECT_EQ(notes(), (std::vector<std::string>{"000001|N|-2.00|3.06"}));
}

TEST_F(SettlementRunTest, OnlyOtherHistoryStillPostsAZeroPaymentEntry)
{
    note("000001", "000012", "80,00", rt::Date(2026, 4, 10));
    SettlementEntries e = cash("80,00", "80,00", "0,00", {"000001"});
    e.cash.clear();
    e.otherTicked = true;
    e.other = "80,00";
    e.historyCode = "020";
    e.historyDescription = "Vale Troca";
    ASSERT_TRUE(SettlementRun(e).RunSettlement());
    EXPECT_EQ(card(), (std::vector<std::string>{"005|0.0000", "020|80.0000"}));
    EXPECT_EQ(shop.rows("SELECT Dinheiro IS NULL, printf('%.2f', Outros), CodigoL4 FROM NotaBaixa"),
              (std::vector<std::string>{"1|80.00|500002"}));
}

TEST_F(SettlementRunTest, AFailedWriteDeclinedLeavesNothingWritten)
{
    twoNotes();
    shop.exec("CREATE TRIGGER refuse BEFORE INSERT ON NotaBaixaItens BEGIN SELECT RAISE(ABORT, 'disco cheio'); END");
    d.answer(ui::mb::No);
    SettlementEntries e = cash("207,00", "207,00", "0,00", {"000001", "000002"});
    e.interestShown = true;
    e.totalInterest = rt::Currency::parse("7").value();
    EXPECT_FALSE(SettlementRun(e).RunSettlement());
    ASSERT_EQ(d.messages().size(), 1u);
    EXPECT_EQ(d.messages()[0].style, 52);
    EXPECT_EQ(d.messages()[0].text.rfind("Atenção!!!\r\rOcorreu um erro na gravação de um item da baixa de notas."
                                         "\r\r'",
                                         0),
              0u);
    EXPECT_TRUE(card().empty());
    EXPECT_TRUE(shop.rows("SELECT * FROM NotaBaixa").empty());
    EXPECT_TRUE(items().empty());
    EXPECT_EQ(notes(), (std::vector<std::string>{"000001|N||5.00", "000002|N||2.00"}));
    EXPECT_FALSE(shop.database().inTransaction());
}

TEST_F(SettlementRunTest, ARetriedItemIsWrittenOnceAndTheNoteIsPaidOnce)
{
    twoNotes();
    // The first item write fails once, then the disk is back: counted
    // outside the file, so that the rollback before the question does not
    // give the failure back.
    static int failures;
    failures = 1;
    shop.database().defineFunction(
        {"FalhaUmaVez", {}, std::nullopt, [](const std::vector<rt::Value>&) { return rt::Value(failures-- > 0); }});
    shop.exec("CREATE TRIGGER refuse BEFORE INSERT ON NotaBaixaItens WHEN FalhaUmaVez() "
              "BEGIN SELECT RAISE(FAIL, 'disco cheio'); END");
    d.answer(ui::mb::Yes);
    SettlementEntries e = cash("207,00", "150,00", "-57,00", {"000001", "000002"});
    e.interestShown = true;
    e.totalInterest = rt::Currency::parse("7").value();
    ASSERT_TRUE(SettlementRun(e).RunSettlement());
    EXPECT_EQ(d.messages().size(), 1u);
    EXPECT_EQ(items(), (std::vector<std::string>{"000001|000001|105.00", "000001|000002|45.00"}));
    EXPECT_EQ(notes(), (std::vector<std::string>{"000001|S|105.00|5.00", "000002|N|43.00|0.00"}));
}

TEST_F(SettlementRunTest, AnotherWorkstationHoldingTheFileCancelsTheRunWithNothingWritten)
{
    twoNotes();
    testsupport::OtherWorkstation other(shop.path());
    EXPECT_FALSE(SettlementRun(cash("200,00", "200,00", "0,00", {"000001", "000002"})).RunSettlement());
    ASSERT_EQ(d.messages().size(), 1u);
    EXPECT_EQ(d.messages()[0].style, 48);
    EXPECT_EQ(d.messages()[0].text.rfind("Atenção!!! Ocorreu um erro na baixa desta(s) nota(s).\r\r'", 0), 0u);
    EXPECT_NE(d.messages()[0].text.find("'\r\rEsta operação será cancelada."), std::string::npos);
    EXPECT_TRUE(card().empty());
    EXPECT_TRUE(items().empty());
}

TEST_F(SettlementRunTest, ACustomerWithNothingOverdueLeftKeepsNoInterestEntry)
{
    note("000001", "000013", "100,00", rt::Date(2026, 1, 10), rt::Currency::parse("5").value());
    shop.exec("INSERT INTO LancCliente (Codigo2, Cliente, Valor, Processamento, Historico) "
              "VALUES ('500001', '000013', 5, '2026-03-01', '004')");
    SettlementEntries e = cash("105,00", "105,00", "0,00", {"000001"});
    e.customerCode = "000013";
    e.customerName = "D'Ávila Comércio";
    e.interestShown = true;
    e.totalInterest = rt::Currency::parse("5").value();
    ASSERT_TRUE(SettlementRun(e).RunSettlement());
    EXPECT_EQ(card("000013"), (std::vector<std::string>{"005|105.0000", "008|5.0000"}));
}

TEST_F(SettlementRunTest, TheInterestEntryTakesANameWithAnApostrophe)
{
    note("000001", "000013", "100,00", rt::Date(2026, 1, 10));
    note("000002", "000013", "100,00", rt::Date(2026, 2, 10));
    SettlementEntries e = cash("200,00", "100,00", "-100,00", {"000001"});
    e.customerCode = "000013";
    e.customerName = "D'Ávila Comércio";
    ASSERT_TRUE(SettlementRun(e).RunSettlement());
    EXPECT_EQ(shop.rows("SELECT DescCliente, Cidade, printf('%.2f', Valor) FROM LancCliente WHERE Historico = '004'"),
              (std::vector<std::string>{"D'Ávila Comércio|Jundiaí|2.00"}));
}

TEST_F(SettlementRunTest, AChequePartOffersTheChequeRegisterForThatAmount)
{
    note("000001", "000012", "1.500,00", rt::Date(2026, 4, 10));
    std::string amount, topic;
    core::WindowOverride cheques("FrmCadastroChequeBaixa", [&] {
        amount = core::ChequeAmountToRegister;
        topic = core::HelpTopic;
    });
    SettlementEntries e = cash("1.500,00", "1.500,00", "0,00", {"000001"});
    e.cash.clear();
    e.cheque = "1.500,00";
    d.answer(ui::mb::Yes);
    ASSERT_TRUE(SettlementRun(e).RunSettlement());
    EXPECT_EQ(d.lastMessage().text, "Deseja cadastrar os cheques referentes a esta baixa agora?");
    EXPECT_EQ(d.lastMessage().style, 36);
    EXPECT_EQ(amount, "1500");
    EXPECT_EQ(topic, "BaixaNota");
    EXPECT_EQ(core::HelpTopic, "");
}

}  // namespace
