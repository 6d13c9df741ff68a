// Character mover: grounded on a floor, stopped by and sliding along a wall, climbing small steps,
// refusing steep slopes, the above-only flag under a ceiling, size changes and teleports.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "tests/engine/physics/physics_test_util.h"

namespace st::physics {
namespace {

using test::Box;

// Drives characters through a small static scene and checks where they stop and which contacts
// they report. Movement comes from SimpleMove, which takes a velocity and a time step and also
// makes the character fall, or from Move, which takes a plain displacement. No test here calls
// Step, so positions, flags and ray casts must be up to date as soon as a call returns. Expected
// positions are worked out from the obstacle's face, the character's radius and the skin width it
// keeps from surfaces.
constexpr float kDt = 0.02f;
constexpr float kSkin = 0.08f;
constexpr float kRadius = 0.5f;

class PhysicsCharacter : public ::testing::Test {
protected:
    void SetUp() override {
        floor = world.AddCollider(Box({0, -0.5f, 0}, {50, 0.5f, 50}));  // top at y = 0
        ASSERT_FALSE(floor.IsNull());
    }

    CharacterId AddCharacter(const glm::vec3& position) {
        // The height counts the round ends, so a height of 2 with the centre 1 above the position
        // puts the feet at the position. Changing the height without moving the centre would break
        // every expected y value.
        CharacterDesc desc;
        desc.radius = kRadius;
        desc.height = 2.0f;
        desc.centre = {0, 1, 0};  // position = feet
        desc.step_offset = 0.3f;
        desc.slope_limit_deg = 45.0f;
        desc.skin_width = kSkin;
        desc.position = position;
        const CharacterId id = world.AddCharacter(desc);
        EXPECT_FALSE(id.IsNull());
        return id;
    }

    // Walks with SimpleMove for `steps` physics steps.
    void Walk(CharacterId id, const glm::vec3& velocity, int steps) {
        // Each pass covers velocity * 0.02, so 5 m/s for 40 steps asks for 4 m. An empty result
        // means the call was refused, which is different from false, meaning not grounded.
        for (int i = 0; i < steps; ++i) ASSERT_TRUE(world.SimpleMove(id, velocity, kDt).has_value());
    }

    glm::vec3 Position(CharacterId id) const { return world.GetCharacterPosition(id).value(); }

