// What a step takes from the scene: colliders whose transforms (or parents) moved, re-parented
// colliders and changed fields, and nothing for colliders that did not change.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/scene/registry.h"
#include "tests/engine/physics/component_fixture.h"

namespace st::test {
namespace {

// Changes transforms, parents and collider fields in a small scene, then checks what the next
// physics step takes from them. SyncScene places a sensor and a distant trigger zone and settles
// them, and its log collects the trigger callbacks of both. A test makes its change, ticks the
// engine, and then reads the log, the running count of pushed poses, or the pose held by the
// physics world itself. Fields written directly need a FieldsChanged call before the tick, while a
// moved transform needs no such notice.
constexpr Vec3 kZone{50, 0, 0};

// A sensor below a person below a group, a body beside the sensor, a bystander, and a trigger
// zone 50 units away.
struct SyncScene {
    SyncScene() {
        group = &Object("Group", {0, 0, 0});
        person = &Object("Person", {0, 0, 0}, group);
        sensor = &Object("Sensor", {0, 0, 0}, person);
        sphere = &sensor->AddComponent<SphereCollider>();
        sphere->isTrigger = true;
        sensor->AddComponent<CallLog>(log);
        body = &Object("Body", {0, 0, 0}, person);
        bystander = &Object("Bystander", {0, 0, 0});
        GameObject& zone = Object("Zone", kZone);
        BoxCollider& box = zone.AddComponent<BoxCollider>();
        box.size = {4, 4, 4};
        box.isTrigger = true;
        zone.AddComponent<CallLog>(log);
        // These frames bring the new colliders into the world. Whatever gets logged on the way is
        // dropped, so a test starts from a settled scene and an empty log.
        Ticks(2);
        log.clear();
    }
    // The position is set after the parent is known and is a world position: walkers placed at z =
    // -20 under a crowd at z = -20 are later expected at z = -30, not twice as far out.
    GameObject& Object(const std::string& name, const Vec3& position, GameObject* parent = nullptr) {
        GameObject& o = engine.scene().CreateObject(name, parent);
        o.transform().SetPosition(position);
        return o;
    }
    void Ticks(int n) {
        for (int i = 0; i < n; ++i) engine.Tick();
    }
    // Reading empties the log, so a second call sees just what was told since the first. Use it
    // once per step that is to be judged.
    bool SensorEntered() {
        const bool entered = std::find(log.begin(), log.end(), "Sensor enter Zone") != log.end();
        log.clear();
        return entered;
    }
    PhysicsSystem& physics() { return engine.System<PhysicsSystem>(); }

