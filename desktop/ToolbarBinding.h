#pragma once
// The tool bar: a QToolBar with one button per entry (caption under the
// picture, the hint as tool tip). Qt works the buttons itself; a click on an
// enabled one goes to the model as the button's ButtonClick. A tool bar lies
// along the top of its window: it keeps the model's top and height and spans
// the window's width, whatever width the window is given.
#include <QToolBar>

#include "desktop/ControlBinding.h"

namespace desktop {

class ToolbarBinding : public ControlBinding {
public:
    ToolbarBinding(QtFrontEnd& fe, ui::Control& c, QWidget* parent);
    void sync(ui::Prop p) override;
    MouseRoute mouseRoute(QWidget* target, const QMouseEvent& e) const override;

protected:
    void syncGeometry() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void fill();
    QToolBar* bar_;
};

}  // namespace desktop
