#pragma once
// Makes the binding (and so the widget) that shows a component, by its kind.
// Any kind of control it does not know gets a plain placeholder, so a window
// with a new kind of control still opens. Components without a widget
// (timers, menu entries, the common dialog) get none.
#include <QWidget>

#include "platform/ui/Component.h"

namespace desktop {

class ControlBinding;
class QtFrontEnd;

class WidgetFactory {
public:
    // The binding, a child of its new widget made under `parent`; null for a
    // component without a widget.
    static ControlBinding* make(ui::Component& c, QtFrontEnd& fe, QWidget* parent);
};

}  // namespace desktop
