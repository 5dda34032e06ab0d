#pragma once
// The grid: a QTableWidget without Qt's own headers, the fixed rows and
// columns drawn as headings in the grid itself, as the windows count them.
// A click on a cell makes it current through the model.
#include <QTableWidget>

#include "desktop/ControlBinding.h"

namespace desktop {

class GridBinding : public ControlBinding {
public:
    GridBinding(QtFrontEnd& fe, ui::Control& c, QWidget* parent);

    void sync(ui::Prop p) override;
    MouseRoute mouseRoute(QWidget* target, const QMouseEvent& e) const override;
    void click(QPoint pos, int button, int shift) override;
    bool wheelScrolls() const override { return true; }

protected:
    void applyLater(ui::Prop p) override;

private:
    void fill();
    QTableWidget* table_;
};

}  // namespace desktop
