#include "viewer/ReportRunner.h"

#include <cstdio>
#include <filesystem>
#include <memory>

#include "platform/print/PrintOutput.h"
#include "platform/report/Error.h"
#include "platform/report/Exporter.h"
#include "platform/report/ReportFiles.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Text.h"
#include "platform/ui/Application.h"
#include "platform/ui/MessageBox.h"
#include "viewer/CommonFile.h"
#include "viewer/Globals.h"
#include "viewer/MTReg.h"
#include "viewer/OutputDevices.h"
#include "viewer/ReportLogon.h"
#include "viewer/frmReportView.h"

namespace fs = std::filesystem;

namespace viewer {

namespace {

constexpr const char* ExportFilter =
    "PDF document (*.pdf)|*.pdf|Comma-separated values (*.csv)|*.csv|Text (*.txt)|*.txt|Report with data (*.rpt)|*.rpt";

std::string fourDigits(int n)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d", n);
    return buf;
}

void showEngineError(const std::string& text)
{
    ui::MsgBox("Error: " + text, ui::mb::OkOnly);
}

} // namespace

void ReportRunner::ProcessFileName(const std::string& sFile)
{
    if (rt::Len(sFile) < 4)
        return;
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
    ReportLogon::LogOnReportTables(*CurrentReport, "");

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
    LogonCacheCount = 0;
}

void ReportRunner::Print(const std::string&, ui::CommonDialog& dialog)
{
    if (!dialog.showPrinter())
        return;
    const print::PageDocument document = CurrentReport->execute().document;
    OutputDevices::Print(document, dialog.printerName());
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
    std::string target = dialog.fileName();
    std::string format = rt::LCase(CommonFile::FileExtension(CommonFile::FileNameOnly(target)));
    if (format != "pdf" && format != "csv" && format != "txt" && format != "rpt") {
        target += ".pdf";
        format = "pdf";
    }
    if (format == "rpt" && report::ReportFiles::find(target) && fs::equivalent(*report::ReportFiles::find(target), path))
        throw report::Error(report::err::CannotWrite, "A report cannot be exported over its own file.");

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
    if (AppViewer.InstanceFolder.empty())
        return;
    const report::ReportJob::Output out = CurrentReport->execute();
    report::Exporter::writeInstance(out.instance, NextInstance(path));
}

std::string ReportRunner::NextInstance(const std::string& sName)
{
    const rt::Date today = rt::today();
    const std::string yearPrefix = fourDigits(today.year()) + "-";
    const std::string oldPrefix = fourDigits(today.addDays(-365).year()) + "-";
    std::string base = CommonFile::FileBaseName(sName);
    const std::string head = rt::Left(base, 5);
    if (head == yearPrefix || head == oldPrefix)
        base = rt::Mid(base, 16);

    const std::string stem = AppViewer.InstanceFolder + "/" + today.toIso() + "-";
    std::string candidate = stem + "000 " + base + ".rpt";
    std::error_code ec;
    for (int n = 1; n <= 999 && fs::exists(candidate, ec); ++n) {
        char number[8];
        std::snprintf(number, sizeof number, "%03d ", n);
        candidate = stem + number + base + ".rpt";
    }
    return candidate;
}

} // namespace viewer
