#pragma once
// The warnings shown for the database conflicts a clerk can meet: duplicate
// keys, locked or deleted records, a table held by another workstation, a
// missing table.
#include <functional>
#include <string>

#include "platform/db/Error.h"

namespace core {

// An entry (a card or bank-account entry) another workstation changed
// between its display and its save: the save writes nothing and says this.
inline constexpr const char* EntryChangedElsewhereText =
    "Atenção!!! Este lançamento foi alterado por outro usuário. Consulte-o novamente.";

// An alteration of a register refused because a field the clerk changed was
// changed by another workstation since the record was shown.
inline constexpr const char* RecordChangedElsewhereText =
    "Atenção!!! Este registro foi alterado por outro usuário. Consulte-o novamente.";

// Says EntryChangedElsewhereText (style 16, a beep), once the refused
// save's transaction is over; for an entry deleted elsewhere (`deleted`),
// the deleted-record warning instead.
void SayEntryChangedElsewhere(bool deleted = false);

// The warning for a database error number (3022, 3218, 3078, 3167, 3260,
// 3262); every other number, 0 included, has none and gives "".
std::string DatabaseErrorText(int errorNumber);

// Why a write failed, for quoting in a message: the number's warning, or the
// error's own sentence when it has none.
std::string DatabaseFailureReason(const db::Error& error);

// Sets MessageStyle to 48 and MessageText to the number's warning. When there
// is one: a beep, the message box (titled "Kesmor Softwares" when
// MessageTitle is empty, which then keeps that title), MessageAnswer set, and
// the result is true (the error was reported). Otherwise nothing is shown and
// the result is false: the caller still owns the error.
bool ShowDatabaseError(int errorNumber);
bool ShowDatabaseError(const db::Error& error);

// Reports a failure that ended an operation (a refused write, a broken
// upkeep): the warning of ShowDatabaseError, or, for an error that has none,
// "Atenção!!! Erro no banco de dados: " with the error's own text and number.
void ReportDatabaseFailure(const db::Error& error);

// Said when a command's write is stored but the screen that follows it (the
// next code proposed, a list read again) cannot be read.
inline constexpr const char* StoredButNotShownText =
    "Atenção!!! A gravação foi realizada, porém os dados da tela não puderam ser lidos novamente. Feche esta tela "
    "e abra-a outra vez para vê-la atualizada.";

// Shows the screen again once a command's write is stored: while `work`
// runs, a database failure reported (by it or by a box's handler it sets
// off, such as a code box proposing the next code) is said once as
// StoredButNotShownText, never as the write's failure, which the clerk
// would then repeat. A failure escaping `work` is said the same way.
void ShowAfterStoredWrite(const std::function<void()>& work);

// Runs a handler's work; a database failure that escapes it (a file held
// by another workstation while reading) is reported instead of leaving the
// window. False when it was: the work gave no answer, which the caller
// never reads as "not registered" or an empty value.
template <class F>
bool ReportingFailures(F&& work)
{
    try {
        work();
        return true;
    } catch (const db::Error& error) {
        ReportDatabaseFailure(error);
        return false;
    }
}

// The retry question of a save that failed (style 20): "Atenção!!! Ocorreu
// um erro na gravação deste registro.", the error's warning (or its own
// sentence) between single quotes, then `question`. Ask it only once the
// failed transaction has rolled back, so no lock is held while the clerk
// decides. True on Yes. A refusal no retry can pass (the shop's day refused
// the write) is said as ShowDatabaseError says it, with no question, and the
// result is false.
bool AskToRetrySave(const db::Error& error, const std::string& question);

// Whether pressing the command again could store what this failure kept
// back: not when the shop's day refused the write, which stands until a
// manager's word or the real day.
bool RetryCanMend(const db::Error& error);

} // namespace core
