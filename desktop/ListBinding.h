#pragma once
// List boxes, file lists and folder lists: a QListWidget filled from the
// model. The list refills once per batch of changes (a window adding a
// thousand items repaints once). A click chooses the item under the pointer
// through the model; the scroll bars and the wheel scroll the widget itself.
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
    bool wheelScrolls() const override { return true; }

protected:
    void applyLater(ui::Prop p) override;

private:
    QStringList items() const;
    int count() const;
    int listIndex() const;
    void showIndex();
    QListWidget* list_;
};

}  // namespace desktop
