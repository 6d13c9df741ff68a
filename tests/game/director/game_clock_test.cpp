#include <gtest/gtest.h>

#include <climits>

#include "engine/core/engine.h"
#include "game/director/game_clock.h"
#include "tests/game/director/school_scene.h"

namespace st::game::test {
namespace {

// A director started once the program has run a while, as after the title screens: its first
// frame ticks at once, and then every second frame of 0.25 s.
class ClockTest : public ::testing::Test {
protected:
    ClockTest() {
        school.Tick(4);
        school.AddDirector();
        school.Tick();
    }
    std::string Label() { return school.director->textTime->text; }
    // Frames between two ticks.
    static constexpr int kFramesPerTick = 2;

    SchoolScene school;
};

TEST_F(ClockTest, FirstFrameTicksAtOnceAndTheFirstMinuteTakesNineteenMoreTicks) {
    EXPECT_EQ(school.director->iSecond, 1);
    EXPECT_EQ(Label(), "08:30");
    school.Tick(19 * kFramesPerTick - 1);
    EXPECT_EQ(Label(), "08:30");
    EXPECT_EQ(school.director->iSecond, 19);
    school.Tick();
    EXPECT_EQ(Label(), "08:31");
    EXPECT_EQ(school.director->iSecond, 0);
}

TEST_F(ClockTest, FortiethTickNineteenAndAHalfSecondsAfterTheFirstReads0832) {
    school.Tick(39 * kFramesPerTick - 1);  // 19.5 s minus one frame
    EXPECT_EQ(Label(), "08:31");
    school.Tick();
    EXPECT_EQ(Label(), "08:32");
    EXPECT_EQ(school.director->FrameCount(), 1 + 39 * kFramesPerTick);
}

TEST_F(ClockTest, MidnightWrapsToZero) {
    school.director->iHour = 23;
    school.director->iMinute = 59;
    school.director->iSecond = 19;
    school.Tick(kFramesPerTick);
    EXPECT_EQ(Label(), "00:00");
    EXPECT_EQ(school.director->iHour, 0);
}

TEST(ClockLongFrame, AThreeSecondFrameAdvancesOneTickOnly) {
    UseTestDataDirectory();
    Engine engine;  // real frame times
    GameObject& root = engine.scene().CreateObject("Root");
    GameManager& gm = root.AddComponent<GameManager>();
    gm.textTime = &engine.scene().CreateObject("Time", &root).AddComponent<Text>();
    engine.Tick(1.0f);
    ASSERT_EQ(gm.iSecond, 1);
    engine.Tick(3.0f);
    EXPECT_EQ(gm.iSecond, 2);
    EXPECT_EQ(gm.textTime->text, "08:30");
}

TEST(ClockCounting, CarriesAndFormats) {
    struct Case {
        int h, m, s;
        int want_h, want_m, want_s;
        const char* label;
    };
    const Case cases[] = {
        {8, 30, 0, 8, 30, 1, "08:30"},    {8, 30, 19, 8, 31, 0, "08:31"},
        {13, 4, 19, 13, 5, 0, "13:05"},   {23, 59, 19, 0, 0, 0, "00:00"},
        {9, 75, 3, 10, 0, 4, "10:00"},    // a minute set out of range by the scene carries at once
        {INT_MAX, INT_MAX, INT_MAX, 0, 0, 0, "00:00"},
    };
    for (const Case& c : cases) {
        int h = c.h, m = c.m, s = c.s;
        AdvanceClockTick(h, m, s);
        EXPECT_EQ(h, c.want_h) << c.label;
        EXPECT_EQ(m, c.want_m) << c.label;
        EXPECT_EQ(s, c.want_s) << c.label;
        EXPECT_EQ(FormatClock(h, m), c.label);
    }
}

}  // namespace
}  // namespace st::game::test
