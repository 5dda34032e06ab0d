// Where a window lands when it centres itself on the screen.
#include <gtest/gtest.h>

#include "platform/ui/Driver.h"

namespace {

// A screen of odd size, so that the halves are rounded as a window expects.
class OddScreen : public ui::Driver {
public:
    int screenWidth() const override { return 12001; }
    int screenHeight() const override { return 9001; }
};

class FrmCentrada : public ui::Form {
public:
    FrmCentrada() : ui::Form("FrmCentrada") {}
};

TEST(FormPlacement, CentreOnScreenCentresTheOuterWindowRaisedByTheGivenTwips) {
    struct Case {
        int width, height, raise, left, top;
    };
    const Case cases[] = {
        {4000, 3001, 0, 4000, 3000},
        {4001, 3000, 0, 4000, 3000},
        {4000, 3001, 210, 4000, 2790},
        {4000, 3001, 800, 4000, 2200},
        {13001, 9500, 0, -500, -249},   // larger than the screen: off its edges
    };
    OddScreen d;
    for (const Case& c : cases) {
        FrmCentrada f;
        f.move(10, 20, c.width, c.height);
        f.centreOnScreen(c.raise);
        EXPECT_EQ(f.left(), c.left) << c.width << "x" << c.height << " raised " << c.raise;
        EXPECT_EQ(f.top(), c.top) << c.width << "x" << c.height << " raised " << c.raise;
        EXPECT_EQ(f.width(), c.width) << "the size stays";
        EXPECT_EQ(f.height(), c.height) << "the size stays";
    }
}

TEST(FormPlacement, TheHeadlessScreenIsTheStandardOne) {
    ui::Driver d;
    FrmCentrada f;
    f.move(0, 0, 6000, 4000);
    f.centreOnScreen(200);
    EXPECT_EQ(f.left(), (15360 - 6000) / 2);
    EXPECT_EQ(f.top(), (11520 - 4000) / 2 - 200);
}

}  // namespace