    Engine engine{PhysicsComponents::OneStepPerFrame()};
    Lines log;
    GameObject* group = nullptr;
    GameObject* person = nullptr;
    GameObject* sensor = nullptr;
    GameObject* body = nullptr;
    GameObject* bystander = nullptr;
    SphereCollider* sphere = nullptr;
};

TEST(SyncComponents, TheNextStepTakesMovedParentsNewParentsAndChangedFields) {
    const struct {
        const char* what;
        std::function<void(SyncScene&)> change;
        bool enters;
    } cases[] = {
        {"nothing", [](SyncScene&) {}, false},
        {"the parent moved", [](SyncScene& t) { t.person->transform().SetPosition(kZone); }, true},
        {"the grandparent moved", [](SyncScene& t) { t.group->transform().SetPosition(kZone); }, true},
        {"a sibling moved", [](SyncScene& t) { t.body->transform().SetPosition(kZone); }, false},
        {"moved under an object in the zone",
         [](SyncScene& t) {
             // The sensor has no local offset, and with false it does not keep its world position,
             // so it lands on the bystander at x = 50.
             t.bystander->transform().SetPosition(kZone);
             t.sensor->SetParent(t.bystander, false);
         },
         true},
        {"the old parent moved after a new one took it",
         [](SyncScene& t) {
             // The tick lets a step take the new parent first. If the sensor were still tied to
             // its old parent, the move that follows would carry it into the zone.
             t.sensor->SetParent(t.bystander);
             t.engine.Tick();
             t.person->transform().SetPosition(kZone);
         },
         false},
        {"the new parent moved",
         [](SyncScene& t) {
             // Both objects are at the origin, so re-parenting moves nothing by itself. The later
             // move of the bystander is what has to reach the sensor.
             t.sensor->SetParent(t.bystander);
             t.engine.Tick();
             t.bystander->transform().SetPosition(kZone);
         },
         true},
        {"the radius grown to reach the zone",
         [](SyncScene& t) {
             // The zone is 4 wide around x = 50, so its near face is at 48. A radius of 49.5
             // around the origin reaches 1.5 past it.
             t.sphere->radius = 49.5f;
             t.sphere->FieldsChanged();
         },
         true},
        {"the centre moved into the zone",
         [](SyncScene& t) {
             // The centre is an offset from the object, so the shape goes to x = 50 while the
             // transform stays at the origin.
             t.sphere->center = kZone;
             t.sphere->FieldsChanged();
         },
         true},
        // Scene data and the driver write through the registry, which tells the collider.
        {"the radius grown through the registry",
         [](SyncScene& t) {
             Registry::Get().FindField("SphereCollider", "radius")->set(*t.sphere, 49.5, SetContext{});
         },
         true},
        {"the centre (a base class field) moved through the registry",
         [](SyncScene& t) {
             Registry::Get().FindField("SphereCollider", "center")->set(*t.sphere, Json::array({50, 0, 0}), SetContext{});
         },
         true},
        {"the radius grown, told, and shrunk back, told, before the step",
         [](SyncScene& t) {
             // Two notices arrive before one step. The step has to use the values the fields hold
             // when it runs: radius 0.5, far short of the zone.
             t.sphere->radius = 49.5f;
             t.sphere->FieldsChanged();
             t.sphere->radius = 0.5f;
             t.sphere->FieldsChanged();
         },
         false},
        {"made solid (solids meet triggers too)",
         [](SyncScene& t) {
             t.sphere->isTrigger = false;
             t.sphere->FieldsChanged();
             t.engine.Tick();
             t.person->transform().SetPosition(kZone);
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row gets its own scene, so no change carries over to the next. The log is not
        // cleared between the change and the check, so an enter during a tick inside the change
        // would count too.
        SyncScene t;
        c.change(t);
        t.Ticks(1);
        EXPECT_EQ(t.SensorEntered(), c.enters);
    }
}

TEST(SyncComponents, OnlyCollidersThatMovedArePushed) {
    SyncScene t;
    std::vector<GameObject*> walkers;
    GameObject& crowd = t.Object("Crowd", {0, 0, -20});
    for (int i = 0; i < 20; ++i) {
        GameObject& w = t.Object("Walker", {float(i), 0, -20}, &crowd);
        w.AddComponent<SphereCollider>().isTrigger = true;
        walkers.push_back(&w);
    }
    // The new walkers are taken by this step, before the count is read. Otherwise their first
    // appearance could be mistaken for movement.
    t.Ticks(1);
    const std::uint64_t start = t.physics().PosesPushed();
    t.Ticks(3);
    EXPECT_EQ(t.physics().PosesPushed(), start) << "nothing moved";
    // Walkers 0 to 2 move away from the crowd's z = -20 and keep an offset of -5 from it. They
    // must still be pushed again when the crowd moves, which makes 20 and not 17.
    for (int i = 0; i < 3; ++i) walkers[i]->transform().SetPosition({float(i), 0, -25});
    walkers[0]->transform().SetEulerAngles({0, 90, 0});  // the same one twice: one push
    t.Ticks(1);
    EXPECT_EQ(t.physics().PosesPushed(), start + 3);
    crowd.transform().SetPosition({0, 0, -30});
    t.Ticks(1);
    EXPECT_EQ(t.physics().PosesPushed(), start + 3 + 20) << "the crowd's parent moved every walker";
    // Walker 5 was not moved on its own, so it follows the crowd to z = -30. The ray from above
    // meets the top of its 0.5 sphere, which shows that the push carried the right pose and was
    // not merely counted.
    EXPECT_NEAR(Physics::Raycast({5, 10, -30}, {0, -1, 0}, 20, true)->point.y, 0.5f, 1e-3f);
}

TEST(SyncComponents, AnUnmovedColliderKeepsThePoseTheWorldHas) {
    SyncScene t;
    // Placed in the world behind the component's back: a step that pushed every collider
    // would put it back at its transform.
    const std::optional<physics::RayHit> hit = t.physics().world().RayCast({0, 10, 0}, {0, -1, 0}, 20, true);
    ASSERT_TRUE(hit.has_value());
    ASSERT_TRUE(t.physics().world().SetPose(hit->collider, {0, 0, 30}, Quat(1, 0, 0, 0)));
    t.Ticks(2);
    EXPECT_EQ(t.physics().world().GetPose(hit->collider)->position, Vec3(0, 0, 30));
    // Moving the parent makes the collider due again, and the pose from the transform replaces the
    // one set by hand: z goes from 30 back to 0.
    t.person->transform().SetPosition({1, 0, 0});
    t.Ticks(1);
    EXPECT_EQ(t.physics().world().GetPose(hit->collider)->position, Vec3(1, 0, 0));
}

TEST(SyncComponents, ABadFieldIsReportedOnceAndAGoodOneThenApplies) {
    SyncScene t;
    LogCapture capture;
    t.sphere->radius = std::nanf("");
    t.sphere->FieldsChanged();
    // Five steps with a NaN radius give one message, so a refused change is not tried again on
    // each step.
    t.Ticks(5);
    EXPECT_EQ(capture.Count("shape not changed"), 1u);
    // The refusal must not block later notices: this valid radius reaches the zone at the next
    // step.
    t.sphere->radius = 49.5f;
    t.sphere->FieldsChanged();
    t.Ticks(1);
    EXPECT_TRUE(t.SensorEntered());
}

// Moves within the broadphase's enlarged bounds leave its trees alone: the pair must still
// begin and end at the step where the shapes do, whatever the stride.
TEST(SyncComponents, StridesOfAnySizeMeetAndPartWhereTheShapesDo) {
    for (const float stride : {0.05f, 0.3f, 2.5f}) {
        SCOPED_TRACE(stride);
        SyncScene t;
        // The sensor (radius 0.5) touches the zone (x from 48) once its centre passes 47.5.
        float x = 40.0f;
        t.person->transform().SetPosition({x, 0, 0});
        t.Ticks(1);
        ASSERT_FALSE(t.SensorEntered());
        // The test is on the next position, so x stays below the point of contact. With a stride
        // of 2.5 it visits 42.5 and 45 and stops, since 47.5 is not less than 47.5. The stride of
        // 0.05 takes about 150 steps over the same way.
        while (x + stride < 47.5f) {
            x += stride;
            t.person->transform().SetPosition({x, 0, 0});
            t.Ticks(1);
            ASSERT_FALSE(t.SensorEntered()) << "at " << x;
        }
        // The sphere now reaches x = 48.1, which is 0.1 into the zone. At 47.4 below it reaches
        // 47.9, so a pair kept alive by enlarged bounds would miss its exit.
        t.person->transform().SetPosition({47.6f, 0, 0});
        t.Ticks(1);
        EXPECT_TRUE(t.SensorEntered());
        t.person->transform().SetPosition({47.4f, 0, 0});
        t.Ticks(1);
        // The log is searched directly because SensorEntered looks for the enter line. It was
        // emptied by the check before, so the exit found here belongs to the last step.
        EXPECT_NE(std::find(t.log.begin(), t.log.end(), "Sensor exit Zone"), t.log.end());
    }
}

}  // namespace
}  // namespace st::test
