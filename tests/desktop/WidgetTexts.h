#pragma once
// What the model shows of a control and what its widget shows, to hold one
// against the other.
#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QString>
#include <optional>

#include "platform/ui/CheckBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Control.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Label.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/Panel3D.h"
#include "platform/ui/TextBox.h"

namespace desktoptest {

// Whether the model shows a control: it and every container are visible,
// and it is not parked out of sight (a button at -2000, -2000 that only takes
// the focus).
inline bool shownByModel(const ui::Control& c) {
    for (const ui::Control* p = &c; p; p = p->container())
        if (!p->visible()) return false;
    return c.width() > 0 && c.height() > 0 && c.left() + c.width() > 0 && c.top() + c.height() > 0;
}

// A caption without its access-key marks ("&Gravar" is "Gravar", "&&" one "&").
inline QString withoutMarks(QString s) {
    s.replace("&&", QString(QChar(0xE000)));
    s.remove('&');
    s.replace(QChar(0xE000), "&");
    return s;
}

// The caption or text the model gives a control; nothing for kinds without one.
inline std::optional<QString> modelText(const ui::Control& c) {
    auto q = [](const std::string& s) { return withoutMarks(QString::fromStdString(s)); };
    if (auto* l = dynamic_cast<const ui::Label*>(&c)) return q(l->caption());
    if (auto* p = dynamic_cast<const ui::Panel3D*>(&c)) return q(p->caption());
    if (auto* fr = dynamic_cast<const ui::Frame*>(&c)) return q(fr->caption());
    if (auto* b = dynamic_cast<const ui::CommandButton*>(&c)) return q(b->caption());
    if (auto* b = dynamic_cast<const ui::CheckBox*>(&c)) return q(b->caption());
    if (auto* b = dynamic_cast<const ui::OptionButton*>(&c)) return q(b->caption());
    if (auto* t = dynamic_cast<const ui::TextBox*>(&c)) {
        QString text = QString::fromStdString(t->text());
        // A password shows one mark per character; lines part without carriage returns.
        if (t->passwordChar() != 0) {
            const char32_t mark = t->passwordChar();
            return QString::fromUcs4(&mark, 1).repeated(static_cast<int>(text.toUcs4().size()));
        }
        if (t->multiLine()) text.remove('\r');
        return text;
    }
    return std::nullopt;
}

// What the widget shows as its caption or text.
inline std::optional<QString> widgetText(QWidget* w) {
    if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
    if (auto* g = qobject_cast<QGroupBox*>(w)) return withoutMarks(g->title());
    if (auto* b = qobject_cast<QAbstractButton*>(w)) return withoutMarks(b->text());
    if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
    if (auto* p = qobject_cast<QPlainTextEdit*>(w)) return p->toPlainText().remove('\r');
    if (auto* c = qobject_cast<QComboBox*>(w)) return c->currentText();
    // A control made of several widgets (the simple combo box) shows its text in its edit field.
    if (auto* e = w->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly)) return e->text();
    return std::nullopt;
}

}  // namespace desktoptest
