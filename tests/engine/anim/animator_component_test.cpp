/*
 * Drives the Animator component through a running engine, set up first in code and then from scene
 * JSON. The states come from the component's own list, or from a built-in set when none is given;
 * Play and CrossFade pick one by name, parameters fire transitions, and Tick moves the clock on.
 * Requests for unknown states and malformed transition data must be refused.
 */
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/scene/scene_file.h"

namespace st {
namespace {

TEST(AnimatorComponentTest, PlaysDeclaredStatesAdvancesWithFramesAndKeepsStateOnUnknown) {
    EngineConfig config;
    config.deterministic = true;
    config.fixed_frame_dt = 0.1f;
    Engine engine(config);
    GameObject& o = engine.scene().CreateObject("Body");
    Animator& a = o.AddComponent<Animator>();
    EXPECT_EQ(a.currentState(), "Idle");  // every posed state is declared when none are listed
    ASSERT_TRUE(a.Play("Walk"));
    for (int i = 0; i < 3; ++i) engine.Tick();
    EXPECT_EQ(a.currentState(), "Walk");
    EXPECT_GT(a.normalizedTime(), 0.0f);
    // The target counts as the current state as soon as the fade starts, and the state being left
    // becomes the previous one. Six ticks of 0.1 s give 0.6 s, past the 0.5 s fade with room for
    // rounding.
    ASSERT_TRUE(a.CrossFade("Run", 0.5f));
    EXPECT_TRUE(a.isInTransition());
    EXPECT_EQ(a.currentState(), "Run");
    EXPECT_EQ(a.previousState(), "Walk");
    for (int i = 0; i < 6; ++i) engine.Tick();
    EXPECT_FALSE(a.isInTransition());
    EXPECT_EQ(a.fullPathHash(), Animator::StringHash("Base Layer.Run"));

    LogCapture log;
    EXPECT_FALSE(a.Play("Fly"));
    EXPECT_EQ(a.currentState(), "Run");
    EXPECT_EQ(log.Count("Fly"), 1u);
}

TEST(AnimatorComponentTest, DeclaredListLimitsTheStates) {
    Engine engine;
    GameObject& o = engine.scene().CreateObject("Cat");
    // The fields are filled in before the component joins the object, so the list and the default
    // are in place when the state is first asked for.
    auto c = std::make_unique<Animator>();
    c->states = List<std::string>{"A_idle", "A_walk"};
    c->defaultState = "A_idle";
    Animator& a = static_cast<Animator&>(o.AddComponent(std::move(c)));
    EXPECT_EQ(a.currentState(), "A_idle");
    EXPECT_TRUE(a.HasState("A_walk"));
    EXPECT_FALSE(a.HasState("Run"));
}

// A scene may list a great many states: they load in linear time (200,000 of them took minutes
// when every state was checked against all before it), and a repeated name still counts once.
TEST(AnimatorComponentTest, AHugeStateListLoads) {
    Engine engine;
    GameObject& o = engine.scene().CreateObject("Crowd");
    auto c = std::make_unique<Animator>();
    std::vector<std::string> names;
    for (int i = 0; i < 200000; ++i) names.push_back("S" + std::to_string(i));
    // The second S7 makes 200,001 entries but 200,000 distinct names, S0 to S199999, so S200000
    // below is the first name that must not be found.
    names.push_back("S7");
    c->states = List<std::string>(std::move(names));
    c->defaultState = "S199999";
    Animator& a = static_cast<Animator&>(o.AddComponent(std::move(c)));
    EXPECT_EQ(a.currentState(), "S199999");
    EXPECT_TRUE(a.HasState("S123456"));
    EXPECT_TRUE(a.Play("S7"));
    EXPECT_FALSE(a.HasState("S200000"));
}

}  // namespace
}  // namespace st

namespace st {
namespace {

TEST(AnimatorComponentTest, ParametersAndTransitionsComeFromSceneData) {
    const char* text = R"({"format": 1, "objects": [{"name": "Body", "components": [{"type": "Animator", "fields": {
        "states": ["Idle_A", "Locomotion", "Jump"], "defaultState": "Idle_A",
        "parameters": [{"name": "Speed"}, {"name": "Jump", "kind": "Bool"}],
        "transitions": [
          {"from": "Idle_A", "to": "Locomotion", "duration": 0.1, "conditions": [{"parameter": "Speed", "mode": "Greater", "threshold": 0.1}]},
          {"from": "Locomotion", "to": "Idle_A", "duration": 0.1, "conditions": [{"parameter": "Speed", "mode": "Less", "threshold": 0.1}]},
          {"from": "Locomotion", "to": "Jump", "duration": 0, "conditions": [{"parameter": "Jump", "mode": "IfTrue"}]}]}}]}]})";
    SceneLoadResult r = SceneLoader("").LoadText(text, "anim.json");
    ASSERT_TRUE(r.ok()) << r.ErrorText();
    Engine engine(EngineConfig{.deterministic = true, .fixed_frame_dt = 0.1f});
    engine.SetScene(std::move(r.scene));
    engine.RunPendingStarts();
    Animator& a = *engine.scene().Find("Body")->GetComponent<Animator>();
    engine.Tick();
    EXPECT_EQ(a.currentState(), "Idle_A");
    a.SetFloat("Speed", 1.0f);
    // Speed 1.0 passes the Greater 0.1 condition, and 0.3 s outlasts the 0.1 s fade. It fails the
    // Less 0.1 condition of the way back, so Locomotion holds.
    for (int i = 0; i < 3; ++i) engine.Tick();
    EXPECT_EQ(a.currentState(), "Locomotion");
    a.SetBool("Jump", true);
    // The transition to Jump has duration 0, so a single tick is enough to arrive.
    engine.Tick();
    EXPECT_EQ(a.currentState(), "Jump");

    // In turn: a mode name that does not exist, a transition without a target, and a negative
    // duration. Each must fail the load with an error that names the field.
    for (const char* bad : {R"({"to": "Run", "conditions": [{"parameter": "Speed", "mode": "Sideways"}]})",
                            R"({"from": "Idle_A"})", R"({"to": "Jump", "duration": -1})"}) {
        const std::string scene = std::string(R"({"format": 1, "objects": [{"name": "Body", "components": [
            {"type": "Animator", "fields": {"transitions": [)") + bad + "]}}]}]}";
        SceneLoadResult b = SceneLoader("").LoadText(scene, "bad.json");
        EXPECT_FALSE(b.ok()) << bad;
        EXPECT_NE(b.ErrorText().find("transitions"), std::string::npos) << b.ErrorText();
    }
}

}  // namespace
}  // namespace st
