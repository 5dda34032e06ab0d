#pragma once
// A combo box of the simple style (the lookup lists): an edit field with its
// list always open below it, as one widget made of a QLineEdit over a
// QListView. As everywhere, the model owns the text, caret, chosen item and
// top line; a press on a line of the list chooses that item, a double click
// raises the box's DblClick, and a caret placed in the edit field goes back
// to the model. The list highlights the model's current line (the chosen
// one, or the one the typing reached, which Enter takes), and a line brought to the top by the
// wheel or the scroll bar is told to the model as its top line. The view reads the box's lines through an item model that
// asks for a line only when the view shows it, so a list read on demand from
// a long table stays on demand on the screen.
#include <QAbstractListModel>
#include <QLineEdit>
#include <QListView>
#include <utility>

#include "desktop/ControlBinding.h"

namespace ui {
class ComboBox;
}

namespace desktop {

// The lines of a combo box as Qt's item model: the number of lines taken when
// the box's lines change, each line's text read from the box when asked for.
class ComboLinesModel : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;
    void show(const ui::ComboBox* box);
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    const ui::ComboBox* box_ = nullptr;
    int rows_ = 0;
};

class SimpleComboBinding : public ControlBinding {
public:
    SimpleComboBinding(QtFrontEnd& fe, ui::Control& c, QWidget* parent);

    void sync(ui::Prop p) override;
    MouseRoute mouseRoute(QWidget* target, const QMouseEvent& e) const override;
    void beforeModelMouse() override;
    void afterModelMouse() override;
    void click(QPoint pos, int button, int shift) override;
    std::optional<int> itemAt(QPoint pos) const override;
    bool wheelScrolls() const override { return true; }
    int linesShown() const override;

protected:
    void syncGeometry() override;
    void applyLater(ui::Prop p) override;

private:
    void showText();
    void showIndex();
    void scrolled();
    QLineEdit* edit_;
    QListView* list_;
    ComboLinesModel* lines_;
    std::pair<int, int> noted_{0, 0};
    bool notedValid_ = false;
    bool showing_ = false;   // the binding itself scrolls the list
};

}  // namespace desktop
