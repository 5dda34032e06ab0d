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
    fs::path abs = fs::absolute(p, ec).lexically_normal();
    if (abs.has_relative_path() && !abs.has_filename()) abs = abs.parent_path();   // no trailing "/"
    if (ec || !fs::is_directory(abs, ec)) throw Error("Path not found: " + p);
    if (abs.string() == path_) return;
    path_ = abs.string();
    refresh();
    fire(Change);
}

void DirList::refresh() {
    pathEntries_.clear();
    const fs::path open(path_);
    pathEntries_.push_back(open.root_path().string());
    for (const auto& part : open.relative_path())
        if (!part.empty()) pathEntries_.push_back(part.string());
    try {
        folders_ = sys::listDirectory(path_).folders;
    } catch (const fs::filesystem_error&) {
        folders_.clear();
    }
    listIndex_ = -1;
    changed(Prop::Items);
}

void DirList::setListIndex(int i) {
    if (i < -static_cast<int>(pathEntries_.size()) || i >= static_cast<int>(folders_.size())) throw Error("Invalid property value: " + displayName() + ".ListIndex");
    if (i == listIndex_) return;
    listIndex_ = i;
    changed(Prop::ListIndex);
    fire(Click);
}

std::string DirList::entryPath(int i) const {
    const int above = static_cast<int>(pathEntries_.size());
    if (i < -above || i >= static_cast<int>(folders_.size())) throw Error("Invalid property value: " + displayName() + ".ListIndex");
    if (i >= 0) return (fs::path(path_) / folders_[static_cast<std::size_t>(i)]).string();
    fs::path p;
    for (int k = 0; k < above + i + 1; ++k) p /= pathEntries_[static_cast<std::size_t>(k)];
    return p.string();
}

void DirList::open(int i) {
    setPath(entryPath(i));
}

}  // namespace ui
