// The drag pad: the knob inside its circle, the 10-pixel dead zone, turning by the drag
// direction relative to the camera, and walking at moveSpeed.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/widgets.h"
#include "game/player/player_controller.h"
#include "tests/game/player/fake_physics.h"

namespace st::game {
namespace {

// Builds a pad, a player and a camera by hand, then runs one frame so that start-up has happened
// before each test. Tests feed drag events straight to the pad and read the resulting movement
// from the fake mover's record.
class DragPadTest : public ::testing::Test {
protected:
    DragPadTest() {
        EngineConfig config;
        config.deterministic = true;
        config.fixed_frame_dt = 0.02f;  // one physics step a frame
        engine = std::make_unique<Engine>(config);
        engine->System<UiSystem>().SetScreenSize(Vec2(1280, 800));
        Scene& s = engine->scene();
        GameObject& canvasObject = s.CreateObject("Canvas");
        // Designed for this screen: one pixel a canvas unit (scaled canvases: canvas_units_test).
        canvasObject.AddComponent<Canvas>().referenceResolution = Vec2(1280, 800);
        camera = &s.CreateObject("Camera");
        camera->SetTag("MainCamera");
        player = &s.CreateObject("Player");
        cam = &s.CreateObject("CameraArea").AddComponent<CameraController>();
        cam->player = player;
        GameObject& padObject = s.CreateObject("Pad", &canvasObject);
        padObject.AddComponent<UiRect>();
        UiRect& ring = s.CreateObject("Ring", &padObject).AddComponent<UiRect>();
        UiRect& knob = s.CreateObject("Knob", &padObject).AddComponent<UiRect>();
        // Set before the first frame because start-up takes the knob's resting place as the pad's
        // centre, which the first test expects at (150, 150).
        knob.anchoredPosition = Vec2(150, 150);
        pad = &padObject.AddComponent<PlayerController>();
        pad->player = player;
        pad->cameraController = cam;
        pad->background = &ring;
        pad->pointer = &knob;
        engine->Tick();
        // The camera starts with rates of 1 that nudge it; hold it still at yaw 0.
        HoldCamera(0);
    }
    // Sets the current and target angles alike and clears the rates, so the controller has nothing
    // left to ease towards. The camera object is turned as well, to agree with the controller's
    // yaw.
    void HoldCamera(float yaw) {
        cam->xVelocity = cam->yVelocity = cam->zoomVelocity = 0;
        cam->x = cam->targetX = yaw;
        cam->y = cam->targetY = 0;
        camera->transform().SetEulerAngles(Vec3(0, yaw, 0));
    }
    void Ticks(int frames) {
        for (int i = 0; i < frames; ++i) engine->Tick();
    }
    // Leaves the drag unfinished, so the pad counts as held during the frames that follow.
    void Drag(Vec2 from, Vec2 to) {
        pad->DragBegan({0, from, Vec2(0)});
        pad->Dragged({0, to, to - from});
    }
    Vec3 PlayerMoves() const {
        Vec3 sum(0);
        for (const Vec3& m : physics.mover(*player).moves) sum += m;
        return sum;
    }

