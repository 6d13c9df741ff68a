/*
 * Ticks an engine frame by frame and checks when behaviours wake, start, step and die, what the
 * scene lookups find, and how a scene switch and engine systems fit into the frame. Recorder
 * behaviours append "label.Hook" entries to the shared Calls() list, which the tests compare whole
 * or count, while per-frame steps are read from counters on each Recorder. Objects are set up
 * first, and the effects of starting, destroying and switching scenes are then looked for after
 * the next Tick().
 */
#include <gtest/gtest.h>

#include "tests/engine/core/test_behaviours.h"

namespace st::test {
namespace {

class LifecycleTest : public ::testing::Test {
protected:
    // Calls() is a static list shared by all tests in the program, so entries of an earlier test
    // would otherwise show up in the exact comparisons below.
    void SetUp() override { Calls().clear(); }
    Engine engine{Deterministic()};
    Scene& scene() { return engine.scene(); }
};

// The order value decides first, lower before higher: -5, then the two zeros in creation order,
// then 10, although the 10 was created first.
TEST_F(LifecycleTest, StartsRunByExecutionOrderThenSceneOrderBeforeAnyUpdate) {
    auto& a = scene().CreateObject("a").AddComponent<Recorder>("late", 10);
    auto& b = scene().CreateObject("b").AddComponent<Recorder>("early", -5);
    auto& c = scene().CreateObject("c").AddComponent<Recorder>("mid1", 0);
    auto& d = scene().CreateObject("d").AddComponent<Recorder>("mid2", 0);
    engine.Tick();
    std::vector<std::string> starts;
    for (auto& s : Calls())
        if (s.ends_with(".Start")) starts.push_back(s);
    EXPECT_EQ(starts, (std::vector<std::string>{"early.Start", "mid1.Start", "mid2.Start", "late.Start"}));
    for (Recorder* r : {&a, &b, &c, &d}) EXPECT_EQ(r->updates, 1);
}

TEST_F(LifecycleTest, ObjectsActivatedInOneFrameFormOneBatch) {
    // A behaviour that shows another object from its Update: that one starts next frame,
    // before the next per-frame steps, and never mid-frame.
    class Shower : public Behaviour {
        ST_COMPONENT(Shower)
    public:
        GameObject* target = nullptr;
        void Update() override {
            // Runs again on the second frame, when the target is already active; h.Start staying
            // the last entry after that tick shows that the repeat triggers no second OnEnable.
            if (target) target->SetActive(true);
        }
    };
    GameObject& hidden = scene().CreateObject("hidden");
    // Hidden before the Recorder is added, so adding it runs no Awake; the first two entries come
    // from the SetActive in Shower's Update.
    hidden.SetActive(false);
    auto& rec = hidden.AddComponent<Recorder>("h");
    scene().CreateObject("shower").AddComponent<Shower>().target = &hidden;
    engine.Tick();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"h.Awake", "h.OnEnable"}));
    EXPECT_EQ(rec.updates, 0);
    engine.Tick();
    EXPECT_EQ(Calls().back(), "h.Start");
    EXPECT_EQ(rec.updates, 1);
}

TEST_F(LifecycleTest, HidingAndShowingNeverRepeatsAwakeOrStart) {
    GameObject& o = scene().CreateObject("o");
    auto& rec = o.AddComponent<Recorder>("o");
    engine.Tick();
    // Each round is one hidden and one shown frame. With the first showing, that makes 1 + 3
    // OnEnable calls and 1 + 3 updates, against 3 OnDisable calls.
    for (int i = 0; i < 3; ++i) {
        o.SetActive(false);
        engine.Tick();
        o.SetActive(true);
        engine.Tick();
    }
    auto count = [](const std::string& s) { return std::count(Calls().begin(), Calls().end(), s); };
    EXPECT_EQ(count("o.Awake"), 1);
    EXPECT_EQ(count("o.Start"), 1);
    EXPECT_EQ(count("o.OnEnable"), 4);
    EXPECT_EQ(count("o.OnDisable"), 3);
    EXPECT_EQ(rec.updates, 4);  // frames 1, 3, 5, 7 only
}

TEST_F(LifecycleTest, InactiveParentKeepsChildrenAsleep) {
    GameObject& parent = scene().CreateObject("parent");
    parent.SetActive(false);
    GameObject& child = scene().CreateObject("child", &parent);
    auto& rec = child.AddComponent<Recorder>("child");
    engine.Tick();
    EXPECT_TRUE(Calls().empty());
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());
    parent.SetActive(true);
    engine.Tick();
    EXPECT_EQ(rec.updates, 1);
}

