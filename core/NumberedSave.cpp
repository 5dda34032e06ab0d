#include "core/NumberedSave.h"

#include "core/DatabaseErrors.h"
#include "core/Globals.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"

namespace core {

namespace {

// Beyond a few clashes in a row a duplicate is no race with another
// workstation any more; it goes to the clerk like any other failure.
constexpr int CodeClashes = 5;

}  // namespace

bool SaveUnderNextCode(const NumberedSave& save)
{
    for (int clash = 0;;) {
        const std::string code = save.nextCode();
        if (static_cast<int>(code.size()) > save.width) {
            Beep();
            ShowMessage(16, save.noMoreCodes);
            return false;
        }
        try {
            if (!save.refused) {
                save.insert(code);
                return true;
            }
            bool refused = false;
            {
                db::Transaction transaction(AppDatabase);
                refused = save.refused();
                if (!refused) {
                    save.insert(code);
                    transaction.commit();
                }
            }
            if (refused && save.sayRefused)
                save.sayRefused();
            return !refused;
        } catch (const db::Error& error) {
            if (error.number() == db::err::DuplicateKey) {
                if (save.duplicateRefused && save.duplicateRefused())
                    return false;
                if (++clash < CodeClashes)
                    continue;
            }
            if (!AskToRetrySave(error, save.retryQuestion))
                return false;
            clash = 0;
        }
    }
}

}  // namespace core
