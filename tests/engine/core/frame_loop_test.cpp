/*
 * Checks how the engine turns frame lengths into fixed steps and clock values. Each test makes a
 * deterministic engine with a chosen frame length, ticks it a set number of times, and reads the
 * counts of a Recorder or the engine's time.
 */
#include <gtest/gtest.h>

#include "tests/engine/core/test_behaviours.h"

namespace st::test {
namespace {

struct StepCase {
    float frame_dt;
    int frames;
    int expected_fixed_steps;
};

class FixedStepTest : public ::testing::TestWithParam<StepCase> {};

// Time left over from a frame is carried to the next. With 0.01 s frames the first gives no step,
// the second fills 0.02 s and gives one, so four frames give two. Update still runs once per
// frame, however many steps fit.
TEST_P(FixedStepTest, AccumulatesFixedStepsAndCapsLongFrames) {
    const StepCase c = GetParam();
    Engine engine(Deterministic(c.frame_dt));
    auto& rec = engine.scene().CreateObject("o").AddComponent<Recorder>();
    for (int i = 0; i < c.frames; ++i) engine.Tick();
    EXPECT_EQ(rec.fixed_updates, c.expected_fixed_steps);
    EXPECT_EQ(rec.updates, c.frames);
}

INSTANTIATE_TEST_SUITE_P(Cases, FixedStepTest,
                         ::testing::Values(StepCase{1.0f / 60.0f, 60, 50},  // 1 s of 0.02 steps
                                           StepCase{0.01f, 4, 2},           // two frames per step
                                           StepCase{0.05f, 2, 5},           // 2.5 steps per frame
                                           // a 2 s frame counts as 1/3 s: 16 steps, not 100
                                           StepCase{2.0f, 1, 16}));

TEST(FrameLoopTest, DeterministicTimeDerivesFromTheFrameCount) {
    Engine engine(Deterministic(0.1f));
    for (int i = 0; i < 50; ++i) engine.Tick(123.0f);  // the real dt is ignored
    EXPECT_EQ(engine.time().frame_count, 50);
    EXPECT_NEAR(engine.time().realtime, 5.0, 1e-6);
    EXPECT_NEAR(engine.time().time, 5.0, 1e-4);
    EXPECT_FLOAT_EQ(engine.time().delta_time, 0.1f);
}

TEST(FrameLoopTest, TimeScaleSlowsGameTimeButNotRealTime) {
    Engine engine(Deterministic(0.1f));
    // The static setter acts on the running engine, so it comes after the engine is made. Ten
    // frames of 0.1 s at half scale give 0.5 s of game time against 1 s of real time.
    Time::setTimeScale(0.5f);
    for (int i = 0; i < 10; ++i) engine.Tick();
    EXPECT_NEAR(engine.time().time, 0.5, 1e-4);
    EXPECT_NEAR(engine.time().realtime, 1.0, 1e-6);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.05f);
}

TEST(FrameLoopTest, LateStepFollowsUpdateEveryFrame) {
    Engine engine(Deterministic());
    auto& rec = engine.scene().CreateObject("o").AddComponent<Recorder>();
    for (int i = 0; i < 5; ++i) engine.Tick();
    EXPECT_EQ(rec.late_updates, 5);
}

}  // namespace
}  // namespace st::test
