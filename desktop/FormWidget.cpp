/*
 * Lays a menu bar and a client area out in one top-level window and reports closing, activation
 * and outside resizing through callbacks. Sizes are given for the client area, and the height of a
 * visible bar is added on top. The sizing_ flag keeps a resize made by setClientSize from being
 * reported as an outside one.
 */
#include "desktop/FormWidget.h"

#include <QCloseEvent>

namespace desktop {

FormWidget::FormWidget() : QWidget(nullptr, Qt::Window), client_(new PaintedWidget(this)) {
    setAttribute(Qt::WA_DeleteOnClose, false);
}

QMenuBar* FormWidget::menuBar() {
    if (!bar_) {
        bar_ = new QMenuBar(this);
        // Keeps the bar inside the window, where layOut reserves its height, even on desktops with
        // a global menu bar.
        bar_->setNativeMenuBar(false);
        bar_->setFocusPolicy(Qt::NoFocus);
        layOut();
    }
    return bar_;
}

int FormWidget::menuBarHeight() const {
    return hasMenuBar() ? bar_->sizeHint().height() : 0;
}

void FormWidget::setClientSize(QSize size, bool fixed) {
    sizing_ = true;
    // A client of 400 by 300 under a bar 22 high gives a window of 400 by 322.
    const QSize total(size.width(), size.height() + menuBarHeight());
    if (fixed) {
        setFixedSize(total);
    } else {
        // Lifts the limits an earlier setFixedSize left, which would otherwise stop the window
        // from growing.
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        resize(total);
    }
    // Called directly because no resize event comes when the total size stays the same.
    layOut();
    sizing_ = false;
}

void FormWidget::layOut() {
    const int mh = menuBarHeight();
    if (bar_) bar_->setGeometry(0, 0, width(), mh);
    client_->setGeometry(0, mh, width(), std::max(0, height() - mh));
}

void FormWidget::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    layOut();
    if (!sizing_ && clientResized) clientResized(client_->size());
}

void FormWidget::closeEvent(QCloseEvent* e) {
    // The model decides: it hides or unloads the window, or a QueryUnload
    // handler keeps it open.
    if (!closeRequested) return;   // a window already gone from the model
    e->ignore();
    closeRequested();
}

bool FormWidget::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate && activated) activated();
    return QWidget::event(e);
}

}  // namespace desktop