TEST_F(LifecycleTest, DisabledBehaviourGetsNoStepsUntilEnabled) {
    GameObject& o = scene().CreateObject("o");
    auto& rec = o.AddComponent<Recorder>("o");
    rec.SetEnabled(false);
    engine.Tick();
    engine.Tick();
    EXPECT_EQ(rec.updates, 0);
    // Awake and OnEnable ran before SetEnabled(false) added OnDisable. Start is missing because it
    // waits for the first frame in which the behaviour is enabled.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"o.Awake", "o.OnEnable", "o.OnDisable"}));
    rec.SetEnabled(true);
    engine.Tick();
    EXPECT_EQ(rec.updates, 1);
    EXPECT_EQ(Calls().back(), "o.Start");
}

TEST_F(LifecycleTest, DestructionIsDeferredToTheEndOfTheFrame) {
    GameObject& parent = scene().CreateObject("p");
    parent.AddComponent<Recorder>("p");
    GameObject& child = scene().CreateObject("c", &parent);
    child.AddComponent<Recorder>("c");
    Ref<GameObject> ref(&child);
    engine.Tick();
    // Drops the start-up entries so that the final comparison sees the teardown alone: child
    // before parent, and OnDisable before OnDestroy on each.
    Calls().clear();
    engine.Destroy(&parent);
    EXPECT_TRUE(ref.Valid());  // still there until the frame ends
    engine.Tick();
    EXPECT_FALSE(ref.Valid());
    EXPECT_EQ(scene().FindPath("p"), nullptr);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"c.OnDisable", "c.OnDestroy", "p.OnDisable", "p.OnDestroy"}));
}

TEST_F(LifecycleTest, FindByNameTagAndPathSeeOnlyWhatTheyShould) {
    GameObject& root = scene().CreateObject("Root");
    GameObject& gm = scene().CreateObject("GameManager", &root);
    gm.SetTag("Director");
    GameObject& hidden = scene().CreateObject("Hidden", &root);
    hidden.SetActive(false);
    EXPECT_EQ(scene().FindPath("Root/GameManager"), &gm);
    EXPECT_EQ(scene().FindPath("Root/Hidden"), &hidden);  // paths see inactive objects
    EXPECT_EQ(scene().Find("Hidden"), nullptr);           // names do not
    EXPECT_EQ(scene().Find("GameManager"), &gm);
    EXPECT_EQ(scene().FindWithTag("Director"), &gm);
    EXPECT_EQ(scene().FindPath("Root/Nope"), nullptr);
    EXPECT_EQ(gm.Path(), "Root/GameManager");
}

// Names and tags are indexed: renames, re-tags and destruction must reach the index, and the
// first object in creation order still wins.
TEST_F(LifecycleTest, FindByNameAndTagFollowRenamesAndDestructionInCreationOrder) {
    GameObject& a = scene().CreateObject("A");
    GameObject& b = scene().CreateObject("B");
    GameObject& c = scene().CreateObject("Twin");
    b.SetName("Twin");  // created before c: found first under the new name
    EXPECT_EQ(scene().Find("Twin"), &b);
    EXPECT_EQ(scene().Find("B"), nullptr);
    // An inactive object drops out of the name lookup, so the next Twin in creation order answers
    // until b is shown again.
    b.SetActive(false);
    EXPECT_EQ(scene().Find("Twin"), &c);
    b.SetActive(true);

    a.SetTag("Player");
    c.SetTag("Player");
    EXPECT_EQ(scene().FindWithTag("Player"), &a);
    EXPECT_EQ(scene().FindAllWithTag("Player"), (std::vector<GameObject*>{&a, &c}));
    a.SetTag("Untagged");
    EXPECT_EQ(scene().FindWithTag("Player"), &c);

    engine.Destroy(&b);
    engine.Tick();
    EXPECT_EQ(scene().Find("Twin"), &c);
    engine.Destroy(&c);
    engine.Destroy(&c);  // twice in one frame: destroyed once
    engine.Tick();
    EXPECT_EQ(scene().Find("Twin"), nullptr);
    EXPECT_TRUE(scene().FindAllWithTag("Player").empty());
    EXPECT_EQ(scene().Find("A"), &a);
    EXPECT_EQ(scene().objects().size(), 1u);
}

