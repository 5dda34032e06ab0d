#pragma once
// A folder list: the entries of the open path (the root down to the open
// folder) above the sub-folders of the open folder. Sub-folders are at
// positions 0, 1, ...; the path's entries at negative ones, -1 the open folder
// itself, -2 its parent and so on up to the root. Setting the path raises
// Change; a double click on an entry opens it (path changes). The path is
// kept as given, made absolute and tidied ("a/./b/" is "a/b"): a link on the
// way is shown under its own name, not resolved. The keys move the chosen
// entry as in any list (Up, Down, Home, End, Page Up/Down, a letter to the
// next sub-folder beginning with it), raising Click; they open nothing.
#include <string>
#include <vector>

#include "platform/ui/Control.h"

namespace ui {

class DirList : public Control {
public:
    DirList(Control* parent, std::string name, int index = -1);
    Kind kind() const override { return Kind::DirList; }
    bool canHoldFocus() const override { return true; }

    const std::string& path() const { return path_; }
    // Throws ui::Error when the folder does not exist.
    void setPath(std::string p);
    // Sub-folder names, sorted.
    const std::vector<std::string>& folders() const { return folders_; }
    // The open path's entries from the root ("/") down to the open folder;
    // the entry at position p (negative) is pathEntries()[size + p].
    const std::vector<std::string>& pathEntries() const { return pathEntries_; }
    // The full path of the entry at position i (either kind).
    std::string entryPath(int i) const;
    int listIndex() const { return listIndex_; }
    void setListIndex(int i);
    // Opens the entry at position i: a sub-folder, or a folder of the path.
    void open(int i);
    void refresh();

protected:
    void typeChar(int keyAscii) override;
    void actOnKey(int keyCode, int shift) override;

private:
    std::string path_;
    std::vector<std::string> folders_;
    std::vector<std::string> pathEntries_;
    int listIndex_ = -1;
};

}  // namespace ui
