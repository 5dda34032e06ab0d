/*
 * Keeps the whole store in memory as one JSON object. The constructor fills it from the file, the
 * lookups and edits touch only memory, and save() writes all of it out again. Since the
 * constructor and set() let in nothing but sections holding strings, the readers take a value as a
 * string without checking its type.
 */
#include "platform/system/Settings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace sys {

namespace {

std::string errorText(int err) { return std::strerror(err); }

// Writes all of `text` to `fd`, retrying short writes.
bool writeAll(int fd, const std::string& text)
{
    // p and left move together: if 10 bytes are due and write takes 6, the next call starts at
    // byte 6 with 4 left. EINTR means nothing was written, so the same piece is tried again.
    const char* p = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace

Settings::Settings(std::filesystem::path file) : file_(std::move(file))
{
    std::error_code ec;
    if (!std::filesystem::exists(file_, ec)) return;
    std::ifstream in(file_, std::ios::binary);
    if (!in) throw SettingsError("cannot read settings file " + file_.string());
    std::stringstream buffer;
    buffer << in.rdbuf();
    std::string text = buffer.str();
    if (text.find_first_not_of(" \t\r\n") == std::string::npos) return;   // an empty file is an empty store
    try {
        data_ = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        throw SettingsError("damaged settings file " + file_.string() + ": " + e.what());
    }
    // Text such as [1] or 5 parses without error, yet find() and items() below rely on an object.
    if (!data_.is_object()) throw SettingsError("settings file " + file_.string() + " does not hold sections");
    for (auto& [section, keys] : data_.items()) {
        if (!keys.is_object())
            throw SettingsError("settings file " + file_.string() + ": section \"" + section + "\" does not hold keys");
        // A 15 becomes "15" and a true becomes "true", in memory only; the next save() writes them
        // quoted.
        for (auto& [key, value] : keys.items())
            if (!value.is_string()) value = value.dump();   // numbers written by hand read as their text
    }
}

std::string Settings::get(std::string_view section, std::string_view key, std::string_view fallback) const
{
    auto s = data_.find(std::string(section));
    if (s == data_.end()) return std::string(fallback);
    auto k = s->find(std::string(key));
    if (k == s->end()) return std::string(fallback);
    return k->get<std::string>();
}

bool Settings::has(std::string_view section, std::string_view key) const
{
    auto s = data_.find(std::string(section));
    return s != data_.end() && s->contains(std::string(key));
}

void Settings::set(std::string_view section, std::string_view key, std::string_view value)
{
    // Each [] creates what is missing, so a new section needs no step of its own.
    data_[std::string(section)][std::string(key)] = std::string(value);
}

void Settings::remove(std::string_view section, std::string_view key)
{
    auto s = data_.find(std::string(section));
    if (s == data_.end()) return;
    s->erase(std::string(key));
    // Removing the last key takes the section along, so no empty section is left behind for save()
    // to write.
    if (s->empty()) data_.erase(s);
}

std::vector<std::string> Settings::keys(std::string_view section) const
{
    std::vector<std::string> out;
    auto s = data_.find(std::string(section));
    if (s == data_.end()) return out;
    for (auto& [key, value] : s->items()) out.push_back(key);   // nlohmann keeps object keys sorted
    return out;
}

void Settings::save() const
{
    std::filesystem::path folder = file_.parent_path();
    // A bare file name has no parent path; "." makes the steps below work in the current folder.
    if (folder.empty()) folder = ".";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) throw SettingsError("cannot create folder " + folder.string() + ": " + ec.message());

    std::string tmpl = (folder / ("." + file_.filename().string() + ".XXXXXX")).string();
    // mkstemp replaces the X's inside tmpl itself, so tmpl then names the real file for the rename
    // or unlink.
    int fd = ::mkstemp(tmpl.data());
    if (fd < 0) throw SettingsError("cannot write settings file " + file_.string() + ": " + errorText(errno));
    std::string text = data_.dump(2) + "\n";
    // The data must be on disk before the rename, or a crash could leave the final name on an
    // incomplete file.
    bool ok = writeAll(fd, text) && ::fsync(fd) == 0;
    // Taken at once, as the calls below may change errno.
    int err = errno;
    ::fchmod(fd, 0644);
    // Closing can report a late write error; an earlier error is kept in preference to it.
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (ok && ::rename(tmpl.c_str(), file_.c_str()) != 0) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        ::unlink(tmpl.c_str());
        throw SettingsError("cannot write settings file " + file_.string() + ": " + errorText(err));
    }
    // Make the rename itself durable.
    int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    // A failure from here on is not reported, as the new file is already in place.
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

} // namespace sys
