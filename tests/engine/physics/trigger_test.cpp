// Trigger events: enter / stay / exit order and counts, exits on disable and remove, silence for
// disabled colliders and static pairs, trigger-trigger pairs, exact shape overlap.
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "tests/engine/physics/physics_test_util.h"

namespace st::physics {
namespace {

using test::Box;
using test::Describe;
using test::Sphere;
using Lines = std::vector<std::string>;

// Drives a PhysicsWorld directly, without engine or components, and checks the trigger events that
// a step reports. The tests add colliders, change their pose, scale or state, and call StepEvents,
// which advances the world once and turns that step's events into text such as "1>2 enter". The
// numbers are the user values given to the colliders, not their ids. An overlap is told once from
// each side, and a change made between steps shows up in the events of the next one.
constexpr float kDt = 0.02f;

class PhysicsTriggers : public ::testing::Test {
protected:
    // Each call advances the world, so calling it twice gives two different steps. The check is an
    // EXPECT because GoogleTest's ASSERT macros cannot be used in a function that returns a value.
    Lines StepEvents() {
        EXPECT_TRUE(world.Step(kDt));
        return Describe(world.TriggerEvents());
    }
    PhysicsWorld world;
};

TEST_F(PhysicsTriggers, EnterStayExitFollowMovementInBothDirections) {
    const ColliderId box = world.AddCollider(Box({0, 0, 0}, {1, 1, 1}, BodyKind::Static, false, 1));
    const ColliderId sensor = world.AddCollider(Sphere({5, 0, 0}, 0.5f, BodyKind::Kinematic, true, 2));
    ASSERT_FALSE(box.IsNull());
    ASSERT_FALSE(sensor.IsNull());

    EXPECT_EQ(StepEvents(), Lines{});
    // The box ends at x = 1 and the sphere now starts at 0.7, so they overlap. At x = 3 below it
    // starts at 2.5, clear of the box. The quaternion takes w first, so (1, 0, 0, 0) is no
    // rotation.
    ASSERT_TRUE(world.SetPose(sensor, {1.2f, 0, 0}, glm::quat(1, 0, 0, 0)));
    EXPECT_EQ(StepEvents(), (Lines{"1>2 enter", "2>1 enter"}));
    EXPECT_EQ(StepEvents(), (Lines{"1>2 stay", "2>1 stay"}));
    EXPECT_EQ(StepEvents(), (Lines{"1>2 stay", "2>1 stay"}));
    ASSERT_TRUE(world.SetPose(sensor, {3, 0, 0}, glm::quat(1, 0, 0, 0)));
    EXPECT_EQ(StepEvents(), (Lines{"1>2 exit", "2>1 exit"}));
    EXPECT_EQ(StepEvents(), Lines{});
}

TEST_F(PhysicsTriggers, EventsCarryIdsAndAreSortedByColliderThenOther) {
    const ColliderId a = world.AddCollider(Sphere({0, 0, 0}, 1.0f, BodyKind::Kinematic, true, 10));
    const ColliderId b = world.AddCollider(Sphere({0.5f, 0, 0}, 1.0f, BodyKind::Kinematic, true, 20));
    const ColliderId c = world.AddCollider(Box({0, 0.5f, 0}, {0.5f, 0.5f, 0.5f}, BodyKind::Static, false, 30));
    ASSERT_TRUE(world.Step(kDt));
    const std::vector<TriggerEvent>& events = world.TriggerEvents();
    // The sorted order is a-b, a-c, b-a, b-c, c-a, c-b, so index 5 is c seeing b. This counts on
    // ids comparing in the order in which the colliders were added.
    ASSERT_EQ(events.size(), 6u);  // a-b, a-c, b-c, each both ways
    EXPECT_TRUE(std::is_sorted(events.begin(), events.end(), [](const TriggerEvent& x, const TriggerEvent& y) {
        return x.collider != y.collider ? x.collider < y.collider : x.other < y.other;
    }));
    EXPECT_EQ(events[0].collider, a);
    EXPECT_EQ(events[0].other, b);
    EXPECT_EQ(events[1].other, c);
    EXPECT_EQ(events[5].collider, c);
    EXPECT_EQ(events[5].other, b);
    EXPECT_EQ(events[5].collider_user, 30u);
    EXPECT_EQ(events[5].other_user, 20u);
}

enum class EndBy { DisableTrigger, DisableOther, RemoveTrigger, RemoveOther };

// GoogleTest builds test names from this, so the results must be unique and made of letters,
// digits or underscores.
std::string EndByName(const ::testing::TestParamInfo<EndBy>& p) {
    switch (p.param) {
        case EndBy::DisableTrigger: return "DisableTrigger";
        case EndBy::DisableOther: return "DisableOther";
        case EndBy::RemoveTrigger: return "RemoveTrigger";
        case EndBy::RemoveOther: return "RemoveOther";
    }
    // Reached only with a value outside the four enumerators.
    return "Unknown";
}

class PhysicsTriggerEnd : public PhysicsTriggers, public ::testing::WithParamInterface<EndBy> {};

TEST_P(PhysicsTriggerEnd, OverlapEndingByDisableOrRemoveExitsOnceAtTheNextStep) {
    // The box is kinematic here, and the sphere overlaps it from the first step, so the pair is
    // well established before it is ended.
    const ColliderId box = world.AddCollider(Box({0, 0, 0}, {1, 1, 1}, BodyKind::Kinematic, false, 1));
    const ColliderId sensor = world.AddCollider(Sphere({0.5f, 0, 0}, 0.5f, BodyKind::Kinematic, true, 2));
    EXPECT_EQ(StepEvents(), (Lines{"1>2 enter", "2>1 enter"}));
    EXPECT_EQ(StepEvents(), (Lines{"1>2 stay", "2>1 stay"}));

    switch (GetParam()) {
        case EndBy::DisableTrigger: ASSERT_TRUE(world.SetEnabled(sensor, false)); break;
        case EndBy::DisableOther: ASSERT_TRUE(world.SetEnabled(box, false)); break;
        case EndBy::RemoveTrigger: ASSERT_TRUE(world.Remove(sensor)); break;
        case EndBy::RemoveOther: ASSERT_TRUE(world.Remove(box)); break;
    }
    // All four ways must give the same two lines, also for the side that was disabled or removed.
    // The world still reports the user value of a collider that no longer exists, and it is up to
    // the layer above to leave out receivers that are gone.
    EXPECT_EQ(StepEvents(), (Lines{"1>2 exit", "2>1 exit"}));
    // Two more silent steps show that the exit is not repeated and that no stay follows it.
    EXPECT_EQ(StepEvents(), Lines{});
    EXPECT_EQ(StepEvents(), Lines{});
}

INSTANTIATE_TEST_SUITE_P(Ways, PhysicsTriggerEnd,
                         ::testing::Values(EndBy::DisableTrigger, EndBy::DisableOther, EndBy::RemoveTrigger,
                                           EndBy::RemoveOther),
                         EndByName);

TEST_F(PhysicsTriggers, DisabledCollidersRaiseNothingUntilEnabled) {
    world.AddCollider(Box({0, 0, 0}, {1, 1, 1}, BodyKind::Static, false, 1));
    ColliderDesc sensor_desc = Sphere({0, 0, 0}, 0.5f, BodyKind::Kinematic, true, 2);
    // The sensor and the other sphere overlap both the box and each other, but are added switched
    // off. Enabling one of them must start its pair with the box and not the pair with the sphere
    // that is still off.
    sensor_desc.enabled = false;
    const ColliderId sensor = world.AddCollider(sensor_desc);
    ColliderDesc other_desc = Sphere({0.2f, 0, 0}, 0.5f, BodyKind::Kinematic, true, 3);
    other_desc.enabled = false;
    const ColliderId other = world.AddCollider(other_desc);

    EXPECT_EQ(StepEvents(), Lines{});
    EXPECT_EQ(StepEvents(), Lines{});
    ASSERT_TRUE(world.SetEnabled(sensor, true));
    EXPECT_EQ(StepEvents(), (Lines{"1>2 enter", "2>1 enter"}));
    // An empty optional does not equal one holding false, so this also fails if the world gives no
    // answer for the id.
    EXPECT_EQ(world.IsEnabled(other), std::optional<bool>(false));
}

TEST_F(PhysicsTriggers, DisableAndEnableBetweenStepsRestartsThePair) {
    world.AddCollider(Box({0, 0, 0}, {1, 1, 1}, BodyKind::Static, false, 1));
    const ColliderId sensor = world.AddCollider(Sphere({0.5f, 0, 0}, 0.5f, BodyKind::Kinematic, true, 2));
    // Run for its effect: the pair has to exist before the switch, or there would be no exit to
    // report.
    StepEvents();
    ASSERT_TRUE(world.SetEnabled(sensor, false));
    ASSERT_TRUE(world.SetEnabled(sensor, true));
    // The old pair ends and a new one starts within one step. Events are grouped by collider and
    // then by other, with exit before enter inside a group, whereas the component callbacks tell
    // both exits before the first enter.
    EXPECT_EQ(StepEvents(), (Lines{"1>2 exit", "1>2 enter", "2>1 exit", "2>1 enter"}));
    EXPECT_EQ(StepEvents(), (Lines{"1>2 stay", "2>1 stay"}));
}

TEST_F(PhysicsTriggers, StaticPairsStaySilentEvenWhenOverlapping) {
    world.AddCollider(Box({0, 0, 0}, {1, 1, 1}, BodyKind::Static, false, 1));
    world.AddCollider(Box({0.5f, 0, 0}, {1, 1, 1}, BodyKind::Static, true, 2));
    // The three shapes overlap one another and two are triggers, yet none can move. A pair needs
    // at least one side that is not static to raise events.
    world.AddCollider(Sphere({0, 0.5f, 0}, 1.0f, BodyKind::Static, true, 3));
    EXPECT_EQ(StepEvents(), Lines{});
    EXPECT_EQ(StepEvents(), Lines{});
}

TEST_F(PhysicsTriggers, MovingTriggerSeesStaticAndMovingTriggers) {
    world.AddCollider(Box({0, 0, 0}, {1, 1, 1}, BodyKind::Static, true, 1));             // zone
    const ColliderId sensor = world.AddCollider(Sphere({5, 0, 0}, 0.5f, BodyKind::Kinematic, true, 2));
    world.AddCollider(Sphere({1.6f, 0, 0}, 0.5f, BodyKind::Kinematic, true, 3));         // another sensor
    EXPECT_EQ(StepEvents(), Lines{});
    // The sensor now spans x from 0.7 to 1.7, so it meets the zone, which ends at 1, and the other
    // sensor, which starts at 1.1. Those two never touch each other, so there is no pair of 1 and
    // 3.
    ASSERT_TRUE(world.SetPose(sensor, {1.2f, 0, 0}, glm::quat(1, 0, 0, 0)));
    EXPECT_EQ(StepEvents(), (Lines{"1>2 enter", "2>1 enter", "2>3 enter", "3>2 enter"}));
}

// Layers: a pair exists only when each side's mask holds the other's layer, whichever side
// has the narrower mask; an invalid layer is refused.
TEST_F(PhysicsTriggers, LayersPairOnlyWhereBothMasksHoldTheOtherLayer) {
    constexpr int kSensors = 8, kPlayer = 9;
    // The description is taken by value, changed and returned, so the Box and Sphere helpers need
    // no layer arguments.
    auto on = [](ColliderDesc d, int layer, std::uint32_t mask) {
        d.layer = layer;
        d.layer_mask = mask;
        return d;
    };
    world.AddCollider(on(Box({0, 0, 0}, {1, 1, 1}, BodyKind::Static, false, 1), 0, kAllLayers));  // town
    const ColliderId sensor =
        world.AddCollider(on(Sphere({5, 0, 0}, 0.6f, BodyKind::Kinematic, true, 2), kSensors, LayerBit(kPlayer)));
    // The two sensors accept layer 9 and nothing else. The box on layer 0 would accept them, but
    // its layer is not in their mask, and neither is their own layer 8, so they ignore the box and
    // each other.
    world.AddCollider(on(Sphere({1.6f, 0, 0}, 0.6f, BodyKind::Kinematic, true, 3), kSensors, LayerBit(kPlayer)));
    // This trigger later overlaps collider 5 as well, at a distance of 1 with radii adding up to
    // 1.2. They stay apart because the mask of 5 holds layer 0 and not the layer 9 that both are
    // on.
    world.AddCollider(on(Sphere({1.2f, 0, 0.5f}, 0.6f, BodyKind::Kinematic, true, 4), kPlayer, kAllLayers));
    ASSERT_FALSE(sensor.IsNull());
    ASSERT_TRUE(world.SetPose(sensor, {1.2f, 0, 0}, glm::quat(1, 0, 0, 0)));
    // The sensors overlap the box, each other and the player's trigger: of theirs only the
    // player's pairs (the player's trigger meets every layer, the box too).
    EXPECT_EQ(StepEvents(), (Lines{"1>4 enter", "2>4 enter", "3>4 enter", "4>1 enter", "4>2 enter", "4>3 enter"}));

    // A mask that leaves the other out on one side only is enough to keep the pair apart.
    world.AddCollider(on(Sphere({1.2f, 0, -0.5f}, 0.6f, BodyKind::Kinematic, true, 5), kPlayer, LayerBit(0)));
    // (5 meets the box on layer 0, not the sensors that it overlaps too.)
    EXPECT_EQ(StepEvents(), (Lines{"1>4 stay", "1>5 enter", "2>4 stay", "3>4 stay", "4>1 stay", "4>2 stay", "4>3 stay",
                                   "5>1 enter"}));

    std::string error;
    // The mask is 32 bits wide, with bits 0 to 31, so layer 32 is the first one outside the range.
    // The refusal shows as a null id and a message that names the layer.
    EXPECT_TRUE(world.AddCollider(on(Sphere({0, 0, 0}, 1, BodyKind::Kinematic, true, 6), 32, kAllLayers), &error).IsNull());
    EXPECT_NE(error.find("layer"), std::string::npos) << error;
}

TEST_F(PhysicsTriggers, SolidPairsWithoutATriggerRaiseNothing) {
    world.AddCollider(Box({0, 0, 0}, {1, 1, 1}, BodyKind::Static, false, 1));
    // The same shapes and places as in the tests that end an overlap, but without the trigger
    // flag. The overlap alone must not raise events.
    world.AddCollider(Sphere({0.5f, 0, 0}, 0.5f, BodyKind::Kinematic, false, 2));
    EXPECT_EQ(StepEvents(), Lines{});
}

TEST_F(PhysicsTriggers, OverlapIsDecidedByTheShapesNotTheirBounds) {
    world.AddCollider(Box({0, 0, 0}, {1, 1, 1}, BodyKind::Static, false, 1));
    // Bounds overlap at the box's corner, the sphere does not reach it (0.566 > 0.5).
    const ColliderId sensor = world.AddCollider(Sphere({1.4f, 1.4f, 0}, 0.5f, BodyKind::Kinematic, true, 2));
    // The sphere's bounds start at 0.9 on x and y, inside the box's 1. A decision by bounds alone
    // would report an enter here.
    EXPECT_EQ(StepEvents(), Lines{});
    ASSERT_TRUE(world.SetPose(sensor, {1.3f, 1.3f, 0}, glm::quat(1, 0, 0, 0)));  // 0.424 < 0.5
    EXPECT_EQ(StepEvents(), (Lines{"1>2 enter", "2>1 enter"}));
}

// The trigger is the shape that moves in, and the solid is the one turned to face it. The name
// becomes the name of the test.
struct ShapePair {
    const char* name;
    ShapeDesc trigger;
    ShapeDesc solid;
};

// How far a shape reaches from its origin along the horizontal diagonal: round shapes by their
// radius; a solid box is turned 45 degrees to face the diagonal, a trigger box points an upright
// edge along it (boxes here are square in x and z).
float Reach(const ShapeDesc& shape, bool solid) {
    // Capsules stand upright in these tests, so their horizontal reach is the radius and their
    // height plays no part.
    if (shape.type != ShapeType::Box) return shape.radius;
    // A turned box meets the diagonal with a face, at its half extent. An unturned one meets it
    // with an edge: a half extent of 0.5 reaches 0.5 * 1.414 = 0.707.
    return solid ? shape.half_extents.x : shape.half_extents.x * std::sqrt(2.0f);
}

class PhysicsTriggerShapes : public PhysicsTriggers, public ::testing::WithParamInterface<ShapePair> {};

// The trigger approaches along the diagonal, where the bounds of the two overlap well before the
// shapes do: 3 cm apart is no overlap, 3 cm deep is.
TEST_P(PhysicsTriggerShapes, OverlapStartsExactlyAtTheSurfaces) {
    const ShapePair& p = GetParam();
    // Scaled to length 1, so that multiplying it by a distance places the trigger exactly that far
    // from the origin.
    const glm::vec3 diagonal = glm::normalize(glm::vec3(1, 0, 1));
    ColliderDesc solid;
    solid.shape = p.solid;
    // The turn is given to spheres and capsules too, where a rotation about the vertical axis
    // makes no difference.
    solid.rotation = glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0));
    solid.user = 1;
    world.AddCollider(solid);
    ColliderDesc trigger;
    trigger.shape = p.trigger;
    trigger.kind = BodyKind::Kinematic;
    trigger.is_trigger = true;
    trigger.user = 2;
    // For two boxes with half extents 1 and 0.5 this is 1 + 0.707 = 1.707. The trigger then starts
    // at 1.737 and is moved in to 1.677.
    const float contact = Reach(p.solid, true) + Reach(p.trigger, false);
    trigger.position = diagonal * (contact + 0.03f);
    const ColliderId id = world.AddCollider(trigger);
    EXPECT_EQ(StepEvents(), Lines{});
    ASSERT_TRUE(world.SetPose(id, diagonal * (contact - 0.03f), glm::quat(1, 0, 0, 0)));
    EXPECT_EQ(StepEvents(), (Lines{"1>2 enter", "2>1 enter"}));
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, PhysicsTriggerShapes,
    ::testing::Values(ShapePair{"SphereSphere", ShapeDesc::MakeSphere(0.5f), ShapeDesc::MakeSphere(1.0f)},
                      ShapePair{"SphereCapsule", ShapeDesc::MakeSphere(0.5f), ShapeDesc::MakeCapsule(0.4f, 3.0f)},
                      ShapePair{"SphereBox", ShapeDesc::MakeSphere(0.5f), ShapeDesc::MakeBox({1, 2, 1})},
                      ShapePair{"CapsuleCapsule", ShapeDesc::MakeCapsule(0.5f, 2.0f), ShapeDesc::MakeCapsule(0.3f, 1.0f)},
                      ShapePair{"CapsuleBox", ShapeDesc::MakeCapsule(0.5f, 2.0f), ShapeDesc::MakeBox({1, 0.5f, 1})},
                      ShapePair{"BoxSphere", ShapeDesc::MakeBox({0.5f, 0.5f, 0.5f}), ShapeDesc::MakeSphere(1.0f)},
                      ShapePair{"BoxBox", ShapeDesc::MakeBox({0.5f, 0.5f, 0.5f}), ShapeDesc::MakeBox({1, 1, 1})},
                      ShapePair{"BoxCapsule", ShapeDesc::MakeBox({0.5f, 0.2f, 0.5f}), ShapeDesc::MakeCapsule(0.5f, 3.0f)}),
    [](const ::testing::TestParamInfo<ShapePair>& p) { return std::string(p.param.name); });

