#include "desktop/ReportViewBinding.h"

#include <QPainter>

#include "desktop/PaintedWidget.h"
#include "desktop/ReportPainter.h"
#include "desktop/Twips.h"
#include "platform/report/ReportView.h"

namespace desktop {

ReportViewBinding::ReportViewBinding(QtFrontEnd& fe, ui::Control& c, QWidget* parent)
    : ControlBinding(fe, c, new PaintedWidget(parent)) {
    static_cast<PaintedWidget*>(widget())->painter = [this](QPainter& p) {
        if (auto* view = as<report::ReportView>()) ReportPainter::paintView(p, *view, 1.0 / TwipsPerPixel);
    };
}

void ReportViewBinding::sync(ui::Prop p) {
    if (!control()) return;
    switch (p) {
    case ui::Prop::Items:   // a new document, its first pages, its page counts
    case ui::Prop::Value:   // another page, zoom or scroll offset
        widget()->update();
        break;
    case ui::Prop::Geometry:
        ControlBinding::sync(p);
        widget()->update();   // a fitted page follows the control's size
        break;
    default: ControlBinding::sync(p);
    }
}

}  // namespace desktop
