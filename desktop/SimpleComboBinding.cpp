/*
 * Shows a simple combo box as an edit field above an open list and carries changes both ways
 * between the widgets and the model. Model changes enter through sync: text and selection are
 * shown at once, while list changes go through later() and are shown by applyLater, which reloads
 * the lines before showIndex marks the current and top ones. The user's scrolling and caret go
 * back through ui::Input. The flag showing_, held while the binding moves the list itself, keeps
 * scrolled() from reporting that movement as the user's.
 */
#include "desktop/SimpleComboBinding.h"

#include <QMouseEvent>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include "desktop/QtFrontEnd.h"
#include "desktop/TextBinding.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Input.h"

namespace desktop {

// The row count is fixed here until the next call, so the view never sees it change outside a
// model reset; a null box gives no rows.
void ComboLinesModel::show(const ui::ComboBox* box) {
    beginResetModel();
    box_ = box;
    rows_ = box ? box->listCount() : 0;
    endResetModel();
}

int ComboLinesModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_;
}

QVariant ComboLinesModel::data(const QModelIndex& index, int role) const {
    // The row is checked against the box's present count rather than rows_, since the box may have
    // shrunk after the last show(); such a row yields an empty value.
    if (role != Qt::DisplayRole || !box_ || !index.isValid() || index.row() >= box_->listCount()) return {};
    return QString::fromStdString(box_->list(index.row()));
}

namespace {

// The view, its lines all of one size, measures one line for all; Qt measures
// the last, which in a list read on demand is a read at the far end of the
// table. The first line, read to be shown anyway, is as good a measure.
class FirstLineMeasure : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return QStyledItemDelegate::sizeHint(option, index.siblingAtRow(0));
    }
};

}  // namespace

SimpleComboBinding::SimpleComboBinding(QtFrontEnd& fe, ui::Control& c, QWidget* parent)
    : ControlBinding(fe, c, new QWidget(parent)),
      edit_(new QLineEdit(widget())),
      list_(new QListView(widget())),
      lines_(new ComboLinesModel(list_)) {
    list_->setModel(lines_);
    list_->setItemDelegate(new FirstLineMeasure(list_));
    TextBinding::setUpLineEdit(*edit_);
    widget()->setFocusProxy(edit_);   // the caret shows in the edit field
    list_->setFocusPolicy(Qt::NoFocus);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setUniformItemSizes(true);
    list_->viewport()->setMouseTracking(true);
    list_->viewport()->setContextMenuPolicy(Qt::NoContextMenu);
    list_->setDragEnabled(false);
    connect(list_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { scrolled(); });
}

void SimpleComboBinding::scrolled() {
    auto* cb = as<ui::ComboBox>();
    // Different counts mean the box's lines changed and the view has not been reloaded, so its row
    // numbers could name other lines.
    if (!cb || !control() || showing_ || lines_->rowCount() != cb->listCount()) return;
    const QModelIndex top = list_->indexAt(QPoint(1, 1));
    if (top.isValid() && top.row() != cb->topIndex()) fe_.safely([&] { ui::Input::scrollList(*cb, top.row()); });
}

int SimpleComboBinding::linesShown() const {
    if (!list_->isVisible() || lines_->rowCount() == 0) return 0;
    const int row = list_->sizeHintForRow(0);
    // Whole lines only: a viewport 100 pixels high with rows of 18 gives 5.
    return row > 0 ? list_->viewport()->height() / row : 0;
}

void SimpleComboBinding::syncGeometry() {
    ControlBinding::syncGeometry();
    // With a preferred height of 24 in a widget 150 high, the edit field takes 24 and the list
    // 126; in one only 20 high, the field takes 20 and the list none.
    const int h = std::min(edit_->sizeHint().height(), widget()->height());
    edit_->setGeometry(0, 0, widget()->width(), h);
    list_->setGeometry(0, h, widget()->width(), std::max(0, widget()->height() - h));
}

