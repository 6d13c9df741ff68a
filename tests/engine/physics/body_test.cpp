// Dynamic bodies: gravity on and off, velocity read and set, instant velocity change, frozen
// rotation, pose readback after Step; kinematic colliders keep the pose set by hand.
#include <gtest/gtest.h>

#include "tests/engine/physics/physics_test_util.h"

namespace st::physics {
namespace {

using test::Box;
using test::Sphere;

// Runs a PhysicsWorld in fixed 0.02 s steps and compares body state with simple hand-worked
// motion. The fixture puts a static floor into a fresh world for each test. A test then adds its
// bodies, sets their velocity or flags, steps the world and reads pose and velocity back. The
// tolerances are loose where the solver settles a contact and tight where nothing should disturb
// the motion.
constexpr float kDt = 0.02f;

class PhysicsBody : public ::testing::Test {
protected:
    // The box takes half extents, so a centre at -0.5 with a half height of 0.5 puts the floor's
    // top at y = 0.
    void SetUp() override { world.AddCollider(Box({0, -0.5f, 0}, {50, 0.5f, 50})); }

    ColliderId AddBall(const glm::vec3& position, float mass = 1.0f) {
        ColliderDesc desc = Sphere(position, 0.5f, BodyKind::Dynamic, false);
        desc.mass = mass;
        const ColliderId id = world.AddCollider(desc);
        // EXPECT is used because ASSERT needs a function returning void. On failure the null id
        // still goes back to the test.
        EXPECT_FALSE(id.IsNull());
        return id;
    }
    void Run(int steps) {
        // A failed ASSERT leaves only Run; the calling test goes on to its next line.
        for (int i = 0; i < steps; ++i) ASSERT_TRUE(world.Step(kDt));
    }
    glm::vec3 Position(ColliderId id) const { return world.GetPose(id).value().position; }

    PhysicsWorld world;
};

TEST_F(PhysicsBody, FallsUnderGravityAndRestsOnTheFloor) {
    const ColliderId ball = AddBall({0, 3, 0});
    // After 0.2 s gravity gives about -9.81 * 0.2 = -1.96 m/s, well past the -1 asked for below.
    Run(10);
    EXPECT_LT(Position(ball).y, 3.0f);
    EXPECT_LT(world.GetVelocity(ball)->y, -1.0f);
    Run(150);
    // At rest the centre sits one radius, 0.5, above the floor.
    EXPECT_NEAR(Position(ball).y, 0.5f, 0.03f);
    EXPECT_NEAR(world.GetVelocity(ball)->y, 0.0f, 0.1f);
}

TEST_F(PhysicsBody, WithoutGravityItKeepsTheVelocitySet) {
    const ColliderId ball = AddBall({0, 3, 0});
    ASSERT_TRUE(world.SetGravityEnabled(ball, false));
    ASSERT_TRUE(world.SetVelocity(ball, {2, 0, 0}));
    Run(50);  // 1 s
    EXPECT_NEAR(Position(ball).x, 2.0f, 0.01f);
    EXPECT_NEAR(Position(ball).y, 3.0f, 1e-4f);
    EXPECT_NEAR(world.GetVelocity(ball)->x, 2.0f, 1e-4f);
    EXPECT_EQ(world.IsGravityEnabled(ball), std::optional<bool>(false));
    ASSERT_TRUE(world.SetGravityEnabled(ball, true));
    Run(5);
    EXPECT_LT(world.GetVelocity(ball)->y, -0.5f);
}

TEST_F(PhysicsBody, VelocityChangeIgnoresMass) {
    const ColliderId light = AddBall({0, 3, 0}, 1.0f);
    const ColliderId heavy = AddBall({5, 3, 0}, 100.0f);
    for (ColliderId id : {light, heavy}) {
        ASSERT_TRUE(world.SetGravityEnabled(id, false));
        ASSERT_TRUE(world.AddVelocityChange(id, {0, 4, 0}));
        // The second change must add to the first, not replace it, which gives (1, 4, 0).
        ASSERT_TRUE(world.AddVelocityChange(id, {1, 0, 0}));
    }
    EXPECT_NEAR(glm::distance(*world.GetVelocity(light), glm::vec3(1, 4, 0)), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::distance(*world.GetVelocity(heavy), glm::vec3(1, 4, 0)), 0.0f, 1e-5f);
}

TEST_F(PhysicsBody, FrozenRotationStaysPut) {
    const ColliderId spinning = AddBall({0, 3, 0});
    const ColliderId frozen = AddBall({5, 3, 0});
    ASSERT_TRUE(world.SetFreezeRotation(frozen, true));
    for (ColliderId id : {spinning, frozen}) {
        ASSERT_TRUE(world.SetGravityEnabled(id, false));
        ASSERT_TRUE(world.SetAngularVelocity(id, {0, 3, 0}));
    }
    Run(20);
    // 3 rad/s for 0.4 s turns the ball 1.2 rad, so w is about cos(0.6) = 0.83.
    EXPECT_LT(std::abs(world.GetPose(spinning)->rotation.w), 0.95f);
    EXPECT_NEAR(std::abs(world.GetPose(frozen)->rotation.w), 1.0f, 1e-5f);
    EXPECT_EQ(world.IsRotationFrozen(frozen), std::optional<bool>(true));
}

TEST_F(PhysicsBody, KinematicColliderKeepsItsPoseThroughSteps) {
    const ColliderId ball = AddBall({0, 5, 0});  // a dynamic body makes Step run the full solver
    const ColliderId platform = world.AddCollider(Box({10, 4, 0}, {1, 0.2f, 1}, BodyKind::Kinematic));
    Run(20);
    ASSERT_TRUE(world.SetPose(platform, {10, 6, 0}, glm::quat(1, 0, 0, 0)));
    Run(20);
    EXPECT_NEAR(glm::distance(Position(platform), glm::vec3(10, 6, 0)), 0.0f, 1e-6f);
    EXPECT_LT(Position(ball).y, 5.0f);
}

TEST_F(PhysicsBody, TeleportKeepsTheBodyMovingFromTheNewPose) {
    const ColliderId ball = AddBall({0, 3, 0});
    ASSERT_TRUE(world.SetGravityEnabled(ball, false));
    ASSERT_TRUE(world.SetVelocity(ball, {1, 0, 0}));
    ASSERT_TRUE(world.SetPose(ball, {20, 3, 0}, glm::quat(1, 0, 0, 0)));
    Run(50);
    // The velocity outlives SetPose: 20 + 1 m/s * 1 s = 21.
    EXPECT_NEAR(Position(ball).x, 21.0f, 0.01f);
}

}  // namespace
}  // namespace st::physics
