#include "platform/ui/Services.h"

#include <fstream>
#include <set>
#include <sstream>

#include "platform/ui/Form.h"
#include "platform/ui/FrontEnd.h"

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
    static const std::set<std::string> pseudo = {
        "proc", "sysfs", "tmpfs", "devtmpfs", "devpts", "cgroup", "cgroup2", "securityfs", "pstore", "debugfs",
        "tracefs", "mqueue", "hugetlbfs", "configfs", "fusectl", "bpf", "autofs", "binfmt_misc", "efivarfs",
        "ramfs", "rpc_pipefs", "nsfs", "overlay", "squashfs", "fuse.gvfsd-fuse", "fuse.portal", "tmpfs"};
    std::vector<std::string> out{"/"};
    std::ifstream in("/proc/self/mounts");
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream ls(line);
        std::string dev, dir, type;
        ls >> dev >> dir >> type;
        if (dir.empty() || dir == "/" || pseudo.count(type)) continue;
        if (dir.rfind("/proc", 0) == 0 || dir.rfind("/sys", 0) == 0 || dir.rfind("/dev", 0) == 0 ||
            dir.rfind("/run", 0) == 0 || dir.rfind("/snap", 0) == 0)
            continue;
        // The mount table escapes blanks as \040.
        std::string path;
        for (std::size_t i = 0; i < dir.size(); ++i) {
            if (dir[i] == '\\' && i + 3 < dir.size()) {
                path.push_back(static_cast<char>(std::stoi(dir.substr(i + 1, 3), nullptr, 8)));
                i += 3;
            } else {
                path.push_back(dir[i]);
            }
        }
        bool seen = false;
        for (auto& p : out) seen = seen || p == path;
        if (!seen) out.push_back(path);
    }
    return out;
}

std::string chooseFolder(const std::string& title, const std::string& start) {
    auto* fe = Application::instance().frontEnd();
    if (!fe) return {};
    DialogRequest r;
    r.kind = DialogKind::Folder;
    r.title = title;
    r.initialDir = start;
    DialogResult res = fe->dialog(r);
    return res.accepted ? res.path : std::string();
}

}  // namespace ui
