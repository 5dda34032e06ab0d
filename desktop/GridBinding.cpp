#include "desktop/GridBinding.h"

#include <algorithm>

#include <QEvent>
#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>

#include "desktop/QtFrontEnd.h"
#include "desktop/Twips.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Input.h"

namespace desktop {

namespace {

// Sets a flag for the length of a scope.
struct Raised {
    explicit Raised(bool& f) : flag(f) { flag = true; }
    ~Raised() { flag = false; }
    bool& flag;
};

void shapeTable(QTableView* t) {
    t->horizontalHeader()->hide();
    t->verticalHeader()->hide();
    t->verticalHeader()->setMinimumSectionSize(1);
    t->verticalHeader()->setDefaultSectionSize(toPixels(ui::Grid::RowHeight));
    t->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    t->horizontalHeader()->setMinimumSectionSize(0);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->setSelectionBehavior(QAbstractItemView::SelectItems);
    t->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    // The model says which row is on top; the current cell moving never
    // scrolls the widget by itself.
    t->setAutoScroll(false);
    t->setWordWrap(false);
}

}  // namespace

GridBinding::GridBinding(QtFrontEnd& fe, ui::Control& c, QWidget* parent)
    : ControlBinding(fe, c, new QTableWidget(parent)), table_(static_cast<QTableWidget*>(widget())) {
    shapeTable(table_);
    // The grid's border, as wide as the model counts it.
    table_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    table_->setLineWidth(toPixels(ui::Grid::BorderWidth));
    table_->viewport()->setMouseTracking(true);
    table_->viewport()->setContextMenuPolicy(Qt::NoContextMenu);
    table_->viewport()->installEventFilter(this);

    headings_ = new QTableView(table_);
    shapeTable(headings_);
    headings_->setModel(table_->model());
    headings_->setFocusPolicy(Qt::NoFocus);
    headings_->setFrameStyle(QFrame::NoFrame);
    headings_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    headings_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    headings_->viewport()->setMouseTracking(true);
    headings_->viewport()->setContextMenuPolicy(Qt::NoContextMenu);
    headings_->hide();

    QObject::connect(table_->horizontalScrollBar(), &QScrollBar::valueChanged, headings_->horizontalScrollBar(),
                     &QScrollBar::setValue);
    QObject::connect(table_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        if (!applying_) scrolled();
    });
    // The scroll range follows the viewport's size: a grid made smaller may
    // push its top row up.
    QObject::connect(table_->verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] {
        placeHeadings();
        if (!applying_) scrolled();
    });
}

void GridBinding::sync(ui::Prop p) {
    switch (p) {
    case ui::Prop::Items:
    case ui::Prop::Style:
    case ui::Prop::ListIndex:
    case ui::Prop::TopIndex: later(p); break;
    default: ControlBinding::sync(p);
    }
}

void GridBinding::syncGeometry() {
    ControlBinding::syncGeometry();
    placeHeadings();
}

bool GridBinding::eventFilter(QObject* o, QEvent* e) {
    if (o == table_->viewport() && e->type() == QEvent::Resize) placeHeadings();
    return false;
}

void GridBinding::applyLater(ui::Prop p) {
    auto* g = as<ui::Grid>();
    if (!g) return;
    {
        Raised busy(applying_);
        if (p == ui::Prop::Items || p == ui::Prop::Style) fill();
        if (p == ui::Prop::Items || p == ui::Prop::ListIndex) {
            QSignalBlocker block(table_);
            if (g->row() < table_->rowCount() && g->col() < table_->columnCount())
                table_->setCurrentCell(g->row(), g->col());
        }
        if (p == ui::Prop::Items || p == ui::Prop::TopIndex) showTopRow();
    }
    // A top row the widget cannot show (the last rows in sight already)
    // goes back to the model as the one it shows.
    if (shownTopRow() != g->topRow()) scrolled();
}

void GridBinding::fill() {
    auto* g = as<ui::Grid>();
    QSignalBlocker block(table_);
    table_->setRowCount(g->rows());
    table_->setColumnCount(g->cols());
    const QColor heading = color(ui::colors::ButtonFace);
    for (int c = 0; c < g->cols(); ++c) {
        table_->setColumnWidth(c, toPixels(g->colWidth(c)));
        headings_->setColumnWidth(c, toPixels(g->colWidth(c)));
    }
    for (int r = 0; r < g->rows(); ++r) {
        headings_->setRowHidden(r, r >= g->fixedRows());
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
    placeHeadings();
}

// The heading rows lie over the top of the rows that scroll, which show
// from the scroll bar's value on: value v puts row v at the top, under the
// headings, and the top row v + fixed rows right below them.
void GridBinding::placeHeadings() {
    auto* g = as<ui::Grid>();
    if (!g) return;
    const int fixed = std::min(g->fixedRows(), table_->rowCount());
    if (fixed == 0) {
        headings_->hide();
        return;
    }
    const QRect area = table_->viewport()->geometry();
    headings_->setGeometry(area.left(), area.top(), area.width(), fixed * toPixels(ui::Grid::RowHeight));
    headings_->horizontalScrollBar()->setValue(table_->horizontalScrollBar()->value());
    headings_->show();
    headings_->raise();
}

int GridBinding::shownTopRow() const {
    auto* g = as<ui::Grid>();
    return table_->verticalScrollBar()->value() + (g ? g->fixedRows() : 0);
}

void GridBinding::showTopRow() {
    auto* g = as<ui::Grid>();
    // The scroll range as the rows now stand, not as Qt's delayed layout
    // would leave it until later.
    table_->doItemsLayout();
    table_->verticalScrollBar()->setValue(g->topRow() - g->fixedRows());
}

void GridBinding::scrolled() {
    if (telling_) return;
    telling_ = true;
    QMetaObject::invokeMethod(this, [this] { tellTopRow(); }, Qt::QueuedConnection);
}

void GridBinding::tellTopRow() {
    telling_ = false;
    // What the model asked for meanwhile is shown first; only a widget that
    // is on the screen, its rows laid out, says where it stands.
    flushPending();
    auto* g = as<ui::Grid>();
    if (!g || !table_->isVisible() || shownTopRow() == g->topRow()) return;
    const int top = shownTopRow();
    fe_.safely([&] { ui::Input::scrollGrid(*g, top); });
}

MouseRoute GridBinding::mouseRoute(QWidget* target, const QMouseEvent&) const {
    for (QWidget* w = target; w && w != table_; w = w->parentWidget())
        if (qobject_cast<QScrollBar*>(w)) return MouseRoute::Widget;
    return MouseRoute::Model;
}

void GridBinding::click(QPoint pos, int button, int shift) {
    auto* g = as<ui::Grid>();
    if (!g || button != ui::Mouse::Left) return;
    QModelIndex at;
    if (headings_->isVisible() && headings_->geometry().contains(pos))
        at = headings_->indexAt(headings_->viewport()->mapFrom(table_, pos));
    else
        at = table_->indexAt(table_->viewport()->mapFrom(table_, pos));
    if (at.isValid())
        ui::Input::clickCell(*g, at.row(), at.column());
    else
        ControlBinding::click(pos, button, shift);
}

}  // namespace desktop
