/*
 * Gives the windows free functions over the one Application instance, largely plain forwards.
 * Those that need the front end look it up at each call and do without it when none is set.
 */
#include "platform/ui/Services.h"

#include "platform/system/FileSystem.h"

#include "platform/ui/Form.h"
#include "platform/ui/FrontEnd.h"
#include "platform/ui/ShownBoxes.h"

namespace ui {

void DoEvents() { Application::instance().doEvents(); }
void End() { Application::instance().end(); }

void Beep() {
    if (auto* fe = Application::instance().frontEnd()) fe->beep();
}

int screenWidth() { return Application::instance().screenWidth(); }
int screenHeight() { return Application::instance().screenHeight(); }
void setMousePointer(MousePointer p) { Application::instance().setMousePointer(p); }
MousePointer mousePointer() { return Application::instance().mousePointer(); }
Form* activeForm() { return Application::instance().activeForm(); }
Control* activeControl() { return Application::instance().activeControl(); }
std::filesystem::path programFolder() { return Application::instance().programFolder(); }

std::vector<std::string> mountedVolumes() {
    std::vector<std::string> out;
    for (auto& v : sys::mountedVolumes()) out.push_back(v.mountPoint);
    // The list is never empty: when the system reports no volume, the caller still gets the root.
    if (out.empty()) out.push_back("/");
    return out;
}

std::string chooseFolder(const std::string& title, const std::string& start) {
    auto* fe = Application::instance().frontEnd();
    // Without a front end the answer is the same empty string as a cancel, and no box is counted.
    if (!fe) return {};
    // Counted ahead of the call, so the total already includes the dialog while it is open.
    ShownBoxes::add();
    DialogRequest r;
    r.kind = DialogKind::Folder;
    r.title = title;
    r.initialDir = start;
    DialogResult res = fe->dialog(r);
    return res.accepted ? res.path : std::string();
}

}  // namespace ui
