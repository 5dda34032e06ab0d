#pragma once
// The report preview: its current page painted by the shared report painter
// at the control's zoom and scroll offsets. Keys and clicks are the model's
// (ReportView scrolls and turns pages itself).
#include "desktop/ControlBinding.h"

namespace desktop {

class ReportViewBinding : public ControlBinding {
public:
    ReportViewBinding(QtFrontEnd& fe, ui::Control& c, QWidget* parent);
    void sync(ui::Prop p) override;
};

}  // namespace desktop
