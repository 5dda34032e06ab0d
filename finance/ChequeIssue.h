#pragma once
// Issuing a cheque on one of the shop's bank accounts: the `Cheque` row, its
// bank entry (history "001", document = the cheque number, control "99999")
// and the debit on the account, in one transaction, so that a cheque is
// either wholly issued or not at all. The payables window issues the cheque
// of a payment whose bank entry it has already posted: then only the
// `Cheque` row is written.
//
// A refusal found inside the transaction is thrown as PayablesRefusal and a
// failed step as PayablesStepFailure (finance/Payables.h), after the rollback.
#include <string>
#include <vector>

#include "finance/Payables.h"
#include "platform/runtime/Currency.h"
#include "platform/runtime/Value.h"

namespace db {
class Database;
}
namespace core {
class ShownState;
}

namespace finance {

// A payable the cheque pays, with the open amount (`ValorAtual`) it was
// listed with on the screen.
struct ListedPayable {
    std::string controle;
    rt::Currency listedOpen;
};

// The cheque as the cheque screen holds it.
struct IssuedCheque {
    std::string bank, bankName;        // bank "000"
    std::string branch, branchName;
    std::string account, accountName;  // accountName: the holder
    std::string number;
    rt::Value dueDate, processing;
    rt::Currency amount;
    std::string company, companyName;
    std::string grupo, descGrupo, tipoGrupo;
    std::string authoriser, authoriserName;
    std::string payee;
    std::string remark;
    // The payables the cheque pays.
    std::vector<ListedPayable> payables;
};

inline constexpr const char* SelectionChangedText =
    "Atenção!!! Um dos títulos selecionados foi alterado por outro usuário. Selecione-os novamente.";

// The mark of bank entries made by cheque issuing.
inline constexpr const char* ChequeEntryControl = "99999";

// Writes the cheque; with `postToBank` also its bank entry and the debit;
// and pays each listed payable its open amount, so that the cheque is always
// the sum of its payments. A payable deleted, settled or with another open
// amount than it was listed with refuses the cheque (SelectionChangedText). A
// single payable may be paid part of its open amount by a smaller cheque; a
// cheque above what the payables owe is refused (ExceedsTotalText). A
// "001" entry already under the cheque's key is taken as this cheque's entry
// (nothing written, balances unmoved) only when it is unreconciled, of the
// cheque's amount and not a payment's entry; otherwise the cheque is refused
// with BankDocumentUsedText. A number already issued on the account fails in
// the cheque-row step.
void IssueCheque(const db::Database& database, const IssuedCheque& cheque, bool postToBank);

// The question that offers to save again after a failed step, and its style
// (20 for the cheque row and the bank entry, 52 for a payable's steps).
std::string ChequeRetryQuestion(const PayablesStepFailure& failure);
int ChequeRetryStyle(const PayablesStepFailure& failure);
// Asks ChequeRetryQuestion in its style once the failed write has rolled
// back; true on Yes. A refusal no retry can pass (the shop's day refused
// the write) is said as core::ShowDatabaseError says it, with no question,
// and gives false.
bool AskToRetryChequeStep(const PayablesStepFailure& failure);

// The key that ties a cheque to its bank entry and its payments.
struct ChequeKey {
    std::string bank, branch, account, number;
    bool operator==(const ChequeKey&) const = default;
};

inline constexpr const char* ChequeEntryMissingText =
    "Atenção!!! Não foi encontrado o lançamento no Conta Corrente selecionado p/ baixa. Verifique!!!";
inline constexpr const char* ChequeEntryReconciledText =
    "Atenção!!! O pagamento desta conta já se encontra conciliado no conta corrente. P/ extornar o pagamento, vá ao "
    "conta corrente e extorne o conciliamento do documento.";

// Deletes an issued cheque in one transaction: its bank entry with the debit
// given back, the `Cheque` row, and each payment made with it reversed on its
// payable with a "022" ledger entry of the amount reversed (the payable's
// other payments and entries stay). A cheque with no entry and no payment
// left (a payment's reversal kept it) loses its row alone. Refused, nothing
// written, when the bank entry is reconciled or belongs to a payment of the
// payables window, when a payment still names a cheque whose entry is
// missing (ChequeEntryMissingText), and when the cheque is no longer stored
// (DeletedMeanwhileText). Given what a screen showed of the cheque, it is
// refused as well when the cheque row is no longer as shown
// (core::EntryChangedElsewhereText).
void DeleteIssuedCheque(const db::Database& database, const ChequeKey& key, const core::ShownState* shown = nullptr);

}  // namespace finance
