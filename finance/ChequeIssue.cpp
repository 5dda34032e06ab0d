#include "finance/ChequeIssue.h"

#include "core/AmountInWords.h"
#include "core/Conversions.h"
#include "finance/BankBalance.h"
#include "platform/db/Database.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Text.h"

namespace finance {

namespace {

using core::ValueText;
using core::CurrencyOrZero;

constexpr const char* ChequeRowStep = "Deseja tentar a gravação novamente?";
constexpr const char* BankEntryStep = "Deseja tentar a gravação novamento?";
constexpr const char* SettleStep = "Ocorreu um erro na efetivação da baixa de um título.";
constexpr const char* LedgerStep = "Ocorreu um erro no lançamento na ficha do fornecedor.";
constexpr const char* PaymentStep = "Ocorreu um erro na gravação da baixa de um título.";
constexpr const char* DeleteStep = "Ocorreu um erro na exclusão deste cheque.";
constexpr const char* ReverseStep = "Ocorreu um erro no extorno da baixa.";
constexpr std::size_t EntryRemarkLength = 60;
constexpr std::size_t WordsLength = 100;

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
    if (!existing.eof()) {
        const rt::Value valor = existing.field("Valor");
        const rt::Value conciliacao = existing.field("Conciliacao");
        const rt::Value controle = existing.field("Controle");
        const bool unreconciled = !conciliacao.isNull() && conciliacao.toText() == "N";
        const bool sameAmount = !valor.isNull() && valor.toCurrency() == c.amount;
        const bool chequeEntry = controle.isNull() || controle.toText().empty()
                                 || controle.toText() == ChequeEntryControl;
        if (unreconciled && sameAmount && chequeEntry)
            return;
        throw PayablesRefusal{16, BankDocumentUsedText};
    }
    existing.close();
    database.execute("INSERT INTO LancContaCorrente (Banco, DescBanco, Agencia, DescAgencia, Conta, DescConta, "
                     "Historico, DescHistorico, Documento, Data, Processamento, Valor, Empresa, DescEmpresa, Grupo, "
                     "DescGrupo, TipoGrupo, Observacao, Controle, Conciliacao) "
                     "VALUES (?, ?, ?, ?, ?, ?, '001', 'CHEQUE', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'N')",
                     {c.bank, c.bankName, c.branch, c.branchName, c.account, c.accountName, c.number, c.dueDate,
                      c.processing, c.amount, c.company, c.companyName, c.grupo, c.descGrupo, c.tipoGrupo,
                      rt::Left(c.remark, EntryRemarkLength), ChequeEntryControl});
    MoveBankBalance(database, BankAccountKey{c.bank, c.branch, c.account}, BankMove::Post, "D", c.amount);
}

// Pays one selected payable in full with the cheque.
void settlePayable(const db::Database& database, const IssuedCheque& c, const std::string& controle)
{
    const rt::Value today(rt::DateTime(rt::today()));
    rt::Currency paying;
    LedgerEntry ledger;
    step(SettleStep, [&] {
        db::Recordset p = database.openQuery(
            "SELECT Valor, Juros, Desconto, ValorPago, Baixado, Fornecedor, DescFornecedor, Autoriza, DescAutoriza "
            "FROM ContaPagar WHERE Controle = ?",
            {controle});
        if (p.eof() || ValueText(p.field("Baixado")) != "N")
            throw PayablesRefusal{16, SelectionChangedText};
        const rt::Currency paid = CurrencyOrZero(p.field("ValorPago"));
        paying = CurrencyOrZero(p.field("Valor")) + CurrencyOrZero(p.field("Juros"))
                 - CurrencyOrZero(p.field("Desconto")) - paid;
        ledger = LedgerEntry{ValueText(p.field("Fornecedor")), ValueText(p.field("DescFornecedor")), paying, today,
                             ValueText(p.field("Autoriza")), ValueText(p.field("DescAutoriza")), controle, c.remark};
        p.close();
        database.execute("UPDATE ContaPagar SET ValorPago = ?, ValorAtual = 0, Baixado = 'S', DataPagamento = ? "
                         "WHERE Controle = ?",
                         {paid + paying, today, controle});
    });
    step(LedgerStep, [&] { PostSupplierPayment(database, ledger); });
    step(PaymentStep, [&] {
        PaymentRow row;
        row.payable = controle;
        row.date = today;
        row.amount = paying;
        row.authoriser = c.authoriser;
        row.bank = rt::Value(paying);
        row.bankPart.bank = c.bank;
        row.bankPart.branch = c.branch;
        row.bankPart.account = c.account;
        row.bankPart.history = "001";
        row.bankPart.document = c.number;
        WritePaymentRow(database, row);
    });
}

}  // namespace

