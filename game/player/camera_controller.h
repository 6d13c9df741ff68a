#pragma once
// CameraController: the orbit camera around the player. One finger dragging on the camera's
// touch area orbits it; two fingers pinch-zoom it (by their horizontal spacing); every finger
// down is marked on screen. The drag pad calls CameraSet once per physics step, which glides
// the camera toward its targets (critically damped, 0.3 s) and moves it by its own character
// mover so that walls stop it; a camera shown again after being hidden, or left farther than
// the zoom's range behind a player that jumped (a teleport), is put in place at once.
//
// For scenes without the drag pad: drivesItself makes the camera call CameraSet in its own
// physics step; followHeading measures the orbit's yaw from the player's heading, so a player
// that something else turns (the stick scheme's turn area) keeps the camera behind it. On the
// desktop, the mouse moving while the key map's `orbitButton` is held orbits like one finger,
// and each notch of the `zoomAxis` (the wheel) brings the camera wheelZoomStep nearer (turned
// toward the user: farther), within the zoom's bounds. A `pitchAxis` (a controller's stick)
// pitches it at pitchAxisSpeed degrees per second at full tilt, up like a drag up. Empty names
// leave them off.
#include <memory>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/player/player_controls.h"
#include "game/player/player_physics.h"

namespace st {
class Canvas;
}

namespace st::game {

class CameraController : public Behaviour, public PointerDownHandler, public PointerUpHandler, public DragHandler {
    ST_COMPONENT(CameraController)
public:
    static constexpr float kSmoothTime = 0.3f;
    // A step's way longer than the zoom's range by this much is a jump, not a glide.
    static constexpr float kJumpMargin = 3.0f;

    Ref<GameObject> player;
    std::string pointerTex;  // picture of the finger markers
    float piovtY = 0;        // height of the orbit centre above the player
    float distance = 5.0f;
    float minDistance = 2.0f;
    float maxDistance = 7.0f;
    float zoomSpeed = 0.2f;
    float xSpeed = 0.3f;
    float ySpeed = 0.3f;
    float yMinLimit = -15.0f;
    float yMaxLimit = 90.0f;
    bool drivesItself = false;
    bool followHeading = false;
    std::string orbitButton;
    std::string zoomAxis;
    float wheelZoomStep = 0.5f;
    std::string pitchAxis;
    float pitchAxisSpeed = 60.0f;
    Vec3 pivotOffset{0, 0, 0};
    float x = 0;
    float y = 0;
    float targetX = 0;
    float targetY = 0;
    float targetDistance = 0;
    float xVelocity = 1;
    float yVelocity = 1;
    float zoomVelocity = 1;
    std::unique_ptr<CharacterMotion> cameraCC;
    Ref<GameObject> cameraNode;
    int firstPointerId = -1;
    int secondPointerId = -1;
    Vec2 firstDragPos{0, 0};
    Vec2 secondDragPos{0, 0};
    bool isFirstZoom = true;
    float firstDragOffset = 0;
    Ref<GameObject> firstPointerObj;
    Ref<GameObject> secondPointerObj;

    void Start() override;
    void Update() override;  // the mouse's orbit and wheel
    void FixedUpdate() override;

    // Fingers on the camera's touch area (y up, see PointerInput).
    void PointerDown(const PointerInput& e);
    void PointerUp(const PointerInput& e);
    void Dragged(const PointerInput& e);

    // The UI's pointer events on the area.
    void OnPointerDown(PointerEventData& data) override { PointerDown(PointerFromUi(data, ScreenHeight())); }
    void OnPointerUp(PointerEventData& data) override { PointerUp(PointerFromUi(data, ScreenHeight())); }
    void OnDrag(PointerEventData& data) override { Dragged(PointerFromUi(data, ScreenHeight())); }

    void CameraSet();
    // Brings the camera nearer by `notches` wheel steps (negative: farther), within the bounds.
    void ZoomSteps(float notches);

private:
    float Heading() const;  // the yaw the orbit is measured from
    bool Started() const;   // the start-up made the finger markers
    Canvas* MarkerCanvas();
    void Pinch(const PointerInput& e);
    void Orbit(const PointerInput& e);
    bool placeAtOnce_ = false;
    GameObject& CreateMarker(const char* name, GameObject& canvas, float size);
    static void PlaceMarker(GameObject& marker, const Vec2& position);
};

}  // namespace st::game
