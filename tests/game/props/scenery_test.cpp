// The small scenery behaviours: spinning at any frame rate, the scoreboard clock, the scene
// switchers' keys, the free cameras' pitch limits and Fly's Shift run.
#include <filesystem>

#include "engine/core/app_control.h"
#include "engine/scene/asset_paths.h"
#include "engine/scene/scene_manager.h"
#include "game/props/fly.h"
#include "game/props/free_flight_camera.h"
#include "game/props/scene_switch.h"
#include "game/props/score_board.h"
#include "game/props/spinning.h"
#include "tests/game/props/prop_fixture.h"

namespace st::game::test {
namespace {

// Drives small scenery behaviours frame by frame and reads back their fields, pictures, transforms
// or the engine's state. The spinning test builds its own engines, because the frame length is
// given at construction; the rest build on PropScene and load small scenes written as JSON text.
// Input is injected first and takes effect in the frame that follows, so a Ticks call stands
// between an injection and its check. Frame lengths are fixed, which lets the expected numbers be
// worked out by counting frames.
TEST(Spinning, TenDegreesInOneSecondAtAnyFrameRate) {
    for (const float dt : {0.1f, 1.0f / 60.0f}) {
        Engine engine(EngineConfig{.deterministic = true, .fixed_frame_dt = dt});
        GameObject& o = engine.scene().CreateObject("Sign");
        o.AddComponent<Spinning>();
        // Rounds instead of truncating: a quotient just under 60 would otherwise lose a frame and
        // about a sixth of a degree.
        for (int i = 0; i < int(std::lround(1.0f / dt)); ++i) engine.Tick();
        EXPECT_NEAR(o.transform().localEulerAngles().y, 10.0f, 1e-3f) << dt;
    }
}

// Loads a board with four child images and reads the time back from their sprites. With frames of
// 0.125 s, eight add up to exactly one second, so no rounding shifts the frame in which a digit
// changes.
class ScoreBoardClock : public PropScene {
protected:
    ScoreBoardClock() : PropScene(0.125f) {}  // eight frames a second, exact in binary
    void SetUp() override {
        std::string numbers = "[";
        // Builds ["digit0", ... "digit9"], so a picture's name ends in the digit it shows.
        for (int i = 0; i < 10; ++i) numbers += std::string(i ? ", " : "") + "\"digit" + std::to_string(i) + "\"";
        Load(R"([{"name": "Board", "components": [{"type": "ScoreBoard", "fields": {"Numbers": )" + numbers + R"(],
            "Time": {"MinuteDisplay10": "Board/M10", "MinuteDisplay1": "Board/M1", "SecondDisplay10": "Board/S10",
                     "SecondDisplay1": "Board/S1"}}}],
          "children": [{"name": "M10", "components": [{"type": "Image"}]}, {"name": "M1", "components": [{"type": "Image"}]},
                       {"name": "S10", "components": [{"type": "Image"}]}, {"name": "S1", "components": [{"type": "Image"}]}]}])");
        board = Object("Board").GetComponent<ScoreBoard>();
    }
    // Turns the four sprites back into text such as "01:00".
    std::string Shown() {
        std::string out;
        for (const char* d : {"Board/M10", "Board/M1", "", "Board/S10", "Board/S1"}) {
            if (!*d) {
                out += ":";
                continue;
            }
            const std::string& sprite = Object(d).GetComponent<Image>()->sprite;
            // The empty check must come first, since substr(5) throws on an empty string. Dropping
            // five characters turns "digit7" into "7".
            out += sprite.empty() ? "-" : sprite.substr(5);
        }
        return out;
    }
    void Frames(int n) { Ticks(n); }  // 0.125 s each
    ScoreBoard* board = nullptr;
};

// The first frame already counts a second, so 59 x 8 further frames reach 60 seconds, shown as
// 01:00.
TEST_F(ScoreBoardClock, CountsFromTheFirstUpdateAndRollsOverPastNinetyNineMinutes) {
    EXPECT_EQ(board->Time._state, ScoreBoardTime::State::Running);
    Frames(1);
    EXPECT_EQ(Shown(), "00:01");
    Frames(59 * 8);
    EXPECT_EQ(Shown(), "01:00");
    // Set directly to avoid running 99 minutes of frames. Eight frames give 99:59 and eight more
    // carry into minute 100, which stays 100 in the field while the board shows 00.
    board->Time._minutes = 99;
    board->Time._seconds = 58;
    Frames(8);
    EXPECT_EQ(Shown(), "99:59");
    LogCapture log;
    Frames(8);
    EXPECT_EQ(Shown(), "00:00");  // ten pictures cover two digits: the minutes roll over
    EXPECT_EQ(board->Time._minutes, 100);
    EXPECT_TRUE(log.Errors().empty());
}

