// The InputSystem in the frame loop: the key map from the settings, axes, and one input
// frame readable from every entry point of the engine's frame.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input_system.h"
#include "engine/platform/current_settings.h"

namespace st {
namespace {

EngineConfig Deterministic() {
    EngineConfig c;
    c.deterministic = true;
    c.fixed_frame_dt = 1.0f / 60.0f;
    c.fixed_delta_time = 1.0f / 60.0f;  // one physics step per frame
    return c;
}

// Reads the input through GameInput() in each entry point.
class Reader : public Behaviour {
    ST_COMPONENT(Reader)
public:
    void FixedUpdate() override { fixed_down.push_back(GameInput().GetKeyDown(Key::Space)); }
    void Update() override {
        update_down.push_back(GameInput().GetKeyDown(Key::Space));
        turn.push_back(GameInput().GetAxisRaw("Horizontal"));
        jump.push_back(GameInput().GetButtonDown("Leap"));
    }
    void LateUpdate() override { late_down.push_back(GameInput().GetKeyDown(Key::Space)); }
    std::vector<bool> fixed_down, update_down, late_down, jump;
    std::vector<float> turn;
};

// A system created before the InputSystem: its render hook still sees the frame's input.
class RenderProbe : public EngineSystem {
public:
    explicit RenderProbe(Engine& e) : engine_(e) {}
    void OnRender() override { down.push_back(engine_.System<InputSystem>().input().GetKeyDown(Key::Space)); }
    std::vector<bool> down;

private:
    Engine& engine_;
};

// Sets the program's settings for one test.
class SettingsScope {
public:
    explicit SettingsScope(platform::InputMap input) : saved_(platform::CurrentSettings()) {
        platform::Settings s = saved_;
        s.input = std::move(input);
        platform::SetCurrentSettings(std::move(s));
    }
    ~SettingsScope() { platform::SetCurrentSettings(saved_); }

private:
    platform::Settings saved_;
};

TEST(InputSystem, AxesAndButtonsComeFromTheSettingsOverTheDefaultMap) {
    platform::InputMap map;
    map.axes["Horizontal"] = {{"J"}, {"L", "Right"}};
    map.buttons["Leap"] = {"Space", "K"};
    SettingsScope settings(map);
    Engine engine(Deterministic());
    Input& input = engine.System<InputSystem>().input();
    Reader& r = engine.scene().CreateObject("Reader").AddComponent<Reader>();

    ASSERT_TRUE(input.InjectKey("L", true));
    ASSERT_TRUE(input.InjectKey("K", true));
    ASSERT_TRUE(input.InjectPointer(PointerPhase::Move, {10, 10}));
    engine.Tick();
    ASSERT_TRUE(input.InjectKey("L", false));
    ASSERT_TRUE(input.InjectKey("J", true));
    ASSERT_TRUE(input.InjectKey("D", true));  // the default's key for Horizontal, replaced
    ASSERT_TRUE(input.InjectPointer(PointerPhase::Move, {30, 10}));
    engine.Tick();
    EXPECT_EQ(r.turn, (std::vector<float>{1, -1}));
    EXPECT_EQ(r.jump, (std::vector<bool>{true, false}));
    // Rows the settings do not name stay as in the default map.
    EXPECT_NEAR(input.GetAxis("Mouse X"), 20 * 0.1f, 1e-5f);
    EXPECT_EQ(input.GetAxisRaw("Vertical"), 0.0f);
}

TEST(InputSystem, ABadKeyMapLeavesTheDefaultMapAndNamesTheFault) {
    platform::InputMap map;
    map.axes["Horizontal"] = {{"J"}, {"Q2"}};
    SettingsScope settings(map);
    LogCapture log;
    Engine engine(Deterministic());
    InputSystem& system = engine.System<InputSystem>();
    EXPECT_TRUE(log.Contains("settings input.axes.Horizontal.positive: unknown key 'Q2'"));
    ASSERT_TRUE(system.input().InjectKey("D", true));
    engine.Tick();
    EXPECT_EQ(system.input().GetAxisRaw("Horizontal"), 1.0f);

    // A table of rows, as tools write it: the same rule.
    std::string error;
    EXPECT_FALSE(system.LoadKeyMap(KeyMapTable{{"Turn", "J/L"}, {"Leap", "Spacebar"}}, &error));
    EXPECT_NE(error.find("key map row 'Leap'"), std::string::npos) << error;
    EXPECT_TRUE(InputSystem::Install(engine, {{"Turn", "J/L"}}).input().key_map().Find("Turn"));
}

TEST(InputSystem, WentDownReadsTheSameInEveryEntryPointOfItsFrame) {
    Engine engine(Deterministic());
    RenderProbe& probe = engine.System<RenderProbe>();
    Input& input = engine.System<InputSystem>().input();
    Reader& r = engine.scene().CreateObject("Reader").AddComponent<Reader>();
    engine.Tick();

    ASSERT_TRUE(input.InjectKey("Space", true));
    ASSERT_TRUE(input.InjectKey("Space", false));  // pressed and released between two frames
    engine.Tick();
    EXPECT_TRUE(input.GetKeyDown(Key::Space));  // still this frame's, between frames too
    engine.Tick();
    engine.Tick();
    const std::vector<bool> want{false, true, false, false};
    EXPECT_EQ(r.update_down, want);
    EXPECT_EQ(r.late_down, want);
    EXPECT_EQ(probe.down, want);
    EXPECT_EQ(r.fixed_down, want);
}

TEST(InputSystem, AxesSmoothWithUnscaledTime) {
    Engine engine(Deterministic());
    Input& input = engine.System<InputSystem>().input();
    engine.time().time_scale = 0;  // a paused game still eases its axes
    ASSERT_TRUE(input.InjectKey("D", true));
    for (int i = 0; i < 10; ++i) engine.Tick();
    // Default sensitivity 3 per second, 10 frames of 1/60 s.
    EXPECT_NEAR(input.GetAxis("Horizontal"), 0.5f, 1e-4f);
}

TEST(InputSystem, GameInputNeedsARunningEngine) { EXPECT_THROW(GameInput(), std::logic_error); }

}  // namespace
}  // namespace st
