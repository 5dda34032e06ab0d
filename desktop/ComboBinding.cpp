/*
 * Shows combo boxes and drive lists in a QComboBox and passes the person's choice back to the
 * model. Changes to the items or the chosen index are put off through later() and applied together
 * in applyLater(), while text and selection are written at once by showText(). Every write to the
 * widget runs with signals blocked. Row numbers go to the model unchanged, so the widget's rows
 * must stay in the order items() gives.
 */
#include "desktop/ComboBinding.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <algorithm>

#include "desktop/QtFrontEnd.h"
#include "desktop/TextBinding.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DriveList.h"
#include "platform/ui/Input.h"

namespace desktop {

ComboBinding::ComboBinding(QtFrontEnd& fe, ui::Control& c, QWidget* parent)
    : ControlBinding(fe, c, new QComboBox(parent)), combo_(static_cast<QComboBox*>(widget())) {
    // Without this Qt would add typed text to an editable box's list on Enter, and the rows would
    // no longer match the model's.
    combo_->setInsertPolicy(QComboBox::NoInsert);
    combo_->setMaxVisibleItems(8);
    // A choice from the drop-down list. It goes to the model once the list
    // has closed, as a person's choice of that item.
    QObject::connect(combo_, &QComboBox::activated, this, [this](int i) {
        QMetaObject::invokeMethod(
            this,
            [this, i] {
                // The control is looked up when the queued call runs, not when it is posted, and
                // again afterwards: the window may have been detached in between or by the
                // handlers.
                if (ui::Control* ctl = control()) fe_.safely([&] { ui::Input::chooseItem(*ctl, i); });
                // The widget shows the model's choice, whatever the handlers made of it.
                if (control()) applyLater(ui::Prop::ListIndex);
            },
            Qt::QueuedConnection);
    });
}

QStringList ComboBinding::items() const {
    QStringList out;
    if (auto* cb = dynamic_cast<ui::ComboBox*>(control()))
        for (int i = 0; i < cb->listCount(); ++i) out << qs(cb->list(i));
    if (auto* d = dynamic_cast<ui::DriveList*>(control()))
        for (const auto& s : d->drives()) out << qs(s);
    return out;
}

int ComboBinding::currentIndex() const {
    if (auto* cb = dynamic_cast<ui::ComboBox*>(control())) return cb->listIndex();
    if (auto* d = dynamic_cast<ui::DriveList*>(control())) {
        auto it = std::find(d->drives().begin(), d->drives().end(), d->drive());
        // A drive missing from the list gives -1, which QComboBox shows as no choice.
        return it == d->drives().end() ? -1 : static_cast<int>(it - d->drives().begin());
    }
    return -1;
}

void ComboBinding::sync(ui::Prop p) {
    ui::Control* c = control();
    if (!c) return;
    switch (p) {
    case ui::Prop::Items:
    case ui::Prop::ListIndex: later(p); break;
    case ui::Prop::Text:
    case ui::Prop::Selection: showText(); break;
    case ui::Prop::Style:
        if (auto* cb = dynamic_cast<ui::ComboBox*>(c)) {
            const bool editable = cb->style() != ui::ComboStyle::DropDownList;
            if (combo_->isEditable() != editable) {
                // Turning editing on makes Qt create a new line edit, so its set-up is repeated
                // after each such change. The completer is removed because it would fill in text
                // the model never had.
                combo_->setEditable(editable);
                if (QLineEdit* e = combo_->lineEdit()) {
                    TextBinding::setUpLineEdit(*e);
                    e->setCompleter(nullptr);
                }
            }
            later(ui::Prop::ListIndex);
        }
        break;
    default: ControlBinding::sync(p);
    }
}

void ComboBinding::applyLater(ui::Prop p) {
    if (p == ui::Prop::Items) {
        const QStringList now = items();
        // An unchanged list is left alone; the comparison stops at the first row that differs, and
        // only then is the list refilled.
        bool same = combo_->count() == now.size();
        for (int i = 0; same && i < now.size(); ++i) same = combo_->itemText(i) == now[i];
        if (!same) {
            QSignalBlocker block(combo_);
            combo_->clear();
            combo_->addItems(now);
        }
    }
    if (p == ui::Prop::Items || p == ui::Prop::ListIndex) {
        QSignalBlocker block(combo_);
        const int i = currentIndex();
        // The widget may still hold fewer rows than the model when only the index is applied:
        // index 5 with 3 rows shows no choice.
        combo_->setCurrentIndex(i < combo_->count() ? i : -1);
        // Setting the index also puts that item's text in the edit field, so the model's own text
        // and selection are written again after it.
        showText();
    }
}

void ComboBinding::showText() {
    auto* cb = dynamic_cast<ui::ComboBox*>(control());
    if (!cb || !combo_->isEditable()) return;
    QLineEdit* e = combo_->lineEdit();
    QSignalBlocker block(e);
    const QString t = qs(cb->text());
    // setText() moves the caret even when the text is the same, hence the comparison.
    if (e->text() != t) e->setText(t);
    TextBinding::showSelection(*e, *cb);
}

MouseRoute ComboBinding::mouseRoute(QWidget* target, const QMouseEvent& e) const {
    // The edit field places the caret with the left button; the rest of the
    // box drops its list down with it.
    const bool left = e.button() == Qt::LeftButton || (e.buttons() & Qt::LeftButton);
    (void)target;
    return left ? MouseRoute::ModelAndWidget : MouseRoute::Model;
}

void ComboBinding::beforeModelMouse() {
    // A box without an edit field has no caret to note, and afterModelMouse() then leaves the
    // model's selection as it is.
    notedValid_ = combo_->isEditable() && combo_->lineEdit();
    if (notedValid_) noted_ = TextBinding::selectionOf(*combo_->lineEdit());
}

void ComboBinding::afterModelMouse() {
    auto* cb = dynamic_cast<ui::ComboBox*>(control());
    if (!cb || !notedValid_) return;
    notedValid_ = false;
    ui::Input::select(*cb, noted_.first, noted_.second);
}

void ComboBinding::click(QPoint, int, int) {
    // A combo box is clicked by choosing an item of its list.
}

void ComboBinding::afterKey(int code, int shift) {
    if (!control()) return;
    if (code == ui::Key::F4 || (code == ui::Key::Down && (shift & ui::Mod::Alt))) combo_->showPopup();
}

}  // namespace desktop
