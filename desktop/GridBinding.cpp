#include "desktop/GridBinding.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>

#include "desktop/Twips.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Input.h"

namespace desktop {

namespace {
constexpr int RowHeightTwips = 240;
}

GridBinding::GridBinding(QtFrontEnd& fe, ui::Control& c, QWidget* parent)
    : ControlBinding(fe, c, new QTableWidget(parent)), table_(static_cast<QTableWidget*>(widget())) {
    table_->horizontalHeader()->hide();
    table_->verticalHeader()->hide();
    table_->verticalHeader()->setMinimumSectionSize(1);
    table_->verticalHeader()->setDefaultSectionSize(toPixels(RowHeightTwips));
    table_->horizontalHeader()->setMinimumSectionSize(0);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setSelectionBehavior(QAbstractItemView::SelectItems);
    table_->setWordWrap(false);
    table_->viewport()->setMouseTracking(true);
    table_->viewport()->setContextMenuPolicy(Qt::NoContextMenu);
}

void GridBinding::sync(ui::Prop p) {
    switch (p) {
    case ui::Prop::Items:
    case ui::Prop::Style:
    case ui::Prop::ListIndex: later(p); break;
    default: ControlBinding::sync(p);
    }
}

void GridBinding::applyLater(ui::Prop p) {
    auto* g = as<ui::Grid>();
    if (!g) return;
    if (p == ui::Prop::Items || p == ui::Prop::Style) fill();
    if (p == ui::Prop::Items || p == ui::Prop::ListIndex) {
        QSignalBlocker block(table_);
        if (g->row() < table_->rowCount() && g->col() < table_->columnCount()) table_->setCurrentCell(g->row(), g->col());
    }
}

void GridBinding::fill() {
    auto* g = as<ui::Grid>();
    QSignalBlocker block(table_);
    table_->setRowCount(g->rows());
    table_->setColumnCount(g->cols());
    const QColor heading = color(ui::colors::ButtonFace);
    for (int c = 0; c < g->cols(); ++c) table_->setColumnWidth(c, toPixels(g->colWidth(c)));
    for (int r = 0; r < g->rows(); ++r) {
        for (int c = 0; c < g->cols(); ++c) {
            QTableWidgetItem* item = table_->item(r, c);
            if (!item) {
                item = new QTableWidgetItem;
                table_->setItem(r, c, item);
            }
            const QString t = qs(g->textMatrix(r, c));
            if (item->text() != t) item->setText(t);
            const bool fixed = r < g->fixedRows() || c < g->fixedCols();
            item->setFlags(fixed ? Qt::ItemIsEnabled : (Qt::ItemIsEnabled | Qt::ItemIsSelectable));
            item->setBackground(fixed ? QBrush(heading) : QBrush());
        }
    }
}

MouseRoute GridBinding::mouseRoute(QWidget* target, const QMouseEvent&) const {
    for (QWidget* w = target; w && w != table_; w = w->parentWidget())
        if (qobject_cast<QScrollBar*>(w)) return MouseRoute::Widget;
    return MouseRoute::Model;
}

void GridBinding::click(QPoint pos, int button, int shift) {
    auto* g = as<ui::Grid>();
    if (!g || button != ui::Mouse::Left) return;
    const QModelIndex at = table_->indexAt(table_->viewport()->mapFrom(table_, pos));
    if (at.isValid())
        ui::Input::clickCell(*g, at.row(), at.column());
    else
        ControlBinding::click(pos, button, shift);
}

}  // namespace desktop
