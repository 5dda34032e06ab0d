#pragma once
// The files of a folder matching a pattern ("*.rpt", or several separated by
// ";"), sorted by name. Changing the path raises PathChange, the pattern
// PatternChange; choosing a file raises Click.
#include <string>
#include <vector>

#include "platform/ui/Control.h"

namespace ui {

class FileList : public Control {
public:
    FileList(Control* parent, std::string name, int index = -1);
    Kind kind() const override { return Kind::FileList; }
    bool canHoldFocus() const override { return true; }

    const std::string& path() const { return path_; }
    void setPath(std::string p);
    const std::string& pattern() const { return pattern_; }
    void setPattern(std::string p);
    const std::vector<std::string>& files() const { return files_; }
    int listIndex() const { return listIndex_; }
    void setListIndex(int i);
    // The chosen file's name ("" when none).
    std::string fileName() const;
    void refresh();

    Event<> PathChange;
    Event<> PatternChange;

protected:
    void actOnKey(int keyCode, int shift) override;

private:
    std::string path_;
    std::string pattern_ = "*.*";
    std::vector<std::string> files_;
    int listIndex_ = -1;
};

}  // namespace ui
