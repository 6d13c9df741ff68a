// The orbit camera: pinch zoom steps, the pitch clamp, the finger markers and the gliding.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input_system.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/widgets.h"
#include "game/player/camera_controller.h"
#include "game/player/camera_smoothing.h"
#include "tests/game/player/fake_physics.h"

namespace st::game {
namespace {

class CameraTest : public ::testing::Test {
protected:
    CameraTest() {
        engine.System<UiSystem>().SetScreenSize(Vec2(1280, 600));
        Scene& s = engine.scene();
        s.CreateObject("Canvas").AddComponent<Canvas>();
        camera = &s.CreateObject("Camera");
        camera->SetTag("MainCamera");
        player = &s.CreateObject("Player");
        cam = &s.CreateObject("CameraArea").AddComponent<CameraController>();
        cam->player = player;
        cam->piovtY = 1.5f;
    }
    PointerInput At(int id, float x, float y, Vec2 delta = Vec2(0)) { return {id, Vec2(x, y), delta}; }

    static EngineConfig Deterministic() {
        EngineConfig c;
        c.deterministic = true;
        return c;
    }

    test::FakePhysicsScope physics;
    Engine engine{Deterministic()};
    GameObject* camera = nullptr;
    GameObject* player = nullptr;
    CameraController* cam = nullptr;
};

TEST_F(CameraTest, StartReadsTheCameraAndMakesHiddenFingerMarkers) {
    camera->transform().SetEulerAngles(Vec3(20, 30, 0));
    engine.Tick();
    EXPECT_NEAR(cam->x, 30.0f, 1e-3f);
    EXPECT_NEAR(cam->y, 20.0f, 1e-3f);
    EXPECT_FLOAT_EQ(cam->targetDistance, 5.0f);
    EXPECT_EQ(cam->pivotOffset, Vec3(0, 1.5f, 0));
    EXPECT_FLOAT_EQ(physics.mover(*camera).shape.height, 0.5f);
    ASSERT_TRUE(cam->firstPointerObj);
    EXPECT_FALSE(cam->firstPointerObj->activeSelf());
    EXPECT_EQ(cam->firstPointerObj->GetComponent<UiRect>()->sizeDelta, Vec2(60, 60));  // 600 x 0.25 x 0.4
}

TEST_F(CameraTest, FingersBeforeTheStartUpAreIgnored) {
    // The frame a scene becomes active can route a finger before the start-ups ran.
    EXPECT_NO_THROW(cam->PointerDown(At(1, 100, 100)));
    EXPECT_NO_THROW(cam->Dragged(At(1, 100, 200, Vec2(0, 100))));
    EXPECT_NO_THROW(cam->PointerUp(At(1, 100, 200)));
    EXPECT_EQ(cam->firstPointerId, -1);
    engine.Tick();
    cam->PointerDown(At(2, 100, 100));
    EXPECT_EQ(cam->firstPointerId, 2);
}

TEST_F(CameraTest, MarkersGoOnTheCanvasOfTheCamerasOwnArea) {
    // The fixture's first canvas stands for a speech bubble in the world; the area sits on
    // the screen's canvas, made later.
    GameObject& screen = engine.scene().CreateObject("Screen");
    screen.AddComponent<Canvas>();
    cam->gameObject().SetParent(&screen);
    engine.Tick();
    ASSERT_TRUE(cam->firstPointerObj);
    EXPECT_EQ(cam->firstPointerObj->parent(), &screen);
    EXPECT_EQ(cam->secondPointerObj->parent(), &screen);
}

TEST_F(CameraTest, LookingSlightlyUpAtStartKeepsThatPitch) {
    camera->transform().SetEulerAngles(Vec3(-10, 0, 0));  // reads back as 350
    engine.Tick();
    EXPECT_NEAR(cam->y, -10.0f, 1e-3f);
}

TEST_F(CameraTest, PinchStepsZoomByTheHorizontalSpacing) {
    engine.Tick();
    cam->PointerDown(At(1, 500, 300));
    cam->PointerDown(At(2, 600, 300));
    cam->Dragged(At(1, 500, 300));  // the very first pinch step only records the spacing
    EXPECT_FLOAT_EQ(cam->targetDistance, 5.0f);
    cam->Dragged(At(2, 600, 300));  // 100 against the 500 recorded from (0, 0): farther
    EXPECT_NEAR(cam->targetDistance, 5.2f, 1e-4f);
    float expected = cam->targetDistance;
    for (int i = 1; i <= 20; ++i) {  // spreading: nearer by 0.2 a step, down to 2
        cam->Dragged(At(2, 600.0f + float(i) * 10, 300));
        expected = std::max(2.0f, expected - 0.2f);
        EXPECT_NEAR(cam->targetDistance, expected, 1e-4f) << i;
    }
    EXPECT_FLOAT_EQ(cam->targetDistance, 2.0f);
    cam->Dragged(At(2, 700, 300));  // closing: farther
    EXPECT_NEAR(cam->targetDistance, 2.2f, 1e-4f);
    cam->Dragged(At(2, 700, 500));  // moving apart only vertically: no zoom
    EXPECT_NEAR(cam->targetDistance, 2.2f, 1e-4f);
    EXPECT_FLOAT_EQ(cam->targetX, cam->x);  // no orbit in a pinch
}

TEST_F(CameraTest, OneFingerOrbitsWithinThePitchLimits) {
    camera->transform().SetEulerAngles(Vec3(40, 0, 0));
    engine.Tick();
    LogCapture log;
    cam->PointerDown(At(1, 100, 100));
    EXPECT_TRUE(log.Contains("bd=(100, 100)"));
    EXPECT_TRUE(log.Contains("pointerDrown=(100, 100)"));
    EXPECT_TRUE(cam->firstPointerObj->activeSelf());
    cam->Dragged(At(1, 100, 200, Vec2(0, 100)));  // up 100 px: pitch 30 degrees lower
    EXPECT_NEAR(cam->targetY, 10.0f, 1e-3f);
    cam->Dragged(At(1, 100, 300, Vec2(0, 100)));
    EXPECT_FLOAT_EQ(cam->targetY, -15.0f);
    for (int i = 0; i < 5; ++i) cam->Dragged(At(1, 100, 0, Vec2(0, -100)));
    EXPECT_FLOAT_EQ(cam->targetY, 90.0f);
    cam->Dragged(At(1, 300, 0, Vec2(1000, 0)));  // the yaw is not bounded
    EXPECT_NEAR(cam->targetX, cam->x + 300.0f, 1e-3f);
    cam->PointerUp(At(1, 300, 0));
    EXPECT_EQ(cam->firstPointerId, -1);
    EXPECT_FALSE(cam->firstPointerObj->activeSelf());
    const float yaw = cam->targetX;
    cam->Dragged(At(1, 0, 0, Vec2(50, 0)));  // no finger registered: nothing
    EXPECT_FLOAT_EQ(cam->targetX, yaw);
}

TEST_F(CameraTest, CameraSetGlidesTowardTheTargetAndMovesByItsMover) {
    engine.Tick();
    cam->targetDistance = 3.0f;
    cam->xVelocity = cam->yVelocity = cam->zoomVelocity = 0;
    float last = cam->distance;
    for (int i = 0; i < 200; ++i) {
        cam->CameraSet();
        EXPECT_LE(cam->distance, last + 1e-6f);  // critically damped: no overshoot
        EXPECT_GE(cam->distance, 3.0f - 1e-4f);
        last = cam->distance;
    }
    EXPECT_NEAR(cam->distance, 3.0f, 0.01f);
    EXPECT_FALSE(physics.mover(*camera).moves.empty());
}

TEST_F(CameraTest, FollowingTheHeadingItStaysBehindAPlayerThatTurnsAndStepsItself) {
    player->transform().SetEulerAngles(Vec3(0, 90, 0));
    camera->transform().SetEulerAngles(Vec3(14, 90, 0));
    cam->followHeading = true;
    cam->drivesItself = true;
    engine.Tick();
    EXPECT_NEAR(cam->x, 0.0f, 1e-3f);  // measured from the heading
    player->transform().SetEulerAngles(Vec3(0, 180, 0));
    physics.mover(*camera).moves.clear();
    for (int i = 0; i < 5; ++i) engine.Tick();  // no drag pad calls CameraSet here
    ASSERT_FALSE(physics.mover(*camera).moves.empty());
    // (within the small drift of the rates the smoothing starts with)
    EXPECT_NEAR(camera->transform().eulerAngles().y, 180.0f, 0.2f);
    EXPECT_NEAR(camera->transform().eulerAngles().x, 14.0f, 0.2f);
    // Behind a player looking down -z: the camera (at the origin, as the fake mover leaves
    // it) is asked toward +z, above the pivot.
    const Vec3 way = physics.mover(*camera).moves.back();
    EXPECT_GT(way.z, 4.5f);
    EXPECT_GT(way.y, 1.5f);
    EXPECT_NEAR(way.x, 0.0f, 0.05f);
}

TEST_F(CameraTest, TheMouseOrbitsWhileItsButtonIsHeldAndTheWheelStepsTheZoom) {
    cam->orbitButton = "Orbit";
    cam->zoomAxis = "Mouse ScrollWheel";
    camera->transform().SetEulerAngles(Vec3(20, 0, 0));
    Input& input = engine.System<InputSystem>().input();
    ASSERT_TRUE(input.InjectPointer(PointerPhase::Move, {500, 300}));
    engine.Tick();
    ASSERT_TRUE(input.InjectPointer(PointerPhase::Move, {520, 400}));  // no button: nothing
    engine.Tick();
    EXPECT_FLOAT_EQ(cam->targetY, 20.0f);
    ASSERT_TRUE(input.InjectPointer(PointerPhase::Down, {520, 400}, 1));
    engine.Tick();
    ASSERT_TRUE(input.InjectPointer(PointerPhase::Move, {540, 350}));  // 20 right, 50 up the screen
    engine.Tick();
    EXPECT_NEAR(cam->targetY, 5.0f, 1e-3f);
    EXPECT_NEAR(cam->targetX, 6.0f, 1e-3f);
    ASSERT_TRUE(input.InjectPointer(PointerPhase::Up, {540, 350}, 1));
    engine.Tick();
    struct Step {
        float notches;
        float distance;
    } steps[] = {{1, 4.5f}, {2, 3.5f}, {-1, 4.0f}, {10, 2.0f}, {-30, 7.0f}};
    for (const Step& step : steps) {
        ASSERT_TRUE(input.InjectWheel({0, step.notches}));
        engine.Tick();
        EXPECT_NEAR(cam->targetDistance, step.distance, 1e-4f) << step.notches;
    }
    engine.Tick();  // a frame without a turn of the wheel
    EXPECT_NEAR(cam->targetDistance, 7.0f, 1e-4f);

    // A stick on the pitch axis: up lowers the pitch at 60 degrees a second, within the limits.
    cam->pitchAxis = "Turn Y";
    const float pitch = cam->targetY;
    ASSERT_TRUE(input.SetAxisOverride("Turn Y", 1.0f));
    for (int i = 0; i < 15; ++i) engine.Tick();  // a quarter of a second
    EXPECT_NEAR(cam->targetY, pitch - 15.0f, 0.5f);
    for (int i = 0; i < 120; ++i) engine.Tick();
    EXPECT_FLOAT_EQ(cam->targetY, -15.0f);
    ASSERT_TRUE(input.ClearAxisOverride("Turn Y"));
    engine.Tick();
    engine.Tick();
    EXPECT_FLOAT_EQ(cam->targetY, -15.0f);
}

TEST_F(CameraTest, AHiddenOrFarLeftCameraIsPutInPlaceAtOnce) {
    engine.Tick();
    cam->xVelocity = cam->yVelocity = cam->zoomVelocity = 0;
    test::MoverRecord& mover = physics.mover(*camera);
    const auto wanted = [&] {
        const Quat rotation = QuatFromEuler(Vec3(cam->y, cam->x, 0));
        return rotation * Vec3(0, 0, -cam->distance) + player->transform().position() + cam->pivotOffset;
    };
    struct Case {
        const char* what;
        Vec3 playerAt;
        bool hide;
        bool placed;  // put there, not moved by the mover
    } cases[] = {
        {"a step away: glides by the mover", Vec3(0.5f, 0, 0), false, false},
        {"teleported 100 units: placed", Vec3(100, 0, 0), false, true},
        {"hidden: left where it is", Vec3(100.5f, 0, 0), true, false},
        {"shown again a step away: placed", Vec3(101, 0, 0), false, true},
    };
    for (const Case& c : cases) {
        player->transform().SetPosition(c.playerAt);
        camera->SetActive(!c.hide);
        const Vec3 before = camera->transform().position();
        const std::size_t moves = mover.moves.size();
        cam->CameraSet();
        if (c.placed) {
            EXPECT_LT(glm::length(camera->transform().position() - wanted()), 1e-3f) << c.what;
            EXPECT_EQ(mover.moves.size(), moves) << c.what;
        } else {
            EXPECT_EQ(camera->transform().position(), before) << c.what;  // the fake mover stays
            EXPECT_EQ(mover.moves.size(), moves + (c.hide ? 0 : 1)) << c.what;
        }
    }
}

TEST(CameraSmoothing, AngleClampAndShorterTurn) {
    EXPECT_FLOAT_EQ(ClampAngle(120, -15, 90), 90);
    EXPECT_FLOAT_EQ(ClampAngle(-400, -15, 90), -15);  // -40 after the wrap
    EXPECT_FLOAT_EQ(ClampAngle(370, -15, 90), 10);
    EXPECT_FLOAT_EQ(ClampAngle(50, 90, -15), 90);  // crossed limits: still a defined value
    EXPECT_FLOAT_EQ(DeltaAngle(350, 10), 20);
    EXPECT_FLOAT_EQ(DeltaAngle(10, 350), -20);
    float v = 0;
    const float a = SmoothDampAngle(350, 10, v, 0.3f, 0.02f);
    EXPECT_GT(a, 350.0f);  // turns up through 360, not down
    v = 0;
    EXPECT_FLOAT_EQ(SmoothDamp(1, 5, v, 0.3f, 0), 1);  // no time, no move
}

}  // namespace
}  // namespace st::game
