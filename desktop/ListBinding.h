#pragma once
// List boxes, file lists and folder lists: a QListWidget filled from the
// model. The list refills once per batch of changes (a window adding a
// thousand items repaints once). A press of the button chooses the item
// under the pointer through the model, with Shift and Ctrl as held, and a
// drag over a list of extended selection takes the range; the scroll bars and the
// wheel scroll the widget itself, and the line they bring to the top is told
// to the model, which keeps it there.
#include <QListWidget>
#include <QStringList>

#include "desktop/ControlBinding.h"

namespace desktop {

class ListBinding : public ControlBinding {
public:
    ListBinding(QtFrontEnd& fe, ui::Control& c, QWidget* parent);

    void sync(ui::Prop p) override;
    MouseRoute mouseRoute(QWidget* target, const QMouseEvent& e) const override;
    void click(QPoint pos, int button, int shift) override;
    std::optional<int> itemAt(QPoint pos) const override;
    bool wheelScrolls() const override { return true; }
    int linesShown() const override;

protected:
    void applyLater(ui::Prop p) override;

private:
    QStringList items() const;
    int count() const;
    int listIndex() const;
    void showIndex();
    void scrolled();
    QListWidget* list_;
    bool showing_ = false;   // the binding itself scrolls the widget
};

}  // namespace desktop
