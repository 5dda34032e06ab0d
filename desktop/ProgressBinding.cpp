/*
 * Shows the model's progress bar in a QProgressBar, leaving other properties to the base.
 */
#include "desktop/ProgressBinding.h"

#include "platform/ui/ProgressBar.h"

namespace desktop {

ProgressBinding::ProgressBinding(QtFrontEnd& fe, ui::Control& c, QWidget* parent)
    : ControlBinding(fe, c, new QProgressBar(parent)), bar_(static_cast<QProgressBar*>(widget())) {
    bar_->setTextVisible(false);
}

void ProgressBinding::sync(ui::Prop p) {
    auto* pb = as<ui::ProgressBar>();
    if (!pb) return;
    if (p == ui::Prop::Value) {
        // The range goes first, since QProgressBar ignores a value outside its current range.
        bar_->setRange(pb->min(), pb->max());
        bar_->setValue(pb->value());
        return;
    }
    ControlBinding::sync(p);
}

}  // namespace desktop
