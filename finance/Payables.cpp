/*
 * Stores, alters, deletes, pays and reverses the shop's payables, and moves the supplier ledger,
 * cash book, bank entries and customer cheques along with them. Saving, splitting into
 * instalments, deleting, changing the account, settling and reversing each run in one transaction
 * committed at the very end, so a payable and its side entries change together. The work is cut
 * into named steps: a database error leaves as PayablesStepFailure, which AskToRetryStep turns
 * into a question, while a broken rule leaves as PayablesRefusal. The smaller writing functions
 * open no transaction and count on the caller's. Payables under the shop's own accounts stay off
 * the supplier ledger.
 */
#include "finance/Payables.h"

#include <algorithm>
#include <iterator>
#include <initializer_list>
#include <stdexcept>

#include "cheques/ChequeSelection.h"
#include "core/CodeSeries.h"
#include "core/CodeText.h"
#include "core/Conversions.h"
#include "core/DatabaseErrors.h"
#include "core/DueDates.h"
#include "core/Globals.h"
#include "core/ShownState.h"
#include "finance/BankBalance.h"
#include "finance/BankDocumentNumber.h"
#include "finance/CashBookEntry.h"
#include "finance/ChequeIssue.h"
#include "platform/db/Database.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Text.h"
#include "platform/ui/MessageBox.h"

