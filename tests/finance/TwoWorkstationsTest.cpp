// Payables and issued cheques with a second workstation: between the moment
// this screen read its rows and its save, another connection changes them.
// Each case ends in the operation's normal result or in its refusal with
// nothing written, and the books still agree: the bank's book balance is its
// opening less the entries, every payable's paid amount the sum of its
// payment rows, every cheque's entry the sum of the payments made with it.
#include <gtest/gtest.h>

#include <functional>

#include "PayablesFixture.h"
#include "finance/ChequeIssue.h"
#include "platform/db/Database.h"

namespace {

using finance::PayablesRefusal;
using payablestest::day;

class TwoWorkstations : public payablestest::PayablesShop, public ::testing::Test {
protected:
    TwoWorkstations() : other(db::Database::open(shop.path())) {}

    static finance::PaymentValues paying(const char* form, const char* value, const rt::Value& date = day(5, 3))
    {
        auto p = payment("00001", date);
        const std::string f = form;
        (f == "cash" ? p.cash : f == "bank" ? p.bank : p.other) = amount(value);
        return p;
    }
    static finance::IssuedCheque cheque(const char* value, rt::Currency listedOpen)
    {
        finance::IssuedCheque c;
        c.bank = "001";
        c.branch = "1234";
        c.account = "5555-5";
        c.number = "000321";
        c.dueDate = day(20, 3);
        c.processing = day(2, 3);
        c.amount = *rt::Currency::parse(value);
        c.company = "001";
        c.grupo = "0100";
        c.authoriser = "005";
        c.payables = {{"00001", listedOpen}};
        return c;
    }

    db::Database other;
};

TEST_F(TwoWorkstations, EachOperationEndsWholeOrRefusedWithNothingWritten)
{
    const rt::Currency hundred = *rt::Currency::parse("100");
    const finance::LedgerEntry ledger{"00012", "D'Ávila & Cia", {}, {}, "005", "Marta Lima", {}, {}};
    struct Case {
        const char* name;
        std::function<void()> shown;        // what this screen read, before the other station
        std::function<void()> meanwhile;    // the other station
        std::function<void()> save;         // this screen's save
        const char* refusal;                // nullptr: the normal result
        std::function<void()> result = {};  // checks of the normal result
    };
    std::string shownPayment;
    const Case cases[] = {
        {"payment with interest of a payable settled elsewhere", [] {},
         [&] { finance::SettlePayable(other, paying("other", "100,00")); },
         [&] {
             auto p = paying("cash", "5,00");
             p.interest = *rt::Currency::parse("5");
             finance::SettlePayable(shop.database(), p);
         },
         finance::ChangedMeanwhileText},
        {"payment of the rest of a payable partly paid elsewhere", [] {},
         [&] { finance::SettlePayable(other, paying("other", "40,00")); },
         [&] { finance::SettlePayable(shop.database(), paying("cash", "60,00")); }, nullptr,
         [&] { EXPECT_EQ(payableRow("00001"), "100.00|0.00|0.00|0.00|100.00|S|2026-03-05"); }},
        {"payment from an account deleted elsewhere", [] {},
         [&] { other.execute("DELETE FROM ContaCorrente"); },
         [&] { finance::SettlePayable(shop.database(), paying("bank", "100,00")); }, finance::AccountNotRegisteredText},
        {"payment under a history turned to a credit elsewhere", [] {},
         [&] { other.execute("UPDATE Historico SET Tipo = 'C' WHERE Codigo = '001'"); },
         [&] { finance::SettlePayable(shop.database(), paying("bank", "100,00")); }, finance::CreditHistoryText},
        {"alteration of a payable paid elsewhere", [] {},
         [&] { finance::SettlePayable(other, paying("other", "40,00")); },
         [&] { finance::SavePayable(shop.database(), record("00001", "90,00"), finance::SaveMode::Alter); },
         finance::AlreadyPaidText},
        {"reversal of a payment followed by another elsewhere",
         [&] { shownPayment = finance::SettlePayable(shop.database(), paying("other", "40,00")); },
         [&] { finance::SettlePayable(other, paying("other", "10,00", day(6, 3))); },
         [&] { finance::ReverseLatestPayment(shop.database(), "00001", shownPayment, false, ledger); },
         finance::ChangedMeanwhileText},
        {"cheque for a payable partly paid elsewhere", [] {},
         [&] { finance::SettlePayable(other, paying("other", "30,00")); },
         [&] { finance::IssueCheque(shop.database(), cheque("100,00", hundred), true); },
         finance::SelectionChangedText},
        {"cheque for a payable deleted elsewhere", [] {}, [&] { finance::DeletePayable(other, "00001"); },
         [&] { finance::IssueCheque(shop.database(), cheque("100,00", hundred), true); },
         finance::SelectionChangedText},
        {"deletion of a cheque whose entry was reconciled elsewhere",
         [&] { finance::IssueCheque(shop.database(), cheque("100,00", hundred), true); },
         [&] { other.execute("UPDATE LancContaCorrente SET Conciliacao = 'S'"); },
         [&] { finance::DeleteIssuedCheque(shop.database(), {"001", "1234", "5555-5", "000321"}); },
         finance::ChequeEntryReconciledText},
        {"deletion of a cheque after another station paid the payable's next instalment",
         [&] { finance::IssueCheque(shop.database(), cheque("60,00", hundred), true); },
         [&] { finance::SettlePayable(other, paying("other", "40,00")); },
         [&] { finance::DeleteIssuedCheque(shop.database(), {"001", "1234", "5555-5", "000321"}); }, nullptr,
         [&] { EXPECT_EQ(payableRow("00001").substr(0, 31), "100.00|60.00|0.00|0.00|40.00|N|"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        shop.exec("DELETE FROM ContaPagar");
        shop.exec("DELETE FROM ContaPagarBaixa");
        shop.exec("DELETE FROM LancContaCorrente");
        shop.exec("DELETE FROM Cheque");
        shop.exec("DELETE FROM ContaCorrente");
        shop.exec("INSERT INTO ContaCorrente (codigo, agencia, conta, correntista, saldoatual, TotalCredito, "
                  "TotalDebito, saldocatual) VALUES ('001', '1234', '5555-5', 'Kesmor Ltda', 1000, 1200, 200, 800)");
        shop.exec("UPDATE Historico SET Tipo = 'D' WHERE Codigo = '001'");
        savePayable("00001");
        c.shown();
        c.meanwhile();
        const auto before = picture();
        if (c.refusal) {
            try {
                c.save();
                ADD_FAILURE() << "saved over the other station's change";
            } catch (const PayablesRefusal& r) {
                EXPECT_EQ(r.message, c.refusal);
            }
            EXPECT_EQ(picture(), before);
        } else {
            c.save();
            c.result();
        }
        if (!shop.rows("SELECT 1 FROM ContaCorrente").empty())
            expectBooksAgree();
    }
}

}  // namespace
