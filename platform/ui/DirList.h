#pragma once
// The sub-folders of a folder. Setting the path raises Change; a double
// click on a sub-folder opens it (path changes).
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
    int listIndex() const { return listIndex_; }
    void setListIndex(int i);
    // Opens the chosen sub-folder ("..": the parent).
    void open(int i);
    void refresh();

private:
    std::string path_;
    std::vector<std::string> folders_;
    int listIndex_ = -1;
};

}  // namespace ui
