/*
 * Gives a model button, check box or option its Qt widget and keeps that widget in step with the
 * model. The constructor picks the widget by the control's kind; after that, sync copies one
 * property at a time from model to widget, leaving other properties to ControlBinding. Mouse
 * events are routed to the model, and for a left press on a push button to the widget as well.
 */
#include "desktop/ButtonBinding.h"

#include <cstdlib>

#include <QCheckBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>

#include "platform/ui/CheckBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/OptionButton.h"

namespace desktop {

namespace {
// The least difference in grey between a caption and its fill that reads.
constexpr int ReadableContrast = 96;
}  // namespace

QAbstractButton* ButtonBinding::make(ui::Control& c, QWidget* parent) {
    switch (c.kind()) {
    case ui::Kind::CheckBox: {
        auto* b = new QCheckBox(parent);
        b->setTristate(true);
        return b;
    }
    case ui::Kind::OptionButton: {
        auto* b = new QRadioButton(parent);
        b->setAutoExclusive(false);   // the model keeps the group
        return b;
    }
    default: {
        auto* b = new QPushButton(parent);
        // Inside a dialog Qt makes push buttons auto-default, so focus alone could make one answer
        // Enter; here only the Style case of sync sets the default.
        b->setAutoDefault(false);
        return b;
    }
    }
}

ButtonBinding::ButtonBinding(QtFrontEnd& fe, ui::Control& c, QWidget* parent)
    : ControlBinding(fe, c, make(c, parent)), button_(static_cast<QAbstractButton*>(widget())) {
    button_->setAutoFillBackground(c.kind() != ui::Kind::CommandButton && c.kind() != ui::Kind::Button3D);
}

void ButtonBinding::sync(ui::Prop p) {
    ui::Control* c = control();
    if (!c) return;
    auto* cmd = dynamic_cast<ui::CommandButton*>(c);
    auto* chk = dynamic_cast<ui::CheckBox*>(c);
    auto* opt = dynamic_cast<ui::OptionButton*>(c);
    switch (p) {
    case ui::Prop::Text:
        if (cmd) button_->setText(qs(cmd->caption()));
        if (chk) button_->setText(qs(chk->caption()));
        if (opt) button_->setText(qs(opt->caption()));
        break;
    case ui::Prop::Value: {
        // Setting the state would emit the widget's toggled signals, as if the user had clicked; a
        // change coming from the model must stay silent.
        QSignalBlocker block(button_);
        if (chk) static_cast<QCheckBox*>(button_)->setCheckState(chk->value() == 1   ? Qt::Checked
                                                                 : chk->value() == 2 ? Qt::PartiallyChecked
                                                                                     : Qt::Unchecked);
        if (opt) button_->setChecked(opt->value());
        break;
    }
    case ui::Prop::Picture:
        if (cmd) {
            const QPixmap pix = picture(cmd->picture());
            button_->setIcon(QIcon(pix));
            // A null picture clears the icon but keeps the previous icon size.
            if (!pix.isNull()) button_->setIconSize(pix.size());
        }
        break;
    case ui::Prop::Style:
        if (cmd) static_cast<QPushButton*>(button_)->setDefault(cmd->isDefault());
        break;
    default: ControlBinding::sync(p);
    }
}

void ButtonBinding::syncColors() {
    ControlBinding::syncColors();
    ui::Control* c = control();
    if (c->kind() != ui::Kind::OptionButton && c->kind() != ui::Kind::CheckBox) return;
    const int fore = qGray(color(c->foreColor()).rgb());
    const int back = qGray(color(c->backColor()).rgb());
    // Fore 0 on back 60 differs by 60, under 96, so the ink turns white. Splitting at 128 leaves a
    // difference of at least 128 either way.
    if (std::abs(fore - back) >= ReadableContrast) return;
    QPalette pal = button_->palette();
    const QColor ink = back < 128 ? QColor(Qt::white) : QColor(Qt::black);
    for (auto group : {QPalette::Active, QPalette::Inactive})
        for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) pal.setColor(group, role, ink);
    button_->setPalette(pal);
}

MouseRoute ButtonBinding::mouseRoute(QWidget*, const QMouseEvent& e) const {
    // A move event carries no button of its own, so the held buttons count too; on release only
    // button() still names the left one.
    const bool left = e.button() == Qt::LeftButton || (e.buttons() & Qt::LeftButton);
    return qobject_cast<QPushButton*>(button_) && left ? MouseRoute::ModelAndWidget : MouseRoute::Model;
}

}  // namespace desktop
