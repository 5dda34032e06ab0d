// Payables and issued cheques with a second workstation: between the moment
// this screen read its rows and its save, another connection changes them.
// Each case ends in the operation's normal result or in its refusal with
// nothing written, and the books still agree: the bank's book balance is its
// opening less the entries, every payable's paid amount the sum of its
// payment rows, every cheque's entry the sum of the payments made with it.
#include <gtest/gtest.h>

#include <functional>

#include "PayablesFixture.h"
#include "core/DatabaseErrors.h"
#include "core/SystemDatabase.h"
#include "platform/db/Error.h"
#include "finance/CashBookEntry.h"
#include "finance/ChartOfAccounts.h"
#include "finance/ChequeIssue.h"
#include "finance/CashSheet.h"
#include "finance/FrmFechaCaixa.h"
#include "finance/FrmLancCCorrente.h"
#include "finance/FrmLancCaixa.h"
#include "finance/FrmPlanoConta.h"
#include "platform/db/Database.h"
#include "platform/ui/Instance.h"
#include "platform/ui/MessageBox.h"

namespace {

using finance::PayablesRefusal;
using payablestest::day;

// Cases hold this screen's connection, `shop.database()`, and the second one side by side on the
// same database file, so what one commits is what the other finds at its next read. The fixture
// adds only that second connection and a shorthand for payments. The rows, the helpers and the
// book checks come from `PayablesShop`.
class TwoWorkstations : public payablestest::PayablesShop, public ::testing::Test {
protected:
    // Base classes are constructed before members, so the shop and its path already exist when the
    // second connection opens. Making `other` part of an earlier base would break that order.
    TwoWorkstations() : other(db::Database::open(shop.path())) {}

    // Payment of payable 00001 with the whole value put on one form. The default date, 5 March, is
    // the one the settled row shows as 2026-03-05; a case that needs a later payment passes its
    // own date.
    static finance::PaymentValues paying(const char* form, const char* value, const rt::Value& date = day(5, 3))
    {
        auto p = payment("00001", date);
        // The conditional picks the member itself, not a copy, so the assignment lands in `p`. A
        // word other than "cash" or "bank" goes to `p.other`, so a misspelt form does not fail
        // here; it silently becomes a payment in the other form.
        const std::string f = form;
        (f == "cash" ? p.cash : f == "bank" ? p.bank : p.other) = amount(value);
        return p;
    }

