// The game scene's own controls through the built program's driver, as a player's fingers,
// mouse, wheel and controller reach them: the movement stick walks and runs the player through
// its physics body, the turn area turns it, the same area orbits and zooms the camera behind
// it, and walls stop the camera.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/e2e/driver_process.h"
#include "tests/engine/platform/temp_dir.h"

namespace st::e2e {
namespace {

using nlohmann::json;

constexpr int kIdle = 0, kWalk = 1, kRun = 2;
constexpr const char* kPlayer = "PlayerGroup/Player";
constexpr const char* kCamera = "PlayerGroup/MainCamera";
constexpr const char* kStick = "Canvases/CanvasUI/Stick";
constexpr const char* kTurnArea = "Canvases/CanvasUI/TurnArea";
constexpr double kPi = 3.14159265358979;

struct Point {
    double x = 0, y = 0;
};

// The signed shortest turn from a to b, degrees.
double Turn(double a, double b) { return std::remainder(b - a, 360.0); }

class GameControlsE2E : public ::testing::Test {
protected:
    GameControlsE2E() : p({"--data-dir", data_.path().string()}) {}

    void SetUp() override {
        ASSERT_TRUE(p.started());
        ASSERT_EQ(Ok({{"cmd", "load"}, {"scene", "GameScene"}})["ok"], true);
        Step(10);
    }

    json Ok(const json& request) {
        json reply = p.Request(request);
        EXPECT_EQ(reply["ok"], true) << request.dump() << " -> " << reply.dump();
        return reply;
    }
    void Step(int frames) { Ok({{"cmd", "step"}, {"frames", frames}}); }
    json Get(const char* path, const char* component, const char* field) {
        return Ok({{"cmd", "get"}, {"path", path}, {"component", component}, {"field", field}})["value"];
    }
    double Camera(const char* field) { return Get(kTurnArea, "CameraController", field).get<double>(); }
    int State() { return Get(kPlayer, "PlayerMoveController", "playerState").get<int>(); }
    json Find(const char* path) { return Ok({{"cmd", "find"}, {"path", path}}); }
    double Heading() { return Find(kPlayer)["rotation"][1].get<double>(); }
    // The middle of a shown rectangle, in pixels, checked to take the pointer there.
    Point Middle(const std::string& path) {
        const json layout = Ok({{"cmd", "layout"}});
        for (const json& r : layout["rects"]) {
            if (r["path"] != path) continue;
            const Point m{r["rect"][0].get<double>() + r["rect"][2].get<double>() / 2,
                          r["rect"][1].get<double>() + r["rect"][3].get<double>() / 2};
            EXPECT_EQ(Ok({{"cmd", "hit"}, {"x", m.x}, {"y", m.y}})["path"], path);
            return m;
        }
        ADD_FAILURE() << path << " is not laid out";
        return {};
    }
    void Touch(int id, const char* phase, Point at) {
        Ok({{"cmd", "touch"}, {"id", id}, {"phase", phase}, {"x", at.x}, {"y", at.y}});
    }
    void Mouse(const char* phase, Point at, int button) {
        Ok({{"cmd", "pointer"}, {"phase", phase}, {"x", at.x}, {"y", at.y}, {"button", button}});
    }