// Counts fall on frames 1, 9, 17 and 25, hence 00:04 after 25 frames. Pause resumes from the kept
// value, while Stop makes the next run start again from zero.
TEST_F(ScoreBoardClock, PauseKeepsTheDigitsAndStopZeroesTheNextCount) {
    Frames(25);
    EXPECT_EQ(Shown(), "00:04");
    board->Time.Pause();
    Frames(24);
    EXPECT_EQ(Shown(), "00:04");
    board->Time.ChangeState(ScoreBoardTime::State::Running);
    Frames(1);  // a second is long past since the last change
    EXPECT_EQ(Shown(), "00:05");
    board->Time.Stop();
    EXPECT_EQ(Shown(), "00:05");  // no redraw on a change of state
    // 2.5 seconds pass while stopped, so an unwanted count or redraw would show.
    Frames(20);
    EXPECT_EQ(Shown(), "00:05");
    board->Time.ChangeState(ScoreBoardTime::State::Running);
    Frames(1);
    EXPECT_EQ(Shown(), "00:01");
}

struct SwitchCase {
    const char* type;
    const char* key7_scene;  // nullptr: the key does nothing
};

// Runs the same tests for each switcher type, with the type name from the parameter placed in the
// scene text.
class Switchers : public PropScene, public ::testing::WithParamInterface<SwitchCase> {
protected:
    void SetUp() override {
        Load(std::string(R"([{"name": "Switch", "components": [{"type": ")") + GetParam().type + R"("}]}])");
    }
    // Presses for one frame and releases for one, so a later Press is seen as a new one. A failed
    // ASSERT here leaves this helper but not the calling test.
    void Press(const char* key) {
        Input& input = engine.System<InputSystem>().input();
        ASSERT_TRUE(input.InjectKey(key, true));
        Ticks(1);
        ASSERT_TRUE(input.InjectKey(key, false));
        Ticks(1);
    }
};

TEST_P(Switchers, KeySevenAndEscape) {
    LogCapture log;
    Press("7");
    // With a scene name, key 7 must have replaced the scene; without one, the switcher's object
    // must still be there.
    if (GetParam().key7_scene) EXPECT_EQ(engine.scene().name(), GetParam().key7_scene);
    else EXPECT_NE(engine.scene().FindPath("Switch"), nullptr);
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
    // Opening another scene removed the test's own "Switch" object, so it is loaded again before
    // Escape is tried on the same type.
    if (engine.scene().FindPath("Switch") == nullptr) Load(std::string(R"([{"name": "Switch", "components": [{"type": ")") +
                                                          GetParam().type + R"("}]}])");
    // Checked just before the key, so the quit request can be put down to Escape.
    EXPECT_FALSE(engine.System<AppControl>().quitRequested());
    Press("Escape");
    EXPECT_TRUE(engine.System<AppControl>().quitRequested());
}

// Points the asset root at a folder whose "scenes" directory has no scene files, so key 1 must
// fail. One error naming the key is expected, and the running scene must survive.
TEST_P(Switchers, AMissingSceneIsNamedAndTheSceneStays) {
    const std::string empty_assets = std::string(ST_BINARY_DIR) + "/tests/game/props/no_assets";
    std::filesystem::create_directories(empty_assets + "/scenes");
    SetAssetRoot(empty_assets);
    LogCapture log;
    Press("1");
    // Comes before the checks because a failed ASSERT_EQ returns from the test at once and would
    // skip it.
    SetAssetRoot("");
    EXPECT_NE(engine.scene().FindPath("Switch"), nullptr);
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("key 1: scene '"), std::string::npos) << log.Errors()[0];
}

INSTANTIATE_TEST_SUITE_P(Scenery, Switchers,
                         ::testing::Values(SwitchCase{"SceneSwitch", nullptr},
                                           SwitchCase{"SceneSwitchWineLiquor", "Props Furniture Showcase"},
                                           SwitchCase{"SceneSwitch_CT", nullptr}),
                         [](const auto& param_info) { return std::string(param_info.param.type); });

