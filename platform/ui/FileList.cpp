/*
 * Keeps the file names of one folder and the position of the chosen one. A new path or pattern is
 * stored, the folder read again, and only then the event raised, so its handler already sees the
 * new list. Keys choose through setListIndex, as code does.
 */
#include "platform/ui/FileList.h"

#include <algorithm>
#include <filesystem>

#include "platform/system/FileSystem.h"

namespace fs = std::filesystem;

namespace ui {

FileList::FileList(Control* parent, std::string name, int index) : Control(parent, std::move(name), index) {
    std::error_code ec;
    path_ = fs::current_path(ec).string();
    refresh();
}

void FileList::setPath(std::string p) {
    std::error_code ec;
    // An error while checking also gives false, so it throws here with the old path and list kept.
    if (!fs::is_directory(p, ec)) throw Error("Path not found: " + p);
    if (p == path_) return;
    path_ = std::move(p);
    refresh();
    fire(PathChange);
}

void FileList::setPattern(std::string p) {
    if (p == pattern_) return;
    pattern_ = std::move(p);
    refresh();
    fire(PatternChange);
}

void FileList::refresh() {
    try {
        // Only the exact pattern "*.*" is swapped; pattern() still returns it as set.
        files_ = sys::listDirectory(path_, pattern_ == "*.*" ? "*" : pattern_).files;
    } catch (const fs::filesystem_error&) {
        files_.clear();
    }
    // The old position could lie past the end of the new list, which fileName indexes unchecked.
    // No Click is raised for this.
    listIndex_ = -1;
    changed(Prop::Items);
}

void FileList::setListIndex(int i) {
    if (i < -1 || i >= static_cast<int>(files_.size())) throw Error("Invalid property value: " + displayName() + ".ListIndex");
    if (i == listIndex_) return;
    listIndex_ = i;
    changed(Prop::ListIndex);
    fire(Click);
}

std::string FileList::fileName() const {
    return listIndex_ >= 0 ? files_[static_cast<std::size_t>(listIndex_)] : std::string();
}

void FileList::actOnKey(int keyCode, int) {
    const int n = static_cast<int>(files_.size());
    if (n == 0) return;
    // With nothing chosen (-1), Down and Up both land on 0. On the last of 5, min(4, 5) stays 4,
    // so no Click follows.
    if (keyCode == Key::Down) setListIndex(std::min(n - 1, listIndex_ + 1));
    if (keyCode == Key::Up) setListIndex(std::max(0, listIndex_ - 1));
    if (keyCode == Key::Home) setListIndex(0);
    if (keyCode == Key::End) setListIndex(n - 1);
}

}  // namespace ui
