// Trigger callbacks through components: order and counts, every way an overlap ends, inactive
// objects, a scene unloaded from inside a callback.
#include <functional>
#include <memory>

#include "tests/engine/physics/component_fixture.h"

namespace st::test {
namespace {

// Runs one action from its Update: after the frame's physics step, as game code would.
class Act : public Behaviour {
    ST_COMPONENT(Act)
public:
    std::function<void()> next;
    // The action is moved out and next is cleared before the call. An action that sets next again
    // therefore queues work for a later Update, and nothing runs twice. The explicit nullptr
    // matters because a moved-from std::function is left in an unspecified state.
    void Update() override {
        if (!next) return;
        auto f = std::move(next);
        next = nullptr;
        f();
    }
};

class TriggerComponents : public PhysicsComponents {
public:
    // The walker starts 5 units from the sensor, so each test decides when the overlap begins.
    // Both carry a CallLog on the same log, which makes the order between the two objects visible.
    // The director has no collider and adds no lines.
    void SetUp() override {
        sensor = &Object("Sensor", {0, 0, 0});
        sensor->AddComponent<SphereCollider>().isTrigger = true;
        sensor->AddComponent<CallLog>(log);
        walker = &Object("Walker", {5, 0, 0});
        walker_box = &walker->AddComponent<BoxCollider>();
        walker->AddComponent<CallLog>(log);
        act = &Object("Director", {0, 0, 0}).AddComponent<Act>();
    }

    GameObject* sensor = nullptr;
    GameObject* walker = nullptr;
    BoxCollider* walker_box = nullptr;
    Act* act = nullptr;
};

TEST_F(TriggerComponents, EnterStayExitInOrderOnBothObjects) {
    Ticks(2);
    EXPECT_EQ(Take(), Lines{});
    walker->transform().SetPosition({0.5f, 0, 0});
    Ticks(1);
    EXPECT_EQ(Take(), (Lines{"Sensor enter Walker", "Walker enter Sensor"}));
    // Each frame gives one stay line per object, so three frames give six lines.
    Ticks(3);
    EXPECT_EQ(Take(), (Lines{"Sensor stay Walker", "Walker stay Sensor", "Sensor stay Walker", "Walker stay Sensor",
                             "Sensor stay Walker", "Walker stay Sensor"}));

    // In one step a second walker enters while the first leaves: exits come first.
    GameObject& other = Object("Other", {9, 0, 0});
    other.AddComponent<BoxCollider>();
    // This step takes the new object while it is still far away, and its stay lines for the first
    // pair are dropped. The next step then sees one pair end and another begin.
    Ticks(1);
    Take();
    walker->transform().SetPosition({5, 0, 0});
    other.transform().SetPosition({-0.5f, 0, 0});
    Ticks(1);
    // The second object has no CallLog, so its own enter leaves no line.
    EXPECT_EQ(Take(), (Lines{"Sensor exit Walker", "Walker exit Sensor", "Sensor enter Other"}));
    Ticks(1);
    EXPECT_EQ(Take(), (Lines{"Sensor stay Other"}));
}

struct EndCase {
    const char* name;
    std::function<void(TriggerComponents&)> end;  // run from an Update
    Lines told;                                   // everything said after it, over three frames
};

// GoogleTest finds this function by argument lookup and prints the case by its name instead of as
// raw bytes.
void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

class OverlapEndTest : public TriggerComponents, public ::testing::WithParamInterface<EndCase> {};

TEST_P(OverlapEndTest, ExitIsDeliveredOnceAndNothingAfter) {
    walker->transform().SetPosition({0.5f, 0, 0});
    Ticks(2);
    Take();
    // Running the change from an Update places it after that frame's physics step. The step still
    // sees the overlap, which is why two stay lines come before whatever the change causes.
    act->next = [this] { GetParam().end(*this); };
    Ticks(1);
    // The frame of the action: its physics step ran before the action.
    Lines lines = Take();
    // This has to be an ASSERT: with fewer than two lines, the indexing and the erase below would
    // run past the end.
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], "Sensor stay Walker");
    EXPECT_EQ(lines[1], "Walker stay Sensor");
    // What is left was told in the frame of the action itself. It is kept and joined with the
    // later lines, so an exit told early and again at the next step would show up as a duplicate.
    lines.erase(lines.begin(), lines.begin() + 2);
    Ticks(3);
    for (const std::string& l : Take()) lines.push_back(l);
    EXPECT_EQ(lines, GetParam().told);
}

// An object hears the exit when it is still there and active at delivery. Disabling just the
// collider leaves the walker's object active, so both sides are told, while a deactivated or
// destroyed walker leaves the sensor's line alone.
const EndCase kEndCases[] = {
    {"MovedAway", [](TriggerComponents& t) { t.walker->transform().SetPosition({9, 0, 0}); },
     {"Sensor exit Walker", "Walker exit Sensor"}},
    {"ObjectDeactivated", [](TriggerComponents& t) { t.walker->SetActive(false); }, {"Sensor exit Walker"}},
    {"ParentDeactivated",
     [](TriggerComponents& t) {
         // The walker's own active flag is not touched: it becomes inactive through its new
         // parent, and the result must be the same as when it is switched off directly.
         GameObject& parent = t.engine.scene().CreateObject("Group");
         t.walker->SetParent(&parent);
         parent.SetActive(false);
     },
     {"Sensor exit Walker"}},
    {"ColliderDisabled", [](TriggerComponents& t) { t.walker_box->SetEnabled(false); },
     {"Sensor exit Walker", "Walker exit Sensor"}},
    {"Destroyed", [](TriggerComponents& t) { Destroy(t.walker); }, {"Sensor exit Walker"}},
    {"DeactivatedAndDestroyed",
     [](TriggerComponents& t) {
         // Two reasons to end the overlap fall in the same frame, and the sensor must still get a
         // single exit.
         t.walker->SetActive(false);
         Destroy(t.walker);
     },
     {"Sensor exit Walker"}},
    {"SensorDestroyed", [](TriggerComponents& t) { Destroy(t.sensor); }, {"Walker exit Sensor"}},
    {"TurnedSolidToTrigger", [](TriggerComponents& t) {
         // The first of the three frames gives exit and enter on both objects, the other two give
         // stays: 4 + 2 + 2 lines.
         t.walker_box->isTrigger = true;
         t.walker_box->FieldsChanged();
     },
     // Rebuilt in the world: the pair ends and starts again.
     {"Sensor exit Walker", "Walker exit Sensor", "Sensor enter Walker", "Walker enter Sensor",
      "Sensor stay Walker", "Walker stay Sensor", "Sensor stay Walker", "Walker stay Sensor"}},
};

