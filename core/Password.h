#pragma once
// User passwords. `Usuario.Senha` holds a salted slow hash (libsodium's
// Argon2id string, at most 127 characters), never the password. A password
// matches without regard to letter case, as it always has: it is case-folded
// (accented letters too, "ção" = "ÇÃO") before it is hashed and before it is
// checked.
#include <string>
#include <string_view>

namespace core {

// The hash text to store for `plain`; a new random salt each time.
std::string HashPassword(std::string_view plain);

// True when `plain` is the password whose hash is `stored`. A stored value
// that is not a hash of ours (empty, damaged, a password in clear, a cost of
// memory or passes above what HashPassword writes) never matches, and is
// refused without being worked through.
bool VerifyPassword(std::string_view plain, std::string_view stored);

} // namespace core
