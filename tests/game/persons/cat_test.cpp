// A decorative cat plays the state of its defaultState at start-up (A_run and values outside
// the table show "A_idle"), and only through SetDefaultState afterwards; it never moves.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/scene/scene_file.h"
#include "game/persons/animal.h"
#include "game/persons/cat.h"

namespace st::game {
namespace {

// Values outside the named range cannot come from a scene file; the cat is attached in code.
std::unique_ptr<Engine> CatScene(std::int32_t state) {
    // A fixed step of 0.1 keeps each run the same and makes 30 ticks about three simulated
    // seconds.
    auto engine = std::make_unique<Engine>(EngineConfig{.deterministic = true, .fixed_frame_dt = 0.1f});
    // The animator starts in "E_idle", so a cat that shows "A_idle" must have set that state
    // itself and not merely left the animator alone.
    const std::string text = R"({"format": 1, "objects": [{"name": "Cat", "position": [3, 0, 4], "components": [
        {"type": "Animal"}],
        "children": [{"name": "Body", "components": [{"type": "Animator", "fields": {"rig": "Quadruped",
          "states": ["A_idle", "A_walk", "A_play", "A_cry", "B_idle", "C_idle", "D_idle", "E_idle"],
          "defaultState": "E_idle"}}]}]}]})";
    SceneLoadResult r = SceneLoader("").LoadText(text, "cat.json");
    EXPECT_TRUE(r.ok()) << r.ErrorText();
    // The failed expectation above does not end the helper, so it returns null and the tests stop
    // at their own ASSERT_TRUE.
    if (!r.ok()) return nullptr;
    engine->SetScene(std::move(r.scene));
    auto cat = std::make_unique<Cat>();
    // The value is set before the cat is attached and started, because a change after start-up has
    // no effect by itself.
    cat->defaultState = FromInt<CatState>(state);
    engine->scene().Find("Cat")->AddComponent(std::move(cat));
    engine->RunPendingStarts();
    return engine;
}

TEST(Cat, ShowsTheStateOfItsValueAtStartUp) {
    // Value 2 lies inside the table yet shows "A_idle", since the animator lists no A_run. 9 and
    // -1 test the first value beyond each end.
    const std::pair<std::int32_t, const char*> cases[] = {
        {0, "A_idle"}, {1, "A_walk"}, {2, "A_idle"}, {3, "A_play"}, {4, "A_cry"},   {5, "B_idle"},
        {6, "C_idle"}, {7, "D_idle"}, {8, "E_idle"}, {9, "A_idle"}, {-1, "A_idle"},
    };
    for (const auto& [value, shown] : cases) {
        auto engine = CatScene(value);
        ASSERT_TRUE(engine);
        GameObject* cat = engine->scene().Find("Cat");
        Animator* body = cat->GetComponent<Cat>()->_animation.Get();
        ASSERT_NE(body, nullptr) << "found in the children";
        EXPECT_EQ(body->currentState(), shown) << value;
        for (int i = 0; i < 30; ++i) engine->Tick();
        // Checked again after the ticks, so a cat that changes its state or wanders off over time
        // would fail.
        EXPECT_EQ(body->currentState(), shown) << value;
        EXPECT_EQ(cat->transform().position(), Vec3(3, 0, 4)) << "a cat never moves";
    }
}

TEST(Cat, ALaterChangeTakesEffectOnlyThroughSetDefaultState) {
    auto engine = CatScene(ToInt(CatState::B_idle));
    ASSERT_TRUE(engine);
    Cat* cat = engine->scene().Find("Cat")->GetComponent<Cat>();
    cat->defaultState = CatState::D_idle;
    // The tick gives the cat the chance to pick up the new field value; still showing "B_idle"
    // proves that it does not read the field every frame.
    engine->Tick();
    EXPECT_EQ(cat->_animation->currentState(), "B_idle");
    // Applies the field at once, with no tick needed before the animator shows the new state.
    cat->SetDefaultState();
    EXPECT_EQ(cat->_animation->currentState(), "D_idle");
}

}  // namespace
}  // namespace st::game
