#pragma once
// Controls drawn rather than made of a standard widget: picture boxes (the
// picture, then the text and lines the window drew into it), images, lines
// and shapes, and, for any kind of control this front end does not know, a
// plain placeholder showing the control's name, so that a new kind of control
// never stops a window from opening. Lines and shapes let the mouse through.
#include <QPixmap>

#include "desktop/ControlBinding.h"

namespace desktop {

class PaintedBinding : public ControlBinding {
public:
    PaintedBinding(QtFrontEnd& fe, ui::Control& c, QWidget* parent);
    void sync(ui::Prop p) override;

protected:
    void syncGeometry() override;

private:
    void paint(QPainter& p);
    void paintPictureBox(QPainter& p);
    void paintLine(QPainter& p);
    void paintShape(QPainter& p);
    void paintPlaceholder(QPainter& p);
    QPixmap pixmap_;
    QPoint origin_;   // the widget's top left in the container, pixels (lines)
};

}  // namespace desktop
