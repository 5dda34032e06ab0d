#pragma once
// The output settings: the state the preview window opens in (normal or full
// screen), a zoom, output to the preview screen or a printer, the printer,
// and a print date for the main window. Stored in the viewer's single values
// (sections "Viewer" and "System") on Save only.
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/Form.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Label.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/TextBox.h"

namespace viewer {

class frmSettings : public ui::Form {
public:
    frmSettings();

    ui::Frame fraDisplay{this, "fraDisplay"};
    ui::OptionButton Option1{&fraDisplay, "Option1"};
    ui::OptionButton Option2{&fraDisplay, "Option2"};
    ui::Label Label1{&fraDisplay, "Label1"};
    ui::TextBox txtZoom{&fraDisplay, "txtZoom"};
    ui::Frame fraOutput{this, "fraOutput"};
    ui::OptionButton Option3{&fraOutput, "Option3"};
    ui::OptionButton Option4{&fraOutput, "Option4"};
    ui::ComboBox cbxPrinter{&fraOutput, "cbxPrinter"};
    ui::Label Label2{this, "Label2"};
    ui::DatePicker DTPicker1{this, "DTPicker1"};
    ui::CommandButton cmdSave{this, "cmdSave"};
    ui::CommandButton cmdExit{this, "cmdExit"};

    void FillPrinterList();

private:
    void Form_Load();
    void cmdSave_Click();
};

} // namespace viewer
