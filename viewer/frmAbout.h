#pragma once
// The viewer's About window: title, version, description and a notice, with
// a button that starts the desktop's system-information program when one is
// installed.
#include "platform/ui/CommandButton.h"
#include "platform/ui/Form.h"
#include "platform/ui/Label.h"
#include "platform/ui/Line.h"
#include "platform/ui/PictureBox.h"

namespace viewer {

class frmAbout : public ui::Form {
public:
    static constexpr const char* AppTitle = "Rexlo";
    static constexpr int Major = 8, Minor = 19, Revision = 214;

    frmAbout();

    ui::PictureBox picIcon{this, "picIcon"};
    ui::Label lblTitle{this, "lblTitle"};
    ui::Label lblVersion{this, "lblVersion"};
    ui::Label lblDescription{this, "lblDescription"};
    ui::Line Line1{this, "Line1"};
    ui::Line Line2{this, "Line2"};
    ui::Label lblDisclaimer{this, "lblDisclaimer"};
    ui::CommandButton cmdOK{this, "cmdOK"};
    ui::CommandButton cmdSysInfo{this, "cmdSysInfo"};

    // Starts the first system-information program found on the PATH
    // (hardinfo2, hardinfo, kinfocenter), detached; says so when there is
    // none or it cannot start.
    static void StartSysInfo();
};

} // namespace viewer
