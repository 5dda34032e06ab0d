#pragma once
// Keeps the viewer's stored passwords out of clear text.
//
// Logon passwords must come back to log report tables on, so they are sealed
// with a secret key (libsodium's secretbox: XSalsa20 and Poly1305) kept in a
// key file that only the user may read (mode 0600), created beside the
// settings files on first use. A sealed text is "sbx1:" and the base64 of the
// nonce and the box; without the key file it opens to nothing.
//
// The lock password of the logon settings only ever needs checking, so it is
// kept as a password hash ("pwh1:" and libsodium's Argon2id string).
#include <filesystem>
#include <optional>
#include <string>

namespace viewer {

class PasswordVault {
public:
    explicit PasswordVault(std::filesystem::path keyFile) : keyFile_(std::move(keyFile)) {}

    // Seals a password; an empty one stays empty. Nothing when the key file
    // can neither be read nor created (the caller then stores no password).
    std::optional<std::string> seal(const std::string& plain) const;
    // Opens a sealed text; nothing when it is not one or the key does not
    // fit it.
    std::optional<std::string> open(const std::string& sealed) const;
    static bool isSealed(const std::string& text);

    static std::string hashLock(const std::string& plain);
    static bool isLockHash(const std::string& text);
    static bool verifyLock(const std::string& hash, const std::string& answer);

    const std::filesystem::path& keyFile() const { return keyFile_; }

private:
    // The key, creating the key file when there is none.
    std::optional<std::string> key(bool create) const;

    std::filesystem::path keyFile_;
};

} // namespace viewer
