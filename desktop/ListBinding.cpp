/*
 * Keeps a QListWidget in step with a list box, file list or folder list of the model. Changes of
 * items, index or top line go from sync through later() to applyLater, which refills the widget if
 * its lines differ and ends in showIndex. The other way, scrolling by the person goes from the
 * scroll bar through scrolled() to the model. Rows and model lines match only while both counts
 * agree, so both paths check that first. The flag showing_ marks the binding's own changes, so
 * that they are not taken for the person's.
 */
#include "desktop/ListBinding.h"

#include <QMouseEvent>
#include <QScrollBar>

#include "desktop/QtFrontEnd.h"
#include "platform/ui/DirList.h"
#include "platform/ui/FileList.h"
#include "platform/ui/Input.h"
#include "platform/ui/ListBox.h"

namespace desktop {

ListBinding::ListBinding(QtFrontEnd& fe, ui::Control& c, QWidget* parent)
    : ControlBinding(fe, c, new QListWidget(parent)), list_(static_cast<QListWidget*>(widget())) {
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setUniformItemSizes(true);
    // Without tracking, Qt reports moves only while a button is down. The viewport, not the list
    // around it, receives the mouse.
    list_->viewport()->setMouseTracking(true);
    list_->viewport()->setContextMenuPolicy(Qt::NoContextMenu);
    list_->setDragEnabled(false);
    // This signal also comes when the binding scrolls the list itself, and a QSignalBlocker on
    // list_ does not stop it, as the scroll bar is another object. That is what showing_ is for.
    connect(list_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { scrolled(); });
}

// The person scrolled the list: the model's top line is the one shown.
void ListBinding::scrolled() {
    auto* l = dynamic_cast<ui::ListBox*>(control());
    // While the widget waits for its refill (say 10 rows against 12 lines in the model), its row
    // numbers say nothing about the model's lines.
    if (!l || showing_ || list_->count() != l->listCount()) return;
    const QModelIndex top = list_->indexAt(QPoint(1, 1));
    if (top.isValid() && top.row() != l->topIndex()) fe_.safely([&] { ui::Input::scrollList(*l, top.row()); });
}

// Counts whole lines: a viewport of 100 pixels with rows of 17 gives 5. Row 0 can speak for the
// rest because the item sizes are set as uniform.
int ListBinding::linesShown() const {
    if (!list_->isVisible() || list_->count() == 0) return 0;
    const int row = list_->sizeHintForRow(0);
    return row > 0 ? list_->viewport()->height() / row : 0;
}

QStringList ListBinding::items() const {
    QStringList out;
    ui::Control* c = control();
    if (auto* l = dynamic_cast<ui::ListBox*>(c))
        for (int i = 0; i < l->listCount(); ++i) out << qs(l->list(i));
    if (auto* f = dynamic_cast<ui::FileList*>(c))
        for (const auto& s : f->files()) out << qs(s);
    if (auto* d = dynamic_cast<ui::DirList*>(c)) {
        // The open path's entries above the sub-folders, as the model counts them.
        for (const auto& s : d->pathEntries()) out << qs(s);
        for (const auto& s : d->folders()) out << qs(s);
    }
    return out;
}

int ListBinding::listIndex() const {
    ui::Control* c = control();
    if (auto* l = dynamic_cast<ui::ListBox*>(c)) return l->listIndex();
    if (auto* f = dynamic_cast<ui::FileList*>(c)) return f->listIndex();
    // Widget rows count the path entries first. With 3 of them, sub-folder 0 is row 3 and a model
    // index of -1 is row 2, the last path entry.
    if (auto* d = dynamic_cast<ui::DirList*>(c)) return static_cast<int>(d->pathEntries().size()) + d->listIndex();
    return -1;
}

void ListBinding::sync(ui::Prop p) {
    ui::Control* c = control();
    if (!c) return;
    switch (p) {
    case ui::Prop::Items:
    case ui::Prop::ListIndex:
    case ui::Prop::TopIndex: later(p); break;
    case ui::Prop::Style: {
        auto* l = dynamic_cast<ui::ListBox*>(c);
        const int multi = l ? l->multiSelect() : 0;
        list_->setSelectionMode(multi == 2   ? QAbstractItemView::ExtendedSelection
                                : multi == 1 ? QAbstractItemView::MultiSelection
                                             : QAbstractItemView::SingleSelection);
        // The selection is laid on again, since multiSelect also decides which way showIndex marks
        // the lines.
        later(ui::Prop::ListIndex);
        break;
    }
    default: ControlBinding::sync(p);
    }
}

// Must agree with the size of items(): if the two differed, showIndex would ask for a refill, and
// the refill would end in showIndex again, without end.
int ListBinding::count() const {
    ui::Control* c = control();
    if (auto* l = dynamic_cast<ui::ListBox*>(c)) return l->listCount();
    if (auto* f = dynamic_cast<ui::FileList*>(c)) return static_cast<int>(f->files().size());
    if (auto* d = dynamic_cast<ui::DirList*>(c)) return static_cast<int>(d->pathEntries().size() + d->folders().size());
    return 0;
}

void ListBinding::applyLater(ui::Prop p) {
    switch (p) {
    case ui::Prop::Items: {
        const QStringList now = items();
        bool same = list_->count() == now.size();
        // The counts are compared first, so item(i) exists for each i reached. Equal lists are not
        // refilled.
        for (int i = 0; same && i < now.size(); ++i) same = list_->item(i)->text() == now[i];
        if (!same) {
            QSignalBlocker block(list_);
            // The old value is put back rather than false, so that a nested call does not lower
            // the flag for the one around it.
            const bool wasShowing = showing_;
            showing_ = true;
            list_->clear();
            list_->addItems(now);
            showing_ = wasShowing;
        }
        showIndex();
        break;
    }
    case ui::Prop::ListIndex:
    case ui::Prop::TopIndex: showIndex(); break;
    default: break;
    }
}

void ListBinding::showIndex() {
    // An index can be applied before the lines it points at are in the widget. The refill asked
    // for here comes back to this method.
    if (list_->count() != count()) {
        later(ui::Prop::Items);   // the items are refilled first
        return;
    }
    QSignalBlocker block(list_);
    const bool wasShowing = showing_;
    showing_ = true;
    auto* l = dynamic_cast<ui::ListBox*>(control());
    if (l && l->multiSelect() != 0) {
        for (int i = 0; i < list_->count(); ++i) list_->item(i)->setSelected(l->selected(i));
        // NoUpdate moves the current row alone; a plain setCurrentRow would also change the
        // selection just set.
        if (l->listIndex() >= 0) list_->setCurrentRow(l->listIndex(), QItemSelectionModel::NoUpdate);
    } else {
        const int i = listIndex();
        if (i >= 0 && i < list_->count())
            list_->setCurrentRow(i);
        else {
            list_->clearSelection();
            list_->setCurrentRow(-1);
        }
    }
    // Comes after the current row is set, because that may scroll the list too. File and folder
    // lists have no top line here, so their chosen line is just brought into sight.
    if (l && l->topIndex() >= 0 && l->topIndex() < list_->count())
        list_->scrollToItem(list_->item(l->topIndex()), QAbstractItemView::PositionAtTop);
    else if (!l && listIndex() >= 0 && listIndex() < list_->count())
        list_->scrollToItem(list_->item(listIndex()));
    showing_ = wasShowing;
}

MouseRoute ListBinding::mouseRoute(QWidget* target, const QMouseEvent&) const {
    for (QWidget* w = target; w && w != list_; w = w->parentWidget())
        if (qobject_cast<QScrollBar*>(w)) return MouseRoute::Widget;
    return MouseRoute::Model;
}

// The line was taken at the press (itemAt); the release chooses nothing more.
void ListBinding::click(QPoint, int, int) {}

std::optional<int> ListBinding::itemAt(QPoint pos) const {
    ui::Control* c = control();
    if (!c) return std::nullopt;
    // The position is in the list's coordinates, while indexAt wants the viewport's, which lie
    // inside the frame. A point below the last line gives no item.
    const QModelIndex at = list_->indexAt(list_->viewport()->mapFrom(list_, pos));
    if (!at.isValid()) return std::nullopt;
    const auto* d = dynamic_cast<ui::DirList*>(c);
    // The reverse of listIndex: with 3 path entries, row 4 is sub-folder 1 and row 1 becomes -2.
    return d ? at.row() - static_cast<int>(d->pathEntries().size()) : at.row();
}

}  // namespace desktop
