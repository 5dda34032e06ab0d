#pragma once
// The About box that F9 opens: the program's title and version, its
// spelled-out name, a credit line and the shop's system title. It opens
// minimised, restores itself after 100 ms, slides its lines in from the
// right and shrinks to minimised again as it closes.
#include "platform/ui/Button3D.h"
#include "platform/ui/Form.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Line.h"
#include "platform/ui/Panel3D.h"
#include "platform/ui/Timer.h"

namespace tools {

class FrmSobre : public ui::Form {
public:
    FrmSobre();

    // The program's version data.
    static constexpr const char* AppTitle = "Dolvex";
    static constexpr int VersionMajor = 2;
    static constexpr int VersionMinor = 9;
    static constexpr const char* Comments = "Pranteo";

    // Where the sliding labels come to rest, and where they start.
    static constexpr int RestingLeft = 3480;
    static constexpr int StartLeft = 7320;

    ui::Panel3D pnlDisplay{this, "pnlDisplay"};
    ui::Image Image1{&pnlDisplay, "Image1"};
    ui::Label LblVersao{this, "LblVersao"};
    ui::Label LblDescSistema{this, "LblDescSistema"};
    ui::Line Line1{this, "Line1"};
    ui::Label DP{this, "DP"};
    ui::Label LblCredito{this, "LblCredito"};
    ui::Label Label8{this, "Label8"};
    ui::Label lblNome{this, "lblNome"};
    ui::Button3D cmdOk{this, "cmdOk"};
    ui::Timer Timer1{this, "Timer1"};
    ui::Timer Timer2{this, "Timer2"};
};

} // namespace tools
