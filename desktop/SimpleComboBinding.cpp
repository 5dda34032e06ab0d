#include "desktop/SimpleComboBinding.h"

#include <QMouseEvent>
#include <QScrollBar>

#include "desktop/TextBinding.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Input.h"

namespace desktop {

SimpleComboBinding::SimpleComboBinding(QtFrontEnd& fe, ui::Control& c, QWidget* parent)
    : ControlBinding(fe, c, new QWidget(parent)), edit_(new QLineEdit(widget())), list_(new QListWidget(widget())) {
    TextBinding::setUpLineEdit(*edit_);
    widget()->setFocusProxy(edit_);   // the caret shows in the edit field
    list_->setFocusPolicy(Qt::NoFocus);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setUniformItemSizes(true);
    list_->viewport()->setMouseTracking(true);
    list_->viewport()->setContextMenuPolicy(Qt::NoContextMenu);
    list_->setDragEnabled(false);
}

void SimpleComboBinding::syncGeometry() {
    ControlBinding::syncGeometry();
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
    if (p == ui::Prop::Items) {
        QStringList now;
        for (int i = 0; i < cb->listCount(); ++i) now << qs(cb->list(i));
        bool same = list_->count() == now.size();
        for (int i = 0; same && i < now.size(); ++i) same = list_->item(i)->text() == now[i];
        if (!same) {
            QSignalBlocker block(list_);
            list_->clear();
            list_->addItems(now);
        }
    }
    showIndex();
}

void SimpleComboBinding::showIndex() {
    auto* cb = as<ui::ComboBox>();
    QSignalBlocker block(list_);
    const int i = cb->listIndex();
    if (i >= 0 && i < list_->count()) {
        list_->setCurrentRow(i);
    } else {
        list_->clearSelection();
        list_->setCurrentRow(-1);
    }
    if (cb->topIndex() >= 0 && cb->topIndex() < list_->count())
        list_->scrollToItem(list_->item(cb->topIndex()), QAbstractItemView::PositionAtTop);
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
    const QPoint inList = list_->viewport()->mapFrom(widget(), pos);
    if (list_->viewport()->rect().contains(inList)) {
        const QModelIndex at = list_->indexAt(inList);
        if (at.isValid()) ui::Input::chooseItem(*c, at.row());
        return;
    }
    ControlBinding::click(pos, button, shift);
}

}  // namespace desktop