class Cameras : public PropScene {
protected:
    Input& In() { return engine.System<InputSystem>().input(); }
};

// Both cameras take the same mouse movement but stop at different limits, 89.5 and 90 degrees. The
// right button stays down for the whole test.
TEST_F(Cameras, PitchStopsAtEachCamerasLimit) {
    Load(R"([{"name": "Free", "components": [{"type": "CameraFreeflight"}]},
             {"name": "Fly", "components": [{"type": "Fly"}, {"type": "CharacterMover"}]}])");
    auto* free = Object("Free").GetComponent<CameraFreeflight>();
    auto* fly = Object("Fly").GetComponent<Fly>();
    ASSERT_TRUE(In().InjectPointer(PointerPhase::Down, {10, 10}, 1));  // mouse look on the right button
    // The second pass starts from the upper limit, so three frames must carry the pitch through
    // the full range to the lower one.
    for (const float mouse_y : {40.0f, -40.0f}) {
        ASSERT_TRUE(In().SetAxisOverride("Mouse Y", mouse_y));
        Ticks(3);
        const float sign = mouse_y > 0 ? 1.0f : -1.0f;
        EXPECT_FLOAT_EQ(free->rotY, sign * 89.5f);
        EXPECT_FLOAT_EQ(fly->rotationY, sign * 90.0f);
        const float pitch = Object("Free").transform().localEulerAngles().x;
        // Looking up is a negative x angle, so rotY = 89.5 appears as -89.5 or 270.5. Adding 360
        // and taking the remainder maps both to 270.5.
        EXPECT_NEAR(std::fmod(pitch + 360.0f, 360.0f), sign > 0 ? 270.5f : 89.5f, 1e-2f);
    }
}

// Holding Shift raises the run factor over time, and the speed is 25 times that factor up to 100.
// Without Shift it is the plain 10.
TEST_F(Cameras, FlyShiftRunsUpToAHundredAndHalvesBackToOne) {
    Load(R"([{"name": "Fly", "components": [{"type": "Fly"}, {"type": "CharacterMover"}]}])");
    auto* fly = Object("Fly").GetComponent<Fly>();
    ASSERT_TRUE(In().SetAxisOverride("Vertical", 1.0f));
    Ticks(1);
    EXPECT_FLOAT_EQ(fly->lastDirection().z, 10.0f);  // speed
    ASSERT_TRUE(In().InjectKey("LeftShift", true));
    float last = 0.0f;
    for (int i = 0; i < 60; ++i) {  // 6 s: the run factor passes 4, where 25 x 4 reaches the cap
        Ticks(1);
        // Not strictly greater, because the speed stays flat once it reaches the cap.
        EXPECT_GE(fly->lastDirection().z, last);
        last = fly->lastDirection().z;
    }
    EXPECT_FLOAT_EQ(last, 100.0f);
    EXPECT_GT(fly->totalRun, 4.0f);
    ASSERT_TRUE(In().InjectKey("LeftShift", false));
    Ticks(1);
    float run = fly->totalRun;
    // The factor is clamped at exactly 1, which ends the loop. By this rule 64 would become 64 /
    // 32 = 2 in one frame and then 1, as 2 / 32 lies below the floor.
    while (run > 1.0f) {
        engine.Tick();  // 0.1 s frames hold five 0.02 s physics steps: five halvings
        EXPECT_FLOAT_EQ(fly->totalRun, std::max(1.0f, run / 32.0f));
        run = fly->totalRun;
    }
    EXPECT_FLOAT_EQ(fly->lastDirection().z, 10.0f);
}

// The first frame locks the cursor, Escape frees it and a click locks it again. Escape is not
// released before the click, so the last check also shows that a held key does not keep the cursor
// free.
TEST_F(Cameras, FlyLocksTheCursorAndEscapeOrAClickTogglesIt) {
    Load(R"([{"name": "Fly", "components": [{"type": "Fly"}, {"type": "CharacterMover"}]}])");
    AppControl& app = engine.System<AppControl>();
    Ticks(1);
    EXPECT_TRUE(app.cursorLocked());
    ASSERT_TRUE(In().InjectKey("Escape", true));
    Ticks(1);
    EXPECT_FALSE(app.cursorLocked());
    Click();
    EXPECT_TRUE(app.cursorLocked());
}

}  // namespace
}  // namespace st::game::test
