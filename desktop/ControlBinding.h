#pragma once
// The tie between one control of the window model and the Qt widget that
// shows it. The model is the truth: a binding rereads a property when the
// model reports its change (sync), and a person's actions on the widget go to
// the model through ui::Input (see QtFrontEnd's event filter), never into the
// widget's own state first, so a window behaves on screen exactly as under
// the headless driver.
//
// A binding is a child of its widget and dies with it. When its window goes
// away it is detached first (control() becomes null) and its widget deleted
// later, so code that called into the model checks control() afterwards.
#include <QColor>
#include <QFont>
#include <QObject>
#include <QPixmap>
#include <QPalette>
#include <QPoint>
#include <QProxyStyle>
#include <QString>
#include <QWidget>
#include <optional>
#include <string>

#include "platform/ui/Control.h"

class QMouseEvent;

namespace desktop {

class QtFrontEnd;

// The text colour of disabled captions and boxes.
inline const QColor DisabledText{0x50, 0x50, 0x50};

// The application's style: Fusion, with disabled captions drawn embossed in
// the palette's disabled colours (see ControlBinding::setDisabledText), and
// the focus shown as a dotted frame in the caption's colour (around an
// option's or check box's caption, inside a push button) however the focus
// came: the model moves it, never a Tab key that Qt saw.
class ClassicStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    void drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& pal, bool enabled,
                      const QString& text, QPalette::ColorRole textRole = QPalette::NoRole) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
};

// Who handles a mouse event aimed at a widget or one of its parts.
enum class MouseRoute {
    Model,            // the model only; the widget never sees it
    ModelAndWidget,   // the widget first (caret, pressed look, drop-down), then the model
    Widget,           // the widget only (scroll bars, the menu bar)
};

class ControlBinding : public QObject {
public:
    ControlBinding(QtFrontEnd& fe, ui::Control& c, QWidget* w);

    ui::Control* control() const { return control_; }
    QWidget* widget() const { return widget_; }
    // Where the controls a frame, panel or picture box holds are placed.
    virtual QWidget* childArea() const { return widget_; }
    // Called when the control's window (or the control) goes away.
    virtual void detach() { control_ = nullptr; }

    // Rereads one property / every property of the control.
    virtual void sync(ui::Prop p);
    void syncAll();

    // Labels, images, lines and shapes are drawn below the other controls.
    bool graphical() const;

    // --- Input, used by the front end's event filter ---
    virtual MouseRoute mouseRoute(QWidget* target, const QMouseEvent& e) const;
    // The widget the model's mouse coordinates count from.
    virtual QWidget* mouseOrigin() const { return widget_; }
    // Around the model's handling of a mouse event the widget saw first: the
    // widget's own result (a caret placed) is noted before and handed to the
    // model after, so it wins over what the entry handlers did, as a click does.
    virtual void beforeModelMouse() {}
    virtual void afterModelMouse() {}
    // The click made by a left press and release over the control, at `pos`
    // (pixels from mouseOrigin): lists choose the item there, grids the cell.
    virtual void click(QPoint pos, int button, int shift);
    // The line of a list at `pos` (pixels from mouseOrigin), as the model
    // numbers it; none where there is no line (and for controls that are
    // not lists). A list takes that line at the press.
    virtual std::optional<int> itemAt(QPoint pos) const {
        (void)pos;
        return std::nullopt;
    }
    // After the model has had a key (a combo box opens its list on F4).
    virtual void afterKey(int code, int shift) {
        (void)code;
        (void)shift;
    }
    // Whether the mouse wheel scrolls the widget (lists); otherwise it is ignored.
    virtual bool wheelScrolls() const { return false; }
    // The lines a list shows whole (0: not a list, or not laid out yet).
    virtual int linesShown() const { return 0; }
    // Applies changes that were put off (lists refill once per batch of changes).
    void flushPending();

    // --- Helpers shared by the bindings ---
    static QString qs(const std::string& s) { return QString::fromStdString(s); }
    static QColor color(ui::Color c);
    // Gives a palette the classic disabled text colours.
    static void setDisabledText(QPalette& pal);
    static QFont font(const ui::Font& f);
    // A picture file of a window; a relative name is taken from the program folder.
    static QPixmap picture(const std::string& file);
    // "&Gravar" without the marks ("&&" is one "&").
    static QString withoutMnemonic(const QString& s);
    // Positions in characters (code points) and in Qt's UTF-16 units.
    static int utf16Index(const QString& s, int codePoints);
    static int codePointIndex(const QString& s, int utf16);

protected:
    template <class T>
    T* as() const {
        return static_cast<T*>(control_);
    }
    virtual void syncGeometry();
    virtual void syncColors();
    // Sets a property's update aside until the event loop runs (coalesced);
    // applyLater does it then, in the order of ui::Prop.
    void later(ui::Prop p);
    virtual void applyLater(ui::Prop p) { (void)p; }

    QtFrontEnd& fe_;

private:
    ui::Control* control_;
    QWidget* widget_;
    unsigned pending_ = 0;
};

}  // namespace desktop
