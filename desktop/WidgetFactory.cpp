/*
 * Picks the binding class for a component in one switch over its kind. Two filters come first: a
 * cast drops whatever is not a control, and the Form case drops windows. Most bindings are handed
 * the control as a plain ui::Control; the text kinds' binding takes the TextBox itself. Nothing is
 * kept between calls.
 */
#include "desktop/WidgetFactory.h"

#include "desktop/ButtonBinding.h"
#include "desktop/CaptionBinding.h"
#include "desktop/ComboBinding.h"
#include "desktop/DateBinding.h"
#include "desktop/GridBinding.h"
#include "desktop/ListBinding.h"
#include "desktop/PaintedBinding.h"
#include "desktop/ProgressBinding.h"
#include "desktop/ReportViewBinding.h"
#include "desktop/SimpleComboBinding.h"
#include "desktop/TextBinding.h"
#include "desktop/ToolbarBinding.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/TextBox.h"

namespace desktop {

ControlBinding* WidgetFactory::make(ui::Component& c, QtFrontEnd& fe, QWidget* parent) {
    // The cast tests the object itself, not its kind, so every case below can use *ctl without a
    // null check.
    auto* ctl = dynamic_cast<ui::Control*>(&c);
    if (!ctl) return nullptr;   // timers, menu entries, the common dialog
    switch (c.kind()) {
    // Without this case a form that passes the cast would fall to the default and get a
    // PaintedBinding.
    case ui::Kind::Form: return nullptr;
    case ui::Kind::TextBox:
    case ui::Kind::MaskEdBox: return new TextBinding(fe, static_cast<ui::TextBox&>(c), parent);
    case ui::Kind::ComboBox:
        // The style is set when the window is made, before it loads.
        if (static_cast<ui::ComboBox&>(c).style() == ui::ComboStyle::Simple)
            return new SimpleComboBinding(fe, *ctl, parent);
        return new ComboBinding(fe, *ctl, parent);
    // Kept apart from ComboBox because the style is asked only of a ui::ComboBox.
    case ui::Kind::DriveList: return new ComboBinding(fe, *ctl, parent);
    case ui::Kind::CommandButton:
    case ui::Kind::Button3D:
    case ui::Kind::CheckBox:
    case ui::Kind::OptionButton: return new ButtonBinding(fe, *ctl, parent);
    case ui::Kind::Label:
    case ui::Kind::Frame:
    case ui::Kind::Panel3D: return new CaptionBinding(fe, *ctl, parent);
    case ui::Kind::ListBox:
    case ui::Kind::DirList:
    case ui::Kind::FileList: return new ListBinding(fe, *ctl, parent);
    case ui::Kind::Grid: return new GridBinding(fe, *ctl, parent);
    case ui::Kind::DatePicker: return new DateBinding(fe, *ctl, parent);
    case ui::Kind::ProgressBar: return new ProgressBinding(fe, *ctl, parent);
    case ui::Kind::Toolbar: return new ToolbarBinding(fe, *ctl, parent);
    case ui::Kind::ReportView: return new ReportViewBinding(fe, *ctl, parent);
    default: return new PaintedBinding(fe, *ctl, parent);   // pictures, lines, shapes, unknown kinds
    }
}

}  // namespace desktop
