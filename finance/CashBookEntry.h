#pragma once
// One entry of the cash book (LancCaixa) as every program that posts cash
// writes it: the cash window, the reversal of a note's settlements or of a
// cash sale, and the cash part of a payable's payment and of its reversal. An entry the last
// cash closing would take as counted is never posted: the stored balance
// would not hold it and no later closing would count it. An entry with a new
// code is counted by the next closing whatever its date (finance/CashSheet.h);
// a closing stored by an earlier build, without marks, is first given the
// marks of what it counted (CashClosing::MarkUnmarkedClosing), so a new entry
// on its day is counted next as well. Every writer goes through PostCashEntry
// so that the rule is checked in the same transaction as the write.
#include <string>

#include "platform/runtime/Currency.h"
#include "platform/runtime/Date.h"

namespace db {
class Database;
}

namespace finance {

struct CashBookEntry {
    std::string code;             // "000000"
    rt::Currency amount;
    rt::Date day;                 // Processamento
    std::string authoriser;       // Responsavel, "000" or empty
    std::string authoriserName;   // DescResponsavel
    std::string history;          // Historico, "000"
    std::string historyName;      // DescHistorico
    std::string remark;           // Observacoes
};

enum class CashPosting { Posted, DayClosed };

// Writes the entry unless the last closing would take it as counted
// (DayClosed: nothing written), and
// marks its code issued on the "LancCaixa" series (core::NextCashBookCode
// gives the next one).
// Runs only inside the caller's transaction (std::logic_error outside one;
// the engine's failure when the engine rolled the caller's back),
// so a closing cannot come between the check and the write and the entry
// goes with the rest of the caller's work or not at all. A database failure,
// 3022 for a code another workstation took meanwhile, is the caller's to
// handle.
CashPosting PostCashEntry(const db::Database& database, const CashBookEntry& entry);

// A sale's reversal deletes the sale, which takes its cash off the sheet of a
// day not closed yet. Cash a closing already counted stays in the stored
// balance, though the money goes back to the customer: for such a sale, paid
// in cash, this posts today a debit of its cash instalment (history 002,
// remark "Extorno da venda NNNNNN."), so the next closing takes it out.
// Call it inside the reversal's transaction, before the sale is deleted.
inline constexpr const char* SaleReversalHistory = "002";
CashPosting PostSaleReversal(const db::Database& database, const std::string& saleCode, rt::Date today);

// What the clerk is told when a day's cash is already closed (a beep and a
// stop box). Show it after the transaction has ended, so no lock is held
// while the box waits.
inline constexpr const char* ClosedDayText = "Atenção!!! O caixa deste dia já foi fechado.";
void RefuseClosedDay();

}  // namespace finance
