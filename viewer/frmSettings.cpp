/*
 * Carries the output settings between the stored values and the window's controls. Loading fills
 * the controls from the settings and from the printers found at that moment. From then on the
 * controls hold the only copy of a change: Save writes them all back and unloads the window, while
 * Exit unloads it without writing. The print date is not stored, but handed straight to the main
 * window if that is loaded.
 */
#include "viewer/frmSettings.h"

#include <cmath>

#include "platform/runtime/Clock.h"
#include "platform/runtime/Text.h"
#include "platform/ui/Instance.h"
#include "viewer/MTReg.h"
#include "viewer/OutputDevices.h"
#include "viewer/frmMain.h"
#include "viewer/frmReportView.h"

namespace viewer {

frmSettings::frmSettings() : ui::Form("frmSettings")
{
    setCaption("Output Settings");
    move(0, 0, 4560, 2445);
    fraDisplay.setCaption("Display Size");
    fraDisplay.move(120, 60, 2100, 1500);
    Option1.setCaption("Normal");
    Option1.move(120, 240, 1800, 255);
    Option2.setCaption("&Full Screen");
    Option2.move(120, 540, 1800, 255);
    Label1.setCaption("Zoom");
    Label1.move(120, 900, 600, 255);
    txtZoom.move(780, 870, 900, 285);
    fraOutput.setCaption("Output to");
    fraOutput.move(2340, 60, 2100, 1500);
    Option3.setCaption("Preview Screen");
    Option3.move(120, 240, 1800, 255);
    Option4.setCaption("Printer");
    Option4.move(120, 540, 1800, 255);
    cbxPrinter.setStyle(ui::ComboStyle::DropDownList);
    cbxPrinter.move(120, 870, 1860, 315);
    Label2.setCaption("Print Date");
    Label2.move(120, 1680, 900, 255);
    DTPicker1.move(1080, 1650, 1500, 315);
    cmdSave.setCaption("&Save");
    cmdSave.move(2700, 1650, 800, 375);
    cmdExit.setCaption("E&xit");
    cmdExit.move(3600, 1650, 800, 375);
    // Centred on the screen.
    centreOnScreen();

    Load = [this] { Form_Load(); };
    Activate = [this] { DTPicker1.setValue(rt::today()); };
    Option3.Click = [this] { cbxPrinter.setVisible(false); };
    // The printers are read again on this choice, which also puts the selection back on the stored
    // one.
    Option4.Click = [this] {
        FillPrinterList();
        cbxPrinter.setVisible(true);
    };
    cmdSave.Click = [this] { cmdSave_Click(); };
    cmdExit.Click = [this] { unload(); };
}

void frmSettings::Form_Load()
{
    FillPrinterList();
    // The choice shown is the state the previews open in, read as they read
    // it, so a Save that changes only the zoom keeps it.
    if (frmReportView::OpeningState() == ui::WindowState::Maximized)
        Option2.setValue(true);
    else
        Option1.setValue(true);
    // A missing value counts as "Screen"; any other text selects the printer.
    if (MTReg::GetAppSetting("System", "Report Output", "Screen") == "Screen") {
        Option3.setValue(true);
        cbxPrinter.setVisible(false);
    } else {
        Option4.setValue(true);
        cbxPrinter.setVisible(true);
    }
    txtZoom.setText(MTReg::GetAppSetting("System", "Report Zoom", "100"));
}

// With no printers found it returns before the clear, so the entries already listed stay. A stored
// name that is not in the list leaves index 0 chosen.
void frmSettings::FillPrinterList()
{
    const std::vector<std::string> printers = OutputDevices::Printers();
    if (printers.empty())
        return;
    cbxPrinter.clear();
    const std::string stored = MTReg::GetAppSetting("System", "Printer", "");
    int chosen = 0;
    for (std::size_t i = 0; i < printers.size(); ++i) {
        cbxPrinter.addItem(printers[i]);
        if (printers[i] == stored)
            chosen = static_cast<int>(i);
    }
    cbxPrinter.setListIndex(chosen);
}

void frmSettings::cmdSave_Click()
{
    // These are the numbers the preview's toState reads: 2 is maximised, 0 falls to its normal
    // default.
    MTReg::SaveAppSetting("Viewer", "WindowState", Option1.value() ? "0" : "2");
    // A zoom past what a percentage field holds is kept at its limit.
    double zoom = std::nearbyint(rt::Val(txtZoom.text()));
    // Limiting comes before the cast, since converting a double outside int's range is undefined.
    // So 40000 is stored as 32767, and 0.4 rounds to 0 and becomes 100.
    zoom = std::fmax(-32768.0, std::fmin(32767.0, zoom));
    const int percent = zoom == 0 ? 100 : static_cast<int>(zoom);
    MTReg::SaveAppSetting("System", "Report Zoom", std::to_string(percent));
    MTReg::SaveAppSetting("System", "Report Output", Option3.value() ? "Screen" : "Printer");
    // With nothing selected the index is negative and the stored printer is kept.
    if (cbxPrinter.listIndex() >= 0)
        MTReg::SaveAppSetting("System", "Printer", cbxPrinter.list(cbxPrinter.listIndex()));
    // Picking today's date leaves RunDay as it was.
    if (DTPicker1.value() != rt::today())
        if (frmMain* main = ui::Instance<frmMain>::ifLoaded())
            main->RunDay = DTPicker1.value();
    unload();
}

} // namespace viewer
