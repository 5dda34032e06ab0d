/*
 * Builds the common window of the customer listings from a Frame and sends their reports to
 * core::VisRelatorio. The constructor lays out the controls and sets the load, key and button
 * handlers. A derived dialog then calls preview with its file, title and selection, or refuse to
 * turn a request down with a message.
 */
#include "customers/CustomerListingDialog.h"

#include "core/Globals.h"
#include "core/ShortcutKeys.h"
#include "core/SystemDatabase.h"
#include "core/VisRelatorio.h"
#include "platform/ui/Instance.h"
#include "platform/ui/Services.h"

namespace customers {

CustomerListingDialog::CustomerListingDialog(std::string name, Frame frame) : ui::Form(std::move(name))
{
    setCaption(frame.caption);
    setClientSize(frame.width, frame.height);
    setKeyPreview(true);
    LblTitulo.setCaption(frame.heading);
    LblTitulo.move(120, 120, frame.width - 240, 375);
    LblTitulo.setFontBold(true);
    LblTitulo.setFontSize(12);
    LblTitulo.setAlignment(ui::Alignment::Center);
    CmdFechar.setCaption("Fecha");
    // Leaves a margin of 120 at the right and bottom: at the default 5400 by 2400 the button
    // starts at 4185, 1905 and ends at 5280, 2280.
    CmdFechar.move(frame.width - 1215, frame.height - 495, 1095, 375);

    Load = [this, reopen = frame.reopensDatabase] {
        if (reopen)
            core::OpenSystemDatabase();
        centreOnScreen();
    };
    // Copied by value because frame is a parameter and is gone by the time the key handler runs.
    const bool every = frame.forwardsEveryKey;
    KeyDown = [this, every](int& keyCode, int shift) {
        if (every)
            core::HandleShortcutKey(std::to_string(keyCode));
        else
            core::ForwardShortcutKey(keyCode, shift);
        if (keyCode == ui::Key::Escape)
            unload();
    };
    const bool anyButton = frame.anyButtonCloses;
    CmdFechar.MouseUp = [this, anyButton](int button, int, int, int) {
        if (anyButton || button == ui::Mouse::Left)
            unload();
    };
}

void CustomerListingDialog::preview(const std::string& file, const std::string& title, const std::string& selection,
                                    bool hourglass, bool throughDataFiles, bool emptiesGroupSelection)
{
    if (hourglass)
        ui::setMousePointer(ui::MousePointer::ArrowHourglass);
    auto& host = ui::form<core::VisRelatorio>();
    host.Title = title;
    // Folder and file name are joined with no separator added, so one of them must bring it.
    host.FileName = core::DatabaseFolder() + file;
    if (throughDataFiles)
        host.DataFiles[0] = core::AppDatabase.path();
    else
        host.DataFile = core::AppDatabase.path();
    host.SelectionFormula = selection;
    if (emptiesGroupSelection)
        host.GroupSelectionFormula.clear();
    // The host's properties are set before this call because the preview is made from them.
    host.Visualizar();
    if (hourglass)
        ui::setMousePointer(ui::MousePointer::Default);
}

void CustomerListingDialog::refuse(const std::string& text, bool beep)
{
    if (beep)
        core::Beep();
    core::ShowMessage(16, text);
}

}  // namespace customers
