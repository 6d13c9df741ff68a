#pragma once
// The controls the player's behaviours read: the on-screen movement stick (a 2-D value and a
// pressed flag), the turn drag area (the frame's drag), the touch pads (a 2-D value), the
// keyboard's keys and named axes, and the pointer events of the drag pad and the camera area.
//
// The movement stick is the UI's TouchStick (which also answers to W/A/S/D and the arrow
// keys) or a ScriptedStick, whose value is set as data for automation and test scenes. An
// object with neither reads as an untouched stick; likewise drag areas and pads without their
// widget read as still.
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/ui/pointer_handlers.h"

namespace st::game {

struct StickReading {
    Vec2 value{0, 0};
    bool pressed = false;
};

// A pointer event on a pad or touch area: screen pixels with the origin at the bottom left
// and y up (so a drag up the screen has a positive y movement).
struct PointerInput {
    int pointerId = 0;
    Vec2 position{0, 0};
    Vec2 delta{0, 0};  // movement since the pointer's last event
};

// The UI's event (origin top left, y down) turned y up on a screen of that height.
PointerInput PointerFromUi(const PointerEventData& data, float screenHeight);

class ScriptedStick : public Behaviour {
    ST_COMPONENT(ScriptedStick)
public:
    Vec2 value{0, 0};
    bool pressed = false;
    bool WantsFrameSteps() const override { return false; }
};

StickReading ReadMovementStick(const GameObject& stick);
Vec2 ReadTurnDrag(const GameObject& area);
Vec2 ReadTouchPad(const GameObject& pad);

// The keyboard and named axes of the current engine's input.
float ReadAxis(const std::string& name);
bool ReadKey(const std::string& name);
bool ReadKeyDown(const std::string& name);
bool ReadButton(const std::string& name);  // a button of the key map, held
// The mouse's movement this frame in pixels, y up.
Vec2 ReadMouseMotion();

// The screen height in pixels.
float ScreenHeight();

}  // namespace st::game
