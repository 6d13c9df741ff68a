// CharacterMover through the component: walking courses (floor, wall, steps, slopes), the
// ceiling flag, sizes changed at run time, a teleport by hand, Require, and the mover's capsule
// in triggers.
#include <cmath>
#include <functional>

#include "engine/core/log.h"
#include "tests/engine/physics/component_fixture.h"

namespace st::test {
namespace {

// Drives a character capsule through small scenes and checks where it ends up and what it reports
// touching. Player builds an object with a mover and a Walk that pushes it in each physics step,
// so a test sets walk->speed, runs Ticks and then reads the position. The courses share one test
// body and differ only in their data, while some other tests call Move directly and read the
// result without a tick. Distances follow from 0.02 s per step: 40 ticks at 5 m/s cover 4 m.
constexpr float kSkin = 0.08f;
// Must equal the mover's default radius, since Player leaves that field alone and the stop
// distances are computed from this value.
constexpr float kRadius = 0.5f;

// Walks its object's mover at a speed in every physics step, as a player controller does.
class Walk : public Behaviour {
    ST_COMPONENT(Walk)
public:
    Vec3 speed{0, 0, 0};
    std::uint32_t seen_flags = 0;  // every flag of every move
    void FixedUpdate() override {
        CharacterMover* mover = gameObject().GetComponent<CharacterMover>();
        mover->SimpleMove(speed);
        // Flags are gathered over the whole walk because collisionFlags() is read afresh after
        // each move, so a brief touch would be lost by the end.
        seen_flags |= mover->collisionFlags();
    }
};

class MoverComponents : public PhysicsComponents {
public:
    // A mover whose position is its feet.
    CharacterMover& Player(const Vec3& feet) {
        GameObject& o = Object("Player", feet);
        auto& mover = o.AddComponent<CharacterMover>();
        // With the default height of 2, a centre 1 above the origin puts the capsule's lower end
        // at the object's position.
        mover.center = {0, 1, 0};
        walk = &o.AddComponent<Walk>();
        return mover;
    }

    // A static ramp rising along +x whose top face meets the floor at x = 2.
    void Ramp(float degrees) {
        const float a = glm::radians(degrees);
        // Undoes the rotation of the box's upper left corner (-5, 0.25), so that this corner lands
        // on (2, 0). At 30 degrees the centre is about (6.46, 2.28).
        GameObject& o = Object("Ramp", Vec3(2 + 5 * std::cos(a) + 0.25f * std::sin(a),
                                            5 * std::sin(a) - 0.25f * std::cos(a), 0));
        o.transform().SetEulerAngles({0, 0, degrees});
        auto& box = o.AddComponent<BoxCollider>();
        box.size = {10, 0.5f, 10};
        box.isStatic = true;
    }

