#pragma once
// The binding of a window: its caption, size and place, colours, background
// picture and state, its menu bar built from its ui::Menu entries, and the
// bindings of its controls (parts), which go when the window goes.
#include <QAction>
#include <QPointer>
#include <map>
#include <vector>

#include "desktop/ControlBinding.h"
#include "desktop/FormWidget.h"
#include "platform/ui/Form.h"
#include "platform/ui/Menu.h"

namespace desktop {

class FormBinding : public ControlBinding {
public:
    FormBinding(QtFrontEnd& fe, ui::Form& f);

    ui::Form* form() const { return as<ui::Form>(); }
    FormWidget* formWidget() const { return static_cast<FormWidget*>(widget()); }
    QWidget* childArea() const override;
    void detach() override;

    void sync(ui::Prop p) override;
    MouseRoute mouseRoute(QWidget* target, const QMouseEvent& e) const override;
    QWidget* mouseOrigin() const override { return childArea(); }

    // The bindings of the window's controls, in creation order.
    void addPart(ControlBinding* b) { parts_.emplace_back(b); }
    void removePart(ControlBinding* b);
    std::vector<ControlBinding*> parts() const;

    // Menus: built when the window loads, rebuilt (once the event loop runs)
    // when an entry is added or removed, updated in place otherwise.
    void buildMenus();
    void rebuildMenusLater();
    void menuChanged(ui::Menu& m);
    // An entry going away (its object may be half destroyed); true when it was one.
    bool forgetMenu(const ui::Component* m) { return actions_.erase(m) != 0; }
    // Whether Alt+letter opens a menu of the bar ("&Arquivo").
    bool menuMnemonic(int letter) const;

    // Shows the window (modal ones above the window that opened them).
    void showWindow(bool modal, QWidget* owner);

private:
    void addMenu(QWidget* container, ui::Menu& m);
    void updateAction(ui::Menu& m);
    void syncSize();
    void paintClient(QPainter& p);

    std::vector<QPointer<ControlBinding>> parts_;
    std::map<const ui::Component*, QPointer<QAction>> actions_;
    QPixmap picture_;
    bool rebuildPending_ = false;
};

}  // namespace desktop
