#pragma once
// Command buttons and 3-D buttons (QPushButton), check boxes (QCheckBox) and
// option buttons (QRadioButton). The model keeps the values and the groups
// of options; the widgets only show them. A push button also sees the mouse
// itself, for its pressed look; its own clicked signal is not used.
#include <QAbstractButton>

#include "desktop/ControlBinding.h"

namespace desktop {

class ButtonBinding : public ControlBinding {
public:
    ButtonBinding(QtFrontEnd& fe, ui::Control& c, QWidget* parent);

    void sync(ui::Prop p) override;
    MouseRoute mouseRoute(QWidget* target, const QMouseEvent& e) const override;

private:
    static QAbstractButton* make(ui::Control& c, QWidget* parent);
    QAbstractButton* button_;
};

}  // namespace desktop