    Walk* walk = nullptr;
};

struct Course {
    const char* name;
    std::function<void(MoverComponents&)> build;
    Vec3 speed;
    int frames;
    float min_x, max_x, min_y, max_y;
    bool touched_sides;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in Course's namespace;
// otherwise failures print the parameter's raw bytes.
void PrintTo(const Course& c, std::ostream* os) { *os << c.name; }

class MoverCourseTest : public MoverComponents, public ::testing::WithParamInterface<Course> {};

TEST_P(MoverCourseTest, EndsWhereTheCourseAllows) {
    const Course& course = GetParam();
    Floor();
    course.build(*this);
    // Starts one skin width above the floor, the height at which a standing mover rests, so the
    // height bounds hold from the first frame.
    CharacterMover& mover = Player({0, kSkin, 0});
    walk->speed = course.speed;
    Ticks(course.frames);
    const Vec3 p = mover.transform().position();
    EXPECT_GE(p.x, course.min_x);
    EXPECT_LE(p.x, course.max_x);
    EXPECT_GE(p.y, course.min_y);
    EXPECT_LE(p.y, course.max_y);
    EXPECT_TRUE(mover.isGrounded());
    // Compared both ways: a course that should be smooth fails if the mover so much as brushes a
    // side once.
    EXPECT_EQ((walk->seen_flags & kCollidedSides) != 0, course.touched_sides);
}

// The walls are centred at x = 3 and 1 thick, so the near face is at 2.5 and the mover's centre
// stops at 2.5 - 0.5 - 0.08 = 1.92.
const float kWallStop = 2.5f - kRadius - kSkin;

// The steps are 0.2 and 0.5 high, either side of the default stepOffset of 0.3, and the ramps of
// 30 and 60 degrees lie either side of the default slopeLimit of 45. Changing those defaults can
// turn a passing course into a blocked one.
const Course kCourses[] = {
    {"StandsOnTheFloor", [](MoverComponents&) {}, {0, 0, 0}, 30, -0.01f, 0.01f, kSkin - 0.01f, kSkin + 0.01f, false},
    {"StoppedByAWall",
     [](MoverComponents& t) { t.StaticBox("Wall", {3, 1, 0}, {1, 4, 40}); },
     {5, 0, 0}, 40, kWallStop - 0.01f, kWallStop + 0.01f, kSkin - 0.01f, kSkin + 0.01f, true},
    {"ClimbsASmallStep",
     [](MoverComponents& t) { t.StaticBox("Step", {2.5f, 0.1f, 0}, {2, 0.2f, 10}); },
     {3, 0, 0}, 50, 2.95f, 3.05f, 0.2f + kSkin - 0.02f, 0.2f + kSkin + 0.02f, false},
    {"HeldByATallStep",
     [](MoverComponents& t) { t.StaticBox("Step", {2.5f, 0.25f, 0}, {2, 0.5f, 10}); },
     {3, 0, 0}, 50, 1.5f - kRadius - kSkin - 0.02f, 1.5f - kRadius, kSkin - 0.02f, kSkin + 0.02f, true},
    {"WalksUpAGentleSlope", [](MoverComponents& t) { t.Ramp(30); }, {3, 0, 0}, 60, 2.5f, 4.0f, 0.5f, 2.0f, false},
    {"RefusesASteepSlope", [](MoverComponents& t) { t.Ramp(60); }, {3, 0, 0}, 60, 0.5f, 2.0f, 0.0f, 0.15f, true},
};

INSTANTIATE_TEST_SUITE_P(Courses, MoverCourseTest, ::testing::ValuesIn(kCourses),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST_F(MoverComponents, SlidesAlongAWall) {
    Floor();
    StaticBox("Wall", {3, 1, 0}, {1, 4, 40});
    CharacterMover& mover = Player({0, 1, 0});
    walk->speed = {5, 0, 5};
    Ticks(40);  // 4 m along z
    EXPECT_NEAR(mover.transform().position().x, kWallStop, 0.01f);
    EXPECT_GT(mover.transform().position().z, 3.5f);
    EXPECT_NEAR(mover.velocity().z, 5.0f, 0.1f);
}

TEST_F(MoverComponents, HittingACeilingReportsAboveOnly) {
    StaticBox("Ceiling", {0, 3, 0}, {10, 1, 10});  // underside at y = 2.5
    CharacterMover& mover = Player({0, 0, 0});
    // The head starts at y = 2, so only 0.42 of the 1 m is free before the skin meets the
    // underside. Equality, not a bit test, proves that no side or floor flag is set as well.
    EXPECT_EQ(mover.Move({0, 1, 0}), std::uint32_t(kCollidedAbove));
    EXPECT_EQ(mover.collisionFlags(), std::uint32_t(kCollidedAbove));
    EXPECT_FALSE(mover.isGrounded());
    EXPECT_NEAR(mover.transform().position().y, 2.5f - 2.0f - kSkin, 0.01f);
}

TEST_F(MoverComponents, SizeChangesApplyToTheNextMove) {
    Floor();
    StaticBox("Beam", {3, 2.5f, 0}, {1, 2, 10});  // underside at y = 1.5
    CharacterMover& mover = Player({0, 1, 0});
    walk->speed = {3, 0, 0};
    Ticks(30);
    EXPECT_LT(mover.transform().position().x, 2.5f - kRadius);  // too tall to pass
    mover.height = 1.0f;
    // The centre drops with the height, so the capsule still starts at the object's position and
    // spans 0 to 1, below the beam at 1.5.
    mover.center = {0, 0.5f, 0};
    Ticks(30);
    EXPECT_GT(mover.transform().position().x, 3.5f);  // ducked under it
}

TEST_F(MoverComponents, ATeleportByHandIsWhereTheNextMoveStarts) {
    Floor();
    CharacterMover& mover = Player({0, 1, 0});
    Ticks(30);
    mover.transform().SetPosition({10, kSkin, 10});
    mover.Move({0.5f, 0, 0});
    EXPECT_NEAR(mover.transform().position().x, 10.5f, 1e-3f);
    EXPECT_NEAR(mover.transform().position().z, 10.0f, 1e-3f);
    // Rays see the capsule there, and nothing where it was.
    std::optional<RaycastHit> hit = Physics::Raycast({10.5f, 5, 10}, {0, -1, 0}, 10);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider, &mover);
    // The old place must show the floor; a capsule left behind at the origin would be hit first.
    EXPECT_EQ(Physics::Raycast({0, 5, 0}, {0, -1, 0}, 10)->collider->name(), "Floor");
}

TEST_F(MoverComponents, RequireAddsOneMoverWithDefaultSizes) {
    GameObject& o = Object("Npc", {0, 0, 0});
    CharacterMover& first = CharacterMover::Require(o);
    EXPECT_EQ(&CharacterMover::Require(o), &first);
    EXPECT_EQ(o.GetComponents<CharacterMover>().size(), 1u);
    EXPECT_FLOAT_EQ(first.height, 2.0f);
    EXPECT_FLOAT_EQ(first.radius, 0.5f);
    EXPECT_FLOAT_EQ(first.stepOffset, 0.3f);
    EXPECT_FLOAT_EQ(first.slopeLimit, 45.0f);
    EXPECT_NE(first.handle, 0u);  // in the world at once
}

TEST_F(MoverComponents, TheCapsuleEntersATriggerZoneAsASolid) {
    Floor();
    GameObject& zone = StaticBox("Zone", {4, 1, 0}, {2, 2, 2});
    zone.GetComponent<BoxCollider>()->isTrigger = true;
    zone.AddComponent<CallLog>(log);
    // Both objects log, so one overlap gives two lines, with the zone's line first.
    CharacterMover& mover = Player({0, 1, 0});
    mover.gameObject().AddComponent<CallLog>(log);
    walk->speed = {5, 0, 0};
    Ticks(40);
    const Lines lines = Take();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], "Zone enter Player");
    EXPECT_EQ(lines[1], "Player enter Zone");
    // A solid box with its near face at x = 3 would have held the centre at 2.42.
    EXPECT_GT(mover.transform().position().x, 3.0f);  // a trigger does not block
}

TEST_F(MoverComponents, BadInputIsReportedAndMovesNothing) {
    Floor();
    CharacterMover& mover = Player({0, 1, 0});
    LogCapture capture;
    EXPECT_EQ(mover.Move({NAN, 0, 0}), std::uint32_t(kCollidedNone));
    EXPECT_TRUE(capture.Contains("Move: the motion is not finite"));
    // Setting the field does nothing by itself; the bad size is handed over, and refused, in the
    // Move below.
    mover.radius = -1;  // refused by the world: the old size stays
    EXPECT_NE(mover.Move({0, -0.5f, 0}), std::uint32_t(kCollidedNone));
    EXPECT_TRUE(capture.Contains("size not changed"));
    // A NaN that had leaked into the position would fail here too, as no comparison with NaN
    // holds.
    EXPECT_NEAR(mover.transform().position().x, 0.0f, 1e-4f);
}

}  // namespace
}  // namespace st::test
