#pragma once
// The top-level window that shows a ui::Form: an optional menu bar, and the
// client area below it, where the controls stand at their twips positions.
// It tells its owner of the close box, of being brought to the front, and of
// a new size the person or the desktop gave it (a maximised window).
#include <QMenuBar>
#include <QWidget>
#include <functional>

#include "desktop/PaintedWidget.h"

namespace desktop {

class FormWidget : public QWidget {
public:
    FormWidget();

    PaintedWidget* clientArea() const { return client_; }
    // The menu bar, made on first use.
    QMenuBar* menuBar();
    bool hasMenuBar() const { return bar_ != nullptr && !bar_->isHidden(); }
    int menuBarHeight() const;
    // Sizes the window for a client area of this size (pixels), fixed unless
    // `fixed` is false (a maximised window).
    void setClientSize(QSize size, bool fixed);
    QSize clientSize() const { return client_->size(); }

    std::function<void()> closeRequested;
    std::function<void()> activated;
    std::function<void(QSize)> clientResized;   // not called for setClientSize

protected:
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool event(QEvent* e) override;

private:
    void layOut();
    PaintedWidget* client_;
    QMenuBar* bar_ = nullptr;
    bool sizing_ = false;
};

}  // namespace desktop
