/*
 * Keeps one open folder as two rows of entries, its path from the root down and its sub-folders,
 * and lets one index run over both. A new path is made absolute and checked, then refresh() reads
 * both rows again before Change is raised, so a handler already sees the new folder. Keys and
 * typed letters only work out a position and hand it to setListIndex(), which raises Click when
 * the position really changes.
 */
#include "platform/ui/DirList.h"

#include <algorithm>
#include <filesystem>

#include "platform/system/FileSystem.h"
#include "platform/ui/Application.h"
#include "platform/ui/FrontEnd.h"
#include "platform/ui/Utf8.h"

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
    // Normalizing "/a/b/" keeps the slash, which leaves an empty file name; the parent path is
    // then "/a/b". The root has no relative path and stays as it is.
    if (abs.has_relative_path() && !abs.has_filename()) abs = abs.parent_path();   // no trailing "/"
    // The error from making the path absolute is tested first, because is_directory() overwrites
    // ec.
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
    // A folder that cannot be read shows no sub-folders instead of throwing.
    try {
        folders_ = sys::listDirectory(path_).folders;
    } catch (const fs::filesystem_error&) {
        folders_.clear();
    }
    // The old position means nothing in the new rows, so it falls back to the open folder without
    // raising Click.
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

void DirList::actOnKey(int keyCode, int) {
    // Positions run from the root's (-above) to the last sub-folder's.
    const int first = -static_cast<int>(pathEntries_.size());
    // Without sub-folders this is -1, the open folder itself.
    const int last = static_cast<int>(folders_.size()) - 1;
    const FrontEnd* fe = Application::instance().frontEnd();
    const int shown = fe ? fe->linesShown(*this) : 0;
    const int page = std::max(1, (shown > 0 ? shown : height() / FrontEnd::scaledRowHeight(font())) - 1);
    int i = listIndex_;
    switch (keyCode) {
    case Key::Up: i = std::max(first, i - 1); break;
    case Key::Down: i = std::min(last, i + 1); break;
    case Key::Home: i = first; break;
    case Key::End: i = last; break;
    case Key::PageUp: i = std::max(first, i - page); break;
    case Key::PageDown: i = std::min(last, i + page); break;
    default: return;
    }
    if (i >= first) setListIndex(i);
}

void DirList::typeChar(int keyAscii) {
    if (keyAscii <= 32 || folders_.empty()) return;
    const std::string letter = utf8::upper(utf8::encode(static_cast<char32_t>(keyAscii)));
    const int n = static_cast<int>(folders_.size());
    for (int step = 1; step <= n; ++step) {
        // Starts after the chosen sub-folder and wraps, trying that one last: with 4 folders and
        // index 2 the order is 3, 0, 1, 2. From a path entry it starts at 0.
        const int i = (std::max(-1, listIndex_) + step) % n;
        if (utf8::upper(folders_[static_cast<std::size_t>(i)]).rfind(letter, 0) == 0) {
            setListIndex(i);
            return;
        }
    }
}

std::string DirList::entryPath(int i) const {
    const int above = static_cast<int>(pathEntries_.size());
    if (i < -above || i >= static_cast<int>(folders_.size())) throw Error("Invalid property value: " + displayName() + ".ListIndex");
    if (i >= 0) return (fs::path(path_) / folders_[static_cast<std::size_t>(i)]).string();
    fs::path p;
    // For "/a/b" (3 entries) and i = -2 this joins 3 - 2 + 1 = 2 parts, giving "/a".
    for (int k = 0; k < above + i + 1; ++k) p /= pathEntries_[static_cast<std::size_t>(k)];
    return p.string();
}

void DirList::open(int i) {
    setPath(entryPath(i));
}

}  // namespace ui
