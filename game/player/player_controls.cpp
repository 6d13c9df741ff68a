/*
 * Adapts the engine's widgets and input system to the small value types the player code uses. Each
 * widget reader looks for its component on the given object and falls back to a neutral value, so
 * callers need no null checks.
 */
#include "game/player/player_controls.h"

#include "engine/input/input_system.h"
#include "engine/scene/registry.h"
#include "engine/ui/touch_widgets.h"
#include "engine/ui/ui_system.h"

namespace st::game {

// A TouchStick wins when the object carries both kinds; the ScriptedStick is then ignored.
StickReading ReadMovementStick(const GameObject& stick) {
    if (const TouchStick* s = stick.GetComponent<TouchStick>()) return {s->value(), s->pressed()};
    if (const ScriptedStick* s = stick.GetComponent<ScriptedStick>()) return {s->value, s->pressed};
    return {};
}

Vec2 ReadTurnDrag(const GameObject& area) {
    const TouchDragArea* drag = area.GetComponent<TouchDragArea>();
    return drag ? drag->value() : Vec2(0, 0);
}

Vec2 ReadTouchPad(const GameObject& pad) {
    const TouchPad* touch = pad.GetComponent<TouchPad>();
    return touch ? touch->value() : Vec2(0, 0);
}

// A position is mirrored within the screen height, while a movement only changes sign: at height
// 1080, y 200 becomes 880 and a delta of 5 becomes -5.
PointerInput PointerFromUi(const PointerEventData& data, float screenHeight) {
    return {data.pointerId, Vec2(data.position.x, screenHeight - data.position.y), Vec2(data.delta.x, -data.delta.y)};
}

float ReadAxis(const std::string& name) { return GameInput().GetAxis(name); }
bool ReadKey(const std::string& name) { return GameInput().GetKey(std::string_view(name)); }
bool ReadKeyDown(const std::string& name) { return GameInput().GetKeyDown(std::string_view(name)); }
bool ReadButton(const std::string& name) { return GameInput().GetButton(name); }
Vec2 ReadMouseMotion() {
    const glm::vec2 m = GameInput().mouse_motion();
    return Vec2(m.x, -m.y);
}

float ScreenHeight() { return ScreenSize().y; }

// Registered by name so that both values can be set as data.
ST_REGISTER(ScriptedStick) {
    c.Field("value", &ScriptedStick::value);
    c.Field("pressed", &ScriptedStick::pressed);
}

}  // namespace st::game
