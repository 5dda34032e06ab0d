/*
 * Turns passwords into storable text in two ways: sealed, which can be opened again with the key
 * file, and hashed, which can only be checked. Sealing and opening share one key obtained through
 * key(), where only sealing may create the file. The prefix of a text tells which kind it is, and
 * opening or verifying refuses a text without its own prefix. Bad input and key trouble come back
 * as an empty result, while a failing library start or hash throws.
 */
#include "viewer/PasswordVault.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

namespace viewer {

namespace {

constexpr const char* SealPrefix = "sbx1:";
constexpr const char* HashPrefix = "pwh1:";
constexpr int Base64Variant = sodium_base64_VARIANT_ORIGINAL;

void initialise()
{
    // The static runs sodium_init once per program. The library returns 1 when it was already
    // started, so only a negative result is a failure.
    static const bool ready = sodium_init() >= 0;
    if (!ready)
        throw std::runtime_error("libsodium cannot start");
}

std::string toBase64(const unsigned char* data, std::size_t size)
{
    // The library's length includes a closing null: 3 bytes need 4 characters and 1 null, 5 in
    // all. The resize below drops the null so that it does not end up in the stored text.
    std::string out(sodium_base64_ENCODED_LEN(size, Base64Variant), '\0');
    sodium_bin2base64(out.data(), out.size(), data, size, Base64Variant);
    out.resize(std::char_traits<char>::length(out.c_str()));
    return out;
}

std::optional<std::vector<unsigned char>> fromBase64(const std::string& text)
{
    // The library takes no null buffer, which an empty vector may give.
    if (text.empty())
        return std::nullopt;
    // Decoded data is never longer than its base64 text, so this size is enough. With null for the
    // end pointer and for the ignored characters, a stray character or blank makes the whole
    // decoding fail.
    std::vector<unsigned char> out(text.size());
    std::size_t size = 0;
    if (sodium_base642bin(out.data(), out.size(), text.data(), text.size(), nullptr, &size, nullptr,
                          Base64Variant) != 0)
        return std::nullopt;
    out.resize(size);
    return out;
}

} // namespace

// Reads the key file first and creates one only when asked. A file that exists but cannot be read
// reaches the creation step too, where O_EXCL keeps it from being overwritten.
std::optional<std::string> PasswordVault::key(bool create) const
{
    initialise();
    {
        std::ifstream in(keyFile_, std::ios::binary);
        if (in) {
            std::string k((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            if (k.size() == crypto_secretbox_KEYBYTES)
                return k;
            return std::nullopt;   // a damaged key file is never replaced: it may still be copied back
        }
    }
    if (!create)
        return std::nullopt;
    // The error is not looked at here: if the folder is missing, the open below fails.
    std::error_code ec;
    std::filesystem::create_directories(keyFile_.parent_path(), ec);
    // O_EXCL: two programs starting at once never both write a key.
    const int fd = ::open(keyFile_.c_str(), O_WRONLY | O_CREAT | O_EXCL, S_IRUSR | S_IWUSR);
    // The file may have been created by another program since the read above, so it is read once
    // more. Passing false ends the recursion after that one try.
    if (fd < 0)
        return key(false);
    std::string k(crypto_secretbox_KEYBYTES, '\0');
    randombytes_buf(k.data(), k.size());
    const bool ok = ::write(fd, k.data(), k.size()) == static_cast<ssize_t>(k.size());
    ::close(fd);
    // A partly written key would fail the length check on every later read and block sealing, so
    // it is removed and the next seal can start over.
    if (!ok) {
        std::filesystem::remove(keyFile_, ec);
        return std::nullopt;
    }
    return k;
}

std::optional<std::string> PasswordVault::seal(const std::string& plain) const
{
    if (plain.empty())
        return std::string();
    const auto k = key(true);
    if (!k)
        return std::nullopt;
    // The layout is nonce (24 bytes), authentication tag (16), then as many bytes as the password.
    // An 8-character password gives 48 bytes, 64 base64 characters and 69 with the prefix. open()
    // relies on this order.
    std::vector<unsigned char> box(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + plain.size());
    unsigned char* nonce = box.data();
    // A nonce must not repeat under one key, so each seal draws a new one. The same password
    // therefore seals to different texts, which cannot be compared to see whether it changed.
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(box.data() + crypto_secretbox_NONCEBYTES, reinterpret_cast<const unsigned char*>(plain.data()),
                          plain.size(), nonce, reinterpret_cast<const unsigned char*>(k->data()));
    return SealPrefix + toBase64(box.data(), box.size());
}

std::optional<std::string> PasswordVault::open(const std::string& sealed) const
{
    if (!isSealed(sealed))
        return std::nullopt;
    // A prefix with nothing after it is a damaged entry, as is any text too
    // short to hold a nonce and a box.
    const std::string text = sealed.substr(std::char_traits<char>::length(SealPrefix));
    if (text.empty())
        return std::nullopt;
    const auto box = fromBase64(text);
    // This check also keeps the subtraction for the plain length below from wrapping around.
    if (!box || box->size() < crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES)
        return std::nullopt;
    // Opening never creates a key, since a new one could not fit an existing box.
    const auto k = key(false);
    if (!k)
        return std::nullopt;
    std::string plain(box->size() - crypto_secretbox_NONCEBYTES - crypto_secretbox_MACBYTES, '\0');
    // The tag is checked before anything is decrypted, so a wrong key or an altered text gives
    // nothing rather than garbage.
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(plain.data()),
                                   box->data() + crypto_secretbox_NONCEBYTES,
                                   box->size() - crypto_secretbox_NONCEBYTES, box->data(),
                                   reinterpret_cast<const unsigned char*>(k->data())) != 0)
        return std::nullopt;
    return plain;
}

bool PasswordVault::isSealed(const std::string& text)
{
    return text.starts_with(SealPrefix);
}

std::string PasswordVault::hashLock(const std::string& plain)
{
    initialise();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, plain.data(), plain.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw std::runtime_error("out of memory while hashing a password");
    // The library's string carries its own salt and cost limits, so verifyLock needs no other
    // stored data and older hashes stay valid if the limits here change.
    return HashPrefix + std::string(out);
}

bool PasswordVault::isLockHash(const std::string& text)
{
    return text.starts_with(HashPrefix);
}

bool PasswordVault::verifyLock(const std::string& hash, const std::string& answer)
{
    // A stored text without the prefix matches no answer, not even an identical one.
    if (!isLockHash(hash))
        return false;
    initialise();
    const std::string stored = hash.substr(std::char_traits<char>::length(HashPrefix));
    return crypto_pwhash_str_verify(stored.c_str(), answer.data(), answer.size()) == 0;
}

} // namespace viewer
