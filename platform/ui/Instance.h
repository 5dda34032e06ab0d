#pragma once
// The one program-wide instance of a window class. get() creates and loads
// the window on first use (its Load runs then) and returns the same object
// until the window unloads; the next get() starts a fresh one. Typed, so every
// access from one window to another is checked by the compiler:
//
//   ui::Instance<FrmFechaVenda>::get().show(ui::Modal);
//   auto total = ui::form<FrmVenda>().TxtTotal.text();
#include <typeindex>

#include "platform/ui/Application.h"
#include "platform/ui/Form.h"

namespace ui {

template <class T>
class Instance {
public:
    static T& get() {
        auto& app = Application::instance();
        if (Form* f = app.findForm(typeid(T))) return static_cast<T&>(*f);
        auto& f = static_cast<T&>(app.adopt(typeid(T), std::make_unique<T>()));
        f.load();
        return f;
    }
    // True when the window is loaded, without loading it.
    static bool loaded() { return Application::instance().findForm(typeid(T)) != nullptr; }
    // The loaded window, or null; never loads it.
    static T* ifLoaded() { return static_cast<T*>(Application::instance().findForm(typeid(T))); }
};

template <class T>
T& form() {
    return Instance<T>::get();
}

}  // namespace ui
