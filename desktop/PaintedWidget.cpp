/*
 * Hands each paint event to the painter callback, drawing nothing without one.
 */
#include "desktop/PaintedWidget.h"

#include <QPainter>

namespace desktop {

void PaintedWidget::paintEvent(QPaintEvent*) {
    if (!painter) return;
    QPainter p(this);
    painter(p);
}

}  // namespace desktop
