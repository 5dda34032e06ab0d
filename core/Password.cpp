#include "core/Password.h"

#include <sodium.h>

#include <charconv>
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

// The costs this build writes; a stored hash asking for more is not one of
// ours. Its check would take as long, and as much memory, as it asks: one
// raised in the file would freeze every check of that user's password.
constexpr unsigned long long WrittenOps = crypto_pwhash_OPSLIMIT_INTERACTIVE;
constexpr unsigned long long WrittenKib = crypto_pwhash_MEMLIMIT_INTERACTIVE / 1024;

// Reads the decimal number at the front of `text` and moves past it.
bool ReadNumber(std::string_view& text, unsigned long long& number)
{
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end == text.data())
        return false;
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    return true;
}

bool Skip(std::string_view& text, std::string_view expected)
{
    if (!text.starts_with(expected))
        return false;
    text.remove_prefix(expected.size());
    return true;
}

// Whether `stored` is an Argon2id string whose memory, passes and lanes are
// at most what this build writes.
bool CostWithinWhatWeWrite(std::string_view stored)
{
    unsigned long long version = 0, kib = 0, ops = 0, lanes = 0;
    return Skip(stored, "$argon2id$v=") && ReadNumber(stored, version) && Skip(stored, "$m=")
           && ReadNumber(stored, kib) && Skip(stored, ",t=") && ReadNumber(stored, ops) && Skip(stored, ",p=")
           && ReadNumber(stored, lanes) && Skip(stored, "$") && kib <= WrittenKib && ops <= WrittenOps
           && lanes == 1;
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
    if (stored.empty() || stored.size() >= crypto_pwhash_STRBYTES || !CostWithinWhatWeWrite(stored))
        return false;
    const std::string hash(stored);
    const std::string folded = rt::FoldCase(plain);
    return crypto_pwhash_str_verify(hash.c_str(), folded.data(), folded.size()) == 0;
}

} // namespace core
