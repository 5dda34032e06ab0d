/*
 * Starts a form with one text box through the driver, types into it and reads the same text back.
 */
#include <gtest/gtest.h>

#include "platform/ui/Driver.h"
#include "platform/ui/TextBox.h"

namespace {
class FrmSmoke : public ui::Form {
public:
    FrmSmoke() : ui::Form("FrmSmoke") {}
    ui::TextBox Txt{this, "Txt"};
};
}  // namespace

TEST(Smoke, TypesIntoABox) {
    ui::Driver d;
    auto& f = d.start<FrmSmoke>();
    d.type(f.Txt, "abc");
    EXPECT_EQ(f.Txt.text(), "abc");
}
