// Issuing a cheque: the cheque row, its bank entry and the debit, kept whole
// or not written at all; an earlier entry under the cheque's key taken only
// when it can be this cheque's own.
#include <gtest/gtest.h>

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
        finance::IssuedCheque c;
        c.bank = "001";
        c.bankName = "BB";
        c.branch = "1234";
        c.branchName = "Centro";
        c.account = "5555-5";
        c.accountName = "Kesmor Ltda";
        c.number = number;
        c.dueDate = day(20, 3);
        c.processing = day(2, 3);
        c.amount = *rt::Currency::parse(amount);
        c.company = "001";
        c.companyName = "Kesmor";
        c.grupo = "0100";
        c.descGrupo = "Fornecedores";
        c.tipoGrupo = "D";
        c.authoriser = "005";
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

}  // namespace
