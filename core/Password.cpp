#include "core/Password.h"

#include <sodium.h>
#include <stdexcept>
#include "platform/runtime/Text.h"

namespace core {

namespace {

void initSodium()
{
    static const bool ready = sodium_init() >= 0;
    if (!ready)
        throw std::runtime_error("libsodium could not be initialised");
}

} // namespace

std::string HashPassword(std::string_view plain)
{
    initSodium();
    const std::string folded = rt::FoldCase(plain);
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(hash, folded.data(), folded.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE)
        != 0)
        throw std::runtime_error("out of memory while hashing a password");
    return hash;
}

bool VerifyPassword(std::string_view plain, std::string_view stored)
{
    initSodium();
    // The hash must be a NUL-terminated string of at most STRBYTES - 1 characters.
    if (stored.empty() || stored.size() >= crypto_pwhash_STRBYTES)
        return false;
    const std::string hash(stored);
    const std::string folded = rt::FoldCase(plain);
    return crypto_pwhash_str_verify(hash.c_str(), folded.data(), folded.size()) == 0;
}

} // namespace core
