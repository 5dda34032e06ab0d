// A focus that handlers keep sending round settles through the Qt front end
// as it does headless: a sample window (written here, not a window of the
// system) whose box sends the focus on to its empty neighbour on entry and
// takes it back on leaving, clicked with the mouse on the offscreen platform.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "QtApplication.h"
#include "desktop/QtFrontEnd.h"
#include "platform/ui/Form.h"
#include "platform/ui/Instance.h"
#include "platform/ui/Services.h"
#include "platform/ui/TextBox.h"

namespace {

class FrmVaiVolta : public ui::Form {
public:
    int entries = 0;
    FrmVaiVolta() : ui::Form("FrmVaiVolta") {
        setCaption("Vai e volta");
        setClientSize(4800, 1800);
        TxtInicio.move(120, 120, 2700, 315);
        TxtData.move(120, 600, 2700, 315);
        TxtDestino.move(120, 1080, 2700, 315);
        TxtDestino.setText("1");
        // The date comes first; a destination not registered keeps the focus.
        TxtDestino.GotFocus = [this] {
            ++entries;
            if (TxtData.text().empty()) TxtData.setFocus();
        };
        TxtDestino.LostFocus = [this] {
            if (TxtDestino.text() == "1") TxtDestino.setFocus();
        };
    }
    ui::TextBox TxtInicio{this, "TxtInicio"};
    ui::TextBox TxtData{this, "TxtData"};
    ui::TextBox TxtDestino{this, "TxtDestino"};
};

using FocusSettles = desktoptest::FrontEndTest;

TEST_F(FocusSettles, AClickIntoABoxWhoseHandlersSendTheFocusRoundReturns) {
    FrmVaiVolta* f = &desktoptest::ShowModeless<FrmVaiVolta>();
    ASSERT_EQ(ui::activeControl(), &f->TxtInicio);
    QWidget* box = fe->widgetOf(f->TxtDestino);
    ASSERT_TRUE(box);

    desktoptest::ClickAt(box, QPointF(4, box->height() / 2));
    QCoreApplication::processEvents();

    EXPECT_EQ(f->entries, 2) << "once in, once back from the date";
    EXPECT_EQ(ui::activeControl(), &f->TxtDestino);
    EXPECT_EQ(QApplication::focusWidget(), box) << "the widget's focus follows the model's";
}

}  // namespace
