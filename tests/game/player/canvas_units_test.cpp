// Fingers routed by the UI's event system onto the camera area and the drag pad of a canvas the
// scaler stretches: the finger markers and the pad's knob land under the finger, in canvas units.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/input/input_system.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/widgets.h"
#include "game/player/camera_controller.h"
#include "game/player/canvas_units.h"
#include "game/player/player_controller.h"
#include "tests/game/player/fake_physics.h"

namespace st::game {
namespace {

// A 2560 x 1180 screen shows the 1280 x 590 canvas at two pixels a unit.
class CanvasUnitsTest : public ::testing::Test {
protected:
    CanvasUnitsTest() {
        engine.System<UiSystem>().SetScreenSize(Vec2(2560, 1180));
        Scene& s = engine.scene();
        canvas = &s.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        s.CreateObject("Camera").SetTag("MainCamera");
        player = &s.CreateObject("Player");
        // The camera area covers the left half; the drag pad (which sizes itself from the
        // screen's height at start) is centred in the right half.
        GameObject& area = Stretched("CameraArea", Vec2(0, 0), Vec2(0.5f, 1));
        cam = &area.AddComponent<CameraController>();
        cam->player = player;
        GameObject& padObject = Stretched("Pad", Vec2(0.75f, 0.5f), Vec2(0.75f, 0.5f));
        UiRect& ring = s.CreateObject("Ring", &padObject).AddComponent<UiRect>();
        UiRect& knob = s.CreateObject("Knob", &padObject).AddComponent<UiRect>();
        knob.anchoredPosition = Vec2(150, 150);
        pad = &padObject.AddComponent<PlayerController>();
        pad->player = player;
        pad->cameraController = cam;
        pad->background = &ring;
        pad->pointer = &knob;
        engine.Tick();
    }
    GameObject& Stretched(const char* name, Vec2 min, Vec2 max) {
        GameObject& o = engine.scene().CreateObject(name, canvas);
        UiRect& rect = o.AddComponent<UiRect>();
        rect.anchorMin = min;
        rect.anchorMax = max;
        rect.sizeDelta = Vec2(0, 0);
        o.AddComponent<Image>();  // takes the pointer
        return o;
    }
    void Finger(int id, PointerPhase phase, Vec2 pixel) {
        ASSERT_TRUE(engine.System<InputSystem>().input().InjectTouch(id, phase, pixel));
        engine.Tick();
    }

    static EngineConfig Deterministic() {
        EngineConfig c;
        c.deterministic = true;
        return c;
    }

    test::FakePhysicsScope physics;
    Engine engine{Deterministic()};
    GameObject* canvas = nullptr;
    GameObject* player = nullptr;
    CameraController* cam = nullptr;
    PlayerController* pad = nullptr;
};

TEST_F(CanvasUnitsTest, TheScaleIsThatOfTheRootCanvas) {
    EXPECT_FLOAT_EQ(PixelsPerCanvasUnit(pad->pointer->gameObject()), 2.0f);
    EXPECT_FLOAT_EQ(PixelsPerCanvasUnit(*player), 1.0f);  // no canvas above
}

TEST_F(CanvasUnitsTest, FingerMarkersSitUnderTheFingers) {
    Finger(1, PointerPhase::Down, Vec2(400, 300));  // y down on the screen, y up on the canvas
    ASSERT_TRUE(cam->firstPointerObj->activeSelf());
    EXPECT_EQ(cam->firstPointerObj->GetComponent<UiRect>()->anchoredPosition, Vec2(200, 440));
    Finger(1, PointerPhase::Move, Vec2(600, 500));
    EXPECT_EQ(cam->firstPointerObj->GetComponent<UiRect>()->anchoredPosition, Vec2(300, 340));
    Finger(2, PointerPhase::Down, Vec2(1000, 1080));
    EXPECT_EQ(cam->secondPointerObj->GetComponent<UiRect>()->anchoredPosition, Vec2(500, 50));
}

TEST_F(CanvasUnitsTest, ThePadsKnobFollowsTheFingerInCanvasUnits) {
    const float r = pad->r;  // a quarter of the screen's height across the ring, in its units
    ASSERT_GT(r, 60.0f);
    Finger(3, PointerPhase::Down, Vec2(2000, 600));
    Finger(3, PointerPhase::Move, Vec2(2040, 600));
    // The drag begins where the finger passed the UI's drag threshold (2040); 60 pixels further
    // right are 30 units.
    Finger(3, PointerPhase::Move, Vec2(2100, 600));
    EXPECT_NEAR(pad->pointer->anchoredPosition.x, 150.0f + 30.0f, 1e-3f);
    EXPECT_NEAR(pad->pointer->anchoredPosition.y, 150.0f, 1e-3f);
    Finger(3, PointerPhase::Move, Vec2(2040, 200));  // far up: stops on the ring
    EXPECT_NEAR(pad->pointer->anchoredPosition.x, 150.0f, 1e-3f);
    EXPECT_NEAR(pad->pointer->anchoredPosition.y, 150.0f + r, 1e-3f);
    Finger(3, PointerPhase::Up, Vec2(2040, 200));
    EXPECT_EQ(pad->pointer->anchoredPosition, Vec2(150, 150));
}

}  // namespace
}  // namespace st::game
