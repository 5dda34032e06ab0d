#pragma once
// A plain widget whose look is painted by whoever made it: the window's
// client area, picture boxes, images, lines, shapes.
#include <QWidget>
#include <functional>

class QPainter;

namespace desktop {

class PaintedWidget : public QWidget {
public:
    explicit PaintedWidget(QWidget* parent = nullptr) : QWidget(parent) {}
    std::function<void(QPainter&)> painter;

protected:
    void paintEvent(QPaintEvent* e) override;
};

}  // namespace desktop
