#pragma once
// A combo box of the simple style (the lookup lists): an edit field with its
// list always open below it, as one widget made of a QLineEdit over a
// QListWidget. As everywhere, the model owns the text, caret, chosen item and
// top line; a click on a line of the list chooses that item, a double click
// raises the box's DblClick, and a caret placed in the edit field goes back
// to the model.
#include <QLineEdit>
#include <QListWidget>
#include <utility>

#include "desktop/ControlBinding.h"

namespace desktop {

class SimpleComboBinding : public ControlBinding {
public:
    SimpleComboBinding(QtFrontEnd& fe, ui::Control& c, QWidget* parent);

    void sync(ui::Prop p) override;
    MouseRoute mouseRoute(QWidget* target, const QMouseEvent& e) const override;
    void beforeModelMouse() override;
    void afterModelMouse() override;
    void click(QPoint pos, int button, int shift) override;
    bool wheelScrolls() const override { return true; }

protected:
    void syncGeometry() override;
    void applyLater(ui::Prop p) override;

private:
    void showText();
    void showIndex();
    QLineEdit* edit_;
    QListWidget* list_;
    std::pair<int, int> noted_{0, 0};
    bool notedValid_ = false;
};

}  // namespace desktop
