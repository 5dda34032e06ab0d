// The payables routines: codes, saving with the opening ledger entry,
// payments in every form with the cash book, the bank account and received
// cheques, and the reversal of the latest payment, each one transaction that
// is kept whole or undone whole.
#include <gtest/gtest.h>

#include "PayablesFixture.h"
#include "core/CodeSeries.h"
#include "core/DatabaseErrors.h"
#include "core/ShownState.h"
#include "finance/CashBookEntry.h"
#include "finance/CashSheet.h"
#include "platform/db/Database.h"

namespace {

using finance::PayablesRefusal;
using finance::PayablesStepFailure;
using payablestest::day;

class Payables : public payablestest::PayablesShop, public ::testing::Test {
protected:
    const db::Database& db() const { return shop.database(); }
    std::vector<std::string> ledger() const
    {
        return shop.rows("SELECT Codigo2, Historico, DescHistorico, printf('%.2f', Valor), "
                         "substr(Processamento, 1, 10), CodigoVenda, Responsavel, Observacoes FROM LancFornecedor "
                         "ORDER BY Codigo2");
    }
    template <class F>
    PayablesRefusal refusal(F&& f)
    {
        try {
            f();
        } catch (const PayablesRefusal& r) {
            return r;
        }
        ADD_FAILURE() << "no refusal";
        return {};
    }
};

// --- Codes and saving ---------------------------------------------------------------

TEST_F(Payables, CodesFollowTheHighestEverGiven)
{
    EXPECT_EQ(finance::NextPayableControl(db()), "00001");
    for (int i = 1; i <= 41; ++i)
        shop.exec("INSERT INTO ContaPagar (Controle, Baixado) VALUES (printf('%05d', ?), 'N')", {i});
    EXPECT_EQ(finance::NextPayableControl(db()), "00042");
    EXPECT_EQ(savePayable("00042"), "00042");
    EXPECT_TRUE(finance::DeletePayable(db(), "00042"));
    EXPECT_EQ(finance::NextPayableControl(db()), "00043");   // the deleted highest code stays given out
}

TEST_F(Payables, ACodeStoredMeanwhileIsReplacedByTheNextWithItsLedgerEntry)
{
    const std::string proposed = finance::NextPayableControl(db());
    otherWorkstation("INSERT INTO ContaPagar (Controle, Documento, Baixado) VALUES ('00001', 'OUTRO', 'N')");
    EXPECT_EQ(savePayable(proposed), "00002");
    EXPECT_EQ(shop.rows("SELECT Controle, Documento FROM ContaPagar ORDER BY Controle"),
              (std::vector<std::string>{"00001|OUTRO", "00002|NF00001"}));
    EXPECT_EQ(ledger(), (std::vector<std::string>{
                            "500001|020|Saldo a Receber|100.00|2026-03-02|00002|005|Compra de mármore"}));
}

TEST_F(Payables, ACodePastFiveDigitsIsRefusedAndNothingIsWritten)
{
    shop.exec("INSERT INTO ContaPagar (Controle, Baixado) VALUES ('99999', 'N')");
    const auto before = picture();
    const auto r = refusal([&] { savePayable(finance::NextPayableControl(db())); });
    EXPECT_EQ(r.message, finance::NoMoreCodesText);
    EXPECT_EQ(picture(), before);
}

TEST_F(Payables, AnAlteredPayableKeepsItsOneOpeningEntryWithTheNewValues)
{
    savePayable("00001");
    auto changed = record("00001", "250,00");
    changed.autoriza = "007";
    changed.descAutoriza = "Rui Prado";
    changed.processamento = day(4, 3);
    changed.observacao = "";
    EXPECT_EQ(finance::SavePayable(db(), changed, finance::SaveMode::Alter), "00001");
    EXPECT_EQ(ledger(), (std::vector<std::string>{"500001|020|Saldo a Receber|250.00|2026-03-04|00001|007|"}));
    EXPECT_EQ(payableRow("00001"), "250.00|250.00||||N|");
    // An alteration of a payable deleted meanwhile stores it again.
    shop.exec("DELETE FROM ContaPagar");
    EXPECT_EQ(finance::SavePayable(db(), changed, finance::SaveMode::Alter), "00001");
    EXPECT_EQ(payableRow("00001"), "250.00|250.00||||N|");
}

TEST_F(Payables, EveryInstalmentCarriesADocumentOfItsOwn)
{
    const struct {
        const char* document;
        int n, count;
        const char* expected;
    } cases[] = {
        {"NF12", 1, 3, "NF12/1"},
        {"NF12", 24, 24, "NF12/24"},
        {"0000123A", 2, 3, "0000123A/2"},          // whole while it fits
        {"0000123456", 1, 3, "00123456/1"},        // its end where it must be cut
        {"0000123456", 1, 12, "0123456/1"},        // the same part for every instalment of the split
        {"0000123456", 12, 12, "0123456/12"},
        {"NF-ÁÉÍ0001", 2, 2, "-ÁÉÍ0001/2"},       // characters, not bytes
    };
    for (const auto& c : cases)
        EXPECT_EQ(finance::InstalmentDocument(c.document, c.n, c.count), c.expected) << c.document << " " << c.n;

    // Two invoices of the supplier whose documents share their first seven
    // characters, each split in two: four documents, and each instalment's
    // remark can be altered.
    const std::vector<finance::Instalment> halves{{day(31, 3), amount("50,00")}, {day(30, 4), amount("50,00")}};
    for (const char* document : {"0000123A", "0000123B"}) {
        auto invoice = record("00001");
        invoice.documento = document;
        finance::WriteInstalments(db(), invoice, halves);
    }
    EXPECT_EQ(shop.rows("SELECT Documento FROM ContaPagar ORDER BY Controle"),
              (std::vector<std::string>{"0000123A/1", "0000123A/2", "0000123B/1", "0000123B/2"}));
    // A file that already holds a repeated document: an alteration that
    // leaves the document alone is not refused for it.
    shop.exec("UPDATE ContaPagar SET Documento = '0000123/1' WHERE Controle IN ('00001', '00003')");
    for (const char* code : {"00001", "00002", "00003", "00004"}) {
        core::ShownState rows;
        finance::ReadShownPayable(db(), code, rows);
        auto altered = record(code);
        altered.documento = rows.value("Documento").toText();
        altered.observacao = "Conferido";
        const finance::ShownPayable shown{rows, {"Observacao"}};
        EXPECT_EQ(finance::SavePayable(db(), altered, finance::SaveMode::Alter, &shown), code);
    }
    EXPECT_EQ(shop.rows("SELECT DISTINCT Observacao FROM ContaPagar"), (std::vector<std::string>{"Conferido"}));

    // An instalment's document stored for the supplier and type under another
    // payable: the whole split is refused and nothing is written.
    const auto before = picture();
    auto other = record("00005");
    other.documento = "X0000123A";
    const auto r = refusal([&] { finance::WriteInstalments(db(), other, halves); });
    EXPECT_EQ(r.message, finance::DuplicateDocumentText);
    EXPECT_TRUE(r.instalmentDocument);
    EXPECT_EQ(picture(), before);
}

// The account change of a paid payable writes the fields the clerk changed;
// a payment elsewhere rewrote the remark: changing the account keeps it,
// changing the remark too is refused.
TEST_F(Payables, TheAccountChangeWritesOnlyWhatTheClerkChanged)
{
    savePayable("00001");
    core::ShownState rows;
    finance::ReadShownPayable(db(), "00001", rows);
    shop.exec("UPDATE ContaPagar SET Observacao = 'Pago em parte'");
    const auto before = picture();
    const finance::ShownPayable both{rows, {"Grupo", "Observacao"}};
    EXPECT_EQ(refusal([&] {
                  finance::ChangePayableAccount(db(), "00001", "0011", "Transferências", "Outra", &both);
              }).message,
              core::EntryChangedElsewhereText);
    EXPECT_EQ(picture(), before);
    const finance::ShownPayable account{rows, {"Grupo"}};
    EXPECT_TRUE(finance::ChangePayableAccount(db(), "00001", "11", "Transferências", "Outra", &account));
    EXPECT_EQ(shop.rows("SELECT Grupo, DescGrupo, Observacao FROM ContaPagar"),
              (std::vector<std::string>{"0011|Transferências|Pago em parte"}));
    shop.exec("DELETE FROM ContaPagar");
    EXPECT_EQ(refusal([&] {
                  finance::ChangePayableAccount(db(), "00001", "0011", "Transferências", "Outra", &account);
              }).message,
              core::DatabaseErrorText(db::err::RecordDeleted));
}

// A payable under one of the shop's own accounts is no supplier's debt: it
// gets no opening entry, and its payment and reversal post none either. A
// supplier account's payment says what it is without a remark.
TEST_F(Payables, TheShopsOwnAccountsAreOnNoSupplierLedger)
{
    finance::SavePayable(db(), record("00001", "100,00", "0011"), finance::SaveMode::New);
    EXPECT_TRUE(ledger().empty());
    auto p = payment("00001");
    p.other = amount("100,00");
    p.payableRemark = "";   // no remark: the entry says what it is
    const std::string code = finance::SettlePayable(db(), p);
    EXPECT_TRUE(ledger().empty());
    finance::ReverseLatestPayment(db(), "00001", code, false, {});
    EXPECT_TRUE(ledger().empty());

    savePayable("00002");
    p.payable = "00002";
    finance::SettlePayable(db(), p);
    EXPECT_EQ(ledger().back(), "500002|021|Pagamento Fornecedor|100.00|2026-03-05|00002|005|Pagamento de Título");
}

TEST_F(Payables, APayableWithAPaymentIsNeitherAlteredNorDeleted)
{
    savePayable("00001");
    savePayable("00002");
    auto p = payment("00001");
    p.other = amount("10,00");
    finance::SettlePayable(db(), p);
    shop.exec("UPDATE ContaPagar SET ValorPago = 0 WHERE Controle = '00002'");
    for (const char* code : {"00001", "00002"}) {
        const auto before = picture();
        EXPECT_EQ(refusal([&] { finance::SavePayable(db(), record(code), finance::SaveMode::Alter); }).message,
                  finance::AlreadyPaidText);
        EXPECT_EQ(refusal([&] { finance::DeletePayable(db(), code); }).message, finance::AlreadyPaidText);
        EXPECT_EQ(picture(), before) << code;
    }
}

TEST_F(Payables, DeletionTakesEveryLedgerEntryOfThePayable)
{
    savePayable("00001");
    savePayable("00002");
    shop.exec("INSERT INTO LancFornecedor (Codigo2, Historico, CodigoVenda) VALUES ('400000', '021', '00001')");
    EXPECT_TRUE(finance::DeletePayable(db(), "00001"));
    EXPECT_EQ(shop.rows("SELECT CodigoVenda FROM LancFornecedor"), (std::vector<std::string>{"00002"}));
    EXPECT_FALSE(finance::DeletePayable(db(), "00001"));
}

TEST_F(Payables, ALedgerFailureLeavesNoPayableAndARetryWritesBothOnce)
{
    breakWrites("LancFornecedor");
    const auto before = picture();
    try {
        savePayable("00001");
        FAIL() << "saved";
    } catch (const PayablesStepFailure& f) {
        EXPECT_EQ(finance::StepRetryQuestion(f),
                  "Atenção!!!\r\rOcorreu um erro no lançamento na ficha do fornecedor.\r\r'" +
                      std::string(f.error.what()) + "'\r\rDeseja tentar novamente?");
    }
    EXPECT_EQ(picture(), before);
    mendWrites("LancFornecedor");
    EXPECT_EQ(savePayable("00001"), "00001");
    EXPECT_EQ(shop.rows("SELECT COUNT(*) FROM ContaPagar"), (std::vector<std::string>{"1"}));
    EXPECT_EQ(ledger().size(), 1u);
}

// --- Payments -----------------------------------------------------------------------

struct PaymentCase {
    const char* name;
    const char *cash, *cheques, *bank, *other, *interest, *discount;
    const char* payable;    // Valor|ValorAtual|Juros|Desconto|ValorPago|Baixado|DataPagamento
    int cashEntries;
};

class PaymentForms : public Payables, public ::testing::WithParamInterface<PaymentCase> {};

TEST_P(PaymentForms, EachFormIsRecordedAndThePayableIsTheSumOfItsPayments)
{
    const PaymentCase& c = GetParam();
    savePayable("00001");
    const rt::Currency sheetBefore = finance::CashClosing::Build(db(), rt::Date(2026, 3, 5)).closingBalance;
    if (*c.cheques)
        receivedCheque("9001", c.cheques, "CAIXA-A");
    auto p = payment("00001");
    auto part = [](const char* t) { return *t ? amount(t) : rt::Value(); };
    p.cash = part(c.cash);
    p.cheques = part(c.cheques);
    p.bank = part(c.bank);
    p.other = part(c.other);
    p.interest = *c.interest ? *rt::Currency::parse(c.interest) : rt::Currency{};
    p.discount = *c.discount ? *rt::Currency::parse(c.discount) : rt::Currency{};
    const std::string code = finance::SettlePayable(db(), p);
    EXPECT_EQ(code, "000001");
    EXPECT_EQ(payableRow("00001"), c.payable);
    EXPECT_EQ(shop.rows("SELECT COUNT(*) FROM LancCaixa WHERE Historico = '019'"),
              (std::vector<std::string>{std::to_string(c.cashEntries)}));
    const rt::Currency sheetAfter = finance::CashClosing::Build(db(), rt::Date(2026, 3, 5)).closingBalance;
    EXPECT_EQ(sheetBefore - sheetAfter, *c.cash ? *rt::Currency::parse(c.cash) : rt::Currency{});
    // The payable's totals are the sums of its payment rows.
    EXPECT_EQ(shop.rows("SELECT printf('%.2f', SUM(Valor)) || '|' || printf('%.2f', SUM(Juros)) || '|' || "
                        "printf('%.2f', SUM(Desconto)) FROM ContaPagarBaixa"),
              shop.rows("SELECT printf('%.2f', ValorPago) || '|' || printf('%.2f', Juros) || '|' || "
                        "printf('%.2f', Desconto) FROM ContaPagar"));
    EXPECT_EQ(shop.rows("SELECT printf('%.2f', Valor + Juros - Desconto - ValorPago - ValorAtual) FROM ContaPagar"),
              (std::vector<std::string>{"0.00"}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PaymentForms,
    ::testing::Values(PaymentCase{"Cash", "100,00", "", "", "", "", "", "100.00|0.00|0.00|0.00|100.00|S|2026-03-05", 1},
                      PaymentCase{"Part", "", "", "", "40,00", "", "", "100.00|60.00|0.00|0.00|40.00|N|2026-03-05", 0},
                      PaymentCase{"InterestDiscount", "105,00", "", "", "", "10,00", "5,00",
                                  "100.00|0.00|10.00|5.00|105.00|S|2026-03-05", 1},
                      PaymentCase{"AllFour", "10,00", "20,00", "50,00", "20,00", "", "",
                                  "100.00|0.00|0.00|0.00|100.00|S|2026-03-05", 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Payables, ASecondPaymentStartsFromWhatTheFirstLeftOpen)
{
    savePayable("00001");
    auto first = payment("00001", day(5, 3));
    first.other = amount("40,00");
    finance::SettlePayable(db(), first);
    auto second = payment("00001", day(10, 3));
    second.cash = amount("60,00");
    EXPECT_EQ(finance::SettlePayable(db(), second), "000002");
    EXPECT_EQ(payableRow("00001"), "100.00|0.00|0.00|0.00|100.00|S|2026-03-10");
    EXPECT_EQ(shop.rows("SELECT Codigo, printf('%.2f', Valor), printf('%.2f', EmOutros), printf('%.2f', EmDinheiro) "
                        "FROM ContaPagarBaixa ORDER BY Codigo"),
              (std::vector<std::string>{"000001|40.00|40.00|0.00", "000002|60.00|0.00|60.00"}));
}

TEST_F(Payables, AnAmountPastWhatIsStillOpenIsRefusedInside)
{
    savePayable("00001");
    auto p = payment("00001");
    p.other = amount("70,00");
    finance::SettlePayable(db(), p);   // 30,00 open now, whatever another screen still shows
    const auto before = picture();
    EXPECT_EQ(refusal([&] { finance::SettlePayable(db(), p); }).message, finance::ExceedsTotalText);
    EXPECT_EQ(picture(), before);
    p.other = amount("30,00");
    finance::SettlePayable(db(), p);
    EXPECT_EQ(payableRow("00001"), "100.00|0.00|0.00|0.00|100.00|S|2026-03-05");
}

// The day was closed by an earlier build, without marks: the cash paid out
// on it is stored all the same and counted once by the next closing.
TEST_F(Payables, ACashPaymentIntoADayAnEarlierBuildClosedIsCountedByTheNextClosing)
{
    savePayable("00001");
    shop.exec("INSERT INTO Parametros (Titulo, DataCaixa, SaldoCaixa) VALUES ('Loja', ?, 100)", {rt::Date(2026, 3, 5)});
    auto p = payment("00001");   // dated on the closed day
    p.cash = amount("60,00");
    p.other = amount("40,00");
    finance::SettlePayable(db(), p);
    EXPECT_EQ(payableRow("00001"), "100.00|0.00|0.00|0.00|100.00|S|2026-03-05");
    finance::CashSheet next{rt::Date(2026, 3, 6), {}, {}, {}};
    EXPECT_EQ(finance::CashClosing::Close(db(), next), finance::CashClosing::Closing::Stored);
    EXPECT_EQ(finance::CashClosing::StoredBalance(db()), *rt::Currency::parse("40"));
    EXPECT_EQ(finance::CashClosing::Build(db(), rt::Date(2026, 3, 7)).openingBalance, *rt::Currency::parse("40"));
}

TEST_F(Payables, APayableDeletedMeanwhileIsNotPaid)
{
    auto p = payment("00001");
    p.cash = amount("10,00");
    const auto before = picture();
    EXPECT_EQ(refusal([&] { finance::SettlePayable(db(), p); }).message,
              "Atenção!!! Este registro já foi deletado por outro usuário. VERIFIQUE!!!");
    EXPECT_EQ(picture(), before);
}

TEST_F(Payables, TheBankPartIsADebitOnTheAccount)
{
    const struct {
        bool reconciled;
        finance::BankBalances after;
        const char* entry;
    } cases[] = {
        {false, {*rt::Currency::parse("950"), *rt::Currency::parse("1200"), *rt::Currency::parse("250"),
                 *rt::Currency::parse("800")}, "00001|001|001|DOC1|50.00|N|"},
        {true, {*rt::Currency::parse("950"), *rt::Currency::parse("1200"), *rt::Currency::parse("250"),
                *rt::Currency::parse("750")}, "00001|001|001|DOC1|50.00|S|2026-03-05"},
    };
    for (const auto& c : cases) {
        shop.exec("DELETE FROM LancContaCorrente");
        shop.exec("DELETE FROM ContaPagar");
        shop.exec("DELETE FROM ContaPagarBaixa");
        shop.exec("UPDATE ContaCorrente SET saldoatual = 1000, TotalDebito = 200, saldocatual = 800");
        savePayable("00001");
        auto p = payment("00001");
        p.bank = amount("50,00");
        p.bankPart.reconciled = c.reconciled;
        finance::SettlePayable(db(), p);
        EXPECT_EQ(balances(), c.after) << c.reconciled;
        EXPECT_EQ(shop.rows("SELECT Controle, Banco, Historico, Documento, printf('%.2f', Valor), Conciliacao, "
                            "substr(DataConciliacao, 1, 10) FROM LancContaCorrente"),
                  (std::vector<std::string>{c.entry}));
        EXPECT_EQ(shop.rows("SELECT TipoGrupo, Observacao FROM LancContaCorrente"),
                  (std::vector<std::string>{"D|Compra de mármore"}));
    }
}

TEST_F(Payables, ABankEntryOfAnotherScreenUnderTheKeyIsNeverOverwritten)
{
    savePayable("00001");
    shop.exec("INSERT INTO LancContaCorrente (Banco, Agencia, Conta, Historico, Documento, Valor, Conciliacao, "
              "Controle) VALUES ('001', '1234', '5555-5', '001', 'DOC1', 30, 'N', '')");
    auto p = payment("00001");
    p.bank = amount("50,00");
    const auto before = picture();
    EXPECT_EQ(refusal([&] { finance::SettlePayable(db(), p); }).message, finance::BankDocumentUsedText);
    EXPECT_EQ(picture(), before);
}

TEST_F(Payables, PickedChequesArePaidOutToTheSupplier)
{
    savePayable("00001");
    receivedCheque("9001", "30,00", "CAIXA-A");
    receivedCheque("9002", "20,00", "CAIXA-A");
    receivedCheque("9003", "15,00", "CAIXA-B");
    auto p = payment("00001");
    p.cheques = amount("50,00");
    const std::string code = finance::SettlePayable(db(), p);
    EXPECT_EQ(shop.rows("SELECT Cheque, Baixado, substr(Pagamento, 1, 10), Destino, BaixaCP FROM ChequeC "
                        "ORDER BY Cheque"),
              (std::vector<std::string>{"9001|S|2026-03-02|Pagamento D'Ávila & Cia|" + code,
                                        "9002|S|2026-03-02|Pagamento D'Ávila & Cia|" + code, "9003|N|||"}));
    // This station's picks are used up; another station's stay picked.
    EXPECT_EQ(shop.rows("SELECT Estacao, Cheque FROM ChequeSelecionado"), (std::vector<std::string>{"CAIXA-B|9003"}));
}

TEST_F(Payables, AChequeSettledOrChangedElsewhereMeanwhileStopsThePayment)
{
    const char* const elsewhere[] = {
        "UPDATE ChequeC SET Baixado = 'S', Destino = 'Banco' WHERE Cheque = '9002'",
        "UPDATE ChequeC SET Vencimento = '2026-04-10' WHERE Cheque = '9002'",
        "UPDATE ChequeC SET Correntista = 'Maria' WHERE Cheque = '9002'",
        // The total stays 50,00: only the cheques tell the change.
        "UPDATE ChequeC SET Valor = Valor + 5 WHERE Cheque = '9001'; "
        "UPDATE ChequeC SET Valor = Valor - 5 WHERE Cheque = '9002'",
    };
    for (const char* change : elsewhere) {
        shop.exec("DELETE FROM ChequeC");
        shop.exec("DELETE FROM ChequeSelecionado");
        shop.exec("DELETE FROM ContaPagar");
        savePayable("00001");
        receivedCheque("9001", "30,00", "CAIXA-A");
        receivedCheque("9002", "20,00", "CAIXA-A");
        otherWorkstation(change);
        auto p = payment("00001");
        p.cheques = amount("50,00");
        const auto before = picture();
        EXPECT_EQ(refusal([&] { finance::SettlePayable(db(), p); }).message, finance::ChequesChangedText) << change;
        EXPECT_EQ(picture(), before) << change;
    }
}

// A failure made at each step: the whole payment is undone, and run again it
// writes everything once, the balance moved once.
TEST_F(Payables, AFailingStepUndoesThePaymentAndARetryWritesItOnce)
{
    const struct {
        const char* table;
        const char* sentence;
    } steps[] = {
        {"ContaPagarBaixa", "Ocorreu um erro na gravação da baixa deste título."},
        {"LancCaixa", "Ocorreu um erro no lançamento do troco no caixa."},
        {"ContaPagar", "Ocorreu um erro na efetivação da baixa deste título."},
        {"ChequeC", "Ocorreu um erro na baixa dos cheques selecionados."},
        {"LancContaCorrente", "Ocorreu um erro no lançamento na conta corrente."},
        {"ContaCorrente", "Ocorreu um erro no lançamento na conta corrente."},
        {"LancFornecedor", "Ocorreu um erro no lançamento na ficha do fornecedor."},
    };
    for (const auto& s : steps) {
        shop.exec("DELETE FROM ChequeC");
        shop.exec("DELETE FROM ChequeSelecionado");
        receivedCheque("9001", "20,00", "CAIXA-A");
        auto p = payment(savePayable(finance::NextPayableControl(db())));
        p.cash = amount("10,00");
        p.cheques = amount("20,00");
        p.bank = amount("30,00");
        p.bankPart.document = std::string("D-") + s.table;
        const auto before = picture();
        const finance::BankBalances balanceBefore = balances();
        breakWrites(s.table);
        try {
            finance::SettlePayable(db(), p);
            ADD_FAILURE() << s.table << " did not fail";
        } catch (const PayablesStepFailure& f) {
            EXPECT_EQ(f.sentence, s.sentence) << s.table;
        }
        EXPECT_EQ(picture(), before) << s.table;
        mendWrites(s.table);
        std::string code;
        try {
            code = finance::SettlePayable(db(), p);
        } catch (const PayablesRefusal& r) {
            FAIL() << s.table << ": " << r.message;
        } catch (const PayablesStepFailure& f) {
            FAIL() << s.table << ": " << f.sentence << f.error.detail();
        }
        EXPECT_EQ(shop.rows("SELECT COUNT(*) FROM ContaPagarBaixa WHERE Codigo = ?", {code}),
                  (std::vector<std::string>{"1"}));
        EXPECT_EQ(balances().book, balanceBefore.book - *rt::Currency::parse("30")) << s.table;
        EXPECT_EQ(shop.rows("SELECT COUNT(*) FROM LancFornecedor WHERE Historico = '021'"),
                  shop.rows("SELECT COUNT(*) FROM ContaPagarBaixa"));
    }
}

// --- Reversal -----------------------------------------------------------------------

class Reversal : public Payables {
protected:
    finance::LedgerEntry ledgerOf() const
    {
        return {"00012", "D'Ávila & Cia", {}, {}, "005", "Marta Lima", "00001", ""};
    }
    std::string pay(const char* other, const rt::Value& date, const char* interest = "", const char* discount = "")
    {
        auto p = payment("00001", date);
        p.other = amount(other);
        if (*interest)
            p.interest = *rt::Currency::parse(interest);
        if (*discount)
            p.discount = *rt::Currency::parse(discount);
        return finance::SettlePayable(db(), p);
    }
    rt::Currency reverse(const std::string& shown, bool deleteCheque = false)
    {
        return finance::ReverseLatestPayment(db(), "00001", shown, deleteCheque, ledgerOf());
    }
};

TEST_F(Reversal, TheLatestPaymentGoesFirstThenTheOneBefore)
{
    savePayable("00001");
    const std::string first = pay("60,00", day(5, 3));
    const std::string second = pay("40,00", day(10, 3));
    EXPECT_EQ(finance::FindLatestPayment(db(), "00001")->code, second);
    EXPECT_EQ(reverse(second), *rt::Currency::parse("40"));
    EXPECT_EQ(payableRow("00001"), "100.00|40.00|0.00|0.00|60.00|N|2026-03-05");
    EXPECT_EQ(reverse(first), *rt::Currency::parse("60"));
    EXPECT_EQ(payableRow("00001"), "100.00|100.00||||N|");
    EXPECT_EQ(shop.rows("SELECT Historico, printf('%.2f', Valor), substr(Processamento, 1, 10), Observacoes FROM "
                        "LancFornecedor WHERE Historico <> '020' ORDER BY Codigo2"),
              (std::vector<std::string>{"021|60.00|2026-03-05|Compra de mármore",
                                        "021|40.00|2026-03-10|Compra de mármore",
                                        "022|40.00|2026-03-02|Extorno de Pagamento de Título",
                                        "022|60.00|2026-03-02|Extorno de Pagamento de Título"}));
    EXPECT_EQ(refusal([&] { reverse(""); }).message, finance::NoPaymentText);
    EXPECT_EQ(shop.rows("SELECT COUNT(*) FROM LancFornecedor WHERE Historico = '022'"),
              (std::vector<std::string>{"2"}));
}

TEST_F(Reversal, InterestAndDiscountGoBackWithTheirPayment)
{
    savePayable("00001");
    pay("50,00", day(5, 3), "10,00", "");
    const std::string second = pay("50,00", day(6, 3), "", "5,00");
    reverse(second);
    EXPECT_EQ(payableRow("00001"), "100.00|60.00|10.00|0.00|50.00|N|2026-03-05");
}

TEST_F(Reversal, OfTwoPaymentsOnOneDateTheHighestCodeIsTheLatest)
{
    savePayable("00001");
    pay("30,00", day(5, 3));
    const std::string second = pay("20,00", day(5, 3));
    EXPECT_EQ(finance::FindLatestPayment(db(), "00001")->code, second);
    reverse(second);
    EXPECT_EQ(shop.rows("SELECT printf('%.2f', Valor) FROM ContaPagarBaixa"), (std::vector<std::string>{"30.00"}));
}

// Past a million the payment and ledger series go on whole: the cheques a
// payment paid out name its seven-digit code, the latest payment is found by
// number (not "999999", last in text order), and its reversal gives those
// cheques back, leaving the six-digit payment beside it as it was.
TEST_F(Reversal, PaymentsPastAMillionAreTiedFoundAndReversedWhole)
{
    core::MarkCodeIssued(db(), "ContaPagarBaixa", 999998);
    core::MarkCodeIssued(db(), "LancFornecedor", 999999);
    savePayable("00001");
    EXPECT_EQ(pay("30,00", day(5, 3)), "999999");
    receivedCheque("9001", "20,00", "CAIXA-A");
    auto p = payment("00001", day(5, 3));
    p.cheques = amount("20,00");
    EXPECT_EQ(finance::SettlePayable(db(), p), "1000000");
    EXPECT_EQ(shop.rows("SELECT Cheque, BaixaCP FROM ChequeC"), (std::vector<std::string>{"9001|1000000"}));
    EXPECT_EQ(ledger().size(), 3u);
    EXPECT_EQ(shop.rows("SELECT Codigo2, Historico FROM LancFornecedor ORDER BY CAST(Codigo2 AS INTEGER)"),
              (std::vector<std::string>{"1000000|020", "1000001|021", "1000002|021"}));
    ASSERT_EQ(finance::FindLatestPayment(db(), "00001")->code, "1000000");
    reverse("1000000");
    EXPECT_EQ(shop.rows("SELECT Cheque, Baixado, BaixaCP FROM ChequeC"), (std::vector<std::string>{"9001|N|"}));
    EXPECT_EQ(shop.rows("SELECT Codigo, printf('%.2f', Valor) FROM ContaPagarBaixa"),
              (std::vector<std::string>{"999999|30.00"}));
    EXPECT_EQ(finance::FindLatestPayment(db(), "00001")->code, "999999");
}

TEST_F(Reversal, APaymentMadeElsewhereAfterTheDisplayIsNotReversed)
{
    savePayable("00001");
    const std::string shown = pay("30,00", day(5, 3));
    pay("20,00", day(6, 3));   // another workstation pays in between
    const auto before = picture();
    EXPECT_EQ(refusal([&] { reverse(shown); }).message, finance::ChangedMeanwhileText);
    EXPECT_EQ(picture(), before);
}

TEST_F(Reversal, APaymentThroughTheNotesIsRefused)
{
    savePayable("00001");
    const std::string code = pay("30,00", day(5, 3));
    shop.exec("UPDATE ContaPagarBaixa SET NotaBaixa = 12");
    const auto before = picture();
    EXPECT_EQ(refusal([&] { reverse(code); }).message,
              "Atenção!!! O pagamento desta conta foi efetuada mediante contas a receber. Portanto, só deve ser "
              "extornada na tela de manutenção de notas.");
    EXPECT_EQ(picture(), before);
}

TEST_F(Reversal, TheBankPartComesBackUnlessReconciled)
{
    savePayable("00001");
    auto p = payment("00001");
    p.bank = amount("50,00");
    const std::string code = finance::SettlePayable(db(), p);
    shop.exec("UPDATE LancContaCorrente SET Conciliacao = 'S'");
    const auto before = picture();
    EXPECT_EQ(refusal([&] { reverse(code); }).message,
              "Atenção!!! O pagamento desta conta já se encontra conciliado em conta corrente. Para extornar o "
              "pagamento, deverá ser efetuado o extorno da conciliação em conta corrente.");
    EXPECT_EQ(picture(), before);
    shop.exec("UPDATE LancContaCorrente SET Conciliacao = 'N'");
    reverse(code);
    EXPECT_EQ(balances(), (finance::BankBalances{*rt::Currency::parse("1000"), *rt::Currency::parse("1200"),
                                                 *rt::Currency::parse("200"), *rt::Currency::parse("800")}));
    EXPECT_TRUE(shop.rows("SELECT * FROM LancContaCorrente").empty());
}

TEST_F(Reversal, TheIssuedChequeGoesOnlyWhenTheClerkSaysSo)
{
    for (const char* history : {"001", "031"})
        for (bool yes : {false, true}) {
            shop.exec("DELETE FROM ContaPagar");
            shop.exec("DELETE FROM ContaPagarBaixa");
            shop.exec("DELETE FROM Cheque");
            savePayable("00001");
            auto p = payment("00001");
            p.bank = amount("50,00");
            p.bankPart.history = history;
            const std::string code = finance::SettlePayable(db(), p);
            shop.exec("INSERT INTO Cheque (Banco, Agencia, Conta, Cheque, Valor) VALUES ('001', '1234', '5555-5', "
                      "'DOC1', 50)");
            EXPECT_TRUE(finance::PaymentHasIssuedCheque(db(), code));
            reverse(code, yes);
            EXPECT_EQ(shop.rows("SELECT COUNT(*) FROM Cheque"), (std::vector<std::string>{yes ? "0" : "1"}))
                << history;
            EXPECT_TRUE(shop.rows("SELECT * FROM LancContaCorrente").empty());
        }
}

// Paying and then reversing gives back the payable, the account, the
// received cheques and the cash. The cash book keeps the payment's entry and
// shows its reversal beside it, dated the payment's later day, the two
// summing to nothing, so that day's sheet closes as it did before.
TEST_F(Reversal, PayingThenReversingLeavesEveryFigureAsBeforeAndTheCashBookEven)
{
    savePayable("00001");
    receivedCheque("9001", "20,00");
    const rt::Date paidOn{2026, 3, 5};   // later than today, the 2nd
    const rt::Currency sheetBefore = finance::CashClosing::Build(db(), paidOn).closingBalance;
    const auto before = picture();
    shop.exec("INSERT INTO ChequeSelecionado (Estacao, Codigo, Agencia, Conta, Cheque, Valor, Vencimento, Correntista) "
              "VALUES ('CAIXA-A', '001', '1234', '777-1', '9001', 20, '2026-03-10', 'José')");
    auto p = payment("00001", rt::Value(paidOn));
    p.cash = amount("10,00");
    p.cheques = amount("20,00");
    p.bank = amount("30,00");
    p.interest = *rt::Currency::parse("4");
    p.discount = *rt::Currency::parse("1");
    const std::string code = finance::SettlePayable(db(), p);
    EXPECT_EQ(reverse(code), *rt::Currency::parse("60"));
    auto after = picture();
    EXPECT_TRUE(after["ContaPagarBaixa"].empty());
    EXPECT_EQ(shop.rows("SELECT Codigo, Historico, DescHistorico, printf('%.2f', Valor), substr(Processamento, 1, "
                        "10), Responsavel, DescResponsavel, Observacoes FROM LancCaixa ORDER BY Codigo"),
              (std::vector<std::string>{"000001|019|Baixa de Contas a Pagar|10.00|2026-03-05|007|Rui Prado|Baixa de "
                                        "contas a pagar na forma DINHEIRO.",
                                        "000002|019|Extorno de Contas a Pagar|-10.00|2026-03-05||Sistema::Admin|"
                                        "Extorno da baixa 000001 do título 00001 na forma DINHEIRO."}));
    const finance::CashSheet sheet = finance::CashClosing::Build(db(), paidOn);
    EXPECT_EQ(sheet.closingBalance, sheetBefore);
    // The reversal reads as the money coming back in, never as a negative
    // amount taken out.
    const auto reversalRow = std::find_if(sheet.lines.begin(), sheet.lines.end(),
                                          [](const std::string& line) { return line.rfind("000002 |", 0) == 0; });
    ASSERT_NE(reversalRow, sheet.lines.end());
    EXPECT_NE(reversalRow->find("| +"), std::string::npos) << *reversalRow;
    EXPECT_EQ(reversalRow->find("-10,00"), std::string::npos) << *reversalRow;
    // What stays besides: the ledger's payment and its reversal, and the
    // marks of the codes given out.
    for (const char* kept : {"LancCaixa", "LancFornecedor", "SerieCodigo"})
        after[kept] = before.at(kept);
    EXPECT_EQ(after, before);
    expectBooksAgree();
}

// A closing stored by an earlier build, without marks, took every entry up to
// its day as counted, the payment's 100,00 out of the cash among them. The
// cash coming back on that day is posted all the same and counted once by the
// next closing; the closed day stays as it was closed.
TEST_F(Reversal, ACashPartGivenBackOnADayAClosingWithoutMarksClosedIsCountedByTheNextClosing)
{
    savePayable("00001");
    auto p = payment("00001", day(2, 3));
    p.cash = amount("100,00");
    const std::string code = finance::SettlePayable(db(), p);
    shop.exec("INSERT INTO Parametros (Titulo, DataCaixa, SaldoCaixa) VALUES ('Loja', ?, 100)", {rt::Date(2026, 3, 2)});
    const rt::Date closedDay{2026, 3, 2};
    const finance::CashSheet closed = finance::CashClosing::Build(db(), closedDay);
    EXPECT_EQ(reverse(code), *rt::Currency::parse("100"));
    EXPECT_EQ(finance::CashClosing::Build(db(), closedDay).lines, closed.lines);
    finance::CashSheet next{closedDay.addDays(1), {}, {}, {}};
    EXPECT_EQ(finance::CashClosing::Close(db(), next), finance::CashClosing::Closing::Stored);
    EXPECT_EQ(finance::CashClosing::StoredBalance(db()), *rt::Currency::parse("200"));
    EXPECT_EQ(finance::CashClosing::Build(db(), closedDay.addDays(2)).openingBalance, *rt::Currency::parse("200"));
}

// 100,00 owed; 5,00 paid with 10,00 of interest dated the 20th, then the
// 105,00 left paid under an earlier date, the 5th. That second entry settled
// the interest the first added, so it is the one reversed first: each
// reversal gives back exactly the amounts the payable had before that
// payment, the payment date included, and the payable can be paid again.
TEST_F(Reversal, PaymentsAreReversedInTheOrderTheyWereEnteredWhateverTheirDates)
{
    savePayable("00001");
    const std::string unpaid = payableRow("00001");
    const std::string first = pay("5,00", day(20, 3), "10,00");
    const std::string afterFirst = payableRow("00001");
    EXPECT_EQ(afterFirst, "100.00|105.00|10.00|0.00|5.00|N|2026-03-20");
    const std::string second = pay("105,00", day(5, 3));
    EXPECT_EQ(payableRow("00001"), "100.00|0.00|10.00|0.00|110.00|S|2026-03-05");

    EXPECT_EQ(finance::FindLatestPayment(db(), "00001")->code, second);
    EXPECT_EQ(refusal([&] { reverse(first); }).message, finance::ChangedMeanwhileText);
    EXPECT_EQ(reverse(second), *rt::Currency::parse("105"));
    EXPECT_EQ(payableRow("00001"), afterFirst);
    // Open again for what it owed: paid again in two entries, and taken back
    // entry by entry, each giving back the payment date the payable had.
    const std::string half = pay("50,00", day(5, 3));
    const std::string afterHalf = payableRow("00001");
    EXPECT_EQ(afterHalf, "100.00|55.00|10.00|0.00|55.00|N|2026-03-05");
    const std::string rest = pay("55,00", day(10, 3));
    EXPECT_EQ(payableRow("00001"), "100.00|0.00|10.00|0.00|110.00|S|2026-03-10");
    EXPECT_EQ(reverse(rest), *rt::Currency::parse("55"));
    EXPECT_EQ(payableRow("00001"), afterHalf);
    EXPECT_EQ(reverse(half), *rt::Currency::parse("50"));
    EXPECT_EQ(payableRow("00001"), afterFirst);
    EXPECT_EQ(reverse(first), *rt::Currency::parse("5"));
    EXPECT_EQ(payableRow("00001"), unpaid);
    expectBooksAgree();
}

TEST_F(Reversal, AFailingStepUndoesTheReversal)
{
    savePayable("00001");
    receivedCheque("9001", "20,00", "CAIXA-A");
    auto p = payment("00001");
    p.cheques = amount("20,00");
    p.bank = amount("30,00");
    const std::string code = finance::SettlePayable(db(), p);
    const char* const restore = "Ocorreu um erro no extorno dos cheques selecionados.";
    const char* const payment = "Ocorreu um erro no extorno da baixa.";
    const struct {
        const char* table;
        const char* sentence;
    } cases[] = {{"ChequeC", restore},      {"ContaCorrente", payment},   {"LancContaCorrente", payment},
                 {"ContaPagar", payment},   {"ContaPagarBaixa", payment},
                 {"LancFornecedor", "Ocorreu um erro no lançamento na ficha do fornecedor."}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        const auto before = picture();
        breakWrites(c.table);
        try {
            reverse(code);
            ADD_FAILURE() << "reversed";
        } catch (const PayablesStepFailure& f) {
            EXPECT_EQ(f.sentence, c.sentence);
        }
        EXPECT_EQ(picture(), before);
        mendWrites(c.table);
    }
    // The latest payment cannot be read: the reversal's own sentence.
    otherWorkstation("ALTER TABLE ContaPagarBaixa RENAME TO ContaPagarBaixaFora");
    try {
        reverse(code);
        ADD_FAILURE() << "reversed without its payments";
    } catch (const PayablesStepFailure& f) {
        EXPECT_EQ(f.sentence, "Ocorreu um erro no extorno da última baixa deste título.");
        EXPECT_TRUE(finance::StepRetryQuestion(f).ends_with("'\r\rDeseja tentar novamente?"));
    }
    otherWorkstation("ALTER TABLE ContaPagarBaixaFora RENAME TO ContaPagarBaixa");
    reverse(code);
    EXPECT_EQ(payableRow("00001"), "100.00|100.00||||N|");
    EXPECT_EQ(balances().book, *rt::Currency::parse("1000"));
}

// --- The cash book through payments and reversals ---------------------------------------

// Pay 100,00 in cash, reverse, pay again: the stored closing moves by one
// payment, whether closings ran between the steps (each closing ends its day;
// the next step is made the day after) or only at the end, and whether
// another workstation paid a payable of its own in cash meanwhile. After
// each closing its stored balance is the opening one plus every cash
// movement made so far.
struct CashRoundTrip {
    const char* name;
    bool closeAfterPaying, closeAfterReversing;
    bool otherStationPays;
};

void PrintTo(const CashRoundTrip& c, std::ostream* os)
{
    *os << c.name;
}

class CashBack : public Reversal, public ::testing::WithParamInterface<CashRoundTrip> {
protected:
    CashBack() : other(db::Database::open(shop.path()))
    {
        shop.exec("INSERT INTO Parametros (Titulo, DataCaixa, SaldoCaixa) VALUES ('Loja', ?, '500,00')",
                  {rt::Date(2026, 2, 28)});
        close();   // the 1st, with the marks of what it counted; today is the 2nd
    }
    // Closes the day the clock shows; the next step is made the day after.
    rt::Currency close()
    {
        finance::CashSheet sheet{closingDay, {}, {}, {}};
        EXPECT_EQ(finance::CashClosing::Close(db(), sheet), finance::CashClosing::Closing::Stored);
        closingDay = closingDay.addDays(1);
        d.clock().set(rt::DateTime(closingDay));
        return finance::CashClosing::StoredBalance(db());
    }
    std::string payInCash(const db::Database& on, const std::string& payable, const char* cash)
    {
        auto p = payment(payable, rt::Value(rt::today()));
        p.cash = amount(cash);
        return finance::SettlePayable(on, p);
    }

    db::Database other;
    rt::Date closingDay{2026, 3, 1};
};

TEST_P(CashBack, PayReversePayAgainTakesOnePaymentOutOfTheClosing)
{
    const CashRoundTrip& c = GetParam();
    const rt::Currency opening = *rt::Currency::parse("500");
    const rt::Currency hundred = *rt::Currency::parse("100");
    savePayable("00001");
    savePayable("00002");
    rt::Currency out = hundred;   // what has left the drawer so far
    const std::string paid = payInCash(db(), "00001", "100,00");
    if (c.otherStationPays) {
        payInCash(other, "00002", "30,00");
        out += *rt::Currency::parse("30");
    }
    if (c.closeAfterPaying) {
        EXPECT_EQ(close(), opening - out);
    }
    reverse(paid);
    out -= hundred;
    if (c.closeAfterReversing) {
        EXPECT_EQ(close(), opening - out);
    }
    payInCash(db(), "00001", "100,00");
    out += hundred;
    EXPECT_EQ(close(), opening - out);
    // Counted once: the next day's closing carries it and adds nothing.
    EXPECT_EQ(close(), opening - out);
    EXPECT_EQ(shop.rows("SELECT printf('%.2f', ValorPago), Baixado FROM ContaPagar WHERE Controle = '00001'"),
              (std::vector<std::string>{"100.00|S"}));
    // The cash book's payables entries add up to what is still paid in cash.
    EXPECT_EQ(shop.rows("SELECT printf('%.2f', SUM(Valor)) FROM LancCaixa WHERE Historico = '019'"),
              shop.rows("SELECT printf('%.2f', SUM(EmDinheiro)) FROM ContaPagarBaixa"));
    expectBooksAgree();
}

INSTANTIATE_TEST_SUITE_P(Cases, CashBack,
                         ::testing::Values(CashRoundTrip{"NoClosingBetween", false, false, false},
                                           CashRoundTrip{"ClosedAfterPaying", true, false, false},
                                           CashRoundTrip{"ClosedAfterReversing", false, true, false},
                                           CashRoundTrip{"ClosedAfterEachStep", true, true, false},
                                           CashRoundTrip{"OtherStationNoClosingBetween", false, false, true},
                                           CashRoundTrip{"OtherStationClosedAfterEachStep", true, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