    PhysicsWorld world;
    ColliderId floor;
};

TEST_F(PhysicsCharacter, FallsOntoTheFloorAndIsGrounded) {
    const CharacterId c = AddCharacter({0, 1.0f, 0});
    EXPECT_EQ(world.SimpleMove(c, {0, 0, 0}, kDt), std::optional<bool>(false));  // still in the air
    Walk(c, {0, 0, 0}, 60);
    EXPECT_EQ(world.IsGrounded(c), std::optional<bool>(true));
    // The flags are compared as a whole, so a stray Sides or Above bit would fail here too.
    EXPECT_EQ(world.LastFlags(c), std::optional<CollisionFlags>(CollisionFlags::Below));
    // A grounded character rests one skin width above the floor, not on it. For this reason other
    // tests start their characters at y = kSkin.
    EXPECT_NEAR(Position(c).y, kSkin, 0.01f);
    Walk(c, {0, 0, 0}, 20);  // standing still stays grounded and does not sink
    EXPECT_EQ(world.IsGrounded(c), std::optional<bool>(true));
    EXPECT_NEAR(Position(c).y, kSkin, 0.01f);
}

TEST_F(PhysicsCharacter, WallStopsTheMoverAndItSlidesAlong) {
    world.AddCollider(Box({3, 1, 0}, {0.5f, 2, 20}));  // face at x = 2.5
    const CharacterId straight = AddCharacter({0, kSkin, -5});
    const CharacterId diagonal = AddCharacter({0, kSkin, 5});
    // Unblocked, this walk would end at x = 4, well behind the wall's face.
    Walk(straight, {5, 0, 0}, 40);
    Walk(diagonal, {5, 0, 5}, 40);

    // The face at 2.5 less the radius 0.5 and the skin 0.08 gives x = 1.92.
    EXPECT_NEAR(Position(straight).x, 2.5f - kRadius - kSkin, 0.01f);
    EXPECT_NEAR(Position(straight).z, -5.0f, 0.01f);
    EXPECT_TRUE(HasFlag(world.LastFlags(straight).value(), CollisionFlags::Sides));
    EXPECT_TRUE(world.IsGrounded(straight).value());

    EXPECT_NEAR(Position(diagonal).x, 2.5f - kRadius - kSkin, 0.01f);
    // The blocked x part must not eat the z part: a free walk would reach z = 9, and the test
    // accepts anything beyond 8.5.
    EXPECT_GT(Position(diagonal).z, 5.0f + 3.5f);  // nearly all of the 4 m along the wall
}

TEST_F(PhysicsCharacter, MoveReportsSidesForAWallHitWithoutGravity) {
    world.AddCollider(Box({3, 1, 0}, {0.5f, 2, 20}));
    const CharacterId c = AddCharacter({1.8f, kSkin, 0});
    // The wall stops the character at x = 1.92, after 0.12 of the 0.5 asked for. Move adds no fall
    // of its own, so Below must not appear beside Sides.
    EXPECT_EQ(world.Move(c, {0.5f, 0, 0}), std::optional<CollisionFlags>(CollisionFlags::Sides));
    EXPECT_EQ(world.Move(c, {-0.5f, 0, 0}), std::optional<CollisionFlags>(CollisionFlags::None));
    // Backing off starts from where the wall held it: 1.92 - 0.5 = 1.42.
    EXPECT_NEAR(Position(c).x, 1.42f, 0.01f);
}

// The heights lie on both sides of the fixture's step offset of 0.3: 0.1 and 0.25 are climbed,
// 0.45 and 0.8 are not. A change to that offset may call for new cases.
struct StepCase {
    float height;
    bool climbs;
};

class PhysicsCharacterStep : public PhysicsCharacter, public ::testing::WithParamInterface<StepCase> {};

TEST_P(PhysicsCharacterStep, ClimbsStepsUpToTheStepOffset) {
    const float h = GetParam().height;
    // The box spans x from 1.5 to 3.5, so a climber that walks 3 m is still on top when its height
    // is read.
    world.AddCollider(Box({2.5f, h / 2, 0}, {1, h / 2, 5}));  // face at x = 1.5, top at h
    const CharacterId c = AddCharacter({0, kSkin, 0});
    Walk(c, {3, 0, 0}, 50);  // 3 m
    if (GetParam().climbs) {
        EXPECT_NEAR(Position(c).y, h + kSkin, 0.02f);
        EXPECT_NEAR(Position(c).x, 3.0f, 0.05f);
    } else {
        // Held at the face; a rim below the bottom sphere's centre lets the round bottom get a
        // little closer than the radius.
        EXPECT_NEAR(Position(c).y, kSkin, 0.02f);
        // Together the two bounds allow x between 0.9 and 1.0, where 0.92 is the stop at a tall
        // flat face.
        EXPECT_LT(Position(c).x, 1.5f - kRadius);
        EXPECT_GT(Position(c).x, 1.5f - kRadius - kSkin - 0.02f);
    }
    EXPECT_TRUE(world.IsGrounded(c).value());
}

INSTANTIATE_TEST_SUITE_P(Heights, PhysicsCharacterStep,
                         ::testing::Values(StepCase{0.1f, true}, StepCase{0.25f, true}, StepCase{0.45f, false},
                                           StepCase{0.8f, false}),
                         [](const ::testing::TestParamInfo<StepCase>& p) {
                             // Test names may hold only letters, digits and underscores, so the
                             // height is written in whole centimetres: 0.25 becomes Height25cm.
                             return "Height" + std::to_string(static_cast<int>(p.param.height * 100)) + "cm";
                         });

// The angles lie on both sides of the fixture's 45 degree limit, with 40 and 55 the nearest to it.
struct SlopeCase {
    float degrees;
    bool climbs;
};

class PhysicsCharacterSlope : public PhysicsCharacter, public ::testing::WithParamInterface<SlopeCase> {};

TEST_P(PhysicsCharacterSlope, WalksUpSlopesWithinTheLimitOnly) {
    // A ramp rising along +x whose top face meets the floor at x = 2.
    const float a = glm::radians(GetParam().degrees);
    const float length = 5.0f;
    const glm::vec3 foot(2, 0, 0);
    // From the foot, go half the ramp's length up the slope, along (cos a, sin a), then half its
    // thickness into the ramp, along (sin a, -cos a). This puts the lower edge of the top face
    // exactly at the foot at any angle.
    const glm::vec3 centre = foot + glm::vec3(length * std::cos(a) + 0.25f * std::sin(a),
                                              length * std::sin(a) - 0.25f * std::cos(a), 0);
    ColliderDesc ramp = Box(centre, {length, 0.25f, 5});
    ramp.rotation = test::AboutZ(GetParam().degrees);
    ASSERT_FALSE(world.AddCollider(ramp).IsNull());

    const CharacterId c = AddCharacter({0, kSkin, 0});
    Walk(c, {3, 0, 0}, 60);  // 3.6 m
    if (GetParam().climbs) {
        // Walking 3.6 m ends about 1.6 m past the foot, and at 20 degrees that is a rise of about
        // 1.6 * tan 20 = 0.58. Steeper ramps that are climbed rise more.
        EXPECT_GT(Position(c).y, 0.5f);
        EXPECT_TRUE(world.IsGrounded(c).value());
    } else {
        // The small allowance in y lets the round bottom ride up slightly where it meets the ramp,
        // but the character's centre must not pass the foot.
        EXPECT_LT(Position(c).y, 0.15f);
        EXPECT_LT(Position(c).x, foot.x);
    }
}

INSTANTIATE_TEST_SUITE_P(Angles, PhysicsCharacterSlope,
                         ::testing::Values(SlopeCase{20, true}, SlopeCase{40, true}, SlopeCase{55, false},
                                           SlopeCase{70, false}),
                         [](const ::testing::TestParamInfo<SlopeCase>& p) {
                             return "Deg" + std::to_string(static_cast<int>(p.param.degrees));
                         });

TEST_F(PhysicsCharacter, StaysGroundedWalkingDownARampButFallsOffALedge) {
    const float a = glm::radians(30.0f);
    // Same placing as in the slope test: the top face starts at x = 2 and rises along +x.
    ColliderDesc ramp = Box({2 + 5 * std::cos(a) + 0.25f * std::sin(a), 5 * std::sin(a) - 0.25f * std::cos(a), 0},
                            {5, 0.25f, 5});
    ramp.rotation = test::AboutZ(30);
    world.AddCollider(ramp);
    world.AddCollider(Box({-10, 0.5f, 0}, {2, 0.5f, 5}));  // a 1 m ledge, its edge at x = -8

    // At x = 8 the ramp's surface is 6 * tan 30 = 3.46 high, so the character starts a little
    // above it and first has to drop onto it.
    const CharacterId c = AddCharacter({8, 4, 0});
    Walk(c, {0, 0, 0}, 40);
    ASSERT_TRUE(world.IsGrounded(c).value());
    ASSERT_GT(Position(c).y, 3.0f);
    int airborne = 0;
    // 130 steps of 0.06 m go from x = 8 to about 0.2, down the whole ramp and onto the floor.
    // SimpleMove returns the grounded state, so one step in the air is enough to fail the test,
    // even if the character lands again at once.
    for (int i = 0; i < 130; ++i) airborne += world.SimpleMove(c, {-3, 0, 0}, kDt).value() ? 0 : 1;
    EXPECT_EQ(airborne, 0);
    EXPECT_NEAR(Position(c).y, kSkin, 0.01f);

    ASSERT_TRUE(world.SetCharacterPosition(c, {-9, 1 + kSkin, 0}));
    Walk(c, {0, 0, 0}, 5);
    ASSERT_TRUE(world.IsGrounded(c).value());
    // 2.4 m from x = -9 leads to about -6.6, past the edge at -8.
    Walk(c, {3, 0, 0}, 40);  // well past the edge: no ground within a step below, so it falls
    EXPECT_LT(Position(c).y, 0.9f);
    Walk(c, {3, 0, 0}, 40);
    EXPECT_NEAR(Position(c).y, kSkin, 0.01f);
}

TEST_F(PhysicsCharacter, HittingACeilingReportsAboveOnly) {
    world.AddCollider(Box({0, 3, 0}, {5, 0.5f, 5}));  // underside at y = 2.5
    const CharacterId c = AddCharacter({0, kSkin, 0});
    Walk(c, {0, 0, 0}, 5);
    ASSERT_TRUE(world.IsGrounded(c).value());
    // The head starts at 2.08 and must keep one skin width below 2.5, so only 0.34 of the 1 m is
    // travelled. An exact match with Above shows that the earlier ground contact is not carried
    // over.
    EXPECT_EQ(world.Move(c, {0, 1.0f, 0}), std::optional<CollisionFlags>(CollisionFlags::Above));
    EXPECT_NEAR(Position(c).y, 2.5f - 2.0f - kSkin, 0.01f);
    EXPECT_FALSE(world.IsGrounded(c).value());
}

TEST_F(PhysicsCharacter, RisingInTheOpenTouchesNothing) {
    const CharacterId c = AddCharacter({0, kSkin, 0});
    EXPECT_EQ(world.Move(c, {0, 0.5f, 0}), std::optional<CollisionFlags>(CollisionFlags::None));
    EXPECT_NEAR(Position(c).y, kSkin + 0.5f, 1e-4f);
    // The feet are at 0.58 and would end at -0.42; the floor stops them at the skin height.
    EXPECT_EQ(world.Move(c, {0, -1.0f, 0}), std::optional<CollisionFlags>(CollisionFlags::Below));
    EXPECT_NEAR(Position(c).y, kSkin, 0.01f);
}

TEST_F(PhysicsCharacter, SizeChangesAtRunTime) {
    world.AddCollider(Box({3, 1, 0}, {0.5f, 2, 20}));
    const CharacterId c = AddCharacter({0, kSkin, 0});
    // The centre moves up to 1.5, half the new height, so that the position still means the feet.
    ASSERT_TRUE(world.SetCharacterSize(c, 1.0f, 3.0f, {0, 1.5f, 0}));
    Walk(c, {5, 0, 0}, 40);
    // The new radius moves the stop back: 2.5 - 1 - 0.08 = 1.42.
    EXPECT_NEAR(Position(c).x, 2.5f - 1.0f - kSkin, 0.01f);
    const CharacterDesc desc = world.GetCharacter(c).value();
    EXPECT_FLOAT_EQ(desc.radius, 1.0f);
    EXPECT_FLOAT_EQ(desc.height, 3.0f);
    // The collider that rays see has grown too: its top is now at 3 m above the feet.
    const std::optional<RayHit> hit = world.RayCast(Position(c) + glm::vec3(0, 5, 0), {0, -1, 0}, 10);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider, world.CharacterCollider(c));
    EXPECT_NEAR(hit->point.y, Position(c).y + 3.0f, 0.01f);
    std::string error;
    EXPECT_FALSE(world.SetCharacterSize(c, -1.0f, 2.0f, {0, 1, 0}, &error));
    EXPECT_FALSE(error.empty());
}

TEST_F(PhysicsCharacter, TeleportIsSeenAtOnceAndMovingGoesOnFromThere) {
    const CharacterId c = AddCharacter({0, kSkin, 0});
    ASSERT_TRUE(world.SetCharacterPosition(c, {10, kSkin, 10}));
    // The ray is cast straight after the teleport, with no move between, so the collider must have
    // followed already.
    const std::optional<RayHit> hit = world.RayCast({10, 5, 10}, {0, -1, 0}, 10);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider, world.CharacterCollider(c));
    EXPECT_EQ(world.RayCast({0, 5, 0}, {0, -1, 0}, 10)->collider, floor);  // nothing left behind
    Walk(c, {1, 0, 0}, 10);
    EXPECT_NEAR(Position(c).x, 10.2f, 0.01f);
}