void IssueCheque(const db::Database& database, const IssuedCheque& cheque, bool postToBank)
{
    db::Transaction transaction(database);
    step(ChequeRowStep, [&] { writeChequeRow(database, cheque); });
    if (postToBank)
        step(BankEntryStep, [&] { postBankEntry(database, cheque); });
    for (const std::string& controle : cheque.payables)
        settlePayable(database, cheque, controle);
    transaction.commit();
}

void DeleteIssuedCheque(const db::Database& database, const ChequeKey& key)
{
    db::Transaction transaction(database);
    const std::string bank = rt::PadCode(rt::Value(key.bank), 3);
    const db::Params entryKey{bank, key.branch, key.account, key.number};
    db::Recordset entry = database.openQuery("SELECT Valor, Conciliacao, Controle FROM LancContaCorrente WHERE "
                                             "Banco = ? AND Agencia = ? AND Conta = ? AND Historico = '001' AND "
                                             "Documento = ?",
                                             entryKey);
    if (entry.eof())
        throw PayablesRefusal{16, ChequeEntryMissingText};
    if (ValueText(entry.field("Conciliacao")) != "N")
        throw PayablesRefusal{16, ChequeEntryReconciledText};
    const std::string controle = ValueText(entry.field("Controle"));
    if (!controle.empty() && controle != ChequeEntryControl)
        throw PayablesRefusal{16, "Atenção!!! Este lançamento foi efetuado através da tela de contas a pagar "
                                  "referente ao controle nº " + controle
                                      + ", portanto, ele deve ser extornado pela tela de contas a pagar pela opção "
                                        "de extorno."};
    const rt::Currency amount = CurrencyOrZero(entry.field("Valor"));
    entry.close();

    step(DeleteStep, [&] {
        MoveBankBalance(database, BankAccountKey{bank, key.branch, key.account}, BankMove::Unpost, "D", amount);
        database.execute("DELETE FROM LancContaCorrente WHERE Banco = ? AND Agencia = ? AND Conta = ? AND "
                         "Historico = '001' AND Documento = ?",
                         entryKey);
        database.execute("DELETE FROM Cheque WHERE Banco = ? AND Agencia = ? AND Conta = ? AND Cheque = ?", entryKey);
    });

    std::vector<std::string> payments;
    {
        db::Recordset rows = database.openQuery(
            "SELECT Codigo FROM ContaPagarBaixa WHERE Banco = ? AND Agencia = ? AND Conta = ? AND Historico = '001' "
            "AND Documento = ? ORDER BY Codigo",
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
                "SELECT Fornecedor, DescFornecedor, Autoriza, DescAutoriza FROM ContaPagar WHERE Controle = ?",
                {payable});
            if (p.eof())
                return;
            PostSupplierReversal(database,
                                 LedgerEntry{ValueText(p.field("Fornecedor")), ValueText(p.field("DescFornecedor")),
                                             reversed, today, ValueText(p.field("Autoriza")),
                                             ValueText(p.field("DescAutoriza")), payable, ""});
        });
    transaction.commit();
}

int ChequeRetryStyle(const PayablesStepFailure& failure)
{
    return failure.sentence == ChequeRowStep || failure.sentence == BankEntryStep ? 20 : 52;
}

std::string ChequeRetryQuestion(const PayablesStepFailure& failure)
{
    if (ChequeRetryStyle(failure) == 52)
        return StepRetryQuestion(failure);
    return std::string("Atenção!!! Ocorreu um erro na gravação deste registro.\r\n'") + failure.error.what() + "'\r\n"
           + failure.sentence;
}

}  // namespace finance