    // Declared before the engine so that it is destroyed after it: the binding is in place for as
    // long as scene objects exist.
    test::FakePhysicsScope physics;
    std::unique_ptr<Engine> engine;
    GameObject* camera = nullptr;
    GameObject* player = nullptr;
    CameraController* cam = nullptr;
    PlayerController* pad = nullptr;
};

// On a screen 800 high the pad is half the height, 400, and the ring a quarter, 200. The knob's
// travel is half the ring, 100.
TEST_F(DragPadTest, StartSizesThePadFromTheScreenHeight) {
    EXPECT_EQ(pad->gameObject().GetComponent<UiRect>()->sizeDelta, Vec2(400, 400));
    EXPECT_EQ(pad->background->sizeDelta, Vec2(200, 200));
    EXPECT_EQ(pad->pointer->sizeDelta, Vec2(90, 90));
    EXPECT_FLOAT_EQ(pad->r, 100.0f);
    EXPECT_EQ(pad->centerPos, Vec2(150, 150));
    EXPECT_EQ(physics.mover(*player).shape.center, Vec3(0, 1, 0));
}

TEST_F(DragPadTest, KnobFollowsTheDragInsideItsCircle) {
    // The drag is (30, 40), 50 pixels long and inside the limit of 100, so the knob moves by
    // exactly that from (150, 150).
    Drag(Vec2(400, 400), Vec2(430, 440));
    EXPECT_EQ(pad->pointer->anchoredPosition, Vec2(180, 190));  // mirrors the drag from its start
    pad->Dragged({0, Vec2(400, 700), Vec2(0)});                  // 300 px away: stops at r
    EXPECT_NEAR(pad->pointer->anchoredPosition.x, 150.0f, 1e-4f);
    EXPECT_NEAR(pad->pointer->anchoredPosition.y, 250.0f, 1e-4f);
    pad->DragEnded({0, Vec2(400, 700), Vec2(0)});
    EXPECT_EQ(pad->pointer->anchoredPosition, Vec2(150, 150));
    EXPECT_EQ(pad->dragPos, Vec2(0, 0));
}

TEST_F(DragPadTest, TenPixelsDoNotWalkTenAndAHalfDo) {
    // Drops what the set-up frame recorded, so the sum holds this test's moves only.
    physics.mover(*player).moves.clear();
    Drag(Vec2(100, 100), Vec2(110, 100));
    Ticks(50);
    EXPECT_EQ(PlayerMoves(), Vec3(0));

    // The same start with half a pixel more crosses the dead zone. Fifty steps of 0.02 s at a
    // speed of 4 add up to 4 units; the length of the drag does not scale the speed.
    Drag(Vec2(100, 100), Vec2(110.5f, 100));  // to the right of the screen
    Ticks(50);                          // 50 steps of 0.02 s: one second
    const Vec3 moved = PlayerMoves();
    EXPECT_NEAR(glm::length(moved), 4.0f, 1e-3f);
    EXPECT_NEAR(moved.x, 4.0f, 1e-3f);
    EXPECT_NEAR(player->transform().eulerAngles().y, 90.0f, 1e-3f);
}

TEST_F(DragPadTest, DraggingDownFacesAwayFromTheCameraHeading) {
    // Down the screen is 180 degrees from the camera's heading, and 30 + 180 = 210.
    HoldCamera(30);
    Drag(Vec2(300, 300), Vec2(300, 200));  // straight down the screen
    engine->Tick();
    EXPECT_NEAR(player->transform().eulerAngles().y, 210.0f, 1e-2f);
}

TEST_F(DragPadTest, FallsWhenNotOnTheGround) {
    physics.mover(*player).grounded = false;
    physics.mover(*player).moves.clear();
    engine->Tick();
    ASSERT_EQ(physics.mover(*player).moves.size(), 1u);
    // One step of 0.02 s lowers the player by 0.2, a rate of 10 units a second, with no drag in
    // progress.
    EXPECT_NEAR(physics.mover(*player).moves[0].y, -0.2f, 1e-6f);
}

// Headings run clockwise from straight up: right is 90 and left is 270, which a camera yaw of 10
// turns into 280. A drag of no length has no direction, so the knob offset must come out as zero
// and not as the result of a division by zero. A drag of 300 is cut to the radius of 100.
TEST(DragPadMath, HeadingAndKnob) {
    EXPECT_FLOAT_EQ(DragHeading(Vec2(0), Vec2(0, 50), 0), 0);
    EXPECT_FLOAT_EQ(DragHeading(Vec2(0), Vec2(50, 0), 0), 90);
    EXPECT_FLOAT_EQ(DragHeading(Vec2(0), Vec2(-50, 0), 10), 280);
    EXPECT_EQ(KnobOffset(Vec2(0), Vec2(0, 0), 100), Vec2(0));
    EXPECT_EQ(KnobOffset(Vec2(0), Vec2(0, 300), 100), Vec2(0, 100));
}

}  // namespace
}  // namespace st::game
