#include "viewer/frmReportView.h"


#include "platform/print/PrintOutput.h"
#include "platform/report/Error.h"
#include "platform/ui/MessageBox.h"
#include "viewer/CommonFile.h"
#include "viewer/Globals.h"
#include "viewer/MTReg.h"
#include "viewer/OutputDevices.h"
#include "viewer/ReportLogon.h"

namespace viewer {

namespace {

constexpr const char* Section = "Viewer";

ui::WindowState toState(int n)
{
    switch (n) {
    case 1: return ui::WindowState::Minimized;
    case 2: return ui::WindowState::Maximized;
    default: return ui::WindowState::Normal;
    }
}

int storedState()
{
    return MTReg::GetAppSettingNumber(Section, "WindowState", 2);
}

} // namespace

ui::WindowState frmReportView::OpeningState()
{
    return toState(storedState());
}

frmReportView::frmReportView() : ui::Form("frmReportView")
{
    setCaption("Report");
    move(900, 1020, 9000, 4215);
    CRView.move(0, 0, 8535, 3975);
    Load = [this] { Form_Load(); };
    Resize = [this] { Form_Resize(); };
    CRView.PrintButton = [this](bool& proceed) { CRView_PrintButton(proceed); };
    pages_.Failed = [this](const report::Error& e) { ShowRunFailure(e); };
    Unload = [this](int&) { pages_.stop(); };
}

void frmReportView::Form_Load()
{
    storedHeight_ = MTReg::GetAppSettingNumber(Section, "Height", 4545);
    storedWidth_ = MTReg::GetAppSettingNumber(Section, "Width", 9210);
    storedLeft_ = MTReg::GetAppSettingNumber(Section, "Left", 840);
    storedTop_ = MTReg::GetAppSettingNumber(Section, "Top", 840);
    storedState_ = storedState();
    // The stored place and size are the normal window's, also under a
    // maximised one: restoring it goes back to them.
    setWindowState(toState(storedState_));
    move(storedLeft_, storedTop_, storedWidth_, storedHeight_);
}

void frmReportView::Form_Resize()
{
    if (windowState() == ui::WindowState::Minimized)
        return;
    commands_.fit();
    const int state = static_cast<int>(windowState());
    if (state != storedState_) {
        storedState_ = state;
        MTReg::SaveAppSettingNumber(Section, "WindowState", state);
        return;
    }
    // A maximised window's size is the screen's: the next normal window
    // keeps the size it had as a normal one.
    if (windowState() != ui::WindowState::Normal)
        return;
    const struct {
        const char* name;
        int now;
        int* stored;
    } values[] = {{"Width", width(), &storedWidth_},
                  {"Height", height(), &storedHeight_},
                  {"Top", top(), &storedTop_},
                  {"Left", left(), &storedLeft_}};
    for (const auto& v : values) {
        if (v.now != *v.stored) {
            *v.stored = v.now;
            MTReg::SaveAppSettingNumber(Section, v.name, v.now);
        }
    }
}

void frmReportView::LoadTMReport(const std::string& sRpt)
{
    cRpt = std::make_unique<report::ReportJob>();
    cRpt->setFileName(sRpt);
    try {
        cRpt->open();
    } catch (const std::exception& e) {
        cRpt.reset();
        ui::MsgBox("Error: " + report::RunFailure(e).text(), ui::mb::OkOnly);
        return;
    }
    const std::string title = cRpt->open().title;
    setCaption(title.empty() ? CommonFile::FileNameOnly(sRpt) : title);
    ReportLogon::LogOnReportTables(*cRpt, "0");
}

void frmReportView::ViewReport()
{
    LogonCacheCount = 0;
    if (!cRpt)
        return;
    try {
        pages_.start(cRpt->start());
    } catch (const std::exception& e) {
        ShowRunFailure(report::RunFailure(e));
    }
}

void frmReportView::ShowRunFailure(const report::Error& e)
{
    // The run and its timer stop before the message, so nothing ticks
    // into the failure again under it.
    pages_.stop();
    CRView.setDocument({});
    ui::MsgBox("Error - " + e.text(), ui::mb::OkOnly);
}

void frmReportView::LoadTMParm(const std::string& sParm, const std::string& sVal)
{
    if (!cRpt || !cRpt->isOpen())
        return;
    for (const report::ParameterDef& p : cRpt->open().parameters) {
        if (p.name == sParm) {
            cRpt->setParameter(p.name, sVal);
            return;
        }
    }
}

void frmReportView::CRView_PrintButton(bool& proceed)
{
    // The document goes to the printer chosen here, the pages and copies
    // asked for; a cancelled choice prints nothing. Pages still to come are
    // laid out first, so the dialog offers the range the report has.
    proceed = false;
    if (CRView.document().empty() || !pages_.finish())
        return;
    CDialog.setMax(CRView.document().pageCount());
    if (!CDialog.showPrinter())
        return;
    std::string failure;
    try {
        OutputDevices::Print(CRView.document(), CDialog);
    } catch (const print::PrinterError& e) {
        failure = e.what();
    } catch (const report::Error& e) {
        failure = e.text();
    }
    if (!failure.empty())
        ui::MsgBox("Error - " + failure, ui::mb::OkOnly);
}

} // namespace viewer
