#pragma once
// The date picker: a QDateEdit with its drop-down calendar. The keys go to
// the model (Up and Down move the date); a day picked in the calendar goes to
// the model as the person's choice.
#include <QDateEdit>

#include "desktop/ControlBinding.h"

namespace desktop {

class DateBinding : public ControlBinding {
public:
    DateBinding(QtFrontEnd& fe, ui::Control& c, QWidget* parent);

    void sync(ui::Prop p) override;
    MouseRoute mouseRoute(QWidget* target, const QMouseEvent& e) const override;
    void click(QPoint pos, int button, int shift) override;

private:
    QDateEdit* edit_;
};

}  // namespace desktop
