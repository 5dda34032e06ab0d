/*
 * Builds a tool bar from the model's button list and sends clicks back to it by button key. An
 * Items change rebuilds the whole bar, while the geometry pins it to the full width of its
 * container, followed through an event filter on the parent.
 */
#include "desktop/ToolbarBinding.h"

#include <QAction>
#include <QEvent>
#include <QToolButton>

#include "desktop/QtFrontEnd.h"
#include "platform/ui/Input.h"
#include "platform/ui/Toolbar.h"

namespace desktop {

ToolbarBinding::ToolbarBinding(QtFrontEnd& fe, ui::Control& c, QWidget* parent)
    : ControlBinding(fe, c, new QToolBar(parent)), bar_(static_cast<QToolBar*>(widget())) {
    bar_->setMovable(false);
    bar_->setFloatable(false);
    bar_->setAutoFillBackground(true);
    bar_->setContextMenuPolicy(Qt::PreventContextMenu);
}

void ToolbarBinding::sync(ui::Prop p) {
    if (!control()) return;
    if (p == ui::Prop::Items) {
        fill();
        return;
    }
    ControlBinding::sync(p);
}

void ToolbarBinding::fill() {
    auto* tb = as<ui::Toolbar>();
    bar_->clear();
    bool pictures = false;
    for (const auto& b : tb->buttons())
        if (!b.separator && !b.picture.empty()) pictures = true;
    // One style serves the whole bar, so a single button with a picture is enough to choose text
    // under icons.
    bar_->setToolButtonStyle(pictures ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonTextOnly);
    for (const auto& b : tb->buttons()) {
        if (b.separator) {
            bar_->addSeparator();
            continue;
        }
        QAction* a = bar_->addAction(withoutMnemonic(qs(b.caption.empty() ? b.key : b.caption)));
        if (!b.picture.empty()) a->setIcon(QIcon(picture(b.picture)));
        a->setToolTip(qs(b.hint));
        a->setEnabled(b.enabled);
        a->setVisible(b.visible);
        // Copied, because b refers into a list that may be gone when the click runs; the toolbar
        // is likewise looked up afresh then.
        const std::string key = b.key;
        // The list of buttons may be rebuilt by the handler: the click runs
        // once Qt has finished with the pressed button.
        QObject::connect(a, &QAction::triggered, this, [this, key] {
            QMetaObject::invokeMethod(
                this,
                [this, key] {
                    if (auto* t = as<ui::Toolbar>()) fe_.safely([&] { ui::Input::clickButton(*t, key); });
                },
                Qt::QueuedConnection);
        });
        if (auto* button = qobject_cast<QToolButton*>(bar_->widgetForAction(a))) {
            button->setFocusPolicy(Qt::NoFocus);
            button->setAutoRaise(false);
        }
    }
}

void ToolbarBinding::syncGeometry() {
    QWidget* before = bar_->parentWidget();
    ControlBinding::syncGeometry();   // follows the container, takes top and height
    QWidget* area = bar_->parentWidget();
    // The base call may have moved the bar to another container; the old one must stop reporting
    // its resizes here.
    if (before && before != area) before->removeEventFilter(this);
    if (!area) return;
    area->installEventFilter(this);   // installed once, however often it is asked
    bar_->setGeometry(0, bar_->y(), area->width(), bar_->height());
}

bool ToolbarBinding::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::Resize && o == bar_->parentWidget() && control()) syncGeometry();
    // False lets the container handle its own resize as well.
    return false;
}

MouseRoute ToolbarBinding::mouseRoute(QWidget*, const QMouseEvent&) const {
    // Qt's buttons need the mouse events themselves; the model hears of a click through the
    // triggered signal.
    return MouseRoute::Widget;
}

}  // namespace desktop