void SimpleComboBinding::sync(ui::Prop p) {
    if (!control()) return;
    switch (p) {
    case ui::Prop::Items:
    case ui::Prop::ListIndex:
    case ui::Prop::TopIndex: later(p); break;
    case ui::Prop::Text:
    case ui::Prop::Selection: showText(); break;
    case ui::Prop::Font:
        ControlBinding::sync(p);
        syncGeometry();   // the edit field is one line of the new font
        break;
    default: ControlBinding::sync(p);
    }
}

void SimpleComboBinding::applyLater(ui::Prop p) {
    auto* cb = as<ui::ComboBox>();
    const bool wasShowing = showing_;
    showing_ = true;
    if (p == ui::Prop::Items) {
        QSignalBlocker block(list_);
        lines_->show(cb);
    }
    showIndex();
    showing_ = wasShowing;
}

void SimpleComboBinding::showIndex() {
    auto* cb = as<ui::ComboBox>();
    // Blocking the list does not silence its scroll bar, a separate object whose valueChanged
    // reaches scrolled(); showing_ covers that.
    QSignalBlocker block(list_);
    const bool wasShowing = showing_;
    showing_ = true;
    const int i = cb->currentLine();
    const int n = lines_->rowCount();
    if (i >= 0 && i < n) {
        list_->setCurrentIndex(lines_->index(i));
    } else {
        list_->clearSelection();
        list_->setCurrentIndex({});
    }
    // Done after the current index, as setting that may scroll the list to reveal the line; the
    // model's top line has the last word.
    if (cb->topIndex() >= 0 && cb->topIndex() < n)
        list_->scrollTo(lines_->index(cb->topIndex()), QAbstractItemView::PositionAtTop);
    showing_ = wasShowing;
}

void SimpleComboBinding::showText() {
    auto* cb = as<ui::ComboBox>();
    QSignalBlocker block(edit_);
    const QString t = qs(cb->text());
    if (edit_->text() != t) edit_->setText(t);
    TextBinding::showSelection(*edit_, *cb);
}

MouseRoute SimpleComboBinding::mouseRoute(QWidget* target, const QMouseEvent& e) const {
    for (QWidget* w = target; w && w != widget(); w = w->parentWidget())
        if (qobject_cast<QScrollBar*>(w)) return MouseRoute::Widget;
    const bool left = e.button() == Qt::LeftButton || (e.buttons() & Qt::LeftButton);
    // The edit field places its caret itself, then tells the model.
    if (left && (target == edit_ || edit_->isAncestorOf(target))) return MouseRoute::ModelAndWidget;
    return MouseRoute::Model;
}

void SimpleComboBinding::beforeModelMouse() {
    // The caret is noted before the model handles the mouse, since a sync in between could run
    // showText and overwrite it in the widget.
    notedValid_ = true;
    noted_ = TextBinding::selectionOf(*edit_);
}

void SimpleComboBinding::afterModelMouse() {
    auto* cb = as<ui::ComboBox>();
    if (!cb || !notedValid_) return;
    notedValid_ = false;
    ui::Input::select(*cb, noted_.first, noted_.second);
}

void SimpleComboBinding::click(QPoint pos, int button, int shift) {
    ui::Control* c = control();
    if (!c || button != ui::Mouse::Left) return;
    // A line of the list was taken at the press (itemAt).
    if (list_->viewport()->rect().contains(list_->viewport()->mapFrom(widget(), pos))) return;
    ControlBinding::click(pos, button, shift);
}

// Positions in the edit field, or below the last line, give no item.
std::optional<int> SimpleComboBinding::itemAt(QPoint pos) const {
    if (!control()) return std::nullopt;
    const QPoint inList = list_->viewport()->mapFrom(widget(), pos);
    if (!list_->viewport()->rect().contains(inList)) return std::nullopt;
    const QModelIndex at = list_->indexAt(inList);
    if (!at.isValid()) return std::nullopt;
    return at.row();
}

}  // namespace desktop
