/*
 * Looks users up through a record set the caller holds: a seek leaves the found row current, and
 * the password check and level reading work on that row.
 */
#include "core/Users.h"

#include "core/DatabaseErrors.h"
#include "core/Globals.h"
#include "core/Password.h"
#include "platform/runtime/Text.h"

namespace core {

db::Recordset OpenUserTable()
{
    db::Recordset users = AppDatabase.openTable("Usuario");
    users.setIndex("Usuario1");
    return users;
}

bool SeekUser(db::Recordset& users, const std::string& name)
{
    if (users.index() != "Usuario1")
        users.setIndex("Usuario1");
    users.seek("=", {name});
    return !users.noMatch();
}

bool SeekUserWithPassword(db::Recordset& users, const std::string& name, const std::string& password)
{
    // The seek runs last, so the hash read below belongs to the row just found.
    if (name.empty() || password.empty() || !SeekUser(users, name))
        return false;
    return VerifyPassword(password, users.field("Senha").toText());
}

std::optional<bool> LookUpUser(db::Recordset& users, const std::function<bool(db::Recordset&)>& seek)
{
    try {
        // The opened set stays in the caller's variable for later look-ups.
        if (!users.isOpen())
            users = OpenUserTable();
        return seek(users);
    } catch (const db::Error& error) {
        ReportDatabaseFailure(error);
        return std::nullopt;
    }
}

int UserLevelOf(const db::Recordset& users)
{
    const std::string text = rt::Trim(users.field("Nivel").toText());
    // "3" gives 3; "0", "A" or an empty field gives 0.
    if (text.size() != 1 || text[0] < '1' || text[0] > '9')
        return 0;
    return text[0] - '0';
}

long long CountUsersOfLevel(int level)
{
    // Nivel is a text column, so the level is compared as text, trimmed as in UserLevelOf.
    return AppDatabase.scalar("SELECT Count(*) FROM Usuario WHERE Trim(Nivel) = ?", {std::to_string(level)}).toInt();
}

} // namespace core
