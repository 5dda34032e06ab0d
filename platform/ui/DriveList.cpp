/*
 * Offers the mounted volumes for choice and moves the choice with Up and Down, both through
 * setDrive(), which accepts only a listed volume and raises Change only for a different one.
 */
#include "platform/ui/DriveList.h"

#include <algorithm>

#include "platform/ui/Services.h"

namespace ui {

DriveList::DriveList(Control* parent, std::string name, int index) : Control(parent, std::move(name), index) {
    refresh();
    if (!drives_.empty()) drive_ = drives_.front();
}

void DriveList::refresh() {
    // The chosen drive is left alone, even when its volume has gone from the list.
    drives_ = mountedVolumes();
    changed(Prop::Items);
}

void DriveList::setDrive(std::string mountPoint) {
    if (std::find(drives_.begin(), drives_.end(), mountPoint) == drives_.end())
        throw Error("Device unavailable: " + mountPoint);
    if (drive_ == mountPoint) return;
    drive_ = std::move(mountPoint);
    changed(Prop::ListIndex);
    fire(Change);
}

void DriveList::actOnKey(int keyCode, int) {
    auto it = std::find(drives_.begin(), drives_.end(), drive_);
    // A drive no longer listed has no neighbours to move to.
    if (it == drives_.end()) return;
    if (keyCode == Key::Down && it + 1 != drives_.end()) setDrive(*(it + 1));
    if (keyCode == Key::Up && it != drives_.begin()) setDrive(*(it - 1));
}

}  // namespace ui
