// A game controller through the built program's driver, as the window feeds one: the left
// stick walks the player in the game scene, the A button presses the on-screen A, Escape
// closes the panel it opened and Back opens the command menu.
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

}  // namespace
}  // namespace st::e2e
