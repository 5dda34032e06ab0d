#pragma once
// Combo boxes and the list of volumes (drive list): a QComboBox, editable in
// the combo styles with an edit field. The model owns the text, the caret and
// the chosen item; the widget's own list (its drop-down) is the one thing the
// person works natively, and an item chosen there goes to the model as a
// choice. F4 and Alt+Down drop the list down.
#include <QComboBox>

#include "desktop/ControlBinding.h"

namespace desktop {

class ComboBinding : public ControlBinding {
public:
    ComboBinding(QtFrontEnd& fe, ui::Control& c, QWidget* parent);

    void sync(ui::Prop p) override;
    MouseRoute mouseRoute(QWidget* target, const QMouseEvent& e) const override;
    void beforeModelMouse() override;
    void afterModelMouse() override;
    void click(QPoint pos, int button, int shift) override;
    void afterKey(int code, int shift) override;

protected:
    void applyLater(ui::Prop p) override;

private:
    QStringList items() const;
    int currentIndex() const;
    void showText();
    QComboBox* combo_;
    std::pair<int, int> noted_{0, 0};
    bool notedValid_ = false;
};

}  // namespace desktop
