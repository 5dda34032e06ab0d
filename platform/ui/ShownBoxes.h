#pragma once
// How many message boxes, input boxes, dialogs and modal windows the window
// model has put in front of the person. A click whose focus move (the leave
// step of the box left, the entry of the control clicked) or whose press
// showed one has lost the button's release to it, and so its click; an access
// key works its control as that click and stops there too (Input.cpp).
// Counted where the model hands them to the front end. Of those, the message
// boxes with OK alone only told the person something (a refusal said); a
// request to close a window stops after one (Input::closeBox), not after a
// question the person answered.
#include <cstdint>

namespace ui {

class ShownBoxes {
public:
    static std::uint64_t count();
    static std::uint64_t told();
    static void add(bool onlyTells = false);
};

}  // namespace ui
