#pragma once
// Saving a new record under the next code of its series, as the entry and
// register screens that number their records at the moment of saving do.
#include <functional>
#include <string>

namespace core {

struct NumberedSave {
    // Digits of a code; a next code wider than this is refused.
    int width = 6;
    // The code to try, read afresh before every try (the series' next code).
    std::function<std::string()> nextCode;
    // Stores the record under the code, marking it issued, in one
    // transaction; throws db::Error when the database refuses it.
    std::function<void(const std::string& code)> insert;
    // Said (style 16, beep) when the series has run out.
    std::string noMoreCodes;
    // The last line of the retry question of any other failure.
    std::string retryQuestion;
    // A duplicate key the screen claims for itself (a CPF another
    // workstation stored meanwhile): reports it and answers true, which ends
    // the save. Without it every duplicate is taken for the code.
    std::function<bool()> duplicateRefused;
    // Checked on the rows as they stand inside the transaction that stores
    // the record, at every try (another workstation may have stored a
    // record of the same name meanwhile, even while the retry question was
    // open): true refuses the save with nothing written, and `sayRefused`
    // then speaks, once the transaction is over.
    std::function<bool()> refused;
    std::function<void()> sayRefused;
};

// Tries the next code; a duplicate key (another workstation took the code
// meanwhile) tries the one after, a few times in a row; any other failure
// asks the retry question after the rollback, Yes starting again. True when
// the record was stored; false when it was refused or given up.
bool SaveUnderNextCode(const NumberedSave& save);

}  // namespace core