INSTANTIATE_TEST_SUITE_P(Ways, OverlapEndTest, ::testing::ValuesIn(kEndCases),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST_F(TriggerComponents, InactiveObjectsAndDisabledBehavioursGetNothing) {
    GameObject& hidden = Object("Hidden", {-0.5f, 0, 0});
    hidden.SetActive(false);
    hidden.AddComponent<BoxCollider>();
    hidden.AddComponent<CallLog>(log);
    GameObject& muted = Object("Muted", {0, 0.5f, 0});
    muted.AddComponent<BoxCollider>();
    // The collider stays live while the behaviour is off, so the sensor is told about this object
    // but the object logs nothing itself.
    muted.AddComponent<CallLog>(log).SetEnabled(false);
    Ticks(2);
    EXPECT_EQ(Take(), (Lines{"Sensor enter Muted", "Sensor stay Muted"}));

    hidden.SetActive(true);
    Ticks(1);
    EXPECT_EQ(Take(), (Lines{"Sensor enter Hidden", "Hidden enter Sensor", "Sensor stay Muted"}));
}

TEST_F(TriggerComponents, ReactivatedBeforeTheNextStepGivesExitThenEnter) {
    walker->transform().SetPosition({0.5f, 0, 0});
    Ticks(2);
    Take();
    // The walker is active again when the step runs, so unlike in the deactivated cases above it
    // hears the exit as well. The position never changed: the pair restarts because of the switch
    // alone.
    walker->SetActive(false);
    walker->SetActive(true);
    Ticks(1);
    EXPECT_EQ(Take(), (Lines{"Sensor exit Walker", "Walker exit Sensor", "Sensor enter Walker", "Walker enter Sensor"}));
}

TEST_F(TriggerComponents, TogglingWhileNoStepRunsKeepsNoLeftovers) {
    Ticks(1);
    PhysicsSystem& physics = engine.System<PhysicsSystem>();
    const std::size_t count = physics.ColliderCount();
    // The walker overlaps nothing here, so no exit is owed and each switch-off can drop its
    // collider at once. The count would grow with the loop if they were kept until a step.
    for (int i = 0; i < 50; ++i) {
        walker->SetActive(false);
        walker->SetActive(true);
    }
    EXPECT_EQ(physics.ColliderCount(), count);
    // Overlapping ones wait for the step that tells their exits.
    walker->transform().SetPosition({0.5f, 0, 0});
    Ticks(1);
    walker->SetActive(false);
    walker->SetActive(true);
    // The extra one is the walker's earlier collider, held next to its replacement until the step
    // has told the exit.
    EXPECT_EQ(physics.ColliderCount(), count + 1);
    Ticks(1);
    EXPECT_EQ(physics.ColliderCount(), count);
}

// Unloads the scene from its first trigger callback.
class SceneSwitcher : public Behaviour {
    ST_COMPONENT(SceneSwitcher)
public:
    // The counter belongs to the test and is reached by pointer, so it can still be read after the
    // scene holding this component is gone.
    explicit SceneSwitcher(int& calls) : calls_(&calls) {}
    // The count comes first and the switch last, so the component uses none of its own members
    // after SetScene.
    void OnTriggerEnter(Collider&) override {
        ++*calls_;
        gameObject().scene().engine()->SetScene(std::make_unique<Scene>("Next"));
    }

private:
    int* calls_;
};

TEST_F(TriggerComponents, UnloadingTheSceneFromACallbackStopsDelivery) {
    walker->transform().SetPosition({0.5f, 0, 0});
    int switches = 0;
    sensor->AddComponent<SceneSwitcher>(switches);
    Ticks(1);
    EXPECT_EQ(Take(), (Lines{"Sensor enter Walker"}));  // the walker's enter never came
    EXPECT_EQ(switches, 1);
    // The old scene's colliders have left the physics system with it. The fixture's sensor and
    // walker pointers belong to that scene, so the rest of the test works on engine.scene()
    // instead.
    EXPECT_EQ(engine.System<PhysicsSystem>().ColliderCount(), 0u);

    // The new scene's colliders work as usual.
    GameObject& a = engine.scene().CreateObject("A");
    a.AddComponent<SphereCollider>().isTrigger = true;
    a.AddComponent<CallLog>(log);
    GameObject& b = engine.scene().CreateObject("B");
    b.AddComponent<SphereCollider>();
    Ticks(1);
    EXPECT_EQ(Take(), (Lines{"A enter B"}));
}

}  // namespace
}  // namespace st::test