    st::test::TempDir data_;
    DriverProcess p;
};

TEST_F(GameControlsE2E, TheStickWalksAndRunsThePlayerAndTheTurnAreaTurnsIt) {
    // The stick scheme: the player's own physics body carries it.
    EXPECT_EQ(Get(kPlayer, "PlayerMoveController", "inputType"), 1);  // NewJoystick
    EXPECT_EQ(Get(kPlayer, "PlayerMoveController", "_characterBody"), kPlayer);
    EXPECT_EQ(State(), kIdle);
    const Point stick = Middle(kStick);
    const double heading = Heading();
    const json start = Find(kPlayer)["position"];

    // A finger pushes the stick 40 pixels up (0.42 of its 95-unit radius): a walk forward.
    Touch(1, "down", stick);
    Step(1);
    Touch(1, "move", {stick.x, stick.y - 40});
    Step(60);
    EXPECT_EQ(State(), kWalk);
    const json walked = Find(kPlayer)["position"];
    const double dx = walked[0].get<double>() - start[0].get<double>();
    const double dz = walked[2].get<double>() - start[2].get<double>();
    const double forward = dx * std::sin(heading * kPi / 180) + dz * std::cos(heading * kPi / 180);
    EXPECT_NEAR(forward, 40.0 / 95.0 * 5.0, 0.5) << "a second at 0.42 of 5 units a second, along the heading";
    EXPECT_NEAR(std::hypot(dx, dz), forward, 0.2) << "straight ahead";

    // Pushed to the rim: a run; let go: standing.
    Touch(1, "move", {stick.x, stick.y - 95});
    Step(2);
    EXPECT_EQ(State(), kRun);
    Touch(1, "up", {stick.x, stick.y - 95});
    Step(10);
    EXPECT_EQ(State(), kIdle);
    const json stopped = Find(kPlayer)["position"];
    Step(10);
    EXPECT_NEAR(Find(kPlayer)["position"][2].get<double>(), stopped[2].get<double>(), 1e-3);

    // A finger dragged right across the turn area: 10 pixels a frame for 30 frames turns
    // the player by 10 x 30 x 1/60 x 8 = 40 degrees, and the camera stays behind it.
    const Point area = Middle(kTurnArea);
    Touch(2, "down", area);
    Step(1);
    for (int i = 1; i <= 30; ++i) {
        Touch(2, "move", {area.x + 10.0 * i, area.y});
        Step(1);
    }
    Touch(2, "up", {area.x + 300, area.y});
    Step(30);
    EXPECT_NEAR(Turn(heading, Heading()), 40.0, 1.0);
    EXPECT_NEAR(Turn(Heading(), Find(kCamera)["rotation"][1].get<double>()), 0.0, 1.0);
    EXPECT_EQ(State(), kIdle);
    EXPECT_EQ(Ok({{"cmd", "quit"}})["ok"], true);
    EXPECT_EQ(p.Finish(), 0);
}

TEST_F(GameControlsE2E, DragsPitchTheCameraAndTheWheelAndAPinchZoomIt) {
    const Point area = Middle(kTurnArea);
    const double heading = Heading();
    const double pitch = Camera("targetY");
    const double distance = Camera("targetDistance");
    EXPECT_NEAR(pitch, 14.0, 0.5);

    // One finger dragged 100 pixels down the area: the camera pitches 30 degrees higher,
    // and the player does not turn.
    Touch(1, "down", area);
    Step(1);
    for (int i = 1; i <= 4; ++i) {
        Touch(1, "move", {area.x, area.y + 25.0 * i});
        Step(1);
    }
    Touch(1, "up", {area.x, area.y + 100});
    Step(60);
    EXPECT_NEAR(Camera("targetY"), pitch + 30.0, 1e-3);
    EXPECT_NEAR(Find(kCamera)["rotation"][0].get<double>(), pitch + 30.0, 1.5) << "the camera glided there";
    EXPECT_NEAR(Turn(heading, Heading()), 0.0, 1e-3);

    // The right mouse button held anywhere drags like a finger: 60 pixels up lowers the
    // pitch by 18 degrees; 30 pixels right turns the player by 30 x 1/60 x 8 = 4 degrees.
    Mouse("move", {300, 200}, 0);
    Step(1);
    Mouse("down", {300, 200}, 1);
    Step(1);
    Mouse("move", {330, 140}, 0);
    Step(1);
    Mouse("up", {330, 140}, 1);
    Step(1);
    EXPECT_NEAR(Camera("targetY"), pitch + 12.0, 1e-3);
    EXPECT_NEAR(Turn(heading, Heading()), 4.0, 0.1);

    // A controller's right stick held up for half a second: 60 degrees a second lower.
    Ok({{"cmd", "gamepad"}, {"stick", "RightY"}, {"value", 1.0}});
    Step(30);
    Ok({{"cmd", "gamepad"}, {"stick", "RightY"}, {"value", 0.0}});
    Step(1);
    EXPECT_NEAR(Camera("targetY"), pitch + 12.0 - 30.0, 1.1);
    EXPECT_NEAR(Turn(heading, Heading()), 4.0, 0.1);

    // Two notches of the wheel away from the user: nearer by 2 x 0.5.
    Ok({{"cmd", "wheel"}, {"y", 2}});
    Step(60);
    EXPECT_NEAR(Camera("targetDistance"), distance - 1.0, 1e-4);
    EXPECT_NEAR(Camera("distance"), distance - 1.0, 0.05);
    const json pivot = Find(kPlayer)["position"];
    const json eye = Find(kCamera)["position"];
    const double seen = std::hypot(eye[0].get<double>() - pivot[0].get<double>(),
                                   eye[1].get<double>() - pivot[1].get<double>() - 1.3,
                                   eye[2].get<double>() - pivot[2].get<double>());
    EXPECT_NEAR(seen, distance - 1.0, 0.1) << "the camera itself came nearer";
    EXPECT_EQ(p.Request({{"cmd", "wheel"}})["ok"], false);

    // Two fingers spreading across the area: each widening step brings it 0.2 nearer, and
    // the player does not turn meanwhile. The first pinch step of the camera's life only
    // records the spacing (of the first finger from (0, 0)); the second, against that wide
    // spacing, moves it 0.2 farther; the six after it widen.
    const double turned = Heading();
    const double before = Camera("targetDistance");
    Touch(1, "down", {area.x - 50, area.y});
    Touch(2, "down", {area.x + 50, area.y});
    Step(1);
    for (int i = 1; i <= 4; ++i) {
        Touch(1, "move", {area.x - 50 - 10.0 * i, area.y});
        Touch(2, "move", {area.x + 50 + 10.0 * i, area.y});
        Step(1);
    }
    Touch(1, "up", {area.x - 90, area.y});
    Touch(2, "up", {area.x + 90, area.y});
    Step(2);
    EXPECT_NEAR(Camera("targetDistance"), before + 0.2 - 6 * 0.2, 1e-3);
    EXPECT_NEAR(Turn(turned, Heading()), 0.0, 1e-3);
    EXPECT_EQ(Ok({{"cmd", "quit"}})["ok"], true);
    EXPECT_EQ(p.Finish(), 0);
}

TEST_F(GameControlsE2E, AWallStopsTheCameraBehindAPlayerBackingIntoIt) {
    // North of the school (its north wall stands at z = 19, tools/town/townlib/school.py),
    // facing away from it: the camera is between the player and the wall.
    Ok({{"cmd", "transform"}, {"path", kPlayer}, {"position", {50, -0.1, 32}}, {"rotation", {0, 0, 0}}});
    Step(30);
    EXPECT_GT(Find(kCamera)["position"][2].get<double>(), 25.0);
    Ok({{"cmd", "axis"}, {"name", "Vertical"}, {"value", -1.0}});  // backing up at 5 units a second
    Step(180);
    Ok({{"cmd", "axis"}, {"name", "Vertical"}, {"clear", true}});
    Step(2);
    const json body = Find(kPlayer)["position"];
    const json eye = Find(kCamera)["position"];
    EXPECT_LT(body[2].get<double>(), 21.0) << "the player reached the wall";
    EXPECT_GT(eye[2].get<double>(), 19.0) << "the camera stayed outside the school";
    const double seen = std::hypot(eye[0].get<double>() - body[0].get<double>(),
                                   eye[1].get<double>() - body[1].get<double>() - 1.3,
                                   eye[2].get<double>() - body[2].get<double>());
    EXPECT_LT(seen, 2.0) << "pressed nearer by the wall";
    EXPECT_NEAR(Camera("targetDistance"), 5.35, 1e-4) << "the zoom itself is unchanged";
    EXPECT_EQ(Ok({{"cmd", "quit"}})["ok"], true);
    EXPECT_EQ(p.Finish(), 0);
}

}  // namespace
}  // namespace st::e2e
