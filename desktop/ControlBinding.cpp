#include "desktop/ControlBinding.h"

#include <algorithm>
#include <cmath>

#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>
#include <QPalette>
#include <filesystem>

#include "desktop/QtFrontEnd.h"
#include "desktop/Twips.h"
#include "platform/print/FontMetrics.h"
#include "platform/ui/Application.h"
#include "platform/ui/Input.h"

namespace desktop {

ControlBinding::ControlBinding(QtFrontEnd& fe, ui::Control& c, QWidget* w) : QObject(w), fe_(fe), control_(&c), widget_(w) {
    // The model owns the focus and every key: Qt never moves the focus on its
    // own (Tab, clicks), and edits nothing the model did not.
    w->setFocusPolicy(Qt::NoFocus);
    w->setContextMenuPolicy(Qt::NoContextMenu);
    w->setAcceptDrops(false);
    w->setMouseTracking(true);
}

void ControlBinding::sync(ui::Prop p) {
    if (!control_) return;
    switch (p) {
    case ui::Prop::Geometry: syncGeometry(); break;
    case ui::Prop::Visible: widget_->setVisible(control_->visible()); break;
    case ui::Prop::Enabled: widget_->setEnabled(control_->enabled()); break;
    case ui::Prop::Colors: syncColors(); break;
    case ui::Prop::Font: widget_->setFont(font(control_->font())); break;
    default: break;
    }
}

void ControlBinding::syncAll() {
    using P = ui::Prop;
    for (P p : {P::Style, P::Items, P::Text, P::Value, P::ListIndex, P::TopIndex, P::Selection, P::Picture, P::Drawing,
                P::Checked, P::Font, P::Colors, P::Enabled, P::Geometry, P::Visible})
        sync(p);
}

void ControlBinding::later(ui::Prop p) {
    if (pending_ == 0) QMetaObject::invokeMethod(this, [this] { flushPending(); }, Qt::QueuedConnection);
    pending_ |= 1u << static_cast<unsigned>(p);
}

void ControlBinding::flushPending() {
    unsigned todo = pending_;
    pending_ = 0;
    for (unsigned i = 0; todo; ++i, todo >>= 1)
        if ((todo & 1u) && control_) applyLater(static_cast<ui::Prop>(i));
}

bool ControlBinding::graphical() const {
    if (!control_) return false;
    switch (control_->kind()) {
    case ui::Kind::Label:
    case ui::Kind::Image:
    case ui::Kind::Line:
    case ui::Kind::Shape: return true;
    default: return false;
    }
}

void ControlBinding::syncGeometry() {
    ui::Control& c = *control_;
    // A control follows its container (set in code after it was made).
    QWidget* area = fe_.childAreaFor(c);
    if (area && widget_->parentWidget() != area) {
        widget_->setParent(area);
        widget_->setVisible(c.visible());
    }
    widget_->setGeometry(toPixels(c.left()), toPixels(c.top()), std::max(0, toPixels(c.width())),
                         std::max(0, toPixels(c.height())));
}

void ControlBinding::syncColors() {
    QPalette pal = widget_->palette();
    const QColor fore = color(control_->foreColor());
    const QColor back = color(control_->backColor());
    for (auto role : {QPalette::Window, QPalette::Base, QPalette::Button}) pal.setColor(role, back);
    for (auto group : {QPalette::Active, QPalette::Inactive})
        for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) pal.setColor(group, role, fore);
    setDisabledText(pal);
    widget_->setPalette(pal);
    widget_->update();
}

void ControlBinding::setDisabledText(QPalette& pal) {
    // Disabled text as the classic desktop drew it: dark grey that reads on
    // the silver window colour, over a white emboss (ClassicStyle draws it).
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        pal.setColor(QPalette::Disabled, role, DisabledText);
    pal.setColor(QPalette::Disabled, QPalette::Light, Qt::white);
}

void ClassicStyle::drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& pal, bool enabled,
                                const QString& text, QPalette::ColorRole textRole) const {
    if (enabled || textRole == QPalette::NoRole) {
        QProxyStyle::drawItemText(painter, rect, flags, pal, enabled, text, textRole);
        return;
    }
    QPalette emboss = pal;
    emboss.setColor(textRole, pal.color(QPalette::Disabled, QPalette::Light));
    QProxyStyle::drawItemText(painter, rect.translated(1, 1), flags, emboss, true, text, textRole);
    QPalette dark = pal;
    dark.setColor(textRole, pal.color(QPalette::Disabled, textRole));
    QProxyStyle::drawItemText(painter, rect, flags, dark, true, text, textRole);
}

void ClassicStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                 const QWidget* widget) const {
    if (element != PE_FrameFocusRect) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    // Fusion draws the focus only after a Tab key it saw itself, faintly;
    // here it is always a dotted frame that reads on the control's colours.
    const QColor ink = option->palette.color(QPalette::Active, QPalette::WindowText);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setBrush(Qt::NoBrush);
    painter->setPen(QPen(ink, 1, Qt::DotLine));
    painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
    painter->restore();
}

void ClassicStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                               const QWidget* widget) const {
    QProxyStyle::drawControl(element, option, painter, widget);
    // Fusion shows a push button's focus only in its outline, after a Tab
    // key it saw itself: the frame goes inside the bevel.
    if (element == CE_PushButton && (option->state & State_HasFocus)) {
        QStyleOptionFocusRect focus;
        focus.QStyleOption::operator=(*option);
        focus.rect = option->rect.adjusted(4, 4, -4, -4);
        focus.palette.setColor(QPalette::Active, QPalette::WindowText,
                               option->palette.color(QPalette::Active, QPalette::ButtonText));
        drawPrimitive(PE_FrameFocusRect, &focus, painter, widget);
    }
}

MouseRoute ControlBinding::mouseRoute(QWidget*, const QMouseEvent&) const {
    return MouseRoute::Model;
}

void ControlBinding::click(QPoint pos, int button, int shift) {
    if (control_) ui::Input::mouseClicked(*control_, button, shift, toTwips(pos.x()), toTwips(pos.y()));
}

QColor ControlBinding::color(ui::Color c) {
    return QColor((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF);
}

QFont ControlBinding::font(const ui::Font& f) {
    QFont q;
    // The windows name the fonts of another desktop: each is drawn with its
    // installed stand-in of the same metrics (Courier New with Liberation
    // Mono, so the lookup lists' fixed columns line up), then the nearest ones.
    const bool mono = print::FontMetrics::isMonospace(f.name);
    q.setFamilies({qs(print::FontMetrics::installedFamily(f.name)),
                   mono ? QStringLiteral("DejaVu Sans Mono") : QStringLiteral("Liberation Sans"),
                   mono ? QStringLiteral("Monospace") : QStringLiteral("DejaVu Sans")});
    if (mono) q.setStyleHint(QFont::Monospace);
    const double points = f.size > 0 ? f.size : 8.25;
    if (print::FontMetrics::installedFamily(f.name) == "MS Sans Serif") {
        // The windows' own face, a narrow bitmap one, is nowhere installed:
        // its stand-in is drawn a tenth smaller, so that the captions the
        // windows measured for it fit their places (as on the screen's 96
        // pixels to the inch the twips are counted in).
        q.setPixelSize(std::max(1, static_cast<int>(std::lround(points * 96.0 / 72.0 * 0.9))));
    } else {
        q.setPointSizeF(points);
    }
    q.setBold(f.bold);
    q.setItalic(f.italic);
    q.setUnderline(f.underline);
    return q;
}

QPixmap ControlBinding::picture(const std::string& file) {
    if (file.empty()) return {};
    std::filesystem::path p(file);
    if (p.is_relative()) p = ui::Application::instance().programFolder() / p;
    return QPixmap(QString::fromStdString(p.string()));
}

QString ControlBinding::withoutMnemonic(const QString& s) {
    QString out;
    out.reserve(s.size());
    for (int i = 0; i < s.size(); ++i) {
        if (s[i] == '&' && i + 1 < s.size()) {
            ++i;
        }
        out += s[i];
    }
    return out;
}

int ControlBinding::utf16Index(const QString& s, int codePoints) {
    int i = 0;
    for (int n = 0; i < s.size() && n < codePoints; ++n) i += (s[i].isHighSurrogate() && i + 1 < s.size()) ? 2 : 1;
    return i;
}

int ControlBinding::codePointIndex(const QString& s, int utf16) {
    int n = 0;
    for (int i = 0; i < utf16 && i < s.size(); ++n) i += (s[i].isHighSurrogate() && i + 1 < s.size()) ? 2 : 1;
    return n;
}

}  // namespace desktop
