// PhysicsBody through the component: gravity on and off, velocity read, set and changed at once,
// frozen rotation, kinematic bodies, a teleport by hand.
#include "tests/engine/physics/component_fixture.h"

namespace st::test {
namespace {

class BodyComponents : public PhysicsComponents {
public:
    // Returns the body, through which the tests also reach the transform. The collider is added
    // before the body.
    PhysicsBody& Ball(const Vec3& position) {
        GameObject& o = Object("Ball", position);
        o.AddComponent<SphereCollider>();
        return o.AddComponent<PhysicsBody>();
    }
};

TEST_F(BodyComponents, FallsOntoTheFloorUnlessGravityIsOff) {
    Floor();
    PhysicsBody& falling = Ball({0, 3, 0});
    PhysicsBody& floating = Ball({5, 3, 0});
    floating.useGravity = false;
    // A tick is 0.02 s, so this is 0.2 s of falling, about -2 at 9.81. The 140 ticks below bring
    // it to 3 s, ample for a drop of 2.5 and coming to rest.
    Ticks(10);
    EXPECT_LT(falling.velocity().y, -1.0f);
    EXPECT_LT(falling.transform().position().y, 3.0f);
    Ticks(140);
    EXPECT_NEAR(falling.transform().position().y, 0.5f, 0.05f);  // resting on the floor
    EXPECT_NEAR(floating.transform().position().y, 3.0f, 1e-4f);
    EXPECT_NEAR(floating.velocity().y, 0.0f, 1e-4f);
}

TEST_F(BodyComponents, VelocitySetAndChangedAtOnce) {
    PhysicsBody& ball = Ball({0, 3, 0});
    ball.useGravity = false;
    ball.SetVelocity({2, 0, 0});
    // Read with no tick in between, so the new velocity must show at once and exactly.
    EXPECT_EQ(ball.velocity(), Vec3(2, 0, 0));
    Ticks(50);  // 1 s
    EXPECT_NEAR(ball.transform().position().x, 2.0f, 0.01f);
    ball.AddVelocityChange({0, 0, -1});
    EXPECT_EQ(ball.velocity(), Vec3(2, 0, -1));
    Ticks(50);
    EXPECT_NEAR(ball.transform().position().x, 4.0f, 0.01f);
    EXPECT_NEAR(ball.transform().position().z, -1.0f, 0.01f);
}

TEST_F(BodyComponents, FrozenRotationKeepsABoxUprightOnARamp) {
    GameObject& ramp = StaticBox("Ramp", {0, 0, 0}, {20, 1, 20});
    ramp.transform().SetEulerAngles({0, 0, 30});
    auto drop = [&](const char* name, float x, bool frozen) -> GameObject& {
        GameObject& o = Object(name, {x, 4, 0});
        o.AddComponent<BoxCollider>();
        o.AddComponent<PhysicsBody>().freezeRotation = frozen;
        return o;
    };
    GameObject& tumbling = drop("Tumbling", 0, false);
    GameObject& upright = drop("Upright", 0, true);
    // Both boxes are dropped at x = 0; moving this one 6 along z keeps them from touching, still
    // above the ramp.
    upright.transform().SetPosition({0, 4, 6});
    Ticks(100);
    // The angles are in radians, so 0.1 is nearly 6 degrees.
    EXPECT_GT(glm::angle(tumbling.transform().rotation()), 0.1f);
    EXPECT_LT(glm::angle(upright.transform().rotation()), 1e-3f);
}

TEST_F(BodyComponents, KinematicBodiesFollowTheTransformUntilMadeDynamic) {
    PhysicsBody& ball = Ball({0, 3, 0});
    ball.isKinematic = true;
    Ticks(20);
    EXPECT_EQ(ball.transform().position(), Vec3(0, 3, 0));
    ball.SetVelocity({0, 0, 0});
    ball.isKinematic = false;
    Ticks(20);
    // From rest, 20 ticks or 0.4 s of falling cover about 0.78, which puts the ball near 2.2.
    EXPECT_LT(ball.transform().position().y, 2.5f);
}

TEST_F(BodyComponents, ATeleportByHandIsWhereTheStepGoesOn) {
    PhysicsBody& ball = Ball({0, 3, 0});
    ball.useGravity = false;
    ball.SetVelocity({1, 0, 0});
    Ticks(10);
    ball.transform().SetPosition({50, 3, 0});
    // Cast before the next tick, so queries must already see the ball at its new place.
    EXPECT_EQ(Physics::Raycast({50, 10, 0}, {0, -1, 0}, 20)->collider->name(), "Ball");
    Ticks(10);
    // 50 + 1 * 0.2 s. Had the step gone on from its own old position, x would be near 0.4.
    EXPECT_NEAR(ball.transform().position().x, 50.2f, 0.01f);  // velocity kept
}

}  // namespace
}  // namespace st::test
