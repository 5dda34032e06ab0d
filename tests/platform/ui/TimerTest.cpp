// Timers run on the program clock, so tests move time instead of sleeping.
#include <gtest/gtest.h>

#include "platform/ui/Driver.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Timer.h"

namespace {

// A splash that shows its boxes once, three seconds after loading.
class FrmSplash : public ui::Form {
public:
    int ticks = 0;
    int clockTicks = 0;
    FrmSplash() : ui::Form("FrmSplash") {
        TxtNome.setVisible(false);
        Timer1.setInterval(3000);
        Timer1.setEnabled(false);
        // Enabled here and not in the constructor, so the three seconds count from loading.
        Load = [this] { Timer1.setEnabled(true); };
        Timer1.Tick = [this] {
            ++ticks;
            TxtNome.setVisible(true);
            TxtNome.setFocus();
            // Makes the timer fire once; left on, it would tick 20 more times in the 60000 ms the
            // first test advances afterwards.
            Timer1.setEnabled(false);
        };
        // Never enabled explicitly, yet expected to tick: setting an interval is enough for a
        // timer that nobody has switched off.
        TmrHora.setInterval(1000);
        TmrHora.Tick = [this] { ++clockTicks; };
    }
    ui::Label Image1{this, "Image1"};
    ui::TextBox TxtNome{this, "TxtNome"};
    ui::Timer Timer1{this, "Timer1"};
    ui::Timer TmrHora{this, "TmrHora"};
};

TEST(Timer, FiresOnceAfterThreeSecondsOfClockTime) {
    ui::Driver d;
    auto& f = d.start<FrmSplash>();
    // One millisecond short of the interval, so the next advance of 1 lands exactly on 3000 and
    // pins the boundary.
    d.advance(2999);
    EXPECT_EQ(f.ticks, 0);
    EXPECT_FALSE(f.TxtNome.visible());
    d.advance(1);
    EXPECT_EQ(f.ticks, 1);
    EXPECT_TRUE(f.TxtNome.visible());
    EXPECT_EQ(d.focused(), &f.TxtNome);
    d.advance(60000);
    EXPECT_EQ(f.ticks, 1) << "the tick switched its timer off";
}

TEST(Timer, ARepeatingTimerFiresOncePerIntervalInOneLongAdvance) {
    ui::Driver d;
    auto& f = d.start<FrmSplash>();
    // Ticks fall due at 1000, 2000 and 3000; the remaining 500 ms do not reach a fourth.
    d.advance(3500);
    EXPECT_EQ(f.clockTicks, 3);
    EXPECT_EQ(d.clock().ticksMs(), 3500);
}

TEST(Timer, StopsWithItsWindow) {
    ui::Driver d;
    auto& f = d.start<FrmSplash>();
    d.advance(1000);
    f.unload();
    // Ten more ticks would fall due here if the timer outlived its window. The count is read
    // through f after the unload, so the form object must still exist then.
    d.advance(10000);
    EXPECT_EQ(f.clockTicks, 1);
}

}  // namespace
