#pragma once
// The list of mounted volumes (standing in for the list of drives). Choosing
// another one raises Change.
#include <string>
#include <vector>

#include "platform/ui/Control.h"

namespace ui {

class DriveList : public Control {
public:
    DriveList(Control* parent, std::string name, int index = -1);
    Kind kind() const override { return Kind::DriveList; }
    bool canHoldFocus() const override { return true; }

    // Mount points, read when the control is made and on refresh().
    const std::vector<std::string>& drives() const { return drives_; }
    void refresh();
    const std::string& drive() const { return drive_; }
    // Throws ui::Error when the folder is not one of the volumes.
    void setDrive(std::string mountPoint);

protected:
    void actOnKey(int keyCode, int shift) override;

private:
    std::vector<std::string> drives_;
    std::string drive_;
};

}  // namespace ui
