// A phone box shows the longest number it takes, a mobile's
// "(11)99999-8888", whole: on the Qt desktop the number, in the box's own
// font, fits inside the box's frame and margins, so the box never scrolls
// it (what a box shows for the keys typed is the PhoneBoxes table's work).
// The boxes are found, not listed: every window the registry opens, a
// record brought up and each of its commands clicked as a clerk clicks
// them, and the windows those open (the extra phones, the references, the
// family) are looked through for the boxes with the phone mask; the shared
// phone-box table names them, so that a box that comes (or goes) is looked
// at.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QMessageBox>
#include <QStyle>
#include <QStyleOptionFrame>
#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "QtShop.h"
#include "core/Masks.h"
#include "core/WindowRegistry.h"
#include "platform/ui/Application.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/MaskEdBox.h"
#include "platform/ui/TextBox.h"
#include "support/PhoneBoxTable.h"

namespace {

using desktoptest::QtShop;

const QString LongestPhone = "(11)99999-8888";

// Keeps the program running while each window is opened and closed.
class PhoneDesk : public ui::Form {
public:
    PhoneDesk() : ui::Form("PhoneDesk") {}
};

bool IsPhoneBox(const ui::MaskEdBox& box)
{
    return box.mask() == core::PhoneMask || box.mask() == core::MobileMask;
}

// The width the line edit draws its text in: inside its frame, its text
// margins and the two pixels Qt keeps at each side, less the cursor's.
int InnerWidth(const QLineEdit& edit)
{
    QStyleOptionFrame opt;
    opt.initFrom(&edit);
    opt.rect = edit.contentsRect();
    opt.lineWidth = edit.hasFrame() ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, &edit) : 0;
    opt.midLineWidth = 0;
    opt.state |= QStyle::State_Sunken;
    const QRect contents = edit.style()->subElementRect(QStyle::SE_LineEditContents, &opt, &edit);
    const QMargins margins = edit.textMargins();
    const int cursor = edit.style()->pixelMetric(QStyle::PM_TextCursorWidth, &opt, &edit);
    return contents.width() - margins.left() - margins.right() - 2 * 2 - 1 - std::max(cursor, 1);
}

class PhoneWidths : public ::testing::Test {
protected:
    PhoneWidths()
    {
        shop.unexpectedBoxesFail = false;
        // A question is answered No, as the clerk who only looks answers it.
        shop.boxPolicy = [](const QMessageBox&) { return std::string("Não"); };
        desk = &shop.show<PhoneDesk>();
        shop.idle = [this] {
            ui::Form* f = ui::Application::instance().activeForm();
            if (!f || f == desk || !f->loaded() || !f->visible() || !f->shownModal()
                || std::find(looking.begin(), looking.end(), f) != looking.end())
                return;
            // A window a command of the window looked through opened.
            if (looking.size() == 1)
                lookThrough(*f);
            leave(*f);
        };
    }

    ~PhoneWidths() override
    {
        shop.idle = {};
        shop.boxPolicy = {};
    }

    bool here(const ui::Form& w) const
    {
        return w.loaded() && w.visible() && ui::Application::instance().activeForm() == &w;
    }

    void leave(ui::Form& f)
    {
        for (int i = 0; i < 3 && f.loaded() && f.visible(); ++i) {
            shop.closeBox(f);
            QCoreApplication::processEvents();
        }
    }

    // Every phone box of `w` measured; then, for a window the registry
    // opened, a record brought up by its code, each of its commands but the
    // closing clicked (what clears the screen last), and the windows they
    // open looked through the same way.
    void lookThrough(ui::Form& w)
    {
        looking.push_back(&w);
        measure(w);
        if (looking.size() == 1) {
            // The code of a key of one or two parts (a bank's and a
            // branch's), box by box as the window leads.
            for (int part = 0; part < 2 && here(w); ++part) {
                auto* box = dynamic_cast<ui::TextBox*>(ui::Application::instance().activeControl());
                if (!box || (part > 0 && !box->text().empty()))
                    break;
                shop.type("1\n");
            }
            for (ui::CommandButton* b : testsupport::PhoneWalkCommands(w)) {
                if (!here(w))
                    break;
                if (!b->usable())
                    continue;
                shop.click(*b);
                // A button that first sends the clerk to an empty box (the
                // name the extra phones are kept under) is clicked again
                // once the box holds a name.
                auto* box = dynamic_cast<ui::TextBox*>(ui::Application::instance().activeControl());
                if (box && here(w) && &box->form() == &w && box->text().empty()
                    && !dynamic_cast<ui::MaskEdBox*>(box) && b->usable()) {
                    shop.type("Teste");
                    shop.click(*b);
                }
                if (here(w))
                    measure(w);
            }
        }
        looking.pop_back();
    }

    void measure(ui::Form& w)
    {
        std::string path;
        for (const ui::Form* f : looking)
            path += (path.empty() ? "" : ">") + f->name();
        for (ui::Component* c : w.components()) {
            auto* box = dynamic_cast<ui::MaskEdBox*>(c);
            if (!box || !IsPhoneBox(*box) || !box->usable())
                continue;
            auto* edit = qobject_cast<QLineEdit*>(shop.fe->widgetOf(*box));
            const std::string name = path + "." + box->displayName();
            if (!edit) {
                found[name] = "no line edit on the desktop";
                continue;
            }
            const int needed = QFontMetrics(edit->font()).horizontalAdvance(LongestPhone);
            const int inner = InnerWidth(*edit);
            found[name] = needed <= inner ? std::string()
                                          : "\"" + LongestPhone.toStdString() + "\" needs " + std::to_string(needed)
                                                + " px, the box shows " + std::to_string(inner) + " px ("
                                                + std::to_string(box->width()) + " twips wide)";
        }
    }

    QtShop shop{DOLVEX_SOURCE_DIR "/reportfiles"};
    ui::Form* desk = nullptr;
    std::vector<ui::Form*> looking;   // the window looked through, after the one that opened it
    std::map<std::string, std::string> found;   // box, what is wrong with its width
};

TEST_F(PhoneWidths, EveryPhoneBoxShowsAMobilesNumberWhole)
{
    for (const std::string& name : core::RegisteredWindows()) {
        if (testsupport::PhoneWalkNotOpened.count(name))
            continue;
        const bool running = shop.openRegistered(name, [this](ui::Form& f) {
            lookThrough(f);
            leave(f);
        });
        if (!running)
            break;
    }
    testsupport::ExpectThePhoneBoxTable(found, "found");
}

}  // namespace
