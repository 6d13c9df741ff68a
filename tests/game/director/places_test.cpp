/*
 * Checks how moving between places switches the school's two halves and the four cameras, and how
 * distance hides scene content. The fixture runs start-up once; StartInsideTheSchool then sets a
 * known state, and Now takes a snapshot that is compared as a whole with an expected World. The
 * switch is driven three ways: by GoPlace, by SwitchSchoolInner, and by SwitchObject doorways,
 * first called directly and then reached through the physics. The last test moves the player
 * around a MyLodController and watches its content.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "game/director/my_lod_controller.h"
#include "game/director/switch_object.h"
#include "tests/game/director/school_scene.h"

namespace st::game::test {
namespace {

// Holds the director after its start-up frame, with all its panels. The gm pointer is borrowed
// from the scene, which owns the director, and is valid only as long as school lives.
class PlacesTest : public ::testing::Test {
protected:
    PlacesTest() {
        school.AddDirectorPanels(school.AddDirector());
        school.Tick();
        gm = school.director;
    }
    // The player stands inside the school: both halves shown, the inner camera on.
    void StartInsideTheSchool() {
        // In the cases of GoPlace below no destination has this position or heading, so a player
        // who was not moved can be told from one who was.
        school.player->transform().SetPositionAndRotation(Vec3(1, 2, 3), QuatFromEuler(Vec3(0, 45, 0)));
        gm->schoolInternal->SetActive(true);
        gm->schoolOutside->SetActive(true);
        gm->mainCamera->SetActive(false);
        // The bike camera is on together with the inner one on purpose: it is the one flag in
        // which kAsBefore and kSchool differ, so it shows whether a switch took place at all.
        gm->mainCameraBike->SetActive(true);
        gm->mainCameraCar->SetActive(false);
        gm->mainCameraInner->SetActive(true);
    }
    // The six flags are compared together, so a camera left on by mistake fails a test as surely
    // as a wrong half of the school. All are plain bools, so the order here, in Now and in each
    // World literal must agree; the compiler would not notice a swap.
    struct World {
        bool inside, outside, walkCamera, bikeCamera, carCamera, innerCamera;
        bool operator==(const World&) const = default;
    };
    World Now() const {
        return {gm->schoolInternal->activeSelf(), gm->schoolOutside->activeSelf(), gm->mainCamera->activeSelf(),
                gm->mainCameraBike->activeSelf(), gm->mainCameraCar->activeSelf(), gm->mainCameraInner->activeSelf()};
    }
    static constexpr World kAsBefore{true, true, false, true, false, true};
    static constexpr World kSchool{true, true, false, false, false, true};
    static constexpr World kOutside{false, true, true, false, false, false};

    SchoolScene school;
    GameManager* gm = nullptr;
};

// Compares each component on its own with a tolerance of 0.0001, as positions pass through float
// arithmetic.
void ExpectNear(const Vec3& a, const Vec3& b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
}

TEST_F(PlacesTest, GoPlaceMovesThePlayerAndSwitchesTheWorldByTheKindOfPlace) {
    struct Case {
        int place;
        // Optional rather than a zero vector, because place 16 really does move the player to the
        // origin.
        std::optional<Vec3> position;  // none: the player stays where it was
        float heading;
        World world;
        const char* line;  // the log line, or nullptr for none at all
    };
    // Places -1 and 25 change nothing and log nothing. Place 22 is the mixed case: the player
    // moves and a line is logged, but the halves and cameras stay as they were.
    const Case cases[] = {
        {-1, std::nullopt, 45, kAsBefore, nullptr},
        {25, std::nullopt, 45, kAsBefore, nullptr},
        {0, Vec3(5.84526f, 4.29231f, -6.837548f), 180, kSchool, "places_type[0]:SCHOOL_INNER"},
        {16, Vec3(0, 0, 0), 180, kSchool, "places_type[16]:SCHOOL_INNER"},
        {19, Vec3(-75, 0, 151.5f), 270, kOutside, "places_type[19]:NORMAL"},
        {20, Vec3(45, 0.1f, 68), 90, kOutside, "places_type[20]:CAFE_INNER"},
        {22, Vec3(11.23f, 0.1f, 58), 270, kAsBefore, "places_type[22]:SUSHI_INNER"},
        {23, Vec3(12.409f, 4.12f, 91.015f), 270, kOutside, "places_type[23]:POOL_INNER"},
    };
    for (const Case& c : cases) {
        // The case before has moved the player and switched the world, so both are put back first.
        StartInsideTheSchool();
        LogCapture log;
        gm->GoPlace(c.place);
        const Transform& t = school.player->transform();
        ExpectNear(t.position(), c.position.value_or(Vec3(1, 2, 3)), "position");
        const Vec3 euler = EulerFromQuat(t.rotation());
        EXPECT_NEAR(euler.y, c.heading, 1e-3f) << c.place;
        // An angle of almost zero may come back as just under 360. Adding 180, wrapping and
        // subtracting 180 brings it near zero: 359.9999 becomes 539.9999, then 179.9999, then
        // -0.0001. The same is done for z.
        EXPECT_NEAR(std::fmod(euler.x + 180.0f, 360.0f) - 180.0f, 0, 1e-3f) << c.place;
        EXPECT_NEAR(std::fmod(euler.z + 180.0f, 360.0f) - 180.0f, 0, 1e-3f) << c.place;
        EXPECT_TRUE(Now() == c.world) << "place " << c.place;
        const std::vector<std::string> lines = log.Texts(LogLevel::Info);
        // The whole list is compared, so an extra line fails as well as a missing one.
        if (c.line) EXPECT_EQ(lines, std::vector<std::string>{c.line});
        else EXPECT_TRUE(lines.empty()) << c.place;
        EXPECT_TRUE(log.Errors().empty()) << c.place;
    }
}

TEST_F(PlacesTest, SchoolInnerSwitchShowsOrHidesTheInsideAndLeavesTheOutside) {
    StartInsideTheSchool();
    gm->SwitchSchoolInner(false);
    EXPECT_TRUE(Now() == (World{false, true, true, false, false, false}));
    // The outside is hidden by hand so that the next call can show it does not bring it back:
    // switching to the inside leaves this flag as it finds it.
    gm->schoolOutside->SetActive(false);
    gm->SwitchSchoolInner(true);
    EXPECT_TRUE(Now() == (World{true, false, false, false, false, true}));
    const World before = Now();
    gm->SwitchCafeInner(false);
    gm->SwitchBarInner(false);
    gm->SwitchPoolInner(false);
    EXPECT_TRUE(Now() == before);
}

// Doorway volumes: only a collider tagged "Player" switches, by the volume's place and flag.
TEST_F(PlacesTest, OnlyThePlayerEnteringADoorwaySwitchesTheInnerPlace) {
    Scene& s = school.engine.scene();
    // Makes a doorway without a volume, since this test calls OnTriggerEnter itself. The scene
    // owns the component; the pointer is only borrowed.
    auto doorway = [&](const char* name, SwitchPlace place, bool flag) {
        SwitchObject& sw = s.CreateObject(name).AddComponent<SwitchObject>();
        sw.switchPlace = place;
        sw.flag = flag;
        return &sw;
    };
    SwitchObject* out = doorway("SchoolOut", SwitchPlace::SchoolInner, false);
    SwitchObject* in = doorway("SchoolIn", SwitchPlace::SchoolInner, true);
    SwitchObject* cafe = doorway("CafeOut", SwitchPlace::Cafe, false);
    SwitchObject* pool = doorway("PoolOut", SwitchPlace::Pool, false);
    Collider& body = school.player->gameObject().AddComponent<BoxCollider>();
    GameObject& person = s.CreateObject("Person");
    person.SetTag("Person");
    Collider& other = person.AddComponent<BoxCollider>();
    // The doorways get their director and player during this frame, so it must run before the
    // first OnTriggerEnter.
    school.Tick();
    ASSERT_EQ(out->gameManager.Get(), gm);
    ASSERT_EQ(out->playerMoveController.Get(), school.player);

    StartInsideTheSchool();
    out->OnTriggerEnter(other);
    EXPECT_TRUE(Now() == kAsBefore) << "a person changes nothing";
    // The flag is false as for the school's way out, so a doorway that ignored its place would
    // hide the inside here.
    cafe->OnTriggerEnter(body);
    pool->OnTriggerEnter(body);
    EXPECT_TRUE(Now() == kAsBefore) << "the cafe and pool switch nothing";
    out->OnTriggerEnter(body);
    EXPECT_TRUE(Now() == (World{false, true, true, false, false, false}));
    in->OnTriggerEnter(body);
    EXPECT_TRUE(Now() == (World{true, true, false, false, false, true}));
}

// The same through the physics: the player's body stepping into a doorway's trigger volume.
TEST_F(PlacesTest, WalkingIntoADoorwayVolumeSwitchesThroughTheTrigger) {
    Scene& s = school.engine.scene();
    auto doorway = [&](const char* name, bool flag, Vec3 at) {
        GameObject& o = s.CreateObject(name);
        o.transform().SetPosition(at);
        BoxCollider& box = o.AddComponent<BoxCollider>();
        box.isTrigger = true;
        // With a depth of 0.8 the volumes span z 48.6 to 49.4 and 50.6 to 51.4. The player's body
        // is 0.5 deep, so at z 49 or 51 it touches just one of them.
        box.size = Vec3(2, 2, 0.8f);
        SwitchObject& sw = o.AddComponent<SwitchObject>();
        sw.flag = flag;
    };
    doorway("DoorIn", true, Vec3(50, 1, 49));
    doorway("DoorOut", false, Vec3(50, 1, 51));
    school.player->gameObject().AddComponent<BoxCollider>().size = Vec3(0.5f, 1.8f, 0.5f);
    GameObject& person = s.CreateObject("Person");
    person.SetTag("Person");
    person.AddComponent<BoxCollider>().size = Vec3(0.5f, 1.8f, 0.5f);
    // Starts far from both doorways, so the first frame has no contact with them.
    school.player->transform().SetPosition(Vec3(0, 1, 0));
    school.Tick();
    // Hides the inside first, so that entering DoorIn makes a visible change.
    gm->SwitchSchoolInner(false);

    person.transform().SetPosition(Vec3(50, 1, 49));
    school.Tick(2);
    EXPECT_FALSE(gm->schoolInternal->activeSelf()) << "a person walking in changes nothing";
    school.player->transform().SetPosition(Vec3(50, 1, 49));
    school.Tick(2);
    EXPECT_TRUE(gm->schoolInternal->activeSelf());
    EXPECT_TRUE(gm->mainCameraInner->activeSelf());
    school.player->transform().SetPosition(Vec3(50, 1, 51));
    school.Tick(2);
    EXPECT_FALSE(gm->schoolInternal->activeSelf());
    EXPECT_TRUE(gm->mainCamera->activeSelf());
    EXPECT_TRUE(gm->schoolOutside->activeSelf());
}

TEST_F(PlacesTest, DistanceControlledContentIsShownOnlyWithinBothStrictLimits) {
    Scene& s = school.engine.scene();
    GameObject& piece = s.CreateObject("Bench");
    piece.transform().SetPosition(Vec3(100, 0, 100));
    MyLodController& lod = piece.AddComponent<MyLodController>();
    GameObject& content = s.CreateObject("Content", &piece);
    school.Tick();
    ASSERT_EQ(lod.content.Get(), &content);
    struct Case {
        Vec3 offset;
        bool shown;
    };
    // Content shows below a distance of 15 and a height difference of 2, with both limits
    // themselves excluded and height counted in either direction. For the last pair, 100 + 123.21
    // = 223.21 is under 15 * 15 = 225, while adding 1.9 * 1.9 = 3.61 gives 226.82, which is over.
    for (const Case c : {Case{{14.9f, 0, 0}, true}, Case{{15, 0, 0}, false}, Case{{0, 0, -14.9f}, true},
                         Case{{5, 2, 0}, false}, Case{{5, -2, 0}, false}, Case{{5, 1.9f, 0}, true},
                         /* the height counts in the distance too */ Case{{10, 1.9f, 11.1f}, false}, Case{{10, 0, 11.1f}, true}}) {
        school.player->transform().SetPosition(Vec3(100, 0, 100) + c.offset);
        school.Tick();
        EXPECT_EQ(content.activeSelf(), c.shown) << c.offset.x << "," << c.offset.y << "," << c.offset.z;
    }
    lod.distance_limit = 30;  // a piece's own limits from the scene
    school.Tick();
    EXPECT_TRUE(content.activeSelf());
}

}  // namespace
}  // namespace st::game::test
