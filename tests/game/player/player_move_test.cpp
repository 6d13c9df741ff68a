// The keyboard walker: axes and the run key, the slope push, and the jump along its curve
// until the mover lands or hits something overhead only.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input_system.h"
#include "engine/physics/character_mover.h"
#include "game/player/jump_curve.h"
#include "game/player/player_controls.h"
#include "game/player/player_move.h"
#include "tests/game/player/fake_physics.h"

namespace st::game {
namespace {

// Drives the walker one frame at a time with injected keys and axes, and reads back what it asked
// of a fake mover. Walking is recorded in simpleMoves, while the slope push and the jump go into
// moves, so the two can be counted apart. The fake's grounded state, collision flags and ray hit
// are set by hand before a frame. The jump's landing rule and its curve are also checked as plain
// functions.
class WalkerTest : public ::testing::Test {
protected:
    WalkerTest() {
        EngineConfig config;
        config.deterministic = true;
        // A fixed step of 0.1 s lets the expected moves be worked out by hand: speed x 0.1 for
        // each frame.
        config.fixed_frame_dt = 0.1f;
        engine = std::make_unique<Engine>(config);
        body = &engine->scene().CreateObject("Player");
        walker = &body->AddComponent<PlayerMove>();
        walker->horizontalInputName = "Horizontal";
        walker->verticalInputName = "Vertical";
        walker->walkSpeed = 2;
        walker->runSpeed = 6;
        walker->runBuildUpSpeed = 1;
        walker->movementSpeed = 2;
        walker->runKey = "LeftShift";
        walker->jumpKey = "Space";
        walker->slopeForce = 5;
        walker->slopeForceRayLength = 1.5f;
        walker->jumpFallOff = List<Vec2>{Vec2(0, 1), Vec2(1, 0)};
        walker->jumpMultiplier = 10;
    }

    Input& input() { return engine->System<InputSystem>().input(); }
    void Frame() { engine->Tick(); }
    test::MoverRecord& mover() { return physics.mover(*body); }

