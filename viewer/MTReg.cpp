/*
 * Reads and writes text settings through a store that each call opens afresh, so no value is held
 * between calls. Whole numbers travel as text through the same two text methods and gain only
 * conversion and range limits. Store errors stop here: a reader gets its default, and a writer
 * returns normally.
 */
#include "viewer/MTReg.h"

#include <climits>
#include <cmath>

#include "platform/runtime/Text.h"
#include "platform/system/Settings.h"
#include "viewer/Globals.h"

namespace viewer {

namespace {

// Strips blanks only; tabs and line ends stay. "  a b " has its first letter at 2 and its last at
// 4, so 3 characters are kept.
std::string trimBlanks(const std::string& s)
{
    const std::size_t first = s.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

} // namespace

std::string MTReg::SettingsFile()
{
    return ProgramFolder() + "/Rexlo.json";
}

std::string MTReg::GetAppSetting(const std::string& section, const std::string& name, const std::string& defaultValue)
{
    const std::string fallback = trimBlanks(defaultValue);
    try {
        const sys::Settings store(SettingsFile());
        const std::string value = trimBlanks(store.get(section, name));
        return value.empty() ? fallback : value;
    } catch (const sys::SettingsError&) {
        return fallback;
    }
}

void MTReg::SaveAppSetting(const std::string& section, const std::string& name, const std::string& value)
{
    try {
        sys::Settings store(SettingsFile());
        store.set(section, name, value.empty() ? " " : value);
        store.save();
    } catch (const sys::SettingsError&) {
        // A damaged or unwritable store keeps the old value; the setting
        // only remembers a choice.
    }
}

std::int32_t MTReg::GetAppSettingNumber(const std::string& section, const std::string& name, std::int32_t defaultValue)
{
    // The empty default lets a missing value be told from a stored 0.
    const std::string text = GetAppSetting(section, name, "");
    if (text.empty())
        return defaultValue;
    const double n = std::nearbyint(rt::Val(text));
    // Limits are tested while the value is still a double, because casting one outside the 32-bit
    // range is undefined.
    if (n > INT32_MAX)
        return INT32_MAX;
    if (n < INT32_MIN)
        return INT32_MIN;
    return static_cast<std::int32_t>(n);
}

void MTReg::SaveAppSettingNumber(const std::string& section, const std::string& name, std::int32_t value)
{
    SaveAppSetting(section, name, value < 0 ? std::to_string(value) : " " + std::to_string(value));
}

} // namespace viewer
