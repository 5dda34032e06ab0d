/*
 * Registers a component with its window for as long as it lives, and passes its property changes
 * to the front end once the window is loading or loaded.
 */
#include "platform/ui/Component.h"

#include <algorithm>

#include "platform/ui/Application.h"
#include "platform/ui/FocusColours.h"
#include "platform/ui/Form.h"
#include "platform/ui/FrontEnd.h"
#include "platform/ui/Timer.h"

namespace ui {

Component::Component(Form* form, std::string name, int index)
    : form_(form), name_(std::move(name)), index_(index) {
    if (form_) form_->add(this);
}

Component::~Component() {
    focus_colours::forget(this);
    // When form_ is the component itself, its Form part is already destroyed here, so remove()
    // must not run.
    if (form_ && form_ != this) form_->remove(this);
}

std::string Component::displayName() const {
    if (index_ < 0) return name_;
    return name_ + "(" + std::to_string(index_) + ")";
}

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // enabled_ is already set, so restart() runs with the new state in place.
    if (kind() == Kind::Timer) static_cast<Timer*>(this)->restart();
    changed(Prop::Enabled);
}

void Component::changed(Prop p) {
    Form& f = form();
    if (!f.loaded_ && !f.loading_) return;
    // Not yet handed to the front end, which reads all of it then.
    if (!f.unannounced_.empty() &&
        std::find(f.unannounced_.begin(), f.unannounced_.end(), this) != f.unannounced_.end())
        return;
    if (auto* fe = Application::instance().frontEnd()) fe->propertyChanged(*this, p);
}

}  // namespace ui
