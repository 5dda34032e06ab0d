/*
 * Shows labels, frames and 3-D panels through QLabel and QGroupBox widgets. The constructor picks
 * the widget from the control's kind, and sync() then finds the model's type by dynamic_cast, so
 * each cast to a Qt class relies on both choosing alike. Text, colours and style of a label all
 * end in syncFill(), because its background depends on the three together. Properties not treated
 * here go to ControlBinding.
 */
#include "desktop/CaptionBinding.h"

#include <QGroupBox>
#include <QLabel>

#include "desktop/Twips.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel3D.h"

namespace desktop {

namespace {

Qt::Alignment horizontal(ui::Alignment a) {
    switch (a) {
    case ui::Alignment::Right: return Qt::AlignRight;
    case ui::Alignment::Center: return Qt::AlignHCenter;
    default: return Qt::AlignLeft;
    }
}

// Only 1 is sunken and any other value is raised; a bevel of 0 is sorted out by the caller, which
// then draws no frame.
QFrame::Shadow shadowOf(int bevel) {
    return bevel == 1 ? QFrame::Sunken : QFrame::Raised;
}

}  // namespace

QWidget* CaptionBinding::make(ui::Control& c, QWidget* parent) {
    if (c.kind() == ui::Kind::Frame) {
        auto* g = new QGroupBox(parent);
        g->setAutoFillBackground(true);
        return g;
    }
    auto* l = new QLabel(parent);
    l->setTextFormat(Qt::PlainText);
    l->setAutoFillBackground(true);
    return l;
}

CaptionBinding::CaptionBinding(QtFrontEnd& fe, ui::Control& c, QWidget* parent) : ControlBinding(fe, c, make(c, parent)) {}

void CaptionBinding::syncFill(const ui::Label& label) {
    // A label without caption or border only carries a hint behind other
    // controls: it shows the window through, never covering a neighbour.
    const bool bare = label.caption().empty() && label.borderStyle() == 0 && label.backColor() == ui::colors::ButtonFace;
    widget()->setAutoFillBackground(label.opaque() && !bare);
    widget()->update();
}

void CaptionBinding::sync(ui::Prop p) {
    ui::Control* c = control();
    if (!c) return;
    auto* label = dynamic_cast<ui::Label*>(c);
    auto* panel = dynamic_cast<ui::Panel3D*>(c);
    auto* frame = dynamic_cast<ui::Frame*>(c);
    switch (p) {
    case ui::Prop::Text:
        if (label) static_cast<QLabel*>(widget())->setText(withoutMnemonic(qs(label->caption())));
        if (panel) static_cast<QLabel*>(widget())->setText(withoutMnemonic(qs(panel->caption())));
        // The title keeps its "&" marks, since QGroupBox reads them itself; a plain QLabel without
        // a buddy would show them, so they are stripped above.
        if (frame) static_cast<QGroupBox*>(widget())->setTitle(qs(frame->caption()));
        if (label && label->autoSize()) syncGeometry();
        if (label) syncFill(*label);
        break;
    case ui::Prop::Colors:
        ControlBinding::sync(p);
        if (label) syncFill(*label);
        break;
    case ui::Prop::Style:
        if (label) {
            auto* l = static_cast<QLabel*>(widget());
            l->setAlignment(horizontal(label->alignment()) | Qt::AlignTop);
            l->setWordWrap(label->wordWrap());
            l->setFrameStyle(label->borderStyle() == 1 ? (QFrame::Panel | QFrame::Sunken) : QFrame::NoFrame);
            syncFill(*label);
            // Comes after wrap and frame are set, because an auto-sized label is measured by a
            // size hint that depends on both.
            syncGeometry();
        }
        if (panel) {
            auto* l = static_cast<QLabel*>(widget());
            l->setAlignment(horizontal(panel->alignment()) | Qt::AlignVCenter);
            if (panel->bevelOuter() == 0 && panel->bevelInner() == 0) {
                l->setFrameStyle(QFrame::NoFrame);
            } else {
                // The outer bevel decides the look and the inner one counts only when there is no
                // outer. With both present the line is doubled: a bevel width of 3 gives 6 pixels,
                // and a width of 0 is raised to 1 and gives 2.
                const int bevel = panel->bevelOuter() != 0 ? panel->bevelOuter() : panel->bevelInner();
                l->setFrameStyle(QFrame::Panel | shadowOf(bevel));
                l->setLineWidth(std::max(1, panel->bevelWidth()) * ((panel->bevelOuter() && panel->bevelInner()) ? 2 : 1));
            }
        }
        break;
    default: ControlBinding::sync(p);
    }
}

void CaptionBinding::syncGeometry() {
    // The base places the widget and gives it the model's size first; the resize below then
    // replaces only the size and keeps the position.
    ControlBinding::syncGeometry();
    // An auto-sized label takes the size of its caption.
    if (auto* label = dynamic_cast<ui::Label*>(control()); label && label->autoSize())
        widget()->resize(widget()->sizeHint());
}

}  // namespace desktop
