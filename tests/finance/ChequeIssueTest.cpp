// Issuing a cheque: the cheque row, its bank entry and the debit, kept whole
// or not written at all; an earlier entry under the cheque's key taken only
// when it can be this cheque's own.
#include <gtest/gtest.h>

#include <functional>

#include "PayablesFixture.h"
#include "core/AmountInWords.h"
#include "finance/ChequeIssue.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Text.h"

namespace {

using finance::PayablesRefusal;
using finance::PayablesStepFailure;
using payablestest::day;

class ChequeIssue : public payablestest::PayablesShop, public ::testing::Test {
protected:
    ChequeIssue() { shop.exec("UPDATE ContaCorrente SET TotalDebito = 250"); }

    static finance::IssuedCheque cheque(const char* amount = "120,50", const std::string& number = "000123")
    {
        // The fixture's cheque, paying no payable, under `number` and with
        // the names the screen shows.
        finance::IssuedCheque c = issuedCheque(amount, {});
        c.payables.clear();
        c.number = number;
        c.bankName = "BB";
        c.branchName = "Centro";
        c.accountName = "Kesmor Ltda";
        c.companyName = "Kesmor";
        c.descGrupo = "Fornecedores";
        c.tipoGrupo = "D";
        c.authoriserName = "Marta Lima";
        c.payee = "D'Ávila & Cia";
        c.remark = "Pagamento de mármore";
        return c;
    }
    void issue(const finance::IssuedCheque& c, bool postToBank = true)
    {
        finance::IssueCheque(shop.database(), c, postToBank);
    }
    std::vector<std::string> entries() const
    {
        return shop.rows("SELECT Historico, DescHistorico, Documento, substr(Data, 1, 10), printf('%.2f', Valor), "
                         "Controle, Conciliacao, Observacao FROM LancContaCorrente ORDER BY Documento");
    }
    std::string figures() const
    {
        const auto b = balances();
        const auto f = [](rt::Currency c) { return rt::Format(rt::Value(c), "##,###,##0.00"); };
        return f(b.book) + "/" + f(b.debits) + "/" + f(b.reconciled);
    }
};

TEST_F(ChequeIssue, PostsTheChequeItsEntryAndTheDebit)
{
    auto c = cheque();
    c.remark = std::string(55, 'x') + "çãéíóúü";   // 62 characters, accents past the 60th
    issue(c);

    EXPECT_EQ(figures(), "879,50/370,50/800,00");
    EXPECT_EQ(entries(), (std::vector<std::string>{"001|CHEQUE|000123|2026-03-20|120.50|99999|N|" + std::string(55, 'x')
                                                   + "çãéíó"}));
    EXPECT_EQ(shop.rows("SELECT Cheque, substr(Vencimento, 1, 10), printf('%.2f', Valor), TipoGrupo, Nominal, "
                        "Observacao FROM Cheque"),
              (std::vector<std::string>{"000123|2026-03-20|120.50|D|D'Ávila & Cia|" + c.remark}));
}

TEST_F(ChequeIssue, AmountInWordsIsCutToTheColumn)
{
    issue(cheque("1.777.777,77"));
    const auto words = shop.rows("SELECT Extenso FROM Cheque").front();
    const std::string whole = core::AmountInWords(rt::Value(*rt::Currency::parse("1.777.777,77")), true);
    ASSERT_GT(rt::Len(whole), 100u);
    EXPECT_EQ(rt::Len(words), 100u);
    EXPECT_EQ(whole.rfind(words, 0), 0u);
}

TEST_F(ChequeIssue, PaymentChequeWritesOnlyTheChequeRow)
{
    const auto before = picture();
    issue(cheque(), false);
    auto after = picture();
    EXPECT_EQ(after["Cheque"].size(), 1u);
    after["Cheque"] = before.at("Cheque");
    EXPECT_EQ(after, before);
}

// A write failing at each step leaves every table as it was.
TEST_F(ChequeIssue, AFailedStepLeavesEveryTableAsItWas)
{
    for (const char* table : {"Cheque", "LancContaCorrente", "ContaCorrente"}) {
        SCOPED_TRACE(table);
        const auto before = picture();
        breakWrites(table);
        EXPECT_THROW(issue(cheque()), PayablesStepFailure);
        mendWrites(table);
        EXPECT_EQ(picture(), before);
    }
}

TEST_F(ChequeIssue, ARepeatedNumberFailsWithTheRetryQuestion)
{
    issue(cheque());
    const auto before = picture();
    try {
        issue(cheque("50,00"));
        ADD_FAILURE() << "a second cheque 000123 was issued";
    } catch (const PayablesStepFailure& f) {
        EXPECT_EQ(finance::ChequeRetryQuestion(f).rfind("Atenção!!! Ocorreu um erro na gravação deste registro.\r\n'", 0),
                  0u);
        EXPECT_TRUE(finance::ChequeRetryQuestion(f).ends_with("'\r\nDeseja tentar a gravação novamente?"));
    }
    EXPECT_EQ(picture(), before);
}

// An entry already under the cheque's key: (value, reconciled, control) -> taken?
TEST_F(ChequeIssue, AnEarlierEntryIsTakenOnlyWhenItCanBeThisCheque)
{
    struct Case {
        const char* valor;
        const char* conciliacao;
        const char* controle;
        bool taken;
    };
    for (const Case& k : {Case{"120.50", "N", "99999", true}, Case{"120.50", "N", "", true},
                          Case{"100.00", "N", "99999", false}, Case{"120.50", "S", "99999", false},
                          Case{"120.50", "N", "00007", false}}) {
        SCOPED_TRACE(std::string(k.valor) + k.conciliacao + k.controle);
        shop.exec("DELETE FROM Cheque");
        shop.exec("DELETE FROM LancContaCorrente");
        shop.exec("INSERT INTO LancContaCorrente (Banco, Agencia, Conta, Historico, Documento, Valor, Conciliacao, "
                  "Controle) VALUES ('001', '1234', '5555-5', '001', '000123', ?, ?, ?)",
                  {rt::Value(std::stod(k.valor)), std::string(k.conciliacao), std::string(k.controle)});
        const auto before = picture();
        if (k.taken) {
            issue(cheque());
            auto after = picture();
            EXPECT_EQ(after["Cheque"].size(), 1u);
            after["Cheque"] = before.at("Cheque");
            EXPECT_EQ(after, before);   // the entry and the balances as they were
        } else {
            try {
                issue(cheque());
                ADD_FAILURE() << "issued over another entry";
            } catch (const PayablesRefusal& r) {
                EXPECT_EQ(r.style, 16);
                EXPECT_EQ(r.message, finance::BankDocumentUsedText);
            }
            EXPECT_EQ(picture(), before);
        }
    }
}

// --- Paying the selected payables ------------------------------------------

// 00001: 100,00 with 10,00 interest and 5,00 discount, 30,00 paid; 00002: 80,00 open.
class ChequePayingPayables : public ChequeIssue {
protected:
    ChequePayingPayables()
    {
        savePayable("00001");
        savePayable("00002", "80,00");
        auto part = payment("00001");
        part.other = amount("30,00");
        part.interest = *rt::Currency::parse("10");
        part.discount = *rt::Currency::parse("5");
        finance::SettlePayable(shop.database(), part);
    }
    // The payables as the cheque screen lists them now, with their open amounts.
    std::vector<finance::ListedPayable> listed(const std::vector<std::string>& controles) const
    {
        std::vector<finance::ListedPayable> out;
        for (const std::string& controle : controles) {
            const auto open = shop.rows("SELECT IFNULL(ValorAtual, 0) FROM ContaPagar WHERE Controle = ?", {controle});
            out.push_back({controle, open.empty() ? rt::Currency{} : *rt::Currency::parse(open.front())});
        }
        return out;
    }
    finance::IssuedCheque paying(const std::vector<std::string>& payables, const char* value = "75,00") const
    {
        return payingListed(listed(payables), value);
    }
    static finance::IssuedCheque payingListed(std::vector<finance::ListedPayable> payables, const char* value)
    {
        auto c = cheque(value);
        c.payables = std::move(payables);
        return c;
    }
    // Every payable's paid amount is the sum of its payment rows.
    void expectPaidIsSumOfPayments() const
    {
        EXPECT_EQ(shop.rows("SELECT p.Controle FROM ContaPagar p WHERE printf('%.2f', IFNULL(p.ValorPago, 0)) <> "
                            "(SELECT printf('%.2f', IFNULL(SUM(b.Valor), 0)) FROM ContaPagarBaixa b "
                            "WHERE b.Controle = p.Controle)"),
                  std::vector<std::string>{});
    }
};

TEST_F(ChequePayingPayables, PaysTheOpenAmountWithItsPaymentRowAndLedgerEntry)
{
    issue(paying({"00001"}));

    EXPECT_EQ(payableRow("00001"), "100.00|0.00|10.00|5.00|105.00|S|2026-03-02");
    EXPECT_EQ(shop.rows("SELECT printf('%.2f', Valor), printf('%.2f', EmBanco), printf('%.2f', Juros), "
                        "printf('%.2f', Desconto), EmDinheiro IS NULL, EmCheque IS NULL, Banco, Agencia, Conta, "
                        "Historico, Documento, Autoriza FROM ContaPagarBaixa WHERE Controle = '00001' AND "
                        "Documento = '000123'"),
              (std::vector<std::string>{"75.00|75.00|0.00|0.00|1|1|001|1234|5555-5|001|000123|005"}));
    EXPECT_EQ(shop.rows("SELECT printf('%.2f', Valor), Observacoes FROM LancFornecedor WHERE Historico = '021' "
                        "AND CodigoVenda = '00001' ORDER BY Codigo2 DESC LIMIT 1"),
              (std::vector<std::string>{"75.00|Pagamento de mármore"}));
    EXPECT_EQ(payableRow("00002"), "80.00|80.00||||N|");
    expectPaidIsSumOfPayments();
}

TEST_F(ChequePayingPayables, PaysEverySelectedPayableInFull)
{
    issue(paying({"00001", "00002"}, "155,00"));
    EXPECT_EQ(payableRow("00001").substr(0, 25), "100.00|0.00|10.00|5.00|10");
    EXPECT_EQ(payableRow("00002"), "80.00|0.00|||80.00|S|2026-03-02");
    EXPECT_EQ(shop.rows("SELECT printf('%.2f', SUM(Valor)) FROM ContaPagarBaixa WHERE Documento = '000123'"),
              (std::vector<std::string>{"155.00"}));
    EXPECT_EQ(figures(), "845,00/405,00/800,00");
    expectPaidIsSumOfPayments();
}

// Deleted, settled or partly paid elsewhere after it was listed: nothing of
// the cheque is written.
TEST_F(ChequePayingPayables, APayableChangedMeanwhileRefusesTheCheque)
{
    for (const char* sql :
         {"UPDATE ContaPagar SET ValorPago = 30, ValorAtual = 50 WHERE Controle = '00002'",
          "UPDATE ContaPagar SET Baixado = 'S', ValorAtual = 0 WHERE Controle = '00002'",
          "DELETE FROM ContaPagar WHERE Controle = '00002'"}) {
        SCOPED_TRACE(sql);
        const auto shown = listed({"00001", "00002"});
        otherWorkstation(sql);
        const auto before = picture();
        try {
            issue(payingListed(shown, "155,00"));
            ADD_FAILURE() << "paid a payable that changed";
        } catch (const PayablesRefusal& r) {
            EXPECT_EQ(r.message, finance::SelectionChangedText);
        }
        EXPECT_EQ(picture(), before);
    }
}

TEST_F(ChequePayingPayables, AFailedPayableStepLeavesEveryTableAsItWas)
{
    for (const char* table : {"ContaPagar", "LancFornecedor", "ContaPagarBaixa"}) {
        SCOPED_TRACE(table);
        const auto before = picture();
        breakWrites(table);
        try {
            issue(paying({"00001"}));
            ADD_FAILURE() << "saved with a broken table";
        } catch (const PayablesStepFailure& f) {
            EXPECT_EQ(finance::ChequeRetryStyle(f), 52);
            EXPECT_TRUE(finance::ChequeRetryQuestion(f).ends_with("'\r\rDeseja tentar novamente?"));
        }
        mendWrites(table);
        EXPECT_EQ(picture(), before);
    }
}

// --- Deleting a cheque ---------------------------------------------------------

finance::ChequeKey chequeKey()
{
    return {"001", "1234", "5555-5", "000123"};
}

TEST_F(ChequeIssue, DeletingGivesTheAmountBack)
{
    issue(cheque());
    finance::DeleteIssuedCheque(shop.database(), chequeKey());
    EXPECT_EQ(figures(), "1.000,00/250,00/800,00");
    EXPECT_EQ(entries(), std::vector<std::string>{});
    EXPECT_EQ(shop.rows("SELECT COUNT(*) FROM Cheque"), (std::vector<std::string>{"0"}));
}

// A reconciled entry, a payment's entry: refused, nothing changed.
TEST_F(ChequeIssue, DeletingIsRefusedWhenItsEntryIsReconciledOrAPayments)
{
    issue(cheque());
    const struct {
        const char* sql;
        const char* message;
    } cases[] = {
        {"UPDATE LancContaCorrente SET Conciliacao = 'S'", finance::ChequeEntryReconciledText},
        {"UPDATE LancContaCorrente SET Controle = '00007'",
         "Atenção!!! Este lançamento foi efetuado através da tela de contas a pagar referente ao controle nº 00007, "
         "portanto, ele deve ser extornado pela tela de contas a pagar pela opção de extorno."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        shop.exec("DELETE FROM Cheque");
        shop.exec("DELETE FROM LancContaCorrente");
        shop.exec("UPDATE ContaCorrente SET saldoatual = 1000, TotalDebito = 250");
        issue(cheque());
        shop.exec(c.sql);
        const auto before = picture();
        try {
            finance::DeleteIssuedCheque(shop.database(), chequeKey());
            ADD_FAILURE() << "deleted";
        } catch (const PayablesRefusal& r) {
            EXPECT_EQ(r.message, c.message);
        }
        EXPECT_EQ(picture(), before);
    }
}

// The cheque of a payment made on the payables window, issued there, and
// kept when that payment was reversed: its entry and its payment are gone and
// only its row is left, which held its number. The cheque screen deletes that
// row and nothing else, and the number can be issued again. A cheque that a
// payment still names is refused: a "031" payment keeps its own entry and is
// reversed on the payables window; a "001" payment whose entry is missing is
// not deleted over.
TEST_F(ChequeIssue, AChequeWithNoEntryLeftLosesItsRowAloneAndFreesItsNumber)
{
    const finance::LedgerEntry ledger{"00012", "D'Ávila & Cia", {}, {}, "005", "Marta Lima", "00001", ""};
    // Payable 00001 paid 50,00 through the bank under `history`, the cheque
    // issued on the payment's boxes.
    const auto paidByCheque = [&](const char* history) {
        shop.exec("DELETE FROM ContaPagar");
        savePayable("00001");
        auto p = payment("00001");
        p.bank = amount("50,00");
        p.bankPart.history = history;
        p.bankPart.document = "000123";
        const std::string code = finance::SettlePayable(shop.database(), p);
        issue(cheque("50,00"), false);
        return code;
    };
    const struct {
        const char* name;
        const char* history;
        std::function<void(const std::string&)> then;   // after the payment and its cheque
        const char* refusal;                            // nullptr: deleted
    } cases[] = {
        {"the payment reversed, the cheque kept", "001",
         [&](const std::string& code) {
             finance::ReverseLatestPayment(shop.database(), "00001", code, false, ledger);
         },
         nullptr},
        {"a payment whose entry is missing", "001",
         [&](const std::string&) { shop.exec("DELETE FROM LancContaCorrente"); }, finance::ChequeEntryMissingText},
        {"a 031 payment standing", "031", [](const std::string&) {},
         "Atenção!!! Este lançamento foi efetuado através da tela de contas a pagar referente ao controle nº 00001, "
         "portanto, ele deve ser extornado pela tela de contas a pagar pela opção de extorno."},
        {"the cheque deleted meanwhile", "001",
         [&](const std::string& code) {
             finance::ReverseLatestPayment(shop.database(), "00001", code, true, ledger);
         },
         finance::DeletedMeanwhileText},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.then(paidByCheque(c.history));
        const auto before = picture();
        try {
            finance::DeleteIssuedCheque(shop.database(), chequeKey());
            EXPECT_EQ(c.refusal, nullptr) << "deleted";
        } catch (const PayablesRefusal& r) {
            EXPECT_EQ(r.message, c.refusal ? c.refusal : "");
        }
        auto after = picture();
        if (!c.refusal) {
            EXPECT_TRUE(after["Cheque"].empty());
            after["Cheque"] = before.at("Cheque");
        }
        EXPECT_EQ(after, before);
        if (!c.refusal) {
            issue(cheque());
            EXPECT_EQ(shop.rows("SELECT Cheque, printf('%.2f', Valor) FROM Cheque"),
                      (std::vector<std::string>{"000123|120.50"}));
        }
        for (const char* table : {"ContaPagarBaixa", "LancContaCorrente", "Cheque"})
            shop.exec(std::string("DELETE FROM ") + table);
    }
}

// Paid 30,00 on the payables window, then the rest by the cheque: deleting
// the cheque leaves it 30,00 paid, with a 022 entry and its 020 kept.
TEST_F(ChequePayingPayables, DeletingUndoesOnlyTheChequesPayments)
{
    shop.exec("UPDATE ContaPagar SET Juros = 0, Desconto = 0, ValorAtual = 70 WHERE Controle = '00001'");
    issue(paying({"00001"}, "70,00"));
    finance::DeleteIssuedCheque(shop.database(), chequeKey());

    EXPECT_EQ(payableRow("00001").substr(0, 20), "100.00|70.00|0.00|0.");
    EXPECT_EQ(shop.rows("SELECT printf('%.2f', ValorPago), Baixado FROM ContaPagar WHERE Controle = '00001'"),
              (std::vector<std::string>{"30.00|N"}));
    EXPECT_EQ(shop.rows("SELECT Historico, printf('%.2f', Valor) FROM LancFornecedor WHERE CodigoVenda = '00001' "
                        "ORDER BY Codigo2"),
              (std::vector<std::string>{"020|100.00", "021|30.00", "021|70.00", "022|70.00"}));
    expectPaidIsSumOfPayments();
}

// Saving then deleting leaves every table as before but the ledger and the code marks.
TEST_F(ChequePayingPayables, SavingThenDeletingIsARoundTrip)
{
    auto before = picture();
    issue(paying({"00001", "00002"}, "155,00"));
    finance::DeleteIssuedCheque(shop.database(), chequeKey());
    auto after = picture();
    for (const char* table : {"LancFornecedor", "SerieCodigo"})
        after[table] = before[table];
    EXPECT_EQ(after, before);
}

// Issued, its payments refused by the payables window one by one, then
// deleted on the cheque screen: every figure back where it was. A cheque
// that does not match what the payables owe is not issued at all.
TEST_F(ChequePayingPayables, IssueReverseAndDeleteKeepEveryBalance)
{
    // 00001 owes 75,00 and 00002 80,00.
    const struct {
        const char* name;
        std::vector<std::string> payables;
        const char* amount;
        const char* refusal;
    } cases[] = {
        {"one, its balance", {"00001"}, "75,00", nullptr},
        {"one, less than its balance", {"00001"}, "50,00", nullptr},
        {"one, more than its balance", {"00001"}, "90,00", finance::ExceedsTotalText},
        {"two, their balance", {"00001", "00002"}, "155,00", nullptr},
        {"two, less than their balance", {"00001", "00002"}, "150,00", finance::SelectionChangedText},
    };
    const finance::LedgerEntry ledger{"00012", "D'Ávila & Cia", {}, {}, "005", "Marta Lima", {}, {}};
    // The earlier payment of 00001 before the cheque's day, so the cheque's is its latest.
    shop.exec("UPDATE ContaPagarBaixa SET Data = ?", {day(1, 3)});
    shop.exec("UPDATE ContaPagar SET DataPagamento = ? WHERE Controle = '00001'", {day(1, 3)});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto start = picture();
        if (c.refusal) {
            try {
                issue(paying(c.payables, c.amount));
                ADD_FAILURE() << "issued";
            } catch (const PayablesRefusal& r) {
                EXPECT_EQ(r.message, c.refusal);
            }
            EXPECT_EQ(picture(), start);
            continue;
        }
        issue(paying(c.payables, c.amount));
        expectBooksAgree();
        for (const std::string& payable : c.payables) {
            const auto latest = finance::FindLatestPayment(shop.database(), payable);
            ASSERT_TRUE(latest);
            const auto before = picture();
            try {
                finance::ReverseLatestPayment(shop.database(), payable, latest->code, true, ledger);
                ADD_FAILURE() << "reversed " << payable << " on the payables window";
            } catch (const PayablesRefusal& r) {
                EXPECT_EQ(r.style, 48);
                EXPECT_EQ(r.message, finance::IssuedChequePaymentText);
            }
            EXPECT_EQ(picture(), before);
        }
        finance::DeleteIssuedCheque(shop.database(), chequeKey());
        expectBooksAgree();
        auto after = picture();
        for (const char* table : {"LancFornecedor", "SerieCodigo"})
            after[table] = start.at(table);
        EXPECT_EQ(after, start);
    }
}

// A single payable paid in part by a smaller cheque stays open for the rest.
TEST_F(ChequePayingPayables, ASmallerChequePaysPartOfASinglePayable)
{
    issue(paying({"00002"}, "30,00"));
    EXPECT_EQ(payableRow("00002"), "80.00|50.00|||30.00|N|2026-03-02");
    expectBooksAgree();
}

}  // namespace
