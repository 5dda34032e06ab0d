#pragma once
// Controls that show a caption and take no typing: labels (QLabel), frames
// (QGroupBox) and 3-D panels (a framed QLabel). Frames and panels hold other
// controls.
#include "desktop/ControlBinding.h"

namespace ui {
class Label;
}

namespace desktop {

class CaptionBinding : public ControlBinding {
public:
    CaptionBinding(QtFrontEnd& fe, ui::Control& c, QWidget* parent);
    void sync(ui::Prop p) override;

protected:
    void syncGeometry() override;

private:
    static QWidget* make(ui::Control& c, QWidget* parent);
    void syncFill(const ui::Label& label);
};

}  // namespace desktop
