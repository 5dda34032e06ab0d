#pragma once
// Turning a report path into output: recorded and viewed in a new preview
// window, printed, exported to a file (PDF, CSV, text, or a report file with
// its data), or saved as a dated instance (a copy of the report with the
// data it ran with, which opens again without a database).
#include <string>

#include "platform/ui/CommonDialog.h"

namespace viewer {

class ReportRunner {
public:
    // Records a path (history, last report) and views it. Paths shorter than
    // four characters are ignored.
    static void ProcessFileName(const std::string& sFile);
    // The action is "View", "Print", "Export" or "Instance". A path that
    // names no file does nothing. Print and Export ask through `dialog`
    // (printer, or file and type); without one they do nothing. While the
    // logon settings are locked, Print, Export and Instance make no output:
    // they ask for the lock password and, given it, open the logon settings.
    // An export never replaces a report file and asks before replacing any
    // other file.
    static void RunReport(const std::string& path, const std::string& action, ui::CommonDialog* dialog = nullptr);
    // The path of a new instance of a report: the instance folder, today as
    // yyyy-mm-dd, the first three-digit number not yet taken, a blank, the
    // report's base name (without the "yyyy-mm-dd-nnn " of an instance it
    // already is) and ".rpt". Empty when all 1000 numbers of the day are
    // taken.
    static std::string NextInstance(const std::string& sName);

private:
    static void Print(const std::string& path, ui::CommonDialog& dialog);
    static void Export(const std::string& path, ui::CommonDialog& dialog);
    static void Instance(const std::string& path);
};

} // namespace viewer
