#pragma once
// The hint balloon of the login and release windows: a panel that appears
// beside the pointer once the pointer has moved over the name or password box
// a few times, and goes when the pointer passes over the window's background.
// The count of moves is shared by the boxes; the balloon shows once per pass
// and cannot show again until the background has reset the count.
#include <string>

#include "platform/ui/Control.h"
#include "platform/ui/Panel3D.h"

namespace core {

class HintBalloon {
public:
    explicit HintBalloon(ui::Panel3D& panel) : panel_(panel) {}

    // A pointer move over `box` at (x, y) twips within it: on the sixth move
    // since the last reset, with the balloon hidden, the balloon shows
    // `caption` 150 twips below and 50 to the left of the pointer.
    void overBox(const ui::Control& box, int x, int y, const std::string& caption);
    // A pointer move over the window itself: hides the balloon, resets the count.
    void overBackground();

    int moves() const { return moves_; }

private:
    static constexpr int MovesBeforeShowing = 5;
    ui::Panel3D& panel_;
    int moves_ = 0;
};

} // namespace core