TEST_F(PhysicsCharacter, CharactersBlockEachOther) {
    const CharacterId a = AddCharacter({0, kSkin, 0});
    const CharacterId b = AddCharacter({3, kSkin, 0});
    Walk(a, {5, 0, 0}, 40);
    // The gap between centres is two radii and one skin, not two: 3 - 1 - 0.08 = 1.92.
    EXPECT_NEAR(Position(a).x, 3.0f - 2 * kRadius - kSkin, 0.01f);
    // The standing character is an obstacle and must not be pushed along.
    EXPECT_NEAR(Position(b).x, 3.0f, 1e-4f);
}

TEST_F(PhysicsCharacter, ADisabledCharacterDoesNotMoveAndIsNotHit) {
    const CharacterId c = AddCharacter({0, kSkin, 0});
    ASSERT_TRUE(world.SetCharacterEnabled(c, false));
    // A disabled character still has a valid handle, so the answer is None and not an empty
    // optional.
    EXPECT_EQ(world.Move(c, {1, 0, 0}), std::optional<CollisionFlags>(CollisionFlags::None));
    EXPECT_NEAR(Position(c).x, 0.0f, 1e-6f);
    EXPECT_EQ(world.RayCast({0, 5, 0}, {0, -1, 0}, 10)->collider, floor);
}

}  // namespace
}  // namespace st::physics
