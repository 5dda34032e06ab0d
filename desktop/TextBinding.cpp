/*
 * Keeps a line edit or a multi-line edit in step with the model's text box, which owns the text
 * and selection. sync writes the model's state into the widget; for the mouse, beforeModelMouse
 * notes what the widget selected, and afterModelMouse either sends that to the model or, when the
 * press entered the box and the model chose a selection, puts the model's back. mouseRoute then
 * keeps the rest of that click from the widget. Selections are counted in characters on the
 * model's side and in UTF-16 units on Qt's, so each crossing converts them.
 */
#include "desktop/TextBinding.h"

#include <QMouseEvent>
#include <QScrollBar>
#include <QTextCursor>

#include "platform/ui/Input.h"

namespace desktop {

namespace {

Qt::Alignment horizontal(ui::Alignment a) {
    switch (a) {
    case ui::Alignment::Right: return Qt::AlignRight;
    case ui::Alignment::Center: return Qt::AlignHCenter;
    default: return Qt::AlignLeft;
    }
}

QString shown(const ui::TextBox& box) {
    const QString text = QString::fromStdString(box.text());
    if (box.passwordChar() == 0) return text;
    const char32_t c = box.passwordChar();
    // Counted in code points, so a character stored as a surrogate pair gets one mask character,
    // and caret positions in the masked text match the model's.
    return QString::fromUcs4(&c, 1).repeated(static_cast<int>(text.toUcs4().size()));
}

}  // namespace

QWidget* TextBinding::make(ui::TextBox& box, QWidget* parent) {
    if (box.multiLine()) {
        auto* w = new QPlainTextEdit(parent);
        w->setTabChangesFocus(true);
        w->setUndoRedoEnabled(false);
        w->viewport()->setMouseTracking(true);
        w->viewport()->setContextMenuPolicy(Qt::NoContextMenu);
        return w;
    }
    auto* w = new QLineEdit(parent);
    setUpLineEdit(*w);
    return w;
}

void TextBinding::setUpLineEdit(QLineEdit& edit) {
    edit.setFocusPolicy(Qt::NoFocus);
    edit.setContextMenuPolicy(Qt::NoContextMenu);
    edit.setDragEnabled(false);
    edit.setAcceptDrops(false);
    edit.setMouseTracking(true);
    edit.setClearButtonEnabled(false);
}

TextBinding::TextBinding(QtFrontEnd& fe, ui::TextBox& box, QWidget* parent) : ControlBinding(fe, box, make(box, parent)) {
    // Exactly one of the two casts succeeds, as make builds one kind or the other; later code
    // takes a null line_ to mean plain_ is set.
    line_ = qobject_cast<QLineEdit*>(widget());
    plain_ = qobject_cast<QPlainTextEdit*>(widget());
}

QString TextBinding::shownText() const {
    return shown(*as<ui::TextBox>());
}

void TextBinding::sync(ui::Prop p) {
    auto* box = as<ui::TextBox>();
    if (!box) return;
    switch (p) {
    case ui::Prop::Text: {
        const QString t = shownText();
        if (line_) {
            QSignalBlocker block(line_);
            if (line_->text() != t) line_->setText(t);
        } else if (plain_->toPlainText() != t) {
            QSignalBlocker block(plain_);
            plain_->setPlainText(t);
        }
        showSelection();
        break;
    }
    case ui::Prop::Selection:
        if (watching_) model_selected_ = true;
        showSelection();
        break;
    case ui::Prop::Style:
        if (line_) line_->setAlignment(horizontal(box->alignment()) | Qt::AlignVCenter);
        sync(ui::Prop::Text);   // the password character may have changed
        break;
    default: ControlBinding::sync(p);
    }
}

// For a text whose first character is a surrogate pair, a model selection starting at 1 with
// length 2 becomes units 2 to 4. Both ends are converted separately, because the length in units
// depends on the characters selected.
void TextBinding::showSelection(QLineEdit& edit, const ui::TextBox& box) {
    QSignalBlocker block(&edit);
    const QString t = edit.text();
    const int start = utf16Index(t, box.selStart());
    const int end = utf16Index(t, box.selStart() + box.selLength());
    if (end > start)
        edit.setSelection(start, end - start);
    else
        edit.setCursorPosition(start);
}

std::pair<int, int> TextBinding::selectionOf(const QLineEdit& edit) {
    const QString t = edit.text();
    if (!edit.hasSelectedText()) {
        const int caret = codePointIndex(t, edit.cursorPosition());
        return {caret, 0};
    }
    const int s = edit.selectionStart();
    const int e = s + static_cast<int>(edit.selectedText().size());
    const int start = codePointIndex(t, s);
    return {start, codePointIndex(t, e) - start};
}

void TextBinding::showSelection() {
    auto* box = as<ui::TextBox>();
    if (!box) return;
    if (line_) {
        showSelection(*line_, *box);
        return;
    }
    QSignalBlocker block(plain_);
    const QString t = plain_->toPlainText();
    QTextCursor cur = plain_->textCursor();
    // The first setPosition moves anchor and caret together; the second leaves the anchor, so the
    // caret ends at the selection's end.
    cur.setPosition(utf16Index(t, box->selStart()));
    cur.setPosition(utf16Index(t, box->selStart() + box->selLength()), QTextCursor::KeepAnchor);
    plain_->setTextCursor(cur);
}

MouseRoute TextBinding::mouseRoute(QWidget* target, const QMouseEvent& e) const {
    if (plain_)
        for (QWidget* w = target; w && w != plain_; w = w->parentWidget())
            if (qobject_cast<QScrollBar*>(w)) return MouseRoute::Widget;
    // The left button places the caret and selects; the others (the middle
    // button would paste the selection) reach only the model.
    const bool left = e.button() == Qt::LeftButton || (e.buttons() & Qt::LeftButton);
    // A new press clears the flag, so a click whose release never arrived cannot hold back the
    // next one.
    if (e.type() == QEvent::MouseButtonPress || e.type() == QEvent::MouseButtonDblClick) {
        entry_selection_ = false;
    } else if (entry_selection_) {
        // The moves and the release of the click that entered the box.
        if (e.type() == QEvent::MouseButtonRelease) entry_selection_ = false;
        return MouseRoute::Model;
    }
    return left ? MouseRoute::ModelAndWidget : MouseRoute::Model;
}

// Widget selection and focus must be read before the model acts: its handling may move the focus
// and sync a selection over the widget's. model_selected_ is cleared before watching starts, so
// only a sync during that handling counts.
void TextBinding::beforeModelMouse() {
    if (line_) {
        noted_ = selectionOf(*line_);
    } else {
        const QString t = plain_->toPlainText();
        const QTextCursor cur = plain_->textCursor();
        const int start = codePointIndex(t, cur.selectionStart());
        noted_ = {start, codePointIndex(t, cur.selectionEnd()) - start};
    }
    noted_valid_ = true;
    auto* box = as<ui::TextBox>();
    had_focus_ = box && box->hasFocus();
    model_selected_ = false;
    watching_ = true;
}

void TextBinding::afterModelMouse() {
    watching_ = false;
    auto* box = as<ui::TextBox>();
    if (!box || !noted_valid_) return;
    noted_valid_ = false;
    // Entered by this press: the selection its entry chose stands.
    if (!had_focus_ && box->hasFocus() && model_selected_) {
        entry_selection_ = true;
        showSelection();
        return;
    }
    // Otherwise the user's own caret or selection, noted before the model acted, wins over
    // whatever the model set meanwhile.
    ui::Input::select(*box, noted_.first, noted_.second);
}

}  // namespace desktop
