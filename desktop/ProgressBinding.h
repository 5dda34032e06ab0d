#pragma once
// The progress bar: a QProgressBar without a text, as the windows show it.
#include <QProgressBar>

#include "desktop/ControlBinding.h"

namespace desktop {

class ProgressBinding : public ControlBinding {
public:
    ProgressBinding(QtFrontEnd& fe, ui::Control& c, QWidget* parent);
    void sync(ui::Prop p) override;

private:
    QProgressBar* bar_;
};

}  // namespace desktop
