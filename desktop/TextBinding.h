#pragma once
// Text boxes and masked edit boxes: a QLineEdit, or a QPlainTextEdit for a
// multi-line box (chosen when the window loads). The widget never edits
// itself: it shows the model's text (the password character repeated for a
// password box) and the model's caret and selection; a caret placed or text
// selected with the mouse goes back to the model, except when the press
// brought the focus into the box and the box's entry chose a selection (the
// whole text selected on entry): that selection stands until the button is
// released, whatever the press and a slight drag would have made of it.
#include <QLineEdit>
#include <QPlainTextEdit>
#include <utility>

#include "desktop/ControlBinding.h"
#include "platform/ui/TextBox.h"

namespace desktop {

class TextBinding : public ControlBinding {
public:
    TextBinding(QtFrontEnd& fe, ui::TextBox& box, QWidget* parent);

    void sync(ui::Prop p) override;
    MouseRoute mouseRoute(QWidget* target, const QMouseEvent& e) const override;
    void beforeModelMouse() override;
    void afterModelMouse() override;
    bool wheelScrolls() const override { return plain_ != nullptr; }

    // Shared with the edit field of combo boxes.
    static void showSelection(QLineEdit& edit, const ui::TextBox& box);
    // Start and length of the widget's selection, in characters.
    static std::pair<int, int> selectionOf(const QLineEdit& edit);
    static void setUpLineEdit(QLineEdit& edit);

private:
    static QWidget* make(ui::TextBox& box, QWidget* parent);
    QString shownText() const;
    void showSelection();

    QLineEdit* line_ = nullptr;
    QPlainTextEdit* plain_ = nullptr;
    std::pair<int, int> noted_{0, 0};
    bool noted_valid_ = false;
    // Between a press and the model's handling of it: whether the box held
    // the focus before, and whether the model set its selection meanwhile.
    bool had_focus_ = false;
    bool watching_ = false;
    bool model_selected_ = false;
    // The press entered the box with a selection of the model's own: the
    // rest of that click leaves the widget's caret out.
    mutable bool entry_selection_ = false;
};

}  // namespace desktop
