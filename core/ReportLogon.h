#pragma once
// The logon the windows hand to the report host with the shop's own report
// files. It is a setting of the installation, not a text in the program: the
// file "Dolvex.json" beside the database may hold it (section "Relatorios",
// key "Logon"); without it, the logon the shipped report files were made
// with. The value goes to the report host unchanged and is never logged or
// shown, also when the settings file cannot be read.
#include <string>

namespace core {

inline constexpr const char* SettingsFileName = "Dolvex.json";
inline constexpr const char* DefaultReportLogon = "; UID=Admin; PSW=J4;";

std::string ReportLogon();

}  // namespace core
