#include "platform/ui/FileList.h"

#include <algorithm>
#include <filesystem>
#include <fnmatch.h>

namespace fs = std::filesystem;

namespace ui {

namespace {
bool matches(const std::string& patterns, const std::string& name) {
    std::size_t start = 0;
    while (start <= patterns.size()) {
        std::size_t end = patterns.find(';', start);
        if (end == std::string::npos) end = patterns.size();
        std::string p = patterns.substr(start, end - start);
        if (p == "*.*") p = "*";
        if (!p.empty() && ::fnmatch(p.c_str(), name.c_str(), FNM_CASEFOLD) == 0) return true;
        start = end + 1;
    }
    return false;
}
}  // namespace

FileList::FileList(Control* parent, std::string name, int index) : Control(parent, std::move(name), index) {
    std::error_code ec;
    path_ = fs::current_path(ec).string();
    refresh();
}

void FileList::setPath(std::string p) {
    std::error_code ec;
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
    files_.clear();
    std::error_code ec;
    for (fs::directory_iterator it(path_, fs::directory_options::skip_permission_denied, ec), end; !ec && it != end;
         it.increment(ec)) {
        std::error_code e2;
        std::string name = it->path().filename().string();
        if (it->is_regular_file(e2) && matches(pattern_, name)) files_.push_back(name);
    }
    std::sort(files_.begin(), files_.end());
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
    if (keyCode == Key::Down) setListIndex(std::min(n - 1, listIndex_ + 1));
    if (keyCode == Key::Up) setListIndex(std::max(0, listIndex_ - 1));
    if (keyCode == Key::Home) setListIndex(0);
    if (keyCode == Key::End) setListIndex(n - 1);
}

}  // namespace ui
