/*
 * Issues cheques that pay selected payables, and deletes them again. Issuing writes the cheque
 * row, then when asked the bank entry with its debit, then settles the payables; deleting takes
 * these effects back, finding the entry and the payments by bank, branch, account and document
 * number. Each operation is one transaction committed at its end, so a throw on the way leaves the
 * tables as they were. A database error inside a step carries that step's sentence out to the
 * retry functions, while a broken business rule is thrown as a refusal.
 */
#include "finance/ChequeIssue.h"

#include "core/AmountInWords.h"
#include "core/CodeText.h"
#include "core/Conversions.h"
#include "core/DatabaseErrors.h"
#include "core/Globals.h"
#include "core/ShownState.h"
#include "finance/BankBalance.h"
#include "platform/db/Database.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Text.h"
#include "platform/ui/MessageBox.h"

namespace finance {

namespace {

using core::ValueText;
using core::CurrencyOrZero;

// A step's sentence doubles as its identity: ChequeRetryStyle compares a failure's sentence with
// the first two of these to choose the dialog. Those two are themselves questions; the others
// state what went wrong.
constexpr const char* ChequeRowStep = "Deseja tentar a gravação novamente?";
constexpr const char* BankEntryStep = "Deseja tentar a gravação novamento?";
constexpr const char* SettleStep = "Ocorreu um erro na efetivação da baixa de um título.";
constexpr const char* LedgerStep = "Ocorreu um erro no lançamento na ficha do fornecedor.";
constexpr const char* PaymentStep = "Ocorreu um erro na gravação da baixa de um título.";
constexpr const char* DeleteStep = "Ocorreu um erro na exclusão deste cheque.";
constexpr const char* ReverseStep = "Ocorreu um erro no extorno da baixa.";
constexpr std::size_t EntryRemarkLength = 60;
constexpr std::size_t WordsLength = 100;

// Runs one part of an operation and turns a db::Error from it into a PayablesStepFailure that
// keeps both the error and the sentence. Other exceptions pass through unchanged.
template <class F>
void step(const char* sentence, F&& f)
{
    try {
        f();
    } catch (const db::Error& error) {
        throw PayablesStepFailure{sentence, error};
    }
}

void writeChequeRow(const db::Database& database, const IssuedCheque& c)
{
    // The amount in words is cut to WordsLength characters. The values below are matched to the
    // columns by position, so the two lists must change together.
    const std::string words = rt::Left(core::AmountInWords(rt::Value(c.amount), true), WordsLength);
    database.execute("INSERT INTO Cheque (Banco, DescBanco, Agencia, DescAgencia, Conta, Correntista, Cheque, "
                     "Vencimento, Processamento, Valor, Extenso, Empresa, DescEmpresa, Grupo, DescGrupo, TipoGrupo, "
                     "Autoriza, DescAutoriza, Nominal, Observacao) "
                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                     {c.bank, c.bankName, c.branch, c.branchName, c.account, c.accountName, c.number, c.dueDate,
                      c.processing, c.amount, words, c.company, c.companyName, c.grupo, c.descGrupo, c.tipoGrupo,
                      c.authoriser, c.authoriserName, c.payee, c.remark});
}

// The bank entry and the debit, unless an earlier entry of this cheque is
// taken as it stands.
void postBankEntry(const db::Database& database, const IssuedCheque& c)
{
    db::Recordset existing = database.openQuery(
        "SELECT Valor, Conciliacao, Controle FROM LancContaCorrente WHERE Banco = ? AND Agencia = ? AND Conta = ? "
        "AND Historico = '001' AND Documento = ?",
        {c.bank, c.branch, c.account, c.number});
    // An entry already under this document number is accepted when it is unreconciled, of the same
    // amount, and marked as a cheque entry or not marked at all. Returning then skips the debit as
    // well, so the balance is not moved a second time. An entry of 100.00 found for a cheque of
    // 120.00 is refused.
    if (!existing.eof()) {
        const rt::Value valor = existing.field("Valor");
        const rt::Value conciliacao = existing.field("Conciliacao");
        const rt::Value controle = existing.field("Controle");
        // Nulls count differently: an entry with a null Conciliacao or Valor is not accepted,
        // while a null or empty Controle is.
        const bool unreconciled = !conciliacao.isNull() && conciliacao.toText() == "N";
        const bool sameAmount = !valor.isNull() && valor.toCurrency() == c.amount;
        const bool chequeEntry = controle.isNull() || controle.toText().empty()
                                 || controle.toText() == ChequeEntryControl;
        if (unreconciled && sameAmount && chequeEntry)
            return;
        throw PayablesRefusal{16, BankDocumentUsedText};
    }
    existing.close();
    // Another workstation may have deleted the account since the screen
    // showed it: an entry on it would move no balance.
    if (!ReadBankBalances(database, BankAccountKey{c.bank, c.branch, c.account}))
        throw PayablesRefusal{16, AccountNotRegisteredText};
    database.execute("INSERT INTO LancContaCorrente (Banco, DescBanco, Agencia, DescAgencia, Conta, DescConta, "
                     "Historico, DescHistorico, Documento, Data, Processamento, Valor, Empresa, DescEmpresa, Grupo, "
                     "DescGrupo, TipoGrupo, Observacao, Controle, Conciliacao) "
                     "VALUES (?, ?, ?, ?, ?, ?, '001', 'CHEQUE', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'N')",
                     {c.bank, c.bankName, c.branch, c.branchName, c.account, c.accountName, c.number, c.dueDate,
                      c.processing, c.amount, c.company, c.companyName, c.grupo, c.descGrupo, c.tipoGrupo,
                      rt::Left(c.remark, EntryRemarkLength), ChequeEntryControl});
    // DeleteIssuedCheque undoes this move with Unpost, using the Valor stored on the entry.
    MoveBankBalance(database, BankAccountKey{c.bank, c.branch, c.account}, BankMove::Post, "D", c.amount);
}

// The open amount of a selected payable, read inside the issuing
// transaction; refused when it is no longer what the screen listed.
rt::Currency openAmount(const db::Database& database, const ListedPayable& listed)
{
    rt::Currency open;
    step(SettleStep, [&] {
        db::Recordset p = database.openQuery(
            "SELECT Valor, Juros, Desconto, ValorPago, ValorAtual, Baixado FROM ContaPagar WHERE Controle = ?",
            {listed.controle});
        // eof() is tested first, as there is otherwise no row to read fields from. The stored
        // ValorAtual must still equal the figure the screen listed.
        if (p.eof() || ValueText(p.field("Baixado")) != "N"
            || CurrencyOrZero(p.field("ValorAtual")) != listed.listedOpen)
            throw PayablesRefusal{16, SelectionChangedText};
        // Worked out from its parts, not taken from ValorAtual: 100.00 plus 5.00 Juros, less 2.00
        // Desconto and 40.00 already paid, leaves 63.00.
        open = CurrencyOrZero(p.field("Valor")) + CurrencyOrZero(p.field("Juros"))
               - CurrencyOrZero(p.field("Desconto")) - CurrencyOrZero(p.field("ValorPago"));
    });
    return open;
}

// Pays `paying` of one selected payable with the cheque.
void settlePayable(const db::Database& database, const IssuedCheque& c, const std::string& controle,
                   rt::Currency paying)
{
    const rt::Value today(rt::DateTime(rt::today()));
    LedgerEntry ledger;
    bool onLedger = true;
    // IssueCheque has already passed this payable through openAmount in the same transaction, so
    // the row is taken to exist.
    step(SettleStep, [&] {
        db::Recordset p = database.openQuery(
            "SELECT Valor, Juros, Desconto, ValorPago, Fornecedor, DescFornecedor, Autoriza, DescAutoriza, Grupo "
            "FROM ContaPagar WHERE Controle = ?",
            {controle});
        // With 105.00 due and 40.00 paid before, paying 65.00 makes `paid` 105.00 and `remaining`
        // 0, which sets Baixado to S; paying 30.00 leaves 35.00 and N.
        const rt::Currency paid = CurrencyOrZero(p.field("ValorPago")) + paying;
        const rt::Currency remaining = CurrencyOrZero(p.field("Valor")) + CurrencyOrZero(p.field("Juros"))
                                       - CurrencyOrZero(p.field("Desconto")) - paid;
        ledger = LedgerEntry{ValueText(p.field("Fornecedor")), ValueText(p.field("DescFornecedor")), paying, today,
                             ValueText(p.field("Autoriza")), ValueText(p.field("DescAutoriza")), controle, c.remark};
        // A payable in a group that IsOwnAccount accepts gets no supplier posting.
        // DeleteIssuedCheque applies the same test, so both sides of the ledger agree.
        onLedger = !IsOwnAccount(ValueText(p.field("Grupo")));
        p.close();
        database.execute("UPDATE ContaPagar SET ValorPago = ?, ValorAtual = ?, Baixado = ?, DataPagamento = ? "
                         "WHERE Controle = ?",
                         {paid, remaining, remaining <= rt::Currency{} ? "S" : "N", today, controle});
    });
    if (onLedger)
        step(LedgerStep, [&] { PostSupplierPayment(database, ledger); });
    step(PaymentStep, [&] {
        PaymentRow row;
        row.payable = controle;
        row.date = today;
        row.amount = paying;
        row.authoriser = c.authoriser;
        // This field takes the amount; the code of the bank goes into bankPart. DeleteIssuedCheque
        // later finds the payment by bank, branch, account, history 001 and document, so these
        // must match the bank entry.
        row.bank = rt::Value(paying);
        row.bankPart.bank = c.bank;
        row.bankPart.branch = c.branch;
        row.bankPart.account = c.account;
        row.bankPart.history = "001";
        row.bankPart.document = c.number;
        WritePaymentRow(database, row);
    });
}

// A cheque whose entry is gone. A payment's reversal on the payables window
// that kept the cheque took its entry and its payment and left the row
// alone, whose number no new cheque could take while it stays: that row is
// deleted, and nothing else moves. While a payment still names the cheque
// the deletion is refused: one of history "031" keeps its own entry and is
// reversed on the payables window; one whose entry is missing is a fault to
// look into, not to delete over.
void deleteChequeWithoutEntry(const db::Database& database, const db::Params& key)
{
    step(DeleteStep, [&] {
        db::Recordset payment = database.openQuery(
            "SELECT Controle, Historico FROM ContaPagarBaixa WHERE Banco = ? AND Agencia = ? AND Conta = ? AND "
            "Documento = ? AND Historico IN ('001', '031') ORDER BY " + core::CodeNumberOrder("Codigo") + " LIMIT 1",
            key);
        if (!payment.eof()) {
            const std::string controle = ValueText(payment.field("Controle"));
            db::Params entryKey = key;
            // The history goes in at index 3, between account and document, to follow the order of
            // the placeholders in the count below. It is padded to three places, the form of '001'
            // and '031'.
            entryKey.insert(entryKey.begin() + 3, rt::Value(rt::PadCode(payment.field("Historico"), 3)));
            payment.close();
            // For a 001 payment this count is zero, since the caller has just found no such entry,
            // and the missing-entry refusal follows. A 031 payment whose entry exists gets the
            // refusal naming its payable.
            if (database
                    .scalar("SELECT COUNT(*) FROM LancContaCorrente WHERE Banco = ? AND Agencia = ? AND Conta = ? "
                            "AND Historico = ? AND Documento = ?",
                            entryKey)
                    .toInt()
                > 0)
                throw PayablesRefusal{16, PaidOnPayablesWindowText(controle)};
            throw PayablesRefusal{16, ChequeEntryMissingText};
        }
        payment.close();
        // execute returns the number of rows deleted; none means that the cheque itself has gone.
        if (database.execute("DELETE FROM Cheque WHERE Banco = ? AND Agencia = ? AND Conta = ? AND Cheque = ?", key)
            == 0)
            throw PayablesRefusal{48, DeletedMeanwhileText};
    });
}

}  // namespace

void IssueCheque(const db::Database& database, const IssuedCheque& cheque, bool postToBank)
{
    db::Transaction transaction(database);
    step(ChequeRowStep, [&] { writeChequeRow(database, cheque); });
    if (postToBank)
        step(BankEntryStep, [&] { postBankEntry(database, cheque); });
    if (!cheque.payables.empty()) {
        std::vector<rt::Currency> paying;
        rt::Currency owed;
        // Every open amount is read and totalled before anything is settled, so the tests below
        // use figures this cheque has not yet altered.
        for (const ListedPayable& listed : cheque.payables) {
            paying.push_back(openAmount(database, listed));
            owed += paying.back();
        }
        // With 100.00 and 50.00 open, a cheque of 160.00 exceeds the total of 150.00 and is
        // refused. A cheque with no payables skips these tests.
        if (cheque.amount > owed)
            throw PayablesRefusal{64, ExceedsTotalText};
        // Only one payable can take a smaller cheque: several are paid in full.
        if (cheque.amount < owed) {
            // A cheque of 120.00 for those two would not say which stays open. For a single
            // payable of 100.00, a cheque of 60.00 pays 60.00 and leaves 40.00.
            if (cheque.payables.size() > 1)
                throw PayablesRefusal{16, SelectionChangedText};
            paying.front() = cheque.amount;
        }
        for (std::size_t i = 0; i < cheque.payables.size(); ++i)
            settlePayable(database, cheque, cheque.payables[i].controle, paying[i]);
    }
    transaction.commit();
}

void DeleteIssuedCheque(const db::Database& database, const ChequeKey& key, const core::ShownState* shown)
{
    db::Transaction transaction(database);
    // The clerk agreed to delete the cheque shown, not one another
    // workstation deleted, or deleted and issued again, since.
    if (shown && shown->compare(database) != core::ShownState::Now::Same)
        throw PayablesRefusal{16, core::EntryChangedElsewhereText};
    const std::string bank = rt::PadCode(rt::Value(key.bank), 3);
    // Order matters: bank, branch, account, number is how the placeholders run in the queries that
    // take this key, and deleteChequeWithoutEntry relies on it when it inserts the history.
    const db::Params entryKey{bank, key.branch, key.account, key.number};
    db::Recordset entry = database.openQuery("SELECT Valor, Conciliacao, Controle FROM LancContaCorrente WHERE "
                                             "Banco = ? AND Agencia = ? AND Conta = ? AND Historico = '001' AND "
                                             "Documento = ?",
                                             entryKey);
    // With no entry there is no balance to move back, so the other path deals with the cheque row
    // alone and the work is committed here.
    if (entry.eof()) {
        entry.close();
        deleteChequeWithoutEntry(database, entryKey);
        transaction.commit();
        return;
    }
    if (ValueText(entry.field("Conciliacao")) != "N")
        throw PayablesRefusal{16, ChequeEntryReconciledText};
    // A Controle other than the cheque mark names the payable the entry belongs to, and the
    // refusal passes it on to the clerk.
    const std::string controle = ValueText(entry.field("Controle"));
    if (!controle.empty() && controle != ChequeEntryControl)
        throw PayablesRefusal{16, PaidOnPayablesWindowText(controle)};
    // The balance is given back the entry's own amount, so it is read before the entry is deleted.
    const rt::Currency amount = CurrencyOrZero(entry.field("Valor"));
    entry.close();

    step(DeleteStep, [&] {
        MoveBankBalance(database, BankAccountKey{bank, key.branch, key.account}, BankMove::Unpost, "D", amount);
        database.execute("DELETE FROM LancContaCorrente WHERE Banco = ? AND Agencia = ? AND Conta = ? AND "
                         "Historico = '001' AND Documento = ?",
                         entryKey);
        database.execute("DELETE FROM Cheque WHERE Banco = ? AND Agencia = ? AND Conta = ? AND Cheque = ?", entryKey);
    });

    // The codes are collected first, so this recordset is no longer open while the payments are
    // reversed. A cheque that paid several payables has one payment for each.
    std::vector<std::string> payments;
    {
        db::Recordset rows = database.openQuery(
            "SELECT Codigo FROM ContaPagarBaixa WHERE Banco = ? AND Agencia = ? AND Conta = ? AND Historico = '001' "
            "AND Documento = ? ORDER BY " + core::CodeNumberOrder("Codigo"),
            entryKey);
        for (; !rows.eof(); rows.moveNext())
            payments.push_back(ValueText(rows.field("Codigo")));
    }
    const rt::Value today(rt::DateTime(rt::today()));
    for (const std::string& code : payments)
        step(ReverseStep, [&] {
            const std::string payable =
                ValueText(database.scalar("SELECT Controle FROM ContaPagarBaixa WHERE Codigo = ?", {code}));
            const rt::Currency reversed = ReversePaymentOnPayable(database, code);
            db::Recordset p = database.openQuery(
                "SELECT Fornecedor, DescFornecedor, Autoriza, DescAutoriza, Grupo FROM ContaPagar WHERE Controle = ?",
                {payable});
            // This return leaves the lambda, not the function: the payment is reversed already,
            // only the supplier posting is skipped, and the loop goes on with the next one.
            if (p.eof() || IsOwnAccount(ValueText(p.field("Grupo"))))
                return;
            // The ledger gets the amount the reversal reports, dated today and not on the day of
            // the payment.
            PostSupplierReversal(database,
                                 LedgerEntry{ValueText(p.field("Fornecedor")), ValueText(p.field("DescFornecedor")),
                                             reversed, today, ValueText(p.field("Autoriza")),
                                             ValueText(p.field("DescAutoriza")), payable, ""});
        });
    transaction.commit();
}

int ChequeRetryStyle(const PayablesStepFailure& failure)
{
    // Failures of the cheque row and the bank entry get one style, the other steps the second.
    // ChequeRetryQuestion branches on the same number, so a change here must be carried there.
    return failure.sentence == ChequeRowStep || failure.sentence == BankEntryStep ? 20 : 52;
}

std::string ChequeRetryQuestion(const PayablesStepFailure& failure)
{
    if (ChequeRetryStyle(failure) == 52)
        return StepRetryQuestion(failure);
    // For the first two steps the sentence is the question itself, so it closes the text, after
    // the database's own message in quotes.
    return std::string("Atenção!!! Ocorreu um erro na gravação deste registro.\r\n'") + failure.error.what() + "'\r\n"
           + failure.sentence;
}

bool AskToRetryChequeStep(const PayablesStepFailure& failure)
{
    // An error that a new attempt cannot mend is shown and answered with false, without asking.
    // Otherwise Yes alone gives true; a retry then means running the whole operation again, as
    // nothing of the failed one was committed.
    if (!core::RetryCanMend(failure.error)) {
        core::ShowDatabaseError(failure.error);
        return false;
    }
    return core::ShowMessage(static_cast<std::int16_t>(ChequeRetryStyle(failure)), ChequeRetryQuestion(failure))
           == ui::mb::Yes;
}

}  // namespace finance
