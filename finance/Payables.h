#pragma once
// What the shop owes its suppliers (ContaPagar), the payments of each payable
// (ContaPagarBaixa) and the supplier ledger (LancFornecedor), as routines over
// plain values so that the payables screen and the cheque screen post the
// same rows by the same rules.
//
// Every operation is one transaction. A refusal found inside it (a payable
// gone or paid meanwhile, amounts that no longer fit, a bank document already
// used) is thrown as PayablesRefusal after the rollback; a database failure of
// one step is thrown as PayablesStepFailure, carrying the sentence that names
// the step, so the screen can ask whether to run the whole operation again.
// Nothing is ever half written.
//
// The ledger's fields keep the table's names: `Cliente`/`DescCliente` hold
// the supplier and `CodigoVenda` the payable's code.
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/db/Error.h"
#include "platform/runtime/Currency.h"
#include "platform/runtime/Value.h"

namespace core {
class ShownState;
}
namespace db {
class Database;
}

namespace finance {

// A refusal to show as it stands (style and text), nothing written.
struct PayablesRefusal {
    int style;
    std::string message;
    // Set when an instalment's own document is the one already stored.
    bool instalmentDocument = false;
};

// A database failure in the step that `sentence` names.
struct PayablesStepFailure {
    std::string sentence;
    db::Error error;
};

// What a payable's due date is measured from (core::DueLongBefore): its
// document's emission, so that a payable copied from an old invoice still
// goes in under today's processing date.
inline constexpr const char* PayableEmissionDate = "data de emissão do documento";
inline constexpr const char* NoMoreCodesText = "Atenção!!! Não há mais códigos disponíveis para novos lançamentos.";
inline constexpr const char* AlreadyPaidText =
    "Atenção!!! Este título já possui pagamento e não pode ser alterado ou excluído.";
inline constexpr const char* ExceedsTotalText = "Os valores informados ultrapassam o valor total a pargar.";
inline constexpr const char* ChequesChangedText =
    "Atenção!!! Os cheques selecionados foram alterados. Selecione-os novamente.";
inline constexpr const char* BankDocumentUsedText =
    "Atenção!!! Este histórico com este número de documento já existe no conta corrente.";
inline constexpr const char* NoPaymentText = "Atenção!!! Não foi encontrado pagamento para este título.";
inline constexpr const char* DeletedMeanwhileText =
    "Atenção!!! Este registro já foi deletado por outro usuário. VERIFIQUE!!!";
inline constexpr const char* CreditHistoryText =
    "Histórico inválido. Você selecionou um histórico que foi registrado como crédito, impossibilitando assim a "
    "baixa de uma conta, pois a mesma deve ser registrada como débito.";
inline constexpr const char* DuplicateDocumentText =
    "Atenção!!! Este número de documento para este fornecedor já se encontra cadastrado em nossos arquivos.";
inline constexpr const char* ChangedMeanwhileText =
    "Atenção!!! Este título foi alterado por outro usuário. Consulte-o novamente.";

// Baixar on a payable whose boxes the clerk typed over: the payment would
// lock them with the alteration unstored.
inline constexpr const char* PayableTypedOverText =
    "Atenção!!! Este título foi modificado na tela. Grave a alteração antes de efetuar a baixa.";

// The retry question of a failed step (style 52).
std::string StepRetryQuestion(const PayablesStepFailure& failure);
// Asks StepRetryQuestion once the failed write has rolled back; true on Yes.
// A refusal no retry can pass (the shop's day refused the write) is said as
// core::ShowDatabaseError says it, with no question, and gives false.
bool AskToRetryStep(const PayablesStepFailure& failure);

// --- Payables ---------------------------------------------------------------

// One payable as the screen holds it. Dates and the amount are Null when the
// box holds no date or number.
struct PayableRecord {
    std::string controle;
    std::string empresa, descEmpresa;
    std::string documento;
    std::string tipoDoc, descTipoDoc;
    std::string fornecedor, descFornecedor;
    std::string grupo, descGrupo;
    rt::Value emissao, processamento, vencimento;
    rt::Value valor;
    std::string autoriza, descAutoriza;
    std::string observacao;
    std::string parcelas;
    // The document-number counter proposed for this payable, stored with it
    // (0 when none was proposed).
    long long documentCounter = 0;
};

// The next payable code, "00000": one above the highest code stored or ever
// given out, so a deleted highest code is not proposed again. Six digits when
// the five are used up.
std::string NextPayableControl(const db::Database& database);

enum class SaveMode { New, Alter };

// What the payables screen showed of a stored payable: the payable's row and
// its supplier-ledger entries as read when it was shown (ReadShownPayable),
// and the payable's fields whose boxes the clerk has changed since, named by
// their columns (Empresa, Documento, TipoDoc, Fornecedor, Grupo, Emissao,
// Processamento, Data, Valor, Autoriza, Observacao, QuantidadeParcelas).
struct ShownPayable {
    const core::ShownState& rows;
    std::vector<std::string> changed;
};

// Reads what the screen shows of the payable `controle` into `shown`.
void ReadShownPayable(const db::Database& database, const std::string& controle, core::ShownState& shown);

// Saves the payable with its series mark and its opening ledger entry, in one
// transaction, and returns the code it was stored under: a new payable whose
// code was stored meanwhile takes the next free one; an alteration of a
// payable no longer stored adds it. Refuses a payable with a payment
// (AlreadyPaidText) on alteration, a document number, type and supplier
// stored under another code (DuplicateDocumentText: the screen's check, made
// again on the rows as they are at the write) and a code past five digits
// (NoMoreCodesText), and a due date more than a year before the document's
// emission (core::DueLongBeforeText), on an alteration only when either date
// changed.
//
// An alteration given what its screen showed refuses, with
// core::EntryChangedElsewhereText and nothing written, a payable changed or
// deleted since it was shown (its ledger entries included), and writes only
// the fields the clerk changed, on the payable and on its opening entry; the
// document is checked again only when its number, type or supplier changed.
std::string SavePayable(const db::Database& database, PayableRecord record, SaveMode mode,
                        const ShownPayable* shown = nullptr);

// Deletes an unpaid payable with every ledger entry it has; refuses one that
// has a payment. False when it was no longer stored. Given what the screen
// showed, a payable changed or deleted since is refused with
// core::EntryChangedElsewhereText and nothing is deleted.
bool DeletePayable(const db::Database& database, const std::string& controle,
                   const core::ShownState* shown = nullptr);

// Rewrites the account and remark of a payable (paid ones included); false
// when it was no longer stored. Given what the screen showed, only the fields
// the clerk changed (Grupo, Observacao) are written, and a payable gone or
// whose field to write changed elsewhere since is refused with
// core::EntryChangedElsewhereText.
bool ChangePayableAccount(const db::Database& database, const std::string& controle, const std::string& grupo,
                          const std::string& descGrupo, const std::string& observacao,
                          const ShownPayable* shown = nullptr);

// One instalment of a payable: its due date and value (Null when not typed).
struct Instalment {
    rt::Value dueDate;
    rt::Value value;
};

// The document of instalment `n` of `count` of a payable whose document is
// `document`: the document, "/" and the instalment's number, within the
// column's ten characters. A document too long for that keeps its last
// characters, where invoice numbers differ, as many as the longest number of
// the split leaves room for, so that every instalment of one split carries
// the same part of it ("0000123456" in 12: "123456/1" ... "123456/12").
std::string InstalmentDocument(const std::string& document, int n, int count);

// Writes one payable per instalment in one transaction, each under the next
// free code, its document InstalmentDocument's, each with its opening entry
// on the supplier's ledger as a single payable has. Returns the
// codes written. A payable's document number, type and supplier stored
// meanwhile (DuplicateDocumentText), an instalment's document already stored
// for the supplier and type (DuplicateDocumentText, instalmentDocument set)
// a code past five digits (NoMoreCodesText) and an instalment due more than a
// year before the document's emission are refused and nothing is kept.
std::vector<std::string> WriteInstalments(const db::Database& database, const PayableRecord& payable,
                                          const std::vector<Instalment>& instalments);

// --- Supplier ledger --------------------------------------------------------

// The next entry number, "000000", from 500001.
std::string NextSupplierLedgerNumber(const db::Database& database);

struct LedgerEntry {
    std::string supplier, supplierName;
    rt::Currency amount;
    rt::Value date;
    std::string authoriser, authoriserName;
    std::string payable;
    std::string remark;
};

// Posts, inside the caller's transaction, a payment entry ("021", the remark
// or "Pagamento de Título") and a reversal entry ("022", "Extorno de
// Pagamento de Título"); each returns the entry's number.
std::string PostSupplierPayment(const db::Database& database, const LedgerEntry& entry);
std::string PostSupplierReversal(const db::Database& database, const LedgerEntry& entry);

// The shop's own accounts (0011, 0012, 0253): a payable under one moves money
// between the shop's own accounts and is no supplier's debt, so it has no
// entry on any supplier's ledger: no opening, no payment, no reversal. Every
// other payable has its opening (its value) on its supplier's ledger and one
// payment entry per payment it holds (a payment taken back keeps its entry
// beside its reversal entry), so that each supplier's ledger (openings and
// reversals less payments) is what its payables on other accounts owe: their
// values less the payments they hold. An alteration that moves a payable
// into or out of an own account takes its entries off or puts them back.
bool IsOwnAccount(const std::string& grupo);

// Takes off the supplier ledger every entry of a payable under one of the
// shop's own accounts (openings, payments and reversals an earlier build
// posted for them), so that each supplier's ledger is what its payables
// owe. Inside the caller's transaction (the file's upgrade); run again, it
// finds nothing.
void DropOwnAccountLedgerEntries(const db::Database& database);

// The opening entry ("020") of a payable, added or brought up to date, inside
// the caller's transaction; nothing under an own account.
void PostSupplierOpening(const db::Database& database, const PayableRecord& payable);

// --- Payments ---------------------------------------------------------------

// The bank part of a payment: the account, the history and document that key
// its bank entry, with their descriptions, and whether it is reconciled at once.
struct BankPart {
    std::string bank, bankName;
    std::string branch, branchName;
    std::string account, accountName;
    std::string history, historyName;
    std::string document;
    bool reconciled = false;
};

// Everything a payment writes, as the payment boxes hold it. The four forms
// are Null when not used.
struct PaymentValues {
    std::string payable;                 // the payable's code
    rt::Value date;                      // the payment date
    rt::Currency interest, discount;
    rt::Value cash, cheques, bank, other;
    std::string authoriser, authoriserName;   // of the payment
    BankPart bankPart;
    std::string remark;                  // becomes the payable's remark
    // The payable as shown: the ledger entry and the bank entry carry these.
    std::string supplier, supplierName;
    std::string purchaseAuthoriser, purchaseAuthoriserName;
    std::string company, companyName;
    std::string grupo, descGrupo;
    std::string payableRemark;
    // The workstation whose picked cheques pay the cheque part.
    std::string station;
};

// The sum of the four forms.
rt::Currency PaidAmount(const PaymentValues& payment);

// The payment row itself, inside the caller's transaction: the next code
// ("000000", whole past 999 999, from the ContaPagarBaixa series) with its
// mark; the bank part's key only when a bank amount is given. Returns the
// code.
struct PaymentRow {
    std::string payable;
    rt::Value date;
    rt::Currency amount, interest, discount;
    std::string authoriser;
    rt::Value cash, cheques, bank, other;
    BankPart bankPart;   // written only with a bank amount
};
std::string WritePaymentRow(const db::Database& database, const PaymentRow& row);

// The bank entry of a payment and the account's figures (a debit; reconciled
// at once on request), inside the caller's transaction. Refuses a key already
// used (BankDocumentUsedText), an account no longer registered
// (AccountNotRegisteredText) and a history that is no longer a debit.
void PostBankPayment(const db::Database& database, const PaymentValues& payment);

// Pays the payable in one transaction: the payment row, the cash-book entry,
// the payable's amounts, this station's picked cheques, the bank entry and
// the ledger entry. Returns the payment's code. The ledger entry goes to the
// supplier and authoriser of the payable's row as the transaction reads it,
// whatever `payment` holds of them.
// Given what the screen showed (ReadShownPayable), a payable or ledger entry
// of it changed or deleted since is refused with
// core::EntryChangedElsewhereText and nothing written.
std::string SettlePayable(const db::Database& database, const PaymentValues& payment,
                          const core::ShownState* shown = nullptr);

// --- Reversal ---------------------------------------------------------------

// The payable's latest payment: the one entered last (the highest code),
// whatever date it carries. Payments are taken back in the reverse order of
// their entry, so each reversal gives back the very amounts the payable had
// before that payment: a payment dated earlier but entered later may have
// settled interest that an earlier entry added.
struct LatestPayment {
    std::string code;
    rt::Value notaBaixa;
};
std::optional<LatestPayment> FindLatestPayment(const db::Database& database, const std::string& payable);

// Whether the bank part of a payment (history "001" or "031") was paid with a
// cheque issued on the shop's account, whose row the reversal may delete.
bool PaymentHasIssuedCheque(const db::Database& database, const std::string& paymentCode);

inline constexpr const char* IssuedChequePaymentText =
    "Atenção!!! Este pagamento foi feito com um cheque emitido e deve ser extornado pela tela de impressão de "
    "cheques.";

// Whether the payment was made by a cheque of the cheque screen: its bank
// entry is the cheque's, which may pay other payables too, so only the
// cheque's deletion takes it back, with all the cheque's payments at once.
bool PaidByChequeScreen(const db::Database& database, const std::string& paymentCode);

// The refusal of a bank entry that a payment of the payables window posted
// for the payable `controle`: only that window's reversal takes it back.
std::string PaidOnPayablesWindowText(const std::string& controle);

// Reverses one payment by its code inside the caller's transaction: the bank
// entry and the account's figures, the issued cheque when asked, the cash
// part given back to the cash book by an entry of its own (history "019",
// the amount negated; refused with ClosedDayText under a closing stored
// without marks that would take it as counted), the payable's amounts, the
// payment row. Returns the amount taken off the payable's paid amount (0
// when no payment has that code).
rt::Currency ReversePayment(const db::Database& database, const std::string& paymentCode, bool deleteIssuedCheque);

// The payable's side of that reversal alone (its amounts, its payment date
// set back to the one of the payment entered last among those left, and the
// payment row), for a caller that has undone the bank entry itself, as the
// cheque deletion does for the one entry that several payments share.
rt::Currency ReversePaymentOnPayable(const db::Database& database, const std::string& paymentCode);

// Reverses the payable's latest payment, which must still be `shownCode`, in
// one transaction: the received cheques it paid out, the payment itself with
// its cash part, and the reversal entry of the ledger (with `ledger`'s
// supplier and authoriser). Paying, reversing and paying again leaves one
// payment's cash out of the cash book, whether or not a closing ran between.
// A payment of the cheque screen is refused (IssuedChequePaymentText).
// The reversal entry goes to the payable's supplier and authoriser as
// stored; `ledger` gives them only for a payable no longer stored. Given
// what the screen showed, a payable or ledger entry of it changed since is
// refused with core::EntryChangedElsewhereText and nothing written.
// Returns the amount reversed.
rt::Currency ReverseLatestPayment(const db::Database& database, const std::string& payable,
                                  const std::string& shownCode, bool deleteIssuedCheque, const LedgerEntry& ledger,
                                  const core::ShownState* shown = nullptr);

}  // namespace finance
