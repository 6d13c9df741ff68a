/*
 * Checks how injected finger events become the touch list that a frame reports. InjectTouch only
 * accepts or refuses an event; BeginFrame then gives each finger one phase, position and delta,
 * read through touches() or FindTouch(). Events for the next frame go in after EndFrame and before
 * BeginFrame, and FindTouch is called afresh for each check rather than keeping its result across
 * frames.
 */
#include "engine/input/input.h"

#include <gtest/gtest.h>

namespace st {
namespace {

// Steps a frame without injecting anything, so what the new frame shows comes from held fingers
// and from events still waiting.
void NextFrame(Input& input) {
    input.EndFrame();
    input.BeginFrame(0.016f);
}

TEST(Touches, TwoFingersAtOnceKeepTheirOwnPhasesAndMovement) {
    Input input;
    ASSERT_TRUE(input.InjectTouch(0, PointerPhase::Down, {100.0f, 500.0f}));
    ASSERT_TRUE(input.InjectTouch(1, PointerPhase::Down, {800.0f, 300.0f}));
    input.BeginFrame(0.016f);
    ASSERT_EQ(input.touches().size(), 2u);
    EXPECT_EQ(input.touches()[0].id, 0);
    EXPECT_EQ(input.touches()[1].id, 1);
    EXPECT_EQ(input.FindTouch(0)->phase, TouchPhase::Began);
    EXPECT_EQ(input.FindTouch(1)->phase, TouchPhase::Began);
    EXPECT_EQ(input.FindTouch(1)->position, glm::vec2(800.0f, 300.0f));

    input.EndFrame();
    // Two moves within one frame add up: from (100, 500) to (120, 480) the delta is (20, -20), not
    // the last step of (10, -10).
    ASSERT_TRUE(input.InjectTouch(0, PointerPhase::Move, {110.0f, 490.0f}));
    ASSERT_TRUE(input.InjectTouch(0, PointerPhase::Move, {120.0f, 480.0f}));
    input.BeginFrame(0.016f);
    EXPECT_EQ(input.FindTouch(0)->phase, TouchPhase::Moved);
    EXPECT_EQ(input.FindTouch(0)->delta, glm::vec2(20.0f, -20.0f));
    EXPECT_EQ(input.FindTouch(1)->phase, TouchPhase::Stationary);
    EXPECT_EQ(input.FindTouch(1)->delta, glm::vec2(0.0f));

    input.EndFrame();
    // The lift has a position of its own, so the Ended frame still reports movement: 800 to 805
    // gives a delta of (5, 0).
    ASSERT_TRUE(input.InjectTouch(1, PointerPhase::Up, {805.0f, 300.0f}));
    ASSERT_TRUE(input.InjectTouch(0, PointerPhase::Move, {125.0f, 480.0f}));
    input.BeginFrame(0.016f);
    EXPECT_EQ(input.FindTouch(0)->phase, TouchPhase::Moved);
    EXPECT_EQ(input.FindTouch(1)->phase, TouchPhase::Ended);
    EXPECT_EQ(input.FindTouch(1)->delta, glm::vec2(5.0f, 0.0f));

    // An ended touch is listed for one frame and then dropped. The finger still held stays, and
    // its start_position is the touch-down point despite the moves since.
    NextFrame(input);
    ASSERT_EQ(input.touches().size(), 1u);
    EXPECT_EQ(input.touches()[0].id, 0);
    EXPECT_EQ(input.touches()[0].phase, TouchPhase::Stationary);
    EXPECT_EQ(input.touches()[0].start_position, glm::vec2(100.0f, 500.0f));
    // Fingers do not move the mouse.
    EXPECT_FALSE(input.GetMouseButton(0));
    EXPECT_EQ(input.mouse_position(), glm::vec2(0.0f));
}

TEST(Touches, AQuickTapIsSeenBeganThenEnded) {
    Input input;
    // All four events arrive before the first frame, yet a finger shows one phase per frame, so
    // they are spread out. The move folds into the Began frame (x = 14), the lift waits for the
    // second frame (x = 20), and the new touch with the same id begins in the third.
    input.InjectTouch(3, PointerPhase::Down, {10.0f, 10.0f});
    input.InjectTouch(3, PointerPhase::Move, {14.0f, 10.0f});
    input.InjectTouch(3, PointerPhase::Up, {20.0f, 10.0f});
    input.InjectTouch(3, PointerPhase::Down, {50.0f, 50.0f});  // the same finger id again
    input.BeginFrame(0.016f);
    ASSERT_TRUE(input.FindTouch(3));
    EXPECT_EQ(input.FindTouch(3)->phase, TouchPhase::Began);
    EXPECT_EQ(input.FindTouch(3)->position, glm::vec2(14.0f, 10.0f));
    NextFrame(input);
    EXPECT_EQ(input.FindTouch(3)->phase, TouchPhase::Ended);
    EXPECT_EQ(input.FindTouch(3)->position, glm::vec2(20.0f, 10.0f));
    NextFrame(input);
    EXPECT_EQ(input.FindTouch(3)->phase, TouchPhase::Began);
    EXPECT_EQ(input.FindTouch(3)->position, glm::vec2(50.0f, 50.0f));
    NextFrame(input);
    EXPECT_EQ(input.FindTouch(3)->phase, TouchPhase::Stationary);
}

TEST(Touches, InconsistentFingersAreRefused) {
    Input input;
    std::string error;
    EXPECT_FALSE(input.InjectTouch(0, PointerPhase::Move, {1.0f, 1.0f}, &error));
    EXPECT_NE(error.find("without a touch down"), std::string::npos);
    EXPECT_FALSE(input.InjectTouch(0, PointerPhase::Up, {1.0f, 1.0f}, &error));
    // The refused move and lift must leave nothing behind, or this first real touch down would
    // fail.
    ASSERT_TRUE(input.InjectTouch(0, PointerPhase::Down, {1.0f, 1.0f}));
    EXPECT_FALSE(input.InjectTouch(0, PointerPhase::Down, {2.0f, 2.0f}, &error));
    EXPECT_NE(error.find("already down"), std::string::npos);
    // The finger is down here, so only the infinite coordinate can be the reason for the refusal.
    EXPECT_FALSE(input.InjectTouch(0, PointerPhase::Move, {std::numeric_limits<float>::infinity(), 2.0f}, &error));
    input.BeginFrame(0.016f);
    // The second touch down at (2, 2) and the infinite move were refused whole: one touch remains,
    // still at its first position.
    ASSERT_EQ(input.touches().size(), 1u);
    EXPECT_EQ(input.touches()[0].position, glm::vec2(1.0f, 1.0f));
}

}  // namespace
}  // namespace st
