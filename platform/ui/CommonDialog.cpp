/*
 * Carries a window's dialog settings to the front end as one request and copies the answer back
 * only when it was accepted, so a cancel leaves the earlier choice standing.
 */
#include "platform/ui/CommonDialog.h"

#include <algorithm>

#include "platform/ui/Application.h"
#include "platform/ui/ShownBoxes.h"

namespace ui {

CommonDialog::CommonDialog(Form* form, std::string name, int index) : Component(form, std::move(name), index) {}

bool CommonDialog::run(DialogKind k) {
    DialogRequest r;
    r.kind = k;
    r.title = title_;
    r.filter = filter_;
    r.filterIndex = filterIndex_;
    r.initialDir = initDir_;
    r.fileName = fileName_;
    r.flags = flags_;
    r.maxPage = max_;
    auto* fe = Application::instance().frontEnd();
    // With no front end the caller gets the same answer as for a cancel.
    if (!fe) return false;
    ShownBoxes::add();
    DialogResult res = fe->dialog(r);
    if (!res.accepted) return false;
    if (k == DialogKind::PrinterSetup) {
        printerName_ = res.printerName;
        printFile_ = res.printFile;
        pages_ = res.pages;
        copies_ = std::max(res.copies, 1);
    } else
        fileName_ = res.path;
    // Zero or less keeps the proposed type: with 2 proposed and 0 returned, filterIndex_ stays 2.
    if (res.filterIndex > 0) filterIndex_ = res.filterIndex;
    return true;
}

bool CommonDialog::showPrinter() { return run(DialogKind::PrinterSetup); }
bool CommonDialog::showOpen() { return run(DialogKind::FileOpen); }
bool CommonDialog::showSave() { return run(DialogKind::FileSave); }
bool CommonDialog::showFolder() { return run(DialogKind::Folder); }

}  // namespace ui
