#pragma once
// Controls sharing a name and told apart by an index, as TxtTelefone(1) or
// Valor(i). Elements are made with load(i) (in the window's constructor for
// those the window is designed with) and reached with (i) or [i]. The array's
// events receive the element's index first:
//
//   ui::ControlArray<ui::TextBox> Valor{this, "Valor"};
//   Valor.load(0); Valor.load(1);
//   Valor.KeyPress = [this](int Index, int& KeyAscii) { ... };
#include <map>
#include <memory>
#include <string>

#include "platform/ui/Control.h"
#include "platform/ui/Form.h"

namespace ui {

template <class T>
class ControlArray {
public:
    ControlArray(Control* parent, std::string name) : parent_(parent), name_(std::move(name)) {}

    T& load(int i) {
        if (elements_.count(i)) throw Error(name_ + "(" + std::to_string(i) + ") already loaded");
        auto c = std::make_unique<T>(parent_, name_, i);
        T& e = *c;
        e.Click += [this, i] { Click.raise(i); };
        e.DblClick += [this, i] { DblClick.raise(i); };
        e.GotFocus += [this, i] { GotFocus.raise(i); };
        e.LostFocus += [this, i] { LostFocus.raise(i); };
        e.Change += [this, i] { Change.raise(i); };
        e.KeyDown += [this, i](int& k, int s) { KeyDown.raise(i, k, s); };
        e.KeyPress += [this, i](int& k) { KeyPress.raise(i, k); };
        e.KeyUp += [this, i](int& k, int s) { KeyUp.raise(i, k, s); };
        e.MouseDown += [this, i](int b, int s, int x, int y) { MouseDown.raise(i, b, s, x, y); };
        e.MouseMove += [this, i](int b, int s, int x, int y) { MouseMove.raise(i, b, s, x, y); };
        e.MouseUp += [this, i](int b, int s, int x, int y) { MouseUp.raise(i, b, s, x, y); };
        elements_.emplace(i, std::move(c));
        e.form().announceAdded();   // whole now: the front end may read it
        return e;
    }
    // Removes an element loaded at run time.
    void unload(int i) { elements_.erase(i); }

    T& operator()(int i) const { return at(i); }
    T& operator[](int i) const { return at(i); }
    bool has(int i) const { return elements_.count(i) != 0; }
    int count() const { return static_cast<int>(elements_.size()); }
    int lbound() const { return elements_.empty() ? 0 : elements_.begin()->first; }
    int ubound() const { return elements_.empty() ? -1 : elements_.rbegin()->first; }
    const std::string& name() const { return name_; }

    template <class F>
    void forEach(F&& f) const {
        for (auto& [i, e] : elements_) f(i, *e);
    }

    Event<int> Click;
    Event<int> DblClick;
    Event<int> GotFocus;
    Event<int> LostFocus;
    Event<int> Change;
    Event<int, int&, int> KeyDown;
    Event<int, int&> KeyPress;
    Event<int, int&, int> KeyUp;
    Event<int, int, int, int, int> MouseDown;
    Event<int, int, int, int, int> MouseMove;
    Event<int, int, int, int, int> MouseUp;

private:
    T& at(int i) const {
        auto it = elements_.find(i);
        if (it == elements_.end()) throw Error(name_ + "(" + std::to_string(i) + ") is not loaded");
        return *it->second;
    }
    Control* parent_;
    std::string name_;
    std::map<int, std::unique_ptr<T>> elements_;
};

}  // namespace ui
