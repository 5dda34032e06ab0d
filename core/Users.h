#pragma once
// The user table `Usuario` as the login, the authorisation prompts and the
// user register read it. A name is found on `Usuario1` without regard to
// letter case. `Senha` holds a hash of the password, never the password, so
// the check of a name and a password together finds the name and then checks
// the typed password against that row's hash (also without regard to letter
// case).
#include <functional>
#include <optional>
#include <string>

#include "platform/db/Recordset.h"

namespace core {

// `Usuario` opened as a table record set on AppDatabase, on index `Usuario1`.
db::Recordset OpenUserTable();

// Seeks the name on `Usuario1`; true when found, with that row current.
bool SeekUser(db::Recordset& users, const std::string& name);

// True when the name is registered and the password is its own; the row is
// then current. An empty name or password never matches.
bool SeekUserWithPassword(db::Recordset& users, const std::string& name, const std::string& password);

// A look-up in the user table for a password window: `seek` (SeekUser or
// SeekUserWithPassword) on `users`, opened first when it is not open (its
// opening at the window's load failed: the file may be free now). A
// database failure is said (ReportDatabaseFailure) and gives no answer, so
// a window never calls a name unknown or a password wrong that it could not
// read.
std::optional<bool> LookUpUser(db::Recordset& users, const std::function<bool(db::Recordset&)>& seek);

// The `Nivel` of the current row as a number from 1 to 9; 0 when the field
// is empty or holds anything else.
int UserLevelOf(const db::Recordset& users);

// How many users have the level (1 to 9).
long long CountUsersOfLevel(int level);

} // namespace core
