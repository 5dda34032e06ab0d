#pragma once
// A preview window: one report on screen in the report preview control.
// Every "View" opens a further one, each with its own report. All of them
// remember one size, place and state (section "Viewer" of the settings), so
// the last one resized sets the size of the next one opened. Above the
// preview, the tool bar and the keys every report preview has (pages, zoom,
// print, close: Esc closes it, Ctrl+P prints); printing asks for the printer
// first.
#include <memory>
#include <string>

#include "platform/report/PreviewCommands.h"
#include "platform/report/PreviewFeed.h"
#include "platform/report/ReportJob.h"
#include "platform/report/ReportView.h"
#include "platform/ui/CommonDialog.h"
#include "platform/ui/Form.h"
#include "platform/ui/Timer.h"
#include "platform/ui/Toolbar.h"

namespace viewer {

class frmReportView : public ui::Form {
public:
    frmReportView();

    report::ReportView CRView{this, "CRView"};
    ui::Toolbar tbView{this, "tbView"};
    ui::CommonDialog CDialog{this, "CDialog"};
    // Lays out the pages after the first while the preview is shown.
    ui::Timer TmrPages{this, "TmrPages"};

    // The report opened by LoadTMReport.
    std::unique_ptr<report::ReportJob> cRpt;

    // Opens the report, captions the window with its title (or its file
    // name) and maps and logs on its tables for a preview. A report that
    // cannot be opened is told as "Error: " and the reason; the window stays,
    // empty.
    void LoadTMReport(const std::string& sRpt);
    // Runs the report into the preview: the first page at once, the rest on
    // TmrPages. A failure, at the start or on a later page, is told as
    // "Error - " and the reason, and leaves the preview empty.
    void ViewReport();
    // Gives the parameter field of that exact name a value.
    void LoadTMParm(const std::string& sParm, const std::string& sVal);

    // The state the next preview opens in, from the stored "WindowState"
    // (full screen when none is stored yet).
    static ui::WindowState OpeningState();

private:
    void Form_Load();
    void Form_Resize();
    void CRView_PrintButton(bool& proceed);
    void ShowRunFailure(const report::Error& e);

    int storedHeight_ = 0, storedWidth_ = 0, storedLeft_ = 0, storedTop_ = 0, storedState_ = 0;
    report::PreviewFeed pages_{CRView, TmrPages};
    report::PreviewCommands commands_{*this, CRView, tbView};
};

} // namespace viewer
