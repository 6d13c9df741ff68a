// Pointer picking: enter / over / exit on the collider under the pointer, the primary button's
// went-down-this-frame read from the input system inside the callbacks, triggers only on request.
#include "engine/input/input_system.h"
#include "tests/engine/physics/component_fixture.h"

namespace st::test {
namespace {

// Notes each frame in which the primary button went down while the pointer was over it.
class ClickReader : public Behaviour {
    ST_COMPONENT(ClickReader)
public:
    std::vector<std::int64_t> clicks;
    void OnPointerOver() override {
        if (GameInput().GetMouseButtonDown(0)) clicks.push_back(Time::frameCount());
    }
};

class Picking : public PhysicsComponents {
public:
    void SetUp() override {
        door = &Prop("Door", {0, 0.5f, 0});
        tap = &Prop("Tap", {5, 0.5f, 0});
        // The pointer looks straight down at (pointer_x, 0); no pointer while pointer_x is unset.
        engine.System<PhysicsSystem>().SetPointerRaySource([this]() -> std::optional<PointerRay> {
            if (!pointer_x) return std::nullopt;
            return PointerRay{{*pointer_x, 10, 0}, {0, -1, 0}, 100};
        });
    }

    GameObject& Prop(const char* name, const Vec3& position) {
        GameObject& o = Object(name, position);
        o.AddComponent<BoxCollider>();
        o.AddComponent<CallLog>(log);
        return o;
    }

    GameObject* door = nullptr;
    GameObject* tap = nullptr;
    std::optional<float> pointer_x;
};

TEST_F(Picking, EnterOverAndExitFollowThePointer) {
    Ticks(1);
    EXPECT_EQ(Take(), Lines{});
    pointer_x = 0;
    Ticks(2);
    EXPECT_EQ(Take(), (Lines{"Door pointer-enter", "Door pointer-over", "Door pointer-over"}));
    pointer_x = 5;
    Ticks(1);
    EXPECT_EQ(Take(), (Lines{"Door pointer-exit", "Tap pointer-enter", "Tap pointer-over"}));
    pointer_x = 20;  // over nothing
    Ticks(2);
    EXPECT_EQ(Take(), (Lines{"Tap pointer-exit"}));
    pointer_x = 5;
    Ticks(1);
    pointer_x.reset();  // the pointer went away
    Ticks(1);
    EXPECT_EQ(Take(), (Lines{"Tap pointer-enter", "Tap pointer-over", "Tap pointer-exit"}));
}

TEST_F(Picking, ADisabledColliderOrAMovedPropIsLeftAtOnce) {
    pointer_x = 0;
    Ticks(1);
    Take();
    door->GetComponent<BoxCollider>()->SetEnabled(false);
    tap->transform().SetPosition({0, 0.5f, 0});  // slid under the pointer
    Ticks(1);
    EXPECT_EQ(Take(), (Lines{"Door pointer-exit", "Tap pointer-enter", "Tap pointer-over"}));
    tap->SetActive(false);  // an inactive object is told nothing
    Ticks(1);
    EXPECT_EQ(Take(), Lines{});
}

TEST_F(Picking, TheButtonWentDownOnlyInItsOwnFrame) {
    auto& reader = door->AddComponent<ClickReader>();
    Input& input = engine.System<InputSystem>().input();
    pointer_x = 0;
    Ticks(2);
    ASSERT_TRUE(input.InjectPointer(PointerPhase::Down, {100, 100}, 0));
    Ticks(1);
    const std::int64_t click_frame = Time::frameCount();
    Ticks(3);  // still held: no new click
    ASSERT_TRUE(input.InjectPointer(PointerPhase::Up, {100, 100}, 0));
    ASSERT_TRUE(input.InjectPointer(PointerPhase::Down, {100, 100}, 0));
    Ticks(3);
    ASSERT_EQ(reader.clicks.size(), 2u);
    EXPECT_EQ(reader.clicks[0], click_frame);
    EXPECT_GT(reader.clicks[1], click_frame + 3);
}

TEST_F(Picking, TriggersAreSeenThroughUnlessAsked) {
    GameObject& sensor = Object("Sensor", {0, 3, 0});
    sensor.AddComponent<SphereCollider>().isTrigger = true;
    sensor.AddComponent<CallLog>(log);
    pointer_x = 0;
    Ticks(1);
    EXPECT_EQ(Take(), (Lines{"Door pointer-enter", "Door pointer-over"}));
    engine.System<PhysicsSystem>().pointerHitsTriggers = true;
    Ticks(1);
    EXPECT_EQ(Take(), (Lines{"Door pointer-exit", "Sensor pointer-enter", "Sensor pointer-over"}));
}

}  // namespace
}  // namespace st::test
