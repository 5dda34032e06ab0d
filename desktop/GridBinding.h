#pragma once
// The grid: a QTableWidget without Qt's own headers, the fixed rows and
// columns drawn as headings in the grid itself, as the windows count them.
// The heading rows stay in place over the rows that scroll (a second view
// of the same cells laid over the top), so the grid's top row is the first
// scrolling row in sight, as the model has it: the model's top row scrolls
// the widget, and the wheel and the scroll bar scroll the model's. A click
// on a cell makes it current through the model.
#include <QTableView>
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
    void syncGeometry() override;
    // The heading rows follow the area the cells show in (a scroll bar
    // coming or going changes it).
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void fill();
    void placeHeadings();
    // The first scrolling row the widget shows.
    int shownTopRow() const;
    void showTopRow();
    // The widget scrolled by the person, or where the model's top row could
    // not be shown: the model hears of the row in sight once the event has
    // been handled.
    void scrolled();
    void tellTopRow();

    QTableWidget* table_;
    QTableView* headings_;
    bool applying_ = false;
    bool telling_ = false;
};

}  // namespace desktop
