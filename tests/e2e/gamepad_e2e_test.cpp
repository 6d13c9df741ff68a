// A game controller through the built program's driver, as the window feeds one: the left
// stick walks the player in the game scene, the A button presses the on-screen A, Escape
// closes the panel it opened and Back opens the command menu; in the information panel the
// d-pad and A choose an action without kicking; on the title and select screens
// Y switches the language, A starts, the d-pad and shoulders step through the characters and
// Start begins the game.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/e2e/driver_process.h"
#include "tests/engine/platform/temp_dir.h"

namespace st::e2e {
namespace {

using nlohmann::json;

constexpr const char* kPlayer = "PlayerGroup/Player";

class GamepadE2E : public ::testing::Test {
protected:
    GamepadE2E() : p({"--data-dir", data_.path().string()}) {}

    json Ok(const json& request) {
        json reply = p.Request(request);
        EXPECT_EQ(reply["ok"], true) << request.dump() << " -> " << reply.dump();
        return reply;
    }
    void Step(int frames) { Ok({{"cmd", "step"}, {"frames", frames}}); }
    void Press(const char* button) {
        Ok({{"cmd", "gamepad"}, {"button", button}, {"phase", "down"}});
        Step(1);
        Ok({{"cmd", "gamepad"}, {"button", button}, {"phase", "up"}});
        Step(1);
    }
    bool Shown(const std::string& path) { return Ok({{"cmd", "find"}, {"path", path}})["active"].get<bool>(); }
    std::pair<double, double> PlayerXZ() {
        const json at = Ok({{"cmd", "find"}, {"path", kPlayer}})["position"];
        return {at[0].get<double>(), at[2].get<double>()};
    }

