#pragma once
// The controls the player's behaviours read: the on-screen movement stick (a 2-D value and a
// pressed flag), the turn drag area (the frame's drag), the touch pads (a 2-D value), the
// keyboard's keys and named axes, and the pointer events of the drag pad and the camera area.
//
// A ScriptedStick is a movement stick whose value is set as data, for automation and test
// scenes. The touch widgets of the UI layer (which also answer to the keyboard and mouse) are
// read here once they exist; until then an object without a ScriptedStick reads as an
// untouched stick, and drag areas and pads as still.
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/input/input.h"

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

// The keyboard and axes: the input of this run, set by whoever owns it (tests their own).
// Without one, keys read as up and axes as 0.
void SetPlayerInput(const Input* input);
const Input* PlayerInput();
float ReadAxis(const std::string& name);
bool ReadKey(const std::string& name);
bool ReadKeyDown(const std::string& name);

// The screen height the pads size themselves by: the reference height of the canvas above
// `widget`, else of the scene's first canvas; 0 when the scene has none.
float ScreenHeight(const GameObject& widget);

}  // namespace st::game