    // Declared before the engine, so the fake is in place when the engine is built and is
    // destroyed after it.
    test::FakePhysicsScope physics;
    std::unique_ptr<Engine> engine;
    GameObject* body = nullptr;
    PlayerMove* walker = nullptr;
};

TEST_F(WalkerTest, AxesWalkAndTheRunKeyBuildsUpSpeed) {
    input().SetAxisOverride("Vertical", 1.0f);
    input().SetAxisOverride("Horizontal", 1.0f);
    Frame();
    ASSERT_EQ(mover().simpleMoves.size(), 1u);
    const Vec3 first = mover().simpleMoves[0];
    EXPECT_NEAR(glm::length(first), 2.0f, 1e-4f);  // diagonal shortened to length 1, times speed
    EXPECT_NEAR(first.x, first.z, 1e-4f);
    input().InjectKey("LeftShift", true);
    for (int i = 0; i < 3; ++i) Frame();
    // After 0.3 s of running the speed lies strictly between walkSpeed 2 and runSpeed 6: it builds
    // up over several frames and does not jump to the end value.
    EXPECT_GT(walker->movementSpeed, 2.0f);
    EXPECT_LT(walker->movementSpeed, 6.0f);
    EXPECT_FALSE(walker->isJumping);
}

TEST_F(WalkerTest, SlopePushesDownOnlyWhileMovingOnATiltedSurface) {
    RaycastHit tilted;
    tilted.normal = glm::normalize(Vec3(0, 1, 0.3f));
    physics.physics->hit = tilted;
    LogCapture log;
    Frame();
    EXPECT_TRUE(mover().moves.empty());  // standing still: no push
    input().SetAxisOverride("Vertical", 1.0f);
    Frame();
    ASSERT_EQ(mover().moves.size(), 1u);
    EXPECT_NEAR(mover().moves[0].y, -1.0f * 5 * 0.1f, 1e-5f);  // half height x force x dt
    EXPECT_EQ(log.Count("OnSlope"), 1u);
    // A default hit stands for level ground: the walker still moves, but no second push is added.
    RaycastHit flat;
    physics.physics->hit = flat;
    Frame();
    EXPECT_EQ(mover().moves.size(), 1u);
}

struct LandingCase {
    bool grounded;
    std::uint32_t flags;
    bool ends;
};

TEST(JumpLanding, GroundOrOverheadOnly) {
    // Hitting something overhead ends the jump only when it is the sole flag. Together with a side
    // contact it does not, so the flags are compared as a whole and not tested bit by bit.
    const LandingCase cases[] = {
        {true, kCollidedBelow, true},
        {false, kCollidedAbove, true},
        {false, kCollidedAbove | kCollidedSides, false},  // a wall in the air goes on
        {false, kCollidedSides, false},
        {false, kCollidedNone, false},
    };
    for (const LandingCase& c : cases) EXPECT_EQ(JumpLanded(c.grounded, c.flags), c.ends) << c.flags;
}

TEST_F(WalkerTest, JumpFollowsTheCurveUntilTheFirstLandingFrame) {
    // The fake has to be off the ground, or the jump would count as landed. The side flag stops
    // the overhead contact from ending it as well.
    mover().grounded = false;
    mover().flags = kCollidedSides | kCollidedAbove;
    input().InjectKey("Space", true);
    Frame();
    EXPECT_TRUE(walker->isJumping);
    // The slope limit is raised for the length of the jump and must be back at 45 once it ends.
    EXPECT_FLOAT_EQ(mover().slopeLimit, 90.0f);
    ASSERT_EQ(mover().moves.size(), 1u);
    EXPECT_NEAR(mover().moves[0].y, 1.0f * 10 * 0.1f, 1e-5f);  // curve(0) x multiplier x dt
    Frame();
    Frame();
    ASSERT_EQ(mover().moves.size(), 3u);
    EXPECT_NEAR(mover().moves[2].y, 0.8f * 10 * 0.1f, 1e-5f);  // curve(0.2)
    EXPECT_TRUE(walker->isJumping);  // the wall does not end it
    mover().flags = kCollidedAbove;  // overhead only
    Frame();
    EXPECT_FALSE(walker->isJumping);
    EXPECT_FLOAT_EQ(mover().slopeLimit, 45.0f);
    // The landing frame adds no move of its own, so the count stays at 3.
    EXPECT_EQ(mover().moves.size(), 3u);
}

TEST_F(WalkerTest, JumpKeyHeldDoesNotStartASecondJump) {
    mover().grounded = false;
    mover().flags = kCollidedNone;
    input().InjectKey("Space", true);
    Frame();
    input().InjectKey("Space", false);
    Frame();
    input().InjectKey("Space", true);  // pressed again in the air
    Frame();
    // A second sequence started by the new key press would add its own move in the third frame and
    // make 4.
    EXPECT_EQ(mover().moves.size(), 3u);  // one sequence, one move a frame
    mover().grounded = true;
    Frame();
    EXPECT_FALSE(walker->isJumping);
}

TEST(JumpCurve, LinearBetweenKeysAndHeldAtTheEnds) {
    const List<Vec2> keys{Vec2(1, 0), Vec2(0, 1), Vec2(0.5f, 0.8f)};  // unsorted
    EXPECT_FLOAT_EQ(EvaluateCurve(keys, -1), 1);
    // A quarter lies halfway between the keys at 0 and 0.5, so the value is halfway from 1 to 0.8.
    // At 0.75 it is halfway from 0.8 to 0. Both need the keys taken in order of time, not as
    // listed.
    EXPECT_FLOAT_EQ(EvaluateCurve(keys, 0.25f), 0.9f);
    EXPECT_FLOAT_EQ(EvaluateCurve(keys, 0.75f), 0.4f);
    EXPECT_FLOAT_EQ(EvaluateCurve(keys, 3), 0);
    EXPECT_FLOAT_EQ(EvaluateCurve(List<Vec2>{}, 0.5f), 0);
    // Two keys at one time leave no span to divide by; the value of the first one is used.
    EXPECT_FLOAT_EQ(EvaluateCurve(List<Vec2>{Vec2(0.5f, 2), Vec2(0.5f, 3)}, 0.5f), 2);  // same time
}

}  // namespace
}  // namespace st::game