    st::test::TempDir data_;
    DriverProcess p;
};

TEST_F(GamepadE2E, TheLeftStickWalksThePlayerAndTheButtonsPressTheirOnScreenButtons) {
    ASSERT_TRUE(p.started());
    ASSERT_EQ(Ok({{"cmd", "load"}, {"scene", "GameScene"}})["ok"], true);
    Step(10);

    // The stick pushed forward: the on-screen stick follows it and the player walks off.
    const auto [x0, z0] = PlayerXZ();
    Ok({{"cmd", "gamepad"}, {"stick", "LeftY"}, {"value", 1.0}});
    Step(60);
    const json move = Ok({{"cmd", "get"}, {"path", kPlayer}, {"component", "PlayerMoveController"}, {"field", "controllerMoveY"}});
    EXPECT_FLOAT_EQ(move["value"].get<float>(), 1.0f);
    const auto [x1, z1] = PlayerXZ();
    EXPECT_GT(std::hypot(x1 - x0, z1 - z0), 1.0) << "the player walked";
    Ok({{"cmd", "gamepad"}, {"stick", "LeftY"}, {"value", 0.0}});
    Step(2);

    // A presses the on-screen A: whatever it is bound to runs (here: the menu, to see it).
    Ok({{"cmd", "set"}, {"path", "Canvases/CanvasUI/ButtonA"}, {"component", "Button"}, {"field", "onClick"},
        {"value", json::array({{{"target", "Root/GameManager"}, {"component", "GameManager"}, {"op", "ShowCanvasMenu"}}})}});
    ASSERT_FALSE(Shown("Canvases/CanvasMenu"));
    Press("A");
    EXPECT_TRUE(Shown("Canvases/CanvasMenu")) << "A clicked the on-screen A";

    // Escape closes the menu; Back opens the command menu.
    Ok({{"cmd", "key"}, {"key", "Escape"}, {"phase", "down"}});
    Step(1);
    Ok({{"cmd", "key"}, {"key", "Escape"}, {"phase", "up"}});
    Step(1);
    EXPECT_FALSE(Shown("Canvases/CanvasMenu"));
    Press("Back");
    EXPECT_TRUE(Shown("Canvases/CanvasCommandMenu"));

    EXPECT_EQ(p.Request({{"cmd", "gamepad"}, {"button", "Z"}, {"phase", "down"}})["ok"], false);
    EXPECT_EQ(p.Request({{"cmd", "gamepad"}, {"stick", "LeftY"}, {"value", 3}})["ok"], false);
    EXPECT_EQ(Ok({{"cmd", "quit"}})["ok"], true);
    EXPECT_EQ(p.Finish(), 0);
}

// Start and Back open their panels and close the panel in front when pressed again; after a
// death the game-over panel answers to the face buttons: A continues, B goes to the title.
TEST_F(GamepadE2E, StartAndBackClosePanelsAndTheGameOverPanelAnswersToTheFaceButtons) {
    ASSERT_TRUE(p.started());
    Ok({{"cmd", "load"}, {"scene", "GameScene"}});
    Step(10);
    const struct {
        const char* button;
        const char* panel;
    } toggles[] = {{"Start", "Canvases/CanvasMenu"}, {"Back", "Canvases/CanvasCommandMenu"}};
    for (const auto& t : toggles) {
        Press(t.button);
        EXPECT_TRUE(Shown(t.panel)) << t.button << " opens it";
        Press(t.button);
        EXPECT_FALSE(Shown(t.panel)) << t.button << " closes it again";
    }
    // Back with the menu open closes the menu (the Command button is under its backdrop).
    Press("Start");
    Press("Back");
    EXPECT_FALSE(Shown("Canvases/CanvasMenu"));
    EXPECT_FALSE(Shown("Canvases/CanvasCommandMenu"));

    const json damage = {{"cmd", "call"}, {"path", kPlayer}, {"component", "PlayerMoveController"}, {"op", "Damage"},
                         {"args", {100000}}};
    Ok({{"cmd", "advance"}, {"seconds", 3}});  // the rewarded ad loads
    Ok(damage);
    Step(2);
    ASSERT_TRUE(Shown("Canvases/CanvasGameOver"));
    Press("A");
    EXPECT_TRUE(Ok({{"cmd", "ad_screen"}})["video"].is_object()) << "A asked for the continue's video";
    Ok({{"cmd", "advance"}, {"seconds", 16}});  // watched to its end
    EXPECT_FALSE(Shown("Canvases/CanvasGameOver")) << "A continued";
    Ok(damage);
    Step(2);
    ASSERT_TRUE(Shown("Canvases/CanvasGameOver"));
    Press("B");
    Step(2);
    EXPECT_EQ(Ok({{"cmd", "objects"}, {"component", "TitleManager"}})["paths"].size(), 1u) << "B went to the title";
    EXPECT_EQ(Ok({{"cmd", "quit"}})["ok"], true);
    EXPECT_EQ(p.Finish(), 0);
}

// Inside a panel the d-pad moves the highlight and A presses the highlighted button: the
// command menu's last command (left column, fourth row) sends the first students to the toilet.
TEST_F(GamepadE2E, TheDPadAndAChooseAmongAPanelsButtons) {
    ASSERT_TRUE(p.started());
    Ok({{"cmd", "load"}, {"scene", "GameScene"}});
    Step(10);
    Press("Back");
    ASSERT_TRUE(Shown("Canvases/CanvasCommandMenu"));
    const auto focused = [&] {
        return Ok({{"cmd", "get"}, {"path", "Canvases/CanvasCommandMenu"}, {"component", "FocusScope"},
                   {"field", "focusColor"}});
    };
    ASSERT_TRUE(focused()["value"].is_array()) << "the command menu is a focus scope";
    for (int i = 0; i < 4; ++i) Press("Down");  // the first press highlights Command0
    Press("A");
    const json students = Ok({{"cmd", "get"}, {"path", "Root/GameManager"}, {"component", "GameManager"},
                              {"field", "studentPersonList"}})["value"];
    ASSERT_FALSE(students.empty());
    const int kGoToilet = 7;
    EXPECT_EQ(Ok({{"cmd", "get"}, {"path", students[0]}, {"component", "Person"}, {"field", "personMode"}})["value"],
              kGoToilet);
    EXPECT_EQ(Ok({{"cmd", "quit"}})["ok"], true);
    EXPECT_EQ(p.Finish(), 0);
}

// In the information panel (no backdrop: the main panel's A stays in view) the d-pad moves to
// an action and A chooses it: the student answers the greeting and the player does not kick.
// With the panel closed, A kicks again. A shop answers to the d-pad and A too.
TEST_F(GamepadE2E, TheDPadAndAChooseAPersonActionWithoutAKick) {
    ASSERT_TRUE(p.started());
    Ok({{"cmd", "load"}, {"scene", "GameScene"}});
    Step(10);
    const std::string student = "Persons/Students/Student0";
    const json at = Ok({{"cmd", "find"}, {"path", kPlayer}})["position"];
    Ok({{"cmd", "transform"}, {"path", student}, {"position", {at[0], at[1], at[2].get<double>() - 1.2}}});
    Step(3);
    Press("X");
    ASSERT_TRUE(Shown("Canvases/CanvasPersonInfo")) << "X opened the information panel";

    const auto get = [&](const std::string& path, const char* component, const char* field) {
        return Ok({{"cmd", "get"}, {"path", path}, {"component", component}, {"field", field}})["value"];
    };
    const auto set = [&](const std::string& path, const char* component, const char* field, const json& value) {
        Ok({{"cmd", "set"}, {"path", path}, {"component", component}, {"field", field}, {"value", value}});
    };
    // Ready to kick and to be spoken to, so that either would show.
    set(kPlayer, "PlayerMoveController", "lastAttackTime", 100);
    set(student, "Person", "lastPersonActionTime", 1000);
    const int friendship = get(student, "Person", "iFriendShip").get<int>();
    const int kKick = 4;

    // The first move highlights Close (the panel's top-left button); right reaches the action
    // column, up its first row: Greet.
    Press("Down");
    Press("Right");
    for (int i = 0; i < 4; ++i) Press("Up");
    Press("A");
    EXPECT_EQ(get(student, "Person", "iFriendShip").get<int>(), friendship + 1) << "the student was greeted";
    bool answered = false;
    const json log = Ok({{"cmd", "log"}, {"since", 0}});
    for (const json& line : log["lines"])
        answered = answered || line["text"] == "対人アクション: こんにちは";
    EXPECT_TRUE(answered) << "the student's answer in the log";
    EXPECT_NE(get(kPlayer, "PlayerMoveController", "playerState"), kKick);
    EXPECT_GT(get(kPlayer, "PlayerMoveController", "lastAttackTime").get<double>(), 2.0) << "A kicked as well";
    EXPECT_TRUE(Shown("Canvases/CanvasPersonInfo"));

    // Left to Close, A closes the panel; then A is the kick again.
    Press("Left");
    Press("A");
    EXPECT_FALSE(Shown("Canvases/CanvasPersonInfo"));
    EXPECT_NE(get(kPlayer, "PlayerMoveController", "playerState"), kKick);
    Press("A");
    EXPECT_LT(get(kPlayer, "PlayerMoveController", "lastAttackTime").get<double>(), 1.0) << "A kicks with no panel";

    // A shop is worked the same way: its first item, right to Close, A.
    Ok({{"cmd", "call"}, {"path", "Root/GameManager"}, {"component", "GameManager"}, {"op", "DisplayCanvasBuyRestrant"},
        {"args", {true}}});
    Step(1);
    ASSERT_TRUE(Shown("Canvases/CanvasBuyRestrant"));
    Press("Down");
    Press("Right");
    Press("A");
    EXPECT_FALSE(Shown("Canvases/CanvasBuyRestrant")) << "the controller closed the shop";
    EXPECT_EQ(Ok({{"cmd", "quit"}})["ok"], true);
    EXPECT_EQ(p.Finish(), 0);
}

TEST_F(GamepadE2E, TheTitleAndSelectScreensArePlayedWithTheController) {
    ASSERT_TRUE(p.started());
    const auto text = [&](const std::string& path) {
        return Ok({{"cmd", "get"}, {"path", path}, {"component", "Text"}, {"field", "text"}})["value"];
    };
    Ok({{"cmd", "load"}, {"scene", "TitleScene"}});
    Step(2);
    Press("Y");
    EXPECT_EQ(text("Canvas/Language/LanguageButton/Label"), "日本語");
    EXPECT_EQ(text("Canvas/StartButton/Label"), "スタート");
    Press("A");
    Step(2);
    ASSERT_EQ(Ok({{"cmd", "objects"}, {"component", "CharacterSelectManager"}})["paths"].size(), 1u) << "A started";
    EXPECT_TRUE(Shown("Characters/Character1"));

    // Next and previous: the d-pad, the shoulders and the arrow keys alike.
    const struct {
        const char* button;  // a controller button, or a key when `key` is set
        bool key;
        int shown;
    } steps[] = {{"Right", false, 2}, {"RightShoulder", false, 3}, {"Right", true, 4}, {"Right", false, 0},
                 {"Left", false, 4}, {"LeftShoulder", false, 3}, {"Left", true, 2}};
    for (const auto& s : steps) {
        if (s.key) {
            Ok({{"cmd", "key"}, {"key", s.button}, {"phase", "down"}});
            Step(1);
            Ok({{"cmd", "key"}, {"key", s.button}, {"phase", "up"}});
            Step(1);
        } else {
            Press(s.button);
        }
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(Shown("Characters/Character" + std::to_string(i)), i == s.shown) << s.button << " then " << i;
    }

    // The frame that takes Start begins loading the game; the next one may already swap it in.
    Ok({{"cmd", "gamepad"}, {"button", "Start"}, {"phase", "down"}});
    Step(1);
    EXPECT_FALSE(Shown("CanvasUI/ButtonStart"));
    EXPECT_TRUE(Shown("CanvasNowLoading")) << "Start began loading the game";
    EXPECT_EQ(Ok({{"cmd", "get"}, {"path", "CharacterSelectManager"}, {"component", "CharacterSelectManager"},
                  {"field", "iSelectedCharacterNo"}})["value"], 2);
    Ok({{"cmd", "gamepad"}, {"button", "Start"}, {"phase", "up"}});
    EXPECT_EQ(Ok({{"cmd", "quit"}})["ok"], true);
    EXPECT_EQ(p.Finish(), 0);
}

}  // namespace
}  // namespace st::e2e
