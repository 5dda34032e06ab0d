/*
 * Turns a code left in a shared string into a padded code with its description, after running the
 * register window if the user accepts.
 */
#include "core/RegisterOffer.h"

#include "core/DatabaseErrors.h"
#include "core/Globals.h"
#include "core/WindowRegistry.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Text.h"
#include "platform/ui/MessageBox.h"

namespace core {

std::optional<RegisteredCode> TakeHandedBackCode(std::string& handOver, int width, const char* sql)
{
    const std::string handed = rt::Trim(handOver);
    // Emptied before the query, so a read that throws leaves no stale code behind.
    handOver.clear();
    if (handed.empty())
        return std::nullopt;
    RegisteredCode found{rt::PadCode(rt::Value(handed), width), rt::Value()};
    found.description = AppDatabase.scalar(sql, {found.code});
    // A row whose description is null also counts as not found.
    if (found.description.isNull())
        return std::nullopt;
    return found;
}

std::optional<RegisteredCode> OfferToRegister(const std::string& question, const char* registerWindow,
                                              std::string& handOver, int width, const char* sql)
{
    if (ShowMessage(36, question) != ui::mb::Yes)
        return std::nullopt;
    // An older code would otherwise pass for one saved in this window.
    handOver.clear();
    OpenWindow(registerWindow);
    return TakeHandedBackCode(handOver, width, sql);
}

}  // namespace core