TEST_F(LifecycleTest, ComponentLookupsInChildrenAndParents) {
    GameObject& root = scene().CreateObject("root");
    GameObject& mid = scene().CreateObject("mid", &root);
    GameObject& leaf = scene().CreateObject("leaf", &mid);
    auto& rec = leaf.AddComponent<Recorder>("leaf");
    EXPECT_EQ(root.GetComponentInChildren<Recorder>(), &rec);
    // The upward search includes the object it starts from: the Recorder sits on leaf itself.
    EXPECT_EQ(leaf.GetComponentInParent<Recorder>(), &rec);
    // Hides leaf through its parent. The lookups then skip the Recorder unless their argument is
    // true, which includes inactive objects.
    mid.SetActive(false);
    EXPECT_EQ(root.GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<Recorder>(true), &rec);
    EXPECT_EQ(scene().FindComponents<Recorder>().size(), 0u);
    EXPECT_EQ(scene().FindComponents<Recorder>(true).size(), 1u);
    EXPECT_EQ(leaf.GetComponentByName("Recorder"), &rec);
}

TEST_F(LifecycleTest, SceneSwitchDestroysTheOldSceneAndWakesTheNewOne) {
    scene().CreateObject("old").AddComponent<Recorder>("old");
    engine.Tick();
    auto next = std::make_unique<Scene>("Next");
    next->CreateObject("new").AddComponent<Recorder>("new");
    EXPECT_TRUE(Calls().size() == 3);  // built off-line: nothing of "new" ran yet
    // Hands over ownership of the scene. The swap waits for the end of the next tick, where the
    // old scene is torn down before the new one wakes; new.Start is not in the list below because
    // it belongs to the following frame.
    engine.RequestScene(std::move(next));
    engine.Tick();
    EXPECT_EQ(engine.scene().name(), "Next");
    EXPECT_EQ(Calls(), (std::vector<std::string>{"old.Awake", "old.OnEnable", "old.Start", "old.OnDisable",
                                                 "old.OnDestroy", "new.Awake", "new.OnEnable"}));
}

// A system that notes, at each frame's input, which start-ups have run.
struct InputWitness : EngineSystem {
    explicit InputWitness(Engine&) {}
    std::vector<std::size_t> starts_seen;
    void OnInput() override {
        std::size_t n = 0;
        for (const std::string& call : Calls()) n += call.ends_with(".Start");
        starts_seen.push_back(n);
    }
};

TEST_F(LifecycleTest, ASceneSwappedInStartsBeforeTheNextFramesInput) {
    InputWitness& witness = engine.System<InputWitness>();
    engine.Tick();
    auto next = std::make_unique<Scene>("Next");
    next->CreateObject("new").AddComponent<Recorder>("new");
    engine.RequestScene(std::move(next));
    engine.Tick();  // swaps at its end
    // The swap at the end of the second tick leaves the new Start pending; it runs in this third
    // tick ahead of OnInput, hence the counts 0, 0, 1.
    engine.Tick();
    // A tap in the first frame of the new scene reaches started behaviours.
    EXPECT_EQ(witness.starts_seen, (std::vector<std::size_t>{0, 0, 1}));
}

}  // namespace
}  // namespace st::test

namespace st::test {
namespace {

// A system whose hook creates another system: the engine's walk over its systems must survive
// the list growing under it.
struct LateSystem : EngineSystem {
    explicit LateSystem(Engine&) {}
    int renders = 0;
    void OnRender() override { ++renders; }
};
struct GrowingSystem : EngineSystem {
    explicit GrowingSystem(Engine& e) : engine(e) {}
    Engine& engine;
    void OnInput() override {
        // System<T>() creates the system on the first request and returns the existing one
        // afterwards, so the second frame's OnInput adds nothing.
        for (int i = 0; i < 1; ++i) engine.System<LateSystem>();
    }
};

TEST(EngineSystemsTest, AHookMayCreateSystems) {
    Engine engine(Deterministic());
    engine.System<GrowingSystem>();
    engine.Tick();
    engine.Tick();
    // Created during the first frame's input, the LateSystem still takes part in that frame's
    // render and in the next one: 1 + 1 = 2.
    EXPECT_EQ(engine.System<LateSystem>().renders, 2);
}

}  // namespace
}  // namespace st::test
