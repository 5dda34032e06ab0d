#pragma once
// A preview window: one report on screen in the report preview control.
// Every "View" opens a further one, each with its own report. All of them
// remember one size, place and state (section "Viewer" of the settings), so
// the last one resized sets the size of the next one opened. Its print
// button asks for the printer first.
#include <memory>
#include <string>

#include "platform/report/ReportJob.h"
#include "platform/report/ReportView.h"
#include "platform/ui/CommonDialog.h"
#include "platform/ui/Form.h"

namespace viewer {

class frmReportView : public ui::Form {
public:
    frmReportView();

    report::ReportView CRView{this, "CRView"};
    ui::CommonDialog CDialog{this, "CDialog"};

    // The report opened by LoadTMReport.
    std::unique_ptr<report::ReportJob> cRpt;

    // Opens the report, captions the window with its title (or its file
    // name) and maps and logs on its tables for a preview. A report that
    // cannot be opened is told as "Error: " and the reason; the window stays,
    // empty.
    void LoadTMReport(const std::string& sRpt);
    // Runs the report into the preview; a failure is told as "Error - " and
    // the reason.
    void ViewReport();
    // Gives the parameter field of that exact name a value.
    void LoadTMParm(const std::string& sParm, const std::string& sVal);

private:
    void Form_Load();
    void Form_Resize();
    void CRView_PrintButton(bool& proceed);

    int storedHeight_ = 0, storedWidth_ = 0, storedLeft_ = 0, storedTop_ = 0, storedState_ = 0;
};

} // namespace viewer
