// Bad input: unknown, removed and reused handles, handles of the wrong kind, invalid
// descriptions and time steps are refused with a result that says so.
#include <cmath>
#include <functional>

#include <gtest/gtest.h>

#include "tests/engine/physics/physics_test_util.h"

namespace st::physics {
namespace {

using test::Box;
using test::Sphere;

// Gives a PhysicsWorld input it must turn down and checks both the refusal and that nothing
// changed. Two helpers pass one handle through long lists of calls, for null, unknown, removed and
// reused handles. Two parameterised suites each start from a description and spoil one part of it
// before adding it. The remaining tests cover calls that do not suit the kind of collider, and bad
// values given to good handles. Refusal shows as false, an empty optional or a null id, and some
// calls also fill in an error text.
class PhysicsBadInput : public ::testing::Test {
protected:
    PhysicsWorld world;
};

// Every collider call that takes a handle refuses it; true when all of them did.
bool AllColliderCallsRefuse(PhysicsWorld& w, ColliderId id) {
    const glm::quat q(1, 0, 0, 0);
    // The &= operator does not stop at the first failure, so every call below is made whatever the
    // earlier ones returned. Each result is negated because a refusal is what counts as success. A
    // new collider call that takes a handle belongs in this list.
    bool ok = true;
    ok &= !w.IsValid(id);
    ok &= !w.Remove(id);
    ok &= !w.SetPose(id, {0, 0, 0}, q);
    ok &= !w.GetPose(id).has_value();
    ok &= !w.SetShape(id, ShapeDesc::MakeSphere(1));
    ok &= !w.SetScale(id, glm::vec3(1));
    ok &= !w.GetShape(id).has_value();
    ok &= !w.SetEnabled(id, true);
    ok &= !w.IsEnabled(id).has_value();
    ok &= !w.SetUser(id, 1);
    ok &= !w.GetUser(id).has_value();
    ok &= !w.IsTrigger(id).has_value();
    ok &= !w.GetKind(id).has_value();
    ok &= !w.SetVelocity(id, {1, 0, 0});
    ok &= !w.GetVelocity(id).has_value();
    ok &= !w.SetAngularVelocity(id, {1, 0, 0});
    ok &= !w.GetAngularVelocity(id).has_value();
    ok &= !w.AddVelocityChange(id, {1, 0, 0});
    ok &= !w.SetGravityEnabled(id, false);
    ok &= !w.IsGravityEnabled(id).has_value();
    ok &= !w.SetFreezeRotation(id, true);
    ok &= !w.IsRotationFrozen(id).has_value();
    return ok;
}

// Works like the collider list, for character handles. The arguments are ordinary values, such as
// a 0.02 s step and a 45 degree slope, so the handle is the only reason to refuse.
bool AllCharacterCallsRefuse(PhysicsWorld& w, CharacterId id) {
    bool ok = true;
    ok &= !w.IsValid(id);
    ok &= !w.RemoveCharacter(id);
    ok &= !w.Move(id, {1, 0, 0}).has_value();
    ok &= !w.SimpleMove(id, {1, 0, 0}, 0.02f).has_value();
    ok &= !w.IsGrounded(id).has_value();
    ok &= !w.LastFlags(id).has_value();
    ok &= !w.GetCharacterPosition(id).has_value();
    ok &= !w.SetCharacterPosition(id, {0, 0, 0});
    ok &= !w.SetCharacterSize(id, 1, 2, {0, 1, 0});
    ok &= !w.SetStepOffset(id, 0.3f);
    ok &= !w.SetSlopeLimit(id, 45);
    ok &= !w.SetCharacterEnabled(id, false);
    ok &= !w.GetCharacter(id).has_value();
    ok &= !w.CharacterCollider(id).has_value();
    return ok;
}

TEST_F(PhysicsBadInput, NullRemovedAndReusedHandlesAreRefused) {
    EXPECT_TRUE(AllColliderCallsRefuse(world, ColliderId{}));
    // The world is still empty, so slot 12345 lies far outside anything it has handed out. The
    // lookup must check the range before it reads a slot.
    EXPECT_TRUE(AllColliderCallsRefuse(world, ColliderId{12345, 1}));

    const ColliderId removed = world.AddCollider(Box({0, 0, 0}, {1, 1, 1}));
    ASSERT_TRUE(world.Remove(removed));
    EXPECT_TRUE(AllColliderCallsRefuse(world, removed));
    const ColliderId reused = world.AddCollider(Box({0, 0, 0}, {1, 1, 1}));
    // The freed slot is taken again, yet the two handles must differ. A handle is therefore more
    // than its slot number, and comparing slots alone would let an old handle reach the new
    // collider.
    EXPECT_EQ(reused.slot, removed.slot);
    EXPECT_NE(reused, removed);
    // This repeats the check now that the slot is occupied again, which is the harder case. The
    // list includes Remove and SetPose, so the lines after it confirm that the new collider
    // survived.
    EXPECT_TRUE(AllColliderCallsRefuse(world, removed));
    EXPECT_TRUE(world.IsValid(reused));
    EXPECT_EQ(world.ColliderCount(), 1u);

    EXPECT_TRUE(AllCharacterCallsRefuse(world, CharacterId{}));
    const CharacterId gone = world.AddCharacter(CharacterDesc{});
    ASSERT_TRUE(world.RemoveCharacter(gone));
    EXPECT_TRUE(AllCharacterCallsRefuse(world, gone));
    EXPECT_EQ(world.ColliderCount(), 1u);  // the character's collider went with it
}

TEST_F(PhysicsBadInput, BodyCallsRefuseCollidersThatAreNotDynamic) {
    // Only dynamic colliders have a velocity, gravity and rotation freezing. The handle itself is
    // good, as the last check in the loop shows, so the refusal must come from the kind.
    for (BodyKind kind : {BodyKind::Static, BodyKind::Kinematic}) {
        const ColliderId id = world.AddCollider(Box({0, 0, 0}, {1, 1, 1}, kind));
        EXPECT_FALSE(world.SetVelocity(id, {1, 0, 0}));
        EXPECT_FALSE(world.GetVelocity(id).has_value());
        EXPECT_FALSE(world.AddVelocityChange(id, {1, 0, 0}));
        EXPECT_FALSE(world.SetGravityEnabled(id, false));
        EXPECT_FALSE(world.SetFreezeRotation(id, true));
        EXPECT_TRUE(world.IsValid(id));
    }
}

TEST_F(PhysicsBadInput, ACharactersColliderCanOnlyBeToggledAndTagged) {
    const CharacterId character = world.AddCharacter(CharacterDesc{});
    const ColliderId collider = world.CharacterCollider(character).value();
    // The character owns this collider's pose, shape and lifetime. Changing them from here would
    // let the collider drift away from the character that moves it.
    EXPECT_FALSE(world.SetPose(collider, {5, 0, 0}, glm::quat(1, 0, 0, 0)));
    EXPECT_FALSE(world.SetShape(collider, ShapeDesc::MakeSphere(1)));
    EXPECT_FALSE(world.SetScale(collider, glm::vec3(2)));
    EXPECT_FALSE(world.Remove(collider));
    EXPECT_TRUE(world.SetUser(collider, 9));
    // User value and enabled state are shared: set through the collider, they are read back
    // through the character's description.
    EXPECT_EQ(world.GetCharacter(character)->user, 9u);
    EXPECT_TRUE(world.SetEnabled(collider, false));
    EXPECT_FALSE(world.GetCharacter(character)->enabled);
    EXPECT_EQ(world.GetKind(collider), std::optional<BodyKind>(BodyKind::Kinematic));
}

// One way to make a collider description invalid. The name becomes the test's suffix, so it must
// be unique within the suite and hold only letters, digits and underscores.
struct BadCollider {
    const char* name;
    std::function<void(ColliderDesc&)> spoil;
};

class PhysicsBadCollider : public PhysicsBadInput, public ::testing::WithParamInterface<BadCollider> {};

TEST_P(PhysicsBadCollider, IsRefusedWithAMessage) {
    // Starts from a plain dynamic box, so the spoiled part is the only thing that can cause the
    // refusal. The body is dynamic because some cases spoil the mass.
    ColliderDesc desc = Box({0, 0, 0}, {1, 1, 1}, BodyKind::Dynamic);
    GetParam().spoil(desc);
    std::string error;
    EXPECT_TRUE(world.AddCollider(desc, &error).IsNull());
    EXPECT_FALSE(error.empty());
    // Each test gets a new world, so any count above zero would mean that the refused call left a
    // collider behind.
    EXPECT_EQ(world.ColliderCount(), 0u);
}

// NaN needs cases of its own: every ordering comparison with it is false, so a check such as "mass
// <= 0" would let it through. Infinity passes such a check as well. The two unknown enum values
// make sure that a kind or shape outside the known ones is turned down too.
INSTANTIATE_TEST_SUITE_P(
    Descs, PhysicsBadCollider,
    ::testing::Values(
        BadCollider{"NegativeHalfExtent", [](ColliderDesc& d) { d.shape.half_extents.y = -1; }},
        BadCollider{"ZeroScale", [](ColliderDesc& d) { d.scale = glm::vec3(0); }},
        BadCollider{"NanScale", [](ColliderDesc& d) { d.scale.x = NAN; }},
        BadCollider{"ZeroRadiusSphere", [](ColliderDesc& d) { d.shape = ShapeDesc::MakeSphere(0); }},
        BadCollider{"NegativeCapsuleHeight", [](ColliderDesc& d) { d.shape = ShapeDesc::MakeCapsule(0.5f, -1); }},
        BadCollider{"InfinitePosition", [](ColliderDesc& d) { d.position.z = INFINITY; }},
        BadCollider{"ZeroRotation", [](ColliderDesc& d) { d.rotation = glm::quat(0, 0, 0, 0); }},
        BadCollider{"ZeroMass", [](ColliderDesc& d) { d.mass = 0; }},
        BadCollider{"NanMass", [](ColliderDesc& d) { d.mass = NAN; }},
        BadCollider{"UnknownKind", [](ColliderDesc& d) { d.kind = static_cast<BodyKind>(9); }},
        BadCollider{"UnknownShape", [](ColliderDesc& d) { d.shape.type = static_cast<ShapeType>(9); }}),
    [](const ::testing::TestParamInfo<BadCollider>& p) { return std::string(p.param.name); });

// The counterpart for characters: each entry changes a single field of a default description.
struct BadCharacter {
    const char* name;
    std::function<void(CharacterDesc&)> spoil;
};

class PhysicsBadCharacter : public PhysicsBadInput, public ::testing::WithParamInterface<BadCharacter> {};

TEST_P(PhysicsBadCharacter, IsRefusedWithAMessage) {
    // This relies on the default description being valid, which other tests in this file show by
    // adding it unchanged.
    CharacterDesc desc;
    GetParam().spoil(desc);
    std::string error;
    EXPECT_TRUE(world.AddCharacter(desc, &error).IsNull());
    EXPECT_FALSE(error.empty());
    // A character brings a collider of its own, so the collider count also reveals a character
    // that was only half undone.
    EXPECT_EQ(world.ColliderCount(), 0u);
}

// The slope case sits just above the upper bound, 91 against 90 degrees, while the others are
// zero, negative or NaN.
INSTANTIATE_TEST_SUITE_P(
    Descs, PhysicsBadCharacter,
    ::testing::Values(BadCharacter{"ZeroRadius", [](CharacterDesc& d) { d.radius = 0; }},
                      BadCharacter{"NanHeight", [](CharacterDesc& d) { d.height = NAN; }},
                      BadCharacter{"NegativeStep", [](CharacterDesc& d) { d.step_offset = -0.1f; }},
                      BadCharacter{"SlopeAbove90", [](CharacterDesc& d) { d.slope_limit_deg = 91; }},
                      BadCharacter{"NegativeSkin", [](CharacterDesc& d) { d.skin_width = -0.01f; }},
                      BadCharacter{"NanPosition", [](CharacterDesc& d) { d.position.x = NAN; }}),
    [](const ::testing::TestParamInfo<BadCharacter>& p) { return std::string(p.param.name); });

TEST_F(PhysicsBadInput, BadValuesForGoodHandlesChangeNothing) {
    const ColliderId id = world.AddCollider(Sphere({1, 2, 3}, 0.5f, BodyKind::Dynamic, false));
    EXPECT_FALSE(world.SetPose(id, {NAN, 0, 0}, glm::quat(1, 0, 0, 0)));
    // A zero quaternion has no length to normalise, so it describes no rotation. The position in
    // this call is valid but must be dropped with it: a pose is taken whole or not at all.
    EXPECT_FALSE(world.SetPose(id, {0, 0, 0}, glm::quat(0, 0, 0, 0)));
    EXPECT_FALSE(world.SetVelocity(id, {INFINITY, 0, 0}));
    std::string error;
    EXPECT_FALSE(world.SetScale(id, glm::vec3(0), &error));
    EXPECT_FALSE(error.empty());
    // Comparing exactly is fine here, since 0.5 has an exact float value and the refused scale
    // must not have touched it.
    EXPECT_EQ(world.GetShape(id)->radius, 0.5f);
    EXPECT_NEAR(glm::distance(world.GetPose(id)->position, glm::vec3(1, 2, 3)), 0.0f, 1e-6f);

    const CharacterId c = world.AddCharacter(CharacterDesc{});
    EXPECT_FALSE(world.Move(c, {NAN, 0, 0}).has_value());
    // Good velocity, but a step of zero length is refused just as Step refuses it below.
    EXPECT_FALSE(world.SimpleMove(c, {1, 0, 0}, 0.0f).has_value());
    EXPECT_FALSE(world.SetSlopeLimit(c, -5));
    EXPECT_FALSE(world.SetStepOffset(c, NAN));
    // The default character starts at the origin, so a length near zero shows that neither refused
    // move shifted it.
    EXPECT_NEAR(glm::length(world.GetCharacterPosition(c).value()), 0.0f, 1e-6f);

    // Streaming dt into the message tells which of the four values was accepted, as the loop gives
    // no other hint.
    for (float dt : {0.0f, -0.02f, NAN, INFINITY}) EXPECT_FALSE(world.Step(dt)) << dt;
    EXPECT_FALSE(world.SetGravity({0, NAN, 0}));
    // The default gravity is still in place, so the vector with one NaN part was refused as a
    // whole.
    EXPECT_FLOAT_EQ(world.Gravity().y, -9.81f);
}

}  // namespace
}  // namespace st::physics
