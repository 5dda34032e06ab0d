/*
 * Carries out what is asked of a report file: show it in a window, print it, export it or save it
 * as a numbered instance with its data. A view hands the file to its window and ends there. The
 * other actions share one path: the job is opened in CurrentReport, its tables are mapped and
 * logged on, the lock is checked, and only then does Print, Export or Instance execute that job.
 * These three depend on this preparation and let their errors rise to RunReport, which shows them.
 */
#include "viewer/ReportRunner.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <filesystem>
#include <memory>

#include "platform/print/PrintOutput.h"
#include "platform/report/Error.h"
#include "platform/report/Exporter.h"
#include "platform/report/ReportFiles.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Text.h"
#include "platform/ui/Application.h"
#include "platform/ui/Instance.h"
#include "platform/ui/MessageBox.h"
#include "viewer/CommonFile.h"
#include "viewer/Globals.h"
#include "viewer/MTReg.h"
#include "viewer/OutputDevices.h"
#include "viewer/ReportLogon.h"
#include "viewer/frmConnect.h"
#include "viewer/frmReportView.h"

namespace fs = std::filesystem;

namespace viewer {

namespace {

// The export types in the order of the dialog's filter: the type chosen
// there decides the format, and its extension completes a name typed
// without it.
constexpr const char* ExportFilter =
    "PDF document (*.pdf)|*.pdf|Comma-separated values (*.csv)|*.csv|Text (*.txt)|*.txt|Report with data (*.rpt)|*.rpt";
// Must stay in the order of the filter above, because the dialog returns only a position.
constexpr const char* ExportTypes[] = {"pdf", "csv", "txt", "rpt"};
// Numbers start at 0, so a day holds 1000 instances.
constexpr int LastInstanceNumber = 999;

void showEngineError(const std::string& text)
{
    ui::MsgBox("Error: " + text, ui::mb::OkOnly);
}

// "yyyy-mm-dd-nnn ": the date, number and blank an instance's name starts
// with. A report that merely begins with a year ("2026-budget") is no
// instance and keeps its name.
bool startsWithInstancePrefix(const std::string& base)
{
    // A 9 stands for any digit; the other characters must match exactly. "yyyy-mm-dd-007 Sales"
    // with digits for the date fits, but not without the blank after 007.
    static constexpr const char* pattern = "9999-99-99-999 ";
    if (base.size() < 15)
        return false;
    for (std::size_t i = 0; i < 15; ++i) {
        const char c = base[i];
        if (pattern[i] == '9' ? (c < '0' || c > '9') : c != pattern[i])
            return false;
    }
    return true;
}

} // namespace

void ReportRunner::ProcessFileName(const std::string& sFile)
{
    // Names shorter than 4 characters are dropped without a message.
    if (rt::Len(sFile) < 4)
        return;
    // The name is remembered before the run, so it enters the history even if the file turns out
    // to be missing.
    AppHistory.Add(sFile);
    AppHistory.Save(ProgramFolder() + "/" + clsHistory::FileName);
    MTReg::SaveAppSetting("System", "Report", sFile);
    RunReport(sFile, "View");
}

void ReportRunner::RunReport(const std::string& path, const std::string& action, ui::CommonDialog* dialog)
{
    if (path.empty() || !report::ReportFiles::find(path))
        return;

    if (action == "View") {
        // Each view is a window of its own beside the others.
        auto& app = ui::Application::instance();
        // The application takes ownership of the window, so the reference stays usable after the
        // unique_ptr is gone.
        auto& view = static_cast<frmReportView&>(app.adopt(typeid(frmReportView), std::make_unique<frmReportView>()));
        view.show(ui::Modeless);
        view.LoadTMReport(path);
        view.ViewReport();
        return;
    }

    CurrentReport = std::make_unique<report::ReportJob>();
    CurrentReport->setFileName(path);
    try {
        CurrentReport->open();
    } catch (const report::Error& e) {
        showEngineError(e.text());
        return;
    }
    // The empty identifier leaves out mappings meant for previews, which carry "0".
    ReportLogon::LogOnReportTables(*CurrentReport, "");

    // A locked viewer makes no output: the lock password opens the logon
    // settings instead.
    if (!AppConnections.ConnectPass.empty()) {
        if (AskConnectionPassword())
            ui::form<frmConnect>().show(ui::Modeless);
        // The job is dropped unexecuted, and the cache is emptied as after a normal run, since its
        // logons belonged to this job.
        CurrentReport.reset();
        LogonCacheCount = 0;
        return;
    }

    // Print and Export do nothing without a dialog, and an unknown action does nothing at all.
    try {
        if (action == "Print" && dialog)
            Print(path, *dialog);
        else if (action == "Export" && dialog)
            Export(path, *dialog);
        else if (action == "Instance")
            Instance(path);
    } catch (const report::Error& e) {
        showEngineError(e.text());
    } catch (const print::PrinterError& e) {
        showEngineError(e.what());
    }
    // Also reached after an error was shown, so the next job logs its tables on anew.
    LogonCacheCount = 0;
}

void ReportRunner::Print(const std::string&, ui::CommonDialog& dialog)
{
    // Asked before the report is executed, so cancelling costs no run.
    if (!dialog.showPrinter())
        return;
    const print::PageDocument document = CurrentReport->execute().document;
    OutputDevices::Print(document, dialog);
}

void ReportRunner::Export(const std::string& path, ui::CommonDialog& dialog)
{
    dialog.setDialogTitle("Export Report");
    dialog.setFilter(ExportFilter);
    dialog.setFilterIndex(1);
    dialog.setInitDir(CommonFile::FolderOf(path));
    dialog.setFileName(CommonFile::FileBaseName(path) + ".pdf");
    if (!dialog.showSave())
        return;
    // The dialog counts from 1 and the array from 0. The clamp keeps an odd index inside the
    // array: 0 gives pdf and 7 gives rpt.
    const int type = std::clamp(dialog.filterIndex(), 1, static_cast<int>(std::size(ExportTypes))) - 1;
    const std::string format = ExportTypes[type];
    std::string target = dialog.fileName();
    // The chosen type wins over a typed ending: with PDF chosen, "sales.csv" becomes
    // "sales.csv.pdf", while "Sales.PDF" stays as it is.
    if (rt::LCase(CommonFile::FileExtension(CommonFile::FileNameOnly(target))) != format)
        target += "." + format;

    std::error_code ec;
    if (fs::exists(target, ec)) {
        // A report definition is changed only by saving the report itself;
        // an export over one would lose the report. The name is the one the
        // export would really write, a link followed to its end.
        const fs::path written = fs::canonical(target, ec);
        // If the link cannot be resolved, the name as chosen is tested instead.
        const std::string writtenName = ec ? target : written.string();
        // Both names count: a link ending in .pdf may lead to a report, and a link ending in .rpt
        // may lead to another kind of file.
        if (rt::LCase(CommonFile::FileExtension(CommonFile::FileNameOnly(writtenName))) == "rpt" ||
            rt::LCase(CommonFile::FileExtension(CommonFile::FileNameOnly(target))) == "rpt") {
            ui::MsgBox(CommonFile::FileNameOnly(writtenName) + " is a report file and cannot be replaced by an export." +
                           "\nChoose another name.",
                       ui::mb::OkOnly + ui::mb::Exclamation);
            return;
        }
        // The second button, No, is the default, so pressing Enter keeps the existing file.
        if (ui::MsgBox(CommonFile::FileNameOnly(target) + " already exists.\nDo you want to replace it?",
                       ui::mb::YesNo + ui::mb::Exclamation + ui::mb::DefaultButton2) != ui::mb::Yes)
            return;
    }

    // Executed only after every question is answered, so a refusal above leaves nothing half done.
    const report::ReportJob::Output out = CurrentReport->execute();
    if (format == "pdf")
        OutputDevices::Pdf(out.document, target);
    else if (format == "csv")
        report::Exporter::writeCsv(out.document, target);
    else if (format == "txt")
        report::Exporter::writeText(out.document, target);
    else
        report::Exporter::writeInstance(out.instance, target);
}

void ReportRunner::Instance(const std::string& path)
{
    // Without an instance folder the action ends silently.
    if (AppViewer.InstanceFolder.empty())
        return;
    // The name is settled before the report is executed, so a full day costs no run.
    const std::string target = NextInstance(path);
    if (target.empty()) {
        ui::MsgBox("There are already 1000 instances of " + CommonFile::FileBaseName(path) +
                       " today.\nNo further instance can be created before tomorrow.",
                   ui::mb::OkOnly + ui::mb::Exclamation);
        return;
    }
    const report::ReportJob::Output out = CurrentReport->execute();
    report::Exporter::writeInstance(out.instance, target);
}

std::string ReportRunner::NextInstance(const std::string& sName)
{
    // Read once, so all names tried carry the same date even if midnight passes.
    const rt::Date today = rt::today();
    std::string base = CommonFile::FileBaseName(sName);
    if (startsWithInstancePrefix(base))
        base = rt::Mid(base, 16);

    const std::string stem = AppViewer.InstanceFolder + "/" + today.toIso() + "-";
    std::error_code ec;
    // Takes the lowest free number: with 000 and 001 present the next is 002, and a number whose
    // file was deleted is used again.
    for (int n = 0; n <= LastInstanceNumber; ++n) {
        char number[8];
        std::snprintf(number, sizeof number, "%03d ", n);
        const std::string candidate = stem + number + base + ".rpt";
        if (!fs::exists(candidate, ec))
            return candidate;
    }
    // Empty means that every number is taken; Instance turns this into its message.
    return {};
}

} // namespace viewer
