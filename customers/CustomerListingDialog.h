#pragma once
// What the four customer listing dialogs share ("Listagem de Clientes"): a
// heading, the close button "Fecha", the keys, and the hand-over of a report
// file, its title and a selection formula to the report host, which previews
// the listing modally.
#include <string>

#include "platform/ui/Button3D.h"
#include "platform/ui/Form.h"
#include "platform/ui/Label.h"

namespace customers {

class CustomerListingDialog : public ui::Form {
public:
    ui::Label LblTitulo{this, "LblTitulo"};
    ui::Button3D CmdFechar{this, "CmdFechar"};

protected:
    struct Frame {
        std::string caption = "Listagem de Clientes";
        std::string heading;
        // Function keys with any modifiers go to the shortcut keys (else
        // only unmodified ones).
        bool forwardsEveryKey = false;
        // "Fecha" closes on the release of any mouse button (else only the left).
        bool anyButtonCloses = true;
        // The database reopened (OpenSystemDatabase) at load, before centring.
        bool reopensDatabase = false;
        int width = 5400;
        int height = 2400;
    };
    CustomerListingDialog(std::string name, Frame frame);

    // Hands the report to the host and previews it; returns when the
    // preview has closed. `hourglass` shows the busy pointer meanwhile;
    // `throughDataFiles` names the database as data file 0.
    // `emptiesGroupSelection` hands an empty group selection as well.
    void preview(const std::string& file, const std::string& title, const std::string& selection, bool hourglass,
                 bool throughDataFiles = false, bool emptiesGroupSelection = false);
    // A refusal: style 16, titled MessageTitle, with a beep when asked.
    static void refuse(const std::string& text, bool beep);
};

}  // namespace customers
