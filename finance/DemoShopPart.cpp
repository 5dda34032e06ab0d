// The money side of the demo shop, written through the routines the finance
// windows save with, so that its figures agree as any shop's do: the chart of
// accounts with its derived ledger codes, the shop's bank account whose
// opening balance is a reconciled deposit, and open payables with their
// supplier-ledger entries.
#include <string>
#include <string_view>

#include "core/DemoShop.h"
#include "finance/BankBalance.h"
#include "finance/BankDocumentNumber.h"
#include "finance/ChartOfAccounts.h"
#include "finance/Payables.h"
#include "platform/db/Database.h"
#include "platform/runtime/Clock.h"

namespace finance {
namespace {

// The codes are named once because the same account is used twice: the chart stores it, then the
// payables below carry its code and name as their group. The capital account is shared with the
// opening deposit in the same way.
constexpr const char* PurchasesAccount = "0002";
constexpr const char* PurchasesAccountName = "Compras de Mercadorias";
constexpr const char* CapitalAccount = "0006";
constexpr const char* CapitalAccountName = "Aportes dos Sócios";

// A parent row stands before the rows that name it in their third value: 0001 comes before 0003,
// and 0003 before 0004. The loop stores them in array order, so a new account belongs somewhere
// after its parent.
void addChartOfAccounts(const db::Database& database)
{
    const ChartOfAccounts chart(database);
    const AccountEntry accounts[] = {
        {"0001", "Despesas", "", false},
        {PurchasesAccount, PurchasesAccountName, "0001", false},
        {"0003", "Despesas Administrativas", "0001", false},
        {"0004", "Tarifas Bancárias", "0003", false},
        {"0005", "Receitas", "", true},
        {CapitalAccount, CapitalAccountName, "0005", true},
    };
    for (const AccountEntry& account : accounts)
        chart.StoreAccount(account, true, "");
}

// The account as the bank-account window stores a new one (book figures at
// zero), then its opening balance as a deposit entered and reconciled on the
// bank-entry window.
void addBankAccount(const db::Database& database)
{
    // Brazilian notation, a dot between thousands and a comma before the cents, so this is eight
    // thousand. The result is dereferenced without a test, so the literal must stay one that the
    // parser accepts.
    const rt::Currency opening = *rt::Currency::parse("8.000,00");
    const rt::Value today{rt::DateTime(rt::today())};
    // The opening amount does not appear in this row. It reaches the account through the two
    // balance moves at the end, so writing it here too would count it twice.
    database.execute("INSERT INTO ContaCorrente (codigo, descbanco, agencia, descagencia, conta, correntista, limitec, "
                     "limitet, saldoinicial, saldoatual, TotalDebito, TotalCredito, balancofinal, saldocinicial, "
                     "saldocatual) VALUES (?, 'Brasil', ?, ?, ?, ?, ?, ?, 0, 0, 0, 0, ?, ?, ?)",
                     {core::DemoBank, core::DemoBranch, core::DemoBranchName, core::DemoAccount,
                      core::DemoAccountHolder, rt::Currency(), rt::Currency(), false, rt::Currency(), rt::Currency()});
    // When no number can be drawn, the deposit takes document 1.
    const std::string document = DrawBankDocumentNumber(database).value_or("1");
    // The entry is written as a credit already reconciled today, in the capital group. Type C and
    // the reconciled mark S have to agree with the two moves that follow.
    database.execute("INSERT INTO LancContaCorrente (Banco, DescBanco, Agencia, DescAgencia, Conta, DescConta, "
                     "Historico, DescHistorico, Documento, Data, Processamento, Valor, Empresa, DescEmpresa, Grupo, "
                     "DescGrupo, TipoGrupo, Observacao, Conciliacao, DataConciliacao, Controle) "
                     "VALUES (?, 'Brasil', ?, ?, ?, ?, '030', 'Depósito', ?, ?, ?, ?, ?, ?, ?, ?, 'C', ?, 'S', ?, '')",
                     {core::DemoBank, core::DemoBranch, core::DemoBranchName, core::DemoAccount,
                      core::DemoAccountHolder, document, today, today, opening, core::DemoCompany,
                      core::DemoShopTitle, CapitalAccount, CapitalAccountName, "Saldo de abertura", today});
    const BankAccountKey account{core::DemoBank, core::DemoBranch, core::DemoAccount};
    // The entry row was written by a plain INSERT, so the account's figures are moved here. Two
    // moves are needed because the deposit counts both as posted and as reconciled.
    MoveBankBalance(database, account, BankMove::Post, "C", opening);
    MoveBankBalance(database, account, BankMove::Reconcile, "C", opening);
}

// The control is drawn inside the loop, just before its record is saved, so the previous payable
// is already stored when the next number is asked for.
void addPayables(const db::Database& database)
{
    struct Payable {
        const char* document;
        const char* type;
        const char* typeName;
        const char* supplier;
        const char* supplierName;
        const char* amount;
        // Counted from today; a negative number is a payable already overdue.
        int dueInDays;
    };
    // One overdue, two to come; all bought as goods for resale.
    constexpr Payable payables[] = {
        {"4390", "001", "Nota Fiscal", "00001", "Distribuidora Boa Safra Ltda", "312,50", -5},
        {"4410", "001", "Nota Fiscal", "00001", "Distribuidora Boa Safra Ltda", "333,80", 15},
        {"778899", "002", "Boleto Bancário", "00002", "Bebidas Paulista Ltda", "480,00", 20},
    };
    // Read once, so that all dates of the three payables hang on the same day.
    const rt::Date today = rt::today();
    for (const Payable& p : payables) {
        PayableRecord record;
        record.controle = NextPayableControl(database);
        record.empresa = core::DemoCompany;
        record.descEmpresa = core::DemoShopTitle;
        record.documento = p.document;
        record.tipoDoc = p.type;
        record.descTipoDoc = p.typeName;
        record.fornecedor = p.supplier;
        record.descFornecedor = p.supplierName;
        record.grupo = PurchasesAccount;
        record.descGrupo = PurchasesAccountName;
        // Issue falls thirty days before the due date: due in -5, 15 and 20 days gives issue 35,
        // 15 and 10 days ago. A due date more than thirty days ahead would put the issue in the
        // future.
        record.emissao = rt::Value(rt::DateTime(today.addDays(p.dueInDays - 30)));
        record.processamento = rt::Value(rt::DateTime(today));
        record.vencimento = rt::Value(rt::DateTime(today.addDays(p.dueInDays)));
        record.valor = rt::Value(*rt::Currency::parse(p.amount));
        record.autoriza = core::DemoAuthoriser;
        record.descAutoriza = core::DemoAuthoriserName;
        record.parcelas = "01";
        SavePayable(database, record, SaveMode::New);
    }
}

// The chart goes in first, because the deposit and the payables both refer to accounts it stores.
void addMoneySide(const db::Database& database, std::string_view)
{
    addChartOfAccounts(database);
    addBankAccount(database);
    addPayables(database);
}

// Constructing this object hands the function over during static initialisation, so nothing else
// in the file has to call it.
const core::DemoShopPartRegistration registration(10, addMoneySide);

}  // namespace
}  // namespace finance
