#pragma once
// A small settings store: text values under a section and a key, kept in one
// JSON file ({"section": {"key": "value"}}). Nothing reaches the file until
// save(), which replaces it atomically, so a crash or a full disk leaves
// either the old file or the new one, never half of one.
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace sys {

// A settings file that exists but cannot be read or is not a settings object.
class SettingsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Settings {
public:
    // Reads the file when it exists; a missing file is an empty store.
    // Throws SettingsError (naming the file and the position) when the file
    // is damaged, rather than starting empty and overwriting it on save.
    explicit Settings(std::filesystem::path file);

    std::string get(std::string_view section, std::string_view key, std::string_view fallback = {}) const;
    bool has(std::string_view section, std::string_view key) const;
    void set(std::string_view section, std::string_view key, std::string_view value);
    void remove(std::string_view section, std::string_view key);
    // The keys of a section, in name order.
    std::vector<std::string> keys(std::string_view section) const;

    // Writes the store to its file (creating the folder when needed) through a
    // temporary file in the same folder and a rename. Throws SettingsError.
    void save() const;

    const std::filesystem::path& file() const { return file_; }

private:
    std::filesystem::path file_;
    nlohmann::json data_ = nlohmann::json::object();
};

} // namespace sys
