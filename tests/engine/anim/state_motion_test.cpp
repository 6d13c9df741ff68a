// A state's keyed transform track moves its object: a hinge swing about the pivot, a slide,
// a scale, the hold after the last key, the rest pose for a state without a track, and the
// scene data's errors.
#include <gtest/gtest.h>

#include "engine/anim/state_motion.h"
#include "engine/core/engine.h"
#include "engine/scene/scene_file.h"

namespace st {
namespace {

constexpr const char* kDoor = R"({"format": 1, "objects": [{"name": "Door", "position": [10, 0, 0],
  "scale": [2, 3, 0.1], "components": [
  {"type": "Animator", "fields": {"states": ["Closed", "Open", "Slide", "Shrink"], "defaultState": "Closed",
                                  "rig": "None"}},
  {"type": "StateMotion", "fields": {"tracks": [
    {"state": "Open", "pivot": [-0.5, 0, 0], "keys": [{"t": 0}, {"t": 1, "rotation": [0, 90, 0]}]},
    {"state": "Slide", "keys": [{"t": 0}, {"t": 0.5, "position": [1.8, 0, 0]}]},
    {"state": "Shrink", "loop": true, "keys": [{"t": 0}, {"t": 1, "scale": [1, 0, 1]}]}]}}]}]})";

class StateMotionTest : public ::testing::Test {
protected:
    void SetUp() override {
        SceneLoadResult r = SceneLoader("").LoadText(kDoor, "door.json");
        ASSERT_TRUE(r.ok()) << r.ErrorText();
        engine.SetScene(std::move(r.scene));
        engine.RunPendingStarts();
        door = engine.scene().Find("Door");
        animator = door->GetComponent<Animator>();
    }
    void Seconds(float s) {
        for (int i = 0; i < int(s * 10 + 0.5f); ++i) engine.Tick();
    }
    Vec3 Position() const { return door->transform().localPosition(); }

    Engine engine{EngineConfig{.deterministic = true, .fixed_frame_dt = 0.1f}};
    GameObject* door = nullptr;
    Animator* animator = nullptr;
};

TEST_F(StateMotionTest, SwingTurnsAboutTheHingeAndHoldsAtTheEnd) {
    Seconds(0.5f);
    EXPECT_EQ(Position(), Vec3(10, 0, 0));  // the default state has no track
    animator->Play("Open");
    Seconds(0.5f);
    EXPECT_NEAR(door->transform().localEulerAngles().y, 45.0f, 0.5f);
    Seconds(1.0f);
    // Turned a quarter about its left edge (world x 9): the panel's centre is now 1 unit along -z
    // from the hinge (positive yaw turns +x toward -z).
    EXPECT_NEAR(door->transform().localEulerAngles().y, 90.0f, 1e-3f);
    EXPECT_NEAR(Position().x, 9.0f, 1e-4f);
    EXPECT_NEAR(Position().z, -1.0f, 1e-4f);
    const Vec3 hinge = door->transform().TransformPoint(Vec3(-0.5f, 0, 0));
    EXPECT_NEAR(glm::length(hinge - Vec3(9, 0, 0)), 0.0f, 1e-4f);
}

TEST_F(StateMotionTest, SlideScaleLoopAndRest) {
    animator->Play("Slide");
    Seconds(0.2f);
    EXPECT_NEAR(Position().x, 10.72f, 1e-3f);
    Seconds(1.0f);
    EXPECT_NEAR(Position().x, 11.8f, 1e-4f);
    animator->Play("Shrink");
    Seconds(1.5f);  // looped: half way through its second turn
    EXPECT_NEAR(door->transform().localScale().y, 1.5f, 1e-3f);
    EXPECT_NEAR(Position().x, 10.0f, 1e-4f);
    animator->Play("Closed");
    Seconds(0.1f);
    EXPECT_EQ(Position(), Vec3(10, 0, 0));
    EXPECT_EQ(door->transform().localScale(), Vec3(2, 3, 0.1f));
}

TEST(StateMotionData, BadTracksFailTheSceneWithTheirPlace) {
    const std::pair<const char*, const char*> cases[] = {
        {R"([{"state": "Open", "keys": [{"t": 1}, {"t": 0.5}]}])", "times must rise"},
        {R"([{"keys": [{"t": 0}]}])", "names the state"},
        {R"([{"state": "Open", "keys": [{"t": -1}]}])", "0 seconds or more"},
        {R"([{"state": "Open", "keys": [{"t": 0, "rotaton": [0, 1, 0]}]}])", "unknown member \"rotaton\""},
        {R"([{"state": "Open", "keys": [{"t": 0, "position": [0, 1]}]}])", "position"},
        {R"(["Open"])", "transform track"},
    };
    for (const auto& [tracks, expected] : cases) {
        const std::string text = std::string(R"({"format": 1, "objects": [{"name": "Door", "components": [
            {"type": "StateMotion", "fields": {"tracks": )") + tracks + "}}]}]}";
        SceneLoadResult r = SceneLoader("").LoadText(text, "bad.json");
        EXPECT_FALSE(r.ok()) << tracks;
        EXPECT_NE(r.ErrorText().find(expected), std::string::npos) << r.ErrorText();
        EXPECT_NE(r.ErrorText().find("tracks"), std::string::npos) << r.ErrorText();
    }
}

}  // namespace
}  // namespace st
