// Ray casts: hits with point, normal, distance, collider and user; misses; triggers only when
// asked; disabled and ignored colliders; poses set by hand seen at once.
#include <gtest/gtest.h>

#include "tests/engine/physics/physics_test_util.h"

namespace st::physics {
namespace {

using test::Box;
using test::Sphere;

// Casts rays into a small world and checks what is hit and where. The fixture places a solid box
// with its top at y = 1 and a trigger slab above it from 2.5 to 3.5, so a ray from above crosses
// the trigger first and shows whether triggers count. The table covers single casts against that
// scene, and the tests after it change colliders and cast again without stepping the world.
class PhysicsRay : public ::testing::Test {
protected:
    void SetUp() override {
        box = world.AddCollider(Box({0, 0, 0}, {1, 1, 1}, BodyKind::Static, false, 11));
        trigger = world.AddCollider(Box({0, 3, 0}, {1, 0.5f, 1}, BodyKind::Static, true, 22));
    }
    PhysicsWorld world;
    ColliderId box;
    ColliderId trigger;
};

// The expected distance is not stored; the test derives it from origin and point. A user of 0
// marks a miss, so colliders in the table's scene need nonzero users.
struct RayCase {
    const char* name;
    glm::vec3 origin;
    glm::vec3 direction;
    float max_distance;
    bool include_triggers;
    std::uint64_t user;  // 0: no hit expected
    glm::vec3 point;
    glm::vec3 normal;
};

class PhysicsRayCases : public PhysicsRay, public ::testing::WithParamInterface<RayCase> {};

TEST_P(PhysicsRayCases, ClosestHitOrNone) {
    const RayCase& c = GetParam();
    const std::optional<RayHit> hit = world.RayCast(c.origin, c.direction, c.max_distance, c.include_triggers);
    if (c.user == 0) {
        EXPECT_FALSE(hit.has_value()) << "hit user " << hit->user;
        return;
    }
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->user, c.user);
    // Works only because the fixture's two colliders carry users 11 and 22.
    EXPECT_EQ(hit->collider, c.user == 11 ? box : trigger);
    EXPECT_NEAR(glm::distance(hit->point, c.point), 0.0f, 0.01f);
    EXPECT_NEAR(glm::distance(hit->normal, c.normal), 0.0f, 0.01f);
    // Distance is in world units whatever the direction's length: UnnormalisedDirection passes
    // (-7, 0, 0) from x = 5 and must report 4.
    EXPECT_NEAR(hit->distance, glm::distance(c.origin, c.point), 0.01f);
}

// TooShort ends at y = 1.5, past the trigger but above the box. FromInside starts within the box
// and expects no hit, not one at distance 0.
INSTANTIATE_TEST_SUITE_P(
    Rays, PhysicsRayCases,
    ::testing::Values(
        RayCase{"DownPassesTrigger", {0.5f, 10, 0}, {0, -1, 0}, 20, false, 11, {0.5f, 1, 0}, {0, 1, 0}},
        RayCase{"DownHitsTriggerWhenAsked", {0.5f, 10, 0}, {0, -1, 0}, 20, true, 22, {0.5f, 3.5f, 0}, {0, 1, 0}},
        RayCase{"Sideways", {-5, 0.2f, 0.3f}, {1, 0, 0}, 20, false, 11, {-1, 0.2f, 0.3f}, {-1, 0, 0}},
        RayCase{"UnnormalisedDirection", {5, 0, 0}, {-7, 0, 0}, 20, false, 11, {1, 0, 0}, {1, 0, 0}},
        RayCase{"Miss", {5, 10, 0}, {0, -1, 0}, 20, false, 0, {}, {}},
        RayCase{"TooShort", {0, 10, 0}, {0, -1, 0}, 8.5f, false, 0, {}, {}},
        RayCase{"FromInside", {0, 0, 0}, {0, -1, 0}, 20, false, 0, {}, {}},
        RayCase{"ZeroDirection", {0, 10, 0}, {0, 0, 0}, 20, false, 0, {}, {}},
        RayCase{"NegativeDistance", {0, 10, 0}, {0, -1, 0}, -1, false, 0, {}, {}}),
    [](const ::testing::TestParamInfo<RayCase>& p) { return std::string(p.param.name); });

TEST_F(PhysicsRay, InfiniteDistanceIsClampedNotUndefined) {
    // Starts below the box so that the box, not the trigger above it, is the first thing on the
    // way up.
    const std::optional<RayHit> hit = world.RayCast({0, -10, 0}, {0, 1, 0}, INFINITY);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider, box);
}

TEST_F(PhysicsRay, DisabledAndIgnoredCollidersAreNotHit) {
    ASSERT_TRUE(world.SetEnabled(box, false));
    EXPECT_FALSE(world.RayCast({0, 10, 0}, {0, -1, 0}, 20).has_value());
    ASSERT_TRUE(world.SetEnabled(box, true));
    // The box is enabled again here, so only the ignore argument can explain the miss.
    EXPECT_FALSE(world.RayCast({0, 10, 0}, {0, -1, 0}, 20, false, box).has_value());
    EXPECT_EQ(world.RayCast({0, 10, 0}, {0, -1, 0}, 20)->collider, box);
}

TEST_F(PhysicsRay, PoseSetByHandIsSeenAtOnce) {
    const ColliderId mover = world.AddCollider(Sphere({20, 0, 0}, 0.5f, BodyKind::Kinematic, false, 33));
    // glm::quat takes w first, so (1, 0, 0, 0) is no rotation.
    ASSERT_TRUE(world.SetPose(mover, {-20, 0, 0}, glm::quat(1, 0, 0, 0)));
    EXPECT_FALSE(world.RayCast({20, 10, 0}, {0, -1, 0}, 20).has_value());
    const std::optional<RayHit> hit = world.RayCast({-20, 10, 0}, {0, -1, 0}, 20);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->user, 33u);
    EXPECT_NEAR(hit->point.y, 0.5f, 0.01f);

    // Static geometry moved by hand too, without a step in between.
    ASSERT_TRUE(world.SetPose(box, {0, -5, 0}, glm::quat(1, 0, 0, 0)));
    // The centre is now at -5 with half height 1, which puts the top at -4; the ray reaches down
    // to -20.
    EXPECT_NEAR(world.RayCast({0.5f, 10, 0}, {0, -1, 0}, 30)->point.y, -4.0f, 0.01f);
}

TEST_F(PhysicsRay, RotationAndCentreOffsetPlaceTheShape) {
    ColliderDesc desc = Box({10, 0, 0}, {2, 0.5f, 0.5f}, BodyKind::Static, false, 44);
    desc.shape.centre = {1, 0, 0};
    // If the offset did not turn with the shape, the box would sit around x = 11 and the ray at x
    // = 10 would miss it.
    desc.rotation = test::AboutZ(90);  // the long axis and the offset now point up
    const ColliderId rotated = world.AddCollider(desc);
    const std::optional<RayHit> hit = world.RayCast({10, 10, 0}, {0, -1, 0}, 20);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider, rotated);
    EXPECT_NEAR(hit->point.y, 3.0f, 0.01f);  // centre at y = 1, half length 2
    // The pose is the collider's own position, without the shape's centre offset.
    const Pose pose = world.GetPose(rotated).value();
    EXPECT_NEAR(glm::distance(pose.position, glm::vec3(10, 0, 0)), 0.0f, 1e-5f);
}

}  // namespace
}  // namespace st::physics
