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

protected:
    // An option or check box keeps its caption readable on the fill a window
    // gives it: a caption as dark (or light) as the fill is drawn white (or
    // black), as a focused box is white on blue.
    void syncColors() override;

private:
    static QAbstractButton* make(ui::Control& c, QWidget* parent);
    QAbstractButton* button_;
};

}  // namespace desktop
