#pragma once
// The instance folder window: shows the folder where dated instances of
// reports are saved and changes it by choosing any file name inside another
// folder. The choice takes effect at once; Save also writes Viewer.XML.
#include "platform/ui/CommandButton.h"
#include "platform/ui/CommonDialog.h"
#include "platform/ui/Form.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextBox.h"

namespace viewer {

class frmInstanceSetting : public ui::Form {
public:
    frmInstanceSetting();

    ui::Label Label1{this, "Label1"};
    ui::TextBox txtInstance{this, "txtInstance"};
    ui::CommandButton cmdBrowse{this, "cmdBrowse"};
    ui::CommandButton cmdSave{this, "cmdSave"};
    ui::CommandButton cmdExit{this, "cmdExit"};
    ui::CommonDialog CDialog{this, "CDialog"};

private:
    void cmdBrowse_Click();
};

} // namespace viewer