namespace finance {

namespace {

using core::ValueText;
using core::CurrencyOrZero;

// Keys of the number series. NextCode and MarkCodeIssued must be given the same key for the same
// table, or the number marked would count in another series.
constexpr const char* PayableSeries = "ContaPagar";
constexpr const char* PaymentSeries = "ContaPagarBaixa";
constexpr const char* LedgerSeries = "LancFornecedor";
// Floor of the ledger's numbering: a lower number from the series is raised to it in
// NextSupplierLedgerNumber.
constexpr long long FirstLedgerNumber = 500001;

// A payable's payments, the one entered last first. Payment codes only grow
// (core/CodeSeries.h), so the highest is the last one written; read as a
// number, since an older file may hold codes without their zeros.
constexpr const char* LastEnteredFirst = " ORDER BY CAST(Codigo AS INTEGER) DESC, Codigo DESC";

// The cash book's side of a payable's payment: the history of its entry, and
// the fixed texts of the entry that gives it back on a reversal.
constexpr const char* CashPaymentHistory = "019";
constexpr const char* CashReversalDescription = "Extorno de Contas a Pagar";
// Stored as the authoriser's name of a reversal's cash entry, whose authoriser code is left empty.
constexpr const char* CashReversalAuthoriser = "Sistema::Admin";

// Sentences of the steps, as the retry question names them.
constexpr const char* SaveStep = "Ocorreu um problema no salvamento deste lançamento.";
// Shared by saving, instalments, settling and reversing, wherever the supplier ledger is written.
constexpr const char* LedgerStep = "Ocorreu um erro no lançamento na ficha do fornecedor.";
constexpr const char* PaymentRowStep = "Ocorreu um erro na gravação da baixa deste título.";
constexpr const char* CashStep = "Ocorreu um erro no lançamento do troco no caixa.";
constexpr const char* ApplyStep = "Ocorreu um erro na efetivação da baixa deste título.";
constexpr const char* ChequesStep = "Ocorreu um erro na baixa dos cheques selecionados.";
constexpr const char* BankStep = "Ocorreu um erro no lançamento na conta corrente.";
constexpr const char* RestoreChequesStep = "Ocorreu um erro no extorno dos cheques selecionados.";
constexpr const char* LatestStep = "Ocorreu um erro no extorno da última baixa deste título.";
constexpr const char* ReverseStep = "Ocorreu um erro no extorno da baixa.";
constexpr const char* DeleteStep = "Ocorreu um erro na exclusão deste lançamento.";
constexpr const char* InstalmentStep = "Ocorreu um erro na gravação de uma conta a pagar.";
constexpr const char* AccountStep = "Ocorreu um erro na alteração da conta deste título.";

// Runs one step; a database failure leaves it named by its sentence.
template <class F>
auto step(const char* sentence, F&& f) -> decltype(f())
{
    // Only db::Error is caught. A PayablesRefusal passes through as it is, so a broken rule never
    // comes back as a retry question, and a failure already named by an inner step keeps the inner
    // sentence.
    try {
        return f();
    } catch (const db::Error& error) {
        throw PayablesStepFailure{sentence, error};
    }
}

rt::Value todayValue()
{
    return rt::Value(rt::DateTime(rt::today()));
}


void refuse(int style, std::string message)
{
    // Always leaves by exception, so the code after a check runs only when its rule holds, and the
    // caller's transaction is left before its commit.
    throw PayablesRefusal{style, std::move(message)};
}

// A bill falls due after it is issued, or a little before when it was
// issued again: a due date more than a year before its document's emission
// is a slipped year, never a debt the shop means.
void refuseDueLongBefore(const rt::Value& due, const rt::Value& emission)
{
    // A payable lacking either date passes, since there is nothing to compare.
    const auto d = due.toDate();
    const auto e = emission.toDate();
    if (d && e && core::DueLongBefore(d->date(), e->date()))
        refuse(16, core::DueLongBeforeText(e->date(), PayableEmissionDate));
}

bool hasPayment(const db::Database& database, const std::string& controle, const rt::Value& valorPago)
{
    // Either sign is enough: an amount paid on the payable's row or a row in ContaPagarBaixa.
    // ReversePaymentOnPayable sets ValorPago back to null once nothing is paid, not to zero,
    // because a zero here would still count as a payment and keep the payable from being altered
    // or deleted.
    return !valorPago.isNull()
           || database.scalar("SELECT COUNT(*) FROM ContaPagarBaixa WHERE Controle = ?", {controle}).toInt() > 0;
}

// The entry screen refuses a document number already stored for the same
// type and supplier when the supplier is typed; another workstation may
// store it before this one writes, so the write asks again.
void refuseStoredDocument(const db::Database& database, const PayableRecord& payable, const std::string& ownCode)
{
    // The payable's own code is left out of the search; otherwise altering a payable would find
    // its own row and be refused as a duplicate of itself.
    if (!database
             .scalar("SELECT Controle FROM ContaPagar WHERE Documento = ? AND TipoDoc = ? AND Fornecedor = ? AND "
                     "Controle <> ? LIMIT 1",
                     {payable.documento, payable.tipoDoc, payable.fornecedor, ownCode})
             .isNull())
        refuse(16, DuplicateDocumentText);
}

// Common insert for payment and reversal entries. Both carry a positive amount; the history code
// is what tells the direction. The opening entry has an insert of its own in PostSupplierOpening,
// since its amount may be null.
std::string postLedger(const db::Database& database, const LedgerEntry& entry, const char* history,
                       const char* description, const std::string& remark)
{
    const std::string number = NextSupplierLedgerNumber(database);
    database.execute("INSERT INTO LancFornecedor (Codigo2, Cliente, DescCliente, Valor, Processamento, Responsavel, "
                     "DescResponsavel, Historico, DescHistorico, CodigoVenda, Observacoes) "
                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                     {number, entry.supplier, entry.supplierName, entry.amount, entry.date, entry.authoriser,
                      entry.authoriserName, history, description, entry.payable, remark});
    // Marked in the same transaction as the row, so the number counts as issued only if the entry
    // is stored.
    core::MarkCodeIssued(database, LedgerSeries, number);
    return number;
}

// Gives the cash part of a reversed payment back to the cash book, inside
// the reversal's transaction. The payment's own entry is never touched: a
// closing may have counted it, and the clerk may have altered it on the cash
// window. The reversal is an entry of its own, which the next closing counts
// whatever the closings before it counted: the payment's history with the
// amount negated, so the history keeps its type and its entries still add up
// to the cash the payables took out. It is dated today, or on the payment's
// day when that is later, so that no closing counts the money coming back
// before the one that counts it going out. A closing stored without marks
// would take it as counted, and so refuses the whole reversal.
void giveCashBack(const db::Database& database, const std::string& paymentCode, const std::string& payable,
                  const rt::Value& paidOn, rt::Currency cash)
{
    // A payment made without cash left no cash entry, so there is nothing to give back.
    if (cash == rt::Currency{})
        return;
    // For a payment dated the 10th, a reversal made on the 8th is dated the 10th, and one made on
    // the 12th is dated the 12th.
    rt::Date day = rt::today();
    if (const auto paid = paidOn.toDate(); paid && paid->date() > day)
        day = paid->date();
    // A payment of 50.00 under history 019 is answered by -50.00 under the same history, so the
    // two add up to zero.
    const CashBookEntry entry{core::NextCashBookCode(database),
                              -cash,
                              day,
                              "",
                              CashReversalAuthoriser,
                              CashPaymentHistory,
                              CashReversalDescription,
                              "Extorno da baixa " + paymentCode + " do título " + payable + " na forma DINHEIRO."};
    // PostCashEntry reports a closed day by its result, not by an exception. Left unchecked, the
    // payable would be reopened while its cash never came back.
    if (PostCashEntry(database, entry) == CashPosting::DayClosed)
        refuse(16, ClosedDayText);
}

bool ownAccount(const std::string& grupo)
{
    return IsOwnAccount(grupo);
}

// The account of the payable as stored; empty when it is gone.
std::string storedAccount(const db::Database& database, const std::string& controle)
{
    return ValueText(database.scalar("SELECT Grupo FROM ContaPagar WHERE Controle = ?", {controle}));
}

rt::Value openingEntry(const db::Database& database, const std::string& controle)
{
    // The opening entry is the one with history 020. Should a payable hold several, the first in
    // code order is taken, so repeated alterations keep working on the same row. Null means it has
    // none.
    return database.scalar("SELECT Codigo2 FROM LancFornecedor WHERE CodigoVenda = ? AND Historico = '020' ORDER BY "
                               + core::CodeNumberOrder("Codigo2") + " LIMIT 1",
                           {controle});
}

bool changed(const ShownPayable& shown, const char* field)
{
    // Matches the names the screen put in the list by exact text; a name spelled otherwise in
    // payableChanges would simply never be written.
    return std::find(shown.changed.begin(), shown.changed.end(), field) != shown.changed.end();
}

using Changes = std::vector<std::pair<std::string, rt::Value>>;

// The columns a field of the screen writes.
struct FieldColumns {
    // The name as it stands in ShownPayable::changed, which need not be the name of a column: on
    // the ledger, Fornecedor writes Cliente and DescCliente.
    const char* field;
    Changes columns;
};

// The columns of the fields the clerk changed.
Changes changesOf(const ShownPayable& shown, std::initializer_list<FieldColumns> fields)
{
    // With no listed field changed the result is empty, as when only the due date was altered and
    // the ledger's columns are asked for.
    Changes changes;
    for (const FieldColumns& f : fields)
        if (changed(shown, f.field))
            changes.insert(changes.end(), f.columns.begin(), f.columns.end());
    return changes;
}

// The payable's columns for the fields the clerk changed: a code goes with
// the description shown beside it, the amount with the open amount.
Changes payableChanges(const PayableRecord& r, const ShownPayable& shown)
{
    // Valor also resets ValorAtual because SavePayable lets only payables without payments get
    // this far: 100.00 altered to 120.00 is open at 120.00 in full. With a part already paid this
    // would wipe out the payment's effect.
    return changesOf(shown, {
                                {"Empresa", {{"Empresa", r.empresa}, {"DescEmpresa", r.descEmpresa}}},
                                {"Documento", {{"Documento", r.documento}}},
                                {"TipoDoc", {{"TipoDoc", r.tipoDoc}, {"DescTipoDoc", r.descTipoDoc}}},
                                {"Fornecedor", {{"Fornecedor", r.fornecedor}, {"DescFornecedor", r.descFornecedor}}},
                                {"Grupo", {{"Grupo", r.grupo}, {"DescGrupo", r.descGrupo}}},
                                {"Emissao", {{"Emissao", r.emissao}}},
                                {"Processamento", {{"Processamento", r.processamento}}},
                                {"Data", {{"Data", r.vencimento}}},
                                {"Valor", {{"Valor", r.valor}, {"ValorAtual", r.valor}}},
                                {"Autoriza", {{"Autoriza", r.autoriza}, {"DescAutoriza", r.descAutoriza}}},
                                {"Observacao", {{"Observacao", r.observacao}}},
                                {"QuantidadeParcelas", {{"QuantidadeParcelas", r.parcelas}}},
                            });
}

// The opening entry of an altered payable: only the fields the clerk changed;
// a payable without one gets it whole.
void alterSupplierOpening(const db::Database& database, const PayableRecord& r, const ShownPayable& shown)
{
    const rt::Value existing = openingEntry(database, r.controle);
    if (existing.isNull()) {
        // PostSupplierOpening looks for the entry again, finds none and inserts it from the whole
        // record, not just from the changed fields.
        PostSupplierOpening(database, r);
        return;
    }
    // Only what the ledger row itself holds is listed. A new document, type, company or due date
    // changes nothing here, and the entry keeps its number and its link to the payable.
    const Changes changes =
        changesOf(shown, {
                             {"Fornecedor", {{"Cliente", r.fornecedor}, {"DescCliente", r.descFornecedor}}},
                             {"Valor", {{"Valor", r.valor}}},
                             {"Processamento", {{"Processamento", r.processamento}}},
                             {"Autoriza", {{"Responsavel", r.autoriza}, {"DescResponsavel", r.descAutoriza}}},
                             {"Observacao", {{"Observacoes", r.observacao}}},
                         });
    core::UpdateColumns(database, "LancFornecedor", changes, "Codigo2 = ?", {existing});
}

// The payable's entries on the supplier ledger made again from its rows as
// stored, once its account has moved into or out of the shop's own: none
// under an own account; otherwise its opening and one payment entry for each
// payment it still holds, all on its supplier, as if it had never left.
void rebuildSupplierLedger(const db::Database& database, const std::string& controle)
{
    // Clears every entry of the payable, whatever its history. Payments that were reversed have no
    // row left in ContaPagarBaixa, so neither they nor their reversal entries come back: a payable
    // of 300.00 that still holds payments of 100.00 and 50.00 ends with one opening and two
    // payment entries, all with new numbers.
    database.execute("DELETE FROM LancFornecedor WHERE CodigoVenda = ?", {controle});
    db::Recordset stored = database.openQuery("SELECT * FROM ContaPagar WHERE Controle = ?", {controle});
    // Stopping after the delete is what takes a payable moved to an own account off the ledger.
    if (stored.eof() || ownAccount(ValueText(stored.field("Grupo"))))
        return;
    // Only the fields PostSupplierOpening uses are filled; the record is not fit for a save of the
    // payable.
    PayableRecord payable;
    payable.controle = controle;
    payable.grupo = ValueText(stored.field("Grupo"));
    payable.fornecedor = ValueText(stored.field("Fornecedor"));
    payable.descFornecedor = ValueText(stored.field("DescFornecedor"));
    // Kept as the raw value, so an amount that is null on the payable stays null on its opening
    // entry.
    payable.valor = stored.field("Valor");
    payable.processamento = stored.field("Processamento");
    payable.autoriza = ValueText(stored.field("Autoriza"));
    payable.descAutoriza = ValueText(stored.field("DescAutoriza"));
    payable.observacao = ValueText(stored.field("Observacao"));
    stored.close();
    PostSupplierOpening(database, payable);
    // Read in code order, so the new ledger numbers rise in the order the payments were entered.
    db::Recordset payments = database.openQuery(
        "SELECT Valor, Data FROM ContaPagarBaixa WHERE Controle = ? ORDER BY " + core::CodeNumberOrder("Codigo"),
        {controle});
    // The authoriser is the payable's, as in SettlePayable. The empty remark makes
    // PostSupplierPayment use its fixed text, since the remark of the first posting is gone with
    // the deleted row.
    for (; !payments.eof(); payments.moveNext())
        PostSupplierPayment(database, LedgerEntry{payable.fornecedor, payable.descFornecedor,
                                                  CurrencyOrZero(payments.field("Valor")), payments.field("Data"),
                                                  payable.autoriza, payable.descAutoriza, controle, ""});
}

// The ledger after an alteration of a payable whose account was `before`:
// made again when the account crossed into or out of the shop's own, else
// brought up to date by `keep` for a payable on the ledger.
template <class Keep>
void followAccount(const db::Database& database, const std::string& controle, const std::string& before, Keep keep)
{
    // Reads the account from the row, so it must be called after the payable was written, with
    // `before` read ahead of that. From 0100 to 0011 the entries are removed, from 0011 to 0100
    // they are made again, from 0100 to 0200 `keep` runs, and from 0011 to 0012 nothing happens.
    const std::string now = storedAccount(database, controle);
    if (ownAccount(before) != ownAccount(now))
        rebuildSupplierLedger(database, controle);
    else if (!ownAccount(now))
        keep();
}

void refuseChangedElsewhere()
{
    refuse(16, core::EntryChangedElsewhereText);
}

// The payable shown, read again: deleted by another workstation since is
// said so; changed since, as changed.
void refuseUnlessAsShown(core::ShownState::Now now)
{
    // A missing row gets the text used for a deleted database record, so the clerk learns that it
    // is gone and not merely different.
    if (now == core::ShownState::Now::Gone)
        refuse(16, core::DatabaseErrorText(db::err::RecordDeleted));
    if (now != core::ShownState::Now::Same)
        refuseChangedElsewhere();
}

// Whose ledger a payment posts on, taken from the payable's row as the
// payment's transaction reads it, in the forms the screen shows them: the
// entry lands on the payable's own supplier, never on one a screen still
// showed.
void ledgerAsStored(const db::Recordset& row, PaymentValues& p)
{
    // Must run while the payable's recordset is still open. It overwrites what the screen sent in
    // the payment's copy, which is why SettlePayable works on a copy.
    p.supplier = rt::PadCode(row.field("Fornecedor"), 5);
    p.supplierName = ValueText(row.field("DescFornecedor"));
    p.purchaseAuthoriser = rt::PadCode(row.field("Autoriza"), 3);
    p.purchaseAuthoriserName = ValueText(row.field("DescAutoriza"));
}

}  // namespace

std::string StepRetryQuestion(const PayablesStepFailure& failure)
{
    // Compared by text. These two steps put their sentence right after the heading and leave the
    // error unquoted; the others give the sentence a paragraph of its own and quote the error.
    if (failure.sentence == SaveStep || failure.sentence == InstalmentStep)
        return "Atenção!!! " + failure.sentence + "\r\r" + failure.error.what() + "\r\rDeseja tentar novamente?";
    return std::string("Atenção!!!\r\r") + failure.sentence + "\r\r'" + failure.error.what()
           + "'\r\rDeseja tentar novamente?";
}

bool AskToRetryStep(const PayablesStepFailure& failure)
{
    // An error that trying again cannot mend is only shown, and false ends the caller's loop;
    // asking would let the clerk repeat a step bound to fail.
    if (!core::RetryCanMend(failure.error)) {
        core::ShowDatabaseError(failure.error);
        return false;
    }
    // Only Yes means another attempt. The transaction of the failed one was never committed, so
    // the caller starts the whole operation again, not just the step named.
    return core::ShowMessage(52, StepRetryQuestion(failure)) == ui::mb::Yes;
}

// --- Payables ---------------------------------------------------------------

std::string NextPayableControl(const db::Database& database)
{
    // Five is the width to pad to, not a limit: after 99999 a longer code can come back, so
    // SavePayable and WriteInstalments check the length themselves before they insert.
    return core::NextCode(database, PayableSeries, "ContaPagar", "Controle", 5);
}

// The left join keeps a payable without ledger entries in the result, such as one under an own
// account. The fixed order makes two readings of unchanged rows alike. The ledger's columns get
// names of their own so that ChangePayableAccount can tell a change there from one in the
// payable's columns.
void ReadShownPayable(const db::Database& database, const std::string& controle, core::ShownState& shown)
{
    // The ledger's entries of the payable count too: a payment and its
    // reversal made elsewhere leave the payable's own row as it was.
    shown.read(database,
               "SELECT p.*, l.Codigo2 AS LedgerEntry, l.Historico AS LedgerHistory, l.Cliente AS LedgerSupplier, "
               "l.Valor AS LedgerValue, l.Processamento AS LedgerDate, l.Responsavel AS LedgerAuthoriser, "
               "l.Observacoes AS LedgerRemark FROM ContaPagar p LEFT JOIN LancFornecedor l ON l.CodigoVenda = "
               "p.Controle WHERE p.Controle = ? ORDER BY l.Codigo2",
               {controle});
}

// Returns the code the payable was really stored under, which can differ from the one passed in,
// so the caller must go on with the result. With `shown` an alteration writes only the changed
// fields; without it the whole row is written.
std::string SavePayable(const db::Database& database, PayableRecord record, SaveMode mode, const ShownPayable* shown)
{
    // A new payable has no earlier state on the screen to compare with, so the full insert and all
    // the checks apply.
    if (mode == SaveMode::New)
        shown = nullptr;
    db::Transaction transaction(database);
    bool update = false;
    std::string accountBefore;
    // The checks and the write share one step and one transaction, so a retry reads and decides
    // everything anew.
    step(SaveStep, [&] {
        record.controle = rt::PadCode(rt::Value(record.controle), 5);
        db::Recordset stored = database.openQuery("SELECT ValorPago, Grupo FROM ContaPagar WHERE Controle = ?",
                                                  {record.controle});
        if (!stored.eof()) {
            // Finding a row means different things by mode: for an alteration it is the payable to
            // update, for a new one it is a code taken in the meantime. An alteration that finds
            // no row leaves `update` false; with `shown` it is refused below as gone, without it
            // the record is inserted.
            if (mode == SaveMode::Alter) {
                if (hasPayment(database, record.controle, stored.field("ValorPago")))
                    refuse(16, AlreadyPaidText);
                update = true;
                // Must be read before the update overwrites it; followAccount needs the old
                // account to see whether the payable crossed into or out of the shop's own.
                accountBefore = ValueText(stored.field("Grupo"));
            } else {
                // Stored meanwhile by another workstation: the next free code.
                record.controle = NextPayableControl(database);
            }
        }
        stored.close();
        if (shown)
            refuseUnlessAsShown(update ? shown->rows.compare(database) : core::ShownState::Now::Gone);
        // A document left as it was is not this save's to refuse.
        if (!shown || changed(*shown, "Documento") || changed(*shown, "TipoDoc") || changed(*shown, "Fornecedor"))
            refuseStoredDocument(database, record, update ? record.controle : std::string());
        // As with the document, an alteration that touches neither date is not held up by dates
        // stored earlier.
        if (!shown || changed(*shown, "Emissao") || changed(*shown, "Data"))
            refuseDueLongBefore(record.vencimento, record.emissao);
        // Checked after a possible change of code above, so it covers both the code passed in and
        // the one just drawn from the series.
        if (record.controle.size() > 5 || !rt::IsNumeric(record.controle))
            refuse(16, NoMoreCodesText);
        // One list serves both statements below, so their column order must stay the same. The
        // amount stands twice, for Valor and ValorAtual, and the code comes last: it fills the
        // WHERE of the update and the last parameter of the insert, whose 'N' is written in the
        // text.
        const db::Params values{record.empresa,   record.descEmpresa,   record.documento,     record.tipoDoc,
                                record.descTipoDoc, record.fornecedor, record.descFornecedor, record.grupo,
                                record.descGrupo, record.emissao,       record.processamento, record.vencimento,
                                record.valor,     record.valor,         record.autoriza,      record.descAutoriza,
                                record.observacao, record.parcelas,     record.controle};
        // Writes only the clerk's changed columns; fields left alone keep their stored values even
        // if the record passed in holds them in another form.
        if (shown)
            core::UpdateColumns(database, "ContaPagar", payableChanges(record, *shown), "Controle = ?",
                                {record.controle});
        else if (update)
            database.execute("UPDATE ContaPagar SET Empresa = ?, DescEmpresa = ?, Documento = ?, TipoDoc = ?, "
                             "DescTipoDoc = ?, Fornecedor = ?, DescFornecedor = ?, Grupo = ?, DescGrupo = ?, "
                             "Emissao = ?, Processamento = ?, Data = ?, Valor = ?, ValorAtual = ?, Autoriza = ?, "
                             "DescAutoriza = ?, Observacao = ?, QuantidadeParcelas = ?, Baixado = 'N' "
                             "WHERE Controle = ?",
                             values);
        else
            database.execute("INSERT INTO ContaPagar (Empresa, DescEmpresa, Documento, TipoDoc, DescTipoDoc, "
                             "Fornecedor, DescFornecedor, Grupo, DescGrupo, Emissao, Processamento, Data, Valor, "
                             "ValorAtual, Autoriza, DescAutoriza, Observacao, QuantidadeParcelas, Controle, Baixado) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'N')",
                             values);
        core::MarkCodeIssued(database, PayableSeries, record.controle);
        // Stored in the same transaction as the payable, so the counter does not move on when the
        // save fails. Zero leaves it alone.
        if (record.documentCounter > 0)
            StoreBankDocumentCounter(database, record.documentCounter);
    });
    // Runs after the payable's row is written because followAccount reads the new account from it.
    // A new payable gets an opening entry, an alteration with `shown` touches only the changed
    // columns, and one without it has the opening rewritten whole.
    step(LedgerStep, [&] {
        if (!update)
            PostSupplierOpening(database, record);
        else if (shown)
            followAccount(database, record.controle, accountBefore,
                          [&] { alterSupplierOpening(database, record, *shown); });
        else
            followAccount(database, record.controle, accountBefore, [&] { PostSupplierOpening(database, record); });
    });
    transaction.commit();
    return record.controle;
}

std::string InstalmentDocument(const std::string& document, int n, int count)
{
    constexpr std::size_t Width = 10;   // the column's
    // Room is measured by the longest number of the set, not by n, so that each instalment keeps
    // the same part of the document. For "1234567890" in 12 instalments, 10 - 1 - 2 leaves 7
    // characters: the third is "4567890/3" and the last "4567890/12", just ten wide.
    const std::size_t room = Width - 1 - std::to_string(std::max(n, count)).size();
    // A long document loses its beginning, not its end. A short one such as "NF123" stays whole
    // and gives "NF123/3".
    const std::string kept = rt::Len(document) <= room ? document : rt::Right(document, room);
    return kept + "/" + std::to_string(n);
}

std::vector<std::string> WriteInstalments(const db::Database& database, const PayableRecord& payable,
                                          const std::vector<Instalment>& instalments)
{
    std::vector<std::string> codes;
    // One transaction for the whole set: if the fifth instalment fails, the first four are not
    // stored either. The codes returned stand in the order of the instalments; an empty list gives
    // no codes and writes no rows.
    db::Transaction transaction(database);
    step(InstalmentStep, [&] {
        // The document as typed is checked as well as each numbered one below, so a purchase
        // already stored as a single payable is not stored again in instalments.
        refuseStoredDocument(database, payable, std::string());
        // All due dates are checked before the first row is written.
        for (const Instalment& i : instalments)
            refuseDueLongBefore(i.dueDate, payable.emissao);
        const int count = static_cast<int>(instalments.size());
        for (int n = 1; n <= count; ++n) {
            // A fresh copy each time, so the next document is built from the one typed: otherwise
            // the second would become "NF123/1/2".
            PayableRecord instalment = payable;
            instalment.documento = InstalmentDocument(payable.documento, n, count);
            try {
                refuseStoredDocument(database, instalment, std::string());
            } catch (PayablesRefusal& r) {
                // Tells the caller that the clash is on a numbered document the clerk never typed.
                // The bare throw passes on this same object, flag included.
                r.instalmentDocument = true;
                throw;
            }
            // Asked for inside the loop, after the previous row was inserted and its code marked,
            // so that each instalment gets a code of its own.
            const std::string code = NextPayableControl(database);
            if (code.size() > 5)
                refuse(16, NoMoreCodesText);
            // Instalments are numbered from 1 for the document, while the vector starts at 0.
            const Instalment& i = instalments[static_cast<std::size_t>(n - 1)];
            // The instalment's value is written twice, as Valor and as ValorAtual, since nothing
            // of it is paid yet.
            database.execute("INSERT INTO ContaPagar (Controle, Empresa, DescEmpresa, Documento, TipoDoc, DescTipoDoc, "
                             "Fornecedor, DescFornecedor, Grupo, DescGrupo, Emissao, Processamento, Data, Valor, "
                             "ValorAtual, Autoriza, DescAutoriza, Observacao, QuantidadeParcelas, Baixado) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'N')",
                             {code, payable.empresa, payable.descEmpresa, instalment.documento, payable.tipoDoc,
                              payable.descTipoDoc, payable.fornecedor, payable.descFornecedor, payable.grupo,
                              payable.descGrupo, payable.emissao, payable.processamento, i.dueDate, i.value, i.value,
                              payable.autoriza, payable.descAutoriza, payable.observacao, payable.parcelas});
            core::MarkCodeIssued(database, PayableSeries, code);
            // Each instalment is a debt of its own on the supplier's ledger,
            // as a single payable is: its alteration brings that entry up to
            // date and its payment posts against it, whichever instalment it is.
            instalment.controle = code;
            instalment.vencimento = i.dueDate;
            instalment.valor = i.value;
            // This inner step names a ledger failure by its own sentence; the outer step would
            // otherwise blame the writing of the payable.
            step(LedgerStep, [&] { PostSupplierOpening(database, instalment); });
            codes.push_back(code);
        }
    });
    transaction.commit();
    return codes;
}

// False means the payable was already gone and the caller gave no shown state. With one, the same
// case is refused, so that the clerk hears of it.
bool DeletePayable(const db::Database& database, const std::string& controle, const core::ShownState* shown)
{
    db::Transaction transaction(database);
    const bool deleted = step(DeleteStep, [&] {
        db::Recordset stored = database.openQuery("SELECT ValorPago FROM ContaPagar WHERE Controle = ?", {controle});
        if (stored.eof()) {
            if (shown)
                refuseUnlessAsShown(core::ShownState::Now::Gone);
            return false;
        }
        // A paid payable must first have its payments reversed; deleting it now would leave
        // payment, cash and bank rows pointing at a code that no longer exists.
        if (hasPayment(database, controle, stored.field("ValorPago")))
            refuse(16, AlreadyPaidText);
        stored.close();
        // Compared before the first delete, for afterwards the payable would be found gone in any
        // case.
        if (shown)
            refuseUnlessAsShown(shown->compare(database));
        database.execute("DELETE FROM ContaPagar WHERE Controle = ?", {controle});
        // Goes by the payable's code and not by history, so pairs of payment and reversal left by
        // earlier reversed payments go along with the opening entry.
        database.execute("DELETE FROM LancFornecedor WHERE CodigoVenda = ?", {controle});
        // With the row gone, only the mark still tells the series that this code was used; without
        // it a new payable could take over the number.
        core::MarkCodeIssued(database, PayableSeries, controle);
        return true;
    });
    transaction.commit();
    return deleted;
}

// Unlike SavePayable this is allowed on a payable with payments, since it moves no amounts. That
// is why a change into or out of an own account has to rebuild the payment entries too, and not
// just the opening.
bool ChangePayableAccount(const db::Database& database, const std::string& controle, const std::string& grupo,
                          const std::string& descGrupo, const std::string& observacao, const ShownPayable* shown)
{
    db::Transaction transaction(database);
    const bool done = step(AccountStep, [&] {
        // Brought to the four-digit form in which the own accounts are listed; "11" would not be
        // recognised as "0011".
        const std::string account = rt::PadCode(rt::Value(grupo), 4);
        const std::string before = storedAccount(database, controle);
        // Without a shown state all three columns are written unchecked, and the result tells
        // whether a row was there to take them.
        if (!shown) {
            const bool stored = database.execute("UPDATE ContaPagar SET Grupo = ?, DescGrupo = ?, Observacao = ? "
                                                 "WHERE Controle = ?",
                                                 {account, descGrupo, observacao, controle})
                                > 0;
            // Nothing to keep up to date here: a ledger entry holds no account, so a move between
            // two ordinary accounts leaves it as it is.
            followAccount(database, controle, before, [] {});
            return stored;
        }
        // `changes` holds what to write, `written` only the column names, to be held against the
        // columns that changed elsewhere.
        Changes changes;
        std::vector<std::string> written;
        if (changed(*shown, "Grupo")) {
            changes.insert(changes.end(), {{"Grupo", account}, {"DescGrupo", descGrupo}});
            written.insert(written.end(), {"Grupo", "DescGrupo"});
        }
        if (changed(*shown, "Observacao")) {
            changes.emplace_back("Observacao", observacao);
            written.emplace_back("Observacao");
        }
        // A payment elsewhere may have rewritten the remark: only a field
        // this save writes must still be as shown.
        if (shown->rows.compare(database) == core::ShownState::Now::Gone)
            refuseUnlessAsShown(core::ShownState::Now::Gone);
        // If a payment elsewhere rewrote the remark, a clerk who changed only the account may
        // still save, while one who changed the remark too is refused.
        for (const std::string& column : shown->rows.changedColumns(database))
            if (std::find(written.begin(), written.end(), column) != written.end())
                refuseChangedElsewhere();
        core::UpdateColumns(database, "ContaPagar", changes, "Controle = ?", {controle});
        followAccount(database, controle, before, [] {});
        return true;
    });
    transaction.commit();
    return done;
}

// --- Supplier ledger --------------------------------------------------------

std::string NextSupplierLedgerNumber(const db::Database& database)
{
    const std::string next = core::NextCode(database, LedgerSeries, "LancFornecedor", "Codigo2", 6);
    const long long number = rt::Value(next).toInt();
    // A series that would give 1 gives 500001, and one already at 500017 goes on with 500017.
    return rt::PadCode(rt::Value(std::max(number, FirstLedgerNumber)), 6);
}

std::string PostSupplierPayment(const db::Database& database, const LedgerEntry& entry)
{
    // History 021 marks a payment. An empty remark is replaced by a fixed text, so the entry never
    // stands without one.
    return postLedger(database, entry, "021", "Pagamento Fornecedor",
                      entry.remark.empty() ? std::string("Pagamento de Título") : entry.remark);
}

std::string PostSupplierReversal(const db::Database& database, const LedgerEntry& entry)
{
    // History 022 marks a payment taken back. The remark is fixed, so whatever the caller put in
    // entry.remark is not stored.
    return postLedger(database, entry, "022", "Extorno Pag. Fornecedor", "Extorno de Pagamento de Título");
}

namespace {

// Compared as exact four-character text. DropOwnAccountLedgerEntries names these three one by one
// with a placeholder for each, so a longer list must be followed there as well.
constexpr const char* OwnAccounts[] = {"0011", "0012", "0253"};

}  // namespace

bool IsOwnAccount(const std::string& grupo)
{
    return std::find(std::begin(OwnAccounts), std::end(OwnAccounts), grupo) != std::end(OwnAccounts);
}

void DropOwnAccountLedgerEntries(const db::Database& database)
{
    // Finds the entries through the payable's present account, so entries whose payable no longer
    // exists are left alone. Running it again does no harm: it just finds no more rows.
    database.execute("DELETE FROM LancFornecedor WHERE CodigoVenda IN "
                     "(SELECT Controle FROM ContaPagar WHERE Grupo IN (?, ?, ?))",
                     {OwnAccounts[0], OwnAccounts[1], OwnAccounts[2]});
}

// Inserts the opening entry or updates the one already there, so calling it twice for the same
// payable still leaves a single opening.
void PostSupplierOpening(const db::Database& database, const PayableRecord& payable)
{
    // Only keeps new entries from being written. Removing those of a payable that has just moved
    // to an own account is the work of rebuildSupplierLedger.
    if (ownAccount(payable.grupo))
        return;
    const rt::Value existing = openingEntry(database, payable.controle);
    // The value as it came, not turned into a currency, so an unset amount is stored as null and
    // not as a debt of zero.
    const rt::Value amount = payable.valor;
    if (existing.isNull()) {
        LedgerEntry entry{payable.fornecedor, payable.descFornecedor, CurrencyOrZero(amount), payable.processamento,
                          payable.autoriza,   payable.descAutoriza,   payable.controle, payable.observacao};
        const std::string number = NextSupplierLedgerNumber(database);
        database.execute("INSERT INTO LancFornecedor (Codigo2, Cliente, DescCliente, Valor, Processamento, "
                         "Responsavel, DescResponsavel, Historico, DescHistorico, CodigoVenda, Observacoes) "
                         "VALUES (?, ?, ?, ?, ?, ?, ?, '020', 'Saldo a Receber', ?, ?)",
                         {number, entry.supplier, entry.supplierName, amount, entry.date, entry.authoriser,
                          entry.authoriserName, entry.payable, entry.remark});
        core::MarkCodeIssued(database, LedgerSeries, number);
        return;
    }
    // Number, history and link to the payable stay as they were; payments already posted keep
    // their place after the opening.
    database.execute("UPDATE LancFornecedor SET Cliente = ?, DescCliente = ?, Valor = ?, Processamento = ?, "
                     "Responsavel = ?, DescResponsavel = ?, DescHistorico = 'Saldo a Receber', Observacoes = ? "
                     "WHERE Codigo2 = ?",
                     {payable.fornecedor, payable.descFornecedor, amount, payable.processamento, payable.autoriza,
                      payable.descAutoriza, payable.observacao, existing});
}

// --- Payments ---------------------------------------------------------------

rt::Currency PaidAmount(const PaymentValues& p)
{
    // A form of payment left null counts as zero: 50.00 in cash and 100.00 by bank with the other
    // two null make 150.00. SettlePayable and WritePaymentRow look at null itself, since it also
    // tells whether the cheque and bank parts take place at all.
    return CurrencyOrZero(p.cash) + CurrencyOrZero(p.cheques) + CurrencyOrZero(p.bank) + CurrencyOrZero(p.other);
}

std::string WritePaymentRow(const db::Database& database, const PaymentRow& row)
{
    // Past 999 999 the series goes on whole ("1000000"): a shop that has paid
    // that many times must still pay its suppliers.
    const std::string code = core::NextCode(database, PaymentSeries, "ContaPagarBaixa", "Codigo", 6);
    // The bank columns are null unless a bank amount was given, even if the screen still held an
    // account. The reversal functions take a non-null EmBanco as the sign that a bank entry
    // exists.
    const bool withBank = !row.bank.isNull();
    auto bankField = [&](const std::string& value) { return withBank ? rt::Value(value) : rt::Value(); };
    database.execute("INSERT INTO ContaPagarBaixa (Codigo, Controle, Data, Valor, Juros, Desconto, Autoriza, "
                     "EmDinheiro, EmCheque, EmBanco, EmOutros, Banco, Agencia, Conta, Documento, Historico) "
                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                     {code, row.payable, row.date, row.amount, row.interest, row.discount, row.authoriser, row.cash,
                      row.cheques, row.bank, row.other, bankField(rt::PadCode(rt::Value(row.bankPart.bank), 3)),
                      bankField(row.bankPart.branch), bankField(row.bankPart.account),
                      bankField(row.bankPart.document), bankField(rt::PadCode(rt::Value(row.bankPart.history), 3))});
    // Marked so that the number is not given out again after a reversal deletes the row; the
    // search for the latest payment relies on codes that only grow.
    core::MarkCodeIssued(database, PaymentSeries, code);
    return code;
}

// All refusals come before the insert, and the balance moves only after the entry is stored. It
// opens no transaction: if it refuses, the payment row and cash entry written earlier in
// SettlePayable are held back with it.
void PostBankPayment(const db::Database& database, const PaymentValues& p)
{
    const BankPart& b = p.bankPart;
    const std::string bank = rt::PadCode(rt::Value(b.bank), 3);
    const std::string history = rt::PadCode(rt::Value(b.history), 3);
    // Never overwritten: the key belongs to another entry.
    if (database.scalar("SELECT COUNT(*) FROM LancContaCorrente WHERE Banco = ? AND Agencia = ? AND Conta = ? "
                        "AND Historico = ? AND Documento = ?",
                        {bank, b.branch, b.account, history, b.document})
            .toInt()
        > 0)
        refuse(16, BankDocumentUsedText);
    const BankAccountKey key{bank, b.branch, b.account};
    // The account or the history may have been deleted since the screen
    // showed them: an entry on either would move no balance.
    if (!ReadBankBalances(database, key))
        refuse(16, AccountNotRegisteredText);
    // Only a debit history may pay a bill. "C" gets a message of its own; whatever else comes
    // back, including no row at all, is taken as not registered.
    const std::string historyType =
        ValueText(database.scalar("SELECT Tipo FROM Historico WHERE Codigo = ?", {history}));
    if (historyType == "C")
        refuse(16, CreditHistoryText);
    if (historyType != "D")
        refuse(16, "Atenção!!! Este histórico não está cadastrado.");
    const rt::Currency amount = CurrencyOrZero(p.bank);
    const rt::Value type = database.scalar("SELECT Tipo FROM PlanoConta WHERE Codigo = ?", {p.grupo});
    // Data is the day of the payment and Processamento the day it was entered. Controle holds the
    // payable's code, by which PaidByChequeScreen tells such an entry from one made on the cheque
    // screen.
    database.execute("INSERT INTO LancContaCorrente (Controle, Banco, DescBanco, Agencia, DescAgencia, Conta, "
                     "DescConta, Historico, DescHistorico, Documento, Data, Processamento, Valor, Empresa, "
                     "DescEmpresa, Grupo, DescGrupo, TipoGrupo, Observacao, Conciliacao, DataConciliacao) "
                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                     {p.payable, bank, b.bankName, b.branch, b.branchName, b.account, b.accountName, history,
                      b.historyName, b.document, p.date, todayValue(), amount, p.company, p.companyName, p.grupo,
                      p.descGrupo, ValueText(type), p.payableRemark, b.reconciled ? "S" : "N",
                      b.reconciled ? p.date : rt::Value()});
    // Two separate moves: 100.00 not yet reconciled is only posted, while one marked as reconciled
    // is posted and then reconciled as well, so that the balances agree with the entry's
    // Conciliacao.
    MoveBankBalance(database, key, BankMove::Post, "D", amount);
    if (b.reconciled)
        MoveBankBalance(database, key, BankMove::Reconcile, "D", amount);
}

// Returns the code of the new payment row. The order matters: the row comes first because the
// cheques are stamped with its code, and the payable is read and judged before anything is
// written.
std::string SettlePayable(const db::Database& database, const PaymentValues& payment, const core::ShownState* shown)
{
    PaymentValues p = payment;
    const rt::Currency paid = PaidAmount(p);
    db::Transaction transaction(database);

    std::string code;
    bool onLedger = true;
    step(PaymentRowStep, [&] {
        db::Recordset stored = database.openQuery("SELECT * FROM ContaPagar WHERE Controle = ?", {p.payable});
        if (stored.eof())
            refuse(48, DeletedMeanwhileText);
        // ValorAtual is null on a payable whose amounts show nothing paid, and then the full
        // amount is open.
        const rt::Value open = stored.field("ValorAtual").isNull() ? stored.field("Valor") : stored.field("ValorAtual");
        // Settled elsewhere since it was shown: the clerk's interest is no
        // money still owed.
        if (ValueText(stored.field("Baixado")) == "S" || CurrencyOrZero(open) <= rt::Currency{})
            refuse(16, ChangedMeanwhileText);
        // With 100.00 open, 5.00 interest and 2.00 discount, up to 103.00 may be paid. Less is a
        // part payment and leaves the rest open.
        if (CurrencyOrZero(open) + p.interest - p.discount < paid)
            refuse(64, ExceedsTotalText);
        // The clerk paid what the screen showed: a payable moved to another
        // supplier, given another remark or amount since is not paid on
        // figures nobody saw.
        if (shown && shown->compare(database) != core::ShownState::Now::Same)
            refuseChangedElsewhere();
        // Needs the recordset still open; supplier and authoriser are kept in `p` for the ledger
        // step at the end.
        ledgerAsStored(stored, p);
        onLedger = !ownAccount(ValueText(stored.field("Grupo")));
        stored.close();
        code = WritePaymentRow(database, PaymentRow{p.payable, p.date, paid, p.interest, p.discount, p.authoriser,
                                                    p.cash, p.cheques, p.bank, p.other, p.bankPart});
    });

    // Zero cash is skipped like null, so the cash book gets no entry without money. That matches
    // giveCashBack, which also does nothing for zero.
    if (!p.cash.isNull() && CurrencyOrZero(p.cash) != rt::Currency{})
        step(CashStep, [&] {
            const rt::Value description =
                database.scalar("SELECT Descricao FROM Historico WHERE Codigo = ?", {CashPaymentHistory});
            const auto day = p.date.toDate();
            // Not a db::Error, so it passes through the step unchanged and is never offered for a
            // retry.
            if (!day)
                throw std::invalid_argument("a payment without a date");
            const CashBookEntry entry{core::NextCashBookCode(database), CurrencyOrZero(p.cash), day->date(),
                                      p.authoriser, p.authoriserName, CashPaymentHistory, ValueText(description),
                                      "Baixa de contas a pagar na forma DINHEIRO."};
            // The cash of a closed day is stored: the whole payment waits.
            if (PostCashEntry(database, entry) == CashPosting::DayClosed)
                refuse(16, ClosedDayText);
        });

    // Works from the stored totals, not from ValorAtual, so several part payments add up. With a
    // Valor of 300.00, 100.00 paid before, and now 210.00 paid with 10.00 interest, ValorPago
    // becomes 310.00 and 300 + 10 - 0 - 310 leaves 0, which marks the payable as settled.
    step(ApplyStep, [&] {
        db::Recordset stored = database.openQuery(
            "SELECT Valor, Juros, Desconto, ValorPago FROM ContaPagar WHERE Controle = ?", {p.payable});
        const rt::Currency interest = CurrencyOrZero(stored.field("Juros")) + p.interest;
        const rt::Currency discount = CurrencyOrZero(stored.field("Desconto")) + p.discount;
        const rt::Currency valorPago = CurrencyOrZero(stored.field("ValorPago")) + paid;
        const rt::Currency remaining = CurrencyOrZero(stored.field("Valor")) + interest - discount - valorPago;
        stored.close();
        // While nothing counts as paid, ValorAtual stays null, which the check at the start reads
        // as the full amount being open. A rest of zero or below sets Baixado to S. The payment's
        // date replaces the one stored by an earlier payment.
        database.execute("UPDATE ContaPagar SET Juros = ?, Desconto = ?, ValorPago = ?, ValorAtual = ?, Baixado = ?, "
                         "DataPagamento = ?, Observacao = ? WHERE Controle = ?",
                         {interest, discount, valorPago,
                          valorPago > rt::Currency{} ? rt::Value(remaining) : rt::Value(),
                          remaining <= rt::Currency{} ? "S" : "N", p.date, p.remark, p.payable});
    });

    if (!p.cheques.isNull())
        step(ChequesStep, [&] {
            const cheques::ChequeSelection picks(database, p.station);
            // Every pick still open and as the list showed it (emitter, value,
            // due date): a cheque another workstation changed since is not
            // paid out at figures the clerk never saw.
            const std::string open =
                std::string(" FROM ChequeC WHERE Baixado = 'N' AND ") + cheques::ChequeSelection::AsPickedCondition;
            db::Recordset asPicked = database.openQuery("SELECT COUNT(*) AS n, SUM(Valor) AS total" + open,
                                                        picks.conditionParams());
            // Both must agree: the count shows a pick that has dropped out, and the total must
            // equal the cheque amount the clerk entered, which is already part of `paid`.
            const bool unchanged = asPicked.field("n").toInt() == picks.count()
                                   && CurrencyOrZero(asPicked.field("total")) == CurrencyOrZero(p.cheques);
            asPicked.close();
            if (!unchanged)
                refuse(16, ChequesChangedText);
            // Cut to 50 characters, since a supplier's name can be of any length.
            const std::string destination = rt::Left("Pagamento " + p.supplierName, 50);
            // The parameters follow the placeholders: date, destination and payment code for the
            // SET part, then the one the picked condition needs.
            db::Params params{todayValue(), destination, code};
            params.push_back(picks.conditionParams().front());
            // BaixaCP keeps the payment's code on each cheque; it is the only link by which
            // ReverseLatestPayment finds the cheques to reopen.
            database.execute(std::string("UPDATE ChequeC SET Pagamento = ?, Baixado = 'S', Destino = ?, BaixaCP = ? "
                                         "WHERE Baixado = 'N' AND ")
                                 + cheques::ChequeSelection::AsPickedCondition,
                             params);
            // The picks have been used; left in place they would still stand for this station at
            // its next payment.
            picks.clear();
        });

    if (!p.bank.isNull())
        step(BankStep, [&] { PostBankPayment(database, p); });

    if (onLedger)
        step(LedgerStep, [&] {
            // One entry for the whole amount, whatever mix of cash, cheques and bank paid it. The
            // authoriser is the one of the purchase, not the one of the payment.
            PostSupplierPayment(database, LedgerEntry{p.supplier, p.supplierName, paid, p.date, p.purchaseAuthoriser,
                                                      p.purchaseAuthoriserName, p.payable, p.payableRemark});
        });
    transaction.commit();
    return code;
}

// --- Reversal ---------------------------------------------------------------

std::optional<LatestPayment> FindLatestPayment(const db::Database& database, const std::string& payable)
{
    // Gives nothing back when the payable has no payments. NotaBaixa is handed on as stored,
    // because the caller asks whether it is null or numeric.
    db::Recordset row = database.openQuery(
        std::string("SELECT Codigo, NotaBaixa FROM ContaPagarBaixa WHERE Controle = ?") + LastEnteredFirst + " LIMIT 1",
        {payable});
    if (row.eof())
        return std::nullopt;
    return LatestPayment{ValueText(row.field("Codigo")), row.field("NotaBaixa")};
}

bool PaymentHasIssuedCheque(const db::Database& database, const std::string& paymentCode)
{
    db::Recordset pay = database.openQuery(
        "SELECT EmBanco, Banco, Agencia, Conta, Historico, Documento FROM ContaPagarBaixa WHERE Codigo = ?",
        {paymentCode});
    // No payment row, or one without a bank part, cannot have a cheque of the shop's behind it.
    if (pay.eof() || pay.field("EmBanco").isNull())
        return false;
    const std::string history = rt::PadCode(pay.field("Historico"), 3);
    // Only these two histories are looked up in Cheque, and ReversePayment deletes a cheque for
    // the same two; the lists must stay alike, or the clerk would be asked about a cheque that is
    // then not deleted.
    if (history != "001" && history != "031")
        return false;
    // The payment's document number is the cheque's number.
    return database
               .scalar("SELECT COUNT(*) FROM Cheque WHERE Banco = ? AND Agencia = ? AND Conta = ? AND Cheque = ?",
                       {rt::PadCode(pay.field("Banco"), 3), ValueText(pay.field("Agencia")),
                        ValueText(pay.field("Conta")), ValueText(pay.field("Documento"))})
               .toInt()
           > 0;
}

bool PaidByChequeScreen(const db::Database& database, const std::string& paymentCode)
{
    db::Recordset pay = database.openQuery(
        "SELECT EmBanco, Banco, Agencia, Conta, Historico, Documento FROM ContaPagarBaixa WHERE Codigo = ?",
        {paymentCode});
    // Narrower than PaymentHasIssuedCheque: history 031 does not count here.
    if (pay.eof() || pay.field("EmBanco").isNull() || rt::PadCode(pay.field("Historico"), 3) != "001")
        return false;
    const rt::Value controle = database.scalar(
        "SELECT Controle FROM LancContaCorrente WHERE Banco = ? AND Agencia = ? AND Conta = ? AND Historico = '001' "
        "AND Documento = ?",
        {rt::PadCode(pay.field("Banco"), 3), ValueText(pay.field("Agencia")), ValueText(pay.field("Conta")),
         ValueText(pay.field("Documento"))});
    // PostBankPayment stores the payable's code in Controle, so this fixed value shows that the
    // entry came from elsewhere. If the bank entry is missing, the answer is false.
    return ValueText(controle) == ChequeEntryControl;
}

std::string PaidOnPayablesWindowText(const std::string& controle)
{
    return "Atenção!!! Este lançamento foi efetuado através da tela de contas a pagar referente ao controle nº "
           + controle + ", portanto, ele deve ser extornado pela tela de contas a pagar pela opção de extorno.";
}

// Takes back the bank and cash sides, then hands over to ReversePaymentOnPayable for the payable
// itself. It opens no transaction, and the cash book may refuse after the bank entry is already
// deleted, so the caller must hold one. Returns the amount taken off the payable, or zero when the
// payment does not exist.
rt::Currency ReversePayment(const db::Database& database, const std::string& paymentCode, bool deleteIssuedCheque)
{
    db::Recordset pay = database.openQuery("SELECT * FROM ContaPagarBaixa WHERE Codigo = ?", {paymentCode});
    if (pay.eof())
        return rt::Currency{};
    if (!pay.field("EmBanco").isNull()) {
        const std::string bank = rt::PadCode(pay.field("Banco"), 3);
        const std::string branch = ValueText(pay.field("Agencia"));
        const std::string account = ValueText(pay.field("Conta"));
        const std::string history = rt::PadCode(pay.field("Historico"), 3);
        const std::string document = ValueText(pay.field("Documento"));
        const rt::Currency amount = CurrencyOrZero(pay.field("EmBanco"));
        // The same five values PostBankPayment checks for being unused, so they lead to this
        // payment's entry alone.
        const db::Params key{bank, branch, account, history, document};
        db::Recordset entry = database.openQuery("SELECT Conciliacao FROM LancContaCorrente WHERE Banco = ? AND "
                                                 "Agencia = ? AND Conta = ? AND Historico = ? AND Documento = ?",
                                                 key);
        if (entry.eof())
            refuse(16, "Atenção!!! Não foi encontrado o lançamento em conta corrente do respectivo pagamento.");
        // Only N lets the reversal go on. A reconciled entry also moved the reconciled balance,
        // which the single Unpost below would not give back.
        if (ValueText(entry.field("Conciliacao")) != "N")
            refuse(16, "Atenção!!! O pagamento desta conta já se encontra conciliado em conta corrente. Para extornar "
                       "o pagamento, deverá ser efetuado o extorno da conciliação em conta corrente.");
        entry.close();
        // Unpost with the same sign and amount undoes the Post made when the payment was entered.
        MoveBankBalance(database, {bank, branch, account}, BankMove::Unpost, "D", amount);
        database.execute("DELETE FROM LancContaCorrente WHERE Banco = ? AND Agencia = ? AND Conta = ? AND "
                         "Historico = ? AND Documento = ?",
                         key);
        // Happens only when the caller asks for it; otherwise the issued cheque stays on record
        // although its payment is reversed.
        if (deleteIssuedCheque && (history == "001" || history == "031"))
            database.execute("DELETE FROM Cheque WHERE Banco = ? AND Agencia = ? AND Conta = ? AND Cheque = ?",
                             {bank, branch, account, document});
    }
    // Needs the payment's row while it still exists, for its date and its cash amount; the last
    // call below deletes it.
    giveCashBack(database, ValueText(pay.field("Codigo")), ValueText(pay.field("Controle")), pay.field("Data"),
                 CurrencyOrZero(pay.field("EmDinheiro")));
    pay.close();
    return ReversePaymentOnPayable(database, paymentCode);
}

// Also usable without ReversePayment when only the payable has to be put right: it touches neither
// bank nor cash nor ledger, and needs the caller's transaction.
rt::Currency ReversePaymentOnPayable(const db::Database& database, const std::string& paymentCode)
{
    db::Recordset pay =
        database.openQuery("SELECT Controle, Juros, Desconto, Valor FROM ContaPagarBaixa WHERE Codigo = ?",
                           {paymentCode});
    if (pay.eof())
        return rt::Currency{};
    // Copied out before the recordset is closed, since the payment's figures are needed for the
    // sums below.
    const std::string payable = ValueText(pay.field("Controle"));
    const rt::Currency payInterest = CurrencyOrZero(pay.field("Juros"));
    const rt::Currency payDiscount = CurrencyOrZero(pay.field("Desconto"));
    const rt::Currency payAmount = CurrencyOrZero(pay.field("Valor"));
    pay.close();

    // Stays zero if the payable itself is gone; the payment row is deleted all the same.
    rt::Currency reversed;
    db::Recordset stored =
        database.openQuery("SELECT Valor, Juros, Desconto, ValorPago FROM ContaPagar WHERE Controle = ?", {payable});
    if (!stored.eof()) {
        const rt::Currency before = CurrencyOrZero(stored.field("ValorPago"));
        // The mirror of the sums in SettlePayable. With a Valor of 300.00, 10.00 interest and
        // 310.00 paid, taking back a payment of 210.00 that carried the 10.00 leaves no interest
        // and 100.00 paid, so 300 + 0 - 0 - 100 makes 200.00 open again.
        const rt::Currency interest = CurrencyOrZero(stored.field("Juros")) - payInterest;
        const rt::Currency discount = CurrencyOrZero(stored.field("Desconto")) - payDiscount;
        const rt::Currency valorPago = before - payAmount;
        const rt::Currency remaining = CurrencyOrZero(stored.field("Valor")) + interest - discount - valorPago;
        reversed = before - valorPago;
        stored.close();
        // A payment writes its own date as the payable's payment date, so
        // the one entered last among those left gives back the date it had.
        const rt::Value latest = database.scalar(
            std::string("SELECT Data FROM ContaPagarBaixa WHERE Controle = ? AND Codigo <> ?") + LastEnteredFirst
                + " LIMIT 1",
            {payable, paymentCode});
        // With nothing left paid, interest, discount and ValorPago go back to null, as on a
        // payable never paid, which lets hasPayment allow altering and deleting again. The payment
        // date becomes null too when no other payment is found.
        const bool nothingPaid = valorPago <= rt::Currency{};
        database.execute("UPDATE ContaPagar SET Juros = ?, Desconto = ?, ValorPago = ?, ValorAtual = ?, "
                         "Baixado = 'N', DataPagamento = ? WHERE Controle = ?",
                         {nothingPaid ? rt::Value() : rt::Value(interest),
                          nothingPaid ? rt::Value() : rt::Value(discount),
                          nothingPaid ? rt::Value() : rt::Value(valorPago), remaining, latest, payable});
    }
    // Deleted last; until then the search for the latest date has to leave this payment out by its
    // code.
    database.execute("DELETE FROM ContaPagarBaixa WHERE Codigo = ?", {paymentCode});
    return reversed;
}

rt::Currency ReverseLatestPayment(const db::Database& database, const std::string& payable,
                                  const std::string& shownCode, bool deleteIssuedCheque, const LedgerEntry& ledger,
                                  const core::ShownState* shown)
{
    // All the checks on the payment come before the first write. Only the latest payment can be
    // reversed, so several are taken back one by one, the newest first.
    db::Transaction transaction(database);
    const std::optional<LatestPayment> latest =
        step(LatestStep, [&] { return FindLatestPayment(database, payable); });
    if (!latest)
        refuse(16, NoPaymentText);
    // The clerk agreed to reverse the payment shown. If another one was entered or reversed since,
    // the latest is a different one and must not be taken back in its place.
    if (latest->code != shownCode)
        refuse(16, ChangedMeanwhileText);
    // Such a payment has its bank entry under the cheque screen's control value and not under this
    // payable's code, so it is not undone from here.
    if (step(LatestStep, [&] { return PaidByChequeScreen(database, latest->code); }))
        refuse(48, IssuedChequePaymentText);
    // A number in NotaBaixa means the payment came from receivables and has its other side there.
    if (!latest->notaBaixa.isNull() && latest->notaBaixa.isNumeric())
        refuse(16, "Atenção!!! O pagamento desta conta foi efetuada mediante contas a receber. Portanto, só deve ser "
                   "extornada na tela de manutenção de notas.");
    if (shown && step(LatestStep, [&] { return shown->compare(database); }) != core::ShownState::Now::Same)
        refuseChangedElsewhere();
    // The reversal entry goes to the payable's supplier as stored, as the
    // payment's own entry did.
    LedgerEntry entry = ledger;
    // Stays true if the payable's row is missing; the entry then goes out with the supplier and
    // authoriser the caller passed in.
    bool onLedger = true;
    step(LatestStep, [&] {
        db::Recordset stored = database.openQuery(
            "SELECT Fornecedor, DescFornecedor, Autoriza, DescAutoriza, Grupo FROM ContaPagar WHERE Controle = ?",
            {payable});
        if (stored.eof())
            return;
        onLedger = !ownAccount(ValueText(stored.field("Grupo")));
        entry.supplier = rt::PadCode(stored.field("Fornecedor"), 5);
        entry.supplierName = ValueText(stored.field("DescFornecedor"));
        entry.authoriser = rt::PadCode(stored.field("Autoriza"), 3);
        entry.authoriserName = ValueText(stored.field("DescAutoriza"));
    });
    step(RestoreChequesStep, [&] {
        // Reopens the cheques that SettlePayable stamped with this payment's code and clears the
        // stamp, so they can be picked again. A payment without cheques matches no row.
        database.execute("UPDATE ChequeC SET Pagamento = NULL, Baixado = 'N', Destino = '', BaixaCP = '' "
                         "WHERE BaixaCP = ?",
                         {latest->code});
    });
    // The amount really taken off the payable, which the ledger entry below must carry.
    const rt::Currency reversed =
        step(ReverseStep, [&] { return ReversePayment(database, latest->code, deleteIssuedCheque); });
    if (onLedger)
        step(LedgerStep, [&] {
            // Amount, date and payable in the caller's entry are replaced here; what the caller
            // set in them has no effect. The date is today's, not that of the payment.
            entry.amount = reversed;
            entry.date = todayValue();
            entry.payable = payable;
            PostSupplierReversal(database, entry);
        });
    transaction.commit();
    return reversed;
}

}  // namespace finance
