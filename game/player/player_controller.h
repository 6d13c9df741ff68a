#pragma once
// PlayerController: the on-screen drag pad. A drag anywhere on the pad's area shows the knob
// following the finger inside a circle (mirroring the drag from where it began); while the
// drag is longer than 10 pixels the player turns to the drag's direction, relative to the
// camera's heading, and walks forward. Once per physics step it also drives the orbit camera.
#include <memory>
#include <string>

#include "engine/anim/animator.h"
#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/ui/widgets.h"
#include "game/player/camera_controller.h"
#include "game/player/player_controls.h"
#include "game/player/player_physics.h"

namespace st::game {

// The knob's offset from its rest position: the drag from where it began, shortened to
// `radius` when longer.
Vec2 KnobOffset(const Vec2& beginPos, const Vec2& dragPos, float radius);

// The heading a drag turns the player to, in degrees [0, 360): 0 straight up the screen,
// growing clockwise, plus the camera's yaw (not wrapped).
float DragHeading(const Vec2& beginPos, const Vec2& dragPos, float cameraYaw);

class PlayerController : public Behaviour, public DragHandler {
    ST_COMPONENT(PlayerController)
public:
    static constexpr float kDeadZone = 10.0f;  // pixels a drag must exceed to walk

    Ref<GameObject> player;
    Ref<CameraController> cameraController;
    Ref<UiRect> background;  // the pad's ring
    Ref<UiRect> pointer;     // the pad's knob
    float moveSpeed = 4.0f;
    std::unique_ptr<CharacterMotion> playerCC;
    Ref<GameObject> cameraNode;
    Vec2 centerPos{0, 0};
    Vec2 beginPos{0, 0};
    Vec2 dragPos{0, 0};
    float r = 0;
    Ref<Animator> anim;

    void Start() override;
    void FixedUpdate() override;

    // The pad's drag: begin, move, end (y up, see PointerInput).
    void DragBegan(const PointerInput& e);
    void Dragged(const PointerInput& e);
    void DragEnded(const PointerInput& e);

    // The UI's drag events on the pad's area.
    void OnBeginDrag(PointerEventData& data) override { DragBegan(PointerFromUi(data, ScreenHeight())); }
    void OnDrag(PointerEventData& data) override { Dragged(PointerFromUi(data, ScreenHeight())); }
    void OnEndDrag(PointerEventData& data) override { DragEnded(PointerFromUi(data, ScreenHeight())); }

private:
    std::string clip_;  // the clip last cross-faded to, so a steady clip is not restarted
};

}  // namespace st::game
