#include "core/HintBalloon.h"

namespace core {

void HintBalloon::overBox(const ui::Control& box, int x, int y, const std::string& caption)
{
    if (!panel_.visible() && moves_ == MovesBeforeShowing) {
        panel_.move(box.left() + x - 50, box.top() + y + 150);
        panel_.setCaption(caption);
        panel_.setVisible(true);
    }
    // The count stops once past the showing, so a pointer kept moving over the
    // boxes for hours neither overflows nor brings the balloon back.
    if (moves_ <= MovesBeforeShowing)
        ++moves_;
}

void HintBalloon::overBackground()
{
    panel_.setVisible(false);
    moves_ = 0;
}

} // namespace core