TEST_F(PhysicsTriggers, ShapeCentreAndScaleArePartOfTheOverlap) {
    world.AddCollider(Box({0, 0, 0}, {1, 1, 1}, BodyKind::Static, false, 1));
    ColliderDesc desc = Sphere({4, 0, 0}, 0.5f, BodyKind::Kinematic, true, 2);
    // The centre is scaled along with the shape. At scale 2 the sphere's near side is at x = 2 - 1
    // = 1, exactly at the box's face, and this touch is expected to give no event.
    desc.shape.centre = {-1.0f, 0, 0};
    desc.scale = glm::vec3(2.0f);  // radius 1, centre offset -2: the sphere sits at x = 2
    const ColliderId sensor = world.AddCollider(desc);
    EXPECT_EQ(StepEvents(), Lines{});
    // The scale moves the centre and grows the radius at once: the near side goes to 1.5 - 1.25 =
    // 0.25, well inside the box, although the collider's position stays at x = 4.
    ASSERT_TRUE(world.SetScale(sensor, glm::vec3(2.5f)));  // radius 1.25, at x = 1.5
    EXPECT_EQ(StepEvents(), (Lines{"1>2 enter", "2>1 enter"}));
}

TEST_F(PhysicsTriggers, ACharacterEntersATriggerAsItsCollider) {
    world.AddCollider(Box({3, 1, 0}, {1, 1, 1}, BodyKind::Static, true, 1));
    CharacterDesc desc;
    desc.centre = {0, 1, 0};
    desc.user = 7;
    const CharacterId character = world.AddCharacter(desc);
    ASSERT_FALSE(character.IsNull());
    EXPECT_EQ(StepEvents(), Lines{});
    // The trigger box starts at x = 2, so the move brings the character's centre to its near face
    // and part of its body inside.
    ASSERT_TRUE(world.Move(character, {2.0f, 0, 0}).has_value());
    EXPECT_EQ(StepEvents(), (Lines{"1>7 enter", "7>1 enter"}));
    // The event names the character's collider, not the character. CharacterCollider gives the id
    // needed to match the two.
    EXPECT_EQ(world.TriggerEvents()[0].other, world.CharacterCollider(character));
}

}  // namespace
}  // namespace st::physics
