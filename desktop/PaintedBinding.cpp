/*
 * Draws controls by hand: the widget's painter callback runs paint(), which picks a routine by the
 * control's kind. sync draws nothing itself; it asks for a repaint, and the routines read the
 * model afresh at that time. Two things are kept between paints: pixmap_, converted when the
 * picture changes, and origin_, which syncGeometry sets for lines and paintLine relies on.
 */
#include "desktop/PaintedBinding.h"

#include <QFontMetrics>
#include <QPainter>
#include <cstdlib>

#include "desktop/PaintedWidget.h"
#include "desktop/QtFrontEnd.h"
#include "desktop/Twips.h"
#include "platform/ui/Image.h"
#include "platform/ui/Line.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/Shape.h"

namespace desktop {

PaintedBinding::PaintedBinding(QtFrontEnd& fe, ui::Control& c, QWidget* parent)
    : ControlBinding(fe, c, new PaintedWidget(parent)) {
    // The callback holds this binding by a bare pointer, so it may run only while the binding
    // lives.
    static_cast<PaintedWidget*>(widget())->painter = [this](QPainter& p) { paint(p); };
    if (c.kind() == ui::Kind::Line || c.kind() == ui::Kind::Shape)
        widget()->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void PaintedBinding::sync(ui::Prop p) {
    ui::Control* c = control();
    if (!c) return;
    switch (p) {
    case ui::Prop::Picture:
        // Converted here once rather than at each paint. The update() below only schedules a
        // repaint, so several changes in a row can share one.
        if (auto* pb = dynamic_cast<ui::PictureBox*>(c)) pixmap_ = picture(pb->picture());
        if (auto* im = dynamic_cast<ui::Image*>(c)) pixmap_ = picture(im->picture());
        widget()->update();
        break;
    case ui::Prop::Drawing:
    case ui::Prop::Style:
    case ui::Prop::Text: widget()->update(); break;
    case ui::Prop::Colors: widget()->update(); break;
    default: ControlBinding::sync(p);
    }
}

void PaintedBinding::syncGeometry() {
    auto* line = dynamic_cast<ui::Line*>(control());
    if (!line) {
        ControlBinding::syncGeometry();
        return;
    }
    ControlBinding::syncGeometry();   // follows the container
    // The widget covers the line's ends with room for its width.
    const int pad = std::max(1, line->borderWidth());
    const int x1 = toPixels(line->x1()), y1 = toPixels(line->y1());
    const int x2 = toPixels(line->x2()), y2 = toPixels(line->y2());
    // The ends may come in either order, hence the minimum. A line from (10,40) to (50,20) of
    // width 3 gets its origin at (7,17) and a size of 47 by 27; the extra 1 counts the last pixel,
    // and the padding keeps a level line from having no height.
    origin_ = QPoint(std::min(x1, x2) - pad, std::min(y1, y2) - pad);
    widget()->setGeometry(origin_.x(), origin_.y(), std::abs(x2 - x1) + 2 * pad + 1, std::abs(y2 - y1) + 2 * pad + 1);
}

void PaintedBinding::paint(QPainter& p) {
    ui::Control* c = control();
    if (!c) return;
    switch (c->kind()) {
    case ui::Kind::PictureBox: paintPictureBox(p); break;
    case ui::Kind::Image: {
        auto* im = static_cast<ui::Image*>(c);
        if (pixmap_.isNull()) break;
        // Stretching fills the widget whatever the picture's proportions; otherwise it keeps its
        // own size from the top left, and the widget cuts off the rest.
        if (im->stretch())
            p.drawPixmap(widget()->rect(), pixmap_);
        else
            p.drawPixmap(0, 0, pixmap_);
        break;
    }
    case ui::Kind::Line: paintLine(p); break;
    case ui::Kind::Shape: paintShape(p); break;
    default: paintPlaceholder(p);
    }
}

void PaintedBinding::paintPictureBox(QPainter& p) {
    auto* pb = as<ui::PictureBox>();
    // The order of drawing is the order of layers: background, picture, lines, texts, and the
    // border over them all.
    p.fillRect(widget()->rect(), color(pb->backColor()));
    if (!pixmap_.isNull()) {
        if (pb->stretch())
            p.drawPixmap(widget()->rect(), pixmap_);
        else
            p.drawPixmap(0, 0, pixmap_);
    }
    for (const auto& l : pb->drawnLines()) {
        p.setPen(QPen(color(l.color), 1));
        p.drawLine(toPixels(l.x1), toPixels(l.y1), toPixels(l.x2), toPixels(l.y2));
    }
    for (const auto& t : pb->drawnTexts()) {
        // The ascent is needed because drawText takes the baseline: a text at pixel 30 with an
        // ascent of 12 is drawn at 42.
        const QFont f = font(t.font);
        p.setFont(f);
        p.setPen(color(t.color));
        // The drawing position is the top of the text.
        p.drawText(toPixels(t.x), toPixels(t.y) + QFontMetrics(f).ascent(), qs(t.text));
    }
    p.setPen(QPen(widget()->palette().color(QPalette::Dark), 1));
    // A rectangle drawn with a 1-pixel pen reaches one pixel past its size, so without the -1 the
    // right and bottom edges would fall outside the widget.
    p.drawRect(widget()->rect().adjusted(0, 0, -1, -1));
}

void PaintedBinding::paintLine(QPainter& p) {
    auto* line = as<ui::Line>();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(color(line->foreColor()), std::max(1, line->borderWidth())));
    // The model gives the ends in the container's coordinates and the painter starts at the
    // widget's corner: with the origin at (7,17), the end (10,40) is drawn at (3,23).
    p.drawLine(QPoint(toPixels(line->x1()), toPixels(line->y1())) - origin_,
               QPoint(toPixels(line->x2()), toPixels(line->y2())) - origin_);
}

void PaintedBinding::paintShape(QPainter& p) {
    auto* s = as<ui::Shape>();
    const int w = std::max(1, s->borderWidth());
    // The pen runs along the middle of the edge, so the rectangle moves in by about half the
    // width. A width of 3 takes 1 from the left and top and 2 from the right and bottom; a width
    // of 1 takes 0 and 1.
    QRect r = widget()->rect().adjusted(w / 2, w / 2, -(w + 1) / 2, -(w + 1) / 2);
    const ui::ShapeType t = s->shape();
    if (t == ui::ShapeType::Square || t == ui::ShapeType::Circle || t == ui::ShapeType::RoundedSquare) {
        // The shorter side rules and the figure is centred: in 99 by 59 the side is 59, moved 20
        // to the right.
        const int side = std::min(r.width(), r.height());
        r = QRect(r.x() + (r.width() - side) / 2, r.y() + (r.height() - side) / 2, side, side);
    }
    p.setRenderHint(QPainter::Antialiasing, t == ui::ShapeType::Oval || t == ui::ShapeType::Circle);
    p.setPen(QPen(color(s->foreColor()), w));
    // Without a fill, what lies under the shape shows through.
    p.setBrush(s->filled() ? QBrush(color(s->backColor())) : Qt::NoBrush);
    switch (t) {
    case ui::ShapeType::Oval:
    case ui::ShapeType::Circle: p.drawEllipse(r); break;
    case ui::ShapeType::RoundedRectangle:
    case ui::ShapeType::RoundedSquare: p.drawRoundedRect(r, 8, 8); break;
    default: p.drawRect(r);
    }
}

// Uses only what the base ui::Control offers, so it needs no knowledge of the control's kind.
void PaintedBinding::paintPlaceholder(QPainter& p) {
    const QRect r = widget()->rect();
    p.fillRect(r, color(control()->backColor()));
    p.setPen(QColor(128, 128, 128));
    p.drawRect(r.adjusted(0, 0, -1, -1));
    p.drawText(r, Qt::AlignCenter, qs(control()->displayName()));
}

}  // namespace desktop
