// The settlement run behind "Baixa de Notas": the card entries, the header,
// the notes paid oldest due first and interest before principal, the items,
// the surplus question, the interest recomputed in the same write, the cheque
// register, a failure that leaves nothing half-written, a discount above the
// notes refused, and notes changed by another workstation between the
// screen's listing and "Baixar" refused as listed.
#include <gtest/gtest.h>

#include <ostream>
#include <tuple>

#include "NotesFixture.h"
#include "core/WindowRegistry.h"
#include "customers/FrmBaixaNota.h"
#include "customers/PesquisaNota.h"
#include "customers/SettlementRun.h"
#include "customers/SettlementTotals.h"
#include "platform/runtime/Format.h"
#include "platform/ui/MessageBox.h"
#include "support/SecondWorkstation.h"

namespace {

using customers::SettlementEntries;
using customers::SettlementRun;

class SettlementRunTest : public customers_test::NotesFixture {
protected:
    SettlementRunTest() { aClerkWhoTypesTodaysDate(); }

    // Notes A (due 10/01, 100,00 + 5,00) and B (due 10/02, 100,00 + 2,00) of customer 000012.
    void twoNotes()
    {
        note("000001", "000012", "100,00", rt::Date(2026, 1, 10), rt::Currency::parse("5").value());
        note("000002", "000012", "100,00", rt::Date(2026, 2, 10), rt::Currency::parse("2").value());
    }
    SettlementEntries cash(const std::string& selected, const std::string& received, std::vector<std::string> codes)
    {
        SettlementEntries e;
        e.customerCode = "000012";
        e.customerName = "Maria Da Silva";
        e.authoriserCode = "001";
        e.authoriserName = "Gerente Paulo";
        e.remarks = "Pago No Balcão";
        e.selectedTotal = selected;
        e.cash = received;
        for (const auto& c : codes)
            e.noteLines.push_back(line(c));
        return e;
    }
};

TEST_F(SettlementRunTest, PaysTheOldestNoteFirstAndTheInterestBeforeThePrincipal)
{
    twoNotes();
    SettlementEntries e = cash("207,00", "150,00", {"000002", "000001"});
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
        SettlementRun run(cash("207,00", "250,00", {"000001"}));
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
    SettlementEntries e = cash("333,33", "300,00", {"000001"});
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
    SettlementEntries e = cash("200,00", "150,00", {"000001", "000002"});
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
    ASSERT_TRUE(SettlementRun(cash("150,00", "70,00", {"000003", "000007", "000005"})).RunSettlement());
    EXPECT_EQ(items(), (std::vector<std::string>{"000001|000005|50.00", "000001|000007|20.00"}));
    EXPECT_EQ(notes(), (std::vector<std::string>{"000003|N||", "000005|S|50.00|", "000007|N|20.00|"}));
}

TEST_F(SettlementRunTest, APaymentSmallerThanTheInterestLeavesTheRestOwedAndEarningFromItsDay)
{
    note("000001", "000012", "100,00", rt::Date(2026, 1, 10), rt::Currency::parse("5").value());
    SettlementEntries e = cash("105,00", "3,00", {"000001"});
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
    dayMovesTo(rt::Date(2026, 4, 1));
    rerun();
    EXPECT_EQ(notes(), (std::vector<std::string>{"000001|N|-2.00|3.06"}));
}

TEST_F(SettlementRunTest, OnlyOtherHistoryStillPostsAZeroPaymentEntry)
{
    note("000001", "000012", "80,00", rt::Date(2026, 4, 10));
    SettlementEntries e = cash("80,00", "80,00", {"000001"});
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
    SettlementEntries e = cash("207,00", "207,00", {"000001", "000002"});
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
    SettlementEntries e = cash("207,00", "150,00", {"000001", "000002"});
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
    EXPECT_FALSE(SettlementRun(cash("200,00", "200,00", {"000001", "000002"})).RunSettlement());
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
    SettlementEntries e = cash("105,00", "105,00", {"000001"});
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
    SettlementEntries e = cash("200,00", "100,00", {"000001"});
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
    SettlementEntries e = cash("1.500,00", "1.500,00", {"000001"});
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

// 15,00 off a note of 10,00 with 1,00 in cash would pay the customer 5,00
// out of the cash, or credit him 6,00: a discount above what is settled is
// refused, before the surplus question, with nothing written. The run
// decides on the notes as stored, not on the total handed over.
TEST_F(SettlementRunTest, ADiscountAboveTheNotesIsRefusedWithNothingWritten)
{
    struct Case {
        const char* name;
        const char* selected;   // the screen's total of the notes
        const char* discount;
        bool inReais;
        bool settled;
    };
    const Case cases[] = {
        {"15,00 off 10,00", "10,00", "15,00", true, false},
        {"150 % off 10,00", "10,00", "150", false, false},
        {"15,00 off a note of 10,00 handed over as 20,00", "20,00", "15,00", true, false},
        {"10,00 off 10,00", "10,00", "10,00", true, true},
        {"100 % off 10,00", "10,00", "100", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* table : {"Nota", "LancCliente", "NotaBaixa", "NotaBaixaItens"})
            shop.exec(std::string("DELETE FROM ") + table);
        saleNote("000001", "000012", "10,00", rt::Date(2026, 4, 10));
        SettlementEntries e = cash(c.selected, "1,00", {"000001"});
        e.discountText = c.discount;
        e.discountInReais = c.inReais;
        d.clearMessages();
        if (c.settled)
            d.answer(ui::mb::No);   // the 1,00 handed back as change
        EXPECT_EQ(SettlementRun(e).RunSettlement(), c.settled);
        EXPECT_EQ(d.pendingAnswers(), 0);
        if (!c.settled) {
            ASSERT_EQ(d.messages().size(), 1u);
            EXPECT_EQ(d.messages()[0].text, customers::DiscountAboveNotesText);
            EXPECT_EQ(d.messages()[0].style, 48);
            EXPECT_EQ(card(), std::vector<std::string>{"002|10.0000"});
            EXPECT_TRUE(shop.rows("SELECT * FROM NotaBaixa").empty());
            EXPECT_EQ(notes(), std::vector<std::string>{"000001|N||"});
        } else {
            EXPECT_EQ(card(), (std::vector<std::string>{"002|10.0000", "005|0.0000", "007|10.0000"}));
            EXPECT_EQ(shop.rows("SELECT printf('%.2f', Valor) FROM NotaBaixa"), std::vector<std::string>{"10.00"});
            EXPECT_EQ(shop.rows("SELECT Nota, printf('%.2f', Valor) FROM NotaBaixaItens"),
                      std::vector<std::string>{"000001|10.00"});
        }
        expectCardMatchesNotes();
        EXPECT_FALSE(shop.database().inTransaction());
    }
}

// The settlement screen lists customer 000012's notes; between the listing
// and "Baixar" another workstation changes them on a connection of its own,
// its write ending as that workstation's does, with the customers' interest
// charged again. A settlement pays only the notes listed, as listed: when
// one of them changed, nothing is stored and the clerk is told; once the
// notes are chosen again, the settlement stores what the screen then shows.
// Either way every figure is accounted for: the card equals the open notes
// for both customers, each settlement's items are its money, and no
// settlement pays another customer's note.
struct Race {
    const char* name;
    std::string elsewhere;
    std::vector<std::string> rerunFor;   // customers whose interest that write charged again
    const char* message;                 // "" when the settlement is stored as listed
    const char* listedAgain;             // the total of customer 000012's notes chosen again
};

void PrintTo(const Race& race, std::ostream* out)
{
    *out << race.name;
}

const char* const AlteredText = "Atenção!!! O valor, o vencimento ou os juros de uma ou mais notas selecionadas "
                                "foram alterados por outro usuário. Selecione-as novamente.";

const Race Races[] = {
    // Card entry 000001 altered to customer 000013 on the card entry screen:
    // its notes follow it.
    {"EntryMovedToAnotherCustomer",
     "UPDATE LancCliente SET Cliente = '000013', DescCliente = 'D''ÁVILA COMÉRCIO' WHERE Codigo = '000001';"
     "UPDATE Nota SET Cliente = '000013', Juros = NULL WHERE CodigoL = '000001'",
     {"000012", "000013"},
     "Atenção!!! Uma ou mais notas selecionadas foram transferidas para outro cliente por outro usuário. "
     "Selecione-as novamente.",
     "205,10"},
    {"EntryValueChanged",
     "UPDATE LancCliente SET Valor = 60 WHERE Codigo = '000001';"
     "UPDATE Nota SET Valor = 30, Juros = NULL WHERE CodigoL = '000001'",
     {"000012"}, AlteredText, "265,10"},
    // The overdue note moved past today on the note maintenance: its 5,10
    // of interest cleared.
    {"DueDateMovedLater", "UPDATE Nota SET Vencimento = '2026-04-20', Juros = NULL WHERE Codigo = '000001'",
     {"000012"}, AlteredText, "250,00"},
    // A note not due when listed moved into the past: 5,10 of interest due.
    {"DueDateMovedIntoThePast", "UPDATE Nota SET Vencimento = '2026-01-10', Juros = NULL WHERE Codigo = '000002'",
     {"000012"}, AlteredText, "260,20"},
    {"AnotherCustomersNoteChanged", "UPDATE Nota SET Vencimento = '2026-06-15' WHERE Codigo = '000005'", {"000013"},
     "", ""},
};

class SettlementRaces : public customers_test::NotesFixture, public ::testing::WithParamInterface<Race> {
protected:
    SettlementRaces()
    {
        // Customer 000012: sale notes 000001 (overdue, 5,10 of interest to
        // today) and 000002 (due next month), and card entry 000001 of 50,00
        // in notes 000003 and 000004. Customer 000013: sale note 000005.
        saleNote("000001", "000012", "100,00", rt::Date(2026, 1, 10));
        saleNote("000002", "000012", "100,00", rt::Date(2026, 4, 10));
        shop.exec("INSERT INTO LancCliente (Codigo, Cliente, DescCliente, Historico, DescHistorico, Processamento, "
                  "Parcelas, Valor) "
                  "VALUES ('000001', '000012', 'MARIA DA SILVA', '002', 'Venda', '2026-03-01', 2, 50)");
        for (const auto& [code, instalment, due] : {std::tuple{"000003", 1, "2026-04-20"}, {"000004", 2, "2026-05-20"}})
            shop.exec("INSERT INTO Nota (Codigo, Cliente, Valor, Processamento, Vencimento, NParcela, QParcela, "
                      "Baixado, CodigoL) VALUES (?, '000012', 25, '2026-03-01', ?, ?, 2, 'N', '000001')",
                      {code, due, instalment});
        saleNote("000005", "000013", "40,00", rt::Date(2026, 4, 15));
        rerun();
    }

    // Customer 000012's open notes, all chosen, taken to payment with their
    // whole total in cash, today's date and the authoriser.
    void listAndPay(const std::string& total)
    {
        d.type(f->TxtCliente, "12\n");
        d.onModal<customers::PesquisaNota>([this](customers::PesquisaNota&) {
            d.press(ui::Key::End, ui::Mod::Shift);   // every line
            d.press(ui::Key::Enter);
        });
        d.answer(ui::mb::No);
        d.click(f->CmdSelecionaNota);
        ASSERT_EQ(f->LblValor.caption(), total);
        d.click(f->CmdEfetuarBaixa);
        d.click(f->ChkDinheiro);
        d.click(f->TxtDinheiro);
        std::string typed = total;
        std::erase(typed, '.');
        d.type(typed + "\n\n1\n");
        ASSERT_EQ(f->LblSaldo.caption(), "0,00");
    }

    void expectEveryFigureAccountedFor() const
    {
        expectCardMatchesNotes({}, "000012");
        expectCardMatchesNotes({}, "000013");
        EXPECT_EQ(shop.rows("SELECT Codigo FROM NotaBaixa WHERE round(Valor, 2) <> round((SELECT IFNULL(SUM(Valor), 0) "
                            "FROM NotaBaixaItens i WHERE i.Codigo = NotaBaixa.Codigo), 2)"),
                  std::vector<std::string>{})
            << "settlements whose items are not their money";
        EXPECT_EQ(shop.rows("SELECT Codigo FROM Nota WHERE round(IFNULL(ValorPago, 0), 2) <> "
                            "round((SELECT IFNULL(SUM(Valor), 0) FROM NotaBaixaItens WHERE Nota = Nota.Codigo), 2)"),
                  std::vector<std::string>{})
            << "paid amounts that are not the sum of their items";
        EXPECT_EQ(shop.rows("SELECT i.Nota FROM NotaBaixaItens i JOIN NotaBaixa b ON b.Codigo = i.Codigo "
                            "JOIN Nota n ON n.Codigo = i.Nota WHERE n.Cliente <> b.Cliente"),
                  std::vector<std::string>{})
            << "a settlement paying another customer's note";
        EXPECT_FALSE(shop.database().inTransaction());
    }

    std::vector<std::string> openNotesOf12() const
    {
        return shop.rows("SELECT Codigo FROM Nota WHERE Cliente = '000012' AND Baixado = 'N' ORDER BY Codigo");
    }

    customers::FrmBaixaNota* f = nullptr;
};

TEST_P(SettlementRaces, BetweenListingAndBaixar)
{
    const Race& race = GetParam();
    f = &d.start<customers::FrmBaixaNota>();
    listAndPay("255,10");
    d.clearMessages();
    testsupport::RunElsewhere(shop.path(), race.elsewhere);
    for (const std::string& client : race.rerunFor)
        rerun(client);
    d.click(f->CmdBaixar);

    if (!*race.message) {
        EXPECT_TRUE(d.messages().empty()) << d.lastMessage().text;
        EXPECT_EQ(openNotesOf12(), std::vector<std::string>{});
        EXPECT_EQ(shop.rows("SELECT printf('%.2f', Valor) FROM NotaBaixa"), std::vector<std::string>{"255.10"});
        expectEveryFigureAccountedFor();
        return;
    }
    EXPECT_EQ(d.messages().size(), 1u);
    EXPECT_EQ(d.lastMessage().text, race.message);
    EXPECT_TRUE(shop.rows("SELECT * FROM NotaBaixa").empty());
    EXPECT_TRUE(items().empty());
    EXPECT_TRUE(shop.rows("SELECT * FROM LancCliente WHERE Historico IN ('005', '008')").empty());
    EXPECT_EQ(f->TxtDinheiro.text(), "255,10");
    EXPECT_EQ(d.focused(), &f->CmdLimpar);
    expectEveryFigureAccountedFor();

    // Chosen again, the notes are settled as they now stand.
    d.click(f->CmdLimpar);
    listAndPay(race.listedAgain);
    d.clearMessages();
    d.click(f->CmdBaixar);
    EXPECT_TRUE(d.messages().empty()) << d.lastMessage().text;
    EXPECT_EQ(openNotesOf12(), std::vector<std::string>{});
    expectEveryFigureAccountedFor();
}

INSTANTIATE_TEST_SUITE_P(Changes, SettlementRaces, ::testing::ValuesIn(Races),
                         [](const ::testing::TestParamInfo<Race>& info) { return std::string(info.param.name); });

}  // namespace
