#include "platform/ui/DirList.h"

#include <algorithm>
#include <filesystem>

#include "platform/system/FileSystem.h"

namespace fs = std::filesystem;

namespace ui {

DirList::DirList(Control* parent, std::string name, int index) : Control(parent, std::move(name), index) {
    std::error_code ec;
    path_ = fs::current_path(ec).string();
    refresh();
}

void DirList::setPath(std::string p) {
    std::error_code ec;
    fs::path abs = fs::weakly_canonical(fs::absolute(p, ec), ec);
    if (ec || !fs::is_directory(abs, ec)) throw Error("Path not found: " + p);
    if (abs.string() == path_) return;
    path_ = abs.string();
    refresh();
    fire(Change);
}

void DirList::refresh() {
    try {
        folders_ = sys::listDirectory(path_).folders;
    } catch (const fs::filesystem_error&) {
        folders_.clear();
    }
    listIndex_ = -1;
    changed(Prop::Items);
}

void DirList::setListIndex(int i) {
    if (i < -1 || i >= static_cast<int>(folders_.size())) throw Error("Invalid property value: " + displayName() + ".ListIndex");
    if (i == listIndex_) return;
    listIndex_ = i;
    changed(Prop::ListIndex);
    fire(Click);
}

void DirList::open(int i) {
    if (i < 0 || i >= static_cast<int>(folders_.size())) throw Error("Invalid property value: " + displayName() + ".ListIndex");
    setPath((fs::path(path_) / folders_[static_cast<std::size_t>(i)]).string());
}

}  // namespace ui