    // As a member it is destroyed before the `PayablesShop` base, so this connection goes before
    // the shop it was opened on.
    db::Database other;
};

// Runs a table of cases, each built from three steps: what this screen read, what the other
// station then did, and this screen's save. The loop resets the rows, runs the steps in that order
// and takes a picture of the tables just before the save. A refused case must throw
// `PayablesRefusal` with the expected text and leave that picture unchanged; a normal case runs
// its own checks instead. The books are compared after both kinds.
TEST_F(TwoWorkstations, EachOperationEndsWholeOrRefusedWithNothingWritten)
{
    // Second argument of every `issuedCheque` here. It stays 100,00 even for the cheque of 60,00,
    // because it is the payable's figure as this screen read it, before the other station acted.
    const rt::Currency hundred = *rt::Currency::parse("100");
    const finance::LedgerEntry ledger{"00012", "D'Ávila & Cia", {}, {}, "005", "Marta Lima", {}, {}};
    // `refusal` decides which branch of the loop runs. A case with nullptr must also supply
    // `result`, since calling an empty `std::function` throws `std::bad_function_call`; a refused
    // case may leave it out.
    struct Case {
        const char* name;
        std::function<void()> shown;        // what this screen read, before the other station
        std::function<void()> meanwhile;    // the other station
        std::function<void()> save;         // this screen's save
        const char* refusal;                // nullptr: the normal result
        std::function<void()> result = {};  // checks of the normal result
    };
    // Carries the payment's code from the reversal case's `shown` step to its `save` step. The
    // lambdas hold it by reference, so it has to be declared outside the table and outlive the
    // loop.
    std::string shownPayment;
    // Payable 00001's document typed again as a new payable, stored by the
    // other station after this one's check of the document when the supplier
    // was typed.
    const auto sameBill = [](const char* controle) {
        // `record` derives the document from the code, so 00002 would carry NF00002. Forcing
        // NF00001 on both gives two payables with different codes and one document, and only the
        // check of the document can then refuse the second.
        auto r = record(controle);
        r.documento = "NF00001";
        return r;
    };
    // Two halves of 50,00 due on 31 March and 30 April, together the 100,00 of a payable.
    const std::vector<finance::Instalment> twoHalves{{day(31, 3), amount("50,00")}, {day(30, 4), amount("50,00")}};
    // Codes the instalments were really stored under. The other station takes 00002 first, so the
    // two instalments are expected as 00003 and 00004, their documents numbered NF00003/1 and
    // NF00003/2.
    std::vector<std::string> written;
    // The lambdas are only stored here and run in the loop, after the reset. The last case traces
    // a partial cheque: 60,00 by cheque and 40,00 paid elsewhere settle the 100,00, and deleting
    // the cheque leaves 60,00 owed, 40,00 paid and the mark back at N. Its 31 characters stop just
    // before the payment date.
    const Case cases[] = {
        {"deletion of a payable partly paid elsewhere", [] {},
         [&] { finance::SettlePayable(other, paying("other", "40,00")); },
         [&] { finance::DeletePayable(shop.database(), "00001"); }, finance::AlreadyPaidText},
        {"deletion of a payable paid by a cheque issued elsewhere", [] {},
         [&] { finance::IssueCheque(other, issuedCheque("100,00", hundred), true); },
         [&] { finance::DeletePayable(shop.database(), "00001"); }, finance::AlreadyPaidText},
        {"payable under a document stored elsewhere", [&] { shop.exec("DELETE FROM ContaPagar"); },
         [&] { finance::SavePayable(other, sameBill("00001"), finance::SaveMode::New); },
         [&] { finance::SavePayable(shop.database(), sameBill("00002"), finance::SaveMode::New); },
         finance::DuplicateDocumentText},
        {"instalments of a document stored elsewhere", [&] { shop.exec("DELETE FROM ContaPagar"); },
         [&] { finance::SavePayable(other, sameBill("00001"), finance::SaveMode::New); },
         [&] { finance::WriteInstalments(shop.database(), sameBill("00002"), twoHalves); },
         finance::DuplicateDocumentText},
        {"instalments while another payable takes the next code elsewhere", [] {},
         [&] { finance::SavePayable(other, record("00002"), finance::SaveMode::New); },
         [&] { written = finance::WriteInstalments(shop.database(), record("00003"), twoHalves); }, nullptr,
         [&] {
             EXPECT_EQ(written, (std::vector<std::string>{"00003", "00004"}));
             EXPECT_EQ(shop.rows("SELECT Controle, Documento FROM ContaPagar ORDER BY Controle"),
                       (std::vector<std::string>{"00001|NF00001", "00002|NF00002", "00003|NF00003/1",
                                                 "00004|NF00003/2"}));
         }},
        {"payment with interest of a payable settled elsewhere", [] {},
         [&] { finance::SettlePayable(other, paying("other", "100,00")); },
         [&] {
             // The other station has paid the whole 100,00, so nothing is left to pay. The 5,00 in
             // cash equals the 5,00 of interest, which means the sums still balance; the refusal
             // has to come from the payable having changed, not from a wrong total.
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
         [&] { finance::IssueCheque(shop.database(), issuedCheque("100,00", hundred), true); },
         finance::SelectionChangedText},
        {"cheque for a payable deleted elsewhere", [] {}, [&] { finance::DeletePayable(other, "00001"); },
         [&] { finance::IssueCheque(shop.database(), issuedCheque("100,00", hundred), true); },
         finance::SelectionChangedText},
        {"stand-alone cheque on an account deleted elsewhere", [] {},
         [&] { other.execute("DELETE FROM ContaCorrente"); },
         [&] { finance::IssueCheque(shop.database(), issuedCheque("100,00", hundred), true); },
         finance::AccountNotRegisteredText},
        {"deletion of a cheque whose entry was reconciled elsewhere",
         [&] { finance::IssueCheque(shop.database(), issuedCheque("100,00", hundred), true); },
         [&] { other.execute("UPDATE LancContaCorrente SET Conciliacao = 'S'"); },
         [&] { finance::DeleteIssuedCheque(shop.database(), {"001", "1234", "5555-5", "000321"}); },
         finance::ChequeEntryReconciledText},
        {"deletion of a cheque after another station paid the payable's next instalment",
         [&] { finance::IssueCheque(shop.database(), issuedCheque("60,00", hundred), true); },
         [&] { finance::SettlePayable(other, paying("other", "40,00")); },
         [&] { finance::DeleteIssuedCheque(shop.database(), {"001", "1234", "5555-5", "000321"}); }, nullptr,
         [&] { EXPECT_EQ(payableRow("00001").substr(0, 31), "100.00|60.00|0.00|0.00|40.00|N|"); }},
    };
    // The cases share one database, so each begins by undoing whatever the one before it left,
    // refused or not.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        shop.exec("DELETE FROM ContaPagar");
        shop.exec("DELETE FROM ContaPagarBaixa");
        shop.exec("DELETE FROM LancContaCorrente");
        shop.exec("DELETE FROM Cheque");
        // Without the series' marks the numbering starts again from the rows present. A mark left
        // by an earlier case could shift the codes that the instalment case expects.
        shop.exec("DELETE FROM SerieCodigo");
        shop.exec("DELETE FROM ContaCorrente");
        // The figures agree with each other: credits of 1200 less debits of 200 give the book
        // balance of 1000. The row is inserted anew because some cases delete the account.
        shop.exec("INSERT INTO ContaCorrente (codigo, agencia, conta, correntista, saldoatual, TotalCredito, "
                  "TotalDebito, saldocatual) VALUES ('001', '1234', '5555-5', 'Kesmor Ltda', 1000, 1200, 200, 800)");
        // Undoes the case that turns history 001 into a credit; left so, later payments and
        // cheques under that history would start from the wrong type.
        shop.exec("UPDATE Historico SET Tipo = 'D' WHERE Codigo = '001'");
        // Every case starts with payable 00001 open at 100,00. The two cases about a document
        // stored elsewhere delete it again in `shown`, so that the other station can store that
        // document itself.
        savePayable("00001");
        c.shown();
        c.meanwhile();
        // Taken after the other station's change, not before it, so a difference found later can
        // only come from this screen's save.
        const auto before = picture();
        if (c.refusal) {
            // Only a `PayablesRefusal` counts as a refusal. Another exception, such as a database
            // error, leaves the test body and fails it, and the remaining cases do not run.
            try {
                c.save();
                ADD_FAILURE() << "saved over the other station's change";
            } catch (const PayablesRefusal& r) {
                EXPECT_EQ(r.message, c.refusal);
            }
            // Also compared when the save wrongly went through, so the failure shows which rows it
            // wrote.
            EXPECT_EQ(picture(), before);
        } else {
            c.save();
            c.result();
        }
        // Cases that delete the account leave no bank figures to compare with the entries, so the
        // check is skipped for them.
        if (!shop.rows("SELECT 1 FROM ContaCorrente").empty())
            expectBooksAgree();
    }
}

// The bank-entry, cash-book, cash-closing and chart-of-accounts windows with a second
// workstation acting between a window's display and its save, or while its
// question is on the screen. Each case ends in the normal result or in the
// refusal with nothing written, and the books still agree: the bank's
// figures equal its entries, no cash code is given twice, and the stored
// cash balance is its opening plus every entry up to the day closed.
TEST_F(TwoWorkstations, BankAndCashWindowsEndWholeOrRefusedWithNothingWritten)
{
    using finance::FrmFechaCaixa;
    using finance::FrmLancCaixa;
    using finance::FrmLancCCorrente;
    using finance::FrmPlanoConta;
    core::UserLevel = "9";
    // Cash-book histories the program itself writes: a debit and a credit.
    const auto history = [](const char* type) {
        // The first standard history of the type wins. The codes come from the program's own
        // table, so the cases follow it if the codes change.
        for (const auto& h : core::StandardHistories())
            if (std::string(h.type) == type)
                return std::string(h.code);
        // With no history of the type the code is empty, and the cash case's `substr(1)` then
        // throws `std::out_of_range` instead of typing a wrong history.
        return std::string();
    };
    const std::string cashDebit = history("D"), cashCredit = history("C");
    const std::string changedText = "Atenção!!! Este lançamento foi alterado por outro usuário. Consulte-o novamente.";
    // Built from the program's own error table, so the expectation follows that text, whereas the
    // text above is fixed word for word.
    const std::string deletedText = core::DatabaseErrorText(db::err::RecordDeleted);

    // The account chosen in a fresh bank window, then `typed`.
    const auto showBank = [&](const std::string& typed) {
        // The bank is typed as 1 although the account is stored under 001; the case depends on the
        // window finding it from the short form.
        d.start<FrmLancCCorrente>();
        d.type("1\n1234\n5555-5\n" + typed);
    };
    const auto showP2 = [&] { showBank("31\nP2\n"); };
    // A button of the bank window clicked, its question answered Yes when `yes`.
    const auto bankClick = [&](ui::Button3D FrmLancCCorrente::*button, bool yes) {
        // `button` and `yes` are copied because they are parameters that end when `bankClick`
        // returns, while the returned function runs much later, in the loop. What it takes by
        // reference lives as long as the test.
        return [&, button, yes] {
            if (yes)
                d.answer(ui::mb::Yes);
            // The window is looked up at the click, not when the table is built, since it does not
            // exist until the case's `shown` step starts it.
            d.click(ui::form<FrmLancCCorrente>().*button);
        };
    };
    const auto closeCash = [&] {
        // The answer is given before the click because the question comes up inside the click,
        // which does not return until it is answered.
        d.answer(ui::mb::Yes);
        d.click(ui::form<FrmFechaCaixa>().CmdFecharCaixa);
    };
    // Writes the entry and moves the series' mark with it, as an issued code would: "000002"
    // becomes a mark of 2. `amount` is pasted into the SQL as a number, so it takes no decimal
    // comma. The date is the day still open, 2 March.
    const auto cashEntry = [](const std::string& code, const std::string& hist, const char* amount) {
        return "INSERT INTO LancCaixa (Codigo, Valor, Processamento, Historico) VALUES ('" + code + "', " + amount +
               ", '2026-03-02', '" + hist + "'); INSERT OR REPLACE INTO SerieCodigo (Serie, Ultimo) VALUES "
               "('LancCaixa', " + std::to_string(std::stoi(code)) + ");";
    };
    // The debit grows from 100 to 150, so the book balance falls from 900 to 850 and the debits
    // rise from 300 to 350. No WHERE is needed because the loop leaves one entry and one account.
    const std::string amountAlteredElsewhere =
        "UPDATE LancContaCorrente SET Valor = 150; UPDATE ContaCorrente SET saldoatual = 850, TotalDebito = 350";
    // A further debit of 30 takes the balance from 900 to 870 and the debits from 300 to 330. The
    // question mark is a place for text, filled by `withDocument`, not a bound parameter.
    const std::string bankEntryElsewhere =
        "INSERT INTO LancContaCorrente (Banco, Agencia, Conta, Historico, Documento, Valor, Conciliacao, Controle) "
        "VALUES ('001', '1234', '5555-5', '031', ?, 30, 'N', ''); "
        "UPDATE ContaCorrente SET saldoatual = 870, TotalDebito = 330";
    const auto withDocument = [&](const char* document) {
        std::string sql = bankEntryElsewhere;
        sql.replace(sql.find('?'), 1, std::string("'") + document + "'");
        return sql;
    };
    // Here the other station's part is SQL text, because it may have to run in the middle of the
    // save. `asking` chooses that moment, and an empty `refusal` calls for a `result`.
    struct Case {
        const char* name;
        std::function<void()> shown;   // this window's display
        std::string meanwhile;         // the other workstation's statements
        const char* asking;            // they run while this question is shown; nullptr: before the save
        std::function<void()> save;
        std::string refusal;           // empty: the normal result
        std::function<void()> result = {};
    };
    // In the cash closing case the sheet on screen is 100,00 less 10,00, so 90,00 is stored
    // although a credit of 25,00 arrives during the question. That credit is not lost: the next
    // day's sheet must open at 115,00.
    const Case cases[] = {
        {"bank entry under a key stored elsewhere meanwhile", [&] { showBank("31\nP1\n\n30\n1\n100\npago\n"); },
         withDocument("P1"), nullptr, bankClick(&FrmLancCCorrente::CmdGravar, false), finance::BankDocumentUsedText},
        {"alteration of a bank entry whose amount was altered elsewhere", showP2, amountAlteredElsewhere, nullptr,
         [&] {
             ui::form<FrmLancCCorrente>().TxtObservacao.setText("Corrigido");
             d.click(ui::form<FrmLancCCorrente>().CmdAlterar);
         },
         changedText},
        {"reconciliation of a bank entry whose amount was altered elsewhere", showP2, amountAlteredElsewhere, nullptr,
         bankClick(&FrmLancCCorrente::CmdConciliar, true), changedText},
        {"alteration of a bank entry after another entry was posted elsewhere", showP2, withDocument("P3"), nullptr,
         [&] {
             // The account held 1000 before its entries, so P3 at 30 and P2 altered to 80 leave
             // 890. A save working from the 900 on screen would store 920 and wipe out the other
             // station's debit.
             ui::form<FrmLancCCorrente>().TxtValor.setText("80,00");
             d.click(ui::form<FrmLancCCorrente>().CmdAlterar);
         },
         "", [&] { EXPECT_EQ(balances().book, *rt::Currency::parse("890")); }},
        {"deletion of a bank entry deleted elsewhere while it is asked", showP2,
         "DELETE FROM LancContaCorrente; UPDATE ContaCorrente SET saldoatual = 1000, TotalDebito = 200",
         "Elimina o registro atual?", bankClick(&FrmLancCCorrente::CmdExcluir, true), deletedText},
        {"deletion of a bank entry whose amount was altered elsewhere while it is asked", showP2,
         amountAlteredElsewhere, "Elimina o registro atual?", bankClick(&FrmLancCCorrente::CmdExcluir, true),
         changedText},
        {"alteration of a bank entry deleted elsewhere", showP2,
         "DELETE FROM LancContaCorrente; UPDATE ContaCorrente SET saldoatual = 1000, TotalDebito = 200", nullptr,
         [&] {
             ui::form<FrmLancCCorrente>().TxtObservacao.setText("Corrigido");
             d.click(ui::form<FrmLancCCorrente>().CmdAlterar);
         },
         deletedText},
        {"reconciliation of a bank entry reconciled elsewhere while it is asked", showP2,
         "UPDATE LancContaCorrente SET Conciliacao = 'S'; UPDATE ContaCorrente SET saldocatual = 700",
         "Confirma o CONCILIAMENTO?", bankClick(&FrmLancCCorrente::CmdConciliar, true),
         "Atenção!!! Este lançamento já foi conciliado."},
        {"reconciliation of a bank entry deleted elsewhere", showP2,
         "DELETE FROM LancContaCorrente; UPDATE ContaCorrente SET saldoatual = 1000, TotalDebito = 200", nullptr,
         bankClick(&FrmLancCCorrente::CmdConciliar, true),
         "Atenção!!! Verifique o número do documento correto pois o digitado não foi encontrado."},
        {"reversal of a bank reconciliation reversed elsewhere",
         [&] {
             // Reconciling the 100,00 takes the reconciled balance from 800 to 700. Both rows are
             // changed before the window shows P2, so the clerk sees it reconciled.
             shop.exec("UPDATE LancContaCorrente SET Conciliacao = 'S', DataConciliacao = '2026-03-01'");
             shop.exec("UPDATE ContaCorrente SET saldocatual = 700");
             showP2();
         },
         "UPDATE LancContaCorrente SET Conciliacao = 'N', DataConciliacao = NULL; "
         "UPDATE ContaCorrente SET saldocatual = 800",
         nullptr, bankClick(&FrmLancCCorrente::CmdExtorna, true), "Atenção!!! Este lançamento não está conciliado."},
        {"cash entry whose proposed code was issued and deleted elsewhere",
         [&] {
             d.start<FrmLancCaixa>();
             // The empty first line accepts the proposed code, 000002. The other station issues
             // that code and deletes its entry, but the mark stays at 2, so the save must move on
             // to 000003 even though no row holds 000002.
             d.type("\n5\n" + cashDebit.substr(1) + "\n10\n\nTroco\n");
         },
         cashEntry("000002", cashCredit, "5") + "DELETE FROM LancCaixa WHERE Codigo = '000002';", nullptr,
         [&] { ui::form<FrmLancCaixa>().GravaDados(); }, "",
         [&] {
             EXPECT_EQ(shop.rows("SELECT Codigo FROM LancCaixa ORDER BY Codigo"),
                       (std::vector<std::string>{"000001", "000003"}));
         }},
        {"deletion of a cash entry whose day is closed elsewhere while it is asked",
         [&] {
             d.start<FrmLancCaixa>();
             d.type("1\n");
         },
         "UPDATE Parametros SET DataCaixa = '2026-03-02', SaldoCaixa = '90,00'", "Elimina o registro atual?",
         [&] {
             d.answer(ui::mb::Yes);
             d.click(ui::form<FrmLancCaixa>().CmdExcluir);
         },
         finance::ClosedDayText},
        // The closing stores the sheet the clerk saw; the entry opens the
        // next day's.
        {"cash closing while another station posts a cash entry of the day", [&] { d.start<FrmFechaCaixa>(); },
         cashEntry("000002", cashCredit, "25"), "Atenção!!! Você deseja realmente", closeCash, "",
         [&] { EXPECT_EQ(shop.rows("SELECT SaldoCaixa FROM Parametros"), std::vector<std::string>{"90,00"}); }},
        {"cash closing while another station closes the day", [&] { d.start<FrmFechaCaixa>(); },
         "UPDATE Parametros SET DataCaixa = '2026-03-02', SaldoCaixa = '90,00'", "Atenção!!! Você deseja realmente",
         closeCash, "Atenção!!! Já foi efetuado o fechamento do caixa."},
        // An account of the chart typed under a parent that another station
        // deletes before the save: stored, it would have no ledger code.
        {"chart account saved under a parent deleted elsewhere",
         [&] {
             finance::ChartOfAccounts(shop.database()).StoreAccount({"0200", "Despesas", "", false}, true, "");
             d.start<FrmPlanoConta>();
             d.type("\naluguel\n200");
             d.press(ui::Key::Tab);
         },
         "DELETE FROM PlanoConta WHERE Codigo = '0200'", nullptr,
         [&] { d.click(ui::form<FrmPlanoConta>().CmdGravar); }, "Atenção!!! Esta conta não está cadastrada."},
    };
    // Every row a save here could write.
    const auto picture = [&] {
        // The lambda hides the fixture's `picture`, hence the qualified call. Cash closings write
        // `Parametros` and the chart window writes `PlanoConta`, so both are added for the
        // comparison to notice them.
        auto all = this->PayablesShop::picture();
        all["Parametros"] = shop.rows("SELECT DataCaixa, SaldoCaixa FROM Parametros");
        all["PlanoConta"] = shop.rows("SELECT Codigo, Pai, Nivel, Contabil FROM PlanoConta ORDER BY Codigo");
        return all;
    };
    // Each case opens just one of the four windows, so the others are asked first whether they are
    // loaded. It captures nothing and reaches the windows through `ui::form`.
    const auto unloadAll = [] {
        if (ui::Instance<FrmLancCCorrente>::loaded())
            ui::form<FrmLancCCorrente>().unload();
        if (ui::Instance<FrmLancCaixa>::loaded())
            ui::form<FrmLancCaixa>().unload();
        if (ui::Instance<FrmFechaCaixa>::loaded())
            ui::form<FrmFechaCaixa>().unload();
        if (ui::Instance<FrmPlanoConta>::loaded())
            ui::form<FrmPlanoConta>().unload();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* table : {"LancContaCorrente", "LancCaixa", "SerieCodigo", "ContaCorrente", "Parametros"})
            shop.exec(std::string("DELETE FROM ") + table);
        // A debit of 100,00 stored on the account and in its figures; a cash
        // debit of 10,00 today on a cash closed yesterday at 100,00.
        shop.exec("INSERT INTO ContaCorrente (codigo, agencia, conta, correntista, saldoatual, TotalCredito, "
                  "TotalDebito, saldocatual) VALUES ('001', '1234', '5555-5', 'Kesmor Ltda', 900, 1200, 300, 800)");
        // The entry P2 is already in the account's figures: 200 of earlier debits plus 100 make
        // 300, and 1200 less 300 make 900. The reconciled balance stays at 800 because P2 is not
        // reconciled.
        shop.exec("INSERT INTO LancContaCorrente (Banco, Agencia, Conta, Historico, Documento, Data, Valor, Empresa, "
                  "Grupo, Conciliacao, Controle) VALUES ('001', '1234', '5555-5', '031', 'P2', '2026-03-01', 100, "
                  "'001', '0100', 'N', '')");
        shop.exec("INSERT INTO Parametros (Titulo, DataAtualizacao, DataCaixa, SaldoCaixa) "
                  "VALUES ('Loja', '2026-03-02', '2026-03-01', '100,00')");
        testsupport::RunElsewhere(shop.path(), cashEntry("000001", cashDebit, "10"));
        c.shown();
        // Kept as the window's display left the rows. If the expected question never comes up, the
        // other station's statements do not run and this picture is the one compared.
        auto before = picture();
        if (c.asking) {
            // Set up before the save, since the question appears inside it. The picture is taken
            // again after the other station's statements, so their changes are not blamed on this
            // window.
            d.whileAsking(c.asking, [&] {
                testsupport::RunElsewhere(shop.path(), c.meanwhile);
                before = picture();
            });
        } else {
            testsupport::RunElsewhere(shop.path(), c.meanwhile);
            before = picture();
        }
        // Messages shown while the window was being filled are dropped, so the checks below judge
        // only those of the save.
        d.clearMessages();
        c.save();
        if (!c.refusal.empty()) {
            // With no message at all an empty text is compared, which fails against the refusal
            // instead of asking for a last message that does not exist.
            EXPECT_EQ(d.messages().empty() ? std::string() : d.lastMessage().text, c.refusal);
            EXPECT_EQ(picture(), before);
        } else {
            // A normal result may still ask or inform, but a message of another style fails the
            // case and prints its text.
            for (const auto& m : d.messages())
                EXPECT_TRUE(m.style == 36 || m.style == 64) << m.text;
            c.result();
        }
        expectBooksAgree();
        // 800 and 200 are the account's figures without its entries. Reconciled entries lower the
        // first and every entry raises the second: P2 at 100 and P3 at 30 give 800.00|330.00. With
        // the entries deleted the sums are null, and IFNULL brings back 800.00|200.00.
        EXPECT_EQ(shop.rows("SELECT printf('%.2f|%.2f', saldocatual, TotalDebito) FROM ContaCorrente"),
                  shop.rows("SELECT printf('%.2f|%.2f', 800 - IFNULL(SUM(CASE WHEN Conciliacao = 'S' THEN Valor "
                            "END), 0), 200 + IFNULL(SUM(Valor), 0)) FROM LancContaCorrente"));
        // No cash code above the series' mark, so none comes back.
        EXPECT_EQ(shop.rows("SELECT Codigo FROM LancCaixa WHERE CAST(Codigo AS INTEGER) > IFNULL((SELECT Ultimo "
                            "FROM SerieCodigo WHERE Serie = 'LancCaixa'), 0)"),
                  std::vector<std::string>{});
        // The stored cash balance and what no closing counted yet, with
        // which tomorrow's sheet opens, are yesterday's 100,00 plus every
        // signed entry, whether today was closed or not.
        EXPECT_EQ(finance::CashClosing::Build(shop.database(), rt::Date(2026, 3, 3)).openingBalance,
                  *rt::Currency::parse(shop.rows("SELECT replace(printf('%.2f', 100 + IFNULL(SUM(CASE h.Tipo WHEN "
                                                 "'C' THEN l.Valor ELSE -l.Valor END), 0)), '.', ',') FROM "
                                                 "LancCaixa l JOIN Historico h ON h.Codigo = l.Historico")[0]));
        // The window goes only after the checks, and before the next case resets the rows beneath
        // it and starts its own.
        unloadAll();
    }
}

}  // namespace
