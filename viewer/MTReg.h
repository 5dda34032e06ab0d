#pragma once
// The viewer's single values (last report, display option, output settings,
// the preview window's place and state), kept per user under a section and a
// name in a small JSON settings file beside the viewer's other settings
// files. Values are text; a missing or blank value reads as the default the
// reader passes. Failures to store are not reported: these values only
// remember a person's last choices.
#include <cstdint>
#include <string>

namespace viewer {

class MTReg {
public:
    // The stored text, blanks removed at both ends; the default (trimmed too)
    // when it is missing or blank.
    static std::string GetAppSetting(const std::string& section, const std::string& name,
                                     const std::string& defaultValue);
    // An empty text is stored as one blank, which reads back as the default.
    static void SaveAppSetting(const std::string& section, const std::string& name, const std::string& value);
    // The whole number the stored text begins with (rounded, halves to the
    // even neighbour; 0 when it begins with no number); the default when
    // missing or blank.
    static std::int32_t GetAppSettingNumber(const std::string& section, const std::string& name,
                                            std::int32_t defaultValue);
    static void SaveAppSettingNumber(const std::string& section, const std::string& name, std::int32_t value);

    // The settings file: "Rexlo.json" in the viewer's settings folder.
    static std::string SettingsFile();
};

} // namespace viewer
