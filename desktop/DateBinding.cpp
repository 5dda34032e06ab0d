/*
 * Shows a date picker in a QDateEdit and carries dates both ways. A date changed in the widget is
 * queued to the model through ui::Input, after which the widget rereads the model's value. In the
 * other direction sync() writes value and limits with signals blocked, so that the model's own
 * dates do not come back as a person's choice.
 */
#include "desktop/DateBinding.h"

#include <QCalendarWidget>
#include <QMouseEvent>

#include "desktop/QtFrontEnd.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/Input.h"

namespace desktop {

namespace {
QDate toQDate(rt::Date d) {
    return QDate(d.year(), d.month(), d.day());
}
}  // namespace

DateBinding::DateBinding(QtFrontEnd& fe, ui::Control& c, QWidget* parent)
    : ControlBinding(fe, c, new QDateEdit(parent)), edit_(static_cast<QDateEdit*>(widget())) {
    edit_->setCalendarPopup(true);
    edit_->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    edit_->calendarWidget()->setFirstDayOfWeek(Qt::Sunday);
    QObject::connect(edit_, &QDateEdit::dateChanged, this, [this](QDate d) {
        // Only the calendar changes the date on its own: the keys are the model's.
        auto* picker = as<ui::DatePicker>();
        if (!picker || !d.isValid()) return;
        QMetaObject::invokeMethod(
            this,
            [this, d] {
                // The picker is fetched anew because the control may have been detached since the
                // call was queued.
                auto* picker = as<ui::DatePicker>();
                if (!picker) return;
                fe_.safely([&] { ui::Input::pickDate(*picker, d.year(), d.month(), d.day()); });
                if (control()) sync(ui::Prop::Value);
            },
            Qt::QueuedConnection);
    });
}

void DateBinding::sync(ui::Prop p) {
    auto* picker = as<ui::DatePicker>();
    if (!picker) return;
    switch (p) {
    case ui::Prop::Value: {
        QSignalBlocker block(edit_);
        edit_->setDate(toQDate(picker->value()));
        break;
    }
    case ui::Prop::Style: {
        QSignalBlocker block(edit_);
        // The limits go first and the date last. Qt moves a date that falls outside new limits:
        // with 10 May shown, a minimum of 1 June makes it 1 June, and the last call then puts the
        // model's value in its place.
        edit_->setMinimumDate(picker->minDate() ? toQDate(*picker->minDate()) : QDate(100, 1, 1));
        edit_->setMaximumDate(picker->maxDate() ? toQDate(*picker->maxDate()) : QDate(9999, 12, 31));
        edit_->setDate(toQDate(picker->value()));
        break;
    }
    default: ControlBinding::sync(p);
    }
}

MouseRoute DateBinding::mouseRoute(QWidget*, const QMouseEvent& e) const {
    // The left button drops the calendar down.
    const bool left = e.button() == Qt::LeftButton || (e.buttons() & Qt::LeftButton);
    return left ? MouseRoute::ModelAndWidget : MouseRoute::Model;
}

void DateBinding::click(QPoint, int, int) {
    // A date picker is clicked by picking a day in its calendar.
}

}  // namespace desktop
